#pragma once
// The data side of the users register: every user is a person row in
// TblDispensadores and an account row in TblUsuarios. Lists the registered
// users for the register's grid (the password column only ever shows a fixed
// mask), tells whether a login name is taken, saves a new user (person,
// account, the opening of stage 2 on a new installation and the last-use
// stamp, all in one transaction) and inactivates an account.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>

class Grilla;

// What the users grid shows in place of a stored password: always the same
// text, whatever the password, so that not even its length shows.
inline const QString kMascaraContrasena = QStringLiteral("??????");

// A new user as typed in the register.
struct UsuarioNuevo {
  QString nombres;          // DsrNom
  QString apellidoPaterno;  // DsrApe
  QString apellidoMaterno;  // DsrApm
  QString identidad;        // DsrIde
  QString departamento;     // DepCod, the department's code as text
  long long profesion = 0;  // PrfId
  long long cargo = 0;      // CarId
  QString telefono;         // DsrCel
  QString correo;           // DsrCor
  QString usuario;          // UsuNom
  QString contrasena;       // the typed password; only its salted hash is stored
};

// The keys a save gave and whether it opened stage 2.
struct UsuarioGuardado {
  long long idDispensador = 0;
  long long idUsuario = 0;
  bool segundaEtapa = false;
};

// Heading row and widths of the users grid (seven columns, the key hidden).
void TitularGrillaUsuarios(Grilla& grilla);
// The registered users (person key above 0, active and inactive) in key
// order: key, names, login name, the fixed mask (empty when no password is
// stored) and UsuAct.
void CargarGrillaUsuarios(Grilla& grilla);

// Whether the login name is taken: by any account, active or not (compared
// without regard to case), or by the built-in first-login account, whose
// name is a setting. Opens and closes the connection when `abrir`.
bool ExisteNombreUsuario(const QString& nombre, bool abrir);
// The same for an account renaming itself: taken by any other account
// (active or not, without regard to case, as the login compares) or by the
// first-login account's name. Runs on the open connection.
bool ExisteNombreDeOtroUsuario(const QString& nombre, long long usuId);
// What the register and the own account answer for a taken name.
QString MensajeNombreRegistrado(const QString& nombre);

// Saves the new user in one transaction: the person row (highest DsrId + 1,
// status 1, active), the account row (highest UsuId + 1, the password's salted
// hash, the registration options, `hoy`), stage 2 when NivelRestriccion is 1,
// and the last-use stamp. On any failure nothing is written and
// NivelRestriccion keeps its value; the error is thrown on.
UsuarioGuardado GuardarRegistroUsuario(const UsuarioNuevo& datos, const QDate& hoy = QDate::currentDate());

// UsuAct := 0 for the account; the person row is left as it is.
void InactivarUsuario(long long usuId);
