/*
 * Opens an outside file read-only, but only after stat shows its name is a regular file, and then
 * checks the open descriptor with fstat for the same device and inode. On failure the object keeps
 * either an errno value or the not-regular flag, and Motivo turns that into a sentence. Reads use
 * pread at explicit offsets, so they never move a shared file position.
 */
#include "plataforma/ArchivoRegular.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "plataforma/TextosError.h"

namespace plataforma {

ArchivoRegular::ArchivoRegular(const QString& ruta) {
  const QByteArray nombre = QFile::encodeName(ruta);
  // An empty encoded name is reported as ENOENT without calling stat.
  if (nombre.isEmpty()) {
    error_ = ENOENT;
    return;
  }
  struct stat antes {};
  if (::stat(nombre.constData(), &antes) != 0) {
    error_ = errno;
    return;
  }
  if (!S_ISREG(antes.st_mode)) {
    noRegular_ = true;
    return;
  }
  // O_NONBLOCK: should the name have become a FIFO since the check, the
  // open returns at once instead of waiting for a writer.
  const int descriptor = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    error_ = errno;
    return;
  }
  struct stat abierto {};
  if (::fstat(descriptor, &abierto) != 0) {
    error_ = errno;
    ::close(descriptor);
    return;
  }
  // A different device or inode means the name was pointed elsewhere between stat and open. The
  // descriptor is closed so that no file other than the one checked stays open.
  if (!S_ISREG(abierto.st_mode) || abierto.st_dev != antes.st_dev || abierto.st_ino != antes.st_ino) {
    noRegular_ = true;
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  tamano_ = abierto.st_size;
}

ArchivoRegular::~ArchivoRegular() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

QString ArchivoRegular::Motivo() const {
  if (Abierto()) return QString();
  if (noRegular_) {
    return QStringLiteral(
        "La ruta no es un archivo común (es una carpeta, un dispositivo o una tubería): "
        "no se puede leer.");
  }
  return TextoErrorSistema(error_);
}

qint64 ArchivoRegular::Leer(qint64 posicion, char* destino, qint64 largo) const {
  qint64 leidos = 0;
  // pread may return fewer bytes than asked, so the loop carries on from the new offset. EINTR
  // retries, and end of file (0) stops with a short count.
  while (leidos < largo) {
    const ssize_t n = ::pread(descriptor_, destino + leidos, static_cast<size_t>(largo - leidos),
                              static_cast<off_t>(posicion + leidos));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    leidos += n;
  }
  return leidos;
}

int ArchivoRegular::Soltar() {
  const int descriptor = descriptor_;
  // Setting -1 keeps the destructor from closing a descriptor the caller now owns.
  descriptor_ = -1;
  return descriptor;
}

}  // namespace plataforma
