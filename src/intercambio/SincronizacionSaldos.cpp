/*
 * Reads each supply's balance and pending mark from the local database, writes the balances one by
 * one into the central TblSaldos, and clears the marks a run resolved. The functions chain in that
 * order: the readers feed EnviarSaldosCentrales, whose confirmed codes go with the marks into
 * MarcasResueltas, whose keys LimpiarMarcasSincronizacion clears in one local transaction.
 * EnviarSaldosCentrales keeps one position shared by its retries, so a reconnection resumes at the
 * balance that failed. PorcentajeSincronizacion maps the rows sent onto the bar's range from 5 to
 * 100.
 */
#include "intercambio/SincronizacionSaldos.h"

#include <QSqlQuery>

#include "datos/GeneralEstado.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"

namespace {

// The points the bar advances while the rows are sent: from 5 to 100.
constexpr int kInicioEnvio = 5;
constexpr int kPuntosEnvio = 95;

}  // namespace

QList<SaldoSincronizacion> LeerSaldosSincronizacion(bool todos) {
  // Each supply's kept balance, then by code. The last movement's date: the
  // kept monthly sums give each supply's last month, and only the ledger rows
  // from the earliest of those months on are read (over the date index, the
  // supply left out of the index choice) for the day inside it.
  const QVariant desde =
      ValorSql(QStringLiteral("SELECT MIN(u.Mes) FROM (SELECT MAX(k.KmsMes) AS Mes FROM TblKardexMes AS k "
                              "WHERE k.SelId > 0 AND k.KmsMes <> '' GROUP BY k.SelId) AS u"));
  const QString sql = QStringLiteral(
                          "WITH f AS (SELECT a.SelId AS SelId, MAX(a.MovFch) AS Ult FROM TblMovimiento AS a "
                          "WHERE a.MovFch >= ? AND +a.SelId > 0 GROUP BY +a.SelId) "
                          "SELECT b.SelCod AS Cod, SUM(m.SsuSdo) AS Sdo, MAX(f.Ult) AS Ult "
                          "FROM TblSaldoSuministro AS m "
                          "JOIN TblSeleccion AS b ON b.SelId = m.SelId "
                          "LEFT JOIN f ON f.SelId = m.SelId "
                          "WHERE m.SelId > 0 AND b.SelId > 0 AND b.SelAct = 1 %1"
                          "GROUP BY b.SelCod ORDER BY b.SelCod")
                          .arg(todos ? QString() : QStringLiteral("AND b.SelDis = 1 "));
  QSqlQuery q = EjecutarSql(sql, {desde});
  QList<SaldoSincronizacion> saldos;
  while (q.next()) {
    SaldoSincronizacion s;
    s.codigo = q.value(0).toString();
    s.saldo = q.value(1).toLongLong();
    // Only the first 10 characters are parsed, so a stamp with a time still yields its day; a null
    // Ult gives an invalid QDate, which EnviarSaldoCentral sends as a null date.
    s.ultimo = QDate::fromString(q.value(2).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    saldos << s;
  }
  return saldos;
}

QList<MarcaSincronizacion> LeerMarcasSincronizacion() {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.SelId, a.SelCod FROM TblSeleccion AS a "
                                 "WHERE a.SelDis = 1 AND a.SelId > 0 ORDER BY a.SelId"));
  QList<MarcaSincronizacion> marcas;
  while (q.next()) marcas << MarcaSincronizacion{q.value(0).toLongLong(), q.value(1).toString()};
  return marcas;
}

