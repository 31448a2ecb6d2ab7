#include "plataforma/TextosError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "plataforma/Ajustes.h"

namespace plataforma {

namespace {

// A log larger than this is moved aside (talvo.log.1) and a new one begun.
constexpr qint64 kTamanoMaximoRegistro = 1024 * 1024;

// SQLite's primary result codes.
enum : int {
  kSqliteError = 1,
  kSqlitePerm = 3,
  kSqliteBusy = 5,
  kSqliteLocked = 6,
  kSqliteNoMem = 7,
  kSqliteReadOnly = 8,
  kSqliteInterrupt = 9,
  kSqliteIoErr = 10,
  kSqliteCorrupt = 11,
  kSqliteFull = 13,
  kSqliteCantOpen = 14,
  kSqliteTooBig = 18,
  kSqliteConstraint = 19,
  kSqliteMismatch = 20,
  kSqliteNotADb = 26,
};

}  // namespace

QString TextoErrorSqlite(int codigo) {
  switch (codigo & 0xFF) {
    case kSqliteFull:
      return QStringLiteral("El disco está lleno: no se pudo guardar la información. "
                            "Libere espacio en el disco y vuelva a intentarlo.");
    case kSqliteBusy:
    case kSqliteLocked:
      return QStringLiteral("La base de datos está siendo usada por otro programa. "
                            "Cierre ese programa y vuelva a intentarlo.");
    case kSqliteCorrupt:
    case kSqliteNotADb:
      return QStringLiteral("El archivo de base de datos está dañado.");
    case kSqliteReadOnly:
    case kSqlitePerm:
      return QStringLiteral("No se puede escribir en la base de datos: el archivo o su carpeta es de solo lectura.");
    case kSqliteIoErr:
      return QStringLiteral("Error de lectura o escritura en el disco.");
    case kSqliteCantOpen:
      return QStringLiteral("No se pudo abrir el archivo de base de datos.");
    case kSqliteNoMem:
      return QStringLiteral("No hay memoria suficiente para completar la operación.");
    case kSqliteInterrupt:
      return QStringLiteral("La operación se detuvo porque el archivo tardaba demasiado en leerse.");
    case kSqliteTooBig:
      return QStringLiteral("Un dato es demasiado grande para la base de datos.");
    case kSqliteConstraint:
    case kSqliteMismatch:
      return QStringLiteral("La base de datos rechazó un dato no válido.");
    case kSqliteError:
    default:
      return QStringLiteral("Error en la base de datos.");
  }
}

QString TextoErrorBase(const QSqlError& error, bool servidor) {
  bool conCodigo = false;
  const int codigo = error.nativeErrorCode().toInt(&conCodigo);
  if (servidor) {
    return error.type() == QSqlError::ConnectionError
               ? QStringLiteral("No se pudo conectar con el Servidor Central.")
               : QStringLiteral("El Servidor Central no pudo completar la operación.");
  }
  if (conCodigo) return TextoErrorSqlite(codigo);
  // The program's own errors carry their Spanish text and no code.
  if (error.nativeErrorCode().isEmpty() && error.driverText().isEmpty() && !error.databaseText().isEmpty()) {
    return error.databaseText();
  }
  return QStringLiteral("Error en la base de datos.");
}

QString TextoErrorSistema(int numero) {
  switch (numero) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("El disco está lleno. Libere espacio en el disco y vuelva a intentarlo.");
    case EACCES:
    case EPERM:
      return QStringLiteral("No tiene permiso para usar el archivo o su carpeta.");
    case EROFS:
      return QStringLiteral("El disco es de solo lectura.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("El archivo o la carpeta no existe.");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("El archivo está siendo usado por otro programa.");
    case EISDIR:
      return QStringLiteral("La ruta es una carpeta, no un archivo.");
    case ENAMETOOLONG:
      return QStringLiteral("El nombre del archivo es demasiado largo.");
    case EIO:
      return QStringLiteral("Error de lectura o escritura en el disco.");
    case ENOMEM:
      return QStringLiteral("No hay memoria suficiente para completar la operación.");
    case EXDEV:
      return QStringLiteral("El archivo no se puede mover a otro disco.");
    default:
      return QStringLiteral("Error del sistema de archivos.");
  }
}

QString TextoErrorArchivo(const QFileDevice& archivo) {
  const int numero = errno;
  switch (archivo.error()) {
    case QFileDevice::NoError:
      return QString();
    case QFileDevice::ResourceError:
      // Qt reports a full disk as a resource error; errno tells which.
      return TextoErrorSistema(numero == 0 ? ENOSPC : numero);
    case QFileDevice::PermissionsError:
      return TextoErrorSistema(EACCES);
    case QFileDevice::OpenError:
      return QFileInfo::exists(archivo.fileName()) ? TextoErrorSistema(numero == 0 ? EACCES : numero)
                                                   : TextoErrorSistema(ENOENT);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
      return TextoErrorSistema(numero == 0 ? EIO : numero);
    default:
      return TextoErrorSistema(numero);
  }
}

QString RutaRegistroTecnico() { return RutaAplicacion(QStringLiteral("talvo.log")); }

void RegistrarDetalleTecnico(const QString& donde, const QString& detalle) {
  const QString ruta = RutaRegistroTecnico();
  if (QFileInfo(ruta).size() > kTamanoMaximoRegistro) {
    QFile::remove(ruta + QStringLiteral(".1"));
    QFile::rename(ruta, ruta + QStringLiteral(".1"));
  }
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  const QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                        QStringLiteral(" [") + donde + QStringLiteral("] ") +
                        QString(detalle).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
  f.write(linea.toUtf8());
}

}  // namespace plataforma
