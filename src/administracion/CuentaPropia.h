#pragma once
// The data side of the own account in the modification window: the 26 field
// rows of the logged-in user (rows 1 to 9 its dispenser record, 10 to 26 its
// user row), the rules that apply a typed password to them, the checks a
// save makes, and the save itself.
//
// Passwords never enter a row: row 11 shows a fixed mask and keeps no stored
// value, rows 12 and 13 show one "?" per typed character; the typed current,
// new and confirmation texts stay with the caller (ContrasenasCuenta). The
// stored value is a salted hash, compared and made by plataforma/Claves.h.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>
#include <optional>
#include <stdexcept>

#include "administracion/ModificacionRegistros.h"

// Row numbers (1 to 26, as the grid counts its data rows).
namespace fila_cuenta {
inline constexpr int kNombres = 1;
inline constexpr int kApellidoPaterno = 2;
inline constexpr int kApellidoMaterno = 3;
inline constexpr int kIdentidad = 4;
inline constexpr int kExpedido = 5;
inline constexpr int kTelefono = 6;
inline constexpr int kCorreo = 7;
inline constexpr int kProfesion = 8;
inline constexpr int kCargo = 9;
inline constexpr int kUsuario = 10;
inline constexpr int kContrasenaActual = 11;
inline constexpr int kContrasenaNueva = 12;
inline constexpr int kConfirmacion = 13;
inline constexpr int kRelacion = 14;
inline constexpr int kBusqueda = 15;
inline constexpr int kFavorita1 = 16;  // to 21, favourites 1 to 6
inline constexpr int kVencimiento = 22;
inline constexpr int kDisponible = 23;
inline constexpr int kSaldo = 24;
inline constexpr int kCosto = 25;
inline constexpr int kEstado = 26;
inline constexpr int kTotal = 26;
}  // namespace fila_cuenta

// The loaded account: the user's key and its rows (index 0 is row 1). The
// dispenser record is the one the user row points to when it is saved.
struct CuentaPropia {
  long long idUsuario = 0;
  FilasCampo filas;
  FilaCampo& Fila(int numero) { return filas[numero - 1]; }
  const FilaCampo& Fila(int numero) const { return filas[numero - 1]; }
};

// A save refused for a rule of the account (the text says which).
struct RechazoCuenta : std::invalid_argument {
  explicit RechazoCuenta(const QString& texto) : std::invalid_argument(texto.toStdString()) {}
};

// The typed passwords, kept by the window and cleared when it unloads.
struct ContrasenasCuenta {
  QString actual;        // ContrasenaActual: applied to row 11
  QString nueva;         // applied to row 12
  QString confirmacion;  // applied to row 13
};

// The state rows' two texts; exactly "ACTIVO" stores 1.
inline const QString kActivo = QStringLiteral("ACTIVO");
inline const QString kInactivo = QStringLiteral("INACTIVO");

// Warnings and refusals.
inline const QString kAvisoCuentaNoEncontrada = QStringLiteral(
    "No se encontraron los datos de su cuenta de usuario (registro de dispensador, departamento, profesión o "
    "cargo).");
inline const QString kRegistrarContrasenaActual =
    QStringLiteral("Para cambiar de contraseña antes debe registrar su contraseña actual.");
inline const QString kConfirmacionIncorrecta = QStringLiteral("La contraseña de confirmación es incorrecta.");
inline const QString kContrasenaActualIncorrecta = QStringLiteral("La contraseña actual es incorrecta.");
inline const QString kRegistrarNombreUsuario = QStringLiteral("Registrar el nombre de usuario.");
inline const QString kUltimoUsuarioActivo =
    QStringLiteral("No puede inactivar su cuenta: es el único usuario activo y nadie más podría ingresar al sistema.");

// The account of `idUsuario` (UsuarioActual) as its 26 rows; none when the
// user, its dispenser record or that record's department, profession or
// post is missing, and for a key below 1.
std::optional<CuentaPropia> LeerCuentaPropia(long long idUsuario);

// The rows' "?" text for a typed password: one per character.
QString MascaraTecleada(const QString& texto);

// Applying a typed password: row 11 keeps it as the current password;
// rows 12 and 13 as the new one and its confirmation, first emptying row 11's
// shown value while no current password was applied. Only masks reach the
// rows.
void AplicarContrasena(CuentaPropia& cuenta, ContrasenasCuenta& claves, int fila, const QString& tecleada);

// Checks a to c: the rows and the typed texts alone, no database.
QString RevisarContrasenasTecleadas(const CuentaPropia& cuenta, const ContrasenasCuenta& claves);

// The password checks a to d, in order: the first refusal's text, empty when
// they pass. d compares the typed current password with the stored hash,
// read now.
QString RevisarContrasenas(const CuentaPropia& cuenta, const ContrasenasCuenta& claves);

// The stored hash of the account's password, read now.
QString LeerHashContrasena(long long idUsuario);

// The checks of the save that do not look at passwords: the login name (not
// empty, held by no other account), then the inactivation of the last active
// user.
QString RevisarDatosCuenta(const CuentaPropia& cuenta);

// Every check of the save: the passwords, then RevisarDatosCuenta.
QString RevisarCuentaPropia(const CuentaPropia& cuenta, const ContrasenasCuenta& claves);

// The salted hash a save stores for the typed new password; empty when none
// was typed. Slow by design: made before the save's transaction.
QString HashContrasenaNueva(const ContrasenasCuenta& claves);

// The two writers, inside the caller's transaction: the dispenser record the
// user row points to (rows 1 to 9), then the user row (rows 10 to 26;
// UsuPsw only when `hashNuevo` is not empty).
void EscribirCuentaPropia(const CuentaPropia& cuenta, const QString& hashNuevo);

// After the commit: the four colour options, then the other options and the
// favourite keys, read again from the logged-in user's saved row.
void AplicarOpcionesGuardadas();

// The audit name of a save of the account.
inline const QString kAuditoriaCuenta = QStringLiteral("Usuarios");

// The save: the checks again, then in one transaction the dispenser record
// (rows 1 to 9), the user row (rows 10 to 26; the password as a fresh hash
// only when a new one was typed), the audit row "Usuarios" and the last-use
// stamp. Only after the commit the four colour options are set and the
// user's options and favourites read again (CargarDatosUsuario). Returns a
// refusal's text (nothing written); empty when saved. A failing statement
// leaves database and memory as they were and throws.
QString GuardarCuentaPropia(const CuentaPropia& cuenta, const ContrasenasCuenta& claves);
