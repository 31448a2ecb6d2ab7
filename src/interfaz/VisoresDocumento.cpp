/*
 * Opens the window of a key modally and waits for it to close, covering both ways
 * AbrirVentanaModal can end: a dialog it has already run to its end, and a working window it shows
 * and returns from at once with -1. For the second, a local event loop runs until the window hides
 * or is destroyed, whichever comes first. MostrarMovimiento builds on it to hand a stock document
 * to a VisorMovimiento, and reports and closes a window of any other kind.
 */
#include "interfaz/VisoresDocumento.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "interfaz/RegistroVentanas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace listas {

namespace {

const QString kSinVisor =
    QStringLiteral("No se puede mostrar el documento: la ventana del documento no está disponible.");

// Ends a waiting loop when the watched window hides (closed, or unloaded
// without being destroyed).
class EsperaCierre : public QObject {
 public:
  explicit EsperaCierre(QEventLoop& bucle) : bucle_(bucle) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    // A Hide comes both when the window closes and when it is only hidden; the event is never
    // consumed.
    if (evento->type() == QEvent::Hide) bucle_.quit();
    return false;
  }

 private:
  QEventLoop& bucle_;
};

}  // namespace

void MostrarVisorModal(const QString& clave, const std::function<void(QWidget*)>& preparar) {
  QPointer<QWidget> ventana;
  const int resultado = AbrirVentanaModal(clave, [&](QWidget* w) {
    // The QPointer reads null once the window is destroyed, so the checks after AbrirVentanaModal
    // and after the loop cannot touch a deleted window.
    ventana = w;
    if (preparar) preparar(w);
  });
  // A dialog has run to its end inside AbrirVentanaModal; a working window
  // is shown modal and left open: wait for it here.
  if (resultado != -1 || !ventana || !ventana->isVisible()) return;
  QEventLoop bucle;
  EsperaCierre espera(bucle);
  ventana->installEventFilter(&espera);
  // A window deleted without a Hide reaching the filter still ends the loop.
  QObject::connect(ventana.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
  bucle.exec(QEventLoop::DialogExec);
  if (ventana) ventana->removeEventFilter(&espera);
}

void MostrarMovimiento(const QString& clave, long long numero) {
  MostrarVisorModal(clave, [&](QWidget* ventana) {
    if (auto* visor = dynamic_cast<VisorMovimiento*>(ventana)) {
      visor->CargarVentana(clave, numero);
      return;
    }
    plataforma::RegistrarDetalleTecnico(QStringLiteral("VisoresDocumento"),
                                        QStringLiteral("la ventana de la clave %1 (%2) no es un visor de movimientos")
                                            .arg(clave, QLatin1String(ventana->metaObject()->className())));
    MostrarError(kSinVisor);
    // Queued so the window is rejected or closed only after this preparation returns and
    // AbrirVentanaModal goes on; a dialog is rejected so that its run ends.
    if (qobject_cast<QDialog*>(ventana))
      QMetaObject::invokeMethod(ventana, "reject", Qt::QueuedConnection);
    else
      QMetaObject::invokeMethod(ventana, "close", Qt::QueuedConnection);
  });
}

}  // namespace listas
