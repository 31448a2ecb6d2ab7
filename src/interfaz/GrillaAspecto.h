#pragma once
// Layout and looks of the windows' grids: header row and widths, emptying,
// the small one-row entry grids, showing or hiding a column, the six colour
// schemes, the selection colours, and colouring single rows and cells.
// None of these keeps anything between calls, and none reports anything:
// each acts only where the grid has what it needs.
//
// Widths are in twips. The selection background is also a marker the
// windows read back (yellow: the line may be acted on), so these routines
// are the only ones that set it.

#include <QList>
#include <QString>
#include <QStringList>

#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;

// An empty list of `columnas` columns (1 to 35) with one header row headed
// by " " + title; titles missing from the list are empty. Whole-row
// selection on, column resizing off.
void TitularGrilla(Grilla& grilla, int columnas, const QStringList& titulos);
// Widths of the first `columnas` columns (missing ones are 0: hidden).
void DimensionarGrilla(Grilla& grilla, int columnas, const QList<int>& anchos);
// conservar: a 2 × 2 grid with one fixed row and column; otherwise the grid
// is emptied completely (a grid without rows is left as it is).
void LimpiarGrilla(Grilla& grilla, bool conservar);
// One row: a fixed label column (right-aligned) and a value column.
void PrepararGrillaResumen(Grilla& grilla, int ancho1, int ancho2);
// One row of `columnas` columns without fixed cells; the first six get the
// widths.
void PrepararGrillaFormulario(Grilla& grilla, int columnas, const QList<int>& anchos);
// One row, one column, without fixed cells.
void PrepararGrillaUnaColumna(Grilla& grilla, int ancho);
// The column gets the width when the box is ticked, else 0 (hidden).
void MostrarOcultarColumna(const QCheckBox& casilla, Grilla& grilla, int columna, int ancho);
// The "Agrupar" box of the lists: with `agrupar`, equal texts of adjacent
// data rows in the first `columnas` columns show as one cell, each column
// merging only within the rows whose cells to its left merged too (one
// service's code, name and cost show once and never run into the next
// service's); without it, every cell shows on its own again.
void AgruparColumnasGrilla(Grilla& grilla, int columnas, bool agrupar);

// The six looks.
void ColorearGrillaInactiva(Grilla& grilla);
void ColorearGrillaActiva(Grilla& grilla);
void ColorearGrillaEdicion(Grilla& grilla);
void ColorearGrillaBloqueada(Grilla& grilla);
void ColorearGrillaNormal(Grilla& grilla);
void ColorearGrillaSeleccion(Grilla& grilla);

// Selection colours. SeleccionarPrimeraFila also moves a current row that is
// on the header to row 1; a grid without data rows is not touched.
void SeleccionarPrimeraFila(Grilla& grilla);
void ResaltarSeleccionAmarillo(Grilla& grilla);
void ResaltarSeleccionRojo(Grilla& grilla);

// The colour comes as the decimal text of its number ("49407"), as the
// windows hand it over; a text that is not a colour number changes nothing.
// Each routine acts only on a grid with data rows and on a row inside it.
//
// Text colour and bold for every cell of the row; the current cell ends on
// the row's last column.
void ResaltarFilaGrilla(Grilla& grilla, int fila, const QString& color);
void ResaltarFilaGrilla(Grilla& grilla, int fila, ColorVb color);
// Background of every cell of the row (0 removes it); volverPrimera then
// makes row 1 the current row (the current column stays the last one).
void ColorearFilaGrilla(Grilla& grilla, int fila, const QString& color, bool volverPrimera);
void ColorearFilaGrilla(Grilla& grilla, int fila, ColorVb color, bool volverPrimera);
// Background of one cell.
void ColorearCeldaGrilla(Grilla& grilla, int columna, int fila, const QString& color, bool volverPrimera);
void ColorearCeldaGrilla(Grilla& grilla, int columna, int fila, ColorVb color, bool volverPrimera);
// Removes the background of every data row whose cell in column 1 has one.
void QuitarColoresGrilla(Grilla& grilla);
