#pragma once
// "Lista de Lotes": the pick list of the active lots of the facility's
// active selected supplies that have at least one ledger row, earliest
// expiry first. The master-data modification ("AdmModLot") takes the lot
// whose fields it edits here. No register, no Delete, and the grid's popup
// has no export line.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

DescripcionLista ListaLotes();

}  // namespace listas

// Shows the lots list modal for the key in OpcionActual.
void MostrarListaLotes(QWidget* padre = nullptr);
