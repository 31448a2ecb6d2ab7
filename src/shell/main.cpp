// Program entry: shows the login window and nothing else; the login drives
// everything that follows.

#include <QApplication>

#include "exportar/GrillaExportar.h"
#include "plataforma/Apariencia.h"
#include "plataforma/CarpetaEnUso.h"
#include "shell/EnlacesPrincipal.h"
#include "shell/FrmLog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TALVO"));
  QApplication::setOrganizationName(QStringLiteral("TALVO"));

  // The font the windows were drawn for, Qt's own texts and dates in
  // Spanish, the program's icon.
  plataforma::PrepararAplicacion();

  // The folder is made here on a new installation; a second program on
  // the same folder ends here, having touched nothing.
  plataforma::AsegurarCarpetaPropia();
  // F5 in every grid exports it.
  InstalarExportarGrillas();
  // What the shared windows ask of the main window, the login's menu and
  // the password dialog.
  InstalarEnlacesPrincipal();

  auto* login = new FrmLog;
  login->show();
  return app.exec();
}
