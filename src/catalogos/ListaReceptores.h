#pragma once
// "Lista de Receptores": the pick list of the institutions that receive the
// stock of a negative adjustment ("AlmNeg") or of a kit's write-off
// ("DisDesNeg"), with the placeholder "Sin Receptor" (key 0) for an
// adjustment that has none, and the master-data modification's choice
// ("AdmModRec"). A receptor has one name: the three boxes search name,
// address and telephone, and every text shown or handed back is the name.
// Delete inactivates (never the placeholder); "&Registrar" opens the
// receptor register, except under the modification.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key (OpcionActual) makes it.
DescripcionLista ListaReceptores();

// RecAct := 0 on the receptor's row, on the caller's connection.
void InactivarReceptor(long long id);

}  // namespace listas

// Shows the receptors list modal for the key in OpcionActual.
void MostrarListaReceptores(QWidget* padre = nullptr);
