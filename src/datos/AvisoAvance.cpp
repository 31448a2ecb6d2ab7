/*
 * Spaces out progress notices during long SQLite statements. AvisarAvanceDesde makes a connection
 * call AvisarAvance every kPasosEntreAvisos virtual-machine steps. That call runs the function set
 * by FijarAvisoAvance, only on the application's main thread, at most once per kIntervaloAvisoMs
 * and never from inside itself.
 */
#include "datos/AvisoAvance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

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
  // The function may handle events; a statement that one of them runs says
  // nothing more until it returns.
  static bool avisando = false;
  if (avisando) return;
  avisando = true;
  Reloj().start();
  Aviso()();
  avisando = false;
}

void AvisarAvanceDesde(sqlite3* conexion) {
  sqlite3_progress_handler(
      conexion, kPasosEntreAvisos,
      [](void*) {
        AvisarAvance();
        // A non-zero return would interrupt the statement; zero lets it go on.
        return 0;
      },
      nullptr);
}
