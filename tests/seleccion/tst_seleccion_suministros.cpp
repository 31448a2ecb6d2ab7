// The data side of the supply selection: the catalogue and selection
// queries with their searches (prefix, the three name boxes, empty boxes,
// "%" and "_" as typed, accents folded), the messages and counts of the six
// kinds, and the two writes: adding under the table's contract (keys highest
// + 1, one row per code, a removed code back with its old key, nothing
// written for a duplicate, the stage 2 → 3 in the same transaction, all or
// nothing) and removing under the rule of the last ledger balance.

#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "seleccion/SeleccionSuministros.h"

using suministros::Busqueda;
using suministros::ClasePorClave;
using suministros::ClasePorTipo;

namespace {

void Medicamento(const QString& cod, const QString& nom, const QVariant& fof, const QVariant& con) {
  InsertarFila("TblMedicamentos", {{"MedCod", cod}, {"MedNom", nom}, {"MedFof", fof}, {"MedCon", con}});
}

void Seleccionado(int id, int tipo, const QString& cod, const QString& nom, int act) {
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", tipo},
                                {"SelCod", cod},
                                {"SelNom", nom},
                                {"SelFof", "F"},
                                {"SelCon", "C"},
                                {"SelCos", "0"},
                                {"SelPor", 10},
                                {"SelSal", 0},
                                {"SelDis", 0},
                                {"SelCla", 0},
                                {"SelAct", act}});
}

void Movimiento(int movId, int selId, int ent, int sal, int sdo) {
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"SelId", selId},
                                 {"FinId", 1},
                                 {"MovEnt", ent},
                                 {"MovSal", sal},
                                 {"MovSdo", sdo},
                                 {"MovFch", "2025-03-10"}});
}

// The catalogue of medicines the searches run on.
void Catalogo() {
  Medicamento("M10", "PARACETAMOL", "TABLETA", "500 mg");
  Medicamento("M11", "PARACETAMOL", "JARABE", "120 mg/5 ml");
  Medicamento("M20", "SODIO CLORURO", "SOLUCION", "0,9%");
  Medicamento("M21", "SODIO CLORURO", "SOLUCION", "09 g");
  Medicamento("M30", "ÁCIDO FÓLICO", "TABLETA", "5 mg");
  Medicamento("M_1", "VACUNA", QVariant(), QVariant());  // form and strength never given
  Medicamento("MX1", "ÑANDU EXTRACTO", "CREMA", "1%");
}

QStringList Codigos(const suministros::Consulta& c) {
  QSqlQuery q = EjecutarSql(c.sql, c.valores);
  QStringList codigos;
  while (q.next()) codigos << q.value(0).toString();
  return codigos;
}

QVariantList FilaSel(int id) {
  QSqlQuery q = EjecutarSql(
      "SELECT SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, "
      "SelAct FROM TblSeleccion WHERE SelId = ?",
      {id});
  QVariantList fila;
  if (q.next()) {
    for (int c = 0; c < 11; ++c) fila << q.value(c);
  }
  return fila;
}

int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

Busqueda PorNombre(const QString& nombre, const QString& forma = {}, const QString& concentracion = {}) {
  Busqueda b;
  b.columna = Busqueda::Columna::Nombre;
  b.textos = {nombre, forma, concentracion};
  return b;
}

Busqueda PorCodigo(const QString& codigo) {
  Busqueda b;
  b.columna = Busqueda::Columna::Codigo;
  b.codigo = codigo;
  return b;
}

const suministros::FilaCatalogo kParacetamol{"M10", "PARACETAMOL", "TABLETA", "500 mg"};

}  // namespace

