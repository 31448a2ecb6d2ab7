#pragma once
// The start-up dialogue that runs once the login has accepted the user: it
// reads the system values every window needs, generates the installation
// token the first time, and takes one of four roads — the first-login
// account with a foreign data version (told to reinstall), the first-login
// account otherwise (first month and working year at stage 0, the stage's
// profile later), a real user with a foreign data version (asked whether to
// enter anyway), and the normal start with its notices and the offer of the
// daily sending to the central server.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "interfaz/ReceptorEnvioAutomatico.h"

// What the dialogue does to the windows: the login window that accepted the
// user and the main window. The login window implements it.
class VentanasInicio {
 public:
  virtual ~VentanasInicio() = default;
  virtual void CerrarIngreso() = 0;        // closes the login window
  virtual void MostrarPrincipal() = 0;     // shows the main window, modeless
  virtual void PerfilActualizacion() = 0;  // the set-up profile of the main window
  virtual void EnfocarPrincipal() = 0;     // the focus to the main window's key strip
};

// The values the dialogue keeps while it runs (kept by the login window).
struct EstadoInicio {
  long long UltimaGestion = 0;  // highest GesId, 0 when there is none
  long long IdPunto = 0;        // this facility's point on the central server
  long long IdInventario = 0;   // the closed central daily header of the day
};

enum class ResultadoInicio {
  Ingreso,  // the main window is up (or the daily sending window took over)
  Rechazo,  // the login window stays open
};

// The whole dialogue. `versionPrograma` is the running program's version,
// `ahora` the present moment. A real user who declines to enter a database of
// another data version ends the program (plataforma::TerminarPrograma). A
// failing statement throws ErrorBaseDatos, with the connection left to the
// caller.
ResultadoInicio IniciarSistema(const QString& versionPrograma, VentanasInicio& ventanas, EstadoInicio& estado,
                               const QDateTime& ahora = QDateTime::currentDateTime());

// The 27-character installation token, drawn from the cryptographic random
// source over upper-case letters and digits: its first 12 characters go to
// UsuVe1 and the other 15 to UsuVe2 of the user row of key 0, and the whole
// to TokenSistema. On the open connection.
void GenerarToken();

// The moment of the logged-in user's access, written into UsuAcc of the
// user's row (the favourite keys UsuVe1 to UsuVe6 stay as they are). On the
// open connection.
void RegistrarUltimoAcceso(const QDateTime& ahora = QDateTime::currentDateTime());

// Appends the first working-year row: key highest + 1, the year of `hoy`,
// started `hoy`, every count 0, open. On the open connection.
void RegistrarGestion(const QDate& hoy = QDate::currentDate());

// The central-server search of the day's closed daily header, on the open
// central connection; whether its query ran (a failure has been reported by
// the query routine). IdInventario := the closed daily header of that day for
// IdPunto, 0 when there is none. (IdPunto comes from BuscarPuntoServidor,
// intercambio/Intercambio.h.)
bool BuscarInventarioServidor(const QDate& fecha, EstadoInicio& estado);
