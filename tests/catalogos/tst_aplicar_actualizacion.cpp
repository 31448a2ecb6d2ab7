// Applying an examined national update: the preview grids are written into
// the live database in one transaction. Lists are replaced (or the part of
// them a kind owns), parameters merged, the selection follows a new supply
// list, the update rows record their dates and stage 1 opens once every kind
// is installed. Refusals write nothing; a failure half-way leaves every
// table exactly as it was and says so.

#include <functional>
#include <memory>
#include <vector>

#include "ApoyoActualizacion.h"
#include "apoyo/DiscoLleno.h"
#include "apoyo/Pruebas.h"
#include "catalogos/AplicarActualizacion.h"
#include "datos/SumasGuardadas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using prueba_act::Filas;
using prueba_act::InsertarActualizacion;
using prueba_act::InsertarSeleccion;
using prueba_act::LeerFilas;

namespace {

const QString kExito = QStringLiteral("La actualización se realizo correctamente.");
const QString kFecha = QStringLiteral("01/03/2026");
const QString kFechaSql = QStringLiteral("2026-03-01");

int Contar(const QString& tabla, const QString& condicion = QString(), const QVariantList& valores = {}) {
  return ValorSql("SELECT COUNT(*) FROM " + tabla + (condicion.isEmpty() ? QString() : " WHERE " + condicion), valores)
      .toInt();
}

// The whole database as text, table by table, to prove that nothing moved.
QString Volcado() {
  QString texto;
  const Filas tablas = LeerFilas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  for (const QStringList& t : tablas) {
    texto += "## " + t.first() + "\n";
    // The kept sums have no rowid: their rows come in the order of their key.
    const QString orden = EsTablaSumasGuardadas(t.first()) ? QString() : QStringLiteral(" ORDER BY rowid");
    for (const QStringList& fila : LeerFilas("SELECT * FROM " + t.first() + orden)) {
      texto += fila.join(QLatin1Char('|')) + "\n";
    }
  }
  return texto;
}

}  // namespace

