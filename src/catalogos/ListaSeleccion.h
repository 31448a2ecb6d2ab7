#pragma once
// "Lista de Selección de Suministros": the pick list of the facility's
// selected supplies, through which the stock, dispensing, distribution,
// stock card, master-data and correction windows take a medicine, supply or
// reagent. Under the initial inventory ("AlmIni") only supplies without a
// cost are offered; under the kit keys only supplies that moved through a
// community kit's ledger. Delete takes a supply out of the selection (not
// while its last pharmacy ledger balance is 1 or more); "&Seleccionar"
// closes the list and opens the selection dialog of the kind chosen.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

DescripcionLista ListaSeleccion();

// The refusal of the removal, or empty when the supply was taken out of the
// selection (SelAct 0, with the last-use stamp), on the caller's connection.
QString QuitarSeleccion(long long id);

}  // namespace listas

// Shows the supplies list modal for the key in OpcionActual.
void MostrarListaSeleccion(QWidget* padre = nullptr);
