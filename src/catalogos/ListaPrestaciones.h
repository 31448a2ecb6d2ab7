#pragma once
// "Lista de Selección de Servicios": the pick list of the services the
// facility selected for one financing source and programme (IdFinanciamiento,
// IdPrograma), with their national names, costs, groups and types. The R/R,
// the complementary-services documents, the emergency transfer, their
// modification and the correction of a recorded R/R take their services
// here, each only the kind of service its key takes. Delete takes a service
// out of the selection; "&Seleccionar" closes the list and opens the
// selection dialog of services.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

DescripcionLista ListaPrestaciones();

// PreAct := 0 on the service's selection row, with the last-use stamp, on
// the caller's connection.
void QuitarPrestacion(long long id);

}  // namespace listas

// Shows the services list modal for the key in OpcionActual.
void MostrarListaPrestaciones(QWidget* padre = nullptr);
