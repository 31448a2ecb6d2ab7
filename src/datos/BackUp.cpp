#include "datos/BackUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/Mensajes.h"

namespace {

constexpr qint64 kBloqueCopia = 4 * 1024 * 1024;

// Replaces `destino` by `origen` in one step (rename over the old file).
bool Reemplazar(const QString& origen, const QString& destino, QString* error) {
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(origen).toStdString(), QFile::encodeName(destino).toStdString(), ec);
  if (ec) {
    *error = QString::fromLocal8Bit(ec.message().c_str());
    return false;
  }
  return true;
}

QString NombreTemporal(const QString& destino) {
  const QFileInfo info(destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".copiando");
}

bool ConexionAbiertaSobre(const QString& archivo) {
  return ConexionActiva.isValid() && ConexionActiva.isOpen() &&
         QFileInfo(ConexionActiva.databaseName()).canonicalFilePath() == QFileInfo(archivo).canonicalFilePath();
}

}  // namespace

bool CopiarArchivoSinAvisos(const QString& origen, const QString& destino, QString* error) {
  QFile entrada(origen);
  if (!entrada.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("No se pudo leer el archivo %1: %2").arg(QDir::toNativeSeparators(origen), entrada.errorString());
    return false;
  }
  const QString temporal = NombreTemporal(destino);
  QFile::remove(temporal);
  QFile salida(temporal);
  if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    *error = QStringLiteral("No se pudo escribir en %1: %2").arg(QDir::toNativeSeparators(destino), salida.errorString());
    return false;
  }
  QByteArray bloque;
  while (!entrada.atEnd()) {
    bloque = entrada.read(kBloqueCopia);
    if (bloque.isEmpty() && entrada.error() != QFile::NoError) {
      *error = QStringLiteral("No se pudo leer el archivo %1: %2").arg(QDir::toNativeSeparators(origen), entrada.errorString());
      salida.close();
      QFile::remove(temporal);
      return false;
    }
    if (salida.write(bloque) != bloque.size()) {
      *error = QStringLiteral("No se pudo escribir en %1: %2").arg(QDir::toNativeSeparators(destino), salida.errorString());
      salida.close();
      QFile::remove(temporal);
      return false;
    }
    // A long copy lets the interface repaint between blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (!salida.flush()) {
    *error = QStringLiteral("No se pudo escribir en %1: %2").arg(QDir::toNativeSeparators(destino), salida.errorString());
    salida.close();
    QFile::remove(temporal);
    return false;
  }
  salida.close();
  QString detalle;
  if (!Reemplazar(temporal, destino, &detalle)) {
    *error = QStringLiteral("No se pudo reemplazar %1: %2").arg(QDir::toNativeSeparators(destino), detalle);
    QFile::remove(temporal);
    return false;
  }
  return true;
}

bool CopiarArchivo(const QString& origen, const QString& destino) {
  if (QFileInfo::exists(destino)) {
    const QString pregunta = QStringLiteral("El archivo %1 ya existe.\r\r¿Desea reemplazarlo?")
                                 .arg(QDir::toNativeSeparators(destino));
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
  if (QFileInfo::exists(temporal) && !QFile::remove(temporal)) {
    MostrarAdvertencia(QStringLiteral("No se pudo eliminar el archivo temporal %1.").arg(QDir::toNativeSeparators(temporal)));
    return false;
  }
  if (ConexionAbiertaSobre(archivo)) {
    MostrarAdvertencia(QStringLiteral("La base de datos %1 está abierta y no se puede compactar.")
                           .arg(QDir::toNativeSeparators(archivo)));
    return false;
  }
  QString detalle;
  const EstadoArchivoBase estado = ProbarArchivoBase(archivo, &detalle);
  if (estado != EstadoArchivoBase::Sano) {
    MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos %1: %2")
                           .arg(QDir::toNativeSeparators(archivo), detalle));
    return false;
  }

  const QString nombre = QStringLiteral("talvo_compactar");
  bool compactada = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(archivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
      detalle = db.lastError().text();
    } else {
      QSqlQuery q(db);
      if (q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        q.addBindValue(temporal);
        compactada = q.exec();
      }
      if (!compactada) {
        detalle = q.lastError().text();
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);

  if (compactada && ProbarArchivoBase(temporal, &detalle) != EstadoArchivoBase::Sano) {
    compactada = false;
  }
  if (!compactada) {
    QFile::remove(temporal);
    MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos %1: %2")
                           .arg(QDir::toNativeSeparators(archivo), detalle));
    return false;
  }
  if (!Reemplazar(temporal, archivo, &detalle)) {
    MostrarAdvertencia(QStringLiteral("No se pudo reemplazar la base de datos %1 por su copia compactada: %2")
                           .arg(QDir::toNativeSeparators(archivo), detalle));
    QFile::remove(temporal);
    return false;
  }
  return true;
}
