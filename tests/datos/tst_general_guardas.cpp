// The document guards (lot balances, closed months, the last movement,
// age coverage), the state checks and the existence checks, and the
// validity test of a database file by its marker column.

#include <QFile>
#include <stdexcept>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/ModeloGrilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Qt Test cases that seed the local SQLite database, which init opens fresh for every case, call
// the guard and existence functions, and compare what they return. The anonymous-namespace helpers
// insert ledger rows, working years and monthly reports; SiguienteMovimiento numbers each new
// ledger row as the current maximum MovId plus one, so the first row gets 1 and later rows always
// sort after earlier ones. Each function's trailing bool is passed false while the test's own
// connection is open. It is passed true after CerrarConexion, and the test then checks that
// ServidorActual is back to "Ninguna", meaning the function closed what it opened. Data-driven
// slots pair a _data table of named rows with a body that fetches its columns.
long long SiguienteMovimiento() { return ValorSql("SELECT IFNULL(MAX(MovId), 0) + 1 FROM TblMovimiento").toLongLong(); }

// One ledger row of a supply's lot: a positive quantity enters, a negative
// one is issued.
void Movimiento(int selId, int lotId, int fuente, int cantidad, const QString& fecha = "2025-03-01") {
  // A zero quantity counts as an entry (MvsId 10, MovEnt 0); a negative one is stored as a
  // positive issue, so -3 becomes MovEnt 0, MovSal 3, MvsId 30.
  InsertarFila("TblMovimiento", {{"MovId", SiguienteMovimiento()},
                                 {"MvsId", cantidad >= 0 ? 10 : 30},
                                 {"SelId", selId},
                                 {"FinId", fuente},
                                 {"LotId", lotId},
                                 {"MovEnt", cantidad >= 0 ? cantidad : 0},
                                 {"MovSal", cantidad < 0 ? -cantidad : 0},
                                 {"MovFch", fecha}});
}

// Row id and year number differ on purpose (row 2 is 2025), so a lookup that confuses GesId with
// GesNro fails the tests.
void Gestion(int gesId, int anio) {
  InsertarFila("TblGestion", {{"GesId", gesId}, {"GesNro", anio}, {"GesDir", "0"}, {"GesAct", 1}});
}

// One monthly report (IMM) row for month number mes, tied to the year row gesId rather than to a
// year number.
void Imm(int immId, int mes, int gesId) {
  InsertarFila("TblIMMs", {{"IMMId", immId}, {"IMMNro", mes}, {"IMMMes", "mes"}, {"GesId", gesId}});
}

// All three cells are kept as text so empty, zero and decimal quantities and quoted keys reach the
// grid exactly as typed.
struct FilaLote {
  QString suministro;
  QString lote;
  QString cantidad;
};

}  // namespace

// Needed at global scope so QTest::addColumn and QFETCH can store and fetch a QList<FilaLote>.
Q_DECLARE_METATYPE(QList<FilaLote>)

