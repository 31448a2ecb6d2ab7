#pragma once
// The text boxes' checks and looks.
//
// Validators are called in screen order by a window's accept (or add-line)
// handler, which stops at the first true: each returns true when the box is
// wrong, after it has shown its warning (MostrarAdvertencia), painted the box
// (yellow; a refused cost red) and put the focus on it; false when the box
// is right, touching nothing.
//
// Numbers in boxes are read from the start of the text as far as it forms a
// number, with "." as decimal point; a text that does not begin with a number
// (an empty box too) reads 0. Text comparisons are exact.

#include <QString>

class Grilla;
class QLineEdit;

// ---- Focus and looks ----------------------------------------------------------------

// Selects the whole text, so that typing replaces it.
void SeleccionarTextoCompleto(QLineEdit* caja);
// A yellow box (focused or refused) goes back to white when enabled, to the
// button-shadow grey when disabled; any other colour stays.
void RestaurarColorTexto(QLineEdit* caja);
// A box filled from a pick list: flag not 0 gives the plain look (white,
// disabled); flag 0, the marked look (pink, enabled, read-only, arrow
// pointer).
void BloquearTexto(QLineEdit* caja, int bandera);
// The line's total cost: the two values multiplied, two decimals.
QString CalcularCostoTotal(const QString& primero, const QString& segundo);

// Why a typed cost is not a plain decimal number (the rules of ValidarCosto);
// empty when it is, or when the text is empty.
QString MotivoCostoIncorrecto(const QString& costo);

// ---- Validators ---------------------------------------------------------------------

// Empty text. The focus moves to the box only when it is enabled.
bool ValidarTextoVacio(QLineEdit* caja, const QString& mensaje);
// The value is 0 (an empty or non-numeric text included).
bool ValidarCantidadCero(QLineEdit* caja, const QString& mensaje);
// The box's value is greater than the limit box's value (equal passes).
bool ValidarCantidadMaxima(QLineEdit* caja, const QLineEdit* limite, const QString& mensaje);
// An observation of 1 to 5 characters (empty passes).
bool ValidarObservacion(QLineEdit* caja);
// The text begins or ends with a full stop, comma, hyphen, number sign or
// slash.
bool ValidarSignosTexto(QLineEdit* caja);
// A typed cost that is not a plain decimal number: a leading 0 not followed
// by the point, a leading point, a second point, a trailing point, or more
// than five decimals. The box is painted red. Empty passes.
bool ValidarCosto(QLineEdit* caja);
// The lot in the box is already in the document's grid for the same item: a
// data row whose cell in `columnaTexto` equals the box's text and whose cell
// in `columnaValor` has the value. Only a grid in the normal look (white
// selection) with data rows is searched.
bool ValidarLoteRepetidoTexto(const Grilla& grilla, QLineEdit* caja, int columnaTexto, double valor, int columnaValor);
