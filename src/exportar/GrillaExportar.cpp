/*
 * Lets F5 in any grid print it with the generic layout. InstalarExportarGrillas installs a key
 * handler that, on F5, takes the caption of the grid's enclosing window and calls
 * ExportarGrillaExcel. That function picks a question by the count of data rows. Only on Yes does
 * it fill TituloReporte and TextosReporte, then hand the grid to ExportarGrillaReporte under the
 * key "OtrRep" from sheet row 5, without protection.
 */
#include "exportar/GrillaExportar.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "datos/Globales.h"
#include "exportar/Exportar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"

namespace {

// The size question: its text after the row count, and its kind.
struct Banda {
  int hasta;  // data rows up to this many
  const char* texto;
  const char* tipo;
};

// Bands are checked in order, each up to and including its limit; the last, INT_MAX, catches every
// count, so the search never runs past the table.
constexpr Banda kBandas[] = {
    {600, ") registros.", "Que"},
    {999, ") registros. Exportarlos tomaría de 2 a 5 minutos.", "Exc"},
    {2999, ") registros. Exportarlos tomaría de 5 a 10 minutos.", "Exc"},
    {4999, ") registros. Exportarlos tomaría de 8 a 12 minutos.", "Exc"},
    {9999, ") registros. Exportarlos tomaría de 10 a 15 minutos.", "Exc"},
    {INT_MAX, ") registros. Exportarlos tomaría más de 15 minutos.", "Exc"},
};

}  // namespace

void ExportarGrillaExcel(const Grilla& grilla, const QString& titulo) {
  const int registros = std::max(0, grilla.Rows() - 1);
  // Example: a grid of 751 rows has 750 data rows, passes the 600 band and stops at 999, asking
  // with kind "Exc".
  const Banda* banda = std::find_if(std::begin(kBandas), std::end(kBandas),
                                    [registros](const Banda& b) { return registros <= b.hasta; });
  const QString pregunta = QStringLiteral("Esta grilla contiene (") + QString::number(registros) +
                           QString::fromUtf8(banda->texto) +
                           QStringLiteral("\r\r¿desea exportar estos registros a Excel?");
  if (!PreguntarUsuario(pregunta, QString::fromLatin1(banda->tipo))) return;

  TituloReporte = titulo;
  TextosReporte.fill(QString());
  // Columns beyond the array's size are dropped; with fewer columns the rest stay empty from the
  // fill.
  for (int c = 0; c < grilla.Cols() && c < int(TextosReporte.size()); ++c)
    TextosReporte[std::size_t(c)] = grilla.TextMatrix(0, c);
  int fila = 5;
  ExportarGrillaReporte(grilla, QStringLiteral("\\Reportes\\OtrRep.kvx"), fila, true, QStringLiteral("OtrRep"), false);
}

QString TituloVentanaGrilla(const QWidget& widget) {
  // The first MDI subwindow or top-level window up the parent chain gives the caption; with no
  // parent, the widget's own.
  for (const QWidget* w = widget.parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<const QMdiSubWindow*>(w) || w->isWindow()) return w->windowTitle();
  }
  return widget.windowTitle();
}

void InstalarExportarGrillas() {
  Grilla::FijarManejadorTeclas([](Grilla& grilla, int tecla, Qt::KeyboardModifiers) {
    if (tecla != Qt::Key_F5) return false;
    ExportarGrillaExcel(grilla, TituloVentanaGrilla(grilla));
    return true;
  });
}
