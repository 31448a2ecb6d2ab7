// Stock balances of supplies, lots, kits and programmes, the existence tests
// built on them, the lot combos and the upkeep of the lot register.

#include <QComboBox>
#include <QFile>
#include <QSqlQuery>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/LecturaParalela.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// One lot-ledger row; quantities in the order received, positive, issued,
// negative.
void Movimiento(int movId, int selId, int lotId, int ent, int pos, int sal, int neg, int finId = 1, int prgId = 0,
                const QString& fecha = QStringLiteral("2025-03-10"), int sdo = 0) {
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"SelId", selId},
                                 {"LotId", lotId},
                                 {"FinId", finId},
                                 {"PrgId", prgId},
                                 {"MovFch", fecha},
                                 {"MovEnt", ent},
                                 {"MovPos", pos},
                                 {"MovSal", sal},
                                 {"MovNeg", neg},
                                 {"MovSdo", sdo}});
}

// One kits'-ledger row.
void MovimientoBot(int mvbId, int botId, int bqsId, int selId, int bot, int pos, int sal, int neg) {
  InsertarFila("TblMovimientoBot", {{"MvbId", mvbId},
                                    {"BotId", botId},
                                    {"BqsId", bqsId},
                                    {"SelId", selId},
                                    {"MvbFch", "2025-03-10"},
                                    {"MvbBot", bot},
                                    {"MvbPos", pos},
                                    {"MvbSal", sal},
                                    {"MvbNeg", neg}});
}

void Lote(int lotId, const QString& numero, const QString& vto, const QString& cos, int act = 1) {
  InsertarFila("TblLotes", {{"LotId", lotId},
                            {"LotNro", numero},
                            {"LotVto", vto},
                            {"LotCos", cos},
                            {"LotAct", act},
                            {"LotGen", 0},
                            {"LotNac", 0}});
}

int ContarLotes() { return ValorSql("SELECT COUNT(*) FROM TblLotes").toInt(); }
int EstadoLote(int lotId) { return ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lotId}).toInt(); }

using apoyo::Textos;

QList<int> Claves(const QComboBox& c) {
  QList<int> k;
  for (int i = 0; i < c.count(); ++i) k << c.itemData(i).toInt();
  return k;
}

}  // namespace

