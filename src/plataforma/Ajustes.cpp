#include "plataforma/Ajustes.h"

#include <QDir>
#include <QStandardPaths>

#include "plataforma/CarpetaEnUso.h"

namespace plataforma {

QString CarpetaAplicacion() {
  QString carpeta = qEnvironmentVariable("TALVO_CARPETA");
  if (carpeta.isEmpty()) {
    carpeta = QDir::homePath() + QStringLiteral("/.local/share/talvo");
  }
  carpeta = QDir::cleanPath(carpeta);
  // Every path into the folder is made here: the name must still name the
  // folder the program holds.
  ComprobarCarpetaBloqueada(carpeta);
  return carpeta;
}

QString RutaAplicacion(const QString& nombre) { return CarpetaAplicacion() + QLatin1Char('/') + nombre; }

QVariant LeerAjuste(const QString& clave, const QVariant& omision) {
  QSettings ajustes(RutaAplicacion(QStringLiteral("talvo.conf")), QSettings::IniFormat);
  return ajustes.value(clave, omision);
}

void GuardarAjuste(const QString& clave, const QVariant& valor) {
  QSettings ajustes(RutaAplicacion(QStringLiteral("talvo.conf")), QSettings::IniFormat);
  ajustes.setValue(clave, valor);
  ajustes.sync();
}

}  // namespace plataforma
