#pragma once
// The common file dialog behind one helper, so that tests can answer it
// through the queue of plataforma/Cuadros.h.
//
// The dialog is always Qt's own, in Spanish whatever the desktop: its texts
// come from Qt's Spanish translations, and its "modified" dates are shown as
// the program shows dates (dd/MM/yyyy HH:mm) rather than in the machine's
// locale, which may name the months in English.

#include <QString>

class QFileDialog;
class QWidget;

namespace plataforma {

// Returns the chosen file, or "" when the user cancelled.
QString ElegirArchivoAbrir(QWidget* padre, const QString& titulo, const QString& filtro,
                           const QString& carpetaInicial = QString());
QString ElegirArchivoGuardar(QWidget* padre, const QString& titulo, const QString& filtro,
                             const QString& propuesta = QString());

// Makes the dialog the program's: Qt's own dialog, with the dates of its
// file list as described above. The two routines above show a dialog
// prepared so.
void PrepararDialogoArchivo(QFileDialog& dialogo);

}  // namespace plataforma
