// Writes one good national update file (*.act) of every kind into a folder,
// for trying the catalogue update window by hand:
//   generar_act <carpeta> [dd/mm/aaaa] [programa]
// Every file carries the given date (today when none is given); the
// parameters file requires that same date of every kind, so applying it first
// lets every other file pass its date check. The programme-services file is
// for the given programme (110 by default), which the parameters file brings as
// a national programme with its own services list; like every new national
// programme it arrives unselected, so the facility selects it before the
// programme-services window offers it.

#include <QCoreApplication>
#include <QTextStream>

#include "apoyo/GeneradorAct.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream salida(stdout);
  QTextStream errores(stderr);
  const QStringList args = app.arguments();
  if (args.size() < 2 || args.size() > 4) {
    errores << "Uso: generar_act <carpeta> [dd/mm/aaaa] [programa]\n";
    return 2;
  }
  QDate fecha = QDate::currentDate();
  if (args.size() >= 3) {
    fecha = QDate::fromString(args.at(2), QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid()) {
      errores << "Fecha no válida: " << args.at(2) << " (se espera dd/mm/aaaa)\n";
      return 2;
    }
  }
  int programa = 110;
  if (args.size() == 4) {
    bool ok = false;
    programa = args.at(3).toInt(&ok);
    if (!ok || programa <= 0) {
      errores << "Programa no válido: " << args.at(3) << "\n";
      return 2;
    }
  }
  // The same set that the new-installation test applies, whole.
  QString error;
  const QStringList rutas = apoyo::EscribirJuegoAct(args.at(1), fecha, programa, &error);
  if (rutas.isEmpty()) {
    errores << error << "\n";
    return 1;
  }
  for (const QString& ruta : rutas) salida << ruta << "\n";
  salida << "Fecha de los archivos: " << fecha.toString(QStringLiteral("dd/MM/yyyy")) << ". Aplique primero "
         << apoyo::NombreArchivoAct(QStringLiteral("AdmActPar")) << ".\n";
  return 0;
}
