// Writes a distribution file (*.dis) for trying the receipt window by hand:
//   generar_dis <archivo.dis> <código del establecimiento> <códigos de suministro…>
// The file is meant for the facility of the given code (AdmCod), from
// source S, with one line per supply code given (kind 1, matched by code
// against the facility's selection), lots "L-1", "L-2"…, expiry two years
// from today.

#include <QCoreApplication>
#include <QTextStream>

#include "apoyo/GeneradorDis.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream salida(stdout);
  QTextStream errores(stderr);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    errores << "Uso: generar_dis <archivo.dis> <código del establecimiento> <códigos de suministro…>\n";
    return 2;
  }
  apoyo::OpcionesDis op;
  op.destino = args.at(2);
  op.lineas = apoyo::LineasGeneradasDis(int(args.size() - 3), args.mid(3));
  QString error;
  if (!apoyo::EscribirArchivoDistribucion(args.at(1), op, &error)) {
    errores << error << "\n";
    return 1;
  }
  salida << args.at(1) << ": " << op.lineas.size() << " líneas para el establecimiento " << args.at(2) << ".\n";
  return 0;
}
