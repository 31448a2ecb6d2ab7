#include "plataforma/CarpetaEnUso.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/Ajustes.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace plataforma {

namespace {

// The folder this process holds, the descriptor that holds it, and the
// folder's device and inode as the descriptor gives them.
struct Bloqueo {
  QString carpeta;
  int descriptor = -1;
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  // The folder was found moved or replaced and said so: the windows that
  // close as the program ends may build paths into it again, and the
  // program then ends without saying it twice.
  bool dicha = false;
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
  // Closing the last descriptor of the open folder lets the lock go.
  if (bloqueo.descriptor >= 0) ::close(bloqueo.descriptor);
  bloqueo = Bloqueo();
}

UsoCarpeta Fallar(UsoCarpeta uso, int numero, QString* motivo) {
  if (motivo) *motivo = TextoErrorSistema(numero);
  return uso;
}

}  // namespace

UsoCarpeta TomarCarpetaAplicacion(QString* motivo) {
  const QString carpeta = CarpetaAplicacion();
  QMutexLocker cierre(&MutexBloqueo());
  Bloqueo& bloqueo = Actual();
  if (bloqueo.descriptor >= 0 && bloqueo.carpeta == carpeta) return UsoCarpeta::Propia;
  Soltar(bloqueo);
  // The program's first hold on a folder is its start: only here is a
  // missing folder made (a new installation).
  QDir().mkpath(carpeta);
  // Opened as a folder and only as one: a path that names anything else is
  // refused before it is opened (O_DIRECTORY), so nothing here waits.
  int descriptor = -1;
  do {
    descriptor =
        ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (descriptor < 0 && errno == EINTR);
  // Nothing is written to the log on the way out: a second program writes
  // nothing into the folder of the first, and a folder that cannot be
  // locked or written is not written either.
  if (descriptor < 0) return Fallar(UsoCarpeta::SinBloqueo, errno, motivo);
  int resultado = 0;
  do {
    resultado = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (resultado != 0 && errno == EINTR);
  if (resultado != 0) {
    const int numero = errno;
    ::close(descriptor);
    if (numero == EWOULDBLOCK) return UsoCarpeta::Ocupada;
    // An open folder that cannot be locked: its file system keeps no such
    // locks (ENOLCK; a network folder may answer EBADF or EINVAL instead).
    return Fallar(UsoCarpeta::SinBloqueo, numero == ENOMEM ? ENOMEM : ENOLCK, motivo);
  }
  // The folder held; whether this process may make and remove files in it,
  // as the kernel decides it for this process (a read-only disk, the
  // permissions, a folder made immutable: root is refused by all but the
  // permissions).
  if (::faccessat(descriptor, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    const int numero = errno;
    ::close(descriptor);
    return Fallar(UsoCarpeta::SinEscritura, numero, motivo);
  }
  struct stat datos {};
  if (::fstat(descriptor, &datos) != 0) {
    const int numero = errno;
    ::close(descriptor);
    return Fallar(UsoCarpeta::SinBloqueo, numero, motivo);
  }
  bloqueo = {carpeta, descriptor, datos.st_dev, datos.st_ino, false};
  return UsoCarpeta::Propia;
}

void AsegurarCarpetaPropia() {
  QString motivo;
  const UsoCarpeta uso = TomarCarpetaAplicacion(&motivo);
  const QString carpeta = QDir::toNativeSeparators(CarpetaAplicacion());
  const QString cr = QStringLiteral("\r");
  switch (uso) {
    case UsoCarpeta::Propia:
      return;
    case UsoCarpeta::Ocupada:
      MostrarAdvertencia(QStringLiteral("El Sistema TALVO ya está abierto con esta misma carpeta de datos (%1). Use la "
                                        "ventana que ya está abierta, o ciérrela antes de volver a abrir el Sistema "
                                        "TALVO.")
                             .arg(carpeta));
      break;
    case UsoCarpeta::SinBloqueo:
      MostrarError(QStringLiteral("El Sistema TALVO no puede usar la carpeta de datos (%1): no se pudo comprobar "
                                  "que ningún otro programa la esté usando.")
                       .arg(carpeta) +
                   cr + cr + motivo);
      break;
    case UsoCarpeta::SinEscritura:
      MostrarError(
          QStringLiteral("El Sistema TALVO no puede guardar información en la carpeta de datos (%1).").arg(carpeta) +
          cr + cr + motivo);
      break;
  }
  TerminarPrograma();
}

void ComprobarCarpetaBloqueada(const QString& carpeta) {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  bool dicha = false;
  {
    QMutexLocker cierre(&MutexBloqueo());
    const Bloqueo& bloqueo = Actual();
    if (bloqueo.descriptor < 0 || bloqueo.carpeta != carpeta) return;
    dispositivo = bloqueo.dispositivo;
    nodo = bloqueo.nodo;
    dicha = bloqueo.dicha;
  }
  struct stat datos {};
  const bool leida = ::stat(QFile::encodeName(carpeta).constData(), &datos) == 0;
  const int numero = leida ? 0 : errno;
  if (leida && datos.st_dev == dispositivo && datos.st_ino == nodo) return;
  if (dicha) TerminarPrograma();
  {
    QMutexLocker cierre(&MutexBloqueo());
    Actual().dicha = true;
  }
  const QString nombre = QDir::toNativeSeparators(carpeta);
  // Nothing there, or another folder: the one held went elsewhere. A name
  // that cannot be looked at (no permission on a folder above it) is said
  // by its own reason.
  if (leida || numero == ENOENT || numero == ENOTDIR) {
    MostrarError(QStringLiteral("La carpeta de datos del Sistema TALVO (%1) se movió o se reemplazó mientras el "
                                "sistema estaba abierto. El Sistema TALVO se cerrará sin guardar nada en esa "
                                "carpeta; vuelva a abrirlo con la carpeta de datos en su lugar.")
                     .arg(nombre));
  } else {
    MostrarError(QStringLiteral("El Sistema TALVO no puede seguir usando la carpeta de datos (%1).\r\r").arg(nombre) +
                 TextoErrorSistema(numero));
  }
  TerminarPrograma();
}

void SoltarCarpetaAplicacion() {
  QMutexLocker cierre(&MutexBloqueo());
  Soltar(Actual());
}

}  // namespace plataforma
