#pragma once
// The writes of an emergency transfer, on the shared connection the caller
// opened: a new transfer (its observation, its output document with the
// patient, the age and the amount, its ledger row of type 33 that moves no
// stock, and one relation row per line) and the modification of a saved one
// (its observation, the columns a modification may change, its lines
// deleted and written again, and the audit row). Each runs in one
// transaction: all of it is written, or nothing.
//
// Also the reading of a saved transfer for its modification: its patient
// with the age stored with it, and its lines with the amounts recorded.

#include <QDate>
#include <QList>
#include <QString>

namespace dispensacion {

// One line: the service's or diagnosis's key, the number ("1") and the
// amount as typed.
struct LineaTraslado {
  long long id = 0;
  QString cantidad;
  QString monto;
};

struct DocumentoTraslado {
  long long salId = 0;  // the saved transfer, when modified
  QString numero;       // SalNro
  QString documento;    // SalDoc
  int fuente = 0;
  int programa = 0;
  long long paciente = 0;
  long long representante = 0;
  int anios = 0;
  int meses = 0;
  int dias = 0;
  QString total;  // "0.00", without thousands separators
  QString observacion;
  QDate fecha;
  QList<LineaTraslado> lineas;
};

// The output document kind and output kind of a transfer.
inline constexpr int kSalRreTraslado = 9;
inline constexpr int kSalTipTraslado = 7;
// The movement type of a document that moves no stock.
inline constexpr int kMvsServicios = 33;
// The subject of a transfer's audit rows.
inline constexpr char kNombreTraslado[] = "Traslados de Emergencia";

// Writes a new transfer; returns its SalId. UltimoIdObservacion holds the
// key of its observation (0 without).
long long GuardarTraslado(const DocumentoTraslado& d);
// Rewrites the saved transfer d.salId: PacId, RepId, the age, SalTot, SalDoc
// and ObsId; its lines; and appends the audit row. The date, the source and
// programme, the numbers, the kinds and the ledger row stay as saved.
void ModificarTraslado(const DocumentoTraslado& d);

// The transfers saved so far, for the number of a new one.
int ContarTraslados();

// The patient of a saved transfer: key, names, sex, birth date, status and
// the age stored with the document; found = false when the document names
// no patient of the register.
struct PacienteTraslado {
  bool encontrado = false;
  long long id = 0;
  QString nombre;
  QString sexo;
  QDate nacimiento;
  int estado = 0;
  int anios = 0;
  int meses = 0;
  int dias = 0;
};
PacienteTraslado LeerPacienteTraslado(long long salId);

// The statement of a saved transfer's lines for the six-column grid: key,
// code, name, number, amount, amount; services of the source and programme
// or diagnoses.
struct ConsultaTraslado {
  QString sql;
  QVariantList valores;
};
ConsultaTraslado ConsultaLineasTraslado(bool servicios, long long salId, int fuente, int programa);

}  // namespace dispensacion
