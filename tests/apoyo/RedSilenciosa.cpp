/*
 * Relays TCP connections between a local listening port and the server's port on a worker thread
 * that Iniciar starts and the destructor stops. Each relayed connection gets a number from
 * aceptadas_. Silenciar, or a matching text seen by the worker under mutex_, raises
 * silenciadasHasta_, and no connection numbered at or below it is polled, read or written again,
 * though its sockets stay open until the worker ends.
 */
#include "apoyo/RedSilenciosa.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace apoyo {

namespace {

// Milliseconds the relay waits for bytes before it looks again whether it
// must end.
constexpr int kPausa = 50;

sockaddr_in Local(int puerto) {
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_port = htons(static_cast<uint16_t>(puerto));
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return direccion;
}

// The whole of `datos` written to `destino`; false when it closed.
bool EscribirTodo(int destino, const char* datos, ssize_t tamano) {
  while (tamano > 0) {
    // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE; an interrupted
    // send is retried, and a partial one continues from where it stopped.
    const ssize_t escritos = ::send(destino, datos, static_cast<size_t>(tamano), MSG_NOSIGNAL);
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return false;
    datos += escritos;
    tamano -= escritos;
  }
  return true;
}

// One connection relayed: the program's socket and the server's.
struct Par {
  int programa = -1;
  int servidor = -1;
  int numero = 0;
};

void Cerrar(Par& par) {
  ::close(par.programa);
  ::close(par.servidor);
  par.programa = par.servidor = -1;
}

}  // namespace

RedSilenciosa::~RedSilenciosa() {
  // The worker notices fin_ within kPausa milliseconds; the listening socket is closed only after
  // the join, because the worker polls it.
  fin_ = true;
  if (hilo_.joinable()) hilo_.join();
  if (escucha_ >= 0) ::close(escucha_);
}

bool RedSilenciosa::Iniciar(int puertoServidor) {
  puertoServidor_ = puertoServidor;
  escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (escucha_ < 0) return false;
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  sockaddr_in direccion = Local(0);
  socklen_t largo = sizeof(direccion);
  if (::bind(escucha_, reinterpret_cast<sockaddr*>(&direccion), sizeof(direccion)) != 0 ||
      ::listen(escucha_, 16) != 0 || ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0) {
    return false;
  }
  puerto_ = ntohs(direccion.sin_port);
  hilo_ = std::thread([this] { Relevar(); });
  return true;
}

void RedSilenciosa::Silenciar() { silenciadasHasta_ = aceptadas_.load(); }

void RedSilenciosa::SilenciarAlEnviar(const QByteArray& texto) {
  std::lock_guard<std::mutex> guarda(mutex_);
  texto_ = texto;
}

void RedSilenciosa::Relevar() {
  std::vector<Par> pares;
  char bloque[65536];
  while (!fin_) {
    // The listening socket, then both sockets of each connection that still
    // speaks.
    std::vector<pollfd> esperas{{escucha_, POLLIN, 0}};
    std::vector<size_t> deQuien;
    for (size_t i = 0; i < pares.size(); ++i) {
      // Silenced pairs are left out of the poll, so their pending bytes and closes are never
      // noticed.
      if (pares[i].numero <= silenciadasHasta_) continue;
      esperas.push_back({pares[i].programa, POLLIN, 0});
      esperas.push_back({pares[i].servidor, POLLIN, 0});
      deQuien.push_back(i);
    }
    if (::poll(esperas.data(), esperas.size(), kPausa) <= 0) continue;

    if (esperas[0].revents & POLLIN) {
      const int programa = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
      if (programa >= 0) {
        // With rechazar_ set, no server socket is made, so the accepted socket is closed at once
        // and no number is spent.
        const int servidor = rechazar_ ? -1 : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in destino = Local(puertoServidor_);
        if (servidor >= 0 && ::connect(servidor, reinterpret_cast<const sockaddr*>(&destino), sizeof(destino)) == 0) {
          pares.push_back({programa, servidor, ++aceptadas_});
        } else {
          if (servidor >= 0) ::close(servidor);
          ::close(programa);
        }
      }
    }

    for (size_t k = 0; k < deQuien.size(); ++k) {
      Par& par = pares[deQuien[k]];
      for (const bool delPrograma : {true, false}) {
        // After the first, poll entries come in twos per polled pair: for the k-th, 1 + 2k is the
        // program's socket and 2 + 2k the server's, so k = 1 gives entries 3 and 4.
        const pollfd& espera = esperas[1 + 2 * k + (delPrograma ? 0 : 1)];
        if (par.programa < 0 || !(espera.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        // Silenced since the poll: nothing more is read or passed.
        if (par.numero <= silenciadasHasta_) break;
        const ssize_t leidos = ::recv(espera.fd, bloque, sizeof(bloque), 0);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos <= 0) {
          Cerrar(par);
          break;
        }
        if (delPrograma) {
          std::lock_guard<std::mutex> guarda(mutex_);
          // A match silences every connection open so far, this one included, so the check below
          // drops the very bytes that held the text.
          if (!texto_.isEmpty() && QByteArray::fromRawData(bloque, leidos).contains(texto_)) {
            texto_.clear();
            silenciadasHasta_ = aceptadas_.load();
            vista_ = true;
          }
        }
        if (par.numero <= silenciadasHasta_) break;
        if (!EscribirTodo(delPrograma ? par.servidor : par.programa, bloque, leidos)) {
          Cerrar(par);
          break;
        }
      }
    }
    // Closed pairs are erased only after the loop, so the indexes in deQuien stay valid while it
    // runs.
    std::erase_if(pares, [](const Par& p) { return p.programa < 0; });
  }
  for (Par& par : pares) {
    if (par.programa >= 0) Cerrar(par);
  }
}

}  // namespace apoyo
