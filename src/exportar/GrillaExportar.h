#pragma once
// F5 in any grid prints it: ExportarGrillaExcel tells the user how many rows
// the grid holds (and, for long grids, how long the export may take), and on
// Yes prints the grid with the generic layout "OtrRep" (exportar/DisenoOtrRep.h).

#include <QString>

class Grilla;
class QWidget;

// Asks, then hands the title to TituloReporte, the grid's column titles to
// TextosReporte (0 to 29; the rest empty) and the grid to the export. On No
// nothing changes.
void ExportarGrillaExcel(const Grilla& grilla, const QString& titulo);

// The caption of the window that holds the widget: its window inside the main
// window's area, or its own top-level window.
QString TituloVentanaGrilla(const QWidget& widget);

// From now on F5 in every grid calls ExportarGrillaExcel with the caption of
// the grid's window. Called once when the program starts.
void InstalarExportarGrillas();
