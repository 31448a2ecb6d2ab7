#pragma once
// A chart of a report sheet drawn with Qt Charts, for the print preview and
// its pages (VistaHoja.h): the series and categories are read from the
// sheet's cells as they are at the moment of drawing (HojaGrafico.h).

#include <QRectF>
#include <QSizeF>
#include <memory>

class Hoja;
struct GraficoHoja;
class QPainter;

class QChart;

namespace plataforma {

// The chart as a Qt chart, not yet laid out.
std::unique_ptr<QChart> CrearGraficoQt(const Hoja& hoja, const GraficoHoja& grafico);

// Draws the chart into `destino` (the painter's pixels). The chart is laid
// out at `tamano` (pixels of a 96 ppi screen, so that its texts keep their
// sizes in points against the chart) and then scaled to `destino`.
void DibujarGrafico(QPainter& pintor, const Hoja& hoja, const GraficoHoja& grafico, const QRectF& destino,
                    const QSizeF& tamano);

}  // namespace plataforma
