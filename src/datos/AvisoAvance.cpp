#include "datos/AvisoAvance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

std::function<void()>& Aviso() {
  static std::function<void()> aviso;
  return aviso;
}

QElapsedTimer& Reloj() {
  static QElapsedTimer reloj;
  return reloj;
}

}  // namespace

void FijarAvisoAvance(std::function<void()> aviso) {
  Aviso() = std::move(aviso);
  Reloj().start();
}

void AvisarAvance() {
  const QCoreApplication* aplicacion = QCoreApplication::instance();
  if (!aplicacion || QThread::currentThread() != aplicacion->thread()) return;
  if (!Aviso()) return;
  if (Reloj().isValid() && Reloj().elapsed() < kIntervaloAvisoMs) return;
  Reloj().start();
  Aviso()();
}
