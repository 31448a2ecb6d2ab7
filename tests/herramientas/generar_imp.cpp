// Writes a prescription file (*.pre) or a patient-list file (*.lis) for
// trying the import window by hand:
//   generar_imp <archivo.pre|archivo.lis> [cantidad]
// A .pre file holds `cantidad` prescriptions (default 10), each with its
// patient, one service and two items; a .lis file holds `cantidad` patients.

#include <QCoreApplication>
#include <QTextStream>

#include "apoyo/GeneradorImportacion.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream salida(stdout);
  QTextStream errores(stderr);
  const QStringList args = app.arguments();
  const bool lista = args.size() >= 2 && args.at(1).endsWith(QStringLiteral(".lis"), Qt::CaseInsensitive);
  const bool receta = args.size() >= 2 && args.at(1).endsWith(QStringLiteral(".pre"), Qt::CaseInsensitive);
  bool numero = true;
  const int cantidad = args.size() >= 3 ? args.at(2).toInt(&numero) : 10;
  if ((!lista && !receta) || !numero || cantidad < 0) {
    errores << "Uso: generar_imp <archivo.pre|archivo.lis> [cantidad]\n";
    return 2;
  }
  QString error;
  const auto tablas = lista ? apoyo::TablasLista(cantidad) : apoyo::TablasPrescripcion(cantidad);
  if (!apoyo::EscribirArchivoTablas(args.at(1), tablas, &error)) {
    errores << error << "\n";
    return 1;
  }
  salida << args.at(1) << ": " << cantidad << (lista ? " pacientes.\n" : " prescripciones.\n");
  return 0;
}
