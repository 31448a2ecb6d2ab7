// The balances and movements read from the ledger's kept sums against the
// same figures summed over the whole ledger, on a ledger with the awkward
// rows: Null quantities, a row without a date and one with an empty date, a
// row without a lot, the last second of one year and the first of the next,
// a month's last hour, a lot that went negative, one that is back to exactly
// 0, a lot whose rows all come after the day asked, the placeholder supply
// 0, an inactive supply and lot, two supplies with one code and two lots
// with one number and expiry.

#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/Pruebas.h"
#include "catalogos/CorreccionLotesNegativos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionImm.h"
#include "informes/MesesInforme.h"
#include "intercambio/EnvioDiario.h"
#include "intercambio/Intercambio.h"
#include "intercambio/SincronizacionSaldos.h"
#include "listas/ConsultasDocumentos.h"
#include "plataforma/Grilla.h"

namespace {

// The balance of the ledger rows of alias a, as every reader summed it.
const QString kSuma = QStringLiteral(
    "(IFNULL(Sum(a.MovEnt), 0) + IFNULL(Sum(a.MovPos), 0) - IFNULL(Sum(a.MovSal), 0) - "
    "IFNULL(Sum(a.MovNeg), 0))");

void Libro() {
  Transaccion t;
  for (const char* s : {"(1, 'A1', 'ÁCIDO FÓLICO', 1, 1)", "(2, 'B2', 'agua', 1, 0)", "(3, 'C3', 'CAL', 0, 1)",
                        "(4, 'D4', 'DEXTROSA', 1, 1)", "(5, 'A1', 'ACIDO', 1, 1)"}) {
    EjecutarSql(QStringLiteral("INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelAct, SelDis) VALUES ") + s);
  }
  for (const char* s :
       {"(1, 'L1', '2026-01-31', '1.5', 1)", "(2, 'L2', '2025-12-31', '2', 1)", "(3, 'L3', '2027-05-31', '2.50', 0)",
        "(4, 'L4', '2026-08-31', NULL, 1)", "(5, 'L5', '2025-09-30', '3', 1)", "(6, 'L2', '2025-12-31', '2.0', 1)"}) {
    EjecutarSql(QStringLiteral("INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES ") + s);
  }
  // MovId, SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg
  for (const char* s : {
           "(1, 1, 1, 0, 1, '2024-12-31 23:59:59', 100, NULL, NULL, NULL)",
           "(2, 1, 1, 0, 1, '2025-01-01 00:00:00', NULL, 5, 20, NULL)",
           "(3, 1, 1, 0, 2, '2025-05-31 23:00:00', 30, 0, 0, 0)",
           "(4, 1, 1, 0, 2, '2025-06-01', 0, 0, 45, 0)",
           "(5, 1, 2, 3, 3, '2025-06-09 18:00:00', 12, NULL, NULL, 2)",
           "(6, 1, 2, 3, 3, '2025-06-10', NULL, NULL, 4, NULL)",
           "(7, 1, 1, 0, 1, NULL, 7, NULL, NULL, NULL)",
           "(8, 1, 1, 0, NULL, '2025-03-03', 9, 0, 0, 0)",
           "(9, 2, 1, 0, 1, '2025-02-02', 10, 0, 0, 0)",
           "(10, 2, 1, 0, 1, '2025-02-03', 0, 0, 10, 0)",
           "(11, 2, 1, 0, 4, '2026-01-15', 8, 0, 0, 0)",
           "(12, 3, 1, 0, 3, '2023-07-07', 6, 0, 0, 0)",
           "(13, 0, 1, 0, 1, '2025-06-09', 50, 0, 0, 0)",
           "(14, 5, 3, 0, 5, '2025-06-09 00:00:00', 3, 0, 0, 0)",
           "(15, 1, 1, 0, 6, '2025-04-04', 4, 0, 0, 0)",
           "(16, 4, 1, 0, 1, '', 2, 0, 0, 0)",
           "(17, 1, 3, 0, 5, '2025-12-31 23:59:59', 0, 0, 1, NULL)",
       }) {
    EjecutarSql(QStringLiteral("INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, "
                               "MovSal, MovNeg) VALUES ") +
                s);
  }
  t.Confirmar();
}

// The rows of a query, each as its values joined by "|".
QStringList Filas(const QString& sql, const QVariantList& valores = {}) {
  QStringList filas;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    QStringList v;
    for (int i = 0; i < q.record().count(); ++i)
      v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    filas << v.join('|');
  }
  return filas;
}

QStringList FilasGrilla(const Grilla& g) {
  QStringList filas;
  for (int f = 1; f < g.Rows(); ++f) {
    QStringList v;
    for (int c = 0; c < g.Cols(); ++c) v << g.TextMatrix(f, c);
    filas << v.join('|');
  }
  return filas;
}

QStringList Textos(const FilasCentrales& filas) {
  QStringList t;
  for (const QVariantList& f : filas) {
    QStringList v;
    for (const QVariant& x : f) v << (x.isNull() ? QStringLiteral("NULL") : x.toString());
    t << v.join('|');
  }
  return t;
}

}  // namespace

