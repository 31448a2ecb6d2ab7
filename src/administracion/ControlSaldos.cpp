/*
 * Builds the detail query of one balance control and sums its lines into three text totals. The
 * query returns one row per supply of the control, sorted by the adjustment. The summary walks
 * those lines and splits them into positive and negative adjustments by comparing the physical and
 * system figures.
 */
#include "administracion/ControlSaldos.h"

#include "datos/GeneralCostos.h"

namespace control_saldos {

namespace {

// A figure the way a plain number is shown: up to 15 significant digits, no
// fixed decimals, never "-0".
QString NumeroLlano(double valor) { return QString::number(valor + 0.0, 'g', 15); }

}  // namespace

// The cost expression from LeerCostoSql replaces %1. The printf format '%.2f' is left untouched by
// arg because no digit follows its percent sign.
programacion::ConsultaReporte ConsultaDetalleControl(long long id, programacion::BusquedaReporte busqueda,
                                                     const programacion::TextosBusquedaReporte& textos,
                                                     bool costoPorPrefijo) {
  // The cost is read as the program reads every stored cost (a "," as the
  // decimal point); the share is computed in real numbers, and not at all
  // for a supply that had no balance in the system.
  const QString sql =
      QStringLiteral(
          "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.SalCos, a.SalSis, a.SalFis, a.SalFis - a.SalSis, "
          "printf('%.2f', (a.SalFis - a.SalSis) * %1), "
          "CASE WHEN a.SalSis = 0 THEN '' ELSE printf('%.2f', ((a.SalFis - a.SalSis) * 1.0 / a.SalSis) * 100) END "
          "FROM TblSaldo AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.SalId = ? ")
          .arg(LeerCostoSql(QStringLiteral("a.SalCos")));
  QStringList condiciones;
  // The control key is bound first, to match the fixed SQL's only ?. Placeholders added by the
  // search follow it in order.
  QVariantList valores{id};
  programacion::AgregarBusquedaReporte(busqueda, textos, QStringLiteral("a.SalCos"), costoPorPrefijo, condiciones,
                                       valores);
  QString donde;
  for (const QString& condicion : condiciones) donde += QStringLiteral("AND ") + condicion + QLatin1Char(' ');
  // Column 8 is SalFis minus SalSis, so the largest surplus comes first and the largest shortfall
  // last.
  return {sql + donde + QStringLiteral("ORDER BY 8 DESC"), valores};
}

ResumenControl CalcularResumen(const QList<LineaControl>& lineas) {
  double porcentajePositivo = 0;
  double porcentajeNegativo = 0;
  QString costoPositivo = QStringLiteral("0");
  QString costoNegativo = QStringLiteral("0");
  int positivos = 0;
  int negativos = 0;
  for (const LineaControl& l : lineas) {
    if (l.ajuste.isEmpty()) continue;
    const double fisico = ValorNumerico(l.fisico);
    const double sistema = ValorNumerico(l.sistema);
    const double costo = LeerCosto(l.costo);
    const double error = ValorNumerico(l.error);
    if (fisico < sistema) {
      porcentajeNegativo += error;
      ++negativos;
      // The running cost is kept as text with two decimals and parsed back on each addition, so
      // every step is rounded. For example, system 10, physical 8 and cost 1.5 add 3 to the
      // shortfall cost.
      costoNegativo = FormatearNumero((sistema - fisico) * costo + ValorNumerico(costoNegativo), 2);
    } else if (fisico > sistema) {
      porcentajePositivo += error;
      ++positivos;
      costoPositivo = FormatearNumero((fisico - sistema) * costo + ValorNumerico(costoPositivo), 2);
    }
  }
  // The percentages are averaged over all lines, including lines skipped for having no adjustment
  // and lines with equal balances. For example, 4 lines whose positive errors sum to 16 give a
  // positive figure of 4. An empty list gives 0.
  const int n = int(lineas.size());
  const QString positivo = FormatearNumero(n > 0 ? porcentajePositivo / n : 0, 2);
  const QString negativo = FormatearNumero(n > 0 ? porcentajeNegativo / n : 0, 2);
  ResumenControl r;
  // The total is computed from the already rounded texts, so it agrees with the two figures shown
  // beside it.
  r.porcentajes = QStringLiteral("Positivos (%1 %), Negativos (%2 %), Total (%3 %)")
                      .arg(positivo, negativo, NumeroLlano(ValorNumerico(positivo) - ValorNumerico(negativo)));
  r.cantidades = QStringLiteral("Positivos (%1 Sum.), Negativos (%2 Sum.), Total (%3 Sum.)")
                     .arg(positivos)
                     .arg(negativos)
                     .arg(positivos + negativos);
  r.costos =
      QStringLiteral("Positivos (%1 Bs.), Negativos (%2 Bs.), Total (%3)")
          .arg(costoPositivo, costoNegativo, NumeroLlano(ValorNumerico(costoPositivo) - ValorNumerico(costoNegativo)));
  return r;
}

}  // namespace control_saldos
