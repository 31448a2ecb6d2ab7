#pragma once
// "Lista de Diagnósticos": the pick list of the facility's diagnoses, each of
// one financing source and programme. The document windows of sources P and
// V take their diagnoses here (only the active ones of the source and
// programme they hand over in IdFinanciamiento and IdPrograma), and the
// master-data modification ("AdmModDia") chooses the one to modify. Delete
// inactivates a diagnosis and takes its source away, so that it joins the
// diagnoses without a source; "&Registrar" registers or modifies one, or
// takes one over from the national list or from those without a source
// (through the list of external records).

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// The list as the caller's key and the source and programme it handed over
// make it.
DescripcionLista ListaDiagnosticos();

// The diagnosis loses its source and programme and is inactive
// (FinId = PrgId = DiaAct = 0), on the caller's connection.
void InactivarDiagnostico(long long id);

}  // namespace listas

// Shows the diagnoses list modal for the key in OpcionActual.
void MostrarListaDiagnosticos(QWidget* padre = nullptr);
