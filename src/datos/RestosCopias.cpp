#include "datos/RestosCopias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

#include "plataforma/TextosError.h"

QString RutaEnCurso(const QString& destino, const char* sufijo) {
  const QFileInfo info(destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(sufijo);
}

bool EsRestoDeCopia(const QString& nombre) {
  static const QRegularExpression kNombre(QStringLiteral("^\\..+(%1|%2)(%3)?(-journal|-wal|-shm)?$")
                                              .arg(QRegularExpression::escape(QLatin1String(kSufijoCopiaEnCurso)),
                                                   QRegularExpression::escape(QLatin1String(kSufijoImagenEnCurso)),
                                                   QRegularExpression::escape(QLatin1String(kSufijoBaseNueva))));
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
