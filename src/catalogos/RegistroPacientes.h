#pragma once
// The data side of the patient register (TblPacientes): the affiliation code
// computed from the birth date and the names, one patient read with its
// department's abbreviation, the look-alike search of six columns, the two
// uniqueness checks (identity document with its department, code in another
// register) and the save.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>
#include <optional>

class Grilla;

// Day, month and the year's last two digits of the birth date (ddMMyy),
// followed by the first letter of the names, of the surname and of the
// maternal surname (an empty box adds nothing): 05/11/1987 and JUAN PEREZ
// MAMANI give 051187JPM.
QString CalcularCodigoAfiliacion(const QDate& nacimiento, const QString& nombres, const QString& paterno,
                                 const QString& materno);

struct DatosPaciente {
  QString afiliacion;
  QString otro;  // code in another register; "0" none
  QString nombres;
  QString paterno;
  QString materno;
  QString sexo;  // "M" or "F"
  QString identidad;
  QString departamento;  // DepCod as text
  QString domicilio;
  QDate nacimiento;
  int estado = 0;
};

struct PacienteGuardado {
  DatosPaciente datos;
  QString siglasDepartamento;
};

// The patient of key `id` joined with its department; nothing when there is
// no such patient or its department has no row.
std::optional<PacienteGuardado> LeerPaciente(long long id);

enum class CampoPaciente { Nombres, Paterno, Materno, Identidad };
// Up to kLimiteSimilares patients, six columns: key, names, "surname
// maternal-surname", sex, identity, other-register code; searched as the
// person registers search. Inactive patients and the placeholder count.
void BuscarPacientesSimilares(Grilla& grilla, CampoPaciente campo, const QString& nombres, const QString& paterno,
                              const QString& materno, const QString& identidad);

// Some patient (active or not) holds the identity with the same department /
// the code in another register. Open and close the connection when `abrir`.
bool ExisteIdentidadPaciente(const QString& identidad, const QString& departamento, bool abrir);
bool ExisteOtroRegistroPaciente(const QString& otro, bool abrir);

// Appends the patient under the highest key + 1 (id 0), registered on `hoy`,
// with the outside systems' columns at "0" / 0; or rewrites the patient `id`
// keeping its registration date and the outside systems' columns. Active,
// classification mark 0; the facility's last use stamped; one transaction.
// Returns the key.
long long GuardarPaciente(const DatosPaciente& d, long long id, const QDate& hoy = QDate::currentDate());
