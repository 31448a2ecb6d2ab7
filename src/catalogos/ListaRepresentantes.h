#pragma once
// "Lista de Representantes": the pick list of the representatives named on
// receipts, adjustments, kit documents, complementary-service documents and
// balance controls, and the master-data modification's choice
// ("AdmModRep"). The stock, kit and balance-control windows receive the
// long text (names, surnames, document with its department), the service
// documents the short one (names and surnames). The placeholder of key 0 is
// never listed under the callers' keys, so nothing refuses it. Delete
// inactivates; "&Registrar" opens the representative register, except under
// the modification.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key (OpcionActual) makes it.
DescripcionLista ListaRepresentantes();

// RepAct := 0 on the representative's row, on the caller's connection.
void InactivarRepresentante(long long id);

}  // namespace listas

// Shows the representatives list modal for the key in OpcionActual.
void MostrarListaRepresentantes(QWidget* padre = nullptr);