class PruebaGeneralSaldos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    UltimoSaldo = 0;
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  // ---- Balance readers ----------------------------------------------------------------

  void saldosDeSuministroYLote() {
    Movimiento(1, 5, 1, 100, 0, 0, 0);
    Movimiento(2, 5, 1, 0, 0, 30, 0, 2, 7);  // another source and programme: counted too
    Movimiento(3, 5, 2, 0, 4, 0, 1, 3, 0, "2023-01-01");
    Movimiento(4, 6, 1, 50, 0, 0, 0);  // same lot, another supply
    QCOMPARE(ObtenerSaldoSuministro(5, false), 73);
    QCOMPARE(ObtenerSaldoLote(5, 1, false), 70);
    QCOMPARE(ObtenerSaldoLote(5, 2, false), 3);
    QCOMPARE(ObtenerSaldoLote(6, 1, false), 50);
    // A lot asked with the wrong supply, and a supply without rows.
    QCOMPARE(ObtenerSaldoLote(6, 2, false), 0);
    QCOMPARE(ObtenerSaldoSuministro(9, false), 0);
  }

  // The balance at a date, read from the kept months before the date's month
  // and the ledger rows of that month, equals the plain sum of every row of
  // the supply dated before the next day. Supply 5 over three years, in
  // three sources and four programmes: rows on the last and first day of a
  // month, rows stamped with a time (on 29 February and on 31 December), a
  // row without a date (never counted); supply 6 has a row in February.
  void saldoAFecha_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<int>("saldo");
    QTest::newRow("antes de toda fila") << QDate(2023, 11, 14) << 0;
    QTest::newRow("el día de la primera fila") << QDate(2023, 11, 15) << 100;
    QTest::newRow("fin de mes: su último día cuenta") << QDate(2024, 1, 31) << 140;
    QTest::newRow("primer día de mes: su fila cuenta") << QDate(2024, 2, 1) << 130;
    QTest::newRow("la víspera de la fila con hora") << QDate(2024, 2, 28) << 130;
    QTest::newRow("el día de la fila con hora") << QDate(2024, 2, 29) << 127;
    QTest::newRow("mes siguiente: la fila con hora en los meses guardados") << QDate(2024, 3, 1) << 134;
    QTest::newRow("años después, a mitad de mes") << QDate(2025, 6, 9) << 134;
    QTest::newRow("la víspera del cierre") << QDate(2025, 12, 30) << 114;
    QTest::newRow("último día del año, fila con hora") << QDate(2025, 12, 31) << 119;
    QTest::newRow("después de toda fila") << QDate(2030, 1, 1) << 119;
  }
  void saldoAFecha() {
    QFETCH(QDate, fecha);
    QFETCH(int, saldo);
    Movimiento(1, 5, 1, 100, 0, 0, 0, 1, 0, "2023-11-15");
    Movimiento(2, 5, 1, 40, 0, 0, 0, 2, 3, "2024-01-31");
    Movimiento(3, 5, 2, 0, 0, 10, 0, 1, 0, "2024-02-01");
    Movimiento(4, 5, 2, 0, 0, 0, 3, 2, 3, "2024-02-29 10:30:00");
    Movimiento(5, 5, 1, 0, 7, 0, 0, 1, 4, "2024-03-01");
    Movimiento(6, 5, 1, 0, 0, 20, 0, 1, 0, "2025-06-10");
    Movimiento(7, 5, 2, 5, 0, 0, 0, 3, 0, "2025-12-31 23:59:59");
    Movimiento(8, 6, 1, 500, 0, 0, 0, 1, 0, "2024-02-10");
    InsertarFila("TblMovimiento", {{"MovId", 9}, {"SelId", 5}, {"LotId", 1}, {"FinId", 1}, {"PrgId", 0},
                                   {"MovFch", QVariant()}, {"MovEnt", 1000}});
    const int plano = ValorSql("SELECT " + SumaSaldoMovimiento() +
                                   " FROM TblMovimiento AS a NOT INDEXED WHERE a.SelId = 5 AND a.MovFch < ?",
                               {fecha.addDays(1).toString("yyyy-MM-dd")})
                          .toInt();
    QCOMPARE(ObtenerSaldoAFecha(5, fecha), plano);
    QCOMPARE(plano, saldo);
  }

  // Many supplies at once give each the balance its own reader gives, with
  // the number of its rows; a supply without rows is left out. The long list
  // is read in parts on connections of their own, unless the caller holds a
  // transaction: then its rows not yet committed count too.
  void saldosDeMuchosSuministros() {
    constexpr int kSuministros = 300;
    {
      Transaccion t;
      int mov = 0;
      for (int s = 1; s <= kSuministros; ++s) {
        if (s % 7 == 0) continue;  // never moved
        for (int k = 0; k < s % 5 + 1; ++k) Movimiento(++mov, s, 1, 10 * k, s % 3, k, s % 2);
        // A row whose quantities are Null still counts, as 0.
        if (s % 11 == 0)
          EjecutarSql(
              "INSERT INTO TblMovimiento (MovId, SelId, MovEnt, MovPos, MovSal, MovNeg) "
              "VALUES (?, ?, NULL, NULL, 4, NULL)",
              {++mov, s});
      }
      t.Confirmar();
    }
    QList<long long> claves;
    for (int s = kSuministros; s >= 1; --s) claves << s;
    claves << 5000;  // no such supply

    const auto comparar = [&](const QHash<long long, SaldoSuministro>& saldos) {
      for (long long s : claves) {
        const int filas = ValorSql("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = ?", {s}).toInt();
        QCOMPARE(saldos.contains(s), filas > 0);
        QCOMPARE(saldos.value(s).saldo, (long long)ObtenerSaldoSuministro(int(s), false));
        QCOMPARE(saldos.value(s).filas, (long long)filas);
      }
    };
    QList<QList<long long>> filas;
    QVERIFY(LeerEnParalelo("SELECT a.SelId, COUNT(*) FROM TblMovimiento AS a WHERE a.SelId IN (%1) GROUP BY a.SelId",
                           claves, 2, &filas));
    QCOMPARE(filas.size(), kSuministros - kSuministros / 7);
    comparar(ObtenerSaldosSuministros(claves));

    Transaccion t;
    Movimiento(90000, 3, 1, 0, 0, 0, 500);
    Movimiento(90001, 7, 1, 8, 0, 0, 0);
    QVERIFY(!LeerEnParalelo("SELECT a.SelId FROM TblMovimiento AS a WHERE a.SelId IN (%1)", claves, 1, &filas));
    QVERIFY(filas.isEmpty());
    const QHash<long long, SaldoSuministro> enTransaccion = ObtenerSaldosSuministros(claves);
    QCOMPARE(enTransaccion.value(7).saldo, 8LL);
    comparar(enTransaccion);
  }

  // A short list, and a file that is not the live database, are read on the
  // shared connection.
  void lecturaParalelaSoloParaListasLargasDeLaBaseViva() {
    Movimiento(1, 5, 1, 12, 0, 0, 0);
    QList<QList<long long>> filas;
    QVERIFY(!LeerEnParalelo("SELECT a.SelId FROM TblMovimiento AS a WHERE a.SelId IN (%1)", {5, 6}, 1, &filas));
    QCOMPARE(ObtenerSaldosSuministros({5, 6}).value(5).saldo, 12LL);
    CerrarConexion();
    const QString copia = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), copia));
    apoyo::AbrirElegido(copia);
    QList<long long> claves;
    for (int s = 1; s <= 100; ++s) claves << s;
    QVERIFY(!LeerEnParalelo("SELECT a.SelId FROM TblMovimiento AS a WHERE a.SelId IN (%1)", claves, 1, &filas));
    QCOMPARE(ObtenerSaldosSuministros(claves).value(5).saldo, 12LL);
  }

  void abrirAbreYCierraLaConexion() {
    Movimiento(1, 5, 1, 12, 0, 0, 0);
    CerrarConexion();
    QCOMPARE(ObtenerSaldoSuministro(5, true), 12);
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY(!ConexionActiva.isOpen());
    // Routines that always open do the same.
    QVERIFY(!ExisteSaldoBotiquin(1));
    QVERIFY(!ConexionActiva.isOpen());
  }

  void errorDeLaBaseLlegaAlLlamadorYCierra() {
    // The kept balances the readers read.
    EjecutarSql("DROP TABLE TblSaldoSuministro");
    EjecutarSql("DROP TABLE TblSaldoKardex");
    CerrarConexion();
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ObtenerSaldoSuministro(5, true));
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ExisteSaldoNegativoLote());
    QVERIFY(!ConexionActiva.isOpen());
  }

  void saldosDeBotiquines_data() {
    QTest::addColumn<QList<QList<int>>>("filas");  // kit, supply, bot, pos, sal, neg
    QTest::addColumn<int>("saldoSuministro");      // supply 5, all kits
    QTest::addColumn<bool>("kit1Suministro5");
    QTest::addColumn<bool>("kit1");
    QTest::newRow("sin filas") << QList<QList<int>>{} << 0 << false << false;
    QTest::newRow("se anulan") << QList<QList<int>>{{1, 5, 10, 2, 8, 4}} << 0 << false << false;
    QTest::newRow("negativo") << QList<QList<int>>{{1, 5, 1, 0, 4, 0}} << -3 << true << true;
    QTest::newRow("otro kit") << QList<QList<int>>{{2, 5, 9, 0, 0, 0}} << 9 << false << false;
    QTest::newRow("otro suministro del kit")
        << QList<QList<int>>{{1, 6, 3, 0, 0, 0}, {1, 5, 2, 0, 2, 0}} << 0 << false << true;
  }
  void saldosDeBotiquines() {
    QFETCH(QList<QList<int>>, filas);
    QFETCH(int, saldoSuministro);
    QFETCH(bool, kit1Suministro5);
    QFETCH(bool, kit1);
    int id = 0;
    for (const auto& f : filas) MovimientoBot(++id, 0, f[0], f[1], f[2], f[3], f[4], f[5]);
    QCOMPARE(ObtenerSaldoBotiquines(5, false), saldoSuministro);
    QCOMPARE(ExisteSaldoBotiquinSuministro(1, 5, false), kit1Suministro5);
    CerrarConexion();
    QCOMPARE(ExisteSaldoBotiquin(1), kit1);
  }

  void saldoDePrograma() {
    Movimiento(1, 5, 1, 10, 0, 0, 0, 2, 7);
    Movimiento(2, 6, 2, 0, 0, 10, 0, 2, 7);
    Movimiento(3, 5, 1, 0, 0, 0, 2, 2, 8);
    QVERIFY(!ExisteSaldoPrograma(7, false));  // cancels out across supplies
    QVERIFY(ExisteSaldoPrograma(8, false));   // negative counts as stock
    QVERIFY(!ExisteSaldoPrograma(9, false));
  }

  void saldoNegativoDeLote_data() {
    QTest::addColumn<QList<QList<int>>>("filas");  // supply, lot, ent, sal
    QTest::addColumn<bool>("existe");
    QTest::newRow("vacio") << QList<QList<int>>{} << false;
    QTest::newRow("todo positivo") << QList<QList<int>>{{5, 1, 10, 3}, {5, 2, 1, 1}} << false;
    // The supply's total is positive, but one of its lots is below 0.
    QTest::newRow("un lote negativo") << QList<QList<int>>{{5, 1, 10, 3}, {5, 2, 1, 2}} << true;
    // A lot that is negative for one supply but positive overall.
    QTest::newRow("mismo lote otro suministro") << QList<QList<int>>{{5, 1, 0, 2}, {6, 1, 9, 0}} << true;
    QTest::newRow("filas sin suministro") << QList<QList<int>>{{0, 0, 0, 5}} << false;
  }
  void saldoNegativoDeLote() {
    QFETCH(QList<QList<int>>, filas);
    QFETCH(bool, existe);
    int id = 0;
    for (const auto& f : filas) Movimiento(++id, f[0], f[1], f[2], 0, f[3], 0);
    CerrarConexion();
    QCOMPARE(ExisteSaldoNegativoLote(), existe);
  }

  void movimientoBotiquinPosterior() {
    CerrarConexion();
    QVERIFY(!ExisteMovimientoBotiquinPosterior(4));  // empty ledger
    QVERIFY(AbrirBaseLocal());
    MovimientoBot(1, 4, 1, 5, 10, 0, 0, 0);
    MovimientoBot(2, 4, 1, 6, 10, 0, 0, 0);
    CerrarConexion();
    QVERIFY(!ExisteMovimientoBotiquinPosterior(4));  // its rows are the last
    QVERIFY(!ExisteMovimientoBotiquinPosterior(9));  // a document without rows
    QVERIFY(AbrirBaseLocal());
    MovimientoBot(3, 0, 2, 7, 0, 0, 1, 0);  // another kit, supply and document
    CerrarConexion();
    QVERIFY(ExisteMovimientoBotiquinPosterior(4));
  }

  void ultimoSaldoMovimiento() {
    UltimoSaldo = 99;
    QVERIFY(!ObtenerUltimoSaldoMovimiento(5));
    QCOMPARE(UltimoSaldo, 0);
    // The row with the highest key, whatever order the rows were written in.
    Movimiento(7, 5, 1, 10, 0, 0, 0, 1, 0, "2025-01-01", 40);
    Movimiento(3, 5, 1, 10, 0, 0, 0, 1, 0, "2025-06-01", 25);
    Movimiento(9, 6, 1, 10, 0, 0, 0, 1, 0, "2025-01-01", 77);
    QVERIFY(ObtenerUltimoSaldoMovimiento(5));
    QCOMPARE(UltimoSaldo, 40);
    QVERIFY(ConexionActiva.isOpen());  // runs on the caller's connection
  }

  // ---- Lot combos ----------------------------------------------------------------------

  void lotesEnOrdenDeOferta() {
    Lote(1, "L-TARDE", "2026-05-31", "1.00");
    Lote(2, "L-BARATO", "2025-12-31", "9.5");
    Lote(3, "L-CARO", "2025-12-31", "10.00");  // as text "10.00" < "9.5"; as a number above
    Lote(4, "L-PRIMERO", "2025-10-31", "3");
    Lote(5, "L-INACTIVO", "2025-01-31", "1", 0);  // holds stock but inactive
    Lote(6, "L-AJENO", "2025-01-31", "1");        // only another supply's rows
    Lote(7, "L-SIN-FILAS", "2025-01-31", "1");
    int id = 0;
    for (int lote : {1, 2, 3, 4, 5}) Movimiento(++id, 5, lote, 10, 0, 0, 0);
    Movimiento(++id, 5, 3, 5, 0, 0, 0);  // a second row of lot 3: offered once
    Movimiento(++id, 6, 6, 10, 0, 0, 0);

    QComboBox lotes, vencimientos;
    lotes.addItem("viejo", 99);
    vencimientos.addItem("viejo");
    CargarLotesCombo(5, lotes, vencimientos, false);
    QCOMPARE(Textos(lotes), QStringList({"L-PRIMERO", "L-CARO", "L-BARATO", "L-TARDE"}));
    QCOMPARE(Claves(lotes), QList<int>({4, 3, 2, 1}));
    QCOMPARE(Textos(vencimientos), QStringList({"31/10/2025", "31/12/2025", "31/12/2025", "31/05/2026"}));
  }

  void lotesDeSuministroSinFilas() {
    QComboBox lotes, vencimientos;
    lotes.addItem("viejo", 99);
    vencimientos.addItem("viejo");
    CerrarConexion();
    CargarLotesCombo(5, lotes, vencimientos, true);
    QCOMPARE(lotes.count(), 0);
    QCOMPARE(vencimientos.count(), 0);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // ---- BuscarLote ----------------------------------------------------------------------

  void buscarLoteEnRegistroVacio() {
    EjecutarSql("DELETE FROM TblLotes");
    QCOMPARE(BuscarLote(5, "A1", "SI", "NO", "31/12/2026", "10.5"), 1);
    QSqlQuery q = EjecutarSql("SELECT LotNro, LotVto, LotCos, LotAct, LotGen, LotNac FROM TblLotes WHERE LotId = 1");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("A1"));
    QCOMPARE(q.value(1).toString(), QString("2026-12-31"));
    QCOMPARE(q.value(2).toString(), QString("10.5"));
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toInt(), 0);
  }

  void buscarLote_data() {
    QTest::addColumn<int>("suministro");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("vencimiento");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<int>("esperado");  // 0 = a new lot (key 4)
    QTest::newRow("coincide") << 5 << "A1"
                              << "31/12/2026"
                              << "10.50" << 2;
    // Costs compare as numbers: the same cost written differently.
    QTest::newRow("costo 10.5 es 10.50") << 5 << "A1"
                                         << "31/12/2026"
                                         << "10.5" << 2;
    QTest::newRow("costo con coma") << 5 << "A1"
                                    << "31/12/2026"
                                    << "10,50" << 2;
    QTest::newRow("fecha ISO") << 5 << "A1"
                               << "2026-12-31"
                               << "10.50" << 2;
    QTest::newRow("otro costo") << 5 << "A1"
                                << "31/12/2026"
                                << "10.51" << 0;
    QTest::newRow("otro vencimiento") << 5 << "A1"
                                      << "30/11/2026"
                                      << "10.50" << 0;
    QTest::newRow("otro numero") << 5 << "A2"
                                 << "31/12/2026"
                                 << "10.50" << 0;
    QTest::newRow("sin filas del suministro") << 6 << "A1"
                                              << "31/12/2026"
                                              << "10.50" << 0;
    QTest::newRow("lote inactivo") << 5 << "B1"
                                   << "31/12/2026"
                                   << "3" << 0;
  }
  void buscarLote() {
    QFETCH(int, suministro);
    QFETCH(QString, numero);
    QFETCH(QString, vencimiento);
    QFETCH(QString, costo);
    QFETCH(int, esperado);
    Lote(2, "A1", "2026-12-31", "10.50");
    Lote(3, "B1", "2026-12-31", "3", 0);
    Movimiento(1, 5, 2, 10, 0, 0, 0);
    Movimiento(2, 5, 3, 10, 0, 0, 0);
    const int antes = ContarLotes();
    const int lote = BuscarLote(suministro, numero, "NO", "NO", vencimiento, costo);
    if (esperado) {
      QCOMPARE(lote, esperado);
      QCOMPARE(ContarLotes(), antes);
    } else {
      QCOMPARE(lote, 4);
      QCOMPARE(ContarLotes(), antes + 1);
      QCOMPARE(EstadoLote(4), 1);
    }
  }

  void buscarLoteMarcas() {
    QCOMPARE(BuscarLote(5, "G", "si", "SI", "31/01/2027", "1"), 1);
    QCOMPARE(ValorSql("SELECT LotGen FROM TblLotes WHERE LotId = 1").toInt(), 0);  // only "SI" is yes
    QCOMPARE(ValorSql("SELECT LotNac FROM TblLotes WHERE LotId = 1").toInt(), 1);
  }

  void buscarLoteVencimientoInvalido() {
    const int antes = ContarLotes();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BuscarLote(5, "X", "NO", "NO", "", "1"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BuscarLote(5, "X", "NO", "NO", "31/02/2026", "1"));
    QCOMPARE(ContarLotes(), antes);
  }

  void buscarLoteDentroDeLaTransaccionDelLlamador() {
    {
      Transaccion t;
      QCOMPARE(BuscarLote(5, "T", "NO", "NO", "31/01/2027", "1"), 1);
      QCOMPARE(BuscarLote(5, "U", "NO", "NO", "31/01/2027", "1"), 2);
      // Not confirmed: the caller's save failed.
    }
    QCOMPARE(ContarLotes(), 1);  // only the placeholder lot
    {
      Transaccion t;
      QCOMPARE(BuscarLote(5, "T", "NO", "NO", "31/01/2027", "1"), 1);
      t.Confirmar();
    }
    QCOMPARE(ContarLotes(), 2);
  }

  // ---- Lot state ------------------------------------------------------------------------

  void inactivarLote() {
    Lote(1, "A", "2026-01-31", "1");
    Lote(2, "B", "2026-01-31", "1");
    InactivarLote(1);
    QCOMPARE(EstadoLote(1), 0);
    QCOMPARE(EstadoLote(2), 1);
  }

  void actualizarEstadoLotes() {
    Lote(1, "CERO", "2026-01-31", "1", 1);
    Lote(2, "NEGATIVO", "2026-01-31", "1", 0);
    Lote(3, "CON-SALDO", "2026-01-31", "1", 0);  // holds stock again
    Lote(4, "SIN-FILAS", "2026-01-31", "1", 0);
    Lote(5, "SIN-FILAS-ACTIVO", "2026-01-31", "1", 1);
    Movimiento(1, 5, 1, 10, 0, 10, 0);
    Movimiento(2, 5, 2, 0, 0, 3, 0);
    Movimiento(3, 6, 3, 4, 0, 0, 0);
    ActualizarEstadoLotes();
    QCOMPARE(EstadoLote(1), 0);
    QCOMPARE(EstadoLote(2), 1);
    QCOMPARE(EstadoLote(3), 1);
    QCOMPARE(EstadoLote(4), 0);
    QCOMPARE(EstadoLote(5), 1);
  }

  void actualizarEstadoLotesDeUnSuministro() {
    Lote(1, "A", "2026-01-31", "1", 1);
    Lote(2, "B", "2026-01-31", "1", 1);
    Lote(3, "C", "2026-01-31", "1", 1);
    Movimiento(1, 5, 1, 10, 0, 10, 0);  // supply 5: lot 1 used up
    Movimiento(2, 6, 2, 10, 0, 10, 0);  // supply 6: lot 2 used up, not recomputed
    // Lot 3 is used up for supply 5 but holds stock of supply 6: only the
    // supply's own rows count.
    Movimiento(3, 5, 3, 2, 0, 2, 0);
    Movimiento(4, 6, 3, 8, 0, 0, 0);
    ActualizarEstadoLotesSuministro(5);
    QCOMPARE(EstadoLote(1), 0);
    QCOMPARE(EstadoLote(2), 1);
    QCOMPARE(EstadoLote(3), 0);
  }

  void corregirVencimientos_data() {
    QTest::addColumn<QVariant>("antes");
    QTest::addColumn<QVariant>("despues");
    QTest::newRow("febrero bisiesto") << QVariant("2024-02-15") << QVariant("2024-02-28");
    QTest::newRow("febrero 29") << QVariant("2024-02-29") << QVariant("2024-02-28");
    QTest::newRow("abril") << QVariant("2025-04-01") << QVariant("2025-04-30");
    QTest::newRow("diciembre") << QVariant("2025-12-05") << QVariant("2025-12-31");
    QTest::newRow("ya al final") << QVariant("2025-07-31") << QVariant("2025-07-31");
    QTest::newRow("con hora") << QVariant("2025-09-02 00:00:00") << QVariant("2025-09-30");
    QTest::newRow("texto dd/mm/yyyy") << QVariant("15/02/2024") << QVariant("2024-02-28");
    QTest::newRow("mes que no es mes") << QVariant("2025-13-05") << QVariant("2025-13-28");
    QTest::newRow("nulo") << QVariant() << QVariant();
  }
  void corregirVencimientos() {
    QFETCH(QVariant, antes);
    QFETCH(QVariant, despues);
    InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "A"}, {"LotVto", antes}, {"LotCos", "1"}, {"LotAct", 1}});
    CorregirVencimientosLotes();
    const QVariant leido = ValorSql("SELECT LotVto FROM TblLotes WHERE LotId = 1");
    QCOMPARE(leido.isNull(), despues.isNull());
    if (!despues.isNull()) QCOMPARE(leido.toString(), despues.toString());
    // The placeholder lot is already the last day of its month.
    QCOMPARE(ValorSql("SELECT LotVto FROM TblLotes WHERE LotId = 0").toString(), QString("2000-01-31"));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralSaldos);
#include "tst_general_saldos.moc"