class PruebaGeneralGuardas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Every case starts from a fresh environment with the local database open; cleanup tears it
  // down, so rows seeded by one case never reach another.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  // ---- Lot balances -------------------------------------------------------

  // Ledger: supply 1 lot 10 holds 5 (entered in S, partly issued in P),
  // supply 1 lot 11 holds 2, supply 2 lot 10 holds 4.
  void saldoLotes_data() {
    QTest::addColumn<QList<FilaLote>>("filas");
    // The expected value is the grid row index, and grid row 0 is the fixed header, so data rows
    // count from 1.
    QTest::addColumn<int>("filaRechazada");  // 0 = accepted
    QTest::newRow("igual al saldo") << QList<FilaLote>{{"1", "10", "5"}} << 0;
    QTest::newRow("una unidad más") << QList<FilaLote>{{"1", "10", "6"}} << 1;
    // Rows with an empty or zero quantity are skipped even though lot 99 has no balance at all;
    // only row 3 is checked, and 5 of 5 passes.
    QTest::newRow("sin cantidad se salta") << QList<FilaLote>{{"1", "99", ""}, {"1", "99", "0"}, {"1", "10", "5"}} << 0;
    // Row 1 takes all 2 of lot 11 and passes; row 2 asks for lot 99, which has no movement and so
    // no balance.
    QTest::newRow("lote sin movimientos") << QList<FilaLote>{{"1", "11", "2"}, {"1", "99", "1"}} << 2;
    QTest::newRow("lote de otro suministro") << QList<FilaLote>{{"2", "11", "1"}} << 1;
    // Quantities of one lot add up as the rows are read: row 1 takes 3 of 5, row 2 is another lot,
    // and row 3 brings lot 10 to 6, so row 3 is reported.
    QTest::newRow("filas del mismo lote se suman")
        << QList<FilaLote>{{"1", "10", "3"}, {"1", "11", "2"}, {"1", "10", "3"}} << 3;
    QTest::newRow("suma exacta del lote") << QList<FilaLote>{{"1", "10", "2"}, {"1", "10", "3"}} << 0;
    // Supply 1 lot 10 and supply 2 lot 10 are separate balances (5 and 4), so each row exactly
    // uses up its own.
    QTest::newRow("mismo lote de otro suministro no se suma")
        << QList<FilaLote>{{"1", "10", "5"}, {"2", "10", "4"}} << 0;
    // Checking stops at the first row over its balance: row 1 asks 3 of lot 11's 2, and row 2's
    // larger excess is never reported.
    QTest::newRow("se detiene en la primera") << QList<FilaLote>{{"1", "11", "3"}, {"1", "10", "9"}} << 1;
    QTest::newRow("cantidad con decimales") << QList<FilaLote>{{"1", "11", "2.0"}} << 0;
    // The quoted key is taken as a plain value that matches no supply, so the row has no balance,
    // rather than as a condition that matches every row.
    QTest::newRow("clave con comillas") << QList<FilaLote>{{"1' OR '1'='1", "10", "1"}} << 1;
    QTest::newRow("clave vacía") << QList<FilaLote>{{"", "", "1"}} << 1;
  }
  // The ledger gives supply 1 lot 10 eight units in from source 1 and three out through source 2,
  // so balances add across sources to 5.
  void saldoLotes() {
    QFETCH(QList<FilaLote>, filas);
    QFETCH(int, filaRechazada);
    Movimiento(1, 10, 1, 8);
    Movimiento(1, 10, 2, -3);
    Movimiento(1, 11, 1, 2);
    Movimiento(2, 10, 1, 4);

    // Five columns and one fixed header row; only columns 1, 2 and 4 are filled, and these are
    // passed to FilaSinSaldoLote as the supply, lot and quantity columns.
    ModeloGrilla modelo;
    modelo.FijarColumnas(5);
    modelo.FijarFilas(filas.size() + 1);
    modelo.FijarFilasFijas(1);
    for (int i = 0; i < filas.size(); ++i) {
      modelo.FijarTexto(i + 1, 1, filas[i].suministro);
      modelo.FijarTexto(i + 1, 2, filas[i].lote);
      modelo.FijarTexto(i + 1, 4, filas[i].cantidad);
    }
    // -1 means every row fits its lot's balance.
    QCOMPARE(FilaSinSaldoLote(modelo, 1, 2, 4, false), filaRechazada > 0 ? filaRechazada : -1);
    // The caller's connection stays open.
    QVERIFY(ConexionActiva.isOpen());
    // The guard only reads: the four seeded ledger rows are still all there.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimiento").toInt(), 4);
  }

  // With the connection closed and the flag true, the guard opens its own connection and closes it
  // again on both the accepting and the rejecting result.
  void saldoLotesAbreYCierra() {
    Movimiento(1, 10, 1, 5);
    CerrarConexion();
    ModeloGrilla modelo;
    modelo.FijarColumnas(3);
    modelo.FijarFilas(3);
    modelo.FijarTexto(1, 0, "1");
    modelo.FijarTexto(1, 1, "10");
    modelo.FijarTexto(1, 2, "5");
    QCOMPARE(FilaSinSaldoLote(modelo, 0, 1, 2, true), -1);
    QCOMPARE(ServidorActual, QString("Ninguna"));
    // Row 2 takes one more unit of the same lot: 5 + 1 exceeds the balance of 5, so row 2 is
    // returned.
    modelo.FijarTexto(2, 0, "1");
    modelo.FijarTexto(2, 1, "10");
    modelo.FijarTexto(2, 2, "1");
    QCOMPARE(FilaSinSaldoLote(modelo, 0, 1, 2, true), 2);
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // ---- Closed months ------------------------------------------------------

  // Working year 2025 (row 2); row 1 is the closed year 2024.
  void mesCerrado_data() {
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("movimientoPrevio");  // "" = none
    QTest::addColumn<QList<int>>("imms2025");
    QTest::addColumn<QList<int>>("imms2024");
    QTest::addColumn<QString>("mensaje");  // "" = accepted
    // Messages are compared character for character, so the double space before "sin" and the
    // wording must match what ValidarMesCerrado produces.
    const QString cerradoMarzo = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMM) de marzo.";
    QTest::newRow("marzo sin movimientos previos") << "10/03/2025"
                                                   << "" << QList<int>{} << QList<int>{} << "";
    QTest::newRow("marzo sin previos con su IMM") << "10/03/2025"
                                                  << "" << QList<int>{3} << QList<int>{} << cerradoMarzo;
    // A movement in February comes before the March date, so February's IMM must exist in the
    // working year; the one filed under 2024 does not count.
    QTest::newRow("marzo sin IMM de febrero")
        << "10/03/2025"
        << "2025-02-28" << QList<int>{1} << QList<int>{2}
        << "No puede guardar registros el mes de marzo sin antes generar el (IMM) de febrero.";
    QTest::newRow("marzo con IMM de febrero") << "31/03/2025"
                                              << "2025-02-28" << QList<int>{1, 2} << QList<int>{} << "";
    // When the earlier month's IMM exists but the date's own month already has its IMM, the
    // closed-month message is the one shown.
    QTest::newRow("marzo con IMM de febrero y marzo")
        << "01/03/2025"
        << "2025-01-15" << QList<int>{2, 3} << QList<int>{} << cerradoMarzo;
    // A movement earlier in the same month is not a previous movement, so no February IMM is asked
    // for.
    QTest::newRow("movimiento del mismo mes no es previo") << "20/03/2025"
                                                           << "2025-03-01" << QList<int>{} << QList<int>{} << "";
    QTest::newRow("IMM de marzo de otra gestión") << "10/03/2025"
                                                  << "" << QList<int>{} << QList<int>{3} << "";
    // A movement in the previous calendar year still counts as previous for December, and
    // November's IMM exists only under 2024, so it is missing.
    QTest::newRow("diciembre sin IMM de noviembre")
        << "05/12/2025"
        << "2024-12-31" << QList<int>{10} << QList<int>{11}
        << "No puede guardar registros el mes de diciembre sin antes generar el (IMM) de noviembre.";
    QTest::newRow("enero con su IMM")
        << "15/01/2025"
        << "" << QList<int>{1} << QList<int>{}
        << "No puede guardar registros el mes de enero  sin antes elimiar el (IMM) de enero.";
    // January never asks for December's IMM, even when a movement exists in the year before.
    QTest::newRow("enero no pide diciembre") << "15/01/2025"
                                             << "2024-12-31" << QList<int>{} << QList<int>{} << "";
    QTest::newRow("enero con IMM de enero anterior") << "15/01/2025"
                                                     << "" << QList<int>{} << QList<int>{1} << "";
  }
  // Year rows 1 (2024) and 2 (2025) are seeded, and GestionActual is set to the year number, not
  // the row id.
  void mesCerrado() {
    QFETCH(QString, fecha);
    QFETCH(QString, movimientoPrevio);
    QFETCH(QList<int>, imms2025);
    QFETCH(QList<int>, imms2024);
    QFETCH(QString, mensaje);
    Gestion(1, 2024);
    Gestion(2, 2025);
    GestionActual = 2025;
    int id = 0;
    // IMM ids run on from 1 across both lists, so 2024's reports get the lower ids.
    for (int mes : imms2024) Imm(++id, mes, 1);
    for (int mes : imms2025) Imm(++id, mes, 2);
    if (!movimientoPrevio.isEmpty()) Movimiento(1, 1, 1, 5, movimientoPrevio);
    Movimiento(1, 1, 1, 1, "2025-12-31");  // later movements never matter
    CerrarConexion();

    // When a warning is expected, an accepting answer is queued before the call so the message box
    // does not wait; the test then checks that exactly one warning with that text was shown.
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    // True means the date is refused.
    QCOMPARE(ValidarMesCerrado(fecha), !mensaje.isEmpty());
    if (!mensaje.isEmpty()) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
      QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
    }
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // ---- The last movement --------------------------------------------------

  // The last movement is the most recently recorded row (10/03/2025), not
  // the one with the latest date (20/03/2025).
  void fechaUltimoMovimiento_data() {
    // The function returns the last movement's date when the given date is before it, and a null
    // QDate otherwise, including when the ledger is empty.
    QTest::addColumn<bool>("vacio");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<bool>("rechazada");
    QTest::newRow("igual") << false << QDate(2025, 3, 10) << false;
    QTest::newRow("un día antes") << false << QDate(2025, 3, 9) << true;
    QTest::newRow("antes de la última fecha mayor") << false << QDate(2025, 3, 15) << false;
    QTest::newRow("año anterior") << false << QDate(2024, 12, 31) << true;
    QTest::newRow("libro vacío") << true << QDate(2000, 1, 1) << false;
  }
  void fechaUltimoMovimiento() {
    QFETCH(bool, vacio);
    QFETCH(QDate, fecha);
    QFETCH(bool, rechazada);
    if (!vacio) {
      // Rows are inserted in this order so the earlier date, 10/03, gets the higher MovId and is
      // the last recorded movement.
      Movimiento(1, 1, 1, 5, "2025-03-20");
      Movimiento(1, 1, 1, -1, "2025-03-10");
    }
    CerrarConexion();
    // 15/03 is before 20/03 but not before 10/03, so it is accepted: only the last recorded row's
    // date is compared.
    QCOMPARE(FechaUltimoMovimientoPosterior(fecha), rechazada ? QDate(2025, 3, 10) : QDate());
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // ---- Age coverage -------------------------------------------------------

  void cobertura_data() {
    // CobNro says how many of the three ranges are in use, and both bounds are inclusive, for
    // example 0–5 covers 5 but not 6.
    QTest::addColumn<QVariantList>("fila");  // CobNro, Cobd1, Coba1, …; empty = no row
    QTest::addColumn<int>("edad");
    QTest::addColumn<bool>("cubierto");
    QTest::newRow("sin fila") << QVariantList{} << 40 << true;
    QTest::newRow("un rango, límite superior") << QVariantList{1, 0, 5, 0, 0, 0, 0} << 5 << true;
    QTest::newRow("un rango, fuera") << QVariantList{1, 0, 5, 0, 0, 0, 0} << 6 << false;
    QTest::newRow("un rango, límite inferior") << QVariantList{1, 60, 120, 0, 0, 0, 0} << 60 << true;
    // With CobNro 1 only the first range applies, so age 70 is outside even though it lies inside
    // the second range.
    QTest::newRow("el segundo rango no está en uso") << QVariantList{1, 0, 5, 60, 120, 0, 0} << 70 << false;
    QTest::newRow("segundo rango") << QVariantList{2, 0, 5, 60, 120, 0, 0} << 70 << true;
    QTest::newRow("entre rangos") << QVariantList{2, 0, 5, 60, 120, 0, 0} << 30 << false;
    QTest::newRow("tercer rango") << QVariantList{3, 0, 5, 10, 12, 15, 49} << 15 << true;
    QTest::newRow("tercer rango, fuera") << QVariantList{3, 0, 5, 10, 12, 15, 49} << 50 << false;
    // Covers nothing, since no age is at least 10 and at most 5.
    QTest::newRow("rango invertido") << QVariantList{1, 10, 5, 0, 0, 0, 0} << 7 << false;
    // A count of 0 or one above 3 puts no limit on the age.
    QTest::newRow("cero rangos") << QVariantList{0, 0, 5, 0, 0, 0, 0} << 30 << true;
    QTest::newRow("cuatro rangos") << QVariantList{4, 0, 5, 0, 0, 0, 0} << 30 << true;
    // A null upper bound does not cover even age 0.
    QTest::newRow("límite vacío") << QVariantList{1, 0, QVariant(), 0, 0, 0, 0} << 0 << false;
  }
  void cobertura() {
    QFETCH(QVariantList, fila);
    QFETCH(int, edad);
    QFETCH(bool, cubierto);
    // Another source's and another programme's rows never apply.
    InsertarFila("TblCobertura", {{"FinId", 1}, {"PrgId", 0}, {"CobNro", 1}, {"Cobd1", 200}, {"Coba1", 201}});
    InsertarFila("TblCobertura", {{"FinId", 2}, {"PrgId", 8}, {"CobNro", 1}, {"Cobd1", 200}, {"Coba1", 201}});
    if (!fila.isEmpty()) {
      InsertarFila("TblCobertura", {{"FinId", 2},
                                    {"PrgId", 7},
                                    {"CobNro", fila[0]},
                                    {"Cobd1", fila[1]},
                                    {"Coba1", fila[2]},
                                    {"Cobd2", fila[3]},
                                    {"Coba2", fila[4]},
                                    {"Cobd3", fila[5]},
                                    {"Coba3", fila[6]}});
    }
    // Source 2, programme 7, read over the test's open connection.
    QCOMPARE(ValidarCobertura(2, 7, edad, false), cubierto);
  }

  // ---- State checks -------------------------------------------------------

  void actualizacionesCatalogo_data() {
    // Each pair is the installed date (ActFch) then the required date (ActAct); an update is
    // pending when the installed date is earlier.
    QTest::addColumn<QStringList>("fechas");  // installed/required pairs
    QTest::addColumn<bool>("pendiente");
    QTest::newRow("tabla vacía") << QStringList{} << false;
    QTest::newRow("todas al día") << QStringList{"2010-01-01", "2010-01-01", "2012-01-01", "2012-01-01"} << false;
    QTest::newRow("una pendiente") << QStringList{"2010-01-01", "2010-01-01", "2000-01-01", "2012-01-01"} << true;
    // A time of midnight on the same day is not earlier, so nothing is pending.
    QTest::newRow("la misma fecha con hora") << QStringList{"2010-01-01 00:00:00", "2010-01-01"} << false;
  }
  void actualizacionesCatalogo() {
    QFETCH(QStringList, fechas);
    QFETCH(bool, pendiente);
    // Emptied first so that only the listed pairs are in the table.
    EjecutarSql("DELETE FROM TblActualizaciones");
    for (int i = 0; i + 1 < fechas.size(); i += 2) {
      InsertarFila("TblActualizaciones",
                   {{"ActId", i + 1}, {"ActNom", "Actualización"}, {"ActFch", fechas[i]}, {"ActAct", fechas[i + 1]}});
    }
    CerrarConexion();
    QCOMPARE(ValidarActualizacionesCatalogo(true), pendiente);
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  void programaServicios_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("activo");
    QTest::addColumn<bool>("existe");
    QTest::newRow("activo con servicios") << 3 << 1 << true;
    QTest::newRow("inactivo con servicios") << 3 << 0 << false;
    QTest::newRow("activo nacional sin servicios") << 2 << 1 << false;
    QTest::newRow("activo del establecimiento") << 1 << 1 << false;
  }
  void programaServicios() {
    QFETCH(int, tipo);
    QFETCH(int, activo);
    QFETCH(bool, existe);
    InsertarFila("TblProgramas",
                 {{"PrgId", 5}, {"PrgNom", "P"}, {"PrgSgs", "P"}, {"PrgTip", tipo}, {"PrgAct", activo}});
    // Preset to the opposite of the expected result, so the check proves
    // VerificarProgramaServicios writes the flag itself.
    ExisteProgramaServicios = !existe;
    // Only an active programme of type 3 sets the flag; an inactive one, or one of type 2 or 1,
    // clears it.
    VerificarProgramaServicios();
    QCOMPARE(ExisteProgramaServicios, existe);
  }

  // The selected row says programme 4; the national list puts its code in
  // programme 6.
  void prestacionesDelPrograma() {
    // X01 is active in programme 4, and X02 is inactive in programme 5.
    InsertarFila("TblPrestacion", {{"PreId", 1}, {"PreCod", "X01"}, {"FinId", 2}, {"PrgId", 4}, {"PreAct", 1}});
    InsertarFila("TblPrestacion", {{"PreId", 2}, {"PreCod", "X02"}, {"FinId", 2}, {"PrgId", 5}, {"PreAct", 0}});
    // The national list files X01 under programme 6 and X02 under programme 5.
    InsertarFila("TblPrestaciones", {{"PreCod", "X01"}, {"FinId", 2}, {"PrgId", 6}, {"PreNom", "Uno"}});
    InsertarFila("TblPrestaciones", {{"PreCod", "X02"}, {"FinId", 2}, {"PrgId", 5}, {"PreNom", "Dos"}});
    // ExistePrestacionPrograma looks only at the selected rows' own programme and their active
    // flag.
    QVERIFY(ExistePrestacionPrograma(4, false));
    QVERIFY(!ExistePrestacionPrograma(5, false));  // only an inactive one
    QVERIFY(!ExistePrestacionPrograma(6, false));
    // The code lookup goes through the national list: X01 is listed under programme 6 and is
    // active, X02 under 5 is inactive, and nothing is listed under 4.
    QVERIFY(ExistePrestacionProgramaCodigo(6, false));
    QVERIFY(!ExistePrestacionProgramaCodigo(4, false));
    QVERIFY(!ExistePrestacionProgramaCodigo(5, false));
    CerrarConexion();
    QVERIFY(ExistePrestacionPrograma(4, true));
    QVERIFY(ExistePrestacionProgramaCodigo(6, true));
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // ---- Existence checks ---------------------------------------------------

  // Rows: (1, "ANA", "LOPEZ", "F", active, status 1) and (2, "O'BRIEN", "RUIZ", "M", active,
  // status 1).
  void existeRegistro_data() {
    // textos and numeros set how many of the three text and three numeric conditions apply,
    // counting from the first.
    QTest::addColumn<int>("textos");
    QTest::addColumn<QStringList>("valoresTexto");
    QTest::addColumn<int>("numeros");
    QTest::addColumn<QList<long long>>("valoresNumero");
    QTest::addColumn<bool>("existe");
    QTest::newRow("sin condiciones") << 0 << QStringList{} << 0 << QList<long long>{} << true;
    QTest::newRow("un texto") << 1 << QStringList{"ANA"} << 0 << QList<long long>{} << true;
    QTest::newRow("un texto sin fila") << 1 << QStringList{"LUIS"} << 0 << QList<long long>{} << false;
    // Text comparison ignores letter case, so "ana" finds "ANA".
    QTest::newRow("texto en otra caja") << 1 << QStringList{"ana"} << 0 << QList<long long>{} << true;
    QTest::newRow("texto con comilla") << 2 << QStringList{"O'BRIEN", "RUIZ"} << 0 << QList<long long>{} << true;
    // The quote is matched as part of the name, so the value finds no row instead of turning into
    // an always-true condition.
    QTest::newRow("texto que no es condición") << 1 << QStringList{"X' OR '1'='1"} << 0 << QList<long long>{} << false;
    QTest::newRow("dos textos de filas distintas")
        << 2 << QStringList{"ANA", "RUIZ"} << 0 << QList<long long>{} << false;
    QTest::newRow("un número") << 0 << QStringList{} << 1 << QList<long long>{2} << true;
    QTest::newRow("un número sin fila") << 0 << QStringList{} << 1 << QList<long long>{4} << false;
    QTest::newRow("texto y número") << 1 << QStringList{"ANA"} << 1 << QList<long long>{1} << true;
    QTest::newRow("texto y número de otra fila") << 1 << QStringList{"ANA"} << 1 << QList<long long>{2} << false;
    QTest::newRow("tres y tres") << 3 << QStringList{"O'BRIEN", "RUIZ", "M"} << 3 << QList<long long>{2, 1, 1} << true;
    // PacSts 0 does not match row 2's status of 1, so the third numeric condition fails.
    QTest::newRow("tres y tres, el tercero falla")
        << 3 << QStringList{"O'BRIEN", "RUIZ", "M"} << 3 << QList<long long>{2, 1, 0} << false;
    // Only the counted conditions apply; the rest are ignored.
    QTest::newRow("condiciones sobrantes")
        << 1 << QStringList{"ANA", "NADIE", "NADIE"} << 1 << QList<long long>{1, 99, 99} << true;
  }
  void existeRegistro() {
    QFETCH(int, textos);
    QFETCH(QStringList, valoresTexto);
    QFETCH(int, numeros);
    QFETCH(QList<long long>, valoresNumero);
    QFETCH(bool, existe);
    InsertarFila("TblPacientes",
                 {{"PacId", 1}, {"PacNom", "ANA"}, {"PacApe", "LOPEZ"}, {"PacSex", "F"}, {"PacAct", 1}, {"PacSts", 1}});
    InsertarFila(
        "TblPacientes",
        {{"PacId", 2}, {"PacNom", "O'BRIEN"}, {"PacApe", "RUIZ"}, {"PacSex", "M"}, {"PacAct", 1}, {"PacSts", 1}});
    // Removes any row with PacId 0, so only the two seeded patients can match.
    EjecutarSql("DELETE FROM TblPacientes WHERE PacId = 0");
    while (valoresTexto.size() < 3) valoresTexto << "";
    while (valoresNumero.size() < 3) valoresNumero << 0;
    QCOMPARE(ExisteRegistro("TblPacientes As a", textos, "a.PacNom", valoresTexto[0], "a.PacApe", valoresTexto[1],
                            "a.PacSex", valoresTexto[2], numeros, "a.PacId", valoresNumero[0], "a.PacAct",
                            valoresNumero[1], "a.PacSts", valoresNumero[2], false),
             existe);
  }

  void existeRegistroTablaVacia() {
    EjecutarSql("DELETE FROM TblPacientes");
    // With no conditions, an empty table still gives false.
    QVERIFY(!ExisteRegistro("TblPacientes As a", 0, "", "", "", "", "", "", 0, "", 0, "", 0, "", 0, false));
    CerrarConexion();
    // Run on the function's own connection, this depends on the local database's TblPrestacion
    // holding a row named "Sin Servicio".
    QVERIFY(ExisteRegistro("TblPrestacion", 1, "PreNom", "Sin Servicio", "", "", "", "", 0, "", 0, "", 0, "", 0, true));
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // Names go into the statement as names: only plain ones are let through,
  // and a wrong count of conditions is refused.
  void existeRegistroRechazaNombres_data() {
    // A bad table or column name, or a condition count outside 0 to 3, throws
    // std::invalid_argument before any statement runs.
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("textos");
    QTest::newRow("tabla con sentencia") << "TblPacientes; DELETE FROM TblPacientes"
                                         << "PacNom" << 1;
    QTest::newRow("campo con condición") << "TblPacientes As a"
                                         << "a.PacNom = a.PacNom OR 1" << 1;
    QTest::newRow("campo entre comillas") << "TblPacientes As a"
                                          << "\"PacXyz\"" << 1;
    QTest::newRow("campo vacío") << "TblPacientes As a"
                                 << "" << 1;
    QTest::newRow("cuatro condiciones") << "TblPacientes As a"
                                        << "a.PacNom" << 4;
    QTest::newRow("condiciones negativas") << "TblPacientes As a"
                                           << "a.PacNom" << -1;
  }
  void existeRegistroRechazaNombres() {
    QFETCH(QString, tabla);
    QFETCH(QString, campo);
    QFETCH(int, textos);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ExisteRegistro(tabla, textos, campo, "ANA", campo, "", campo, "", 0,
                                                                   "", 0, "", 0, "", 0, false));
    // The statement glued to the table name never ran: the local database's one patient row is
    // still there.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblPacientes").toInt(), 1);
  }

  void existeRegistroCampoInexistente() {
    // A plain but unknown column passes the name check and fails in the database, which surfaces
    // as ErrorBaseDatos.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteRegistro("TblPacientes As a", 1, "a.PacXyz", "A", "", "", "", "", 0,
                                                            "", 0, "", 0, "", 0, false));
  }

  // Both dd/MM/yyyy and yyyy-MM-dd are accepted, and matching is by day, so a stored time of day
  // still matches its date.
  void existeRegistroFecha_data() {
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("existe");
    QTest::newRow("dd/mm/yyyy") << "10/03/2025" << true;
    QTest::newRow("yyyy-MM-dd") << "2025-03-10" << true;
    QTest::newRow("día con hora guardada") << "11/03/2025" << true;
    QTest::newRow("día anterior") << "09/03/2025" << false;
    QTest::newRow("día siguiente al de la hora") << "12/03/2025" << false;
    // Read as 3 October, not 10 March.
    QTest::newRow("día y mes cambiados") << "03/10/2025" << false;
  }
  void existeRegistroFecha() {
    QFETCH(QString, fecha);
    QFETCH(bool, existe);
    InsertarFila("TblModificaciones", {{"ModId", 1}, {"ModNom", "A"}, {"ModTip", "M"}, {"ModFch", "2025-03-10"}});
    InsertarFila("TblModificaciones",
                 {{"ModId", 2}, {"ModNom", "B"}, {"ModTip", "M"}, {"ModFch", "2025-03-11 16:45:00"}});
    QCOMPARE(ExisteRegistroFecha("TblModificaciones As a", "a.ModFch", fecha, false), existe);
  }

  void existeRegistroFechaNoValida() {
    // An impossible day and text after the date both throw std::invalid_argument instead of
    // running a query.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ExisteRegistroFecha("TblModificaciones As a", "a.ModFch", "31/02/2025", false));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ExisteRegistroFecha("TblModificaciones As a", "a.ModFch", "2025-03-10' OR '1", false));
  }

  // The saved reports of the working year only.
  void existeInforme() {
    // IMM, FOPO and CPT reports are found by number only within the year row whose GesNro equals
    // GestionActual; switching GestionActual flips each result.
    Gestion(1, 2024);
    Gestion(2, 2025);
    Imm(1, 12, 1);
    Imm(2, 1, 2);
    InsertarFila("TblFOPOs", {{"FOPOId", 1}, {"FOPONro", 2}, {"FOPOMes", "febrero"}, {"GesId", 2}});
    InsertarFila("TblFOPOs", {{"FOPOId", 2}, {"FOPONro", 11}, {"FOPOMes", "noviembre"}, {"GesId", 1}});
    InsertarFila("TblCPTs", {{"CPTId", 1}, {"CPTNro", 4}, {"GesId", 1}});
    InsertarFila("TblCPTs", {{"CPTId", 2}, {"CPTNro", 1}, {"GesId", 2}});
    GestionActual = 2025;
    QVERIFY(ExisteInformeImm(1, false));
    QVERIFY(!ExisteInformeImm(12, false));
    QVERIFY(ExisteInformeFopo(2, false));
    QVERIFY(!ExisteInformeFopo(11, false));
    QVERIFY(ExisteInformeCpt(1, false));
    QVERIFY(!ExisteInformeCpt(4, false));
    GestionActual = 2024;
    QVERIFY(ExisteInformeImm(12, false));
    QVERIFY(ExisteInformeFopo(11, false));
    QVERIFY(ExisteInformeCpt(4, false));
    QVERIFY(!ExisteInformeCpt(1, false));
    CerrarConexion();
    QVERIFY(ExisteInformeImm(12, true));
    // FOPO 2 belongs to 2025 and GestionActual is still 2024, so the call on its own connection
    // finds nothing.
    QVERIFY(!ExisteInformeFopo(2, true));
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // ---- Validity of a database file ----------------------------------------

  // A backup made from the live layout, opened as a chosen file: it carries
  // the backup marker even with no row, and not the prescription one.
  void existeTablaArchivoSqlite() {
    // The closed local file is copied and opened as a chosen file, so ExisteTabla runs against the
    // copy.
    CerrarConexion();
    const QString ruta = entorno_.Ruta("copia.tlv");
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    apoyo::AbrirElegido(ruta);
    // The backup marker table is empty, yet it is still found: a table's columns are checked, not
    // its rows.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimientoBot").toInt(), 0);
    QVERIFY(ExisteTabla(ArchivoMarcado::Respaldo));
    QVERIFY(ExisteTabla("TblMovimientoBot As a", "a.MvbId"));
    // A missing marker or column throws ErrorBaseDatos rather than returning false.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteTabla(ArchivoMarcado::Receta));
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteTabla("TblMovimientoBot As a", "a.MvbXyz"));
  }

  // A Jet file is read through its SQLite copy: its own tables and columns
  // are found, the system's markers are not.
  void existeTablaArchivoJet() {
    CerrarConexion();
    // Only the fixture's own table and column are found; the system's backup marker is not.
    apoyo::AbrirElegido(apoyo::CarpetaFixturesJet() + "/V2000-test.mdb");
    QVERIFY(ExisteTabla("Table1 As a", "a.A"));
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteTabla("Table1 As a", "a.Z"));
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteTabla(ArchivoMarcado::Respaldo));
    // The empty fixture lacks the update-table marker as well.
    apoyo::AbrirElegido(apoyo::CarpetaFixturesJet() + "/V2000-empty.mdb");
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteTabla(ArchivoMarcado::ActActualizaciones));
  }

  void existeTablaRechazaNombres() {
    // Expressions, quoted names and subqueries are refused as names with std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ExisteTabla("TblMovimientoBot As a", "1 FROM TblUsuarios --"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ExisteTabla("TblMovimientoBot As a", "'a.MvbId'"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ExisteTabla("(SELECT 1) As a", "a.MvbId"));
  }
};

// Registers the class with the test runner; the moc include is needed because Q_OBJECT is declared
// inside this .cpp file.
REGISTRAR_PRUEBA(PruebaGeneralGuardas);
#include "tst_general_guardas.moc"
