#pragma once
// "Lista de Prescriptores": the pick list of the prescribers (the health
// professionals who sign a prescription), opened by the R/R ("UsoRrs" …
// "DisDesRrv"), the correction of a recorded R/R ("AdmModRre") and the
// master-data modification ("AdmModPsr"). It hands the chosen prescriber
// back, inactivates one with Delete (never the placeholder of key 0), and
// opens the prescriber register from "&Registrar".

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key (OpcionActual) makes it.
DescripcionLista ListaPrescriptores();

// PsrAct := 0 on the prescriber's row, on the caller's connection.
void InactivarPrescriptor(long long id);

}  // namespace listas

// Shows the prescribers list modal for the key in OpcionActual.
void MostrarListaPrescriptores(QWidget* padre = nullptr);
