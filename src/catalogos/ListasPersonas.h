#pragma once
// The parts that the pick lists of the prescribers and of the dispensers
// share: both read a people table of the same layout (key, names, both
// surnames, identity document with its department, profession, state and
// active flag, every column named by the table's prefix, "Psr" or "Dsr"),
// show it in the same grid.

#include <QString>

#include "catalogos/DescripcionLista.h"

namespace listas {

// Names, then both surnames: the name handed back and shown in the
// questions.
QString NombrePersonaFila(const Fila& fila);

// The search rows (the person's three name boxes under `encabezado`, the
// identity document, the profession), the query over `tabla` with its
// department and profession, ordered by surnames then names, and the grid's
// titles and widths (the active-flag column only under `modificacion`).
// Delete and "&Registrar" name the person by NombrePersonaFila
// (SupresionInactivar).
void DescribirListaPersonas(DescripcionLista& d, const QString& encabezado, const QString& tabla,
                            const QString& prefijo, bool modificacion);

}  // namespace listas
