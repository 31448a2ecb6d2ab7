#pragma once
// The data side of taking an imported prescription over into an R/R: the
// count of pending prescriptions, the reading of one prescription from the
// prescription store (bdPrescripcion.db), the patient found in, added to or
// updated in the facility's patient table, the services joined to the
// selection, the diagnoses and the prescriber looked up.
//
// Connections: ContarPrescripcionesSoaps and LeerRecetaSoaps open and close
// the prescription store themselves; every other routine runs on the live
// database the caller holds open. The writers each run in one transaction
// (a PuntoGuardado, so that a caller's transaction takes them in), keys read
// inside it. Every value read from the store reaches SQL bound.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The patient of an imported prescription, the fifteen values as texts.
struct PacienteSoaps {
  QString otro;             // PacOtr
  QString nombre;           // PacNom
  QString paterno;          // PacApe
  QString materno;          // PacApm
  QString sexo;             // PacSex
  QString identidad;        // PacIde, "0" when there is none
  QString expedicion;       // PacExp, the department that issued the identity
  QString domicilio;        // PacDom
  QString nacimientoTexto;  // PacFch as stored
  QString comunidad;        // PacCom
  QString segip;            // Segip
  QString municipio;        // CodMuOr
  QString establecimiento;  // CodEsOr
  QString entidad;          // CodEnt
  QString pais;             // PacNac
  QDate nacimiento;         // the birth date read from nacimientoTexto
};

// A service (or diagnosis) code of the prescription with its marks.
struct PrestacionSoaps {
  QString codigo;
  QString nueva;     // PreNue, 1 = new attention
  QString repetida;  // PreRep, 1 = repeated attention
  QString numero;    // PreNro
};

struct SuministroSoaps {
  QString codigo;    // SumCod
  QString recetado;  // SumRec
};

struct RecetaSoaps {
  long long id = 0;
  int tipo = 0;         // RecTip, 1 AMB … 4 ESP
  QString documento;    // RecNro
  QDate atencion;       // RecAte (invalid when it is not a date)
  QDate alta;           // RecAlt (the same)
  QString prescriptor;  // PsrIde
  PacienteSoaps paciente;
  QList<PrestacionSoaps> prestaciones;
  QList<SuministroSoaps> suministros;
};

// The pending prescriptions of a source and programme acronym ("0" for
// sources S and V); 0 when the store cannot be opened or read, with the
// Spanish reason in `motivo` (the store's damage when it answered damaged;
// empty when the store was read).
int ContarPrescripcionesSoaps(int fuente, const QString& programa, QString* motivo = nullptr);

// One prescription read from the store. `motivo` receives why it cannot be
// taken over (the store does not open, the prescription or its patient is
// gone, a kind outside 1 to 4, a birth date that is not a date); then
// nothing is returned.
std::optional<RecetaSoaps> LeerRecetaSoaps(long long recId, QString* motivo);

// A stored or imported date: yyyy-MM-dd (what the stores keep) or
// dd/mm/yyyy; invalid otherwise.
QDate LeerFechaSoaps(const QString& texto);

// The affiliation code of an imported patient: day, month and the year's
// last two digits of the birth date, then the first letters of the names
// and the two surnames ("05/03/1990", "ANA", "BAZ", "CRUZ" give "050390ABC").
QString CodigoAfiliacionSoaps(const PacienteSoaps& paciente);

// ---- The patient, on the live database ----------------------------------------------------

enum class BusquedaPaciente { Identidad, NombresSexoNacimiento };
enum class ResultadoPaciente { NoEncontrado, Actualizar, SinCambios };

struct PacienteEncontrado {
  ResultadoPaciente resultado = ResultadoPaciente::NoEncontrado;
  long long id = 0;
  int estado = 1;
};

// The facility's patient of the imported one: by identity number when it
// has one (more than one character, "0" being none), else or when that
// finds nobody by names, sex and birth date; the first such patient by key.
// Whether the local row differs from the imported values (the rules of the
// take-over: a value of one character, or a local column without value,
// never counts as a difference; an inactive patient always does).
PacienteEncontrado BuscarPacienteSoaps(const PacienteSoaps& paciente);

// Adds the patient (key = highest + 1, read inside) and returns the key.
long long RegistrarPacienteSoaps(const PacienteSoaps& paciente);
// Updates the patient `id`: the affiliation code always, active and not
// classified; with `sobrescribir` (the facility's third setting) every
// imported value but the registration date, otherwise the local names,
// sex and birth date are read back into `paciente`.
void ActualizarPacienteSoaps(long long id, PacienteSoaps& paciente, bool sobrescribir);

// ---- Services, diagnoses, prescriber ----------------------------------------------------------

struct PrestacionResuelta {
  long long id = 0;  // 0: not found anywhere
  QString nombre;
  QString tarifa;  // PreSbs of the national service ("0" for a diagnosis)
};

// Each code as a service of the facility's selection for the source and
// programme: an active selected one; else one of the national list of that
// source and programme, which joins the selection (again active, or added);
// else not found. All the writes in one transaction.
QList<PrestacionResuelta> ResolverPrestacionesSoaps(const QStringList& codigos, int fuente, int programa);

// Each code as one of the facility's active diagnoses of the source and
// programme; not found otherwise.
QList<PrestacionResuelta> ResolverDiagnosticosSoaps(const QStringList& codigos, int fuente, int programa);

struct PrescriptorSoaps {
  long long id = 0;
  QString nombre;
  int estado = 1;
};
// The prescriber with that identity number, whatever its active flag.
std::optional<PrescriptorSoaps> BuscarPrescriptorSoaps(const QString& identidad);
