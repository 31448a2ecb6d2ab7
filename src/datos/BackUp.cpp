#include "datos/BackUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datos/ArchivoBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

constexpr qint64 kBloqueCopia = 4 * 1024 * 1024;

QString NombreTemporal(const QString& destino) {
  const QFileInfo info(destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".copiando");
}

bool ConexionAbiertaSobre(const QString& archivo) {
  const QString abierto = QFileInfo(ArchivoConexion(ConexionActiva)).canonicalFilePath();
  return !abierto.isEmpty() && abierto == QFileInfo(archivo).canonicalFilePath();
}

QString Nativa(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

// A failed copy: the sentence for the user, the system's text to the log.
bool FallarCopia(QString* error, const QString& plantilla, const QString& ruta, int numero) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"),
                                      ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
  if (error) *error = plantilla.arg(Nativa(ruta), plataforma::TextoErrorSistema(numero));
  return false;
}

// Writes the whole block, past interrupted and partial writes.
bool EscribirTodo(int fd, const char* datos, qint64 largo) {
  while (largo > 0) {
    const ssize_t escrito = ::write(fd, datos, size_t(largo));
    if (escrito < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    datos += escrito;
    largo -= escrito;
  }
  return true;
}

// The warning of a compaction that did not take place.
bool FallarCompactacion(const QString& archivo, const QString& motivo, const QString& detalle) {
  if (!detalle.isEmpty()) plataforma::RegistrarDetalleTecnico(QStringLiteral("CompactarBase"), archivo + QStringLiteral(": ") + detalle);
  MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos %1.\r\r").arg(Nativa(archivo)) + motivo);
  return false;
}

}  // namespace

