#pragma once
// The common file dialog behind one helper, so that tests can answer it
// through the queue of plataforma/Cuadros.h.

#include <QString>

class QWidget;

namespace plataforma {

// Returns the chosen file, or "" when the user cancelled.
QString ElegirArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& carpetaInicial = QString());
QString ElegirArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                             const QString& propuesta = QString());

}  // namespace plataforma
