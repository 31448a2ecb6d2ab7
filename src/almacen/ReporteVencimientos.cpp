/*
 * Builds the expiry report's statement from the two month boxes. RangoVencimientosValido decides
 * whether the pair is accepted, and PrimerDiaMesVencimiento turns a month position into the first
 * day of that calendar month. ArmarConsultaVencimientos then picks one of four date conditions and
 * binds the matching first days as parameters.
 */
#include "almacen/ReporteVencimientos.h"

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/FechasConsulta.h"

namespace almacen {

bool RangoVencimientosValido(int desde, int hasta) {
  // An empty box or "Vencido" on either side is always accepted: positions 5 and 3 are refused, 3
  // and 3 accepted.
  if (desde == 0 || hasta == 0 || desde == kPosicionVencido || hasta == kPosicionVencido) return true;
  return desde <= hasta;
}

QDate PrimerDiaMesVencimiento(const QDate& hoy, int mes) {
  // Month 1 is the first day of hoy's own month, month 13 the first day of that month a year
  // later.
  return QDate(hoy.year(), hoy.month(), 1).addMonths(mes - 1);
}

std::optional<ConsultaVencimientos> ArmarConsultaVencimientos(int desde, int hasta, bool conClasificacion,
                                                              const QDate& hoy) {
  if (!RangoVencimientosValido(desde, hasta)) return std::nullopt;
  ConsultaVencimientos c;
  QString condicion;
  // Each month ends before the first day of the month after it, so that an
  // expiry stored with a time of its last day still falls inside it.
  const auto primero = [&](int mes) { return FormatearFechaSql(PrimerDiaMesVencimiento(hoy, mes)); };
  // "Vencido" ignores the other box: only lots expiring before month 1's first day are listed.
  if (desde == kPosicionVencido || hasta == kPosicionVencido) {
    condicion = QStringLiteral(" AND c.LotVto < ?");
    c.valores << primero(1);
  } else if (desde > 0 && hasta == 0) {
    // Only the first box: month desde onward, with no upper bound.
    condicion = QStringLiteral(" AND c.LotVto >= ?");
    c.valores << primero(desde);
  } else if (desde > 0) {
    condicion = QStringLiteral(" AND c.LotVto >= ? AND c.LotVto < ?");
    // Positions 2 and 4 give LotVto at least month 2's first day and below month 5's first day.
    c.valores << primero(desde) << primero(hasta + 1);
    c.pintar = desde != hasta;
  } else if (hasta > 0) {
    // Only the second box: everything up to the end of month hasta, expired lots included; with
    // both boxes empty no date condition is added.
    condicion = QStringLiteral(" AND c.LotVto < ?");
    c.valores << primero(hasta + 1);
  }
  c.sql = QStringLiteral(
              "SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, %1 AS Vto, SUM(k.SkrSdo) AS Saldo "
              "FROM TblSeleccion AS a, TblSaldoKardex AS k, TblLotes AS c "
              "WHERE a.SelAct = 1 AND c.LotAct = 1 AND c.LotId > 0%2 AND a.SelId = k.SelId AND k.LotId = c.LotId%3 "
              "GROUP BY a.SelId, c.LotId HAVING SUM(k.SkrFil) > 0 "
              "ORDER BY %4, c.LotVto")
              .arg(FechaMostradaSql(QStringLiteral("c.LotVto")),
                   conClasificacion ? QStringLiteral(" AND a.SelCla = 1") : QString(), condicion,
                   OrdenEspanol(QStringList{QStringLiteral("a.SelNom"), QStringLiteral("a.SelFof"),
                                            QStringLiteral("a.SelCon")}));
  return c;
}

}  // namespace almacen