class PruebaAplicarActualizacion : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;
  std::vector<std::unique_ptr<Grilla>> grillas_;

  // A preview grid: heading row and the rows given, all cells text.
  const Grilla* G(const Filas& filas, int columnas) {
    auto g = prueba_act::GrillaDeFilas(filas, columnas);
    for (int c = 0; c < columnas; ++c) g->SetTextMatrix(0, c, QStringLiteral("C%1 ").arg(c));
    grillas_.push_back(std::move(g));
    return grillas_.back().get();
  }

  // What the window hands over after a successful examination.
  DatosActualizacion Datos(const QString& clave, std::array<const Grilla*, 9> grillas, int grillaCuenta = 0) {
    DatosActualizacion d;
    d.clave = clave;
    d.archivo = entorno_.Ruta("actualizacion.act");
    d.nombre = QStringLiteral("LISTA NACIONAL 2026");
    d.fecha = kFecha;
    d.grillas = grillas;
    d.filas = QString::number(grillas[grillaCuenta] ? grillas[grillaCuenta]->Rows() - 1 : 0);
    return d;
  }

  const Grilla* Medicamentos(const Filas& filas) { return G(filas, 6); }

  // Applies with Yes to the question and OK to the final box; true when
  // the apply reported success.
  bool Aplicar(const DatosActualizacion& d) {
    respuestas::Si();
    respuestas::Aceptar();
    return AplicarActualizacion(d);
  }

  QString UltimoTexto() const {
    const auto mostrados = respuestas::Mostrados();
    return mostrados.isEmpty() ? QString() : mostrados.last().texto;
  }

  // Runs an apply that must fail, and checks that it said so and that the
  // database is exactly as before.
  void VerificarFalloSinCambios(const DatosActualizacion& d, const QString& motivo) {
    QVERIFY(AbrirBaseLocal());
    const QString antes = Volcado();
    const int nivel = NivelRestriccion;
    const QString fuente = FinanciamientoS;
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY(!AplicarActualizacion(d));
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados.last().icono, plataforma::IconoCuadro::Critico);
    QVERIFY2(mostrados.last().texto.startsWith("No se pudo realizar la actualización"),
             qPrintable(mostrados.last().texto));
    QVERIFY2(mostrados.last().texto.contains("quedaron como estaban"), qPrintable(mostrados.last().texto));
    QVERIFY2(mostrados.last().texto.contains(motivo), qPrintable(mostrados.last().texto));
    QCOMPARE(NivelRestriccion, nivel);
    QCOMPARE(FinanciamientoS, fuente);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Volcado(), antes);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    grillas_.clear();
    NivelRestriccion = 1;
    IdPrograma = 0;
    FinanciamientoS = "S";
    FinanciamientoP = "P";
    FinanciamientoV = "V";
    ExisteProgramaServicios = false;
    QVERIFY(AbrirBaseLocal());
    for (int id : {1, 2, 3, 4, 6, 7, 8, 9, 10}) InsertarActualizacion(id, "2025-06-01", "2026-03-01");
    InsertarFila(
        "TblMedicamentos",
        {{"MedCod", "M1"}, {"MedNom", "VIEJO"}, {"MedFof", "F"}, {"MedCon", "C"}, {"MedCos", "1"}, {"NivCod", 0}});
    InsertarFila(
        "TblMedicamentos",
        {{"MedCod", "M2"}, {"MedNom", "SALE"}, {"MedFof", "F"}, {"MedCon", "C"}, {"MedCos", "1"}, {"NivCod", 0}});
    InsertarSeleccion(1, 1, "M1", "viejo", "2.50", 1);
    InsertarSeleccion(2, 1, "M2", "sale de la lista", "2.50", 1);
    CerrarConexion();
  }

  void cleanup() {
    CerrarConexion();
    grillas_.clear();
    entorno_.Terminar();
  }

  // The checks before the question and the No: each says what is missing,
  // and nothing is written.
  void rechazosSinEscribir_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin archivo") << "sinArchivo"
                                 << "Busque el archivo de actualización (*.act) de medicamentos esenciales.";
    QTest::newRow("lista vacía") << "sinFilas"
                                 << "El archivo de actualización no contiene medicamentos esenciales para actualizar.";
    QTest::newRow("vista previa recortada") << "recortada"
                                            << "La vista previa no tiene los 3 registros";
    QTest::newRow("fecha no válida") << "fecha"
                                     << "La fecha del archivo de actualización no es válida";
    QTest::newRow("respuesta no") << "no"
                                  << "¿Desea actualizar medicamentos esenciales con este archivo?";
  }

  void rechazosSinEscribir() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QVERIFY(AbrirBaseLocal());
    const QString antes = Volcado();
    CerrarConexion();
    DatosActualizacion d =
        Datos("AdmActMed", {Medicamentos({{"M1", "NUEVO", "F", "C", "1", "0"}, {"M3", "OTRO", "F", "C", "1", "0"}})});
    if (caso == "sinArchivo") d.archivo.clear();
    if (caso == "sinFilas") d.grillas[0] = Medicamentos({});
    if (caso == "recortada") d.filas = "3";
    if (caso == "fecha") d.fecha = "31/02/2026";
    if (caso == "no") {
      respuestas::No();
    } else {
      respuestas::Aceptar();
    }
    QVERIFY(!AplicarActualizacion(d));
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QVERIFY2(mostrados.first().texto.startsWith(mensaje), qPrintable(mostrados.first().texto));
    QCOMPARE(mostrados.first().pregunta, caso == "no");
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Volcado(), antes);
  }

  // A list the file brings empty never empties the local list; when the
  // local list is empty too there is nothing to lose and the update goes on.
  void listaVaciaNoVaciaLaLocal() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "CONSULTA"}, {"GruSgs", "CON"}});
    const QString antes = Volcado();
    CerrarConexion();
    const Filas servicio{{"P1", "1", "1", "0", "CONSULTA", "10", "1", "0", "1", "1", "0"}};
    DatosActualizacion d =
        Datos("AdmActPre", {G(servicio, 11), G({}, 3), G({{"1", "TIPO", "T"}}, 3), G({}, 4), G({}, 4)});
    respuestas::Aceptar();
    QVERIFY(!AplicarActualizacion(d));
    QCOMPARE(UltimoTexto(),
             QString("El archivo de actualización no contiene los grupos de servicios y la actualización dejaría vacía "
                     "esa lista. No se realizó la actualización."));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Volcado(), antes);

    EjecutarSql("DELETE FROM TblGrupos");
    CerrarConexion();
    QVERIFY(Aplicar(d));
    QCOMPARE(UltimoTexto(), kExito);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Contar("TblPrestaciones"), 1);
    QCOMPARE(Contar("TblGrupos"), 0);
  }

  // A parameters file without update rows would leave every kind without
  // its dates: refused.
  void parametrosSinFechasSeRechaza() {
    DatosActualizacion d =
        Datos("AdmActPar", {G({{"10", "INGRESO", "ING", "1", "ENTRADAS", "1", "INGRESO"}}, 7), G({}, 3), G({}, 4),
                            G({}, 4), G({}, 2), G({}, 2), G({}, 3), G({}, 3), G({}, 6)});
    respuestas::Aceptar();
    QVERIFY(!AplicarActualizacion(d));
    QVERIFY(UltimoTexto().startsWith("El archivo de actualización no contiene las fechas de las actualizaciones"));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Contar("TblMovimientos"), 0);
    QCOMPARE(Contar("TblActualizaciones"), 9);
  }

  // The programme kind needs the programme chosen with "Nuevo" (the window
  // hands over none; the shared picker's value is not the window's).
  void programaSinElegirSeRechaza() {
    IdPrograma = 77;
    DatosActualizacion d = Datos("AdmActPrp", {G({{"P1", "1", "2", "0", "X", "1", "1", "0", "1", "1", "0"}}, 11),
                                               G({}, 3), G({}, 3), G({}, 4), G({}, 4)});
    respuestas::Aceptar();
    QVERIFY(!AplicarActualizacion(d));
    QVERIFY(UltimoTexto().startsWith("Elija con \"Nuevo\" el programa de salud"));
  }

  // Medicines: the list is replaced by the grid's rows, trimmed; the
  // selection follows it; the update row records the file; the last use is
  // stamped.
  void medicamentosReemplazaListaYSeleccion() {
    const Filas filas{{" M1 ", " NUEVO NOMBRE ", "TABLETA ", " 500 mg", " 0.35 ", " 2"},
                      {"M'3", "50% \"DOBLE\"; DROP TABLE TblSeleccion;--", "JARABE", "100 ml", "1.20", "0"}};
    DatosActualizacion d = Datos("AdmActMed", {Medicamentos(filas)});
    bool avisada = false;
    d.alAplicar = [&](const QStringList& fechas) {
      // A list kind has no update dates' grid; the list is written already.
      QVERIFY(fechas.isEmpty());
      QVERIFY(AbrirBaseLocal());
      avisada = Contar("TblMedicamentos", "MedCod = 'M1' AND MedNom = 'NUEVO NOMBRE'") == 1 &&
                respuestas::Mostrados().size() == 1;
      CerrarConexion();
    };
    QVERIFY(Aplicar(d));
    QVERIFY(avisada);
    QCOMPARE(UltimoTexto().section("\n", 0, 0), kExito);
    QVERIFY(UltimoTexto().contains("M2 → OM1: SALE DE LA LISTA"));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(
        LeerFilas("SELECT MedCod, MedNom, MedFof, MedCon, MedCos, NivCod, typeof(NivCod) FROM TblMedicamentos ORDER BY "
                  "MedCod"),
        (Filas{{"M'3", "50% \"DOBLE\"; DROP TABLE TblSeleccion;--", "JARABE", "100 ml", "1.20", "0", "integer"},
               {"M1", "NUEVO NOMBRE", "TABLETA", "500 mg", "0.35", "2", "integer"}}));
    // Renamed as the file writes the texts; moved with its texts in upper case.
    QCOMPARE(LeerFilas("SELECT SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos FROM TblSeleccion WHERE SelId > 0 "
                       "ORDER BY SelId"),
             (Filas{{"1", "1", "M1", " NUEVO NOMBRE ", "TABLETA ", " 500 mg", "2.50"},
                    {"2", "4", "OM1", "SALE DE LA LISTA", "FORMA M2", "CONC M2", "2.50"}}));
    QCOMPARE(LeerFilas("SELECT MedCod, MedNom FROM TblMedicamentosNoe"), (Filas{{"OM1", "SALE DE LA LISTA"}}));
    QCOMPARE(LeerFilas("SELECT ActNom, ActFch, ActAct FROM TblActualizaciones WHERE ActId = 1"),
             (Filas{{"Actualización de LISTA NACIONAL 2026", kFechaSql, "2026-03-01"}}));
    QVERIFY(ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString() != "2000-01-01 00:00:00");
  }

  // The other single-list kinds: each replaces its table with the grid's
  // rows, trimming only where the list is trimmed, and records its row.
  void listasDeUnaGrilla_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("actId");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<Filas>("filas");
    QTest::addColumn<Filas>("esperado");
    QTest::newRow("insumos") << "AdmActIns" << 2
                             << "SELECT InsCod, InsNom, InsFof, InsCon, InsCos, NivCod FROM TblInsumos"
                             << Filas{{" I1 ", " GASA ", "PAQUETE ", " UNIDAD", " 1.50", " 3 "}}
                             << Filas{{"I1", "GASA", "PAQUETE", "UNIDAD", "1.50", "3"}};
    QTest::newRow("reactivos") << "AdmActRea" << 3
                               << "SELECT ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod FROM TblReactivos"
                               << Filas{{"R1", "REACTIVO", "KIT", "PRUEBA", "10", "0"}}
                               << Filas{{"R1", "REACTIVO", "KIT", "PRUEBA", "10", "0"}};
    QTest::newRow("diagnósticos") << "AdmActDia" << 9 << "SELECT DiaCod, DiaNom FROM TblDiagnostico"
                                  << Filas{{" A00 ", " CÓLERA "}, {"B'01", "VARICELA"}}
                                  << Filas{{"A00", "CÓLERA"}, {"B'01", "VARICELA"}};
    QTest::newRow("equivalencias") << "AdmActEqu" << 8 << "SELECT MedCod, EquEmp, EquReg, EquNom FROM TblEquivalencias"
                                   << Filas{{"M1", " LAB S.A. ", "NN-1", "PARACETAMOL 'X'"}}
                                   << Filas{{"M1", " LAB S.A. ", "NN-1", "PARACETAMOL 'X'"}};
  }

  void listasDeUnaGrilla() {
    QFETCH(QString, clave);
    QFETCH(int, actId);
    QFETCH(QString, consulta);
    QFETCH(Filas, filas);
    QFETCH(Filas, esperado);
    QVERIFY(AbrirBaseLocal());
    const QString tabla = consulta.section(" FROM ", 1);
    // An old row that the new list drops.
    EjecutarSql("INSERT INTO " + tabla + " (" + consulta.section("SELECT ", 1).section(",", 0, 0) +
                ") VALUES ('VIEJO')");
    CerrarConexion();
    QVERIFY(Aplicar(Datos(clave, {G(filas, filas.first().size())})));
    QCOMPARE(UltimoTexto(), kExito);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas(consulta + " ORDER BY 1"), esperado);
    QCOMPARE(LeerFilas("SELECT ActFch, ActAct FROM TblActualizaciones WHERE ActId = ?", {actId}),
             (Filas{{kFechaSql, "2026-03-01"}}));
  }

  // Services of source S replace only source S: the programmes' services
  // and relations stay; groups and types are replaced whole.
  void serviciosReemplazanSoloFuenteS() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblPrestaciones",
                 {{"PreCod", "S1"}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "VIEJO"}, {"PreCos", "1"}});
    InsertarFila("TblPrestaciones",
                 {{"PreCod", "P1"}, {"FinId", 2}, {"PrgId", 10}, {"PreNom", "PROGRAMA"}, {"PreCos", "1"}});
    InsertarFila("TblRelPreMed", {{"PreCod", "S1"}, {"MedCod", "M1"}, {"FinId", 1}, {"PrgId", 0}});
    InsertarFila("TblRelPreMed", {{"PreCod", "P1"}, {"MedCod", "M1"}, {"FinId", 2}, {"PrgId", 10}});
    InsertarFila("TblGrupos", {{"GruCod", 9}, {"GruNom", "VIEJO"}, {"GruSgs", "V"}});
    CerrarConexion();
    const Filas servicios{{" S2 ", "5", "1", "0", " CONSULTA ", " 15.50 ", "1", "7", "1", "2", "3"}};
    QVERIFY(Aplicar(
        Datos("AdmActPre", {G(servicios, 11), G({{"1", "CONSULTAS", "CON"}}, 3), G({{"2", "EXTERNA", "EXT"}}, 3),
                            G({{"S2", "M1", "1", "0"}}, 4), G({{"S2", "I1", "1", "0"}}, 4)})));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas("SELECT PreCod, FinId, PrgId, PreNom, PreCos, PreTip, PreSts, PreSbs, GruCod, TipCod, NivCod "
                       "FROM TblPrestaciones ORDER BY FinId"),
             (Filas{{"S2", "1", "0", "CONSULTA", "15.50", "5", "1", "7", "1", "2", "3"},
                    {"P1", "2", "10", "PROGRAMA", "1", "<nulo>", "<nulo>", "<nulo>", "<nulo>", "<nulo>", "<nulo>"}}));
    QCOMPARE(LeerFilas("SELECT PreCod, FinId, PrgId FROM TblRelPreMed ORDER BY FinId"),
             (Filas{{"S2", "1", "0"}, {"P1", "2", "10"}}));
    QCOMPARE(LeerFilas("SELECT PreCod, InsCod FROM TblRelPreIns"), (Filas{{"S2", "I1"}}));
    QCOMPARE(LeerFilas("SELECT GruCod, GruNom FROM TblGrupos"), (Filas{{"1", "CONSULTAS"}}));
    QCOMPARE(LeerFilas("SELECT TipCod, TipNom FROM TblTipos"), (Filas{{"2", "EXTERNA"}}));
    QCOMPARE(LeerFilas("SELECT ActFch, ActAct FROM TblActualizaciones WHERE ActId = 4"),
             (Filas{{kFechaSql, "2026-03-01"}}));
  }

  // A programme's services replace that programme's rows only; its update
  // row takes the file's date as installed and, above 100, as required date.
  void serviciosDePrograma_data() {
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("requerida");
    QTest::newRow("programa 120: ambas fechas") << 120 << kFechaSql;
    QTest::newRow("programa 40: solo la instalada") << 40 << "2025-12-01";
  }

  void serviciosDePrograma() {
    QFETCH(int, programa);
    QFETCH(QString, requerida);
    QVERIFY(AbrirBaseLocal());
    InsertarActualizacion(programa, "2025-06-01", "2025-12-01");
    for (auto [fin, prg] : {std::pair{1, 0}, std::pair{2, programa}, std::pair{2, 77}}) {
      InsertarFila("TblPrestaciones",
                   {{"PreCod", "X"}, {"FinId", fin}, {"PrgId", prg}, {"PreNom", "VIEJO"}, {"PreCos", "1"}});
      InsertarFila("TblRelPreIns", {{"PreCod", "X"}, {"InsCod", "I1"}, {"FinId", fin}, {"PrgId", prg}});
    }
    InsertarFila("TblGrupos", {{"GruCod", 9}, {"GruNom", "QUEDA"}, {"GruSgs", "Q"}});
    CerrarConexion();
    // The shared picker's value is another window's: the apply takes the
    // programme the window handed over.
    IdPrograma = 77;
    const QString p = QString::number(programa);
    DatosActualizacion d =
        Datos("AdmActPrp", {G({{"N1", "1", "2", p, "NUEVO", "3", "1", "0", "1", "1", "0"}}, 11), G({}, 3), G({}, 3),
                            G({{"N1", "M1", "2", p}}, 4), G({{"N1", "I9", "2", p}}, 4)});
    d.programa = programa;
    QVERIFY(Aplicar(d));
    QCOMPARE(UltimoTexto(), kExito);
    QVERIFY(AbrirBaseLocal());
    Filas servicios{{"X", "1", "0"}, {"X", "2", "77"}};
    servicios.insert(programa < 77 ? 1 : 2, {"N1", "2", p});
    QCOMPARE(LeerFilas("SELECT PreCod, FinId, PrgId FROM TblPrestaciones ORDER BY FinId, PrgId"), servicios);
    QCOMPARE(Contar("TblRelPreIns"), 3);
    QCOMPARE(LeerFilas("SELECT InsCod FROM TblRelPreIns WHERE PrgId = ?", {programa}), (Filas{{"I9"}}));
    QCOMPARE(LeerFilas("SELECT MedCod FROM TblRelPreMed"), (Filas{{"M1"}}));
    QCOMPARE(Contar("TblGrupos"), 1);
    QCOMPARE(LeerFilas("SELECT ActFch, ActAct FROM TblActualizaciones WHERE ActId = ?", {programa}),
             (Filas{{kFechaSql, requerida}}));
  }

  // Health networks: five tables replaced together; codes stay text, and
  // department "0" stays when the file does not bring its own.
  void redesDeSalud() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblDepartamentos", {{"DepCod", "9"}, {"DepNom", "VIEJO"}, {"DepSgs", "V"}});
    InsertarFila("TblRedes", {{"RedCod", "R9"}, {"DepCod", "9"}, {"RedNom", "VIEJA"}});
    CerrarConexion();
    DatosActualizacion d =
        Datos("AdmActRed",
              {G({{"200010", "0201", "R1", "C.S. VILLA", "URBANA", "1", "CS"}}, 7), G({{"0201", "02", "EL ALTO"}}, 3),
               G({{"02", "01", "MURILLO"}}, 3), G({{"R1", "01", "RED NORTE"}, {"R2", "01", "RED SUR"}}, 3),
               G({{"01", "LA PAZ", "LPZ"}}, 3)},
              3);
    QCOMPARE(d.filas, QString("2"));
    QVERIFY(Aplicar(d));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas("SELECT EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, EstTip FROM TblEstablecimientos"),
             (Filas{{"200010", "0201", "R1", "C.S. VILLA", "URBANA", "1", "CS"}}));
    QCOMPARE(LeerFilas("SELECT MunCod, ProCod FROM TblMunicipios"), (Filas{{"0201", "02"}}));
    QCOMPARE(LeerFilas("SELECT ProCod, DepCod FROM TblProvincias"), (Filas{{"02", "01"}}));
    QCOMPARE(LeerFilas("SELECT RedCod FROM TblRedes ORDER BY 1"), (Filas{{"R1"}, {"R2"}}));
    QCOMPARE(LeerFilas("SELECT DepCod, DepNom FROM TblDepartamentos ORDER BY 1"),
             (Filas{{"0", "OTRO"}, {"01", "LA PAZ"}}));
    QCOMPARE(LeerFilas("SELECT ActFch FROM TblActualizaciones WHERE ActId = 7"), (Filas{{kFechaSql}}));

    // A file that brings department "0" replaces it.
    CerrarConexion();
    d.grillas[4] = G({{"0", "NINGUNO", "NIN"}, {"01", "LA PAZ", "LPZ"}}, 3);
    QVERIFY(Aplicar(d));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas("SELECT DepCod, DepNom FROM TblDepartamentos ORDER BY 1"),
             (Filas{{"0", "NINGUNO"}, {"01", "LA PAZ"}}));
  }

  // Automatic supervision: four tables replaced together.
  void supervisionAutomatica() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblRespuestas", {{"RtaId", 9}, {"RtaTip", 9}, {"RtaOpc", "VIEJA"}});
    CerrarConexion();
    QVERIFY(Aplicar(Datos("AdmActSup", {G({{"P1", "1", "2", "¿Existe kárdex?", "1", "1", "3"}}, 7),
                                        G({{"1", "1", "SI"}, {"2", "1", "NO"}}, 3), G({{"100", "1", "TRAZADORES"}}, 3),
                                        G({{"100", "M1"}}, 2)})));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas("SELECT PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer FROM TblPreguntas"),
             (Filas{{"P1", "1", "2", "¿Existe kárdex?", "1", "1", "3"}}));
    QCOMPARE(LeerFilas("SELECT RtaId, RtaOpc FROM TblRespuestas ORDER BY 1"), (Filas{{"1", "SI"}, {"2", "NO"}}));
    QCOMPARE(LeerFilas("SELECT MonId, MonNom FROM TblMonitoreos"), (Filas{{"100", "TRAZADORES"}}));
    QCOMPARE(LeerFilas("SELECT MonId, MonCod FROM TblMonitoreo"), (Filas{{"100", "M1"}}));
    QCOMPARE(LeerFilas("SELECT ActFch FROM TblActualizaciones WHERE ActId = 10"), (Filas{{kFechaSql}}));
  }

  // Parameters: update rows keep their installed dates, merges run, the
  // facility's programme is never overwritten and is named in the final
  // message, and the financing names and programme flag are read again.
  void parametros() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblActualizaciones WHERE ActId = 9");
    InsertarActualizacion(120, "2025-01-01", "2025-01-01");
    InsertarFila("TblProgramas",
                 {{"PrgId", 900001}, {"PrgNom", "PROPIO"}, {"PrgSgs", "PRO"}, {"PrgTip", 1}, {"PrgAct", 1}});
    InsertarFila("TblProgramas", {{"PrgId", 5}, {"PrgNom", "TB"}, {"PrgSgs", "TB"}, {"PrgTip", 3}, {"PrgAct", 1}});
    CerrarConexion();
    const QString largo(150, QLatin1Char('N'));
    DatosActualizacion d = Datos(
        "AdmActPar", {G({{"30", "RECETA", "R/R", "3", "SALIDAS", "0", "RECETA"}}, 7),
                      G({{"1", "SUS", "S"}, {"2", "PROGRAMAS", "P"}, {"3", "VENTA", "V"}}, 3),
                      G({{"5", "TUBERCULOSIS", "TB", "3"}, {"900001", "NACIONAL", "NAC", "2"}}, 4),
                      G({{"1", largo, "", "01/01/2027"},
                         {"6", "Parámetros", "", "01/03/2026"},
                         {"9", "Diagnósticos", "", "01/06/2026"}},
                        4),
                      G({{"1", "DIRECTOR"}}, 2), G({{"1", "MEDICO"}}, 2), G({{"1", "BOTIQUIN", "B"}}, 3),
                      G({{"1", "PRIMER NIVEL", "1N"}}, 3), G({{"7", "PROVEEDOR", "DIR", "TEL", "FAX", "COR"}}, 6)});
    // The window's turn comes once the update is written and before the
    // closing message (only the question shown so far), with the installed
    // date kept for each row of the update dates' grid.
    QStringList fechasEntregadas;
    int cuadrosAntes = -1;
    d.alAplicar = [&](const QStringList& fechas) {
      fechasEntregadas = fechas;
      cuadrosAntes = int(respuestas::Mostrados().size());
    };
    QVERIFY(Aplicar(d));
    QCOMPARE(cuadrosAntes, 1);
    QCOMPARE(fechasEntregadas, (QStringList{"01/06/2025", "01/06/2025", "01/01/2000"}));
    QVERIFY(UltimoTexto().startsWith(kExito));
    QVERIFY2(UltimoTexto().contains("Programa de salud 900001: NAC (NACIONAL)"), qPrintable(UltimoTexto()));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(LeerFilas("SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones ORDER BY ActId"),
             (Filas{{"1", largo.left(100), "2025-06-01", "2027-01-01"},
                    {"6", "Actualización de LISTA NACIONAL 2026", kFechaSql, "2026-03-01"},
                    {"9", "Diagnósticos", "2000-01-01", "2026-06-01"},
                    {"120", "Tipo 120", "2025-01-01", "2025-01-01"}}));
    QCOMPARE(LeerFilas("SELECT PrgId, PrgNom, PrgTip, PrgAct FROM TblProgramas WHERE PrgId > 0 ORDER BY PrgId"),
             (Filas{{"5", "TUBERCULOSIS", "3", "1"}, {"900001", "PROPIO", "1", "1"}}));
    QCOMPARE(LeerFilas("SELECT MvsId, MvsTip FROM TblMovimientos"), (Filas{{"30", "RECETA"}}));
    QCOMPARE(LeerFilas("SELECT ProId, ProNom, ProSts, ProAct, ProTip FROM TblProveedores WHERE ProId = 7"),
             (Filas{{"7", "PROVEEDOR", "1", "1", "2"}}));
    QCOMPARE(FinanciamientoS, QString("SUS"));
    QCOMPARE(FinanciamientoP, QString("PROGRAMAS"));
    QCOMPARE(FinanciamientoV, QString("VENTA"));
    QVERIFY(ExisteProgramaServicios);
  }

  // The name recorded for an update is cut to the column, so the update's
  // date is always recorded.
  void nombreLargoSeRecorta() {
    DatosActualizacion d = Datos("AdmActDia", {G({{"A00", "CÓLERA"}}, 2)});
    d.nombre = QString(120, QLatin1Char('X'));
    QVERIFY(Aplicar(d));
    QVERIFY(AbrirBaseLocal());
    const QString nombre = ValorSql("SELECT ActNom FROM TblActualizaciones WHERE ActId = 9").toString();
    QCOMPARE(nombre.size(), 100);
    QCOMPARE(nombre, ("Actualización de " + d.nombre).left(100));
    QCOMPARE(ValorSql("SELECT ActFch FROM TblActualizaciones WHERE ActId = 9").toString(), kFechaSql);
  }

  // Stage 1 opens at stage 0 once no kind is left at the installed date
  // of a kind never applied, and only after the parameters listed the kinds.
  void primeraEtapa_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QList<int>>("sinInstalar");
    QTest::addColumn<QList<int>>("quitar");
    QTest::addColumn<int>("esperado");
    QTest::newRow("último tipo sin instalar") << 0 << QList<int>{9} << QList<int>{} << 1;
    QTest::newRow("queda otro tipo") << 0 << QList<int>{9, 10} << QList<int>{} << 0;
    QTest::newRow("etapa ya abierta") << 1 << QList<int>{9} << QList<int>{} << 1;
    QTest::newRow("sin parámetros aplicados") << 0 << QList<int>{9} << QList<int>{6} << 0;
  }

  void primeraEtapa() {
    QFETCH(int, nivel);
    QFETCH(QList<int>, sinInstalar);
    QFETCH(QList<int>, quitar);
    QFETCH(int, esperado);
    QVERIFY(AbrirBaseLocal());
    for (int id : sinInstalar) EjecutarSql("UPDATE TblActualizaciones SET ActFch = '2000-01-01' WHERE ActId = ?", {id});
    for (int id : quitar) EjecutarSql("DELETE FROM TblActualizaciones WHERE ActId = ?", {id});
    const int filasAntes = Contar("TblRestriccion");
    CerrarConexion();
    NivelRestriccion = nivel;
    QVERIFY(Aplicar(Datos("AdmActDia", {G({{"A00", "CÓLERA"}}, 2)})));
    QCOMPARE(NivelRestriccion, esperado);
    QVERIFY(AbrirBaseLocal());
    const bool abre = nivel == 0 && esperado == 1;
    QCOMPARE(Contar("TblRestriccion"), filasAntes + (abre ? 1 : 0));
    if (abre) {
      QCOMPARE(ValorSql("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 1);
    }
  }

  // Failures half-way: a value a column cannot take, a constraint, a step
  // that fails after the list was replaced, and one at the very end. Each
  // leaves the database exactly as before and says so.
  void falloEnUnaFilaNoCambiaNada() {
    VerificarFalloSinCambios(
        Datos("AdmActMed", {Medicamentos({{"M1", "NUEVO", "F", "C", "1", "0"}, {"M5", "OTRO", "F", "C", "1", "X"}})}),
        "la fila 2 de la lista de medicamentos tiene en la columna NivCod el valor \"X\"");
  }

  void codigoRepetidoNoCambiaNada() {
    VerificarFalloSinCambios(
        Datos("AdmActMed", {Medicamentos({{"M1", "NUEVO", "F", "C", "1", "0"}, {"M1 ", "OTRO", "F", "C", "1", "0"}})}),
        "la base de datos no aceptó un dato");
  }

  void textoMasLargoQueSuColumnaNoCambiaNada() {
    VerificarFalloSinCambios(Datos("AdmActDia", {G({{"A00", "CÓLERA"}, {"A01", QString(251, QLatin1Char('D'))}}, 2)}),
                             "la base de datos no aceptó un dato");
  }

  void falloAlPasarAFueraDeListaNoCambiaNada() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "CREATE TRIGGER falla_noe BEFORE INSERT ON TblMedicamentosNoe BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    CerrarConexion();
    VerificarFalloSinCambios(Datos("AdmActMed", {Medicamentos({{"M1", "NUEVO", "F", "C", "1", "0"}})}),
                             "la base de datos no aceptó un dato");
  }

  // The disk fills up half-way through a large list: SQLite's own "disk is
  // full" is told in Spanish, as a sentence of its own, and nothing moved.
  void discoLlenoNoCambiaNada() {
    Filas filas;
    for (int i = 1; i <= 3000; ++i) {
      filas << QStringList{QStringLiteral("M%1").arg(i),
                           QStringLiteral("MEDICAMENTO NUEVO NÚMERO %1").arg(i),
                           "TABLETA",
                           "500 mg",
                           "1.25",
                           "0"};
    }
    const DatosActualizacion d = Datos("AdmActMed", {Medicamentos(filas)});
    apoyo::DiscoLleno lleno(RutaBaseLocal());
    VerificarFalloSinCambios(d,
                             "No se pudo realizar la actualización.\nEl disco está lleno: no se pudo guardar la "
                             "información. Libere espacio en el disco y vuelva a intentarlo.\nLos catálogos");
    QVERIFY(apoyo::DiscoLleno::ConexionesLimitadas() > 0);
  }

  void servicioDeOtraFuenteNoCambiaNada() {
    VerificarFalloSinCambios(Datos("AdmActPre", {G({{"S1", "1", "1", "0", "A", "1", "1", "0", "1", "1", "0"},
                                                    {"S2", "1", "2", "10", "B", "1", "1", "0", "1", "1", "0"}},
                                                   11),
                                                 G({}, 3), G({}, 3), G({}, 4), G({}, 4)}),
                             "la fila 2 de la lista de servicios es de la fuente de financiamiento 2 y el programa 10");
  }

  void falloEnElUltimoPasoNoAbreLaEtapa() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblActualizaciones SET ActFch = '2000-01-01' WHERE ActId = 9");
    EjecutarSql(
        "CREATE TRIGGER falla_uso BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    CerrarConexion();
    NivelRestriccion = 0;
    VerificarFalloSinCambios(Datos("AdmActDia", {G({{"A00", "CÓLERA"}}, 2)}), "la base de datos no aceptó un dato");
    QCOMPARE(NivelRestriccion, 0);
  }

  void falloEnLaUltimaFusionNoCambiaNada() {
    FinanciamientoS = "S";
    VerificarFalloSinCambios(
        Datos("AdmActPar",
              {G({{"30", "RECETA", "R/R", "3", "SALIDAS", "0", "RECETA"}}, 7), G({{"1", "SUS", "S"}}, 3),
               G({{"5", "TB", "TB", "3"}}, 4), G({{"1", "Medicamentos", "", "01/01/2027"}}, 4), G({}, 2), G({}, 2),
               G({}, 3), G({}, 3), G({{"7", "BIEN", "", "", "", ""}, {"ocho", "MAL", "", "", "", ""}}, 6)}),
        "la fila 2 de los proveedores tiene en la columna ProId el valor \"ocho\"");
  }
};

REGISTRAR_PRUEBA(PruebaAplicarActualizacion);
#include "tst_aplicar_actualizacion.moc"
