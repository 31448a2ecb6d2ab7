/*
 * Builds the sheet's charts from a template's chart entries, checks their shape, and later reads
 * their data back out of a filled sheet. LeerGraficosPlantilla turns each entry's blocks into
 * ranges with LeerBloqueGrafico and then applies ValidarGrafico, the same check
 * Hoja::AgregarGrafico uses. LeerDatosGrafico walks each series' one-row or one-column ranges cell
 * by cell, turning values into numbers with NumeroCelda and categories and names into text with
 * TextoCelda. It then pads the categories and every series to one common length.
 */
#include "plataforma/HojaGrafico.h"

#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace plataforma {

namespace {

// A block "fila", "col", "filas", "cols" of a chart entry.
bool LeerBloqueGrafico(const QJsonValue& v, RangoHoja* r) {
  if (!v.isObject()) return false;
  const QJsonObject o = v.toObject();
  const int fila = o.value(QStringLiteral("fila")).toInt(0);
  const int col = o.value(QStringLiteral("col")).toInt(0);
  // A missing "fila" or "col" reads as 0 and is refused, while a missing size reads as 1.
  const int filas = o.value(QStringLiteral("filas")).toInt(1);
  const int cols = o.value(QStringLiteral("cols")).toInt(1);
  // The bound is written as fila > max - filas + 1 so that no sum can overflow. For example, row
  // 1048576 with 1 row fits, but with 2 rows it is refused.
  if (fila < 1 || col < 1 || filas < 1 || cols < 1 || fila > Hoja::kMaxFilas - filas + 1 ||
      col > Hoja::kMaxColumnas - cols + 1) {
    return false;
  }
  *r = RangoHoja{fila, col, fila + filas - 1, col + cols - 1};
  return true;
}

bool DentroHoja(const RangoHoja& r) {
  return r.fila1 >= 1 && r.col1 >= 1 && r.fila2 >= r.fila1 && r.col2 >= r.col1 && r.fila2 <= Hoja::kMaxFilas &&
         r.col2 <= Hoja::kMaxColumnas;
}

// A single cell also counts as one row.
bool UnaLinea(const RangoHoja& r) { return DentroHoja(r) && (r.fila1 == r.fila2 || r.col1 == r.col2); }

// Gives the count of cells along the longer side. For example, rows 2–6 of one column give 5.
int Largo(const RangoHoja& r) { return std::max(r.fila2 - r.fila1, r.col2 - r.col1) + 1; }

// The cells of a one-row or one-column range, in order.
QList<QPair<int, int>> Celdas(const RangoHoja& r) {
  QList<QPair<int, int>> celdas;
  // A range cleared to RangoHoja{} by EliminarFilas yields no cells.
  if (r.fila1 < 1) return celdas;
  for (int f = r.fila1; f <= r.fila2; ++f)
    for (int c = r.col1; c <= r.col2; ++c) celdas.append({f, c});
  return celdas;
}

// The text a category or a series name shows: numbers without trailing
// zeros, as a spreadsheet's general format.
QString TextoCelda(const QVariant& v) {
  if (!v.isValid()) return QString();
  if (v.typeId() == QMetaType::QString) return v.toString();
  // Uses the C locale, so the decimal point is always '.', and 15 significant digits, so 12.0
  // shows as "12" and 2.50 as "2.5".
  if (const auto n = NumeroCelda(v)) return QLocale::c().toString(*n, 'g', 15);
  return v.toString();
}

}  // namespace

std::optional<double> NumeroCelda(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      // Only these numeric types convert directly. Other types, such as bool, give no number.
      return valor.toDouble();
    case QMetaType::QString: {
      // A plain number: an optional sign, digits (in groups of three
      // separated by commas, or not), a decimal point and its digits.
      static const QRegularExpression numero(
          QStringLiteral(R"(^\s*([-+]?(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?|[-+]?\.\d+)\s*$)"));
      // For example, "1,234.5" becomes 1234.5 once the commas are removed, " -.5 " becomes -0.5,
      // and "1,23" does not match and gives no number.
      const auto m = numero.match(valor.toString());
      if (!m.hasMatch()) return std::nullopt;
      bool bien = false;
      const double x = m.captured(1).remove(QLatin1Char(',')).toDouble(&bien);
      // A conversion that Qt refuses after a match also gives no number.
      if (!bien) return std::nullopt;
      return x;
    }
    default:
      return std::nullopt;
  }
}

