#pragma once
// The print preview of a report sheet (QPrintPreviewDialog), from which the
// user prints the report or saves it as a PDF, and the drawing of the sheet
// on printed pages.
//
// While the test answer queue is on (plataforma::respuestas::Activa) no
// preview window appears: each preview is recorded instead, and whether a
// default printer exists is what the test says (vistas::SimularImpresora).

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class Hoja;
class QPagedPaintDevice;
class QPainter;

namespace plataforma {

// Draws the used part of the sheet, rows top to bottom, on as many pages as
// it needs; a sheet wider than the page is scaled down to the page's width,
// and its repeated rows head every page after the first. Returns the number
// of pages drawn.
int DibujarHoja(const Hoja& hoja, QPagedPaintDevice* dispositivo);
// The same on any painter: pages of `pagina` (points, the printable area) at
// `ppp` device pixels an inch; `nuevaPagina` turns to the next page.
int DibujarHoja(const Hoja& hoja, QPainter& pintor, const QSizeF& pagina, double ppp,
                const std::function<void()>& nuevaPagina);

// Opens the preview of a copy of the sheet titled `titulo` and returns at
// once; the window closes itself when the user closes it. False, and no
// preview, when the computer has no default printer.
bool MostrarVistaPreliminar(const Hoja& hoja, const QString& titulo);

namespace vistas {

struct Vista {
  QString titulo;
  int filas = 0;     // the sheet's last used row
  int columnas = 0;  // and column
};

QList<Vista> Mostradas();         // previews recorded since the last Limpiar
void SimularImpresora(bool hay);  // whether a default printer exists (true at first)
void Limpiar();                   // forgets the previews; a printer exists again

}  // namespace vistas
}  // namespace plataforma