class PruebaLecturasGuardadas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    Libro();
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // A document's lot guard: every supply and lot key a cell can hold.
  void saldoLoteDeCelda() {
    const QVariantList claves{
        0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 7LL, -1LL, QString(), QStringLiteral("x"), QStringLiteral("1")};
    for (const QVariant& sel : claves) {
      for (const QVariant& lote : claves) {
        QSqlQuery q =
            EjecutarSql(QStringLiteral("SELECT ") + kSuma +
                            QStringLiteral(", COUNT(*) FROM TblMovimiento AS a WHERE a.SelId = ? AND a.LotId = ?"),
                        {sel, lote});
        QVERIFY(q.next());
        const QVariant antes = q.value(0);
        const QVariant ahora = LeerSaldoLoteCelda(sel, lote);
        QVERIFY2(ahora.isNull() == (q.value(1).toInt() == 0) && antes.toLongLong() == ahora.toLongLong(),
                 qPrintable(QStringLiteral("%1/%2: %3 en lugar de %4")
                                .arg(sel.toString(), lote.toString(), ahora.toString(), antes.toString())));
      }
    }
  }

  // The working year's movement of a supply in a source and programme.
  void movimientoDelAnio() {
    for (int sel = 0; sel <= 5; ++sel) {
      for (int fin = 1; fin <= 3; ++fin) {
        for (int prg : {0, 3}) {
          for (int anio = 2023; anio <= 2026; ++anio) {
            const long long antes =
                ValorSql(
                    QStringLiteral("SELECT ") + kSuma +
                        QStringLiteral(" FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.PrgId = ? "
                                       "AND a.MovFch >= ? AND a.MovFch < ?"),
                    {sel, fin, prg, QStringLiteral("%1-01-01").arg(anio), QStringLiteral("%1-01-01").arg(anio + 1)})
                    .toLongLong();
            QVERIFY2(ObtenerMovimientoAnio(sel, fin, prg, anio) == antes,
                     qPrintable(QStringLiteral("%1/%2/%3/%4").arg(sel).arg(fin).arg(prg).arg(anio)));
          }
        }
      }
    }
    // The rows dated in 2025 of supply 1, source 1: 5 - 20 + 30 - 45 + 9 + 4.
    QCOMPARE(ObtenerMovimientoAnio(1, 1, 0, 2025), -17LL);
  }

  // The monthly report's ledger balance at the month's end (SdoKar), every
  // month of three working years.
  void saldoKardexDelMes() {
    Grilla imm, prg, imp;
    for (int anio = 2024; anio <= 2026; ++anio) {
      GestionActual = anio;
      for (int mes = 1; mes <= 12; ++mes) {
        imm::PrepararGrillasImm(imm, prg, imp);
        imm::GeneracionImm gen(imm, prg, imp, mes);
        gen.CargarSuministrosImm();
        gen.CargarSaldoKardex(mes);
        QHash<QString, QString> antes;
        QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, ") + kSuma +
                                      QStringLiteral(" FROM TblMovimiento AS a WHERE a.MovFch < ? GROUP BY a.SelId"),
                                  {InicioMesSiguienteSql(mes, anio)});
        while (q.next()) antes.insert(q.value(0).toString(), imm::TextoNumero(q.value(1).toDouble()));
        QCOMPARE(imm.Rows(), 6);  // supplies 1 to 5
        for (int f = 1; f < imm.Rows(); ++f) {
          const QString sel = imm.TextMatrix(f, imm::kSelId);
          QVERIFY2(imm.TextMatrix(f, imm::kSdoKar) == antes.value(sel, QStringLiteral("0")),
                   qPrintable(QStringLiteral("%1-%2, suministro %3: %4 en lugar de %5")
                                  .arg(anio)
                                  .arg(mes)
                                  .arg(sel, imm.TextMatrix(f, imm::kSdoKar), antes.value(sel))));
        }
      }
    }
  }

  // The negative lots of the lot correction.
  void lotesNegativos() {
    Grilla ahora, antes;
    TitularGrillaLotes(ahora);
    TitularGrillaLotes(antes);
    BuscarLotesNegativos(ahora);
    CargarGrilla(
        antes,
        QStringLiteral("SELECT a.SelId, b.LotId, ") + kSuma +
            QStringLiteral(", b.LotCos, 'N' FROM TblMovimiento AS a, TblLotes AS b "
                           "WHERE a.LotId = b.LotId AND a.SelId > 0 GROUP BY a.SelId, b.LotId, b.LotVto, b.LotCos "
                           "HAVING ") +
            kSuma + QStringLiteral(" < 0 ORDER BY a.SelId, b.LotVto, b.LotId"),
        5, QString(), false);
    QCOMPARE(FilasGrilla(ahora), FilasGrilla(antes));
    QCOMPARE(ahora.Rows(), 3);  // lots 2 and 5 of supply 1
  }

  // The lots with their balances of one supply (document lists).
  void lotesFechasSaldo() {
    for (long long sel : {1LL, 2LL, 3LL, 5LL, 9LL}) {
      listas::TraspasoDocumentos t;
      t.registro = sel;
      const auto consulta = listas::ConsultaDocumentos(listas::ModoDocumentos::LotesFechasSaldo, t, nullptr);
      QVERIFY(consulta);
      QString sql = consulta->sql;
      QVERIFY(sql.contains("SUM(a.SkrSdo)") && sql.contains("TblSaldoKardex AS a"));
      sql.replace("SUM(a.SkrSdo)", kSuma).replace("TblSaldoKardex AS a", "TblMovimiento AS a");
      const QStringList filas = Filas(consulta->sql, consulta->valores);
      QCOMPARE(filas, Filas(sql, consulta->valores));
      // L1, L2 (two lots together), L5; not the inactive L3 nor the row
      // without a lot.
      if (sel == 1) QCOMPARE(filas.size(), 3);
    }
  }

  // The lots' balances sent for a day.
  void saldosLoteDelDia_data() {
    QTest::addColumn<QDate>("dia");
    QTest::newRow("antes de todo") << QDate(2020, 1, 1);
    QTest::newRow("fin de año") << QDate(2024, 12, 31);
    QTest::newRow("fin de mes") << QDate(2025, 5, 31);
    QTest::newRow("víspera") << QDate(2025, 6, 8);
    QTest::newRow("el día") << QDate(2025, 6, 9);
    QTest::newRow("después") << QDate(2025, 6, 10);
    QTest::newRow("después de todo") << QDate(2030, 1, 1);
  }
  void saldosLoteDelDia() {
    QFETCH(QDate, dia);
    FilasCentrales antes;
    QSqlQuery q = EjecutarSql(
        QStringLiteral("SELECT m.SelId, b.SelCod, c.LotNro, c.LotVto, SUM(m.Sdo) AS Sdo, c.LotCos "
                       "FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, %1 AS Sdo FROM TblMovimiento AS a "
                       "WHERE a.MovFch < ? AND a.SelId > 0 AND a.LotId > 0 GROUP BY a.SelId, a.LotId) AS m "
                       "JOIN TblSeleccion AS b ON b.SelId = m.SelId JOIN TblLotes AS c ON c.LotId = m.LotId "
                       "GROUP BY m.SelId, b.SelCod, c.LotNro, c.LotVto, c.LotCos "
                       "HAVING SUM(m.Sdo) > 0 ORDER BY m.SelId, c.LotVto, c.LotNro")
            .arg(kSuma),
        {dia.addDays(1).toString(Qt::ISODate)});
    while (q.next()) {
      antes << QVariantList{EnteroCentral(q.value(0)), TextoCentral(q.value(1)),  TextoCentral(q.value(2)),
                            FechaCentral(q.value(3)),  EnteroCentral(q.value(4)), TextoCentral(q.value(5))};
    }
    const FilasCentrales ahora = CargarSaldosLote(dia);
    if (antes.isEmpty()) {
      QCOMPARE(ahora.size(), 1);  // the placeholder row
      QCOMPARE(ahora.first().value(0).toInt(), 0);
    } else {
      QCOMPARE(Textos(ahora), Textos(antes));
    }
  }

  // The balances of the balance synchronisation, with their last dates.
  void saldosSincronizacion() {
    for (bool todos : {true, false}) {
      QStringList antes;
      QSqlQuery q = EjecutarSql(
          QStringLiteral("SELECT b.SelCod, SUM(m.Sdo), MAX(m.Ult) FROM (SELECT a.SelId AS SelId, %1 AS Sdo, "
                         "MAX(a.MovFch) AS Ult FROM TblMovimiento AS a WHERE a.SelId > 0 GROUP BY a.SelId) AS m "
                         "JOIN TblSeleccion AS b ON b.SelId = m.SelId WHERE b.SelId > 0 AND b.SelAct = 1 %2"
                         "GROUP BY b.SelCod ORDER BY b.SelCod")
              .arg(kSuma, todos ? QString() : QStringLiteral("AND b.SelDis = 1 ")));
      while (q.next()) {
        antes << QStringLiteral("%1|%2|%3")
                     .arg(q.value(0).toString(), QString::number(q.value(1).toLongLong()),
                          QDate::fromString(q.value(2).toString().left(10), QStringLiteral("yyyy-MM-dd"))
                              .toString(Qt::ISODate));
      }
      QStringList ahora;
      for (const SaldoSincronizacion& s : LeerSaldosSincronizacion(todos)) {
        ahora << QStringLiteral("%1|%2|%3").arg(s.codigo, QString::number(s.saldo), s.ultimo.toString(Qt::ISODate));
      }
      QCOMPARE(ahora, antes);
      QCOMPARE(ahora.size(), todos ? 3 : 2);
    }
  }
};

REGISTRAR_PRUEBA(PruebaLecturasGuardadas);
#include "tst_lecturas_guardadas.moc"
