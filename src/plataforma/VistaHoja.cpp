/*
 * Lays a report sheet out on pages, draws it with a QPainter, and offers it in Qt's print preview
 * window. DibujoHoja first works out column edges and row heights in points and shrinks the sheet
 * to the page's width. It then splits the rows into pages, keeping each chart's rows together and
 * repeating title rows at the top of later pages, and draws every cell in its style with the
 * charts over their cells. MostrarVistaPreliminar connects that drawing to the preview, replaces
 * the print action with one that checks for a printer, and adds a PDF export. When
 * respuestas::Activa() holds, it only records the view in a shared state that the vistas functions
 * read and reset.
 */
#include "plataforma/VistaHoja.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QToolBar>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plataforma/Cuadros.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Hoja.h"
#include "plataforma/VistaGrafico.h"

namespace plataforma {

namespace {

// Shared by MostrarVistaPreliminar, HayImpresoraParaPapel and the vistas functions: the views
// recorded instead of shown, and the printer answer used in place of the system's list.
struct EstadoVistas {
  QList<vistas::Vista> mostradas;
  bool impresora = true;
};

// A function-local static, built on first use and kept for the program's life.
EstadoVistas& Estado() {
  static EstadoVistas estado;
  return estado;
}

// A column's width in characters as points, the way a spreadsheet lays it
// out (7 pixels a character and 5 of padding, at 96 pixels an inch).
double PuntosAncho(double caracteres) { return caracteres <= 0 ? 0 : (caracteres * 7 + 5) * 0.75; }

// The text a cell shows: numbers by their format's decimals and thousands.
QString TextoVisible(const QVariant& valor, const QString& formato) {
  // An invalid value gives an empty text, so the cell draws no text at all.
  if (!valor.isValid()) return QString();
  const auto tipo = valor.typeId();
  const bool numero = tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::LongLong ||
                      tipo == QMetaType::ULongLong || tipo == QMetaType::Double || tipo == QMetaType::Float;
  if (!numero) return valor.toString();
  const double x = valor.toDouble();
  // With no format, C-locale digits with up to 15 significant places: 0.1 gives "0.1", 1234567
  // gives "1234567".
  if (formato.isEmpty()) return QLocale::c().toString(x, 'g', 15);
  // Decimals are the zeros right after the first point: "#,##0.00" gives 2, "0.0#" gives 1, "0"
  // gives 0.
  const int punto = formato.indexOf(QLatin1Char('.'));
  int decimales = 0;
  if (punto >= 0) {
    while (punto + 1 + decimales < formato.size() && formato.at(punto + 1 + decimales) == QLatin1Char('0')) ++decimales;
  }
  QLocale local = QLocale::c();
  // Grouping is used only when the format holds a comma: 1234.5 gives "1,234.50" with "#,##0.00"
  // and "1234.50" with "0.00".
  if (!formato.contains(QLatin1Char(',')))
    local.setNumberOptions(QLocale::OmitGroupSeparator);
  else
    local.setNumberOptions(QLocale::DefaultNumberOptions);
  return local.toString(x, 'f', decimales);
}

// The same numeric types TextoVisible tests; it decides the General alignment.
bool EsNumero(const QVariant& v) {
  const auto t = v.typeId();
  return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong ||
         t == QMetaType::Double || t == QMetaType::Float;
}

// One layout and drawing of a sheet on one painter, built per call. Geometry is kept in sheet
// points, and u_ turns it into device pixels once Dibujar has set the scale.
class DibujoHoja {
 public:
  DibujoHoja(const Hoja& hoja, QPainter& pintor, double ppp) : hoja_(hoja), pintor_(&pintor), ppp_(ppp) {
    filas_ = hoja.UltimaFila();
    columnas_ = hoja.UltimaColumna();
    // Example: widths of 10 and 8 characters give 56.25 and 45.75 points, so x_ is {0, 56.25, 102,
    // 0}.
    x_.assign(std::size_t(columnas_) + 2, 0);
    for (int c = 1; c <= columnas_; ++c)
      x_[std::size_t(c)] = x_[std::size_t(c) - 1] + PuntosAncho(hoja.AnchoColumna(c));
    alto_.assign(std::size_t(filas_) + 1, 0);
    // Scales 12.75 points by the sheet's font size over 10: a size of 11 gives 14.025.
    const double predeterminado = 12.75 * hoja.TamanoHoja() / 10.0;
    for (int f = 1; f <= filas_; ++f) alto_[std::size_t(f)] = hoja.AltoFila(f) > 0 ? hoja.AltoFila(f) : predeterminado;
  }

