// The stock alert counts of the status menu: balances, lot expiry bands,
// months of stock of the latest quarterly order and overdue review dates.

#include <stdexcept>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralAlertas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// Adds a supply to TblSeleccion. Its minimum goes in SelSal, which the "Min" count compares the
// balance against. With SelAct 0 the supply is left out of both balance counts, as the "inactivo
// con saldo 0" row expects.
void Suministro(int selId, int activo, int minimo) {
  InsertarFila("TblSeleccion", {{"SelId", selId},
                                {"SelTip", 1},
                                {"SelCod", QString("C%1").arg(selId)},
                                {"SelNom", QString("Suministro %1").arg(selId)},
                                {"SelSal", minimo},
                                {"SelAct", activo}});
}

// One ledger row: entry and issue quantities of a supply's lot in a source.
void Movimiento(int selId, int lotId, int fuente, int entrada, int salida) {
  // The next MovId is one past the highest, or 1 on an empty table, so rows added in turn get ids
  // 1, 2, 3 and a key is never written twice.
  const long long id = ValorSql("SELECT IFNULL(MAX(MovId), 0) + 1 FROM TblMovimiento").toLongLong();
  // A row with an entry gets MvsId 10 and any other row gets 30, zero-quantity rows included. The
  // date is fixed, so only the quantities, lot and source vary between cases.
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", entrada > 0 ? 10 : 30},
                                 {"SelId", selId},
                                 {"FinId", fuente},
                                 {"LotId", lotId},
                                 {"MovEnt", entrada},
                                 {"MovSal", salida},
                                 {"MovFch", "2025-03-01"}});
}

// LotVto is stored exactly as given, so cases can pass an expiry with a time part. With LotAct 0
// the lot is expected in no band.
void Lote(int lotId, const QString& vencimiento, int activo) {
  InsertarFila("TblLotes", {{"LotId", lotId},
                            {"LotNro", QString("L%1").arg(lotId)},
                            {"LotVto", vencimiento},
                            {"LotCos", "1.00"},
                            {"LotAct", activo}});
}

// CPTMED is stored as text. consumoDelUltimoCpt relies on it being compared as a number.
void LineaCpt(int cptId, int selId, const QString& meses) {
  InsertarFila("TblCPT", {{"CPTId", cptId}, {"SelId", selId}, {"CPTMED", meses}});
}

// Only CPTId varies between CPT headers. The consumption tests treat the highest CPTId as the
// latest.
void Cpt(int cptId) { InsertarFila("TblCPTs", {{"CPTId", cptId}, {"CPTNro", 1}, {"GesId", 1}}); }

}  // namespace

