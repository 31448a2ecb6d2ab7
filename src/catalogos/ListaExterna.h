#pragma once
// The list of external records: takes a record from outside the facility's
// own registers over into them, and hands its key back to the list that
// opened it (its CargarNuevoRegistro). Three modes, by the sub-key the
// opening list writes into TipoEstablecimiento:
//
// - "Externa" (the patients list): the patients of the last imported list
//   (bdExterna.db); "&Aceptar" copies the patient into TblPacientes, unless
//   the facility has him already (same identity document and place of issue;
//   for the identity "0", the same names and surnames).
// - "Diagnosticos" (the diagnoses list): the national diagnosis list;
//   "&Aceptar" adds the diagnosis for the caller's source and programme, or
//   reactivates it there after a question, and refuses an active one.
// - "Registros" (the diagnoses list): the diagnoses without a source;
//   "&Aceptar" gives the chosen one the caller's source and programme,
//   unless that code is already active there.
//
// A diagnosis is written only for a source 1 to 3 (IdFinanciamiento). Each
// take-over writes its row and the facility's last-use stamp in one
// transaction on the live database; the external list is only read.

#include <QDate>
#include <QString>

#include "catalogos/DescripcionLista.h"

class QWidget;
class ReceptorNuevoRegistro;

namespace listas {

// The list of the mode in TipoEstablecimiento, handing its results to
// `origen`.
DescripcionLista ListaExterna(ReceptorNuevoRegistro& origen);

// ---- The writes and their checks, on the caller's connection ------------------------------------

// The patient of an external row (its 16 cells in the grid's order) is in
// the local register already (active or not).
bool ExistePacienteExterno(const Fila& fila);
// Appends him with the next key, his texts trimmed, registered `hoy`,
// complete and active; returns the key.
long long RegistrarPacienteExterno(const Fila& fila, const QDate& hoy);

// A diagnosis of that code, source and programme: `activo` 1 active, 0
// inactive.
bool ExisteDiagnostico(const QString& codigo, int fuente, int programa, int activo);
// Appends a national diagnosis for the source and programme; returns its key.
long long RegistrarDiagnosticoCie(const QString& codigo, const QString& nombre, int fuente, int programa);
// Reactivates the first inactive row of the code, source and programme;
// returns its key (0 when there is none).
long long ActivarDiagnostico(const QString& codigo, int fuente, int programa);
// Gives the diagnosis the source and programme, and activates it.
void AsignarFinanciamientoDiagnostico(long long id, int fuente, int programa);

}  // namespace listas

// Shows the list of external records in the mode `subclave` modal over the
// list `origen` (its `ventana`), which receives what it takes over. The
// sub-key of the opening window is back in TipoEstablecimiento afterwards.
void MostrarListaExterna(const QString& subclave, ReceptorNuevoRegistro& origen, QWidget* ventana);
