#include "apoyo/SinEnlacesDuros.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> activo{false};
std::atomic<int> rechazados{0};

}  // namespace

// The program's link(): refused while a SinEnlacesDuros lives, otherwise
// the system's own, through linkat (another name, so this is not called
// again).
extern "C" int link(const char* origen, const char* destino) noexcept {
  if (activo) {
    ++rechazados;
    errno = EPERM;
    return -1;
  }
  return ::linkat(AT_FDCWD, origen, AT_FDCWD, destino, 0);
}

namespace apoyo {

SinEnlacesDuros::SinEnlacesDuros() {
  rechazados = 0;
  activo = true;
}

SinEnlacesDuros::~SinEnlacesDuros() { activo = false; }

int SinEnlacesDuros::Rechazados() { return rechazados; }

}  // namespace apoyo
