#pragma once
// The windows of the system by key (the OpcionActual values: "AlmEnt",
// "AdmRegUsu", …). Each area registers the factory of the windows it owns;
// the main menu, the shortcuts and the status menu open them through here,
// one instance per key, modeless.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Registers (or replaces) the factory of the window served by `clave`.
void RegistrarVentana(const QString& clave, std::function<QWidget*()> fabrica);
// Forgets every factory and every open instance (the instances are not
// closed). Used when the program's windows are rebuilt and by the tests.
void OlvidarVentanas();
bool VentanaRegistrada(const QString& clave);
// Every key with a registered window, sorted.
QStringList ClavesRegistradas();

// Shows the window of `clave` modeless and brings it to the front; the
// instance already open is reused. A key with no registered window warns
// that the option is not available yet and returns nullptr.
QWidget* AbrirVentana(const QString& clave);

// The window of `clave` as a modal dialog: a new instance is made, handed to
// `preparar` (which may call the window's own methods before it shows), run
// to its end, handed to `concluir` (to read what it achieved) and deleted;
// returns the dialog's result code. A window that is not a dialog is shown
// modal and left open (-1 is returned, `concluir` is not called); an
// unregistered key warns as AbrirVentana does and returns 0.
int AbrirVentanaModal(const QString& clave, const std::function<void(QWidget*)>& preparar = {},
                      const std::function<void(QWidget*)>& concluir = {});

// The instance of `clave` that is open now; nullptr when there is none.
QWidget* VentanaAbierta(const QString& clave);

// How a newly made modeless window is shown. The main window sets it so
// that windows open inside its work area; until then they show on their own.
void FijarPresentacionVentanas(std::function<void(QWidget*)> presentar);
