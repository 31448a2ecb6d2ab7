/*
 * Builds pieces of SQL for the stock reports. Each condition builder appends a condition with `?`
 * placeholders to `condiciones` and its bound values to `valores` in the same order, so the two
 * lists stay aligned when the caller joins them into one statement. The remaining functions return
 * fragments that take a column or alias and splice it into the text.
 */
#include "almacen/CondicionesReporte.h"

#include "almacen/ReportesAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/GeneralSaldos.h"
#include "interfaz/GrillaSumas.h"

namespace almacen {

std::optional<double> NumeroBusqueda(const QString& texto) { return LeerNumeroEstricto(texto); }

void CondicionSegunCasilla(const QString& columna, const BusquedaReporte& b, QStringList& condiciones,
                           QVariantList& valores) {
  AgregarCondicion(CondicionBusqueda(columna, b.texto, b.prefijo ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
                   condiciones, valores);
}

void CondicionNumeroSegunCasilla(const QString& columna, const BusquedaReporte& b, QStringList& condiciones,
                                 QVariantList& valores) {
  // A text that does not read as a number leaves both lists untouched, so the search adds no
  // condition at all.
  const std::optional<double> numero = NumeroBusqueda(b.texto);
  if (!numero) return;
  if (b.prefijo) {
    // The prefix search compares the stored number as text. For example, a typed "12" binds "12%",
    // which matches 12, 120 and 1234 but not 312. `'g', 15` keeps up to 15 significant digits, so
    // a whole number prints without a decimal part.
    condiciones << QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(columna);
    valores << EscaparComodines(QString::number(*numero, 'g', 15)) + QLatin1Char('%');
  } else {
    condiciones << columna + QStringLiteral(" = ?");
    valores << *numero;
  }
}

QString DiaSql(const QString& columna) {
  // `substr(…, 1, 10)` keeps only the `yyyy-MM-dd` part of a stored value that may carry a time.
  // The inner cast to INTEGER drops a leading zero: day "03" becomes 3 and then the text "3".
  return QStringLiteral("CAST(CAST(strftime('%d', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString MesSql(const QString& columna) {
  return QStringLiteral("CAST(CAST(strftime('%m', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString AnioSql(const QString& columna) {
  return QStringLiteral("CAST(CAST(strftime('%Y', substr(%1, 1, 10)) AS INTEGER) AS TEXT)").arg(columna);
}
QString FechaVisibleSql(const QString& columna) {
  // A value not shaped like `yyyy-MM-dd` is returned as stored.
  return QStringLiteral("CASE WHEN %1 LIKE '____-__-__%' THEN strftime('%d/%m/%Y', substr(%1, 1, 10)) ELSE %1 END")
      .arg(columna);
}

QString SaldosLoteAntesDe() {
  // The second branch subtracts every movement dated on or after the bound day from the kept
  // balance. For example, a kept 50 less 8 units moved on or after that day leaves rows 50 and -8,
  // which sum to 42.
  return QStringLiteral(
             "(SELECT k.SelId, k.LotId, SUM(k.SkrSdo) AS Sdo FROM TblSaldoKardex AS k "
             "WHERE k.SkrFil > 0 AND k.SelId > 0 AND k.LotId > 0 GROUP BY k.SelId, k.LotId "
             "UNION ALL SELECT m.SelId, m.LotId, -(") +
         SumaSaldoMovimiento(QStringLiteral("m")) +
         QStringLiteral(
             ") FROM TblMovimiento AS m WHERE m.MovFch >= ? AND m.SelId > 0 AND m.LotId > 0 "
             "GROUP BY m.SelId, m.LotId) AS a");
}

QString LoteConFilasAntesDe() {
  // Refers to `a.LotId` and `a.SelId`, so it is only valid in a statement that also contains the
  // derived table from `SaldosLoteAntesDe`.
  return QStringLiteral(
      "EXISTS (SELECT 1 FROM TblMovimiento AS f WHERE f.LotId = a.LotId AND f.MovFch < ? "
      "AND f.SelId = a.SelId)");
}

QString OrdenSuministros(const QString& b) {
  return b + QStringLiteral(".SelTip, ") +
         OrdenEspanol(
             QStringList{b + QStringLiteral(".SelNom"), b + QStringLiteral(".SelFof"), b + QStringLiteral(".SelCon")});
}

QString OrdenSuministrosTotal(const QString& b) {
  // `SelId` comes last as the tie-breaker, after the same order as `OrdenSuministros`.
  return OrdenSuministros(b) + QStringLiteral(", ") + b + QStringLiteral(".SelId");
}

}  // namespace almacen
