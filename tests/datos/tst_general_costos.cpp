// Costs and prices of supplies, the cost writers, and the cost and balance
// information boxes with the numbers they leave for the hints.

#include <QLineEdit>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

// Inserts one active supply row whose cost is kept as the given text, so tests can store forms
// such as "12,5" or "10.50". `por` is the markup percentage that CalcularPrecioConPorcentaje
// applies: with 25, a cost of 10.00 gives 12.50.
void Suministro(int selId, int tipo, const QString& codigo, const QString& costo = "0", int por = 10) {
  InsertarFila("TblSeleccion", {{"SelId", selId},
                                {"SelTip", tipo},
                                {"SelCod", codigo},
                                {"SelNom", "N"},
                                {"SelCos", costo},
                                {"SelPor", por},
                                {"SelAct", 1}});
}

// Inserts one lot with its cost as text. `act` defaults to 1; costoPromedioDeLotes passes 0 to
// show that inactive lots still count. A lot has no supply column here, so a lot belongs to a
// supply only through the movements that name both.
void Lote(int lotId, const QString& cos, int act = 1) {
  InsertarFila("TblLotes",
               {{"LotId", lotId}, {"LotNro", "L"}, {"LotVto", "2026-01-31"}, {"LotCos", cos}, {"LotAct", act}});
}

// Inserts one movement. `ent` goes to MovEnt and `sal` to MovSal, with MovPos and MovNeg fixed at
// 0. `finId` is the source (1 S, 2 P, 3 V in these tests) and `prgId` is the programme, 0 when
// none. The date decides which working year the movement falls in.
void Movimiento(int movId, int selId, int lotId, int ent, int sal, int finId, int prgId, const QString& fecha) {
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"SelId", selId},
                                 {"LotId", lotId},
                                 {"FinId", finId},
                                 {"PrgId", prgId},
                                 {"MovFch", fecha},
                                 {"MovEnt", ent},
                                 {"MovPos", 0},
                                 {"MovSal", sal},
                                 {"MovNeg", 0}});
}

// Inserts a working year marked active; `gesId` is the key that the report headers point to.
void Gestion(int gesId, int anio) { InsertarFila("TblGestion", {{"GesId", gesId}, {"GesNro", anio}, {"GesAct", 1}}); }

// A monthly report (header and one line) whose closing balance for every
// source is `cierre`.
void InformeMensual(int immId, int gesId, int mes, int selId, int cierre) {
  InsertarFila("TblIMMs", {{"IMMId", immId}, {"IMMNro", mes}, {"GesId", gesId}});
  // The line carries the report and supply keys first; the loop appends the per-source figures
  // after them.
  CamposSql campos{{"IMMId", immId}, {"SelId", selId}};
  for (const char* f : {"S", "P", "V"}) {
    // Each of the S, P and V suffixes gets SM = cierre + 2, RM 5, AP 1, CM 7 and AN 1. Their sum
    // SM + RM + AP − CM − AN gives back cierre: with cierre 12, 14 + 5 + 1 − 7 − 1 = 12.
    campos << qMakePair(QString("IMMSM") + f, QVariant(cierre + 2)) << qMakePair(QString("IMMRM") + f, QVariant(5))
           << qMakePair(QString("IMMAP") + f, QVariant(1)) << qMakePair(QString("IMMCM") + f, QVariant(7))
           << qMakePair(QString("IMMAN") + f, QVariant(1));
  }
  // One line per report holds all fifteen figures for the single supply.
  InsertarFila("TblIMM", campos);
}

// A programme report, header and one line, for one programme and month. SM is `cierre` itself and
// RM 3, CM 2, AP 0, AN 1 cancel out (3 − 2 + 0 − 1 = 0), so the line again closes at `cierre`.
void InformePrograma(int impId, int gesId, int prgId, int mes, int selId, int cierre) {
  InsertarFila("TblIMPs", {{"IMPId", impId}, {"PrgId", prgId}, {"IMPNro", mes}, {"GesId", gesId}});
  InsertarFila(
      "TblIMP",
      {{"IMPId", impId}, {"SelId", selId}, {"IMPSM", cierre}, {"IMPRM", 3}, {"IMPCM", 2}, {"IMPAP", 0}, {"IMPAN", 1}});
}

