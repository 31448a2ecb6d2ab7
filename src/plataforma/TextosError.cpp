/*
 * Turns failures of SQLite, of the MySQL/MariaDB central server and of files into Spanish
 * sentences for the user, and keeps a technical log beside them. TextoErrorBase picks the path for
 * a QSqlError: the program's own text is shown as is, a server error goes through
 * TextoErrorServidor or else its kind, and a local one through CodigoSqlite and TextoErrorSqlite.
 * File failures go through TextoErrorArchivo, which recovers the system number from Qt's message,
 * to TextoErrorSistema, while TextoErrorEscritura infers the cause for a folder that could not be
 * written. EsFallaDelEntorno separates connection, disk, lock and access failures from the rest,
 * and RegistrarDetalleTecnico appends one dated line per call to a log it rotates past a megabyte.
 */
#include "plataforma/TextosError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#include "plataforma/Ajustes.h"

namespace plataforma {

namespace {

// A log larger than this is moved aside (talvo.log.1) and a new one begun.
constexpr qint64 kTamanoMaximoRegistro = 1024 * 1024;

// SQLite's primary result codes.
enum : int {
  kSqliteOk = 0,
  kSqliteError = 1,
  kSqlitePerm = 3,
  kSqliteAbort = 4,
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
  kSqliteNoLfs = 22,
  kSqliteAuth = 23,
  kSqliteNotADb = 26,
};

// The extended code of an I/O error that was a lack of memory.
constexpr int kSqliteIoErrNoMem = kSqliteIoErr | (12 << 8);

// MySQL and MariaDB error numbers that tell the user something of their
// own; every other one is told by its kind (connection or statement).
enum : int {
  kMysqlDiscoLleno = 1021,           // ER_DISK_FULL
  kMysqlConexionesAgotadas = 1040,   // ER_CON_COUNT_ERROR
  kMysqlAccesoDenegado = 1045,       // ER_ACCESS_DENIED_ERROR
  kMysqlColumnaNula = 1048,          // ER_BAD_NULL_ERROR
  kMysqlBaseDesconocida = 1049,      // ER_BAD_DB_ERROR
  kMysqlClaveRepetida = 1062,        // ER_DUP_ENTRY
  kMysqlSintaxis = 1064,             // ER_PARSE_ERROR
  kMysqlTablaLlena = 1114,           // ER_RECORD_FILE_FULL
  kMysqlTablaInexistente = 1146,     // ER_NO_SUCH_TABLE
  kMysqlEsperaBloqueo = 1205,        // ER_LOCK_WAIT_TIMEOUT
  kMysqlInterbloqueo = 1213,         // ER_LOCK_DEADLOCK
  kMysqlValorIncorrecto = 1366,      // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD
  kMysqlDatoLargo = 1406,            // ER_DATA_TOO_LONG
  kMysqlClaveAjena = 1452,           // ER_NO_REFERENCED_ROW_2
  kMysqlSinSocket = 2002,            // CR_CONNECTION_ERROR
  kMysqlSinServidor = 2003,          // CR_CONN_HOST_ERROR
  kMysqlServidorDesconocido = 2005,  // CR_UNKNOWN_HOST
  kMysqlServidorSeFue = 2006,        // CR_SERVER_GONE_ERROR
  kMysqlConexionPerdida = 2013,      // CR_SERVER_LOST
  kMysqlCifrado = 2026,              // CR_SSL_CONNECTION_ERROR
};

// The Spanish sentence for a server error number; empty when the number has
// none of its own.
QString TextoErrorServidor(int numero) {
  // Several numbers share one sentence: the three connection failures read alike, and all five
  // rejected-value numbers get one generic sentence. Any number not listed returns the empty text,
  // which TextoErrorBase takes as the sign to fall back to the error's kind.
  switch (numero) {
    case kMysqlSinSocket:
    case kMysqlSinServidor:
    case kMysqlServidorDesconocido:
      return QStringLiteral(
          "No se pudo conectar con el Servidor Central: el servidor no responde o su dirección "
          "no es correcta.");
    case kMysqlAccesoDenegado:
      return QStringLiteral("El Servidor Central no aceptó el usuario o la contraseña de la conexión.");
    case kMysqlBaseDesconocida:
      return QStringLiteral("La base de datos indicada no existe en el Servidor Central.");
    case kMysqlConexionesAgotadas:
      return QStringLiteral("El Servidor Central no admite más conexiones por ahora. Vuelva a intentarlo más tarde.");
    case kMysqlServidorSeFue:
    case kMysqlConexionPerdida:
      return QStringLiteral("Se perdió la conexión con el Servidor Central.");
    case kMysqlCifrado:
      return QStringLiteral("No se pudo establecer una conexión cifrada con el Servidor Central.");
    case kMysqlTablaInexistente:
      return QStringLiteral("Falta una tabla en la base de datos del Servidor Central.");
    case kMysqlSintaxis:
      return QStringLiteral("El Servidor Central no entendió la consulta.");
    case kMysqlEsperaBloqueo:
    case kMysqlInterbloqueo:
      return QStringLiteral(
          "El Servidor Central está ocupado con otra operación sobre los mismos datos. "
          "Vuelva a intentarlo.");
    case kMysqlDiscoLleno:
    case kMysqlTablaLlena:
      return QStringLiteral("El disco del Servidor Central está lleno.");
    case kMysqlColumnaNula:
    case kMysqlClaveRepetida:
    case kMysqlValorIncorrecto:
    case kMysqlDatoLargo:
    case kMysqlClaveAjena:
      return QStringLiteral("El Servidor Central rechazó un dato no válido.");
    default:
      return QString();
  }
}

// The operating-system error numbers that TextoErrorSistema tells apart,
// looked for in a file's own message when errno no longer holds its number.
constexpr int kNumerosConocidos[] = {
    ENOSPC, EACCES, EPERM, EROFS,  ENOENT, ENOTDIR, EBUSY,  ETXTBSY, EISDIR, ENAMETOOLONG,
    EIO,    ENOMEM, EXDEV, EMFILE, ENFILE, EFBIG,   EEXIST, ENXIO,   ENODEV,
#ifdef EDQUOT
    EDQUOT,
#endif
};

// The number whose system text the file's message carries (Qt builds it
// from that text); 0 when it carries none of them.
int NumeroEnMensaje(const QString& mensaje, int candidato) {
  // Compares the system's text for a number (strerror, in the local encoding) with the message,
  // ignoring case. A number of 0 never matches, so an errno of 0 falls through to the list.
  const auto contiene = [&](int numero) {
    return numero != 0 && mensaje.contains(QString::fromLocal8Bit(std::strerror(numero)), Qt::CaseInsensitive);
  };
  // The candidate is tried first, so while errno still holds the failure's number it wins over any
  // listed number whose text also appears. Otherwise the first number of kNumerosConocidos, in the
  // list's order, whose text the message contains is taken.
  if (contiene(candidato)) return candidato;
  for (const int numero : kNumerosConocidos) {
    if (contiene(numero)) return numero;
  }
  return 0;
}

// Free space below which a failed write is told as a full disk.
constexpr qint64 kEspacioMinimo = 1024 * 1024;

}  // namespace

QString TextoErrorSqlite(int codigo) {
  // An I/O error whose extended code means lack of memory is told as lack of memory, not as a disk
  // error. Every other extended code keeps only its low byte, the primary code: 10 | (12 << 8) =
  // 3082 becomes 7, while 10 | (3 << 8) = 778 becomes 10.
  if (codigo == kSqliteIoErrNoMem) codigo = kSqliteNoMem;
  switch (codigo & 0xFF) {
    case kSqliteFull:
      return QStringLiteral(
          "El disco está lleno: no se pudo guardar la información. "
          "Libere espacio en el disco y vuelva a intentarlo.");
    case kSqliteBusy:
    case kSqliteLocked:
      return QStringLiteral(
          "La base de datos está siendo usada por otro programa. "
          "Cierre ese programa y vuelva a intentarlo.");
    case kSqliteCorrupt:
    case kSqliteNotADb:
      return QStringLiteral("El archivo de base de datos está dañado.");
    case kSqliteReadOnly:
    case kSqlitePerm:
    case kSqliteAuth:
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
    case kSqliteNoLfs:
      return QStringLiteral("El archivo de base de datos es demasiado grande para el disco.");
    case kSqliteAbort:
      return QStringLiteral("La operación se canceló y la base de datos quedó como estaba.");
    case kSqliteConstraint:
    case kSqliteMismatch:
      return QStringLiteral("La base de datos rechazó un dato no válido.");
    // Code 1 and every code not listed get the general sentence.
    case kSqliteError:
    default:
      return QStringLiteral("Error en la base de datos.");
  }
}

int CodigoSqlite(const QSqlError& error) {
  // A QSqlError that is no error gives 0. A failure whose native code is missing, not a number, or
  // "0" counts as 1, so a failure never reads as success.
  if (error.type() == QSqlError::NoError) return kSqliteOk;
  bool conCodigo = false;
  const int codigo = error.nativeErrorCode().toInt(&conCodigo);
  return conCodigo && codigo != kSqliteOk ? codigo : kSqliteError;
}

QString TextoErrorBase(const QSqlError& error, bool servidor) {
  bool conCodigo = false;
  const int codigo = error.nativeErrorCode().toInt(&conCodigo);
  // The program's own errors carry their Spanish text and no code.
  if (error.nativeErrorCode().isEmpty() && error.driverText().isEmpty() && !error.databaseText().isEmpty()) {
    return error.databaseText();
  }
  if (servidor) {
    // A server number is looked up only when the native code parses as an integer. A number with
    // no sentence of its own, or no number at all, falls back to the wording for a connection
    // failure or a failed statement, chosen by Qt's error type.
    const QString texto = conCodigo ? TextoErrorServidor(codigo) : QString();
    if (!texto.isEmpty()) return texto;
    return error.type() == QSqlError::ConnectionError
               ? QStringLiteral("No se pudo conectar con el Servidor Central.")
               : QStringLiteral("El Servidor Central no pudo completar la operación.");
  }
  return TextoErrorSqlite(CodigoSqlite(error));
}

bool EsFallaDelEntorno(const QSqlError& error, bool servidor) {
  bool conCodigo = false;
  const int codigo = error.nativeErrorCode().toInt(&conCodigo);
  // Without a numeric native code the answer is false, even for an error Qt marks as a connection
  // error.
  if (!conCodigo) return false;
  if (servidor) {
    switch (codigo) {
      case kMysqlSinSocket:
      case kMysqlSinServidor:
      case kMysqlServidorDesconocido:
      case kMysqlServidorSeFue:
      case kMysqlConexionPerdida:
      case kMysqlCifrado:
      case kMysqlConexionesAgotadas:
      case kMysqlAccesoDenegado:
      case kMysqlBaseDesconocida:
      case kMysqlDiscoLleno:
      case kMysqlTablaLlena:
      case kMysqlEsperaBloqueo:
      case kMysqlInterbloqueo:
        return true;
      default:
        // A server number outside the list still counts when Qt classed the error as a connection
        // error.
        return error.type() == QSqlError::ConnectionError;
    }
  }
  // Locally, disk, lock, permission, I/O, damage, open, memory and size-of-file codes count.
  // Constraint, mismatch, abort, interrupt, too-big and the general error do not.
  switch (CodigoSqlite(error) & 0xFF) {
    case kSqliteFull:
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteReadOnly:
    case kSqlitePerm:
    case kSqliteAuth:
    case kSqliteIoErr:
    case kSqliteCorrupt:
    case kSqliteNotADb:
    case kSqliteCantOpen:
    case kSqliteNoMem:
    case kSqliteNoLfs:
      return true;
    default:
      return false;
  }
}

// Unknown numbers, 0 included, get the general file-system sentence. ENOLCK is told here, although
// it is not in kNumerosConocidos, so a message is matched to it only when it is the errno
// candidate.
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
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Hay demasiados archivos abiertos. Cierre otros programas y vuelva a intentarlo.");
    case EFBIG:
      return QStringLiteral("El archivo es demasiado grande para el disco.");
    case EEXIST:
      return QStringLiteral("Ya existe un archivo con ese nombre.");
    case ENXIO:
    case ENODEV:
      return QStringLiteral("La ruta no es un archivo común.");
    case ENOLCK:
      return QStringLiteral("El disco no admite bloqueos, como ocurre con algunas carpetas de red.");
    default:
      return QStringLiteral("Error del sistema de archivos.");
  }
}

