#pragma once
// The generated facility written into the live database the benchmark has
// open, with a failure told on stderr rather than thrown, so that a
// benchmark's main can stop with its "cannot run" status.

#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <vector>

#include "datos/Conexion.h"

#include "GeneradorEstablecimiento.h"

namespace bench {

// Generates the facility of `p` on the open connection into `g` (when
// given); false, with the reason on stderr, when the generation failed.
inline bool GenerarEnBase(const ParametrosEstablecimiento& p, EstablecimientoGenerado* g = nullptr) {
  try {
    EstablecimientoGenerado generado = GenerarEstablecimiento(p);
    if (g) *g = std::move(generado);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", e.what());
    return false;
  }
  return true;
}

// The ledger sizes at which the work that must not grow with the years is
// measured: 1,000,000 and 3,000,000 rows over the same facility and years.
// BENCH_TAMANOS (sizes separated by commas) replaces them for a quick run.
inline std::vector<int> TamanosKardex() {
  std::vector<int> tamanos;
  for (const QString& t : qEnvironmentVariable("BENCH_TAMANOS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (t.trimmed().toInt() > 0) tamanos.push_back(t.trimmed().toInt());
  }
  if (tamanos.empty()) tamanos = {1000000, 3000000};
  return tamanos;
}

// The sizes a benchmark measures: the one its command line gives, else
// those of TamanosKardex.
inline std::vector<int> TamanosPedidos(int argc, char** argv) {
  if (argc > 1) return {QString::fromLocal8Bit(argv[1]).toInt()};
  return TamanosKardex();
}

// A size as the figures' names show it: "1M", "3M", "250k".
inline QString NombreTamano(int filas) {
  if (filas % 1000000 == 0) return QStringLiteral("%1M").arg(filas / 1000000);
  if (filas % 1000 == 0) return QStringLiteral("%1k").arg(filas / 1000);
  return QString::number(filas);
}

// A new live database in `carpeta` (made the application folder) with the
// facility of `p` generated in it, open on the shared connection. False,
// with the reason on stderr, when either failed. BENCH_CONSERVAR keeps the
// folder afterwards and prints where it is, for looking at the database.
inline bool PrepararBaseGenerada(QTemporaryDir& carpeta, const ParametrosEstablecimiento& p,
                                 EstablecimientoGenerado* g = nullptr) {
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  if (qEnvironmentVariableIsSet("BENCH_CONSERVAR")) {
    carpeta.setAutoRemove(false);
    std::printf("Carpeta: %s\n", qPrintable(carpeta.path()));
  }
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return false;
  }
  return GenerarEnBase(p, g);
}

}  // namespace bench
