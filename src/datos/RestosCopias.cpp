#include "datos/RestosCopias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

QString RutaEnCurso(const QString& destino, const char* sufijo) {
  const QFileInfo info(destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(sufijo);
}

bool EsRestoDeCopia(const QString& nombre) {
  static const QRegularExpression kNombre(QStringLiteral("^\\..+(%1|%2|%4)(%3)?(-journal|-wal|-shm)?$")
                                              .arg(QRegularExpression::escape(QLatin1String(kSufijoCopiaEnCurso)),
                                                   QRegularExpression::escape(QLatin1String(kSufijoImagenEnCurso)),
                                                   QRegularExpression::escape(QLatin1String(kSufijoBaseNueva)),
                                                   QRegularExpression::escape(QLatin1String(kSufijoRecibido))));
  return kNombre.match(nombre).hasMatch();
}

QStringList BorrarRestosCopias(const QString& carpeta) {
  QStringList borrados;
  const QStringList nombres = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& nombre : nombres) {
    if (!EsRestoDeCopia(nombre)) continue;
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    // Told again at the moment of the removal, without following a link.
    struct stat datos {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) continue;
    if (QFile::remove(ruta)) borrados << nombre;
  }
  if (!borrados.isEmpty()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("BorrarRestosCopias"),
                                        carpeta + QStringLiteral(": ") + borrados.join(QStringLiteral(", ")));
  }
  return borrados;
}

QString ApartarBaseAnterior() {
  const QString anterior = RutaEnCurso(RutaBaseLocal(), kSufijoAnterior);
  struct stat datos {};
  if (::lstat(QFile::encodeName(anterior).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) return QString();
  const QString aparte = plataforma::RutaAplicacion(
      QStringLiteral("bdTalvoDis.anterior-%1.db")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
  QString error;
  if (!MoverCompaneros(anterior, aparte, &error) ||
      ::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(aparte).constData()) != 0) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ApartarBaseAnterior"),
                                        anterior + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    MoverCompaneros(aparte, anterior);
    return QString();
  }
  plataforma::RegistrarDetalleTecnico(QStringLiteral("ApartarBaseAnterior"), anterior + QStringLiteral(" -> ") + aparte);
  return aparte;
}
