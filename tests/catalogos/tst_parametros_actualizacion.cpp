// The parameter tables merged row by row from a parameters update, the
// update table's rows and the row that records an applied update: what a
// match rewrites and keeps, what a new row takes, and the facility's own
// programmes and suppliers, which a national row never overwrites.

#include <functional>
#include <memory>

#include "ApoyoActualizacion.h"
#include "apoyo/Pruebas.h"
#include "catalogos/CeldasActualizacion.h"
#include "catalogos/ParametrosActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

using prueba_act::Filas;
using prueba_act::InsertarActualizacion;
using prueba_act::LeerFilas;

namespace {

std::unique_ptr<Grilla> G(const Filas& filas, int columnas) { return prueba_act::GrillaDeFilas(filas, columnas); }

void Programa(int id, const QString& sigla, int tipo, int activo) {
  InsertarFila("TblProgramas",
               {{"PrgId", id}, {"PrgNom", "NOMBRE " + sigla}, {"PrgSgs", sigla}, {"PrgTip", tipo}, {"PrgAct", activo}});
}

void Proveedor(int id, const QString& nombre, int estado, int activo, int tipo) {
  InsertarFila("TblProveedores", {{"ProId", id},
                                  {"ProNom", nombre},
                                  {"ProDir", "DIR"},
                                  {"ProTel", "TEL"},
                                  {"ProFax", "FAX"},
                                  {"ProCor", "COR"},
                                  {"ProSts", estado},
                                  {"ProAct", activo},
                                  {"ProTip", tipo}});
}

using Fusion = std::function<void(const Grilla&)>;

}  // namespace

