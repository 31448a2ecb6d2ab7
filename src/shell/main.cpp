// Program entry: shows the login window and nothing else; the login drives
// everything that follows.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "interfaz/GrillaExportar.h"
#include "plataforma/Ajustes.h"
#include "shell/FrmLog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TALVO"));
  QApplication::setOrganizationName(QStringLiteral("TALVO"));

  // Qt's own texts (Sí/No, dialogs) in Spanish.
  QTranslator traductor;
  if (traductor.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&traductor);
  }

  plataforma::CarpetaAplicacion();
  // F5 in every grid exports it.
  InstalarExportarGrillas();

  auto* login = new FrmLog;
  login->show();
  return app.exec();
}
