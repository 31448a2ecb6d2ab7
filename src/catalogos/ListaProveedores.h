#pragma once
// "Lista de Proveedores": the pick list of the suppliers named on receipts
// ("AlmEnt") and positive adjustments ("AlmPos"), and the master-data
// modification's choice ("AdmModPro"). The suppliers of the national
// parameter update (ProTip 2) come first; they can be chosen, but neither
// inactivated nor modified here, like the placeholder "Sin Proveedor" (key
// 0). The three boxes search name, address and telephone; every text names
// the supplier by its name. "&Registrar" opens the supplier register,
// except under the modification.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// ProTip of the suppliers loaded by the national parameter update.
inline constexpr int kProveedorNacional = 2;

// The list as the caller's key (OpcionActual) makes it.
DescripcionLista ListaProveedores();

// ProAct := 0 on the supplier's row, on the caller's connection.
void InactivarProveedor(long long id);

}  // namespace listas

// Shows the suppliers list modal for the key in OpcionActual.
void MostrarListaProveedores(QWidget* padre = nullptr);
