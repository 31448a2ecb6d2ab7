/*
 * Keeps one registry of window factories and open instances by key, shared through Estado.
 * AbrirVentana reuses the live instance of a key, or calls its factory, records the new widget and
 * hands it to the presenter set by FijarPresentacionVentanas (showing it directly when none is
 * set). AbrirVentanaModal always builds a fresh instance that is never recorded, runs it as a
 * dialog, and deletes it.
 */
#include "interfaz/RegistroVentanas.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "plataforma/Mensajes.h"

namespace {

struct Registro {
  QHash<QString, std::function<QWidget*()>> fabricas;
  // QPointer turns null once its widget is destroyed, so a closed, deleted window is rebuilt on
  // the next open instead of being reused.
  QHash<QString, QPointer<QWidget>> abiertas;
  std::function<void(QWidget*)> presentar;
};

// The static is built on the first call, so it exists whichever file registers first.
Registro& Estado() {
  static Registro registro;
  return registro;
}

const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");

}  // namespace

void RegistrarVentana(const QString& clave, std::function<QWidget*()> fabrica) {
  Estado().fabricas.insert(clave, std::move(fabrica));
}

void OlvidarVentanas() {
  Estado().fabricas.clear();
  Estado().abiertas.clear();
}

bool VentanaRegistrada(const QString& clave) {
  const auto& fabricas = Estado().fabricas;
  const auto it = fabricas.constFind(clave);
  // A key mapped to an empty std::function counts as unregistered, so an empty factory is never
  // called.
  return it != fabricas.constEnd() && bool(it.value());
}

QStringList ClavesRegistradas() {
  QStringList claves;
  const auto& fabricas = Estado().fabricas;
  for (auto it = fabricas.cbegin(); it != fabricas.cend(); ++it) {
    if (it.value()) claves << it.key();
  }
  claves.sort();
  return claves;
}

QWidget* VentanaAbierta(const QString& clave) { return Estado().abiertas.value(clave).data(); }

QWidget* AbrirVentana(const QString& clave) {
  auto& e = Estado();
  if (QWidget* abierta = e.abiertas.value(clave).data()) {
    abierta->show();
    abierta->raise();
    abierta->activateWindow();
    return abierta;
  }
  if (!VentanaRegistrada(clave)) {
    MostrarAdvertencia(kNoDisponible);
    return nullptr;
  }
  QWidget* ventana = e.fabricas.value(clave)();
  // A factory that returns nullptr leaves nothing recorded, and no warning is shown.
  if (!ventana) return nullptr;
  e.abiertas.insert(clave, ventana);
  if (e.presentar) {
    e.presentar(ventana);
  } else {
    ventana->show();
    ventana->activateWindow();
  }
  return ventana;
}

int AbrirVentanaModal(const QString& clave, const std::function<void(QWidget*)>& preparar,
                      const std::function<void(QWidget*)>& concluir) {
  if (!VentanaRegistrada(clave)) {
    MostrarAdvertencia(kNoDisponible);
    return 0;
  }
  // The modal instance stays out of abiertas, so an open modeless window with the same key is left
  // untouched.
  QWidget* ventana = Estado().fabricas.value(clave)();
  if (!ventana) return 0;
  if (preparar) preparar(ventana);
  if (auto* dialogo = qobject_cast<QDialog*>(ventana)) {
    // The dialog may delete itself on closing; it is deleted here otherwise.
    QPointer<QDialog> vigilado(dialogo);
    const int resultado = dialogo->exec();
    // A dialog that deleted itself while closing leaves the pointer null, so concluir is skipped
    // and nothing is deleted twice.
    if (vigilado) {
      if (concluir) concluir(vigilado.data());
      delete vigilado.data();
    }
    return resultado;
  }
  ventana->setWindowModality(Qt::ApplicationModal);
  ventana->show();
  return -1;
}

void FijarPresentacionVentanas(std::function<void(QWidget*)> presentar) { Estado().presentar = std::move(presentar); }
