#pragma once
// The checks that the document entry windows (stock documents, kit lots, the
// fixed distribution, the complementary services, the R/R) run alike before
// a save. Each answers true when it refused, after it has warned the user and
// given the focus to the control to mend; the caller stops at the first true.

#include <QString>

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// A source is chosen, and source P has its programme.
bool ValidarFuentePrograma(QComboBox& fuente, QComboBox& programa);

// The document date lies in the working year, not before the last recorded
// movement, in a month not yet closed; a closed month leaves "&Aceptar"
// yellow with the focus.
bool ValidarFechaDocumento(QDateEdit& fecha, QPushButton& cmdAceptar);

// The representative was chosen from the list; else the list's button takes
// the focus.
bool ValidarRepresentante(const QLineEdit& txtRep, QPushButton& cmdRepresentante);

// The grid holds at least one line; else warns `mensaje` ("No hay suministros
// registrados.") and focuses the button that adds one.
bool ValidarLineasRegistradas(const Grilla& grilla, const QString& mensaje, QPushButton& cmdLinea);

// A line taken but not added (`cmdAgregar` enabled): being corrected (the
// grid's selection yellow) or being entered. `linea` names what a line holds
// ("suministro", "servicio") in the warning; "&Agregar" takes the focus.
bool ValidarLineaPendiente(const Grilla& grilla, QPushButton& cmdAgregar, const QString& linea);

// The picker's date may not be earlier than the date of the most recently
// recorded ledger row (FechaUltimoMovimientoPosterior); else warns, paints
// the picker and gives it the focus. Opens and closes the connection.
bool ValidarFechaUltimoMovimiento(QDateEdit* fecha);

// Every lot chosen in the grid still holds what the rows ask of it
// (FilaSinSaldoLote, on the caller's connection unless `abrir`); else shows
// the error, marks the first such row's quantity cell, makes it the current
// cell and focuses the grid.
bool ValidarSaldoLotes(Grilla& grilla, int columnaSuministro, int columnaLote, int columnaCantidad, bool abrir);
