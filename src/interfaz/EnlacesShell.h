#pragma once
// What the shared windows ask of the application shell: the main window's
// Desactivar (before a status-menu item opens a window) and the computer's
// regional-settings check of the login's popup menu. By default they reach
// the shell's own windows; a replacement can be installed (the tests do).

#include <functional>

// An empty function restores the default.
void FijarDesactivarPrincipal(std::function<void()> desactivar);
// The main window's Desactivar: caption "TALVO", the top menus disabled.
// Nothing happens while there is no main window.
void DesactivarPrincipal();

// An empty function restores the default.
void FijarVerificacionConfiguracion(std::function<bool()> verificar);
// The decimal symbol, the date order and the short-date format; true when
// all three are right. The check speaks to the user itself when one fails.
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
