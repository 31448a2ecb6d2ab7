#pragma once
// The data side of the registers of prescribers, representatives and
// dispensers: three tables of one layout (TblPrescriptores, TblRepresentantes,
// TblDispensadores), told apart by their column prefix. One person is read
// with the names of its department, profession and post, looked for by the
// look-alike searches, checked for a repeated identity document, and
// appended or rewritten.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>
#include <optional>

#include "catalogos/DatosRegistro.h"

class Grilla;

// One of the three tables: "TblPrescriptores" with the prefix "Psr".
struct TablaPersona {
  QString tabla;
  QString prefijo;
  QString Columna(const QString& campo) const { return QStringLiteral("a.") + prefijo + campo; }
};

// The values a register writes (texts as typed, trimmed names).
struct DatosPersona {
  QString nombres;
  QString paterno;
  QString materno;
  QString identidad;
  QString departamento;  // DepCod, the department's code as text
  QString celular;
  QString correo;
  long long profesion = 0;
  long long cargo = 0;
  int estado = 0;  // 0 incomplete, 1 complete
};

// A stored person as the register shows it: its texts, and the names of its
// department (abbreviation), profession and post, by which the combos choose.
struct PersonaGuardada {
  DatosPersona datos;
  QString siglasDepartamento;
  QString nombreProfesion;
  QString nombreCargo;
};

// The person of key `id` joined with its three catalogues; nothing when there
// is no such person or one of its catalogue rows is missing.
std::optional<PersonaGuardada> LeerPersona(const TablaPersona& t, long long id);

// The search field whose change runs the look-alike search.
enum class CampoPersona { Nombres, Paterno, Materno, Identidad };
// Up to kLimiteSimilares persons as "names, surname maternal-surname,
// identity", one column: by the names; by the first letter of the names and
// the surname; by the first letters of both and the maternal surname; or by
// the identity. Inactive persons and the placeholder count.
void BuscarPersonasSimilares(Grilla& grilla, const TablaPersona& t, CampoPersona campo, const QString& nombres,
                             const QString& paterno, const QString& materno, const QString& identidad);

// A person (any, active or not) already holds the identity document with the
// same issuing department. Opens and closes the connection when `abrir`.
bool ExisteIdentidadPersona(const TablaPersona& t, const QString& identidad, const QString& departamento, bool abrir);

// Appends the person under the highest key + 1 (id 0) or rewrites the person
// of key `id`, active in both cases, and stamps the facility's last use; one
// transaction. Returns the key.
long long GuardarPersona(const TablaPersona& t, const DatosPersona& d, long long id);
