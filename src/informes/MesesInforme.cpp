/*
 * Builds the Spanish month names and the date texts that bound a month of a working year:
 * yyyy-MM-dd for the ledger's dates and yyyy-MM for the kept monthly sums. It also reads the two
 * month gates, one from the saved IMM headers and one from the ledger's movements.
 */
#include "informes/MesesInforme.h"

#include <QDate>
#include <QLocale>
#include <QVariant>

#include "datos/Sql.h"

QString NombreMesInforme(int mes) {
  if (mes < 1 || mes > 12) return QString();
  return QLocale(QLocale::Spanish).monthName(mes, QLocale::LongFormat).toLower();
}

// QDate(anio, mes, 1) is invalid for a month outside 1 to 12, and an invalid QDate gives an empty
// text.
QString InicioMesSql(int mes, int anio) { return QDate(anio, mes, 1).toString(QStringLiteral("yyyy-MM-dd")); }

QString InicioMesSiguienteSql(int mes, int anio) {
  // addMonths(1) moves December into the next year, e.g. (12, 2025) gives "2026-01-01".
  return QDate(anio, mes, 1).addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString MesKardexSql(int mes, int anio) { return QDate(anio, mes, 1).toString(QStringLiteral("yyyy-MM")); }

QString MesKardexSiguienteSql(int mes, int anio) {
  return QDate(anio, mes, 1).addMonths(1).toString(QStringLiteral("yyyy-MM"));
}

namespace {

// A null value, such as MIN over no rows, reads as 0, which the gates take as none.
int MesLeido(const QVariant& valor) { return valor.isNull() ? 0 : valor.toInt(); }

}  // namespace

int MesImmGuardado(int anio, bool ultimo) {
  // The rows are ordered by IMMId, so `ultimo` takes the header saved last, not the highest
  // IMMNro.
  return MesLeido(ValorSql(QStringLiteral("SELECT a.IMMNro AS Nro FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = "
                                          "b.GesId WHERE b.GesNro = ? ORDER BY a.IMMId") +
                               (ultimo ? QStringLiteral(" DESC LIMIT 1") : QStringLiteral(" LIMIT 1")),
                           {anio}));
}

int PrimerMesMovimientos(int anio) {
  // substr(date, 6, 2) takes the month digits of a yyyy-MM-dd text, e.g. "2026-03-14" gives 3,
  // within the whole year anio.
  return MesLeido(
      ValorSql(QStringLiteral("SELECT CAST(substr(MIN(a.MovFch), 6, 2) AS INTEGER) AS Nro FROM TblMovimiento AS a "
                              "WHERE a.MovFch >= ? AND a.MovFch < ?"),
               {InicioMesSql(1, anio), InicioMesSql(1, anio + 1)}));
}
