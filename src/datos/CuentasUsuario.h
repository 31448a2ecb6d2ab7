#pragma once
// The user accounts as the login and the password dialog see them: looking a
// user up, checking a typed password against the stored hash, and the
// built-in credentials (the first-login account of a new database and the
// reports mode), which are settings of talvo.conf, group "Ingreso".
//
// The built-in first-login account is the TblUsuarios row of key 0. Its name
// and password are the settings UsuarioInicial and ContrasenaInicial; the
// row stores no password. Every other user's UsuPsw holds the salted hash
// of the password (plataforma::CifrarContrasena).
//
// The built-in passwords (first login and reports mode) are kept in the
// program only as salted hashes. A setting that overrides one may hold a
// hash or, as older installations wrote it, the password in the clear. Every
// comparison with them takes a time that does not depend on the typed text.
//
// The lookups run on the shared connection that the caller holds open; a
// failing statement throws ErrorBaseDatos.

#include <QString>
#include <array>
#include <optional>

struct CuentaUsuario {
  long long id = 0;
  QString nombre;
  QString contrasenaGuardada;        // UsuPsw as stored (a hash; empty for key 0)
  int busqueda = 0;                  // UsuBus
  int dispensador = 0;               // UsuDsr
  int relacion = 0;                  // UsuRel
  int vencimiento = 0;               // UsuVto
  int disponible = 0;                // UsuDis
  int saldo = 0;                     // UsuSdo
  int costo = 0;                     // UsuCos
  std::array<QString, 6> favoritas;  // UsuVe1 to UsuVe6
};

// The first-login account's name (default "TALVO").
QString UsuarioPrimerIngreso();
// Whether the typed text is the first-login password.
bool EsContrasenaPrimerIngreso(const QString& tecleada);
// The first-login password as the login menu may tell it: the setting's
// value when it holds the password in the clear; empty when only its hash is
// known (the built-in one, or a setting holding a hash).
QString ContrasenaPrimerIngresoLegible();
// Whether the typed user name and password are both the reports-mode
// credential.
bool EsCredencialModoReportes(const QString& usuario, const QString& contrasena);

// The active user of that name (compared without regard to case): the
// first-login account when the name is its setting, else the real user (key
// above 0) with that UsuNom; of several, the one of the lowest key.
std::optional<CuentaUsuario> BuscarCuentaActiva(const QString& nombre);
// The user of that key, active or not.
std::optional<CuentaUsuario> LeerCuenta(long long id);

// Whether the typed password is the account's: the setting for key 0, the
// stored hash for every other user. Case counts; nothing is trimmed.
bool ContrasenaCorrecta(const CuentaUsuario& cuenta, const QString& tecleada);

// Whether a user of key above 0 exists (active or not).
bool ExisteUsuarioRegistrado();

// The logged-in user's globals (UsuarioActual, the options and the
// favourite keys) from the account, or back to none (0 and empty).
void AsignarUsuarioActual(const CuentaUsuario& cuenta);
void LimpiarUsuarioActual();
