// "AlmRepGmo…" and "AlmRepGco…": the working year by month, one row per
// supply and one column per month, of one kind of movement (receipts,
// positive adjustments, negative adjustments, outputs), in quantities or
// valued at each lot's unit cost, for one source or all. One grouped query
// with twelve conditional sums over the year's range of dates; a month
// without movement is an empty cell.

#include <QDate>

#include "almacen/FamiliasReporteAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralCostos.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

const QStringList kMeses{QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                         QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                         QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};

// The valued grid: the year's total in column 5, the months in 6 to 17.
constexpr int kPrimeraValor = 5;
constexpr int kUltimaValor = 17;

QList<int> ColumnasValor() {
  QList<int> columnas;
  for (int c = kPrimeraValor; c <= kUltimaValor; ++c) columnas << c;
  return columnas;
}

// The search columns of the month reports (also the period reports': see
// ColumnasMovimiento).
QStringList Columnas(const EstadoReporteAlmacen& e) {
  QStringList columnas{QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
                       QStringLiteral("Suministro NO Esencial")};
  const QString tipo = TipoMovimientoReporte(e.clave);
  if (tipo == QStringLiteral("Pos")) columnas << QStringLiteral("Ajustes Positivos");
  if (tipo == QStringLiteral("Neg")) columnas << QStringLiteral("Ajustes Negativos");
  columnas << QStringLiteral("Clasificaciones (Sum)");
  if (e.fuente == 2) columnas << QStringLiteral("Programa de Salud");
  return columnas;
}

ConsultaReporte Consultar(const EstadoReporteAlmacen& e, const BusquedaReporte* b, bool valorada) {
  const QString q = QStringLiteral("a.") + ColumnaCantidadReporte(e.clave);
  const QString valor = valorada ? q + QStringLiteral(" * ") + LeerCostoSql(QStringLiteral("c.LotCos")) : q;
  QStringList condiciones;
  QVariantList valores;
  condiciones << QStringLiteral("a.MovFch >= ?") << QStringLiteral("a.MovFch < ?");
  valores << FormatearFechaSql(QDate(e.gestion, 1, 1)) << FormatearFechaSql(QDate(e.gestion + 1, 1, 1));
  CondicionFuente(e, condiciones, valores);
  if (b) CondicionBusquedaMovimiento(*b, condiciones, valores);
  condiciones << q + QStringLiteral(" > 0");
  // The month of an ISO date is its sixth and seventh characters.
  QStringList meses;
  for (int m = 1; m <= 12; ++m)
    meses << QStringLiteral("SUM(CASE WHEN substr(a.MovFch, 6, 2) = '%1' THEN %2 END)")
                 .arg(m, 2, 10, QLatin1Char('0'))
                 .arg(valor);
  const QString seleccion = valorada ? QStringLiteral("b.SelId, ") : QString();
  // The valued rows are one per supply: grouped by its key alone (its kind,
  // code and names follow from it), the sort behind the grouping carries one
  // number instead of four texts. The quantities stay grouped by what they
  // show.
  const QString grupo =
      valorada ? QStringLiteral("a.SelId") : QStringLiteral("b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon");
  const QString sql =
      QStringLiteral("SELECT ") + seleccion + QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, SUM(") + valor +
      QStringLiteral("), ") + meses.join(QStringLiteral(", ")) +
      QStringLiteral(" FROM TblMovimiento AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId") +
      (valorada ? QStringLiteral(" JOIN TblLotes AS c ON a.LotId = c.LotId") : QString()) + Donde(condiciones) +
      QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(" ORDER BY b.SelTip, ") + seleccion +
      OrdenEspanol({QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")});
  return {sql, valores};
}

}  // namespace

QString TipoMovimientoReporte(const QString& clave) { return clave.mid(9, 3); }

QString ColumnaCantidadReporte(const QString& clave) {
  const QString tipo = TipoMovimientoReporte(clave);
  if (tipo == QStringLiteral("Ent")) return QStringLiteral("MovEnt");
  if (tipo == QStringLiteral("Pos")) return QStringLiteral("MovPos");
  if (tipo == QStringLiteral("Neg")) return QStringLiteral("MovNeg");
  return QStringLiteral("MovSal");
}

void CondicionFuente(const EstadoReporteAlmacen& e, QStringList& condiciones, QVariantList& valores) {
  if (e.fuente < 1 || e.fuente > 3) return;
  condiciones << QStringLiteral("a.FinId = ?");
  valores << e.fuente;
}

void CondicionBusquedaMovimiento(const BusquedaReporte& b, QStringList& condiciones, QVariantList& valores) {
  if (CondicionSuministro(b, QStringLiteral("b"), condiciones, valores)) return;
  if (!b.dato.isValid()) return;
  if (b.columna == QStringLiteral("Ajustes Positivos") || b.columna == QStringLiteral("Ajustes Negativos")) {
    condiciones << QStringLiteral("a.MvsId = ?");
    valores << b.dato.toInt();
  } else if (b.columna == QStringLiteral("Programa de Salud")) {
    condiciones << QStringLiteral("a.PrgId = ?");
    valores << b.dato.toInt();
  }
}

const FamiliaReporte& FamiliaMovimientosGestion() {
  static const FamiliaReporte familia = [] {
    FamiliaReporte f;
    f.columnas = &Columnas;
    f.columnaInicial = 1;
    f.titular = [](const EstadoReporteAlmacen&) {
      DisenoGrillaReporte d{{QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                             QStringLiteral("Con./Unid."), QStringLiteral("Total")},
                            {900, 2000, 1350, 1100, 1000}};
      for (const QString& mes : kMeses) {
        d.titulos << mes;
        d.anchos << 700;
      }
      return d;
    };
    f.consultar = [](const EstadoReporteAlmacen& e, const BusquedaReporte* b) { return Consultar(e, b, false); };
    f.mensajeVacio = QStringLiteral("No hay movimientos registrados.");
    f.mensajeVacioBusqueda = QStringLiteral("No hay movimientos con esa búsqueda.");
    f.cargaReporte = true;
    return f;
  }();
  return familia;
}

const FamiliaReporte& FamiliaCostosGestion() {
  static const FamiliaReporte familia = [] {
    FamiliaReporte f;
    f.columnas = &Columnas;
    f.columnaInicial = 1;
    // "Forma F./Pres." is 20 twips wider than 1220 so that its title fits the
    // program's font.
    f.titular = [](const EstadoReporteAlmacen&) {
      DisenoGrillaReporte d{{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                             QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Total")},
                            {0, 800, 1900, 1240, 980, 1200}};
      for (const QString& mes : kMeses) {
        d.titulos << mes;
        d.anchos << 1000;
      }
      return d;
    };
    f.consultar = [](const EstadoReporteAlmacen& e, const BusquedaReporte* b) { return Consultar(e, b, true); };
    f.mensajeVacio = QStringLiteral("No hay costos registrados.");
    f.mensajeVacioBusqueda = QStringLiteral("No hay costos con esa búsqueda.");
    f.cargaReporte = true;
    // The values with two decimals and no separator; then the totals row,
    // whose sums above 999 carry one.
    f.completar = [](Grilla& grilla, EstadoReporteAlmacen&, const BusquedaReporte*) {
      FormatearColumnaValores(grilla, ColumnasValor());
      AgregarFilaTotal(grilla, ColumnasValor());
    };
    return f;
  }();
  return familia;
}

}  // namespace almacen
