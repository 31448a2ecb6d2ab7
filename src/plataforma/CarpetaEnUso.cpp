#include "plataforma/CarpetaEnUso.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "plataforma/Ajustes.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"

namespace plataforma {

namespace {

const QString kArchivoBloqueo = QStringLiteral(".talvo.bloqueo");

// The folder this process holds and the descriptor that holds it.
struct Bloqueo {
  QString carpeta;
  int descriptor = -1;
};

Bloqueo& Actual() {
  static Bloqueo bloqueo;
  return bloqueo;
}

QMutex& MutexBloqueo() {
  static QMutex mutex;
  return mutex;
}

void Soltar(Bloqueo& bloqueo) {
  // Closing the last descriptor of the open file lets the lock go.
  if (bloqueo.descriptor >= 0) ::close(bloqueo.descriptor);
  bloqueo = Bloqueo();
}

}  // namespace

UsoCarpeta TomarCarpetaAplicacion() {
  const QString carpeta = CarpetaAplicacion();
  QMutexLocker cierre(&MutexBloqueo());
  Bloqueo& bloqueo = Actual();
  if (bloqueo.descriptor >= 0 && bloqueo.carpeta == carpeta) return UsoCarpeta::Propia;
  Soltar(bloqueo);
  const QString ruta = carpeta + QLatin1Char('/') + kArchivoBloqueo;
  // Opened for reading: the lock needs no more, and the file holds nothing.
  const int descriptor =
      ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (descriptor < 0) {
    // Nothing is written to the log here: a second program writes nothing
    // into the folder of the first.
    return UsoCarpeta::SinBloqueo;
  }
  int resultado = 0;
  do {
    resultado = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (resultado != 0 && errno == EINTR);
  if (resultado != 0) {
    const bool ocupada = errno == EWOULDBLOCK;
    ::close(descriptor);
    return ocupada ? UsoCarpeta::Ocupada : UsoCarpeta::SinBloqueo;
  }
  bloqueo = {carpeta, descriptor};
  return UsoCarpeta::Propia;
}

void AsegurarCarpetaPropia() {
  if (TomarCarpetaAplicacion() != UsoCarpeta::Ocupada) return;
  MostrarAdvertencia(QStringLiteral("El Sistema TALVO ya está abierto con esta misma carpeta de datos (%1). Use la "
                                    "ventana que ya está abierta, o ciérrela antes de volver a abrir el Sistema "
                                    "TALVO.")
                         .arg(QDir::toNativeSeparators(CarpetaAplicacion())));
  TerminarPrograma();
}

void SoltarCarpetaAplicacion() {
  QMutexLocker cierre(&MutexBloqueo());
  Soltar(Actual());
}

}  // namespace plataforma
