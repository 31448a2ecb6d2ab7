#pragma once
// The data side of the correction of a recorded R/R (FrmAdmModRre): what
// the window loads for the chosen document (the patient with the age stored
// with it, the observation, the prescriber and the dispenser; the services
// or diagnoses and the dispensed lines for its grids) and the save of the
// corrections.
//
// The readers run on the shared connection the caller holds open; the
// document's key and every filter are bound. The save is one transaction on
// the caller's connection: the refusals run again inside it (a closed year
// consulted, the month's IMM or REPES saved since the document was chosen,
// the document deleted meanwhile, a lot that the source or programme change
// would leave with a negative balance under the new source), then the
// observation, the header, the ledger rows' source and programme, the
// services or diagnoses, the audit row (its key read inside) and the
// last-use stamp. A refusal writes nothing and is returned as the user's
// message; a failing statement throws ErrorBaseDatos and leaves nothing
// behind.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "dispensacion/GuardadoReceta.h"

namespace modificacion_rre {

// The audit subject of the save.
inline const QString kNombreAuditoria = QStringLiteral("Salidas (Recetario/Recibo)");

// ---- Loading ------------------------------------------------------------------------------

// The patient of the R/R with the age stored with it (SalAno, SalMes,
// SalDia); `hallado` false when the document or its patient row is missing.
struct PacienteSalida {
  bool hallado = false;
  long long id = 0;
  QString nombre;  // names paternal maternal
  QString sexo;
  QDate nacimiento;
  int estado = 1;
  int anios = 0;
  int meses = 0;
  int dias = 0;
};
PacienteSalida LeerPacienteSalida(long long salId);

// A prescriber or dispenser of the R/R: key, names and data status.
struct PersonaSalida {
  long long id = 0;
  QString nombre;
  int estado = 1;
};
PersonaSalida LeerPrescriptorSalida(long long salId);
PersonaSalida LeerDispensadorSalida(long long salId);

// The observation's text ("0" for the placeholder of key 0; empty when the
// row is missing).
QString LeerObservacionSalida(long long salId);

// The services or diagnoses of the R/R as VfxDia takes them (7 columns:
// key, code, name, new, repeated, number, "0"), by name; the services only
// those whose facility and national rows belong to the loaded source and
// programme. Bound values in the order of the markers.
QString ConsultaPrestacionesSalida();
QVariantList ValoresPrestacionesSalida(long long salId, int fuente, int programa);
QString ConsultaDiagnosticosSalida();
// The dispensed lines as VfxSum takes them (8 columns, the key bound).
const QString& ConsultaSuministrosSalida();

// Whether the R/R's services or diagnoses are services under the source and
// programme it was loaded with (S always; P when the programme has an
// active selected service; V never).
bool CargaConPrestaciones(int fuente, int programa);

// ---- Saving --------------------------------------------------------------------------------

// What the window hands over: the document as loaded and the fields as they
// stand. `programa` is the programme chosen (used only under source P).
struct CorreccionRecetario {
  long long salida = 0;
  int fuenteCargada = 0;
  int programaCargado = 0;
  int tipo = 0;      // SalRre 1..4
  int fuente = 0;    // FinId 1..3
  int programa = 0;  // PrgId under source P
  long long paciente = 0;
  long long dispensador = 0;
  long long prescriptor = 0;
  int anios = 0;
  int meses = 0;
  int dias = 0;
  QString documento;    // SalDoc
  QString observacion;  // empty: none (key 0)
  QDate atencion;
  QDate alta;     // kept only for kind 2 (INT)
  QString total;  // TxtTot as shown ("1,234.50")
  QList<RelacionReceta> relaciones;
};

// The programme the header and the ledger rows take: the chosen one under
// source P, else 0.
int ProgramaGuardado(const CorreccionRecetario& c);

// Saves the corrections in one transaction (see above). Returns the refusal
// (nothing written), else empty.
QString GuardarCorreccionRecetario(const CorreccionRecetario& c);

// Once the R/R's ledger rows stand under `fuente` and `programa` (inside the
// save, before it is committed): the first of their lots whose balance
// under that source and programme is below zero, named by supply and lot in
// the refusal's text; empty when none is. Reads the kept balances; caller's
// connection.
QString RechazoSaldoNegativo(long long salId, int fuente, int programa);

}  // namespace modificacion_rre
