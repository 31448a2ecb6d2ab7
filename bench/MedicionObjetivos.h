#pragma once
// Timing of a benchmark's operations against their targets: each operation
// is run many times, its median and maximum kept, and the table printed
// with the operations whose median misses the target marked.

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Resultado {
  QString nombre;
  double medianaMs;
  double maximoMs;
  double objetivoMs;
};

// One figure against its goal, in the line bench/run-all collects for its
// final table: "CIFRA|name|figure|goal|unit". A figure meets its goal when
// it is below it. Returns whether it did.
inline bool Cifra(const QString& nombre, double valor, double objetivo, const char* unidad = "ms") {
  std::printf("CIFRA|%s|%.3f|%.3f|%s\n", qPrintable(nombre), valor, objetivo, unidad);
  std::fflush(stdout);
  return valor < objetivo;
}

// A figure with no goal of its own, shown in the same table beside those
// that have one: the bare SQL that gives the same figures as the program,
// the plain copy a file copy is compared with.
inline void Referencia(const QString& nombre, double valor, const char* unidad = "ms") {
  std::printf("CIFRA|%s|%.3f|-|%s\n", qPrintable(nombre), valor, unidad);
  std::fflush(stdout);
}

// Runs `accion(i)` for i from 0 to veces - 1, timing each run.
inline Resultado Medir(const QString& nombre, int veces, double objetivo, const std::function<void(int)>& accion) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < veces; ++i) {
    t.start();
    accion(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return {nombre, tiempos[tiempos.size() / 2], tiempos.back(), objetivo};
}

// Prints the table (the names in a column `ancho` wide) and the count of
// operations out of target, `fuera` of them already counted elsewhere;
// returns the program's exit status: 0 when every target was met, else 1.
inline int InformarResultados(const std::vector<Resultado>& resultados, int ancho, int fuera = 0) {
  std::printf("%-*s %10s %10s %10s\n", ancho, "operación", "mediana", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = r.medianaMs < r.objetivoMs;
    if (!ok) ++fuera;
    std::printf("%-*s %7.1f ms %7.1f ms %7.0f ms %s\n", ancho, qPrintable(r.nombre), r.medianaMs, r.maximoMs,
                r.objetivoMs, ok ? "" : "  FUERA DEL OBJETIVO");
  }
  // A target of 1e9 ms or more marks a figure kept for comparison only.
  for (const Resultado& r : resultados) {
    if (r.objetivoMs >= 1e9) {
      Referencia(r.nombre.trimmed(), r.medianaMs);
    } else {
      Cifra(r.nombre.trimmed(), r.medianaMs, r.objetivoMs);
    }
  }
  std::printf("\n%d operaciones fuera del objetivo\n", fuera);
  return fuera == 0 ? 0 : 1;
}

}  // namespace bench
