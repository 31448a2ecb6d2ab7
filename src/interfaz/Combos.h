#pragma once
// The combos of the entry, document and report windows: fillers of fixed
// options, month names and numeric ranges, selectors by text or item data,
// the colour a combo returns to, and the validators of combos.
//
// An entry's item data is a whole number in Qt::UserRole (read as 0 when it
// was never set). The fillers append; none clears the combo first. A
// validator answers true when it refused the combo, after it has warned
// (MostrarAdvertencia), painted the combo yellow and given it the focus; the
// caller stops at the first true.

#include <QString>
#include <QStringList>

class Grilla;
class QComboBox;
class QWidget;

// ---- Fillers --------------------------------------------------------------------------------

// A combo with entries gets an empty entry (to choose none of them); an
// empty combo is painted grey and disabled instead.
void AgregarOpcionVacia(QComboBox& combo);
// The twelve month names in Spanish and lower case ("enero" … "diciembre"),
// whatever the computer's language, with item data 1 to 12. Selects nothing.
void CargarMesesCombo(QComboBox& combo);
// For n from `primero` to `ultimo`: "n singular" when n is 1, else
// "n plural", with item data n; with `conVacio` an empty entry comes first.
// Nothing is selected afterwards.
void CargarRangoCombo(QComboBox& combo, int primero, int ultimo, const QString& singular, const QString& plural,
                      bool conVacio);
// The first `cantidad` (0 to 16) texts with item data 1, 2, …; a text missing
// from the list is appended empty. Then selects `indice` (-1 for none), also
// when nothing was appended.
void CargarOpcionesCombo(QComboBox& combo, int cantidad, const QStringList& textos, int indice);

// ---- Selectors ------------------------------------------------------------------------------

// The first entry whose text is exactly `texto` (case-sensitive); none when
// no entry matches.
void SeleccionarTextoCombo(QComboBox& combo, const QString& texto);
// The first entry whose item data is `dato`; none when no entry matches.
void SeleccionarDatoCombo(QComboBox& combo, long long dato);

// ---- Look -------------------------------------------------------------------------------------

// A yellow combo (focused or refused) goes back to white when enabled, to
// the button-shadow grey when disabled; any other colour stays.
void RestaurarColorCombo(QComboBox& combo);

// ---- Validators -------------------------------------------------------------------------------

// Nothing chosen (no entry, or the empty entry): the caller's message.
bool ValidarComboVacio(QComboBox& combo, const QString& mensaje);
// Source P (the second entry of the source combo) chosen without a programme.
bool ValidarProgramaSeleccionado(QComboBox& programa, QComboBox& fuente);
// The expiry box was painted red (the lot is expired on the document's date):
// the caller's message, and the lot combo is marked.
bool ValidarLoteMarcado(const QWidget& vencimiento, QComboBox& lote, const QString& mensaje);
// Some data row of the grid (row 1 on) holds the chosen lot's key (item data)
// in `columnaLote` and `valor` in `columnaValor`: the same lot of the same
// supply cannot be added twice. Needs a lot chosen.
bool ValidarLoteRepetidoCombo(const Grilla& grilla, QComboBox& lote, int columnaLote, double valor, int columnaValor);
