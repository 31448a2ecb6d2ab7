#pragma once
// Small reactions of a control to its own events, wired without subclassing:
// the shared dialogs use them for the yellow focus colour, the hints shown
// while the mouse moves over a button and the keys a control answers.

#include <QEvent>
#include <functional>

class QObject;
class QWidget;

// Runs `accion` whenever `control` receives an event of type `tipo`; the
// event then goes on to the control as usual. A mouse-move reaction turns on
// the control's mouse tracking, so that it runs without a button held.
void AlEvento(QWidget* control, QEvent::Type tipo, std::function<void()> accion);

// Runs `accion` when `control` receives a press of `tecla` (Qt::Key_…); the
// key is then consumed. Enter also answers to the keypad's Enter.
void AlPresionarTecla(QWidget* control, int tecla, std::function<void()> accion);

// Enter on `control` gives the focus to `siguiente` (a disabled control
// takes none).
void EnterHacia(QWidget* control, QWidget* siguiente);

// Ends the reactions wired on a window's controls as soon as the window's own
// part is destroyed. Qt deletes the controls only afterwards, and on the way
// takes the focus from them, which would run a focus reaction that uses the
// half-destroyed window (a reaction that captures the window is then a use
// after its end; a pointer to the window would not tell, since it is cleared
// only when the last base part ends). A window whose reactions capture it
// holds one as a member: member objects end before the window's base part.
class FinReaccionesVentana {
 public:
  explicit FinReaccionesVentana(QWidget* ventana) : ventana_(ventana) {}
  ~FinReaccionesVentana();
  FinReaccionesVentana(const FinReaccionesVentana&) = delete;
  FinReaccionesVentana& operator=(const FinReaccionesVentana&) = delete;

 private:
  QWidget* ventana_;
};
