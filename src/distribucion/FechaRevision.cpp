/*
 * Reads, classifies and rewrites a fixed-balance list's revision date. LeerFechaRevision fetches
 * DisRev and passes it to LeerFechaGuardada. That function accepts a typed date or date-time first
 * and otherwise parses the text with one of two fixed patterns. CompararRevision places the day
 * against today, and MensajeRevision turns that state into the viewer's announcement.
 */
#include "distribucion/FechaRevision.h"

#include <QRegularExpression>

#include "datos/Fechas.h"
#include "datos/Sql.h"

namespace distribucion {

// A typed date counts only when valid; an invalid one gives nothing instead of falling through to
// the text patterns.
std::optional<QDate> LeerFechaGuardada(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QDate)
    return valor.toDate().isValid() ? std::optional(valor.toDate()) : std::nullopt;
  // A date-time keeps only its day.
  if (valor.typeId() == QMetaType::QDateTime) {
    const QDate d = valor.toDateTime().date();
    return d.isValid() ? std::optional(d) : std::nullopt;
  }
  // Both patterns are anchored only at the start, so text after the day, such as a time, is
  // ignored. They are compiled once.
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
  static const QRegularExpression dma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})"));
  const QString texto = valor.toString().trimmed();
  QDate fecha;
  // The year-first form is tried before the day-first one; a text matching neither leaves fecha
  // invalid.
  if (const QRegularExpressionMatch m = iso.match(texto); m.hasMatch())
    fecha = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  else if (const QRegularExpressionMatch m = dma.match(texto); m.hasMatch())
    fecha = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  // Parts that match the digits but name no real day, such as month 13, also build an invalid
  // QDate and end here.
  if (!fecha.isValid()) return std::nullopt;
  return fecha;
}

std::optional<QDate> LeerFechaRevision(long long numero) {
  const QVariant valor =
      ValorSql(QStringLiteral("SELECT a.DisRev FROM TblDistribuciones AS a WHERE a.DisId = ?"), {numero});
  // An invalid value (no row came back) gives nothing before any parsing.
  if (!valor.isValid()) return std::nullopt;
  return LeerFechaGuardada(valor);
}

int GuardarFechaRevision(long long numero, const QDate& fecha) {
  // Only DisRev of the matching DisId changes. The count is zero when no list has that number.
  return ActualizarFilas(QStringLiteral("TblDistribuciones"), {{QStringLiteral("DisRev"), FormatearFechaSql(fecha)}},
                         QStringLiteral("DisId = ?"), {numero});
}

EstadoRevision CompararRevision(const QDate& revision, const QDate& hoy) {
  // Equality is tested first so that today is neither past nor ahead.
  if (revision == hoy) return EstadoRevision::Hoy;
  return revision < hoy ? EstadoRevision::Vencida : EstadoRevision::Pendiente;
}

QString MensajeRevision(EstadoRevision estado, const QDate& revision, const QDate& hoy) {
  const QString siguiente = QStringLiteral(
      "si ya verificó la existencia de los saldos FIJOS, por favor asigne una fecha para la próxima revisión.");
  switch (estado) {
    case EstadoRevision::Hoy:
      return QStringLiteral("La fecha de revisión se cumple hoy.") + QLatin1Char('\r') + siguiente;
    case EstadoRevision::Vencida:
      return QStringLiteral("La fecha de revisión se encuentra vencida.") + QLatin1Char('\r') + siguiente;
    case EstadoRevision::Pendiente:
      // The time left is measured from today to the revision, in that argument order.
      return QStringLiteral("Se encuentra a (") + CalcularAniosMesesDias(hoy, revision) +
             QStringLiteral(") de la próxima revisión.");
  }
  // Reached only with a value outside the three states.
  return QString();
}

}  // namespace distribucion
