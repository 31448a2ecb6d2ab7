// Times what the record of the central server's connections costs an
// exchange that writes: its connection is written into the record of the
// application folder before its first write, and taken out when it is let
// go with every answer in (at the next opening or the program's end); two
// whole rewrites of a file of a few lines, each written aside, flushed,
// renamed in and its folder flushed. However many rows or statements the
// connection then writes, it costs nothing more. The record holds one
// other connection (one an earlier run left behind), as it may.
//
// Printed for reference (no goal of its own: the disk's flush sets it).
// The folder is a temporary one on the disk that holds the system's
// temporary folder.
//
// Usage: bench_registro_central [veces]

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "MedicionObjetivos.h"
#include "datos/ConexionesPendientes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (bench::SoloGenerar()) return 0;
  const int veces = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
  QTemporaryDir carpeta;
  if (!carpeta.isValid()) {
    std::fprintf(stderr, "No se pudo crear la carpeta temporal\n");
    return 2;
  }
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());

  const ConexionCentral anterior{4711, NuevoNombreConexion(), true};
  const ConexionCentral abierta{4812, NuevoNombreConexion(), false};
  std::vector<double> antes;
  std::vector<double> despues;
  int errores = 0;
  for (int i = 0; i < bench::Veces(veces); ++i) {
    antes.push_back(bench::Cronometrar([&] {
      if (!GuardarConexionesPendientes({anterior, abierta})) ++errores;
    }));
    despues.push_back(bench::Cronometrar([&] {
      if (!GuardarConexionesPendientes({anterior})) ++errores;
    }));
  }
  if (errores > 0 || LeerConexionesPendientes().size() != 1) {
    std::fprintf(stderr, "ERROR: el registro no se escribió (%d fallas)\n", errores);
    return 1;
  }
  std::vector<double> total;
  for (size_t i = 0; i < antes.size(); ++i) total.push_back(antes[i] + despues[i]);
  const auto mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  bench::Referencia(QStringLiteral("Registro de la conexión antes de su primera escritura"), mediana(antes));
  bench::Referencia(QStringLiteral("Registro de la conexión al soltarla"), mediana(despues));
  bench::Referencia(QStringLiteral("Registro de una conexión que escribe (total)"), mediana(total));
  return 0;
}
