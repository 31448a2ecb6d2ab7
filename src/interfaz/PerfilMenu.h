#pragma once
// What ties the windows to the main window and to the central server: the
// menu profile of the current workflow stage, the gate that decides whether
// the balances are due to be sent, the user's automatic-search option on a
// list window, and where a button's drop-down menu opens.

#include <QDateTime>
#include <functional>

class QCheckBox;
class QWidget;

// The main window's menu profiles: each sets the caption and which menu
// items are available at one workflow stage (Bloqueado for stage 0, Primera
// for 1 … Decimasegunda for 12; Actualizacion while no stage is recorded).
// The main window implements it and registers itself.
class PerfilesVentanaPrincipal {
 public:
  virtual ~PerfilesVentanaPrincipal() = default;
  virtual void Bloqueado() = 0;
  virtual void Primera() = 0;
  virtual void Segunda() = 0;
  virtual void Tercera() = 0;
  virtual void Cuarta() = 0;
  virtual void Quinta() = 0;
  virtual void Sexta() = 0;
  virtual void Septima() = 0;
  virtual void Octava() = 0;
  virtual void Novena() = 0;
  virtual void Decima() = 0;
  virtual void Decimaprimera() = 0;
  virtual void Decimasegunda() = 0;
  virtual void Actualizacion() = 0;
};

// Registers the main window (nullptr when it goes away).
void FijarVentanaPrincipal(PerfilesVentanaPrincipal* ventana);
// Alternatively, what creates the main window on first use; it is asked only
// while no window is registered.
void FijarFabricaVentanaPrincipal(std::function<PerfilesVentanaPrincipal*()> fabrica);

// OpcionActual := "Mdi", then the profile of NivelRestriccion (0 to 12). Any
// other stage, or no main window to apply it to, shows the "ACError" box and
// changes no menu.
void AplicarPerfilMenu();

// True when a synchronisation with the central server is due: the central
// server is in use (fifth facility setting 1), the last synchronisation
// (AdmHra; 01/01/2000 01:01:01 when unknown) plus one minute is strictly
// earlier than `ahora`, and some supply is marked as changed. AdmHra is not
// written here: the synchronisation stamps it when it succeeded
// (RegistrarUltimaSincronizacion). Opens and closes
// the live database itself, but not at all when the central server is off.
bool VerificarSincronizacionPendiente(const QDateTime& ahora = QDateTime::currentDateTime());

// Shows the user's search option (OpcionBusqueda) on the list window's
// "Búsqueda Automática" box: ticked with the search button disabled when it
// is 1, cleared with the button enabled otherwise. The box's signals are
// held back meanwhile, so the window does not store the option again (the
// window stores the user's own change from the box's click).
void AplicarOpcionBusqueda(QCheckBox& casilla, QWidget& boton);

// The top (twips) at which a drop-down menu of `elementos` items opens just
// above a button whose top edge is `arriba`: 320 twips per item and a margin
// of 40. May be negative near the top of a window.
int CalcularPosicionMenu(int arriba, int elementos);
