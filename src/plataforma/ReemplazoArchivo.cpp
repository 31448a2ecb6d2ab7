#include "plataforma/ReemplazoArchivo.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace plataforma {

namespace {

// Flushes a file's or a folder's contents to the disk. A file system that
// cannot flush folders says EINVAL: it keeps them in order by itself.
int Vaciar(const QString& ruta, bool carpeta) {
  const int descriptor =
      ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0));
  if (descriptor < 0) return errno;
  int error = 0;
  if (::fsync(descriptor) != 0 && !(carpeta && errno == EINVAL)) error = errno;
  ::close(descriptor);
  return error;
}

}  // namespace

int SincronizarCarpeta(const QString& carpeta) { return Vaciar(carpeta, true); }

int ReemplazarArchivo(const QString& temporal, const QString& destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  if (const int error = Vaciar(temporal, false)) return error;
  if (const int error = Vaciar(carpeta, true)) return error;
  if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
    return errno;
  }
  // The new name on the disk too; the file is already in place, whatever
  // this says.
  Vaciar(carpeta, true);
  return 0;
}

}  // namespace plataforma
