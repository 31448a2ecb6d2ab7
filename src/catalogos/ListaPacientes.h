#pragma once
// "Lista de Pacientes": the pick list of the facility's patients. The R/R
// (every source, at the pharmacy or at a kit), the emergency transfer and
// its modification, the correction of a recorded R/R, the master-data
// modification ("AdmModPac") and the merging of duplicate patients
// ("AdmHerCon", with the sub-key "Original" or "Duplicado") take their
// patient here. "&Registrar" registers or modifies a patient, or takes one
// over from the imported external list; the list has no Delete.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key (and, under "AdmHerCon", its sub-key) makes
// it.
DescripcionLista ListaPacientes();

}  // namespace listas

// Shows the patients list modal for the key in OpcionActual.
void MostrarListaPacientes(QWidget* padre = nullptr);