class PruebaSeleccionSuministros : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    NivelRestriccion = 4;
  }
  void cleanup() {
    CerrarConexion();
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // ---- The kinds ---------------------------------------------------------------------------

  void clases_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tituloDialogo");
    QTest::addColumn<QString>("vacio");
    QTest::addColumn<QString>("sinResultado");
    QTest::newRow("medicamentos") << "SelMedEse" << 1 << "Selección > Medicamentos > Medicamentos Esenciales"
                                  << "Seleccionar > Medicamentos Esenciales"
                                  << "El Sistema TALVO no tiene la actualización de medicamentos esenciales."
                                  << "No hay medicamentos con esa búsqueda.";
    QTest::newRow("insumos") << "SelInsEse" << 2 << "Selección > Insumos > Insumos Esenciales"
                             << "Seleccionar > Insumos Esenciales"
                             << "El Sistema TALVO no tiene la actualización de insumos esenciales."
                             << "No hay insumos con esa búsqueda.";
    QTest::newRow("reactivos NO esenciales")
        << "SelReaNoe" << 6 << "Selección > Reactivos > Reactivos NO Esenciales"
        << "Seleccionar > Reactivos NO Esenciales"
        << "No hay registros de reactivos no esenciales.\r\rNOTA:\rPara registrar reactivos no esenciales ir a: "
           "\rAdministración > Registros > Reactivos NO Esenciales."
        << "No hay reactivos con esa búsqueda.";
    QTest::newRow("insumos NO esenciales")
        << "SelInsNoe" << 5 << "Selección > Insumos > Insumos NO Esenciales"
        << "Seleccionar > Insumos NO Esenciales"
        << "No hay registros de insumos no esenciales.\r\rNOTA:\rPara registrar insumos no esenciales ir a: "
           "\rAdministración > Registros > Insumos NO Esenciales."
        << "No hay insumos con esa búsqueda.";
  }
  void clases() {
    QFETCH(QString, clave);
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, tituloDialogo);
    QFETCH(QString, vacio);
    QFETCH(QString, sinResultado);
    const suministros::ClaseSuministro* c = ClasePorClave(clave);
    QVERIFY(c);
    QCOMPARE(ClasePorTipo(tipo), c);
    QCOMPARE(QString::fromUtf8(c->titulo), titulo);
    QCOMPARE(QString::fromUtf8(c->tituloDialogo), tituloDialogo);
    QCOMPARE(suministros::MensajeCatalogoVacio(*c), vacio);
    QCOMPARE(suministros::MensajeBusquedaCatalogo(*c), sinResultado);
    QVERIFY(!ClasePorClave("SelPrePrs"));
    QVERIFY(!ClasePorTipo(0));
    QVERIFY(!ClasePorTipo(7));
  }

  // Each kind counts its own active rows only.
  void cuentaPorTipo() {
    Seleccionado(1, 1, "M10", "A", 1);
    Seleccionado(2, 1, "M11", "B", 0);
    Seleccionado(3, 4, "OM1", "C", 1);
    Seleccionado(4, 4, "OM2", "D", 1);
    Seleccionado(5, 5, "OI1", "E", 1);
    const QList<int> esperado{1, 0, 0, 2, 1, 0};
    for (int tipo = 1; tipo <= 6; ++tipo)
      QCOMPARE(suministros::ContarSeleccion(*ClasePorTipo(tipo)), esperado[tipo - 1]);
  }

  // ---- Searches -------------------------------------------------------------------------------

  // In Spanish order: Á beside A, Ñ after N; "0,9%" before "09 g".
  void busquedaCatalogo_data() {
    QTest::addColumn<Busqueda>("busqueda");
    QTest::addColumn<QStringList>("codigos");
    // By name, form and concentration: the syrup before the tablet.
    QTest::newRow("código, prefijo") << PorCodigo("M1") << QStringList{"M11", "M10"};
    QTest::newRow("código vacío: todos") << PorCodigo("")
                                         << QStringList{"M30", "MX1", "M11", "M10", "M20", "M21", "M_1"};
    // "_" matches itself, not any one character.
    QTest::newRow("código con _") << PorCodigo("M_") << QStringList{"M_1"};
    QTest::newRow("nombre") << PorNombre("PARA") << QStringList{"M11", "M10"};
    QTest::newRow("tres cajas") << PorNombre("PARA", "TAB", "5") << QStringList{"M10"};
    QTest::newRow("minúsculas y acentos") << PorNombre("acido", "tableta") << QStringList{"M30"};
    QTest::newRow("ñ") << PorNombre("ñan") << QStringList{"MX1"};
    // An empty box narrows nothing, not even a form or strength never given.
    QTest::newRow("cajas vacías") << PorNombre("") << QStringList{"M30", "MX1", "M11", "M10", "M20", "M21", "M_1"};
    // "%" typed is a percent sign: "0,9%" is not "0,9 anything".
    QTest::newRow("concentración con %") << PorNombre("SODIO", "", "0,9%") << QStringList{"M20"};
    QTest::newRow("% solo") << PorNombre("", "", "%") << QStringList{};
    QTest::newRow("sin resultado") << PorNombre("ZZZ") << QStringList{};
    QTest::newRow("comilla") << PorNombre("PARA'") << QStringList{};
  }
  void busquedaCatalogo() {
    QFETCH(Busqueda, busqueda);
    QFETCH(QStringList, codigos);
    Catalogo();
    QCOMPARE(Codigos(suministros::ConsultaCatalogo(*ClasePorTipo(1), &busqueda)), codigos);
  }

  // The first load shows the first 50 rows by name, form and concentration,
  // in Spanish order; a search has no limit.
  void catalogoInicialLimitado() {
    for (int i = 0; i < 60; ++i)
      Medicamento(QString("X%1").arg(i, 2, 10, QChar('0')), QString("NOMBRE %1").arg(59 - i, 2, 10, QChar('0')), "F",
                  "C");
    Medicamento("Y1", "ñandu", "F", "C");
    Medicamento("Y2", "NUEZ", "F", "C");
    Medicamento("Y3", "ÁCIDO", "F", "C");
    const QStringList primeros = Codigos(suministros::ConsultaCatalogo(*ClasePorTipo(1), nullptr));
    QCOMPARE(primeros.size(), suministros::kFilasIniciales);
    QCOMPARE(primeros.first(), QString("Y3"));
    QCOMPARE(primeros.at(1), QString("X59"));
    const Busqueda todos = PorNombre("");
    const QStringList busqueda = Codigos(suministros::ConsultaCatalogo(*ClasePorTipo(1), &todos));
    QCOMPARE(busqueda.size(), 63);
    QCOMPARE(busqueda.mid(61), (QStringList{"Y2", "Y1"}));
  }

  // Only the active rows of the kind, by name; the search narrows them.
  void busquedaSeleccion() {
    Seleccionado(1, 1, "M10", "PARACETAMOL", 1);
    Seleccionado(2, 1, "M20", "ACIDO", 1);
    Seleccionado(3, 1, "M30", "AMOXICILINA", 0);
    Seleccionado(4, 4, "OM1", "AMPICILINA", 1);
    QCOMPARE(Codigos(suministros::ConsultaSeleccion(1, nullptr)), (QStringList{"2", "1"}));
    const Busqueda a = PorNombre("A");
    QCOMPARE(Codigos(suministros::ConsultaSeleccion(1, &a)), QStringList{"2"});
    const Busqueda codigo = PorCodigo("OM");
    QCOMPARE(Codigos(suministros::ConsultaSeleccion(4, &codigo)), QStringList{"4"});
    QCOMPARE(Codigos(suministros::ConsultaSeleccion(1, &codigo)), QStringList{});
  }

  // ---- Adding ------------------------------------------------------------------------------------

  // With only the placeholder row the first key is 1; then highest + 1,
  // whatever the gaps; the new row carries the defaults of the table.
  void clavesNuevas() {
    auto r = suministros::AgregarSuministro(1, kParacetamol, false);
    QVERIFY(!r.duplicado);
    QCOMPARE(r.id, 1LL);
    QCOMPARE(r.tipo, 1);
    QCOMPARE(FilaSel(1), (QVariantList{1, "M10", "PARACETAMOL", "TABLETA", "500 mg", "0", 10, 0, 0, 0, 1}));
    Seleccionado(9, 2, "I01", "GASA", 0);
    r = suministros::AgregarSuministro(4, {"OM1", "OTRO", "F", "C"}, false);
    QCOMPARE(r.id, 10LL);
    QCOMPARE(FilaSel(10).first(), QVariant(4));
  }

  // A code already active in this kind is refused and nothing is written,
  // not even the stamp of last use.
  void duplicado() {
    Seleccionado(3, 1, "M10", "PARACETAMOL", 1);
    EjecutarSql("UPDATE TblAdministrativos SET AdmUlt = '2001-01-01 00:00:00'");
    const auto r = suministros::AgregarSuministro(1, kParacetamol, false);
    QVERIFY(r.duplicado);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), 2);
    QCOMPARE(ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString(), QString("2001-01-01 00:00:00"));
  }

  // One row per code: a removed code comes back under its old key, with its
  // own texts; a code held by a removed row of another kind keeps that row
  // and kind. A code active under another kind is refused, naming that kind,
  // and nothing is written, not even the stage or the stamp of last use.
  void unaFilaPorCodigo_data() {
    QTest::addColumn<int>("tipoFila");
    QTest::addColumn<int>("activa");
    QTest::newRow("quitado antes") << 1 << 0;
    QTest::newRow("quitado de otro tipo") << 4 << 0;
    QTest::newRow("activo en otro tipo") << 4 << 1;
  }
  void unaFilaPorCodigo() {
    QFETCH(int, tipoFila);
    QFETCH(int, activa);
    Seleccionado(7, tipoFila, "M10", "NOMBRE ANTIGUO", activa);
    Seleccionado(8, 2, "I01", "GASA", 1);
    InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 2}, {"RstFch", "2025-01-01"}});
    NivelRestriccion = 2;
    EjecutarSql("UPDATE TblAdministrativos SET AdmUlt = '2001-01-01 00:00:00'");
    const auto r = suministros::AgregarSuministro(1, kParacetamol, true);
    const bool rechazado = activa == 1;
    QVERIFY(!r.duplicado);
    QCOMPARE(r.activoEnOtraClase, rechazado);
    QCOMPARE(r.id, 7LL);
    QCOMPARE(r.tipo, tipoFila);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), 3);
    QCOMPARE(FilaSel(7).mid(0, 3), (QVariantList{tipoFila, "M10", "NOMBRE ANTIGUO"}));
    QCOMPARE(FilaSel(7).last(), QVariant(1));
    QCOMPARE(NivelRestriccion, rechazado ? 2 : 3);
    QCOMPARE(ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString() == "2001-01-01 00:00:00", rechazado);
  }

  // The main window's first addition at stage 2 opens stage 3, once; the
  // dialog's never does.
  void etapa_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("registrar");
    QTest::addColumn<int>("etapaFinal");
    QTest::newRow("ventana en etapa 2") << 2 << true << 3;
    QTest::newRow("diálogo en etapa 2") << 2 << false << 2;
    QTest::newRow("ventana en etapa 4") << 4 << true << 4;
  }
  void etapa() {
    QFETCH(int, etapa);
    QFETCH(bool, registrar);
    QFETCH(int, etapaFinal);
    InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", etapa}, {"RstFch", "2025-01-01"}});
    NivelRestriccion = etapa;
    suministros::AgregarSuministro(1, kParacetamol, registrar);
    suministros::AgregarSuministro(1, {"M11", "PARACETAMOL", "JARABE", "120 mg"}, registrar);
    QCOMPARE(NivelRestriccion, etapaFinal);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRestriccion WHERE RstId > 0"), etapaFinal == etapa ? 1 : 2);
    QCOMPARE(Contar("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), etapaFinal);
  }

  // A failure part-way leaves nothing: no row, no stage, and the stage in
  // memory as it was.
  void todoONada() {
    InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 2}, {"RstFch", "2025-01-01"}});
    NivelRestriccion = 2;
    EjecutarSql("CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'falla'); END");
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, suministros::AgregarSuministro(1, kParacetamol, true));
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblRestriccion WHERE RstId > 0"), 1);
    // The connection is usable and outside any transaction afterwards.
    EjecutarSql("DROP TRIGGER Falla");
    QCOMPARE(suministros::AgregarSuministro(1, kParacetamol, true).id, 1LL);
    QCOMPARE(NivelRestriccion, 3);
  }

  // ---- Removing -------------------------------------------------------------------------------

  // The running balance on the supply's most recent ledger row (highest key,
  // whatever its date) decides; earlier rows do not.
  void quitar_data() {
    QTest::addColumn<QList<int>>("saldos");  // MovSdo of the rows, by key
    QTest::addColumn<bool>("quitado");
    QTest::newRow("sin kárdex") << QList<int>{} << true;
    QTest::newRow("último con saldo") << QList<int>{0, 5} << false;
    QTest::newRow("último en cero tras tener saldo") << QList<int>{40, 0} << true;
    QTest::newRow("último negativo") << QList<int>{10, -3} << true;
    QTest::newRow("último con 1") << QList<int>{0, 1} << false;
  }
  void quitar() {
    QFETCH(QList<int>, saldos);
    QFETCH(bool, quitado);
    Seleccionado(4, 1, "M10", "PARACETAMOL", 1);
    Seleccionado(5, 1, "M11", "OTRO", 1);
    int mov = 10;
    for (int s : saldos) Movimiento(++mov, 4, 0, 0, s);
    Movimiento(99, 5, 10, 0, 10);  // another supply's later row
    EjecutarSql("UPDATE TblAdministrativos SET AdmUlt = '2001-01-01 00:00:00'");
    const auto r = suministros::QuitarSuministro(4);
    QCOMPARE(r == suministros::ResultadoQuitar::Quitado, quitado);
    QCOMPARE(FilaSel(4).last(), QVariant(quitado ? 0 : 1));
    QCOMPARE(ValorSql("SELECT AdmUlt FROM TblAdministrativos").toString() != "2001-01-01 00:00:00", quitado);
    // The row, its ledger and the other supply stay.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = 4"), saldos.size());
    QCOMPARE(FilaSel(5).last(), QVariant(1));
  }
};

REGISTRAR_PRUEBA(PruebaSeleccionSuministros);
#include "tst_seleccion_suministros.moc"
