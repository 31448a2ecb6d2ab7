#pragma once
// The window codes that the user's six favourite keys store (UsuVe1 to
// UsuVe6) and the menu paths the own account shows for them: a fixed table
// of 104 rows, the two conversions between code and path, and the list of
// paths that the favourite rows' combo offers.
//
// Six paths end with the name of a financing source (FinanciamientoS or
// FinanciamientoP), read each time such a path is built or compared, so a
// renamed source shows at once. Besides those two globals nothing is read
// and nothing is written.

#include <QString>
#include <QStringList>

class QComboBox;

// "0" stands for no favourite; it shows as "Ninguno" and the list offers
// "Ninguna" for it.
inline const QString kCodigoSinVentana = QStringLiteral("0");
inline const QString kRutaNinguno = QStringLiteral("Ninguno");
inline const QString kRutaNinguna = QStringLiteral("Ninguna");

// The path shown for a code: "Ninguno" for "0"; "0" for a text that is no
// code of the table (letter case counts).
QString ObtenerRutaVentana(const QString& codigo);

// The code of a path: "0" for "Ninguna" and for a text that is no path of
// the table. Exact comparison, rows in table order, so when both sources
// have the same name the earlier row's code is the answer.
QString ObtenerCodigoVentana(const QString& ruta);

// The table's 104 codes, in the order both conversions test them.
QStringList CodigosVentana();

// The 104 items of the window list: "Ninguna", then the recognised paths in
// list order, with the two paths that no code stands for.
QStringList ListaVentanas();

// Fills the combo with the window list, no item data, nothing selected.
void CargarComboVentana(QComboBox& combo);