bool CopiarArchivoSinAvisos(const QString& origen, const QString& destino, QString* error) {
  const QString leer = QStringLiteral("No se pudo leer el archivo %1. %2");
  const QString escribir = QStringLiteral("No se pudo escribir en %1. %2");
  // A database with a transaction left by a crash, or with committed data
  // still in its log, is settled before it is copied: the copy of the file
  // alone would be half a transaction.
  if (TipoEnDisco(origen) == TipoRuta::Regular && HayCambiosPendientes(origen)) {
    int codigo = SQLITE_OK;
    QString detalle;
    if (!AsentarBase(origen, &codigo, &detalle)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"), origen + QStringLiteral(": ") + detalle);
      if (error) *error = leer.arg(Nativa(origen), plataforma::TextoErrorSqlite(codigo));
      return false;
    }
  }
  // O_NONBLOCK: a FIFO named as the source does not hold the copy waiting.
  const int entrada = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (entrada < 0) return FallarCopia(error, leer, origen, errno);
  struct stat datos {};
  if (::fstat(entrada, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    ::close(entrada);
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"), origen + QStringLiteral(": no es un archivo regular"));
    if (error) *error = QStringLiteral("No se pudo leer el archivo %1. No es un archivo de datos.").arg(Nativa(origen));
    return false;
  }
  ::fcntl(entrada, F_SETFL, ::fcntl(entrada, F_GETFL) & ~O_NONBLOCK);

  // The copy is written under a scratch name beside the destination (one of
  // the program's own, left by an earlier failed copy, is removed first) and
  // takes the destination's name only once whole and on the disk.
  const QString temporal = NombreTemporal(destino);
  QFile::remove(temporal);
  const int salida = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (salida < 0) {
    const int numero = errno;
    ::close(entrada);
    return FallarCopia(error, escribir, destino, numero);
  }
  auto abandonar = [&](const QString& plantilla, const QString& ruta, int numero) {
    ::close(entrada);
    ::close(salida);
    QFile::remove(temporal);
    return FallarCopia(error, plantilla, ruta, numero);
  };
  QByteArray bloque(int(kBloqueCopia), Qt::Uninitialized);
  for (;;) {
    const ssize_t leido = ::read(entrada, bloque.data(), size_t(bloque.size()));
    if (leido < 0) {
      if (errno == EINTR) continue;
      return abandonar(leer, origen, errno);
    }
    if (leido == 0) break;
    if (!EscribirTodo(salida, bloque.constData(), leido)) return abandonar(escribir, destino, errno);
    // A long copy lets the interface repaint between blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  // A full disk may only show when the data is flushed.
  if (!SincronizarDescriptor(salida)) return abandonar(escribir, destino, errno);
  ::close(entrada);
  if (::close(salida) != 0) {
    const int numero = errno;
    QFile::remove(temporal);
    return FallarCopia(error, escribir, destino, numero);
  }
  QString motivo;
  if (!ReemplazarArchivo(temporal, destino, &motivo)) {
    QFile::remove(temporal);
    if (error) *error = QStringLiteral("No se pudo reemplazar %1. %2").arg(Nativa(destino), motivo);
    return false;
  }
  return true;
}

bool CopiarArchivo(const QString& origen, const QString& destino) {
  if (TipoEnDisco(destino) != TipoRuta::Inexistente) {
    const QString pregunta = QStringLiteral("El archivo %1 ya existe.\r\r¿Desea reemplazarlo?").arg(Nativa(destino));
    if (!PreguntarUsuario(pregunta, QStringLiteral("Que"))) {
      return false;
    }
  }
  QString error;
  if (!CopiarArchivoSinAvisos(origen, destino, &error)) {
    MostrarError(QStringLiteral("No se pudo copiar el archivo.\r\r") + error);
    return false;
  }
  return true;
}

bool CompactarBase(const QString& archivo, const QString& temporal) {
  // A scratch file left by an earlier failed run goes first.
  if (TipoEnDisco(temporal) != TipoRuta::Inexistente) {
    BorrarArchivoTemporal(temporal);
    if (TipoEnDisco(temporal) != TipoRuta::Inexistente) {
      return FallarCompactacion(archivo,
                                QStringLiteral("No se pudo eliminar el archivo temporal %1.").arg(Nativa(temporal)),
                                QString());
    }
  }
  if (ConexionAbiertaSobre(archivo)) {
    return FallarCompactacion(archivo, QStringLiteral("La base de datos está abierta y no se puede compactar."),
                              QString());
  }
  // The damage test also settles a transaction left by a crash.
  QString detalle;
  int codigo = SQLITE_OK;
  switch (ProbarArchivoBase(archivo, &detalle, true, &codigo)) {
    case EstadoArchivoBase::Sano:
      break;
    case EstadoArchivoBase::Inexistente:
      return FallarCompactacion(archivo, plataforma::TextoErrorSistema(ENOENT), detalle);
    case EstadoArchivoBase::Danado:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(SQLITE_CORRUPT), detalle);
    case EstadoArchivoBase::Bloqueado:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(SQLITE_BUSY), detalle);
    case EstadoArchivoBase::Inaccesible:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(codigo == SQLITE_OK ? SQLITE_CANTOPEN : codigo),
                                detalle);
  }

  const QString nombre = QStringLiteral("talvo_compactar");
  bool compactada = false;
  QString motivo;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(archivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!AbrirSqlite(db)) {
      detalle = db.lastError().text();
      motivo = plataforma::TextoErrorBase(db.lastError());
    } else {
      QSqlQuery q(db);
      if (q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        q.addBindValue(temporal);
        compactada = q.exec();
      }
      if (!compactada) {
        detalle = q.lastError().text();
        motivo = plataforma::TextoErrorBase(q.lastError());
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);

  // The compacted copy must be whole before it takes the file's place.
  if (compactada && ProbarArchivoBase(temporal, &detalle) != EstadoArchivoBase::Sano) {
    compactada = false;
    motivo = plataforma::TextoErrorSqlite(SQLITE_CORRUPT);
  }
  if (!compactada) {
    BorrarArchivoTemporal(temporal);
    return FallarCompactacion(archivo, motivo, detalle);
  }
  if (!ReemplazarArchivo(temporal, archivo, &motivo)) {
    BorrarArchivoTemporal(temporal);
    return FallarCompactacion(archivo,
                              QStringLiteral("No se pudo reemplazar la base de datos por su copia compactada. ") + motivo,
                              QString());
  }
  return true;
}

QString MotivoBaseViva(EstadoArchivoBase estado, int codigo) {
  switch (estado) {
    case EstadoArchivoBase::Inexistente:
      return QStringLiteral("No se encontró la base de datos del Sistema TALVO.");
    case EstadoArchivoBase::Danado:
      return QStringLiteral("La base de datos del Sistema TALVO está dañada.");
    default:
      return plataforma::TextoErrorSqlite(codigo);
  }
}

bool RespaldarBaseViva(QString* motivo) {
  QString detalle;
  int codigo = 0;
  const EstadoArchivoBase estado = ProbarArchivoBase(RutaBaseLocal(), &detalle, true, &codigo);
  if (estado != EstadoArchivoBase::Sano) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RespaldarBaseViva"), detalle);
    *motivo = MotivoBaseViva(estado, codigo);
    return false;
  }
  // Copied beside the old restore copy under a temporary name, which takes
  // its place only once complete: a failed copy leaves the old one intact.
  return CopiarArchivoSinAvisos(RutaBaseLocal(), RutaBaseRespaldo(), motivo);
}
