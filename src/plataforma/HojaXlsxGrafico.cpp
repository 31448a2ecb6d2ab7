/*
 * Turns each chart of a report sheet into a native chart of the libxlsxwriter workbook, with
 * series that point at the sheet's cell ranges by the sheet's name. LeerDatosGrafico decides which
 * series are kept, so the file plots what the preview draws. The chart is scaled to cover its
 * place block of columns and rows. It is called while the book is being written, and any library
 * error is returned at once for the caller to report.
 */
#include "plataforma/HojaXlsxGrafico.h"

#include "plataforma/Hoja.h"
#include "plataforma/HojaGrafico.h"

namespace plataforma {

namespace {

// The size a spreadsheet gives a chart before it is scaled, in pixels.
constexpr double kAnchoGrafico = 480;
// Default size in pixels of a chart before scaling, as used for x_scale and y_scale below.
constexpr double kAltoGrafico = 288;
// A row without a height of its own, in points.
constexpr double kAltoFilaXlsx = 15;

// A column's width in characters as pixels, as a spreadsheet lays it out.
double PixelesAncho(double caracteres) { return caracteres <= 0 ? 0 : caracteres * 7 + 5; }

// The return after the switch covers values outside the enum's three types.
uint8_t TipoXlsx(GraficoHoja::Tipo tipo) {
  switch (tipo) {
    case GraficoHoja::Tipo::Columnas:
      return LXW_CHART_COLUMN;
    case GraficoHoja::Tipo::Lineas:
      return LXW_CHART_LINE;
    case GraficoHoja::Tipo::Barras100:
      return LXW_CHART_BAR_STACKED_PERCENT;
  }
  return LXW_CHART_COLUMN;
}

}  // namespace

lxw_error EscribirGraficosXlsx(const Hoja& hoja, lxw_workbook* libro, lxw_worksheet* hojaXlsx) {
  // The sheet name is kept as bytes for the whole loop because every range of every chart refers
  // to the sheet by it.
  const QByteArray nombreHoja = hoja.Nombre().toUtf8();
  for (const GraficoHoja& g : hoja.Graficos()) {
    lxw_chart* grafico = workbook_add_chart(libro, TipoXlsx(g.tipo));
    if (!grafico) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (!g.titulo.isEmpty()) chart_title_set_name(grafico, g.titulo.toUtf8().constData());
    chart_legend_set_position(grafico, LXW_CHART_LEGEND_BOTTOM);

    // The series that have values to plot, as the preview draws them.
    const DatosGrafico datos = LeerDatosGrafico(hoja, g);
    for (const auto& leida : datos.series) {
      // indice maps a series that was kept back to its template series, whose ranges are what the
      // file refers to.
      const SerieGrafico& s = g.series.at(leida.indice);
      lxw_chart_series* serie = chart_add_series(grafico, nullptr, nullptr);
      if (!serie) return LXW_ERROR_MEMORY_MALLOC_FAILED;
      // A first row of 0 means no categories were given, so none are set.
      if (s.categorias.fila1 > 0) {
        chart_series_set_categories(serie, nombreHoja.constData(), lxw_row_t(s.categorias.fila1 - 1),
                                    lxw_col_t(s.categorias.col1 - 1), lxw_row_t(s.categorias.fila2 - 1),
                                    lxw_col_t(s.categorias.col2 - 1));
      }
      chart_series_set_values(serie, nombreHoja.constData(), lxw_row_t(s.valores.fila1 - 1),
                              lxw_col_t(s.valores.col1 - 1), lxw_row_t(s.valores.fila2 - 1),
                              lxw_col_t(s.valores.col2 - 1));
      // A name taken from a cell is referenced rather than copied, so the file shows whatever that
      // cell holds. A fixed text is used only when there is no name cell.
      if (s.celdaNombre) {
        chart_series_set_name_range(serie, nombreHoja.constData(), lxw_row_t(s.celdaNombre->fila1 - 1),
                                    lxw_col_t(s.celdaNombre->col1 - 1));
      } else if (!s.nombre.isEmpty()) {
        chart_series_set_name(serie, s.nombre.toUtf8().constData());
      }
    }
    // A chart with nothing to plot still takes its place, empty.
    if (datos.series.isEmpty()) {
      // Uses the first template series, which must exist since a chart without series does not
      // pass validation.
      lxw_chart_series* serie = chart_add_series(grafico, nullptr, nullptr);
      if (!serie) return LXW_ERROR_MEMORY_MALLOC_FAILED;
      const SerieGrafico& s = g.series.first();
      chart_series_set_values(serie, nombreHoja.constData(), lxw_row_t(s.valores.fila1 - 1),
                              lxw_col_t(s.valores.col1 - 1), lxw_row_t(s.valores.fila2 - 1),
                              lxw_col_t(s.valores.col2 - 1));
    }

    double ancho = 0;
    // Column widths are converted to pixels. For example, a width of 8.43 gives 8.43×7+5 ≈ 64 px,
    // and eight such columns give 512 px, so x_scale ≈ 1.07.
    for (int c = g.lugar.col1; c <= g.lugar.col2; ++c) ancho += PixelesAncho(hoja.AnchoColumna(c));
    double alto = 0;
    for (int f = g.lugar.fila1; f <= g.lugar.fila2; ++f)
      alto += (hoja.AltoFila(f) > 0 ? hoja.AltoFila(f) : kAltoFilaXlsx) * 4.0 / 3.0;
    lxw_chart_options opciones{};
    opciones.x_scale = ancho / kAnchoGrafico;
    opciones.y_scale = alto / kAltoGrafico;
    // The chart moves and resizes with the cells under it when rows are inserted later in the
    // spreadsheet.
    opciones.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    if (const lxw_error e = worksheet_insert_chart_opt(hojaXlsx, lxw_row_t(g.lugar.fila1 - 1),
                                                       lxw_col_t(g.lugar.col1 - 1), grafico, &opciones)) {
      return e;
    }
  }
  return LXW_NO_ERROR;
}

}  // namespace plataforma
