#include "shell/ColoresFoco.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include "plataforma/Aspecto.h"
#include "interfaz/Validadores.h"

namespace {

class FiltroFoco : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut) return false;
    const bool entra = evento->type() == QEvent::FocusIn;
    // A popup menu or another application taking the keyboard for a while
    // does not move the focus away from the control.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    const bool pasajero = motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason;
    if (!entra && pasajero) return false;
    if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
      if (entra) {
        PintarFondo(caja, colores::Amarillo);
        if (motivo == Qt::PopupFocusReason) return false;
        SeleccionarTextoCompleto(caja);
        // A mouse click places the cursor after the focus arrives: select again
        // once the click is done.
        QTimer::singleShot(0, caja, [caja] {
          if (caja->hasFocus()) SeleccionarTextoCompleto(caja);
        });
      } else {
        RestaurarColorTexto(caja);
      }
    } else if (auto* boton = qobject_cast<QAbstractButton*>(objeto)) {
      PintarFondo(boton, entra ? colores::Amarillo : colores::CaraBoton);
    }
    return false;
  }
};

}  // namespace

void InstalarColoresFoco(QLineEdit* caja) {
  if (caja) caja->installEventFilter(new FiltroFoco(caja));
}

void InstalarColoresFoco(QAbstractButton* boton) {
  if (boton) boton->installEventFilter(new FiltroFoco(boton));
}
