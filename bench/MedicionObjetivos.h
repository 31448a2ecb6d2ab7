#pragma once
// Timing of a benchmark's operations against their targets: each operation
// is run many times, its median and maximum kept, and the table printed
// with the operations whose median misses the target marked.
//
// A figure whose goal is read against a baseline measured in the same run
// (its bare statement, the floor of what it does) is measured in
// alternation with that baseline (MedirEnPareja, Alternar): a moment of load
// on the machine then falls on both alike, and the ratio of their medians
// says what the program adds, whatever else the machine was doing.
//
// The quick form of the benchmarks (BENCH_RAPIDO set, `make bench-rapido`)
// runs every figure once: Medir and Veces give one run whatever the count
// asked for, and the sizes of GeneracionBase.h shrink to the 1M facility.

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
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
  // The figure's baseline in the same unit: the bare statement (or plain
  // operation) that gives the same result, measured in the same process;
  // below 0 when the figure has none.
  double baseMs = -1;
};

// Whether the quick form runs: one run of each figure, the 1M facility only.
inline bool Rapido() {
  const QByteArray v = qgetenv("BENCH_RAPIDO");
  return !v.isEmpty() && v != "0";
}

// Whether bench/run-all is only filling its cache of generated facilities
// (BENCH_SOLO_GENERAR): a program that generates none has nothing to do then.
inline bool SoloGenerar() { return qEnvironmentVariableIsSet("BENCH_SOLO_GENERAR"); }

// The number of runs of a figure: `veces`, or one in the quick form.
inline int Veces(int veces) { return Rapido() ? 1 : std::max(1, veces); }

// One figure against its goal, in the line bench/run-all collects for its
// final table: "CIFRA|name|figure|goal|unit|baseline" (the baseline "-" when
// the figure has none). A figure meets its goal when it is below it.
// Returns whether it did.
inline bool Cifra(const QString& nombre, double valor, double objetivo, const char* unidad = "ms", double base = -1) {
  if (base >= 0) {
    std::printf("CIFRA|%s|%.3f|%.3f|%s|%.3f\n", qPrintable(nombre), valor, objetivo, unidad, base);
  } else {
    std::printf("CIFRA|%s|%.3f|%.3f|%s|-\n", qPrintable(nombre), valor, objetivo, unidad);
  }
  std::fflush(stdout);
  return valor < objetivo;
}

// A figure with no goal of its own, shown in the same table beside those
// that have one: a part of a figure, or a comparison that no one figure
// takes as its baseline. A bare statement that is a figure's baseline is
// given with that figure (Cifra's `base`, ConBase) and not printed again.
inline void Referencia(const QString& nombre, double valor, const char* unidad = "ms", double base = -1) {
  if (base >= 0) {
    std::printf("CIFRA|%s|%.3f|-|%s|%.3f\n", qPrintable(nombre), valor, unidad, base);
  } else {
    std::printf("CIFRA|%s|%.3f|-|%s|-\n", qPrintable(nombre), valor, unidad);
  }
  std::fflush(stdout);
}

