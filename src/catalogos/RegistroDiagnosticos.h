#pragma once
// The data side of the diagnosis register (TblDiagnosticos): the facility's
// diagnoses of one financing source and programme. A diagnosis is read, the
// look-alikes of the same source and programme searched by code or by code
// and name, the code and the name checked unique among the active diagnoses
// of the source and programme (case and accents aside), and appended or
// rewritten; a diagnosis taken over from the national list (DiaTip 2)
// changes only its cost.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>
#include <optional>

class Grilla;

// DiaCos holds this many characters; the cost box takes no more.
inline constexpr int kLargoCostoDiagnostico = 20;
// DiaTip of a diagnosis taken over from the national list.
inline constexpr int kDiagnosticoNacional = 2;

struct DiagnosticoGuardado {
  QString codigo;
  QString nombre;
  QString costo;
  int tipo = 1;
};

std::optional<DiagnosticoGuardado> LeerDiagnostico(long long id);

// Up to kLimiteSimilares diagnoses of the source and programme, active or
// not, as "name, code, source programme, cost": by the code, or (porNombre)
// by the code's first letter and the name.
void BuscarDiagnosticosSimilares(Grilla& grilla, long long fuente, long long programa, bool porNombre,
                                 const QString& codigo, const QString& nombre);

// An active diagnosis of the source and programme has the code / the name.
// Open and close the connection when `abrir`.
bool ExisteCodigoDiagnostico(const QString& codigo, long long fuente, long long programa, bool abrir);
bool ExisteNombreDiagnostico(const QString& nombre, long long fuente, long long programa, bool abrir);

// Appends the diagnosis (id 0) of the facility (DiaTip 1, class 0, active)
// for the source and programme, or rewrites the code, name and cost of the
// diagnosis `id` (only the cost of a national one); the facility's last use
// stamped; one transaction. Returns the key.
long long GuardarDiagnostico(const QString& codigo, const QString& nombre, const QString& costo, long long fuente,
                             long long programa, long long id);