class PruebaParametrosActualizacion : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }

  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The merges without rows of the facility: a match rewrites the file's
  // columns and keeps the rest, a new key is appended with the table's
  // defaults, and a row the file no longer has keeps its values.
  void fusiones_data() {
    QTest::addColumn<QString>("fusion");
    QTest::addColumn<QStringList>("previas");
    QTest::addColumn<Filas>("archivo");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<Filas>("esperado");
    QTest::newRow("tipos de movimiento")
        << "movimientos"
        << QStringList{"INSERT INTO TblMovimientos VALUES (30, 'R/R', 'RR', 3, 'SALIDAS', 0, 'RECETA')",
                       "INSERT INTO TblMovimientos VALUES (99, 'QUEDA', 'Q', 4, 'NEG', 0, 'QUEDA')"}
        << Filas{{"30", "RECETA MÉDICA", "R/R", "3", "SALIDAS", "1", "RECETAS"},
                 {" 25 ", " DONACIÓN ", "DON", "2", "AJUSTES POSITIVOS", "0", "DONACION"}}
        << "SELECT MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom FROM TblMovimientos ORDER BY MvsId"
        << Filas{{"25", " DONACIÓN ", "DON", "2", "AJUSTES POSITIVOS", "0", "DONACION"},
                 {"30", "RECETA MÉDICA", "R/R", "3", "SALIDAS", "1", "RECETAS"},
                 {"99", "QUEDA", "Q", "4", "NEG", "0", "QUEDA"}};
    QTest::newRow("fuentes de financiamiento")
        << "fuentes" << QStringList{} << Filas{{"1", "Ley Nº 475", "L475"}, {"3", "VENTA", "V"}}
        << "SELECT FinId, FinNom, FinSgs FROM TblFinanciamiento ORDER BY FinId"
        << Filas{{"1", "Ley Nº 475", "L475"}, {"2", "P", "P"}, {"3", "VENTA", "V"}};
    QTest::newRow("cargos") << "cargos" << QStringList{"INSERT INTO TblCargos VALUES (1, 'VIEJO')"}
                            << Filas{{"1", "DIRECTOR"}, {"2", "ENFERMERA"}}
                            << "SELECT CarId, CarNom FROM TblCargos ORDER BY 1"
                            << Filas{{"1", "DIRECTOR"}, {"2", "ENFERMERA"}};
    QTest::newRow("profesiones: ProId y ProNom del archivo")
        << "profesiones" << QStringList{} << Filas{{"0", "OTRA"}, {"4", "ODONTÓLOGO"}}
        << "SELECT PrfId, PrfNom FROM TblProfesiones ORDER BY 1" << Filas{{"0", "OTRA"}, {"4", "ODONTÓLOGO"}};
    QTest::newRow("botiquines: el elegido sigue elegido, el nuevo llega sin elegir")
        << "botiquines" << QStringList{"INSERT INTO TblBotiquines VALUES (3, 'VIEJO', 'V', 1)"}
        << Filas{{"3", "BOTIQUÍN NORTE", "BN"}, {"4", "BOTIQUÍN SUR", "BS"}}
        << "SELECT BqsId, BqsNom, BqsSgs, BqsAct FROM TblBotiquines WHERE BqsId > 0 ORDER BY 1"
        << Filas{{"3", "BOTIQUÍN NORTE", "BN", "1"}, {"4", "BOTIQUÍN SUR", "BS", "0"}};
    QTest::newRow("niveles") << "niveles" << QStringList{} << Filas{{"1", "PRIMER NIVEL", "1N"}}
                             << "SELECT NivCod, NivNom, NivSgs FROM TblNiveles ORDER BY 1"
                             << Filas{{"0", "Sin Nivel", "SN"}, {"1", "PRIMER NIVEL", "1N"}};
  }

  void fusiones() {
    QFETCH(QString, fusion);
    QFETCH(QStringList, previas);
    QFETCH(Filas, archivo);
    QFETCH(QString, consulta);
    QFETCH(Filas, esperado);
    const QHash<QString, std::pair<Fusion, int>> fusiones = {{"movimientos", {ActualizarTiposMovimiento, 7}},
                                                             {"fuentes", {ActualizarFuentesFinanciamiento, 3}},
                                                             {"cargos", {ActualizarCargos, 2}},
                                                             {"profesiones", {ActualizarProfesiones, 2}},
                                                             {"botiquines", {ActualizarBotiquines, 3}},
                                                             {"niveles", {ActualizarNiveles, 3}}};
    for (const QString& sql : previas) EjecutarSql(sql);
    const auto [funcion, columnas] = fusiones.value(fusion);
    funcion(*G(archivo, columnas));
    QCOMPARE(LeerFilas(consulta), esperado);
  }

  // National programmes: matched among the national rows only; the
  // facility's programmes, its key range, kind 1 and the placeholder are
  // never written, and the rows left out are named.
  void programasNacionales() {
    Programa(5, "TB", 2, 1);
    Programa(6, "VIH", 3, 0);
    Programa(7, "PROPIO", 1, 1);
    Programa(900001, "OTRO", 1, 0);
    QStringList omitidos;
    ActualizarProgramasNacionales(*G({{"0", "NINGUNO", "NIN", "2"},
                                      {"5", "TUBERCULOSIS", "TB", "3"},
                                      {"6", "VIH SIDA", "VIH", "2"},
                                      {"8", "MALARIA", "MAL", "3"},
                                      {"7", "NACIONAL SIETE", "N7", "2"},
                                      {"900001", "NACIONAL ALTO", "NA", "2"},
                                      {"900005", "FUERA DE RANGO", "FR", "2"},
                                      {"9", "TIPO PROPIO", "TP", "1"}},
                                     4),
                                  &omitidos);
    QCOMPARE(LeerFilas("SELECT PrgId, PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas ORDER BY PrgId"),
             (Filas{{"0", "Sin Programa", "SP", "0", "0"},
                    {"5", "TUBERCULOSIS", "TB", "3", "1"},
                    {"6", "VIH SIDA", "VIH", "2", "0"},
                    {"7", "NOMBRE PROPIO", "PROPIO", "1", "1"},
                    {"8", "MALARIA", "MAL", "3", "0"},
                    {"900001", "NOMBRE OTRO", "OTRO", "1", "0"}}));
    QCOMPARE(omitidos,
             (QStringList{"Programa de salud 7: N7 (NACIONAL SIETE)", "Programa de salud 900001: NA (NACIONAL ALTO)",
                          "Programa de salud 900005: FR (FUERA DE RANGO)", "Programa de salud 9: TP (TIPO PROPIO)"}));
  }

  // Suppliers: matched by key; status, active flag and kind of a national
  // supplier are kept; the facility's suppliers and its key range are left
  // out and named; a new one arrives complete, active and national.
  void proveedores() {
    Proveedor(7, "DESACTIVADO", 0, 0, 2);
    Proveedor(12, "PROPIO", 1, 1, 1);
    Proveedor(900001, "PROPIO ALTO", 1, 1, 1);
    QStringList omitidos;
    ActualizarProveedores(*G({{"7", "NACIONAL 'S.A.'", "AV. 6 DE AGOSTO", "222", "333", "n@x.bo"},
                              {"8", "NUEVO", "", "", "", ""},
                              {"12", "PISA AL PROPIO", "", "", "", ""},
                              {"900001", "PISA AL ALTO", "", "", "", ""},
                              {"900002", "RANGO PROPIO", "", "", "", ""}},
                             6),
                          &omitidos);
    QCOMPARE(
        LeerFilas("SELECT ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip FROM TblProveedores "
                  "WHERE ProId > 0 ORDER BY ProId"),
        (Filas{{"7", "NACIONAL 'S.A.'", "AV. 6 DE AGOSTO", "222", "333", "n@x.bo", "0", "0", "2"},
               {"8", "NUEVO", "", "", "", "", "1", "1", "2"},
               {"12", "PROPIO", "DIR", "TEL", "FAX", "COR", "1", "1", "1"},
               {"900001", "PROPIO ALTO", "DIR", "TEL", "FAX", "COR", "1", "1", "1"}}));
    QCOMPARE(omitidos, (QStringList{"Proveedor 12: PISA AL PROPIO", "Proveedor 900001: PISA AL ALTO",
                                    "Proveedor 900002: RANGO PROPIO"}));
  }

  // A key or number cell that is no whole number stops the merge with a
  // message naming the row and column; blanks around a number and a whole
  // number written as a real pass.
  void claveNoNumerica_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("error");
    QTest::newRow("vacía") << ""
                           << "la fila 1 de los cargos tiene en la columna CarId el valor \"\"";
    QTest::newRow("letras") << "1A"
                            << "la fila 1 de los cargos tiene en la columna CarId el valor \"1A\"";
    QTest::newRow("fracción") << "1.5"
                              << "la fila 1 de los cargos tiene en la columna CarId el valor \"1.5\"";
    QTest::newRow("con blancos") << " 4 "
                                 << "";
    QTest::newRow("entero como real") << "4.0"
                                      << "";
  }

  void claveNoNumerica() {
    QFETCH(QString, clave);
    QFETCH(QString, error);
    try {
      ActualizarCargos(*G({{clave, "CARGO"}}, 2));
      QVERIFY2(error.isEmpty(), "se esperaba un error");
      QCOMPARE(LeerFilas("SELECT CarId, typeof(CarId) FROM TblCargos"), (Filas{{"4", "integer"}}));
    } catch (const ErrorActualizacion& e) {
      QVERIFY2(!error.isEmpty() && e.mensaje.startsWith(error), qPrintable(e.mensaje));
      QCOMPARE(LeerFilas("SELECT COUNT(*) FROM TblCargos"), (Filas{{"0"}}));
    }
  }

  // The update rows of a parameters file: kinds below 99 are replaced,
  // each keeping its installed date (a new one comes in as never applied);
  // names and required dates come from the file; 99 and above are kept.
  void fechasDeActualizacion() {
    InsertarActualizacion(1, "2025-06-01", "2025-06-01");
    InsertarActualizacion(2, "2000-01-01", "2025-01-01");
    InsertarActualizacion(5, "2024-01-01", "2024-01-01");
    InsertarActualizacion(99, "2023-01-01", "2023-01-01");
    InsertarActualizacion(150, "2022-01-01", "2022-01-01");
    ActualizarFechasActualizacion(*G({{"1", "Medicamentos", "", "01/01/2027"},
                                      {"2", "Insumos", "", "2027-02-01"},
                                      {"3", QString(130, QLatin1Char('R')), "", "01/03/2027 00:00:00"},
                                      {"99", "Noventa y nueve", "", "01/04/2027"}},
                                     4));
    QCOMPARE(LeerFilas("SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones ORDER BY ActId"),
             (Filas{{"1", "Medicamentos", "2025-06-01", "2027-01-01"},
                    {"2", "Insumos", "2000-01-01", "2027-02-01"},
                    {"3", QString(100, QLatin1Char('R')), "2000-01-01", "2027-03-01"},
                    {"99", "Noventa y nueve", "2023-01-01", "2027-04-01"},
                    {"150", "Tipo 150", "2022-01-01", "2022-01-01"}}));
  }

  void fechaRequeridaNoValida() {
    InsertarActualizacion(1, "2025-06-01", "2025-06-01");
    QVERIFY_THROWS_EXCEPTION(ErrorActualizacion,
                             ActualizarFechasActualizacion(*G({{"1", "Medicamentos", "", "32/01/2027"}}, 4)));
  }

  // The row of an applied update: name and installed date from the file;
  // the required date moves only above 100 or for a new row.
  void registrarActualizacion_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("requerida");
    QTest::newRow("medicamentos") << 1 << true << "2025-12-01";
    QTest::newRow("100 guarda la requerida") << 100 << true << "2025-12-01";
    QTest::newRow("101 la mueve") << 101 << true << "2026-03-01";
    QTest::newRow("programa 120") << 120 << true << "2026-03-01";
    QTest::newRow("fila nueva") << 9 << false << "2026-03-01";
  }

  void registrarActualizacion() {
    QFETCH(int, tipo);
    QFETCH(bool, existe);
    QFETCH(QString, requerida);
    if (existe) InsertarActualizacion(tipo, "2025-06-01", "2025-12-01");
    RegistrarActualizacion(tipo, "LISTA 2026", "01/03/2026");
    QCOMPARE(LeerFilas("SELECT ActNom, ActFch, ActAct FROM TblActualizaciones WHERE ActId = ?", {tipo}),
             (Filas{{"Actualización de LISTA 2026", "2026-03-01", requerida}}));
    QVERIFY_THROWS_EXCEPTION(ErrorActualizacion, RegistrarActualizacion(tipo, "LISTA", "2026/03/01"));
    QCOMPARE(NombreActualizacion(QString(200, QLatin1Char('x'))).size(), 100);
  }
};

REGISTRAR_PRUEBA(PruebaParametrosActualizacion);
#include "tst_parametros_actualizacion.moc"
