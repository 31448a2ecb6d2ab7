#pragma once
// Rules that read a loaded grid and mark its rows: the colours of the reports
// and lists (zero values, stock levels against the facility's limits, expiry
// dates against a reference date, supplies without balance), the tests
// whether a value is already in a grid, the numbering of rows, the guard
// against printing an empty grid and the check-box cells.
//
// Every rule visits the data rows 1 to Rows() − 1 in order and leaves a grid
// without data rows unchanged. A row is coloured whole through
// ColorearFilaGrilla (back to the first row), so after a coloured row the
// current row is row 1 again. A cell that a rule cannot read (a date or a
// strictly read number column holding something else, an empty cell
// included) leaves its row untouched. The column sums are in GrillaSumas.h.

#include <QDate>
#include <QString>

class Grilla;

// ---- Colour rules ------------------------------------------------------------------------

// Red where the cell reads 0 (an empty or non-numeric cell reads 0).
void MarcarFilasEnCero(Grilla& grilla, int columna);
// Red where the first column's cell reads 0; otherwise orange where the
// second column's cell is greater than the first's.
void MarcarFilasDosColumnas(Grilla& grilla, int columna1, int columna2);
// Light yellow where the cell is above 0, orange where it is below 0 (the
// difference between counted and recorded stock).
void MarcarFilasAdministracion(Grilla& grilla, int columna);
// Pink where the whole cell text is a number equal to 0 (an empty or
// non-numeric cell is not marked).
void MarcarFilasSinValor(Grilla& grilla, int columna);
// The months of stock in the column against NivelMaximoStock and
// NivelMinimoStock, each later test overriding an earlier one: above the
// maximum light yellow; below the minimum orange; the text "0" red; the text
// "00" light yellow. A value equal to a limit gets no colour from the limits.
// The whole row is coloured.
void ColorearNivelesStock(Grilla& grilla, int columna);
// The same on the one cell only (the other columns keep their colours), with
// a last test: the text "-" removes the cell's own colour.
void ColorearNivelesStockCotizacion(Grilla& grilla, int columna);
// The expiry date in the column (dd/mm/yyyy) against the reference date D:
// expired (before D) red; within 3 months of D orange; within 6 light
// yellow; within 12 green; later untouched. D + n months as SumarAFecha.
void ColorearVencimientos(Grilla& grilla, int columna, const QDate& referencia);
// The supplies (keys in column 0) whose balance is 0: orange when the ledger
// has rows of them (stocked once, now exhausted), red when it has none
// (never stocked). Runs on the connection the caller holds open; a failing
// query throws ErrorBaseDatos to the caller.
void ColorearSuministrosSinMovimiento(Grilla& grilla);
// Bold and the alignment code (1 left, 4 centred, 7 right) on every cell of
// the column, header included; then the current cell is (1, 0) when the grid
// has data.
void ResaltarColumnaGrilla(Grilla& grilla, int columna, int alineacion);

// ---- Tests and helpers ---------------------------------------------------------------------

// A data row whose cell reads (leniently) the number.
bool ExisteNumeroEnGrilla(const Grilla& grilla, int columna, long long numero);
// A data row whose cell text is exactly the text (case counts).
bool ExisteTextoEnGrilla(const Grilla& grilla, int columna, const QString& texto);
// Writes 1, 2, … into the column of the data rows.
void NumerarFilasGrilla(Grilla& grilla, int columna);
// A grid without data rows: warns "No hay registros para imprimir." and
// answers true (nothing to print or export).
bool ValidarGrillaVacia(const Grilla& grilla);

// ---- Check-box cells ----------------------------------------------------------------------
// A check-box cell holds one character, ModeloGrilla::kCasillaMarcada (253,
// ticked) or kCasillaVacia (168, not ticked), in the symbol font at size 11,
// centred; the grid draws it as a check box. The windows read the character
// back and toggle it by writing the other one.

// Turns a column loaded with 1 and 0 into check boxes: 1 ticked, any other
// number not ticked (a cell that already holds a box keeps it; any other
// text becomes not ticked). Then the current cell is (1, 0) when the grid has
// data. Run once after each load.
void DibujarCasillasGrilla(Grilla& grilla, int columna);
// One check-box cell: ticked when the value is 1, else not ticked; then the
// current column is 0 (the current row stays the cell's).
void DibujarCasillaCelda(Grilla& grilla, int fila, int columna, int valor);
