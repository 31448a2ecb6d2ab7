// The writers of the community kits' ledger and the two saves of the kit
// documents by lot: the rows each kind of kit movement leaves (entries of a
// distribution, exits of a discharge or an R/R, write-offs), their keys and
// running balance; the variable-balance distribution (header, entries, the
// workflow stage, no stock-ledger row); the internal-consumption discharge
// in both modes (the output document, the exits from both ledgers, the lots
// it uses up, the automatic distribution of "Consumo Directo"); a key taken
// meanwhile; and that a save failing at any write leaves the database as it
// was.

#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/GuardadoBotiquin.h"
#include "distribucion/MovimientosBotiquin.h"
#include "plataforma/Grilla.h"

using apoyo::PrimeraFila;

namespace {

const QDate kFecha(2026, 3, 16);
constexpr long long kUsuario = 3;
constexpr int kBaja = 41;  // a negative-adjustment type (class 4)

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Supplies 1 and 2; lots 9 and 10 of supply 1 (10 and 5 units), lot 11 of
// supply 2 (20 units); kit 2 already holds 8 of supply 1 (lot 10).
void Establecimiento() {
  for (int sel : {1, 2})
    InsertarFila("TblSeleccion", {{"SelId", sel},
                                  {"SelTip", 1},
                                  {"SelCod", QString("M%1").arg(sel)},
                                  {"SelNom", "N"},
                                  {"SelCos", "1"},
                                  {"SelAct", 1}});
  for (auto [lote, numero] : {std::pair{9, "L9"}, std::pair{10, "L10"}, std::pair{11, "L11"}})
    InsertarFila("TblLotes", {{"LotId", lote},
                              {"LotNro", numero},
                              {"LotVto", "2029-01-31"},
                              {"LotCos", "2.00"},
                              {"LotAct", 1},
                              {"LotGen", 0},
                              {"LotNac", 0}});
  int mov = 0;
  for (auto [sel, lote, cantidad] : {std::tuple{1, 9, 10}, std::tuple{1, 10, 5}, std::tuple{2, 11, 20}}) {
    ++mov;
    InsertarFila("TblMovimiento", {{"MovId", mov},
                                   {"MvsId", 10},
                                   {"SelId", sel},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"EntId", 1},
                                   {"MovEnt", cantidad},
                                   {"MovSdo", cantidad},
                                   {"MovCos", "2"},
                                   {"MovVal", "0"},
                                   {"LotId", lote},
                                   {"MovFch", "2026-03-01"},
                                   {"UsuId", 1}});
  }
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
  InsertarFila("TblMovimientoBot", {{"MvbId", 1},
                                    {"MvsId", 11},
                                    {"SelId", 1},
                                    {"FinId", 1},
                                    {"PrgId", 0},
                                    {"BqsId", 2},
                                    {"BotId", 1},
                                    {"MvbBot", 8},
                                    {"MvbSdo", 8},
                                    {"MvbCos", "1.50"},
                                    {"MvbVal", "12"},
                                    {"LotId", 10},
                                    {"MvbFch", "2026-03-01"},
                                    {"UsuId", 1}});
  InsertarFila("TblBotiquin", {{"BotId", 1}, {"BqsId", 2}, {"RepId", 0}, {"ObsId", 0}});
}

LineaBotiquin Linea(int sel, int lote, int cantidad, const QString& costo, bool agota = false) {
  LineaBotiquin l;
  l.suministro = sel;
  l.lote = lote;
  l.cantidad = cantidad;
  l.unitario = costo;
  l.agotaLote = agota;
  return l;
}

DocumentoBotiquin Documento(long long clave, const QList<LineaBotiquin>& lineas) {
  DocumentoBotiquin d;
  d.clave = clave;
  d.numero = "777";
  d.total = "1,234.50";
  d.fuente = 2;
  d.programa = 7;
  d.botiquin = 2;
  d.representante = 5;
  d.fecha = kFecha;
  d.lineas = lineas;
  return d;
}

// The kits' ledger rows from `desde` on: key, type, supply, kit, document
// keys, the four quantities, balance, cost, value, lot, date.
QStringList FilasBotiquin(int desde) {
  QStringList filas;
  QSqlQuery q = EjecutarSql(
      "SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, NegId, MvbBot, MvbSal, MvbNeg, MvbSdo, MvbCos, "
      "MvbVal, LotId, MvbFch, UsuId FROM TblMovimientoBot WHERE MvbId >= ? ORDER BY MvbId",
      {desde});
  while (q.next()) {
    QStringList v;
    for (int c = 0; c < q.record().count(); ++c) v << q.value(c).toString();
    filas << v.join('|');
  }
  return filas;
}

}  // namespace

