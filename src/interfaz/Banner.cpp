#include "interfaz/Banner.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "plataforma/Ajustes.h"

QString CargarBanner(QLabel* picTit, const QString& nombre) {
  const QString archivo = nombre + QStringLiteral(".jpg");
  const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + archivo);
  const QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + archivo);
  if (!imagen.isNull()) picTit->setPixmap(imagen);
  return QStringLiteral("\\Imagenes\\") + archivo;
}
