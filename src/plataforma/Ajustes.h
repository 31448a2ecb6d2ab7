#pragma once
// The application folder and the one settings file (talvo.conf) kept in it.

#include <QSettings>
#include <QString>
#include <QVariant>

namespace plataforma {

// The folder that holds the data: $TALVO_CARPETA, else ~/.local/share/talvo.
// Made only by the start, when it takes the folder's lock
// (TomarCarpetaAplicacion). Once the lock is held, the name is proven to
// still name the folder held, or the program ends (ComprobarCarpetaBloqueada).
QString CarpetaAplicacion();

// Full path of a file of the application folder.
QString RutaAplicacion(const QString& nombre);

// Reads a setting of talvo.conf; when the key is absent the default is
// returned (and not written, so that a default never lands on disk in clear).
QVariant LeerAjuste(const QString& clave, const QVariant& omision);

// Writes a setting of talvo.conf at once.
void GuardarAjuste(const QString& clave, const QVariant& valor);

}  // namespace plataforma