  int Dibujar(const QSizeF& tamanoPagina, const std::function<void()>& nuevaPagina,
              const std::function<void()>& avance) {
    avance_ = avance;
    const double anchoHoja = x_[std::size_t(columnas_)];
    // The sheet is only ever shrunk: 800 points on a 500-point page give 0.625, and a narrower
    // sheet stays at 1.
    escala_ = anchoHoja > tamanoPagina.width() && anchoHoja > 0 ? tamanoPagina.width() / anchoHoja : 1.0;
    // Example: at 1200 ppi and a scale of 0.625, each sheet point is 1200 / 72 × 0.625 ≈ 10.42
    // pixels.
    u_ = ppp_ / 72.0 * escala_;
    // An empty sheet still counts as one page with nothing drawn; the scale is set before this, so
    // it is valid either way.
    if (filas_ == 0 || columnas_ == 0) return 1;
    const double altoPagina = tamanoPagina.height();

    const PaginaHoja& pagina = hoja_.Pagina();
    // Clamped to the sheet's rows; rep1 of 0 means no rows repeat.
    const int rep1 = std::min(pagina.filaRepetida1, filas_);
    const int rep2 = std::min(pagina.filaRepetida2, filas_);
    double altoRepetidas = 0;
    for (int f = rep1; rep1 > 0 && f <= rep2; ++f) altoRepetidas += alto_[std::size_t(f)];

    // The page's height in sheet points, since the sheet is drawn scaled.
    const double disponible = altoPagina / escala_;
    int paginas = 0;
    int f = 1;
    while (f <= filas_) {
      // Repeated rows head only the second and later pages, only once the rows are past them, and
      // only while they take less than half a page.
      const bool repetir = paginas > 0 && rep1 > 0 && f > rep2 && altoRepetidas < disponible / 2;
      const double cabe = disponible - (repetir ? altoRepetidas : 0);
      const int desde = f;
      double usado = 0;
      // A page's first row is always placed, even if taller than the page, so the loop always
      // advances. Later rows must fit by AltoBloque, which moves a chart's first row to the next
      // page when the chart would not fit whole.
      while (f <= filas_ && (f == desde || usado + AltoBloque(f) <= cabe)) {
        usado += alto_[std::size_t(f)];
        ++f;
      }
      // New pages are asked for only between pages, since the painter's device already stands on
      // the first one.
      if (paginas > 0) nuevaPagina();
      double y = 0;
      if (repetir) y = DibujarFilas(rep1, rep2, y);
      DibujarFilas(desde, f - 1, y);
      ++paginas;
    }
    return paginas;
  }

 private:
  // A linear scan that returns the first merged range holding the cell.
  const RangoHoja* Combinada(int f, int c) const {
    for (const RangoHoja& r : hoja_.Combinadas()) {
      if (r.Contiene(f, c)) return &r;
    }
    return nullptr;
  }

  // The height that must fit on the page for row f to begin there: the row,
  // or a chart that begins on it whole.
  double AltoBloque(int f) const {
    double alto = alto_[std::size_t(f)];
    for (const GraficoHoja& g : hoja_.Graficos()) {
      if (g.lugar.fila1 == f) alto = std::max(alto, AltoFilas(g.lugar.fila1, g.lugar.fila2));
    }
    return alto;
  }

  // Clamped to the sheet's last row, so a chart reaching past it counts only the rows that exist.
  double AltoFilas(int desde, int hasta) const {
    double alto = 0;
    for (int g = desde; g <= std::min(hasta, filas_); ++g) alto += alto_[std::size_t(g)];
    return alto;
  }

  QRectF Rect(double x, double y, double ancho, double alto) const {
    return QRectF(x * u_, y * u_, ancho * u_, alto * u_);
  }