QString TextoErrorArchivo(const QFileDevice& archivo) {
  // errno may have changed since the failure; the file's own message, built
  // by Qt from the system's text for the number, still tells which it was.
  const int numero = NumeroEnMensaje(archivo.errorString(), errno);
  // NumeroEnMensaje has already run, reading errno before anything else can change it. A file with
  // no error still gives the empty text.
  switch (archivo.error()) {
    case QFileDevice::NoError:
      return QString();
    case QFileDevice::ResourceError:
      // Qt reports a full disk as a resource error.
      return TextoErrorSistema(numero == 0 ? ENOSPC : numero);
    case QFileDevice::PermissionsError:
      return TextoErrorSistema(EACCES);
    case QFileDevice::OpenError:
      if (numero != 0) return TextoErrorSistema(numero);
      // Without a number, an open failure on a path that exists is told as a lack of permission.
      // On a missing path it is told as a missing file.
      return QFileInfo::exists(archivo.fileName()) ? TextoErrorSistema(EACCES) : TextoErrorSistema(ENOENT);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
      // A read or write failure with no recognised number is told as a disk I/O error.
      return TextoErrorSistema(numero == 0 ? EIO : numero);
    default:
      return TextoErrorSistema(numero);
  }
}

// The causes are tried in order: the folder is missing, is not a folder, is on a read-only volume,
// is not writable, or has under 1 MiB free. When none of these holds, a generic disk I/O error is
// assumed.
QString TextoErrorEscritura(const QString& carpeta) {
  const QFileInfo info(carpeta);
  if (!info.exists()) return TextoErrorSistema(ENOENT);
  if (!info.isDir()) return TextoErrorSistema(ENOTDIR);
  const QStorageInfo disco(info.absoluteFilePath());
  if (disco.isValid() && disco.isReadOnly()) return TextoErrorSistema(EROFS);
  if (!info.isWritable()) return TextoErrorSistema(EACCES);
  // A negative free-space figure means the size is unknown, and it is not taken as a full disk.
  // The threshold is 1024 × 1024 = 1048576 bytes.
  if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < kEspacioMinimo) {
    return TextoErrorSistema(ENOSPC);
  }
  return TextoErrorSistema(EIO);
}

QString RutaRegistroTecnico() { return RutaAplicacion(QStringLiteral("talvo.log")); }

void RegistrarDetalleTecnico(const QString& donde, const QString& detalle) {
  const QString ruta = RutaRegistroTecnico();
  // Past 1 MiB the log becomes the ".1" copy, so at most one older log is kept. The old copy is
  // removed first because QFile::rename does not overwrite an existing file.
  if (QFileInfo(ruta).size() > kTamanoMaximoRegistro) {
    QFile::remove(ruta + QStringLiteral(".1"));
    QFile::rename(ruta, ruta + QStringLiteral(".1"));
  }
  QFile f(ruta);
  // When the log cannot be opened the detail is dropped and the caller is not told.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  // Each call writes one line: the local time to the second, the place in brackets, then the
  // detail with its newlines turned into spaces, so that one entry never spans several lines. The
  // line is written as UTF-8.
  const QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                        QStringLiteral(" [") + donde + QStringLiteral("] ") +
                        QString(detalle).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
  f.write(linea.toUtf8());
}

}  // namespace plataforma
