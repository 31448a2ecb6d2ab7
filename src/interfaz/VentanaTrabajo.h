#pragma once
// What every working window opened from the main menu shares: its key and
// lock state, the keyboard taken when it opens, the status menu on a right
// click on its background, the grid menu on a right click on a grid, the
// yellow focus colour of its controls,
// the looks of its fields by state (locked grey, editing white, saved light
// blue), the first refusal of its checks, the grids of lines that take no entry
// while the window is locked, and the focus given back to the main window when
// it closes.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "plataforma/Colores.h"

class Grilla;

// The looks of a window's entry fields.
enum class AspectoCampo {
  Bloqueado,  // button-shadow grey, disabled
  Edicion,    // white, enabled
  Guardado,   // light blue, disabled
};

// Paints each field (text box, combo, date picker, spin box, check box, grid
// left alone) with the look and enables or disables it.
void AplicarAspectoCampos(const QList<QWidget*>& campos, AspectoCampo aspecto);

// The focus colours: a text box, combo, date picker or spin box turns yellow
// (its text selected; a date picker selects its first part, as
// PrepararSelectorFecha has it) when it gains the focus and goes back to white (grey
// when disabled) when it loses it, unless a check painted it another colour
// meanwhile; a button turns yellow and goes back to the button face. A
// message box, a popup or another application taking the keyboard for a
// while leaves the colours as they are; when the keyboard comes back to the
// window on another control (a check focused a field behind the box), the
// control that had it takes its colour off then.
void InstalarColorFoco(QWidget* control);

// A check refused the field: paints the field `color` (yellow; red for
// duplicates and misplaced points) and has it drawn at once, shows `mensaje`
// as a warning (when not empty) over the marked field, and gives the field
// the focus; a red mark stays red under the focus, even when the focus
// arrives only once the window has the keyboard back from the box. Returns
// true, so that a check can end with `return RechazarCampo(...)`.
bool RechazarCampo(QWidget* campo, const QString& mensaje, ColorVb color = colores::Amarillo);

class VentanaTrabajo : public QWidget {
  Q_OBJECT
 public:
  explicit VentanaTrabajo(QWidget* padre = nullptr);
  // The guards of its grids go first: the grids, destroyed after the
  // window's own part, still receive events then.
  ~VentanaTrabajo() override;

  // The window's key, copied from OpcionActual when it loads.
  QString OpcionVentana;
  // True while the window is locked (no entry under way).
  bool VentanaBloqueada = true;

  // Closes the window (and its frame inside the main window's work area).
  void CerrarVentana();
  // "&Cancelar" on a locked window: the main menu back to the profile of the
  // current workflow stage (AplicarPerfilMenu), then the window closed.
  void CerrarConPerfilMenu();
  // A window already open, asked for again: its frame becomes the active one
  // in the main window's work area, and the window is shown, raised and
  // activated, and takes the keyboard (TomarTeclado).
  void TraerAlFrente();
  // The keyboard into the window, so that its Alt keys work at once: unless
  // the focus is already on one of its controls (but a locked window's
  // grid), it goes to the control the window's load chose, else to the
  // first control of its tab order that can take it (enabled and shown; not
  // the grid while the window is locked). A window does this by itself when
  // it first shows.
  void TomarTeclado();
  // The grid where the window's lines are written (changed, removed, given
  // a value) takes no entry while the window is locked, whatever the window
  // wired on it: the keys that act on a line (Enter, Delete, Insert,
  // Backspace and those that type: space, letters, digits, signs) and the
  // left button's presses, releases and double clicks reach none of its
  // reactions, so no editor opens and no question is asked until the
  // window's own "&Nuevo" starts a document. The keys that move (Tab,
  // arrows, pages), Escape and the function keys, the right click's grid
  // menu and the tooltips go on as before. Installed once the window's
  // reactions are wired, and again as the window first shows, it acts before
  // each of them. A grid that only lists or picks while the window is locked
  // is left alone.
  void ProtegerGrillaBloqueada(Grilla* grilla);

 protected:
  // Gives every text box, combo, date picker, spin box and button among the
  // window's children the focus colours, but those of `sinColor` (controls
  // that never change colour). Call at the end of the constructor.
  void InstalarColoresFocoHijos(const QList<QWidget*>& sinColor = {});
  // A right click on the grid pops the grid menu with its row and column
  // counts and the export item.
  void InstalarMenuGrilla(Grilla* grilla);
  // The text of the data cell under the pointer becomes the grid's tooltip
  // (none over the heading row or outside the cells), and the tooltip shows
  // it.
  void InstalarAyudaCeldas(Grilla* grilla);

  void mousePressEvent(QMouseEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  bool mostrada_ = false;
  // The guards of ProtegerGrillaBloqueada, one on each grid.
  QList<QPointer<QObject>> guardasGrilla_;
};

// While it lives (a save under way) the window is disabled and the pointer
// is the wait cursor; Terminar() gives both back early, for instance before a
// message box, and the end of its scope does it at the latest.
class VentanaOcupada {
 public:
  explicit VentanaOcupada(QWidget* ventana);
  ~VentanaOcupada();
  void Terminar();

  VentanaOcupada(const VentanaOcupada&) = delete;
  VentanaOcupada& operator=(const VentanaOcupada&) = delete;

 private:
  QWidget* ventana_;
  bool activa_ = true;
};

// One window of class V serves several keys: while it is open, asking for it
// again (by any of its keys) brings it to the front with the key it was
// opened with, and nullptr is returned; otherwise a new one is made.
template <class V>
QWidget* AbrirVentanaUnica() {
  static QPointer<V> abierta;
  if (abierta) {
    abierta->TraerAlFrente();
    return nullptr;
  }
  abierta = new V;
  return abierta.data();
}
