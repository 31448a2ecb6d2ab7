#include "plataforma/VistaGrafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalPercentBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "plataforma/Hoja.h"
#include "plataforma/HojaGrafico.h"

namespace plataforma {

namespace {

// Series colours in a spreadsheet's usual order, so that the preview and the
// workbook look alike; series keep theirs when an empty one is left out.
const QList<QColor>& ColoresSeries() {
  static const QList<QColor> colores{QColor(0x44, 0x72, 0xC4), QColor(0xED, 0x7D, 0x31), QColor(0xA5, 0xA5, 0xA5),
                                     QColor(0xFF, 0xC0, 0x00), QColor(0x5B, 0x9B, 0xD5), QColor(0x70, 0xAD, 0x47)};
  return colores;
}

QColor ColorSerie(int indice) { return ColoresSeries().at(indice % ColoresSeries().size()); }

// The category axis takes each text once and no empty one: blanks and
// repeats are told apart by trailing spaces, which do not show.
QStringList CategoriasUnicas(const QStringList& categorias) {
  QStringList unicas;
  for (QString c : categorias) {
    if (c.isEmpty()) c = QStringLiteral(" ");
    while (unicas.contains(c)) c += QLatin1Char(' ');
    unicas << c;
  }
  return unicas;
}

// The bar series of every data series, each in its colour, on the chart
// with the categories along `ladoCategorias` and the values along the other
// side.
void AgregarBarras(QChart& chart, QAbstractBarSeries* barras, const DatosGrafico& datos, QAbstractAxis* ejeCategorias,
                   Qt::Alignment ladoCategorias, QAbstractAxis* ejeValores, Qt::Alignment ladoValores) {
  for (const auto& s : datos.series) {
    auto* conjunto = new QBarSet(s.nombre);
    conjunto->setColor(ColorSerie(s.indice));
    conjunto->setBorderColor(ColorSerie(s.indice));
    for (double v : s.valores) conjunto->append(v);
    barras->append(conjunto);
  }
  chart.addSeries(barras);
  chart.addAxis(ejeCategorias, ladoCategorias);
  chart.addAxis(ejeValores, ladoValores);
  barras->attachAxis(ejeCategorias);
  barras->attachAxis(ejeValores);
}

}  // namespace

std::unique_ptr<QChart> CrearGraficoQt(const Hoja& hoja, const GraficoHoja& grafico) {
  auto chart = std::make_unique<QChart>();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setTheme(QChart::ChartThemeLight);
  chart->setBackgroundRoundness(0);
  chart->setTitle(grafico.titulo);
  QFont titulo(hoja.FuenteHoja());
  titulo.setPointSizeF(12);
  titulo.setBold(true);
  chart->setTitleFont(titulo);
  QFont texto(hoja.FuenteHoja());
  texto.setPointSizeF(8);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(texto);

  const DatosGrafico datos = LeerDatosGrafico(hoja, grafico);
  const QStringList categorias = CategoriasUnicas(datos.categorias);
  auto* ejeCategorias = new QBarCategoryAxis;
  ejeCategorias->append(categorias);
  ejeCategorias->setLabelsFont(texto);
  auto* ejeValores = new QValueAxis;
  ejeValores->setLabelsFont(texto);
  // Counts without decimals, fractions with those they need.
  ejeValores->setLabelFormat(QStringLiteral("%g"));
  double maximo = 0;
  for (const auto& s : datos.series)
    for (double v : s.valores) maximo = std::max(maximo, v);

  switch (grafico.tipo) {
    case GraficoHoja::Tipo::Columnas: {
      AgregarBarras(*chart, new QBarSeries, datos, ejeCategorias, Qt::AlignBottom, ejeValores, Qt::AlignLeft);
      ejeValores->setRange(0, maximo > 0 ? maximo : 1);
      ejeValores->applyNiceNumbers();
      break;
    }
    case GraficoHoja::Tipo::Lineas: {
      chart->addAxis(ejeCategorias, Qt::AlignBottom);
      chart->addAxis(ejeValores, Qt::AlignLeft);
      for (const auto& s : datos.series) {
        auto* linea = new QLineSeries;
        linea->setName(s.nombre);
        QPen pluma(ColorSerie(s.indice));
        pluma.setWidthF(2);
        linea->setPen(pluma);
        for (int i = 0; i < s.valores.size(); ++i) linea->append(i, s.valores.at(i));
        chart->addSeries(linea);
        linea->attachAxis(ejeCategorias);
        linea->attachAxis(ejeValores);
      }
      ejeValores->setRange(0, maximo > 0 ? maximo : 1);
      ejeValores->applyNiceNumbers();
      break;
    }
    case GraficoHoja::Tipo::Barras100: {
      AgregarBarras(*chart, new QHorizontalPercentBarSeries, datos, ejeCategorias, Qt::AlignLeft, ejeValores,
                    Qt::AlignBottom);
      ejeValores->setRange(0, 100);
      ejeValores->setLabelFormat(QStringLiteral("%.0f%%"));
      break;
    }
  }
  return chart;
}

void DibujarGrafico(QPainter& pintor, const Hoja& hoja, const GraficoHoja& grafico, const QRectF& destino,
                    const QSizeF& tamano) {
  if (destino.isEmpty() || tamano.isEmpty()) return;
  QGraphicsScene escena;
  QChart* chart = CrearGraficoQt(hoja, grafico).release();
  escena.addItem(chart);  // the scene owns it from here
  chart->setGeometry(QRectF(QPointF(0, 0), tamano));
  escena.setSceneRect(QRectF(QPointF(0, 0), tamano));
  pintor.save();
  escena.render(&pintor, destino, QRectF(QPointF(0, 0), tamano), Qt::IgnoreAspectRatio);
  pintor.restore();
}

}  // namespace plataforma