QString CostoSeleccion(int selId) {
  // Reads the raw stored text, so the writer tests see exactly what was written, e.g. "12.5" and
  // not a formatted "12.50".
  return ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = ?", {selId}).toString();
}

}  // namespace

class PruebaGeneralCostos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    // Resets the hint slots to empty strings. The box tests refill them with "previo" to tell
    // which slots a routine wrote.
    TextosIndicador.fill(QString());
    // Fixes the working year, so "previous year" queries look for the December report of 2024.
    GestionActual = 2025;
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  // ---- Numbers in texts -----------------------------------------------------------------

  void valorNumerico_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("entero") << "12" << 12.0;
    QTest::newRow("decimal") << "10.50" << 10.5;
    QTest::newRow("blancos y signo") << "  -3.25" << -3.25;
    // The comma is not a decimal point for ValorNumerico, so reading stops there and gives 12.
    QTest::newRow("coma corta el numero") << "12,5" << 12.0;
    QTest::newRow("texto despues") << "7.5 Bs" << 7.5;
    QTest::newRow("vacio") << "" << 0.0;
    QTest::newRow("sin numero") << "abc" << 0.0;
    // A lone point has no digits and reads as 0.
    QTest::newRow("solo punto") << "." << 0.0;
    QTest::newRow("exponente") << "1.5E2" << 150.0;
    // An "E" with no exponent digits is left out and the leading 2 stands.
    QTest::newRow("exponente sin cifras") << "2E" << 2.0;
  }
  void valorNumerico() {
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(ValorNumerico(texto), valor);
  }

  // A statement reads a stored cost as LeerCosto does: "," as the decimal
  // point, the number the text begins with, 0 for none and for Null.
  void leerCostoSql_data() {
    QTest::addColumn<QVariant>("costo");
    QTest::addColumn<double>("valor");
    QTest::newRow("coma decimal") << QVariant("10,50") << 10.5;
    QTest::newRow("punto decimal") << QVariant("10.50") << 10.5;
    QTest::newRow("blancos y signo") << QVariant("  -3,25") << -3.25;
    QTest::newRow("texto despues") << QVariant("7,5 Bs") << 7.5;
    // Reading stops at the second comma, so only "1,5" becomes 1.5.
    QTest::newRow("dos comas") << QVariant("1,5,3") << 1.5;
    QTest::newRow("vacio") << QVariant("") << 0.0;
    QTest::newRow("sin numero") << QVariant("abc") << 0.0;
    QTest::newRow("exponente") << QVariant("1.5E2") << 150.0;
    // A value stored as a number reaches LeerCosto as the text "2.25", and the SQL side receives
    // the number itself.
    QTest::newRow("guardado como número") << QVariant(2.25) << 2.25;
    // A null variant gives an empty string to LeerCosto and a bound NULL to the SQL expression;
    // both must yield 0.
    QTest::newRow("nulo") << QVariant() << 0.0;
  }
  void leerCostoSql() {
    QFETCH(QVariant, costo);
    QFETCH(double, valor);
    QCOMPARE(LeerCosto(costo.toString()), valor);
    // LeerCostoSql builds an SQL expression around the "?" placeholder. Selecting it with the
    // value bound must match the C++ reader row by row, so the two readers cannot drift apart.
    QCOMPARE(ValorSql(QStringLiteral("SELECT ") + LeerCostoSql(QStringLiteral("?")), {costo}).toDouble(), valor);
  }

  void formatearNumero_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("dos decimales") << 12.5 << "12.50";
    // The double nearest 2.675 lies just below it, yet the expected text rounds the half up to
    // 2.68.
    QTest::newRow("mitad hacia arriba") << 2.675 << "2.68";
    QTest::newRow("mitad negativa") << -6.665 << "-6.67";
    // A tiny negative value prints with no minus sign.
    QTest::newRow("casi cero negativo") << -0.001 << "0.00";
    // The percentage of a cost of 13 against a reference of 10, computed in floating point, must
    // still print as 30.00.
    QTest::newRow("porcentaje 30") << (13.0 / 10.0 * 100.0 - 100.0) << "30.00";
  }
  void formatearNumero() {
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FormatearNumero(valor, 2), texto);
  }

  // ---- Readers ------------------------------------------------------------------------------

  void costosDeSeleccionYLote() {
    Suministro(5, 1, "M1", "12.5");
    Lote(1, "7");
    QCOMPARE(ObtenerCostoSeleccion(5, false), QString("12.50"));
    QCOMPARE(ObtenerCostoSeleccion(99, false), QString("0"));
    QCOMPARE(ObtenerCostoLote(1, false), QString("7.00"));
    QCOMPARE(ObtenerCostoLote(99, false), QString("0.00"));
    CerrarConexion();
    QCOMPARE(ObtenerCostoSeleccion(5, true), QString("12.50"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  void costoPromedioDeLotes() {
    Lote(1, "10.5");
    Lote(2, "10.50");  // the same cost in another form: counted once
    Lote(3, "20", 0);  // inactive lots count
    Lote(4, "100");    // another supply's lot
    Movimiento(1, 5, 1, 1, 0, 1, 0, "2025-01-01");
    Movimiento(2, 5, 2, 1, 0, 1, 0, "2025-01-01");
    Movimiento(3, 5, 3, 1, 0, 1, 0, "2025-01-01");
    // Lot 4 reaches supply 6 only, so its cost of 100 stays out of supply 5's average.
    Movimiento(4, 6, 4, 1, 0, 1, 0, "2025-01-01");
    QCOMPARE(ObtenerCostoPromedioLotes(5, false), QString("15.25"));
    // A supply with no movements, and so no lots, gives "0.00".
    QCOMPARE(ObtenerCostoPromedioLotes(7, false), QString("0.00"));
  }

  void costoReferencial_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    // Type 1 looks the code up in TblMedicamentos, 2 in TblInsumos and 3 in TblReactivos. The
    // stored text comes back as written, with no two-decimal formatting.
    QTest::newRow("medicamento") << 1 << "M1"
                                 << "10.5";
    QTest::newRow("insumo") << 2 << "I1"
                            << "2.25";
    QTest::newRow("reactivo") << 3 << "R1"
                              << "30";
    // Type 4 has no reference list, so even a listed code gives an empty string.
    QTest::newRow("fuera de lista") << 4 << "M1"
                                    << "";
    QTest::newRow("codigo ausente") << 1 << "M9"
                                    << "";
  }
  void costoReferencial() {
    QFETCH(int, tipo);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    // Each list gets one row, so only the type and code of supply 5 choose which cost is found.
    InsertarFila("TblMedicamentos", {{"MedCod", "M1"}, {"MedCos", "10.5"}});
    InsertarFila("TblInsumos", {{"InsCod", "I1"}, {"InsCos", "2.25"}});
    InsertarFila("TblReactivos", {{"ReaCod", "R1"}, {"ReaCos", "30"}});
    Suministro(5, tipo, codigo);
    QCOMPARE(ObtenerCostoReferencial(5, false), esperado);
    // An unknown supply gives a null string.
    QCOMPARE(ObtenerCostoReferencial(99, false), QString());
  }

  void precioConPorcentaje() {
    Suministro(5, 1, "M1", "0", 25);
    // 10 × (1 + 25/100) = 12.50.
    QCOMPARE(CalcularPrecioConPorcentaje(5, "10.00", false), QString("12.50"));
    // A comma decimal in the base cost is accepted.
    QCOMPARE(CalcularPrecioConPorcentaje(5, "10,00", false), QString("12.50"));
    // 3.33 × 1.25 = 4.1625 shows as "4.16".
    QCOMPARE(CalcularPrecioConPorcentaje(5, "3.33", false), QString("4.16"));  // 4.1625
    // A missing supply gives "0" rather than a formatted price.
    QCOMPARE(CalcularPrecioConPorcentaje(99, "10.00", false), QString("0"));
  }

  // ---- Writers ------------------------------------------------------------------------------

  void actualizarCostoSeleccion() {
    Suministro(5, 1, "M1", "1");
    Suministro(6, 1, "M2", "1");
    ActualizarCostoSeleccion(5, "12,5");
    QCOMPARE(CostoSeleccion(5), QString("12.5"));
    QCOMPARE(CostoSeleccion(6), QString("1"));
  }

  void valorizarSuministros() {
    Suministro(5, 1, "M1", "1");
    Suministro(6, 1, "M2", "1");
    Suministro(7, 1, "M3", "1");
    ModeloGrilla g;
    g.FijarColumnas(4);
    // Row 0 is left empty; the data fills rows 1 to 3.
    g.FijarFilas(4);
    // Columns: 0 mark, 1 supply, 3 cost.
    const QStringList filas[] = {{"1", "5", "", "12,5"}, {"0", "6", "", "99"}, {"1", "7", "", "3.75"}};
    for (int f = 0; f < 3; ++f)
      for (int c = 0; c < 4; ++c) g.FijarTexto(f + 1, c, filas[f][c]);
    // Column 0 is the mark, 1 the supply id and 3 the new cost. Only rows marked "1" are written,
    // so supply 6, marked "0", keeps its cost of 1 despite the 99.
    ValorizarSuministros(g, 0, 1, 3);
    QCOMPARE(CostoSeleccion(5), QString("12.5"));
    QCOMPARE(CostoSeleccion(6), QString("1"));
    QCOMPARE(CostoSeleccion(7), QString("3.75"));
  }

  void valorizarSuministrosTodoONada() {
    Suministro(5, 1, "M1", "1");
    Suministro(6, 1, "M2", "1");
    ModeloGrilla g;
    g.FijarColumnas(3);
    g.FijarFilas(3);
    g.FijarTexto(1, 0, "1");
    g.FijarTexto(1, 1, "5");
    g.FijarTexto(1, 2, "8");
    g.FijarTexto(2, 0, "1");
    g.FijarTexto(2, 1, "6");
    g.FijarTexto(2, 2, "9");
    // The second row's update fails: the first one is undone.
    EjecutarSql(
        "CREATE TRIGGER falla BEFORE UPDATE ON TblSeleccion WHEN NEW.SelCos = '9' "
        "BEGIN SELECT RAISE(ABORT, 'costo rechazado'); END");
    // The database error must reach the caller as ErrorBaseDatos.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ValorizarSuministros(g, 0, 1, 2));
    // Supply 5's earlier write to 8 is gone, so all rows of one call are written in one
    // transaction.
    QCOMPARE(CostoSeleccion(5), QString("1"));
  }

  // ---- Cost box -----------------------------------------------------------------------------

  void cajaDeCosto_data() {
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<ColorVb>("color");
    QTest::addColumn<int>("ranura");
    QTest::addColumn<QString>("porcentaje");
    QTest::newRow("30.00 no pasa de 30") << "13.00"
                                         << "Valorizado" << colores::Naranja << 1 << "30.00";
    QTest::newRow("30.10 rojo") << "13.01"
                                << "Unitario" << colores::Rojo << 2 << "30.10";
    QTest::newRow("15.00 no pasa de 15") << "11.50"
                                         << "Promedio" << colores::AmarilloClaro << 3 << "15.00";
    QTest::newRow("15.10 naranja") << "11.51"
                                   << "Valorizado" << colores::Naranja << 1 << "15.10";
    QTest::newRow("igual blanco") << "10.00"
                                  << "Valorizado" << colores::Blanco << 1 << "0.00";
    QTest::newRow("debajo blanco") << "9.00"
                                   << "Unitario" << colores::Blanco << 2 << "-10.00";
    QTest::newRow("otro tipo sin ranura") << "11.00"
                                          << "Otro" << colores::AmarilloClaro << -1 << "10.00";
  }
  void cajaDeCosto() {
    QFETCH(QString, costo);
    QFETCH(QString, tipo);
    QFETCH(ColorVb, color);
    QFETCH(int, ranura);
    QFETCH(QString, porcentaje);
    InsertarFila("TblMedicamentos", {{"MedCod", "M1"}, {"MedCos", "10.00"}});
    Suministro(5, 1, "M1");
    TextosIndicador.fill("previo");
    QLineEdit caja;
    caja.setText(costo);
    caja.setEnabled(false);
    CerrarConexion();
    MostrarCostoSuministro(&caja, 5, tipo, true);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(ColorFondo(&caja), color);
    QVERIFY(caja.isEnabled());
    QVERIFY(caja.isReadOnly());
    QCOMPARE(caja.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(caja.text(), costo);
    for (int i = 1; i <= 3; ++i) QCOMPARE(TextosIndicador[i], i == ranura ? porcentaje : QString("previo"));
    // Slot 4 always receives the reference cost; slot 0 belongs to the balance box and stays
    // untouched.
    QCOMPARE(TextosIndicador[4], QString("10.00"));
    QCOMPARE(TextosIndicador[0], QString("previo"));
  }

  void cajaDeCostoNoSeJuzga_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("referencia");
    // Each row is a case the routine does not judge: no reference list, a zero or empty box, or a
    // reference that is zero or not a number such as "s/c".
    QTest::newRow("fuera de lista") << 4 << "12.00"
                                    << "10.00";
    QTest::newRow("caja en cero") << 1 << "0"
                                  << "10.00";
    QTest::newRow("caja vacia") << 1 << ""
                                << "10.00";
    QTest::newRow("referencia cero") << 1 << "12.00"
                                     << "0";
    QTest::newRow("referencia no numerica") << 1 << "12.00"
                                            << "s/c";
  }
  void cajaDeCostoNoSeJuzga() {
    QFETCH(int, tipo);
    QFETCH(QString, costo);
    QFETCH(QString, referencia);
    InsertarFila("TblMedicamentos", {{"MedCod", "M1"}, {"MedCos", referencia}});
    Suministro(5, tipo, "M1");
    TextosIndicador.fill("previo");
    QLineEdit caja;
    caja.setText(costo);
    caja.setEnabled(false);
    MostrarCostoSuministro(&caja, 5, "Valorizado", false);
    // The background stays as ColorFondo reports for a box the routine never coloured.
    QCOMPARE(ColorFondo(&caja), ColorVb(-1));
    QVERIFY(!caja.isEnabled());
    // Every slot, slot 4 included, keeps "previo", so not even the reference is stored.
    for (const QString& t : TextosIndicador) QCOMPARE(t, QString("previo"));
  }

  // ---- Balance box --------------------------------------------------------------------------

  void cajaDeSaldo_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<ColorVb>("color");
    // December 2024: closing 12 for every source; programme 7 closing 20,
    // programme 8 closing 100. Movements of 2025: S −5, V +3, P(7) −25.
    QTest::newRow("S cierre 12 menos 5") << 1 << 0 << "7" << colores::Naranja;
    // V: 12 + 3 = 15. The movement dated 2025-12-31 still falls inside the year.
    QTest::newRow("V cierre 12 mas 3") << 3 << 0 << "15" << colores::Blanco;
    // P with programme 7 uses the programme closing, 20 − 25 = −5. Programme 8's report and its 60
    // out stay out, and so does the P column of the monthly report.
    QTest::newRow("P programa 7") << 2 << 7 << "-5" << colores::Rojo;
    // A programme with neither a report nor movements gives 0.
    QTest::newRow("P programa sin informe ni filas") << 2 << 9 << "0" << colores::Naranja;
    QTest::newRow("fuente desconocida") << 4 << 0 << "0" << colores::Naranja;
  }
  void cajaDeSaldo() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QString, saldo);
    QFETCH(ColorVb, color);
    Gestion(1, 2024);
    Gestion(2, 2025);
    // Only the December report (number 12) of the year before GestionActual gives the closing, so
    // 500 and 900 must not show up in any balance.
    InformeMensual(1, 1, 11, 5, 500);  // November: not the closing report
    InformeMensual(2, 1, 12, 5, 12);
    InformeMensual(3, 2, 1, 5, 900);      // this year's January: not counted
    InformePrograma(1, 1, 7, 12, 5, 20);  // 20 + 3 − 2 + 0 − 1 = 20
    InformePrograma(2, 1, 8, 12, 5, 99);
    InformePrograma(3, 1, 7, 12, 6, 50);  // another supply
    // Closing 20 of programme 7 is SM 20 + RM 3 − CM 2 − AN 1 = 20.
    Movimiento(1, 5, 1, 0, 5, 1, 0, "2025-02-01");
    Movimiento(2, 5, 1, 40, 0, 1, 0, "2024-12-31");  // last year: already in the report
    Movimiento(3, 5, 1, 3, 0, 3, 0, "2025-12-31");
    Movimiento(4, 5, 1, 0, 25, 2, 7, "2025-06-15");
    Movimiento(5, 5, 1, 0, 60, 2, 8, "2025-06-15");  // another programme
    Movimiento(6, 6, 1, 0, 9, 1, 0, "2025-06-15");   // another supply
    Movimiento(7, 5, 1, 70, 0, 1, 0, "2026-01-01");  // next year
    TextosIndicador.fill("previo");
    QLineEdit caja;
    caja.setText("M1");
    // The balance goes to slot 0 as text and sets the box colour; the box keeps its own text "M1".
    MostrarSaldoSuministro(&caja, 5, fuente, programa, false);
    QCOMPARE(TextosIndicador[0], saldo);
    QCOMPARE(ColorFondo(&caja), color);
    QCOMPARE(caja.text(), QString("M1"));
    QVERIFY(caja.isReadOnly());
    QCOMPARE(caja.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(TextosIndicador[1], QString("previo"));
  }

  void cierreAnterior() {
    Gestion(1, 2024);
    InformeMensual(1, 1, 12, 5, 12);
    InformePrograma(1, 1, 7, 12, 5, 20);
    QCOMPARE(ObtenerSaldoCierreAnterior(5, 1), 12);
    QCOMPARE(ObtenerSaldoCierreAnterior(5, 3), 12);
    // Source 2 reads 0 here even though the monthly line has a P figure of 12; the programme
    // closing comes only from ObtenerSaldoCierreAnteriorPrograma.
    QCOMPARE(ObtenerSaldoCierreAnterior(5, 2), 0);
    QCOMPARE(ObtenerSaldoCierreAnterior(6, 1), 0);
    QCOMPARE(ObtenerSaldoCierreAnteriorPrograma(5, 7), 20);
    QCOMPARE(ObtenerSaldoCierreAnteriorPrograma(5, 8), 0);
    // With no December 2025 report, the reader gives 0 and does not fall back to an older year.
    GestionActual = 2026;  // the December of 2025 does not exist
    QCOMPARE(ObtenerSaldoCierreAnterior(5, 1), 0);
  }
};

REGISTRAR_PRUEBA(PruebaGeneralCostos);
#include "tst_general_costos.moc"