QString ValidarGrafico(const GraficoHoja& grafico) {
  // Returns the first problem found, or an empty text when the chart is valid.
  if (!DentroHoja(grafico.lugar)) return QStringLiteral("lugar del gráfico fuera de la hoja");
  if (grafico.series.isEmpty()) return QStringLiteral("gráfico sin series");
  for (const SerieGrafico& s : grafico.series) {
    if (!UnaLinea(s.valores) || !UnaLinea(s.categorias)) {
      return QStringLiteral("los rangos de una serie deben ser una fila o una columna de la hoja");
    }
    // The two ranges need only the same number of cells, so one may be a row and the other a
    // column.
    if (Largo(s.valores) != Largo(s.categorias)) {
      return QStringLiteral("las categorías y los valores de una serie no tienen el mismo largo");
    }
    if (s.celdaNombre &&
        !(DentroHoja(*s.celdaNombre) && Largo(*s.celdaNombre) == 1 && s.celdaNombre->fila1 == s.celdaNombre->fila2)) {
      return QStringLiteral("el nombre de una serie debe ser una celda");
    }
  }
  return QString();
}

// Stops at the first bad entry, and the charts read before it stay in `graficos`. An entry that is
// not an object has an empty type and fails as an unknown type.
bool LeerGraficosPlantilla(const QJsonArray& entradas, QList<GraficoHoja>* graficos, QString* motivo) {
  for (const auto& v : entradas) {
    const QJsonObject o = v.toObject();
    GraficoHoja g;
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    if (tipo == QLatin1String("columnas")) {
      g.tipo = GraficoHoja::Tipo::Columnas;
    } else if (tipo == QLatin1String("lineas")) {
      g.tipo = GraficoHoja::Tipo::Lineas;
    } else if (tipo == QLatin1String("barras100")) {
      g.tipo = GraficoHoja::Tipo::Barras100;
    } else {
      *motivo = QStringLiteral("tipo de gráfico desconocido: %1").arg(tipo);
      return false;
    }
    g.titulo = o.value(QStringLiteral("titulo")).toString();
    if (!LeerBloqueGrafico(o.value(QStringLiteral("lugar")), &g.lugar)) {
      *motivo = QStringLiteral("lugar del gráfico fuera de la hoja");
      return false;
    }
    // A missing "series" gives no series, so the validation below refuses the chart.
    for (const auto& vs : o.value(QStringLiteral("series")).toArray()) {
      const QJsonObject os = vs.toObject();
      SerieGrafico s;
      const QJsonValue nombre = os.value(QStringLiteral("nombre"));
      if (nombre.isObject()) {
        RangoHoja celda;
        if (!LeerBloqueGrafico(nombre, &celda)) {
          *motivo = QStringLiteral("nombre de serie fuera de la hoja");
          return false;
        }
        s.celdaNombre = celda;
      } else {
        s.nombre = nombre.toString();
      }
      if (!LeerBloqueGrafico(os.value(QStringLiteral("categorias")), &s.categorias) ||
          !LeerBloqueGrafico(os.value(QStringLiteral("valores")), &s.valores)) {
        *motivo = QStringLiteral("rango de serie fuera de la hoja");
        return false;
      }
      g.series.append(s);
    }
    if (const QString falla = ValidarGrafico(g); !falla.isEmpty()) {
      *motivo = falla;
      return false;
    }
    graficos->append(g);
  }
  return true;
}

DatosGrafico LeerDatosGrafico(const Hoja& hoja, const GraficoHoja& grafico) {
  DatosGrafico datos;
  // The categories are the first series' (a spreadsheet does the same).
  if (!grafico.series.isEmpty()) {
    for (const auto& [f, c] : Celdas(grafico.series.first().categorias))
      datos.categorias << TextoCelda(hoja.Valor(f, c));
  }
  for (int i = 0; i < grafico.series.size(); ++i) {
    const SerieGrafico& s = grafico.series.at(i);
    DatosGrafico::Serie serie;
    serie.indice = i;
    serie.nombre = s.celdaNombre ? TextoCelda(hoja.Valor(s.celdaNombre->fila1, s.celdaNombre->col1)) : s.nombre;
    // The fallback is numbered from 1 by the series' place in the chart.
    if (serie.nombre.isEmpty()) serie.nombre = QStringLiteral("Serie %1").arg(i + 1);
    bool alguno = false;
    for (const auto& [f, c] : Celdas(s.valores)) {
      const QVariant v = hoja.Valor(f, c);
      // A series whose cells are all empty is left out. `indice` keeps its place in the chart, and
      // a cell that holds text but not a number counts as 0.
      alguno = alguno || v.isValid();
      serie.valores << NumeroCelda(v).value_or(0);
    }
    if (alguno) datos.series.append(serie);
  }
  // Values and categories of the same length, whatever rows went.
  int largo = int(datos.categorias.size());
  for (const auto& s : datos.series) largo = std::max(largo, int(s.valores.size()));
  while (datos.categorias.size() < largo) datos.categorias << QString();
  for (auto& s : datos.series)
    while (s.valores.size() < largo) s.valores << 0;
  return datos;
}

}  // namespace plataforma
