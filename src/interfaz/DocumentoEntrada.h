#pragma once
// What the document entry windows (stock documents, kit lots, the fixed
// distribution, the complementary services, the R/R) do alike while a
// document is being written: "&Cancelar" and the frame's close button ask
// before dropping the lines, the programme combo follows the source combo,
// a record date later than today is put back, the entry buttons switch off
// together, F5 shows the saved document, and a saved document that moved
// stock goes through the synchronisation gate.

#include <functional>
#include <initializer_list>

class Grilla;
class QCloseEvent;
class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;
class VentanaTrabajo;

// ---- "&Cancelar" and closing ----------------------------------------------------------------------
// `conLineas`: a document with lines is being written and not yet saved (the
// window says what that means for it); only then is the user asked.

// Asks "¿Desea cancelar los datos registrados?" while a document with lines
// is being written; true when what the window holds may be dropped.
bool PreguntarCancelarDocumento(bool conLineas);

// "&Cancelar": a locked window closes; otherwise, once the user agrees,
// `aspectoBloqueado` locks the window again and the button keeps the focus,
// painted yellow.
void CancelarDocumento(VentanaTrabajo& ventana, QPushButton& cmdCancelar, bool conLineas,
                       const std::function<void()>& aspectoBloqueado);

// The frame's close button asks as "&Cancelar" does. When the user keeps the
// document the event is ignored and false returned; otherwise the main menu
// goes back to the profile of the workflow stage (AplicarPerfilMenu) and true
// is returned, for the window to go on closing.
bool AceptarCierreDocumento(QCloseEvent& evento, bool conLineas);

// ---- Header ---------------------------------------------------------------------------------------

// The source combo changed: source P (its second entry) takes a programme,
// so the programme combo turns white and enabled; any other source clears
// it, greys it and disables it.
void HabilitarProgramaFuente(const QComboBox& fuente, QComboBox& programa);

// Enter on the source goes to the programme when it is enabled (source P),
// else to `siguiente`; Enter on the programme goes to `siguiente`. A
// disabled control takes no focus.
void EnterFuentePrograma(QComboBox& fuente, QComboBox& programa, QWidget* siguiente);

// The programme combo entered while the source is enabled and still empty:
// the source is refused with "Seleccionar la fuente de reposición.".
void ExigirFuenteAntesPrograma(QComboBox& fuente);

// A record date later than today is put back to today (ValidarFechaRegistro)
// without the picker reporting the correction as a new change.
void CorregirFechaFutura(QDateEdit& fecha);

// ---- Looks and keys --------------------------------------------------------------------------------

// Each button back to the button face and disabled.
void ApagarBotones(std::initializer_list<QPushButton*> botones);

// F5 on "&Nuevo" or "&Cancelar" while the grid has the saved look (its
// selection light blue) shows the saved document through `mostrar`.
void MostrarGuardadoConF5(QPushButton& cmdNuevo, QPushButton& cmdCancelar, const Grilla& grilla,
                          const std::function<void()>& mostrar);

// ---- After a save ---------------------------------------------------------------------------------

// The synchronisation gate of a save that moved stock: when the marked
// balances are due for the central server, the synchronisation window
// ("OtrSin") runs over the marked supplies. A database error is shown; the
// save stays as it is.
void SincronizarTrasGuardar();