class PruebaGeneralAlertas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Each test gets a fresh environment and local base, so rows inserted by one test never reach
  // the next.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  // One supply per case, moved as the case says, counted by both kinds. The
  // service rows of supply 0 are always there and never counted.
  void suministrosPorSaldo_data() {
    QTest::addColumn<int>("activo");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<QList<int>>("movimientos");  // entry/issue pairs: lot 1 source 1, lot 2 source 2, …
    QTest::addColumn<int>("cero");
    QTest::addColumn<int>("bajoMinimo");
    QTest::newRow("seleccionado sin movimientos") << 1 << 5 << QList<int>{} << 0 << 0;
    QTest::newRow("saldo 0, mínimo 5") << 1 << 5 << QList<int>{10, 10} << 1 << 1;
    QTest::newRow("saldo 0, mínimo 0") << 1 << 0 << QList<int>{10, 10} << 1 << 0;
    // 8 in and 5 out leaves 3: not zero, but under the minimum of 5.
    QTest::newRow("saldo 3, mínimo 5") << 1 << 5 << QList<int>{8, 5} << 0 << 1;
    // A balance of 5 against a minimum of 5 is not counted, so "under the minimum" is strict.
    QTest::newRow("saldo igual al mínimo") << 1 << 5 << QList<int>{5, 0} << 0 << 0;
    // 2 in and 3 out leaves -1. That is under a minimum of 0, but it is not a zero balance.
    QTest::newRow("saldo negativo, mínimo 0") << 1 << 0 << QList<int>{2, 3} << 0 << 1;
    QTest::newRow("inactivo con saldo 0") << 0 << 5 << QList<int>{4, 4} << 0 << 0;
    // Entered in one lot and source, issued from another: the balance sums
    // every row of the supply.
    QTest::newRow("saldo 0 entre lotes y fuentes") << 1 << 1 << QList<int>{6, 0, 0, 6} << 1 << 1;
  }
  void suministrosPorSaldo() {
    QFETCH(int, activo);
    QFETCH(int, minimo);
    QFETCH(QList<int>, movimientos);
    QFETCH(int, cero);
    QFETCH(int, bajoMinimo);
    Suministro(7, activo, minimo);
    // Pairs are consumed two at a time, and an odd last value is skipped. Pair k goes to lot k+1
    // and source k+1, so {6, 0, 0, 6} enters 6 in lot 1, source 1, and issues 6 from lot 2, source
    // 2, for a balance of 0.
    for (int i = 0; i + 1 < movimientos.size(); i += 2) {
      Movimiento(7, i / 2 + 1, i / 2 + 1, movimientos[i], movimientos[i + 1]);
    }
    // This service row of supply 0 has a zero balance, yet it must not raise either count.
    Movimiento(0, 0, 1, 0, 0);
    QCOMPARE(ContarSuministrosPorSaldo("Cer"), cero);
    QCOMPARE(ContarSuministrosPorSaldo("Min"), bajoMinimo);
  }

  void suministrosPorSaldoVarios() {
    Suministro(1, 1, 0);  // 0
    Suministro(2, 1, 0);  // 0
    Suministro(3, 1, 4);  // 2, under its minimum
    Suministro(4, 1, 0);  // 9
    Movimiento(1, 1, 1, 5, 5);
    Movimiento(2, 2, 1, 3, 0);
    Movimiento(2, 2, 1, 0, 3);
    Movimiento(3, 3, 1, 2, 0);
    Movimiento(4, 4, 1, 9, 0);
    // Supply 1 nets 5-5 and supply 2 nets 3-3, so both are zero. Supply 3 holds 2 against a
    // minimum of 4, and supply 4 holds 9. The zero balances of supplies 1 and 2 are not under
    // their minimum of 0, so "Min" counts supply 3 alone.
    QCOMPARE(ContarSuministrosPorSaldo("Cer"), 2);
    QCOMPARE(ContarSuministrosPorSaldo("Min"), 1);
  }

  // The kinds are a closed set: any other text is refused before a query
  // runs or a shared value changes.
  void tiposDesconocidos_data() {
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("saldo en minúsculas") << "saldo"
                                         << "cer";
    QTest::newRow("saldo vacío") << "saldo"
                                 << "";
    QTest::newRow("saldo con tipo de lotes") << "saldo"
                                             << "Ven";
    QTest::newRow("lotes desconocido") << "lotes"
                                       << "1a2";
    QTest::newRow("lotes vacío") << "lotes"
                                 << "";
    QTest::newRow("consumo desconocido") << "consumo"
                                         << "des";
    QTest::newRow("consumo con tipo de saldo") << "consumo"
                                               << "Min";
  }
  void tiposDesconocidos() {
    QFETCH(QString, rutina);
    QFETCH(QString, tipo);
    // A CPT exists, so the consumption path would have rows to read if the kind were accepted.
    Cpt(3);
    // The shared values are set beforehand so the checks after the throw can prove none of them
    // changed.
    UltimoId = 77;
    NivelMinimoStock.clear();
    NivelMaximoStock = "6";
    if (rutina == "saldo") {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ContarSuministrosPorSaldo(tipo));
    } else if (rutina == "lotes") {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ContarLotesPorVencer(tipo, QDate(2025, 3, 15)));
    } else {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ContarSuministrosPorConsumo(tipo));
    }
    QCOMPARE(UltimoId, 77LL);
    QCOMPARE(NivelMinimoStock, QString());
    QCOMPARE(NivelMaximoStock, QString("6"));
  }

  // One lot per case: it falls in the band named, or in none ("").
  void lotesPorVencer_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("vencimiento");
    QTest::addColumn<int>("activo");
    QTest::addColumn<QString>("banda");
    // From 15 March 2025 the bands go by calendar month. Ven is before March, 1a3 is March to May,
    // 4a6 is June to August and 7a1 is September to February. March of the next year falls in no
    // band.
    const QDate marzo(2025, 3, 15);
    QTest::newRow("vencido en febrero") << marzo << "2025-02-28" << 1 << "Ven";
    QTest::newRow("vencido hace años") << marzo << "2019-07-31" << 1 << "Ven";
    // The expiry has already passed on 10 March, but the lot is still in the current month's band,
    // not Ven.
    QTest::newRow("vencido este mes") << marzo << "2025-03-10" << 1 << "1a3";
    QTest::newRow("primer día del mes") << marzo << "2025-03-01" << 1 << "1a3";
    QTest::newRow("fin de mayo") << marzo << "2025-05-31" << 1 << "1a3";
    QTest::newRow("junio") << marzo << "2025-06-30" << 1 << "4a6";
    QTest::newRow("fin de agosto") << marzo << "2025-08-31" << 1 << "4a6";
    QTest::newRow("septiembre") << marzo << "2025-09-30" << 1 << "7a1";
    QTest::newRow("febrero siguiente") << marzo << "2026-02-28" << 1 << "7a1";
    QTest::newRow("dentro de un año") << marzo << "2026-03-31" << 1 << "";
    QTest::newRow("inactivo vencido") << marzo << "2025-01-31" << 0 << "";
    QTest::newRow("inactivo por vencer") << marzo << "2025-04-30" << 0 << "";
    // Across the year's end.
    const QDate noviembre(2024, 11, 20);
    // From November 2024 the bands wrap the year. 1a3 runs November to January, 4a6 February to
    // April, and 7a1 May to October.
    QTest::newRow("enero siguiente") << noviembre << "2025-01-31" << 1 << "1a3";
    QTest::newRow("febrero siguiente desde noviembre") << noviembre << "2025-02-28" << 1 << "4a6";
    QTest::newRow("octubre siguiente") << noviembre << "2025-10-31" << 1 << "7a1";
    QTest::newRow("noviembre siguiente") << noviembre << "2025-11-30" << 1 << "";
    // A month band takes every day of its last month, 29 February of a leap
    // year included.
    const QDate diciembre(2027, 12, 1);
    // From December 2027, 1a3 runs December to February. It takes 29 February 2028 in full, and 1
    // March falls into 4a6.
    QTest::newRow("29 de febrero bisiesto") << diciembre << "2028-02-29" << 1 << "1a3";
    QTest::newRow("1 de marzo bisiesto") << diciembre << "2028-03-01" << 1 << "4a6";
    // The time part does not move the lot out of May's band.
    QTest::newRow("vencimiento con hora") << marzo << "2025-05-31 00:00:00" << 1 << "1a3";
  }
  void lotesPorVencer() {
    QFETCH(QDate, hoy);
    QFETCH(QString, vencimiento);
    QFETCH(int, activo);
    QFETCH(QString, banda);
    Lote(5, vencimiento, activo);
    // The lot is checked against all four kinds, so it must fall in exactly the named band and in
    // no other.
    for (const QString tipo : {"Ven", "1a3", "4a6", "7a1"}) {
      QVERIFY2(ContarLotesPorVencer(tipo, hoy) == (tipo == banda ? 1 : 0), qPrintable(tipo));
    }
  }

  // Lot 0 is the placeholder of the rows that carry no lot: it is never
  // counted, even active and with an expiry in a band.
  void loteCeroNoSeCuenta_data() {
    QTest::addColumn<QString>("vencimiento");
    QTest::newRow("vencido") << "2025-01-31";
    QTest::newRow("1 a 3 meses") << "2025-04-30";
    QTest::newRow("4 a 6 meses") << "2025-07-31";
    QTest::newRow("7 a 12 meses") << "2025-12-31";
  }
  void loteCeroNoSeCuenta() {
    QFETCH(QString, vencimiento);
    // The base already holds a lot 0, since exactly one row is updated. It is made active and
    // given an expiry that falls in a band.
    QCOMPARE(ActualizarFilas("TblLotes", {{"LotAct", 1}, {"LotVto", vencimiento}}, "LotId = 0"), 1);
    Lote(5, vencimiento, 1);
    int total = 0;
    for (const QString tipo : {"Ven", "1a3", "4a6", "7a1"}) total += ContarLotesPorVencer(tipo, QDate(2025, 3, 15));
    QCOMPARE(total, 1);  // lot 5 alone
  }

  void lotesPorVencerCuentaVarios() {
    Lote(1, "2025-04-30", 1);
    Lote(2, "2025-04-30", 1);
    Lote(3, "2025-05-31", 1);
    Lote(4, "2025-05-31", 0);
    Lote(6, "2025-01-31", 1);
    // Lots 1 to 3 expire in April or May. Lot 4 does too but is inactive, so 1a3 counts 3. Lot 6's
    // January expiry is the only Ven.
    QCOMPARE(ContarLotesPorVencer("1a3", QDate(2025, 3, 15)), 3);
    QCOMPARE(ContarLotesPorVencer("Ven", QDate(2025, 3, 15)), 1);
  }

  void consumoSinCpt() {
    Suministro(1, 1, 0);
    UltimoId = 9;
    NivelMinimoStock = "1.5";
    NivelMaximoStock = "4.5";
    QCOMPARE(ContarSuministrosPorConsumo("Des"), 0);
    QCOMPARE(ContarSuministrosPorConsumo("Sob"), 0);
    // With no CPT at all, UltimoId is reset from 9 to 0 and both counts are 0.
    QCOMPARE(UltimoId, 0LL);
  }

  // Only the latest CPT counts; months of stock compare as numbers and
  // strictly with the levels.
  void consumoDelUltimoCpt() {
    Cpt(1);
    Cpt(2);
    LineaCpt(1, 50, "0.2");
    LineaCpt(1, 51, "9.0");
    const QStringList meses = {"0.5", "1.4", "1.5", "3.0", "4.5", "4.6", "10.0", "0", "0.0", "00"};
    for (int i = 0; i < meses.size(); ++i) LineaCpt(2, i + 1, meses[i]);
    NivelMinimoStock = "1.5";
    NivelMaximoStock = "4.5";
    // CPT 2 is the latest, so the lines of CPT 1 (0.2 and 9.0) are ignored. The value 1.5 equals
    // the minimum and is not counted.
    QCOMPARE(ContarSuministrosPorConsumo("Des"), 5);  // 0.5, 1.4, 0, 0.0, 00
    // The counts record the id of the CPT they read in the shared UltimoId.
    QCOMPARE(UltimoId, 2LL);
    // The value 4.5 is not above the maximum. "10.0" counts even though, as text, it would sort
    // before "4.5".
    QCOMPARE(ContarSuministrosPorConsumo("Sob"), 2);  // 4.6, 10.0

    NivelMinimoStock = "3";
    NivelMaximoStock = "9.5";
    // Below 3 the count picks up 0.5, 1.4, 1.5, 0, 0.0 and 00. Above 9.5 it picks up only 10.0.
    QCOMPARE(ContarSuministrosPorConsumo("Des"), 6);  // 3.0 is not below 3
    QCOMPARE(ContarSuministrosPorConsumo("Sob"), 1);
  }

  // An empty level makes both shared levels the defaults, for every later
  // reader.
  void consumoNivelesVacios_data() {
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("maximo");
    QTest::newRow("ambos vacíos") << ""
                                  << "";
    QTest::newRow("mínimo vacío") << ""
                                  << "3";
    QTest::newRow("máximo vacío") << "2"
                                  << "";
  }
  void consumoNivelesVacios() {
    QFETCH(QString, minimo);
    QFETCH(QString, maximo);
    Cpt(4);
    LineaCpt(4, 1, "1.4");
    LineaCpt(4, 2, "2.5");
    LineaCpt(4, 3, "4.6");
    NivelMinimoStock = minimo;
    NivelMaximoStock = maximo;
    // The empty level resets both levels to 1.5 and 4.5, even the one given, such as "3". Only 1.4
    // then lies below 1.5, and only 4.6 lies above 4.5.
    QCOMPARE(ContarSuministrosPorConsumo("Des"), 1);
    QCOMPARE(NivelMinimoStock, QString("1.5"));
    QCOMPARE(NivelMaximoStock, QString("4.5"));
    QCOMPARE(ContarSuministrosPorConsumo("Sob"), 1);
  }

  // Review dates compare as dates, whichever text form the row carries; one
  // due today is not yet overdue.
  void distribucionesPendientes_data() {
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("pendientes");
    // Today is 5 January 2026, and only review dates strictly before it are pending.
    QTest::newRow("ayer") << "2026-01-04" << 1;
    QTest::newRow("hoy") << "2026-01-05" << 0;
    QTest::newRow("mañana") << "2026-01-06" << 0;
    QTest::newRow("año anterior") << "2025-12-31" << 1;
    // "04/01/2026" is read as 4 January 2026, so it counts just as "2026-01-04" does.
    QTest::newRow("ayer como dd/mm/yyyy") << "04/01/2026" << 1;
    QTest::newRow("diciembre como dd/mm/yyyy") << "31/12/2025" << 1;
    QTest::newRow("mañana como dd/mm/yyyy") << "06/01/2026" << 0;
    // A time later on the same day still leaves the review date on today, which is not yet
    // overdue.
    QTest::newRow("hoy con hora") << "2026-01-05 18:30:00" << 0;
    QTest::newRow("ayer con hora") << "2026-01-04 23:59:59" << 1;
  }
  void distribucionesPendientes() {
    QFETCH(QString, revision);
    QFETCH(int, pendientes);
    InsertarFila("TblDistribuciones",
                 {{"DisId", 1}, {"FinId", 1}, {"PrgId", 0}, {"DisRev", revision}, {"DisFch", "2025-11-01"}});
    QCOMPARE(ContarDistribucionesPendientes(QDate(2026, 1, 5)), pendientes);
  }

  void distribucionesPendientesVarias() {
    // An empty table gives 0.
    QCOMPARE(ContarDistribucionesPendientes(QDate(2026, 1, 5)), 0);
    const QStringList revisiones = {"2025-10-01", "2026-01-04", "2026-01-05", "2026-02-01"};
    for (int i = 0; i < revisiones.size(); ++i) {
      InsertarFila("TblDistribuciones", {{"DisId", i + 1}, {"DisRev", revisiones[i]}, {"DisFch", "2025-09-01"}});
    }
    // Only 1 October and 4 January are before 5 January. The row due today and the one in February
    // are not pending.
    QCOMPARE(ContarDistribucionesPendientes(QDate(2026, 1, 5)), 2);
  }

  // The counts run on the caller's connection and leave it open.
  void usanLaConexionDelLlamador() {
    // These calls use the default dates and run on the already open local connection.
    ContarSuministrosPorSaldo("Cer");
    ContarLotesPorVencer("Ven");
    ContarDistribucionesPendientes();
    // The counts neither switch servers nor close the connection.
    QCOMPARE(ServidorActual, QString("Servidor Local"));
    QVERIFY(ConexionActiva.isOpen());
    CerrarConexion();
    // Once the connection is closed, a count throws ErrorBaseDatos instead of opening a connection
    // of its own.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ContarSuministrosPorSaldo("Min"));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralAlertas);
#include "tst_general_alertas.moc"