// Runs `accion(i)` for i from 0 to Veces(veces) - 1, timing each run.
inline Resultado Medir(const QString& nombre, int veces, double objetivo, const std::function<void(int)>& accion) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < Veces(veces); ++i) {
    t.start();
    accion(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return {nombre, tiempos[tiempos.size() / 2], tiempos.back(), objetivo};
}

// The time of one run of `accion`, in ms.
inline double Cronometrar(const std::function<void()>& accion) {
  QElapsedTimer t;
  t.start();
  accion();
  return t.nsecsElapsed() / 1e6;
}

// The times of a figure and of its baseline, one of each a round.
struct TiemposPar {
  std::vector<double> figura;
  std::vector<double> base;
};

// Veces(veces) rounds, each one run of the figure and one of its baseline,
// each run given its round and returning its own time in ms (a figure may
// time only a part of what it runs). The figure goes first in the even
// rounds and second in the odd ones, so that neither is always the one that
// finds the caches warmed by the other; the first round runs the figure
// first, so a baseline may use what the figure's run left (its statement).
inline TiemposPar Alternar(int veces, const std::function<double(int)>& figura,
                           const std::function<double(int)>& base) {
  TiemposPar t;
  for (int i = 0; i < Veces(veces); ++i) {
    if (i % 2 == 0) {
      t.figura.push_back(figura(i));
      t.base.push_back(base(i));
    } else {
      t.base.push_back(base(i));
      t.figura.push_back(figura(i));
    }
  }
  return t;
}

// A figure and its baseline as results: the figure under `nombre` against
// `objetivo`, its baseline the median of the baseline's runs; the baseline
// under `nombreBase`, kept for comparison.
struct Par {
  Resultado figura;
  Resultado base;
};

inline Par ResultadosPar(const QString& nombre, double objetivo, const QString& nombreBase, TiemposPar t) {
  std::sort(t.figura.begin(), t.figura.end());
  std::sort(t.base.begin(), t.base.end());
  Par par{{nombre, t.figura[t.figura.size() / 2], t.figura.back(), objetivo},
          {nombreBase, t.base[t.base.size() / 2], t.base.back(), 1e9}};
  par.figura.baseMs = par.base.medianaMs;
  return par;
}

// `accion` and `accionBase` (each run timed whole) measured in alternation,
// Veces(veces) rounds (Alternar).
inline Par MedirEnPareja(const QString& nombre, int veces, double objetivo, const std::function<void(int)>& accion,
                         const QString& nombreBase, const std::function<void(int)>& accionBase) {
  return ResultadosPar(nombre, objetivo, nombreBase,
                       Alternar(
                           veces, [&](int i) { return Cronometrar([&] { accion(i); }); },
                           [&](int i) { return Cronometrar([&] { accionBase(i); }); }));
}

// The goal of a figure whose bare statement is measured beside it: the
// fixed goal, or a fifth more than the statement on a machine where the
// statement alone takes longer than that goal (no window reads faster than
// its own statement; what the window adds stays within the fifth).
// A figure whose floor is measured otherwise gives its own factor.
inline double ObjetivoSobreBase(double objetivo, double base, double factor = 1.2) {
  return std::max(objetivo, factor * base);
}

// A window's time as a multiple of its bare statement's, for a goal of a
// few times that statement: the statement counted as at least
// kBaseMinimaVecesMs. Below that the window's own fixed cost (its grid's
// columns and titles, the database opened for it) is most of its time
// whatever the rows, and a moment of load on that cost alone would read as
// a window that multiplies its statement's work; such a figure is held by
// its goal in ms.
constexpr double kBaseMinimaVecesMs = 20;
inline double VecesSobreBase(double figuraMs, double baseMs) {
  return figuraMs / std::max(baseMs, kBaseMinimaVecesMs);
}

// `figura` with the median of `base` as its baseline.
inline Resultado ConBase(Resultado figura, const Resultado& base) {
  figura.baseMs = base.medianaMs;
  return figura;
}

// `figura` with the median of its bare statement `base` as its baseline and
// its fixed goal raised by ObjetivoSobreBase.
inline Resultado ConBaseYObjetivo(Resultado figura, const Resultado& base) {
  figura.objetivoMs = ObjetivoSobreBase(figura.objetivoMs, base.medianaMs);
  return ConBase(figura, base);
}
inline Resultado ConBaseYObjetivo(const Par& par) { return ConBaseYObjetivo(par.figura, par.base); }

// The median of the times in `tiempos` (not empty), which it sorts.
inline double Mediana(std::vector<double>& tiempos) {
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

// Prints the table (the names in a column `ancho` wide) and the count of
// operations out of target, `fuera` of them already counted elsewhere;
// returns the program's exit status: 0 when every target was met, else 1.
inline int InformarResultados(const std::vector<Resultado>& resultados, int ancho, int fuera = 0) {
  std::printf("%-*s %10s %10s %10s %10s\n", ancho, "operación", "mediana", "máximo", "objetivo", "base");
  for (const Resultado& r : resultados) {
    const bool referencia = r.objetivoMs >= 1e9;
    const bool ok = referencia || r.medianaMs < r.objetivoMs;
    if (!ok) ++fuera;
    std::printf("%-*s %7.1f ms %7.1f ms ", ancho, qPrintable(r.nombre), r.medianaMs, r.maximoMs);
    if (referencia) {
      std::printf("%10s ", "-");
    } else {
      std::printf("%7.0f ms ", r.objetivoMs);
    }
    if (r.baseMs >= 0) {
      std::printf("%7.1f ms", r.baseMs);
    } else {
      std::printf("%10s", "-");
    }
    std::printf("%s\n", ok ? "" : "  FUERA DEL OBJETIVO");
  }
  // A target of 1e9 ms or more marks a figure kept for comparison only.
  for (const Resultado& r : resultados) {
    if (r.objetivoMs >= 1e9) {
      Referencia(r.nombre.trimmed(), r.medianaMs, "ms", r.baseMs);
    } else {
      Cifra(r.nombre.trimmed(), r.medianaMs, r.objetivoMs, "ms", r.baseMs);
    }
  }
  std::printf("\n%d operaciones fuera del objetivo\n", fuera);
  return fuera == 0 ? 0 : 1;
}

}  // namespace bench
