#pragma once
// The facility's medicines, supplies and reagents outside the national lists
// (kinds 4, 5 and 6): the look-alike search among them, the test that an item
// is already registered (among them or in the national list of its kind),
// and the save of a new one under its code.
//
// Texts are compared on their folded form: upper case, accents left out, Ñ
// kept as a letter of its own (the entry boxes refuse accented letters, and
// the national lists carry them). The search folds in SQL through the
// shared search condition (Busqueda.h), so "%" or "_" typed are plain
// characters, and lists the items in Spanish order; the duplicate test folds
// here, with the same routine (TextoPlegado.h).
//
// Everything runs on the shared connection that the caller holds open. A
// failing statement throws ErrorBaseDatos.

#include <QList>
#include <QString>

#include "datos/TextoPlegado.h"

// A row of an off-list table.
struct SuministroFueraLista {
  QString codigo;
  QString nombre;
  QString forma;          // pharmaceutical form, or presentation
  QString concentracion;  // concentration, or unit of handling
};

// Where a registered item is sought.
enum class ListaSuministros {
  FueraLista,  // the kind's own off-list table
  Nacional,    // the national list of the same kind
};

// The first `limite` items of the kind's off-list table, in the Spanish
// order of their name, form and concentration (then by code), whose folded
// texts begin with the folded `nombre`, `forma` and `concentracion` (an empty
// text does not narrow the list). Any kind but 4, 5 and 6 throws std::invalid_argument.
QList<SuministroFueraLista> BuscarSuministrosFueraLista(int tipo, const QString& nombre, const QString& forma,
                                                        const QString& concentracion, int limite);

// Whether the list holds an item of the kind whose name, form and
// concentration all equal the given ones, folded and without blanks at
// their ends.
bool ExisteSuministro(int tipo, ListaSuministros lista, const QString& nombre, const QString& forma,
                      const QString& concentracion);

// Appends the item to the kind's off-list table under the next code of its
// prefix and stamps the last use of the system, all in one transaction: the
// code is read inside it, so it follows the highest code in use. Returns the
// code. On a failure nothing is written.
QString GuardarSuministroFueraLista(int tipo, const QString& nombre, const QString& forma,
                                    const QString& concentracion);
