#pragma once
// The print preview of a report sheet (QPrintPreviewDialog), from which the
// user prints the report or saves it as a PDF, and the drawing of the sheet
// on printed pages.
//
// While the test answer queue is on (plataforma::respuestas::Activa) no
// preview window appears: each preview is recorded instead, and whether a
// printer is installed is what the test says (vistas::SimularImpresora).

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class Hoja;
class QPagedPaintDevice;
class QPainter;

namespace plataforma {

// Draws the used part of the sheet, rows top to bottom, on as many pages as
// it needs, its charts over their cells (a chart is not split between pages
// when it fits on one); a sheet wider than the page is scaled down to the page's width,
// and its repeated rows head every page after the first. Returns the number
// of pages drawn. `avance`, when given, is called after each row drawn (the
// drawing of a long sheet says with it that it goes on).
int DibujarHoja(const Hoja& hoja, QPagedPaintDevice* dispositivo, const std::function<void()>& avance = {});
// The same on any painter: pages of `pagina` (points, the printable area) at
// `ppp` device pixels an inch; `nuevaPagina` turns to the next page.
int DibujarHoja(const Hoja& hoja, QPainter& pintor, const QSizeF& pagina, double ppp,
                const std::function<void()>& nuevaPagina, const std::function<void()>& avance = {});

// The information line of a preview: where the report's file was written.
QString LineaArchivoReporte(const QString& archivo);

// Opens the preview of a copy of the sheet titled `titulo`, with the
// information line of `archivo` (the .xlsx written) at its foot, and returns
// at once; the window closes itself when the user closes it. It opens
// whether or not a printer is installed: "Guardar como PDF" always writes
// the report as a PDF file; the print button prints on paper, and with no
// printer installed it shows `sinImpresora` as a warning instead. The
// window draws every page as it opens, before this call returns (and again
// when the user changes its page setup), calling `avance` after each row
// drawn. Returns true (the preview opened).
bool MostrarVistaPreliminar(const Hoja& hoja, const QString& titulo, const QString& archivo,
                            const QString& sinImpresora, const std::function<void()>& avance = {});

// The print button of a preview: true when a printer is installed (the
// print dialog may go on); otherwise shows `sinImpresora` as a warning and
// returns false.
bool HayImpresoraParaPapel(const QString& sinImpresora);

namespace vistas {

struct Vista {
  QString titulo;
  QString linea;         // the information line
  int filas = 0;         // the sheet's last used row
  int columnas = 0;      // and column
  int graficos = 0;      // the charts drawn on it
  QString sinImpresora;  // the warning its print button gives without a printer
};

QList<Vista> Mostradas();         // previews recorded since the last Limpiar
void SimularImpresora(bool hay);  // whether a printer is installed (true at first)
void Limpiar();                   // forgets the previews; a printer exists again

}  // namespace vistas
}  // namespace plataforma