bool EnviarSaldoCentral(long long punId, const SaldoSincronizacion& saldo, const QDateTime& ahora) {
  // Rebuilt from hour, minute and second so the milliseconds are dropped: 10:15:42.731 is written
  // as 10:15:42.
  const QDateTime momento(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  const QVariant ultimo = saldo.ultimo.isValid() ? QVariant(saldo.ultimo) : QVariant(QMetaType::fromType<QDate>());
  QSqlQuery rs;
  // Codes compare byte for byte: "a1" and "A1" are two supplies.
  if (!AbrirConsultaLocalSegura(rs,
                                QStringLiteral("SELECT a.SalId FROM TblSaldos AS a "
                                               "WHERE a.PunId = ? AND a.SelCod = CAST(? AS BINARY) "
                                               "ORDER BY a.SalId LIMIT 1"),
                                {punId, saldo.codigo})) {
    return false;
  }
  if (rs.next()) {
    const long long salId = rs.value(0).toLongLong();
    // The select is finished before the same query object runs the update; the insert branch does
    // the same.
    rs.finish();
    return AbrirConsultaLocalSegura(rs,
                                    QStringLiteral("UPDATE TblSaldos SET SalCan = ?, SalFch = ?, SalUlt = ? "
                                                   "WHERE SalId = ?"),
                                    {saldo.saldo, momento, ultimo, salId});
  }
  rs.finish();
  return AbrirConsultaLocalSegura(rs,
                                  QStringLiteral("INSERT INTO TblSaldos (PunId, SelCod, SalCan, SalFch, SalUlt) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {punId, saldo.codigo, saldo.saldo, momento, ultimo});
}

bool EnviarSaldosCentrales(long long punId, const QList<SaldoSincronizacion>& saldos, const QDateTime& ahora,
                           const std::function<void(qsizetype)>& enviado) {
  // Captured by reference and declared outside the retried lambda, so it survives each retry. If
  // balance 7 fails with the connection, the next attempt restarts the loop at 7; balances 0 to 6,
  // already taken and reported through `enviado`, are not sent again.
  qsizetype siguiente = 0;
  return RepetirTrasReconexion([&] {
    return ConCandadoCentral(punId, [&] {
      for (; siguiente < saldos.size(); ++siguiente) {
        if (!EnviarSaldoCentral(punId, saldos.at(siguiente), ahora)) return false;
        if (enviado) enviado(siguiente);
      }
      return true;
    });
  });
}

QList<long long> MarcasResueltas(const QList<MarcaSincronizacion>& marcas, const QSet<QString>& aEnviar,
                                 const QSet<QString>& confirmados) {
  QList<long long> resueltas;
  for (const MarcaSincronizacion& m : marcas) {
    // A mark is resolved when its code had nothing to send or the server confirmed it; a code that
    // was in `aEnviar` but not confirmed keeps its mark for the next run.
    if (!aEnviar.contains(m.codigo) || confirmados.contains(m.codigo)) resueltas << m.selId;
  }
  return resueltas;
}

void LimpiarMarcasSincronizacion(const QList<long long>& suministros, bool estampar, const QDateTime& ahora) {
  // With nothing to clear and nothing to stamp, no transaction is opened.
  if (suministros.isEmpty() && !estampar) return;
  // Confirmar is reached only after every update and the stamp have run; a throwing statement
  // skips it.
  Transaccion transaccion;
  for (const long long selId : suministros) {
    ActualizarFilas(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelDis"), 0}}, QStringLiteral("SelId = ?"),
                    {selId});
  }
  if (estampar) RegistrarUltimaSincronizacion(ahora);
  transaccion.Confirmar();
}

// Example for 200 rows: c = 10, b = 2, tramo = 170; row 100 gives 5 + 50 = 55, row 199 gives 5 +
// 85 + 29/3 = 99, row 200 gives 100. For 10 rows: r = 5, k = 9, primeras = 5; row 5 gives 50, row
// 9 gives 5 + 45 + 40 = 90.
int PorcentajeSincronizacion(int fila, int total) {
  // A total below one, or no row sent yet, shows the starting 5.
  if (total < 1 || fila < 1) return kInicioEnvio;
  if (fila >= total) return 100;
  int puntos = 0;
  if (total > kPuntosEnvio) {
    const int c = total % kPuntosEnvio;
    const int b = (total - c) / kPuntosEnvio;
    const int tramo = (kPuntosEnvio - c) * b;  // rows of the first points
    puntos = fila <= tramo ? fila / b : (kPuntosEnvio - c) + (fila - tramo) / (b + 1);
  } else {
    const int r = kPuntosEnvio % total;
    const int k = (kPuntosEnvio - r) / total;
    const int primeras = total - r;
    puntos = fila <= primeras ? fila * k : primeras * k + (fila - primeras) * (k + 1);
  }
  return qMin(100, kInicioEnvio + puntos);
}
