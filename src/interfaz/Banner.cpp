/*
 * Loads a window's banner picture, preferring the installation's Imagenes folder over the
 * program's embedded resources, and creates the scaled label that shows it.
 */
#include "interfaz/Banner.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "datos/Globales.h"
#include "plataforma/Ajustes.h"

QString CargarBanner(QLabel* picTit, const QString& nombre) {
  const QString archivo = nombre + QStringLiteral(".jpg");
  const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + archivo);
  // A file that cannot be loaded gives a null pixmap, which is checked before it replaces the
  // label's picture.
  const QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + archivo);
  if (!imagen.isNull()) picTit->setPixmap(imagen);
  // The returned path is the same whichever picture loaded; for example, "Logo" gives
  // "\Imagenes\Logo.jpg".
  return QStringLiteral("\\Imagenes\\") + archivo;
}

QString BannerFuenteS(const QString& base) {
  // The comparison with FinanciamientoS is exact, and any other source leaves `base` unchanged.
  if (FinanciamientoS == QStringLiteral("Ley Nº 475")) return base + QStringLiteral("L475");
  if (FinanciamientoS == QLatin1String("SUS")) return base + QStringLiteral("SUS");
  return base;
}

QLabel* NuevoBanner(QWidget* padre, const QRect& lugar) {
  auto* banner = new QLabel(padre);
  banner->setObjectName(QStringLiteral("PicTit"));
  banner->setGeometry(lugar);
  banner->setScaledContents(true);
  return banner;
}
