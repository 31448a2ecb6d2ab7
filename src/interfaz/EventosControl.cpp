/*
 * Wires small reactions onto controls as event filters that the control itself owns, so each
 * reaction ends with its control. Every filter carries one shared object name, which lets
 * FinReaccionesVentana find the reactions under a window and delete them early. FiltroEvento only
 * watches and lets the event through. FiltroTecla consumes the key it matches.
 */
#include "interfaz/EventosControl.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

// The object name of every reaction, by which a window finds its own.
const QString kNombreReaccion = QStringLiteral("talvo_reaccion");

class FiltroEvento : public QObject {
 public:
  FiltroEvento(QObject* padre, QEvent::Type tipo, std::function<void()> accion)
      : QObject(padre), tipo_(tipo), accion_(std::move(accion)) {
    setObjectName(kNombreReaccion);
  }

  // The watched object is ignored: the filter is installed on one control only. Returning false
  // passes every event on, the matched one included.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == tipo_) accion_();
    return false;
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> accion_;
};

class FiltroTecla : public QObject {
 public:
  FiltroTecla(QObject* padre, int tecla, std::function<void()> accion)
      : QObject(padre), tecla_(tecla), accion_(std::move(accion)) {
    setObjectName(kNombreReaccion);
  }

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress) return false;
    int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Enter) tecla = Qt::Key_Return;
    // Keypad Enter is folded into Return on both sides, so a reaction asked for Return or Enter
    // answers either key: tecla_ = Key_Enter and a Return press both compare as Key_Return.
    // Modifiers are not checked, so Shift+Return matches too.
    const int buscada = tecla_ == Qt::Key_Enter ? int(Qt::Key_Return) : tecla_;
    if (tecla != buscada) return false;
    accion_();
    return true;
  }

 private:
  int tecla_;
  std::function<void()> accion_;
};

}  // namespace

void AlEvento(QWidget* control, QEvent::Type tipo, std::function<void()> accion) {
  if (!control) return;
  if (tipo == QEvent::MouseMove) control->setMouseTracking(true);
  control->installEventFilter(new FiltroEvento(control, tipo, std::move(accion)));
}

void AlPresionarTecla(QWidget* control, int tecla, std::function<void()> accion) {
  if (!control) return;
  control->installEventFilter(new FiltroTecla(control, tecla, std::move(accion)));
}

void EnterHacia(QWidget* control, QWidget* siguiente) {
  AlPresionarTecla(control, Qt::Key_Return, [siguiente] {
    if (siguiente->isEnabled()) siguiente->setFocus();
  });
}

FinReaccionesVentana::~FinReaccionesVentana() {
  if (!ventana_) return;
  // A deleted event filter is taken off its control by Qt itself.
  const QList<QObject*> reacciones = ventana_->findChildren<QObject*>(kNombreReaccion);
  qDeleteAll(reacciones);
}
