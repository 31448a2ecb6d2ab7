// The stock card's statement against the plain one: for a supply whose
// ledger spans three years (2024 to the working year 2026, and a stray row
// of 2027), the card's rows of a range of months are the rows the plain
// statement finds by the month and year of each date, read with no index,
// in the same order and with the same texts.
//
// Supply 10 (lot 20): a receipt in 2024 and a positive adjustment on
// 31/12/2024; an output in 2025 and the balance carried on 31/12/2025
// (type 20); in 2026 a receipt on 01/01 recorded after the output of 31/01
// (so key order is not date order), a negative adjustment on 01/02, a
// positive one on 28/02, an output on 31/12 and an output whose document
// has no header (the inner joins drop it); a receipt on 01/01/2027. Supply
// 11 has a receipt in January 2026. In the kits' ledger supply 10 has a
// distribution in 2025, and in 2026 a distribution, an R/R at the kit and a
// write-off.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/Kardex.h"

using informes::ModoKardex;

namespace {

constexpr int kAnio = 2026;

void Mov(long long id, int mvs, const char* clave, long long doc, const char* cantidad, int valor, const char* fecha,
         long long sel = 10) {
  InsertarFila(QStringLiteral("TblMovimiento"), {{"MovId", id},
                                                 {"MvsId", mvs},
                                                 {"SelId", sel},
                                                 {"FinId", 1},
                                                 {"PrgId", 0},
                                                 {QLatin1String(clave), doc},
                                                 {QLatin1String(cantidad), valor},
                                                 {"MovSdo", valor},
                                                 {"MovCos", "1.5"},
                                                 {"MovVal", QString::number(valor * 1.5)},
                                                 {"LotId", 20},
                                                 {"MovFch", QLatin1String(fecha)}});
}

void Mvb(long long id, int mvs, const char* clave, long long doc, const char* cantidad, int valor, const char* fecha) {
  InsertarFila(QStringLiteral("TblMovimientoBot"), {{"MvbId", id},
                                                    {"MvsId", mvs},
                                                    {"SelId", 10},
                                                    {"FinId", 1},
                                                    {"PrgId", 0},
                                                    {"BqsId", 3},
                                                    {QLatin1String(clave), doc},
                                                    {QLatin1String(cantidad), valor},
                                                    {"MvbSdo", valor},
                                                    {"MvbFch", QLatin1String(fecha)}});
}

void LlenarBase() {
  QVERIFY(AbrirBaseLocal());
  for (const auto& [id, sgs, clase] : {std::tuple{10, "ING", 1},
                                       {11, "DIS", 1},
                                       {20, "INV", 2},
                                       {21, "A+D", 2},
                                       {30, "R/R", 3},
                                       {31, "RRB", 3},
                                       {41, "A-V", 4}})
    InsertarFila(QStringLiteral("TblMovimientos"), {{"MvsId", id}, {"MvsSgs", QLatin1String(sgs)}, {"ClaNro", clase}});
  InsertarFila(QStringLiteral("TblLotes"), {{"LotId", 20}, {"LotNro", "L-20"}, {"LotVto", "2027-06-30"}});
  for (int id : {1, 2, 3})
    InsertarFila(QStringLiteral("TblEntradas"), {{"EntId", id}, {"EntDoc", QStringLiteral("F-%1").arg(id)}});
  for (int id : {1, 2, 3})
    InsertarFila(QStringLiteral("TblPositivos"), {{"PosId", id}, {"PosDoc", QStringLiteral("P-%1").arg(id)}});
  for (int id : {5, 6}) InsertarFila(QStringLiteral("TblNegativos"), {{"NegId", id}, {"NegTip", 41}});
  for (int id : {100, 101, 102, 200})
    InsertarFila(QStringLiteral("TblSalidas"),
                 {{"SalId", id}, {"SalDoc", QStringLiteral("R-%1").arg(id)}, {"FinId", 1}});
  InsertarFila(QStringLiteral("TblBotiquines"), {{"BqsId", 3}, {"BqsNom", "BOTIQUIN LA PAZ"}, {"BqsAct", 1}});
  for (int id : {7, 8}) InsertarFila(QStringLiteral("TblBotiquin"), {{"BotId", id}, {"BqsId", 3}});

  Mov(1, 10, "EntId", 1, "MovEnt", 100, "2024-03-05");
  Mov(2, 21, "PosId", 1, "MovPos", 5, "2024-12-31");
  Mov(3, 30, "SalId", 100, "MovSal", 10, "2025-06-15");
  Mov(4, 20, "PosId", 2, "MovPos", 50, "2025-12-31");
  Mov(5, 30, "SalId", 101, "MovSal", 5, "2026-01-31");
  Mov(6, 41, "NegId", 5, "MovNeg", 2, "2026-02-01");
  Mov(7, 21, "PosId", 3, "MovPos", 1, "2026-02-28");
  Mov(8, 30, "SalId", 102, "MovSal", 3, "2026-12-31");
  Mov(9, 10, "EntId", 2, "MovEnt", 20, "2026-01-01");
  Mov(10, 10, "EntId", 3, "MovEnt", 7, "2027-01-01");
  Mov(11, 30, "SalId", 999, "MovSal", 4, "2026-03-10");
  Mov(12, 10, "EntId", 2, "MovEnt", 9, "2026-01-15", 11);

  Mvb(1, 11, "BotId", 7, "MvbBot", 10, "2025-06-01");
  Mvb(2, 11, "BotId", 8, "MvbBot", 40, "2026-04-02");
  Mvb(3, 31, "SalId", 200, "MvbSal", 5, "2026-04-05");
  Mvb(4, 41, "NegId", 6, "MvbNeg", 1, "2026-12-31");
  CerrarConexion();
}

// The card's statement as the ledger's Parts give it, over the stored
// dates: the month and year of each date (January alone from 31 December
// of the year before), every table read whole.
informes::ConsultaKardex Plana(ModoKardex modo, int desde, int hasta) {
  const bool lotes = modo == ModoKardex::Lotes;
  const QString fecha = lotes ? QStringLiteral("a.MovFch") : QStringLiteral("a.MvbFch");
  struct Clase {
    int clase;
    const char* documento;
    const char* tabla;
    const char* union_;
  };
  const QList<Clase> clases = lotes ? QList<Clase>{{1, "c.EntDoc", "TblEntradas", "a.EntId = c.EntId"},
                                                   {2, "c.PosDoc", "TblPositivos", "a.PosId = c.PosId"},
                                                   {3, "c.SalDoc", "TblSalidas", "a.SalId = c.SalId"},
                                                   {4, "c.NegId", "TblNegativos", "a.NegId = c.NegId"}}
                                    : QList<Clase>{{1, "c.BotId", "TblBotiquin", "a.BotId = c.BotId"},
                                                   {3, "c.SalDoc", "TblSalidas", "a.SalId = c.SalId"},
                                                   {4, "c.NegId", "TblNegativos", "a.NegId = c.NegId"}};
  const QString campos =
      lotes ? QStringLiteral(
                  "a.MovId, a.MovFch, a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.MovSdo, "
                  "ifnull(b.MvsSgs, '') || '-' || ifnull(%1, ''), ifnull(d.FinSgs, '') || ' ' || "
                  "ifnull(e.PrgSgs, ''), a.MovCos, a.MovVal, f.LotVto, f.LotNro, a.SalId, a.EntId, "
                  "a.PosId, a.NegId")
            : QStringLiteral(
                  "a.MvbId, a.MvbFch, a.MvbBot, a.MvbSal, a.MvbNeg, a.MvbSdo, "
                  "ifnull(b.MvsSgs, '') || '-' || ifnull(%1, ''), ifnull(d.FinSgs, '') || ' ' || "
                  "ifnull(e.PrgSgs, ''), a.MvbCos, a.MvbVal, f.BqsNom, a.BotId, a.SalId, a.NegId, a.MvsId");
  informes::ConsultaKardex c;
  QStringList selects;
  for (const Clase& k : clases) {
    QString periodo;
    if (lotes && desde == 1 && hasta == 1) {
      periodo = fecha + QStringLiteral(" BETWEEN ? AND ?");
      c.valores << QStringLiteral("%1-12-31").arg(kAnio - 1) << QStringLiteral("%1-01-31").arg(kAnio);
    } else {
      periodo = QStringLiteral(
                    "CAST(strftime('%m', %1) AS INTEGER) BETWEEN ? AND ? "
                    "AND CAST(strftime('%Y', %1) AS INTEGER) = ?")
                    .arg(fecha);
      c.valores << desde << hasta << kAnio;
    }
    selects << QStringLiteral("SELECT ") + campos.arg(QLatin1String(k.documento)) + QStringLiteral(" FROM ") +
                   (lotes ? QStringLiteral("TblMovimiento") : QStringLiteral("TblMovimientoBot")) +
                   QStringLiteral(
                       " AS a NOT INDEXED, TblMovimientos AS b, %1 AS c, TblFinanciamiento AS d, "
                       "TblProgramas AS e, %2 AS f WHERE a.MvsId = b.MvsId AND b.ClaNro = %3 "
                       "AND a.SelId = 10 AND ")
                       .arg(QLatin1String(k.tabla),
                            lotes ? QStringLiteral("TblLotes") : QStringLiteral("TblBotiquines"))
                       .arg(k.clase) +
                   periodo + QStringLiteral(" AND ") + QLatin1String(k.union_) +
                   QStringLiteral(" AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND ") +
                   (lotes ? QStringLiteral("a.LotId = f.LotId") : QStringLiteral("a.BqsId = f.BqsId"));
  }
  c.sql = selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
  return c;
}

QList<QStringList> Filas(const informes::ConsultaKardex& c) {
  QList<QStringList> filas;
  QSqlQuery q = EjecutarSql(c.sql, c.valores);
  while (q.next()) {
    QStringList fila;
    for (int i = 0; i < q.record().count(); ++i) fila << q.value(i).toString();
    filas << fila;
  }
  return filas;
}

}  // namespace

