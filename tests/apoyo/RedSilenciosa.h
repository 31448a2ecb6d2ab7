#pragma once
// A network between the program and a server that can go silent, as it does
// when a cable is pulled or a switch loses its power: a relay on 127.0.0.1
// that passes each connection's bytes both ways, on a thread of its own
// (the program's client blocks the test's thread while it waits for an
// answer). A silenced connection passes nothing more either way, its close
// included, and both its sockets stay open, so that the server keeps the
// connection with whatever it holds, as it keeps a computer that vanished.
// Connections opened after the silence pass, unless new ones are refused
// too. Everything the relay holds is closed when it is destroyed: the
// server then ends the connections it kept.

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>

namespace apoyo {

class RedSilenciosa {
 public:
  RedSilenciosa() = default;
  ~RedSilenciosa();
  RedSilenciosa(const RedSilenciosa&) = delete;
  RedSilenciosa& operator=(const RedSilenciosa&) = delete;

  // Listens on a free port of 127.0.0.1 and relays every connection to the
  // server's port there. False when no port could be listened on.
  bool Iniciar(int puertoServidor);
  // The port the program is pointed at.
  int Puerto() const { return puerto_; }

  // Every connection open now goes silent.
  void Silenciar();
  // Every connection open goes silent as soon as the program sends bytes
  // that hold `texto` (a statement's text), those bytes never passing.
  void SilenciarAlEnviar(const QByteArray& texto);
  // Whether SilenciarAlEnviar's text was seen.
  bool Silenciada() const { return vista_; }
  // New connections are closed as soon as they come (no route to the
  // server), or pass again.
  void RechazarNuevas(bool rechazar) { rechazar_ = rechazar; }

 private:
  void Relevar();

  int escucha_ = -1;
  int puerto_ = 0;
  int puertoServidor_ = 0;
  std::thread hilo_;
  std::atomic<bool> fin_{false};
  // Connections are numbered from 1 as they come; those up to
  // silenciadasHasta_ are silent.
  std::atomic<int> aceptadas_{0};
  std::atomic<int> silenciadasHasta_{0};
  std::atomic<bool> rechazar_{false};
  std::atomic<bool> vista_{false};
  std::mutex mutex_;
  QByteArray texto_;  // under mutex_
};

}  // namespace apoyo
