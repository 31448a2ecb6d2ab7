#pragma once
// A wait of the program on something outside it (the central server ending
// a connection, another sending holding the installation's lock on the
// server), or a long step the data layer takes by itself (a check of every
// page of the live database): the user sees that the program works, and its
// windows keep painting. The window layer says how a wait is shown (its
// progress window, captioned); the data layer only waits or works.
//
// Each pause lets its time go by handling every event but the keyboard's and
// the mouse's, as the progress window does over a long task: the windows
// paint and answer the desktop, while nothing the user does starts other work
// in the middle of this one.

#include <QString>
#include <functional>

class EsperaVisible {
 public:
  // Nothing is shown until the first pause: a wait that ends at once shows
  // nothing.
  explicit EsperaVisible(const QString& titulo);
  ~EsperaVisible();
  EsperaVisible(const EsperaVisible&) = delete;
  EsperaVisible& operator=(const EsperaVisible&) = delete;

  // Waits `milisegundos` with the interface alive; the first pause shows the
  // wait.
  void Pausar(int milisegundos);
  // Shows the wait now, for a step that has no pauses of its own: the
  // notices of its statements (AvisarAvance) move the window meanwhile.
  // Nothing on a thread other than the interface's.
  void Mostrar();

 private:
  QString titulo_;
  bool mostrada_ = false;
  std::function<void()> cerrar_;
};

// How the window layer shows a wait: `mostrar` shows it with its caption and
// gives back what ends the showing. Until one is set (a program without
// windows), waits show nothing and still let the events through.
void FijarPresentacionEspera(std::function<std::function<void()>(const QString& titulo)> mostrar);