class PruebaMovimientosBotiquin : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    UsuarioActual = kUsuario;
    NivelRestriccion = 11;
    QVERIFY(AbrirBaseLocal());
    Establecimiento();
  }
  void cleanup() {
    CerrarConexion();
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // Each kind of row fills its own quantity and document columns; the rows
  // of one call take consecutive keys after the highest, and each balance
  // counts the rows before it.
  void filasPorClase_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("sentido");
    QTest::addColumn<QStringList>("filas");
    QTest::newRow("distribución") << 11 << int(SentidoBotiquin::Entrada)
                                  << QStringList{"2|11|1|2|7|2|4|0|0|3|0|0|11|1.5|16.5|9|2026-03-16|3",
                                                 "3|11|1|2|7|2|4|0|0|2|0|0|13|2.25|29.25|10|2026-03-16|3"};
    QTest::newRow("consumo interno") << 32 << int(SentidoBotiquin::Salida)
                                     << QStringList{"2|32|1|2|7|2|0|6|0|0|3|0|5|1.5|7.5|9|2026-03-16|3",
                                                    "3|32|1|2|7|2|0|6|0|0|2|0|3|2.25|6.75|10|2026-03-16|3"};
    QTest::newRow("baja") << kBaja << int(SentidoBotiquin::Baja)
                          << QStringList{"2|41|1|2|7|2|0|0|8|0|0|3|5|1.5|7.5|9|2026-03-16|3",
                                         "3|41|1|2|7|2|0|0|8|0|0|2|3|2.25|6.75|10|2026-03-16|3"};
  }
  void filasPorClase() {
    QFETCH(int, tipo);
    QFETCH(int, sentido);
    QFETCH(QStringList, filas);
    MovimientosBotiquin m;
    m.tipo = tipo;
    m.sentido = SentidoBotiquin(sentido);
    m.fuente = 2;
    m.programa = 7;
    m.botiquin = 2;
    m.distribucion = m.sentido == SentidoBotiquin::Entrada ? 4 : 0;
    m.salida = m.sentido == SentidoBotiquin::Salida ? 6 : 0;
    m.negativo = m.sentido == SentidoBotiquin::Baja ? 8 : 0;
    m.fecha = kFecha;
    m.lineas = {Linea(1, 9, 3, "1,5"), Linea(1, 10, 2, "2.25")};
    RegistrarMovimientosBotiquin(m);
    QCOMPARE(FilasBotiquin(2), filas);
  }

  // Rows the ledger could not hold are refused before anything is written.
  void filasInvalidas() {
    MovimientosBotiquin m;
    m.botiquin = 2;
    m.fecha = kFecha;
    m.lineas = {Linea(1, 9, 3, "1"), Linea(1, 0, 2, "1")};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistrarMovimientosBotiquin(m));
    m.lineas = {Linea(1, 9, 3, "1")};
    m.botiquin = 0;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistrarMovimientosBotiquin(m));
    QCOMPARE(FilasBotiquin(2), QStringList{});
  }

  // A distribution of two lots of one supply: header, two entries with
  // consecutive keys and chained balances, the stage, nothing in the stock
  // ledger.
  void distribucion_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("etapa");
    QTest::newRow("etapa 4") << 4 << 5;
    QTest::newRow("etapa 9") << 9 << 10;
    QTest::newRow("etapa 7") << 7 << 0;
  }
  void distribucion() {
    QFETCH(int, nivel);
    QFETCH(int, etapa);
    NivelRestriccion = nivel;
    const int restricciones = ValorSql("SELECT COUNT(*) FROM TblRestriccion").toInt();
    const int stock = ObtenerSaldoSuministro(1, false);
    QCOMPARE(ObtenerNuevoIdBotiquin(), 2);
    GuardarDistribucionVariable(Documento(2, {Linea(1, 9, 3, "2.00"), Linea(1, 10, 2, "2.00")}), "");
    QCOMPARE(PrimeraFila("SELECT BotId, BqsId, RepId, ObsId FROM TblBotiquin WHERE BotId = 2"),
             (QVariantList{2, 2, 5, 0}));
    QCOMPARE(FilasBotiquin(2), (QStringList{"2|11|1|2|7|2|2|0|0|3|0|0|11|2.00|22|9|2026-03-16|3",
                                            "3|11|1|2|7|2|2|0|0|2|0|0|13|2.00|26|10|2026-03-16|3"}));
    QCOMPARE(ObtenerSaldoSuministro(1, false), stock);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimiento").toInt(), 3);
    QCOMPARE(ObtenerSaldoDistribuible(1, false), stock - 13);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblRestriccion").toInt(), restricciones + (etapa ? 1 : 0));
    QCOMPARE(NivelRestriccion, etapa ? etapa : nivel);
    if (etapa) QCOMPARE(ValorSql("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC").toInt(), etapa);
  }

  // The lines of a supply together against what the pharmacy can still
  // lend (stock 15 less the kits' 8).
  void saldoDistribucion() {
    ModeloGrilla grilla;
    grilla.FijarFilas(3);
    grilla.FijarColumnas(11);
    grilla.FijarTexto(1, 2, "PARACETAMOL");
    QCOMPARE(RevisarSaldoDistribucion({Linea(1, 9, 4, "2"), Linea(1, 10, 3, "2")}, grilla), QString());
    CerrarConexion();
    const QString mensaje = RevisarSaldoDistribucion({Linea(1, 9, 4, "2"), Linea(1, 10, 4, "2")}, grilla);
    QVERIFY(AbrirBaseLocal());
    QVERIFY2(mensaje.contains("(PARACETAMOL) ya no tiene saldo suficiente") && mensaje.endsWith("es 7."),
             qPrintable(mensaje));
  }

  // The discharge in "Consumo Real": the document, the stock exits (running
  // balance over the whole stock), the kit exits, the lot used up, the
  // pending marks; no kit document.
  void consumoReal() {
    QCOMPARE(ObtenerNuevoIdSalida(), 1);
    GuardarConsumoInterno(Documento(1, {Linea(1, 10, 5, "2.00", true), Linea(1, 9, 2, "2.00")}), "CONSUMO DE MARZO",
                          false);
    const long long obs = UltimoIdObservacion;
    QVERIFY(obs > 0);
    QCOMPARE(PrimeraFila("SELECT SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, RepId, SalTot, SalDoc, ObsId, "
                         "SalFch, SalAte, SalAlt FROM TblSalidas WHERE SalId = 1"),
             (QVariantList{1, 5, 1, 3, 2, 7, 2, 5, "1234.50", "777", obs, "2026-03-16", "2026-03-16", "2026-03-16"}));
    QSqlQuery q = EjecutarSql(
        "SELECT MovId, MvsId, SalId, MovSal, MovSdo, MovVal, LotId FROM TblMovimiento "
        "WHERE MovId > 3 ORDER BY MovId");
    QStringList movimientos;
    while (q.next()) {
      QStringList v;
      for (int c = 0; c < 7; ++c) v << q.value(c).toString();
      movimientos << v.join('|');
    }
    QCOMPARE(movimientos, (QStringList{"4|32|1|5|10|20|10", "5|32|1|2|8|16|9"}));
    QCOMPARE(FilasBotiquin(2), (QStringList{"2|32|1|2|7|2|0|1|0|0|5|0|3|2.00|6|10|2026-03-16|3",
                                            "3|32|1|2|7|2|0|1|0|0|2|0|1|2.00|2|9|2026-03-16|3"}));
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 10").toInt(), 0);
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 9").toInt(), 1);
    QCOMPARE(ValorSql("SELECT SelDis FROM TblSeleccion WHERE SelId = 1").toInt(), 1);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblBotiquin").toInt(), 1);
  }

  // "Consumo Directo": the automatic distribution (its own observation and
  // header, one entry per line) before the exits; each supply's kits'
  // balance ends where it was.
  void consumoDirecto() {
    const int kits = ObtenerSaldoBotiquines(1, false);
    GuardarConsumoInterno(Documento(1, {Linea(1, 9, 3, "2.00"), Linea(1, 10, 2, "2.00")}), "", true);
    QCOMPARE(UltimoIdObservacion, 0);
    QCOMPARE(PrimeraFila("SELECT ObsId FROM TblSalidas WHERE SalId = 1"), QVariantList{0});
    QCOMPARE(PrimeraFila("SELECT a.BotId, a.BqsId, a.RepId, b.ObsTxt FROM TblBotiquin AS a "
                         "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.BotId = 2"),
             (QVariantList{2, 2, 5, kObservacionDistribucionAutomatica}));
    QCOMPARE(FilasBotiquin(2), (QStringList{"2|11|1|2|7|2|2|0|0|3|0|0|11|2.00|22|9|2026-03-16|3",
                                            "3|11|1|2|7|2|2|0|0|2|0|0|13|2.00|26|10|2026-03-16|3",
                                            "4|32|1|2|7|2|0|1|0|0|3|0|10|2.00|20|9|2026-03-16|3",
                                            "5|32|1|2|7|2|0|1|0|0|2|0|8|2.00|16|10|2026-03-16|3"}));
    QCOMPARE(ObtenerSaldoBotiquines(1, false), kits);
  }

  // A key another document took meanwhile: refused, nothing written.
  void claveTomada() {
    const QStringList antes = apoyo::VolcadoTablas();
    QVERIFY_THROWS_EXCEPTION(ClaveDocumentoTomada,
                             GuardarDistribucionVariable(Documento(1, {Linea(1, 9, 3, "2")}), "OBSERVACION"));
    InsertarFila("TblSalidas", {{"SalId", 1}, {"SalRre", 1}, {"SalNro", 1}, {"SalTip", 1}, {"FinId", 1}});
    const QStringList conSalida = apoyo::VolcadoTablas();
    QVERIFY_THROWS_EXCEPTION(ClaveDocumentoTomada,
                             GuardarConsumoInterno(Documento(1, {Linea(1, 9, 3, "2")}), "OBSERVACION", true));
    QCOMPARE(apoyo::VolcadoTablas(), conSalida);
    Sql("DELETE FROM TblSalidas WHERE SalId = 1");
    QCOMPARE(apoyo::VolcadoTablas(), antes);
  }

  // A failure at any write of either save leaves the database as it was,
  // and the stage in memory too.
  void fallaAlGuardar_data() {
    QTest::addColumn<bool>("consumo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("evento");
    QTest::newRow("distribución: observación") << false << "TblObservaciones"
                                               << "INSERT";
    QTest::newRow("distribución: cabecera") << false << "TblBotiquin"
                                            << "INSERT";
    QTest::newRow("distribución: kardex de botiquín") << false << "TblMovimientoBot"
                                                      << "INSERT";
    QTest::newRow("distribución: etapa") << false << "TblRestriccion"
                                         << "INSERT";
    QTest::newRow("distribución: último uso") << false << "TblAdministrativos"
                                              << "UPDATE";
    QTest::newRow("consumo: observación") << true << "TblObservaciones"
                                          << "INSERT";
    QTest::newRow("consumo: documento") << true << "TblSalidas"
                                        << "INSERT";
    QTest::newRow("consumo: kardex") << true << "TblMovimiento"
                                     << "INSERT";
    QTest::newRow("consumo: lotes") << true << "TblLotes"
                                    << "UPDATE";
    QTest::newRow("consumo: distribución automática") << true << "TblBotiquin"
                                                      << "INSERT";
    QTest::newRow("consumo: kardex de botiquín") << true << "TblMovimientoBot"
                                                 << "INSERT";
    QTest::newRow("consumo: pendientes") << true << "TblSeleccion"
                                         << "UPDATE";
    QTest::newRow("consumo: último uso") << true << "TblAdministrativos"
                                         << "UPDATE";
  }
  void fallaAlGuardar() {
    QFETCH(bool, consumo);
    QFETCH(QString, tabla);
    QFETCH(QString, evento);
    NivelRestriccion = 4;
    const QStringList antes = apoyo::VolcadoTablas();
    Sql(QString("CREATE TRIGGER falla AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(evento, tabla));
    const DocumentoBotiquin d = Documento(consumo ? 1 : 2, {Linea(1, 10, 5, "2", true), Linea(2, 11, 4, "2")});
    if (consumo)
      QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarConsumoInterno(d, "OBSERVACION LARGA", true));
    else
      QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarDistribucionVariable(d, "OBSERVACION LARGA"));
    Sql("DROP TRIGGER falla");
    QCOMPARE(apoyo::VolcadoTablas(), antes);
    QCOMPARE(NivelRestriccion, 4);
  }

  void totalSinSeparador_data() {
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("miles") << "1,234.50"
                           << "1234.50";
    QTest::newRow("millones") << "1,234,567.00"
                              << "1234567.00";
    QTest::newRow("pequeño") << "12.50"
                             << "12.50";
    QTest::newRow("coma decimal") << "12,50"
                                  << "12.50";
  }
  void totalSinSeparador() {
    QFETCH(QString, mostrado);
    QFETCH(QString, guardado);
    QCOMPARE(TotalSinSeparador(mostrado), guardado);
  }
};

REGISTRAR_PRUEBA(PruebaMovimientosBotiquin);
#include "tst_movimientos_botiquin.moc"
