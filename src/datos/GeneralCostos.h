#pragma once
// Costs and prices of supplies, and the two information boxes that show, by
// their colour, how a cost compares with the national reference cost and what
// the supply's balance is in the chosen financing source.
//
// Costs are kept as text with "." as decimal point (SelCos, LotCos, the
// national lists' reference costs). Older rows and typed costs may carry a
// "," instead; every reader of a stored cost reads it through LeerCosto, so
// "10,50" is 10.5 wherever it is read: "," as ".", then the number the text
// begins with, 0 when it begins with none. Cost results are formatted with
// two decimals.
//
// The `abrir` flag: true opens the shared connection on the live database
// before the first statement and closes it after the last; false runs on the
// connection the caller holds open. A failing statement throws ErrorBaseDatos.
//
// The box routines never change a box's text. They paint its background
// (PintarFondo, read back with ColorFondo), enable it, make it read-only,
// give it the arrow pointer, and leave the numbers behind the colour in
// TextosIndicador for the box's hint.

#include <QString>

#include "plataforma/Colores.h"

class ModeloGrilla;
class QLineEdit;

// ---- Numbers in texts ---------------------------------------------------------------------

// The number a text begins with (leading blanks skipped, "." as decimal
// point, an optional sign and exponent); 0 when it begins with none.
double ValorNumerico(const QString& texto);
// The number with `decimales` decimals, halves away from zero, never "-0.00".
QString FormatearNumero(double valor, int decimales);
// A stored or typed cost text as a number: every "," read as the decimal
// point, then ValorNumerico. The one reading of a cost text in the program.
double LeerCosto(const QString& texto);
// The same reading inside a statement, as SQL text over the column or
// expression `columna`: every "," read as the decimal point, then the number
// the text begins with; 0 for Null and for a text that begins with none.
// For statements that compute with stored costs (a plain CAST or the
// database's own arithmetic would read "10,50" as 10).
QString LeerCostoSql(const QString& columna);

// ---- Readers ------------------------------------------------------------------------------

// The supply's valued cost (SelCos) with two decimals; "0" when the supply
// does not exist.
QString ObtenerCostoSeleccion(int suministro, bool abrir);
// The lot's cost (LotCos) with two decimals; "0.00" when the lot does not exist.
QString ObtenerCostoLote(int lote, bool abrir);
// The average of the distinct costs of the lots (active or not) that have
// ledger rows of the supply, two decimals. Costs that differ only in form
// ("10.5", "10.50") count once. "0.00" when the supply has no lot.
QString ObtenerCostoPromedioLotes(int suministro, bool abrir);
// The national reference cost of the supply as the national list keeps it
// (kinds 1 to 3); "" for the other kinds, for a supply that does not exist and
// for a code that is not in its national list.
QString ObtenerCostoReferencial(int suministro, bool abrir);
// The sale price: cost + cost / 100 × SelPor, two decimals; "0" when the
// supply does not exist. The cost is read with LeerCosto.
QString CalcularPrecioConPorcentaje(int suministro, const QString& costo, bool abrir);

// ---- Writers (on the caller's connection) ------------------------------------------------

// Sets SelCos of the supply to the cost text with every "," replaced by ".".
void ActualizarCostoSeleccion(int suministro, const QString& costo);
// For each data row of the grid's model (1 to the last) whose mark cell holds the
// number 1, sets SelCos of the row's supply to its cost cell with every ","
// replaced by "."; other rows are left alone. All rows or none: nests inside
// the caller's transaction when there is one.
void ValorizarSuministros(const ModeloGrilla& filas, int columnaMarca, int columnaSuministro, int columnaCosto);

// ---- Information boxes ----------------------------------------------------------------------

// Colours the cost box by the percentage p by which the cost it shows exceeds
// the supply's national reference cost: above 30 red, above 15 orange, above 0
// light yellow, else white. Leaves p in slot 1 ("Valorizado"), 2 ("Unitario")
// or 3 ("Promedio") and the reference cost in slot 4. When the supply has no
// reference, or the box's cost or the reference is not above 0, the box and
// the slots are left as they are.
void MostrarCostoSuministro(QLineEdit* caja, int suministro, const QString& tipo, bool abrir);

// Colours the supply-code box by the supply's balance in the financing
// source (and programme, for source 2) in the working year: the closing
// balance of last year's December report plus this year's movements. Below 0
// red, below 10 orange, else white; the balance goes to slot 0.
void MostrarSaldoSuministro(QLineEdit* caja, int suministro, int fuente, int programa, bool abrir);

// The supply's closing balance for source 1 or 3 in the December monthly
// report of the year before the working year; 0 without such a report row or
// for another source. Caller's connection.
int ObtenerSaldoCierreAnterior(int suministro, int fuente);
// The same from the programme's December report. Caller's connection.
int ObtenerSaldoCierreAnteriorPrograma(int suministro, int programa);

// Paints an information box and makes it a locked indicator: enabled,
// read-only, arrow pointer.
void PintarCajaIndicador(QLineEdit* caja, ColorVb color);
