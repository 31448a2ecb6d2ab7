/*
 * Ends the process at once: any ending set by FijarFinPrograma runs first, then every window
 * closes and the process exits with status 0.
 */
#include "plataforma/FinPrograma.h"

#include <QApplication>
#include <cstdlib>

namespace plataforma {

namespace {
std::function<void()>& Fin() {
  static std::function<void()> fin;
  return fin;
}
}  // namespace

void FijarFinPrograma(std::function<void()> fin) { Fin() = std::move(fin); }

void TerminarPrograma() {
  // A replacement that throws leaves here, so the windows stay open and the process keeps running.
  if (Fin()) {
    Fin()();
  }
  QApplication::closeAllWindows();
  std::exit(0);
}

}  // namespace plataforma
