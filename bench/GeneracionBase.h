#pragma once
// The generated facility written into the live database the benchmark has
// open, with a failure told on stderr rather than thrown, so that a
// benchmark's main can stop with its "cannot run" status.

#include <cstdio>
#include <exception>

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

}  // namespace bench
