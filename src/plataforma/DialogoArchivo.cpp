#include "plataforma/DialogoArchivo.h"

#include <QFileDialog>

#include "plataforma/Cuadros.h"

namespace plataforma {

QString ElegirArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& carpetaInicial) {
  if (respuestas::Activa()) {
    QString ruta;
    respuestas::TomarArchivo(&ruta, {titulo, filtro, QString()});
    return ruta;
  }
  return QFileDialog::getOpenFileName(padre, titulo, carpetaInicial, filtro);
}

QString ElegirArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                             const QString& propuesta) {
  if (respuestas::Activa()) {
    QString ruta;
    respuestas::TomarArchivo(&ruta, {titulo, filtro, propuesta});
    return ruta;
  }
  return QFileDialog::getSaveFileName(padre, titulo, propuesta, filtro);
}

}  // namespace plataforma
