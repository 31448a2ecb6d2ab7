#pragma once
// What the shared windows ask of the application shell: the main window's
// Desactivar (before a status-menu item opens a window), the computer's
// regional-settings check of the login's popup menu, the main window's focus,
// state and update profile, and the password re-entry dialog of the
// protected actions. The shell lies above every area, so it installs its own
// routines here when the program starts (InstalarEnlacesShell); until then
// each call does nothing (or answers as said below). A test can put a
// replacement in front of the installed routine.

#include <functional>

class QWidget;

// The shell's routines, installed at start.
struct EnlacesShell {
  std::function<void()> desactivar;
  std::function<bool()> verificarConfiguracion;
  std::function<void()> devolverFoco;
  std::function<int()> estadoVentana;
  std::function<void()> perfilActualizacion;
  std::function<void(QWidget*)> pedirContrasena;
};
void InstalarEnlacesShell(EnlacesShell enlaces);

// A replacement of the installed routine; an empty function goes back to
// the installed one.
void FijarDesactivarPrincipal(std::function<void()> desactivar);
// The main window's Desactivar: caption "TALVO", the top menus disabled.
// Nothing happens while there is no main window.
void DesactivarPrincipal();

// A replacement of the installed routine; an empty function goes back to
// the installed one.
void FijarVerificacionConfiguracion(std::function<bool()> verificar);
// The decimal symbol, the date order and the short-date format; true when
// all three are right. The check speaks to the user itself when one fails.
// False while nothing is installed: nothing has checked them.
bool VerificarConfiguracionComputadora();

// The main window's key strip takes the keyboard focus back (a working
// window closing). Nothing happens while there is no main window.
void DevolverFocoPrincipal();
// The main window's state: 0 normal, 1 minimised, 2 maximised; 0 while there
// is no main window.
int EstadoVentanaPrincipal();
// The main window's `Actualizacion` profile (the menu while no stage is
// recorded). Nothing happens while there is no main window.
void AplicarPerfilActualizacion();

// The password re-entry dialog (interfaz/ReceptoresContrasena.h), modal over
// `dueno`: a right password calls back the window of OpcionActual. Returns
// when the dialog has closed.
void PedirContrasena(QWidget* dueno);