  // Draws the rows desde..hasta from the height y (points) down; returns the
  // height below them.
  double DibujarFilas(int desde, int hasta, double y) {
    // arriba[i] is the top of row desde + i; its last entry is the bottom of hasta.
    std::vector<double> arriba(std::size_t(hasta - desde) + 2, y);
    for (int f = desde; f <= hasta; ++f)
      arriba[std::size_t(f - desde) + 1] = arriba[std::size_t(f - desde)] + alto_[std::size_t(f)];
    for (int f = desde; f <= hasta; ++f) {
      for (int c = 1; c <= columnas_; ++c) {
        double ancho = x_[std::size_t(c)] - x_[std::size_t(c) - 1];
        double alto = alto_[std::size_t(f)];
        if (const RangoHoja* r = Combinada(f, c)) {
          // A merged range is drawn once, from its first column, either on its first row or on the
          // first row of a later page it continues onto. Its height is cut at hasta, so a split
          // range is drawn again, text included, on the next page.
          if (f != r->fila1 && f != desde) continue;
          if (c != r->col1) continue;
          ancho = x_[std::size_t(r->col2)] - x_[std::size_t(r->col1) - 1];
          alto = 0;
          for (int g = f; g <= std::min(r->fila2, hasta); ++g) alto += alto_[std::size_t(g)];
        }
        // Columns of no width draw nothing.
        if (ancho <= 0) continue;
        DibujarCelda(f, c, Rect(x_[std::size_t(c) - 1], arriba[std::size_t(f - desde)], ancho, alto));
      }
      // Called once per drawn row, repeated rows included.
      if (avance_) avance_();
    }
    // The charts that begin on these rows, over the cells of their place.
    for (const GraficoHoja& g : hoja_.Graficos()) {
      // Only charts beginning on these rows are drawn, and none whose last column lies past the
      // sheet.
      if (g.lugar.fila1 < desde || g.lugar.fila1 > hasta || g.lugar.col2 > columnas_) continue;
      const double ancho = x_[std::size_t(g.lugar.col2)] - x_[std::size_t(g.lugar.col1) - 1];
      const double alto = AltoFilas(g.lugar.fila1, g.lugar.fila2);
      // Laid out as on a screen of 96 pixels an inch, 4/3 of a pixel a point.
      DibujarGrafico(*pintor_, hoja_, g,
                     Rect(x_[std::size_t(g.lugar.col1) - 1], arriba[std::size_t(g.lugar.fila1 - desde)], ancho, alto),
                     QSizeF(ancho, alto) * 4.0 / 3.0);
    }
    return arriba.back();
  }

  void DibujarCelda(int f, int c, const QRectF& rect) {
    const EstiloHoja& e = hoja_.Estilo(hoja_.EstiloCelda(f, c));
    if (e.fondo.isValid()) pintor_->fillRect(rect, e.fondo);

    const QVariant valor = hoja_.Valor(f, c);
    const QString texto = TextoVisible(valor, e.formato);
    if (!texto.isEmpty()) {
      QFont fuente(e.fuente.isEmpty() ? hoja_.FuenteHoja() : e.fuente);
      // Scaled by escala_ alone: the painter's device turns points into its own pixels.
      fuente.setPointSizeF((e.tamano > 0 ? e.tamano : hoja_.TamanoHoja()) * escala_);
      fuente.setBold(e.negrita);
      fuente.setItalic(e.cursiva);
      fuente.setUnderline(e.subrayada);
      pintor_->setFont(fuente);
      pintor_->setPen(e.color.isValid() ? e.color : QColor(Qt::black));

      Qt::Alignment alineacion;
      switch (e.horizontal) {
        case EstiloHoja::Horizontal::General:
          // General alignment puts numbers on the right and all other values on the left.
          alineacion = EsNumero(valor) ? Qt::AlignRight : Qt::AlignLeft;
          break;
        case EstiloHoja::Horizontal::Izquierda:
          alineacion = Qt::AlignLeft;
          break;
        case EstiloHoja::Horizontal::Centro:
          alineacion = Qt::AlignHCenter;
          break;
        case EstiloHoja::Horizontal::Derecha:
          alineacion = Qt::AlignRight;
          break;
      }
      switch (e.vertical) {
        case EstiloHoja::Vertical::Abajo:
          alineacion |= Qt::AlignBottom;
          break;
        case EstiloHoja::Vertical::Centro:
          alineacion |= Qt::AlignVCenter;
          break;
        case EstiloHoja::Vertical::Arriba:
          alineacion |= Qt::AlignTop;
          break;
      }
      // Two sheet points of padding on each side.
      const double margen = 2 * u_;
      QRectF caja = rect.adjusted(margen, 0, -margen, 0);
      // A left-aligned text runs on over the empty cells to its right.
      if (!e.ajustar && (alineacion & Qt::AlignLeft) && !Combinada(f, c)) {
        // Measured on the painter's device, so the width is in the same pixels as caja.
        const double necesario = QFontMetricsF(fuente, pintor_->device()).horizontalAdvance(texto);
        for (int d = c + 1; d <= columnas_ && caja.width() < necesario; ++d) {
          // The run stops at the first neighbour that holds a value or is merged.
          if (hoja_.Valor(f, d).isValid() || Combinada(f, d)) break;
          caja.setRight(caja.right() + (x_[std::size_t(d)] - x_[std::size_t(d) - 1]) * u_);
        }
      }
      pintor_->save();
      pintor_->setClipRect(caja);
      // The clip keeps text that still does not fit inside caja.
      pintor_->drawText(caja, int(alineacion) | (e.ajustar ? Qt::TextWordWrap : 0), texto);
      pintor_->restore();
    }

    if (e.borde > 0) {
      QPen pluma(Qt::black);
      // A border of 2 is 1 point wide; any other positive value is 0.5 point.
      pluma.setWidthF((e.borde == 2 ? 1.0 : 0.5) * u_);
      pintor_->setPen(pluma);
      pintor_->setBrush(Qt::NoBrush);
      pintor_->drawRect(rect);
    }
  }

