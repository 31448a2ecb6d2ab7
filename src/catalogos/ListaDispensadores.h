#pragma once
// "Lista de Dispensadores": the pick list of the dispensers (the pharmacy
// staff named on R/R documents; every user of the system is one of them),
// opened by the R/R ("UsoRrs" … "DisDesRrv"), the correction of a recorded
// R/R ("AdmModRre") and the master-data modification ("AdmModDsr"). Under
// the balance control's key ("AdmHerSal") the same window is the "Lista de
// Responsables (FIM)": it lists only the dispensers that a user row points
// to, and hands back a longer description. It inactivates a dispenser with
// Delete (never the placeholder of key 0) and opens the dispenser register
// from "&Registrar", except under the modification and the balance control.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key (OpcionActual) makes it.
DescripcionLista ListaDispensadores();

// DsrAct := 0 on the dispenser's row, on the caller's connection; the user
// rows that point to it are left as they are.
void InactivarDispensador(long long id);

}  // namespace listas

// Shows the dispensers list modal for the key in OpcionActual (again, with
// its rows, when the caller shows it from inside its own callback).
void MostrarListaDispensadores(QWidget* padre = nullptr);
