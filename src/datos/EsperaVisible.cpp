/*
 * Keeps one presentation function for the whole program. Each EsperaVisible calls it at most once,
 * on its first Mostrar or Pausar on the application's thread, and keeps the closer it returns; the
 * destructor calls that closer.
 */
#include "datos/EsperaVisible.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "datos/AvisoAvance.h"

namespace {

// A function-local static, built on first use.
std::function<std::function<void()>(const QString&)>& Presentacion() {
  static std::function<std::function<void()>(const QString&)> presentacion;
  return presentacion;
}

}  // namespace

void FijarPresentacionEspera(std::function<std::function<void()>(const QString& titulo)> mostrar) {
  Presentacion() = std::move(mostrar);
}

EsperaVisible::EsperaVisible(const QString& titulo) : titulo_(titulo) {}

EsperaVisible::~EsperaVisible() {
  if (cerrar_) cerrar_();
}

void EsperaVisible::Mostrar() {
  const QCoreApplication* aplicacion = QCoreApplication::instance();
  // A second call shows nothing. With no application, or off its thread, the call does nothing.
  if (mostrada_ || !aplicacion || QThread::currentThread() != aplicacion->thread()) return;
  mostrada_ = true;
  // With no presentation set, cerrar_ stays empty and the destructor does nothing.
  if (Presentacion()) cerrar_ = Presentacion()(titulo_);
}

void EsperaVisible::Pausar(int milisegundos) {
  const QCoreApplication* aplicacion = QCoreApplication::instance();
  if (!aplicacion || QThread::currentThread() != aplicacion->thread()) {
    // No interface to keep alive on this thread.
    QThread::msleep(milisegundos);
    return;
  }
  Mostrar();
  // The window shown takes its step and paints.
  AvisarAvance();
  QEventLoop pausa;
  QTimer::singleShot(milisegundos, &pausa, &QEventLoop::quit);
  // The local loop runs until the timer quits it and skips keyboard and mouse events meanwhile.
  pausa.exec(QEventLoop::ExcludeUserInputEvents);
}