class PruebaKardexConsulta : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    LlenarBase();
  }
  void cleanup() { entorno_.Terminar(); }

  void igualALaPlana_data() {
    QTest::addColumn<bool>("lotes");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QList<long long>>("ids");
    // January alone opens with the balance carried on 31 December and lists
    // the receipt of 1 January after the output of 31 January (its key).
    QTest::newRow("enero, con el 31/12") << true << 1 << 1 << QList<long long>{4, 5, 9};
    QTest::newRow("enero a febrero, sin el 31/12") << true << 1 << 2 << QList<long long>{5, 6, 7, 9};
    QTest::newRow("el año") << true << 1 << 12 << QList<long long>{5, 6, 7, 8, 9};
    QTest::newRow("febrero, dos clases") << true << 2 << 2 << QList<long long>{6, 7};
    QTest::newRow("diciembre, su último día") << true << 12 << 12 << QList<long long>{8};
    QTest::newRow("marzo, solo la salida sin cabecera") << true << 3 << 3 << QList<long long>{};
    QTest::newRow("botiquines, el año") << false << 1 << 12 << QList<long long>{2, 3, 4};
    QTest::newRow("botiquines, enero sin el 31/12") << false << 1 << 1 << QList<long long>{};
  }
  void igualALaPlana() {
    QFETCH(bool, lotes);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QList<long long>, ids);
    const ModoKardex modo = lotes ? ModoKardex::Lotes : ModoKardex::Botiquines;
    QVERIFY(AbrirBaseLocal());
    const QList<QStringList> tarjeta = Filas(informes::ArmarConsultaKardex(modo, 10, desde, hasta, kAnio));
    const QList<QStringList> plana = Filas(Plana(modo, desde, hasta));
    CerrarConexion();
    QList<long long> encontrados;
    for (const QStringList& f : tarjeta) encontrados << f.value(0).toLongLong();
    QCOMPARE(encontrados, ids);
    QCOMPARE(tarjeta, plana);
  }
};

REGISTRAR_PRUEBA(PruebaKardexConsulta);
#include "tst_kardex_consulta.moc"