  const Hoja& hoja_;
  QPainter* pintor_;
  double ppp_;         // device pixels per inch
  double escala_ = 1;  // the sheet scaled down to the page's width
  int filas_ = 0;
  int columnas_ = 0;
  std::vector<double> x_;     // left edge of column c at c - 1, in points
  std::vector<double> alto_;  // height of row f at f, in points
  double u_ = 1;              // device pixels per point of the sheet
  std::function<void()> avance_;
};

}  // namespace

int DibujarHoja(const Hoja& hoja, QPainter& pintor, const QSizeF& pagina, double ppp,
                const std::function<void()>& nuevaPagina, const std::function<void()>& avance) {
  // Returns the number of pages drawn.
  return DibujoHoja(hoja, pintor, ppp).Dibujar(pagina, nuevaPagina, avance);
}

int DibujarHoja(const Hoja& hoja, QPagedPaintDevice* dispositivo, const std::function<void()>& avance) {
  const double ppp = dispositivo->logicalDpiY();
  // The printable area in device pixels, converted to points by × 72 / ppp for the layout.
  const QRectF area = dispositivo->pageLayout().paintRectPixels(int(ppp));
  QPainter pintor(dispositivo);
  // A painter that could not start gives 0 pages, which the PDF action reports as a failure.
  if (!pintor.isActive()) return 0;
  return DibujarHoja(
      hoja, pintor, area.size() * 72.0 / ppp, ppp, [dispositivo] { dispositivo->newPage(); }, avance);
}

QString LineaArchivoReporte(const QString& archivo) {
  return QStringLiteral("El reporte se guardó en el archivo: ") + QDir::toNativeSeparators(archivo);
}

bool HayImpresoraParaPapel(const QString& sinImpresora) {
  // Under respuestas::Activa() the answer comes from SimularImpresora instead of the installed
  // printers.
  const bool hay = respuestas::Activa() ? Estado().impresora : !QPrinterInfo::availablePrinters().isEmpty();
  if (!hay) MostrarAdvertencia(sinImpresora);
  return hay;
}

bool MostrarVistaPreliminar(const Hoja& hoja, const QString& titulo, const QString& archivo,
                            const QString& sinImpresora, const std::function<void()>& avance) {
  const QString linea = LineaArchivoReporte(archivo);
  // Records the view's sheet size, chart count and texts, shows nothing, and reports success.
  if (respuestas::Activa()) {
    Estado().mostradas.append(vistas::Vista{titulo, linea, hoja.UltimaFila(), hoja.UltimaColumna(),
                                            int(hoja.Graficos().size()), sinImpresora});
    return true;
  }

  // The window keeps its own copy of the sheet and its printer, and lives on
  // after this call until the user closes it. With no printer installed the
  // printer is Qt's PDF writer, which the preview still draws on.
  auto copia = std::make_shared<Hoja>(hoja);
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  auto* impresora = predeterminada.isNull() ? new QPrinter(QPrinter::HighResolution)
                                            : new QPrinter(predeterminada, QPrinter::HighResolution);
  impresora->setDocName(titulo);
  impresora->setPageOrientation(hoja.Pagina().horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
  // A top-level window over whichever window is active.
  auto* dialogo = new QPrintPreviewDialog(impresora, QApplication::activeWindow(), Qt::Window);
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  dialogo->setWindowTitle(titulo);
  QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
                   [copia, avance](QPrinter* p) { DibujarHoja(*copia, p, avance); });
  // The dialog is not given the printer as a child object, so the printer is deleted when the
  // dialog is destroyed, which happens on close.
  QObject::connect(dialogo, &QObject::destroyed, [impresora] { delete impresora; });

  // The print button prints on paper: without a printer it says so.
  const QString textoImprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  QToolBar* barra = dialogo->findChild<QToolBar*>();
  for (QAction* accion : dialogo->findChildren<QAction*>()) {
    if (accion->text() != textoImprimir) continue;
    // Every receiver of triggered is dropped, so the preview's own printing no longer runs.
    QObject::disconnect(accion, &QAction::triggered, nullptr, nullptr);
    QObject::connect(accion, &QAction::triggered, dialogo, [dialogo, impresora, sinImpresora] {
      if (!HayImpresoraParaPapel(sinImpresora)) return;
      // With the PDF-writer fallback, the printer is pointed at the default printer so that the
      // dialog offers real paper.
      if (impresora->outputFormat() != QPrinter::NativeFormat)
        impresora->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
      QPrintDialog eleccion(impresora, dialogo);
      if (eleccion.exec() == QDialog::Accepted) {
        auto* vista = dialogo->findChild<QPrintPreviewWidget*>();
        // Printing through the preview widget asks for the same drawing again through
        // paintRequested.
        if (vista) vista->print();
      }
    });
  }
  // The PDF is always possible.
  if (barra) {
    QAction* pdf = barra->addAction(QStringLiteral("Guardar como PDF"));
    QObject::connect(pdf, &QAction::triggered, dialogo, [dialogo, copia, archivo] {
      QString propuesto = archivo;
      // Only a trailing ".xlsx" is replaced: "a/b.xlsx" proposes "a/b.pdf", and any other name is
      // proposed unchanged.
      propuesto.replace(QRegularExpression(QStringLiteral("\\.xlsx$")), QStringLiteral(".pdf"));
      const QString ruta = ElegirArchivoGuardar(dialogo, QStringLiteral("Guardar como PDF"),
                                                QStringLiteral("Documento PDF (*.pdf)"), propuesto);
      // An empty path means the user cancelled.
      if (ruta.isEmpty()) return;
      QPdfWriter escritor(ruta);
      escritor.setPageOrientation(copia->Pagina().horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
      if (DibujarHoja(*copia, &escritor) <= 0) MostrarError(QStringLiteral("No se pudo guardar el archivo PDF."));
    });
  }
  // Where the workbook went, at the foot of the window.
  if (auto* capas = qobject_cast<QBoxLayout*>(dialogo->layout())) {
    // The label is added only when the dialog's layout is a box layout.
    auto* pie = new QLabel(linea, dialogo);
    pie->setObjectName(QStringLiteral("LblArchivo"));
    pie->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pie->setContentsMargins(6, 3, 6, 3);
    capas->addWidget(pie);
  }
  // The window is not modal, so the call returns while it stays open.
  dialogo->show();
  return true;
}

namespace vistas {

// A copy of the views recorded so far.
QList<Vista> Mostradas() { return Estado().mostradas; }
void SimularImpresora(bool hay) { Estado().impresora = hay; }
// Resets both parts of the shared state to their starting values.
void Limpiar() {
  Estado().mostradas.clear();
  Estado().impresora = true;
}

}  // namespace vistas
}  // namespace plataforma
