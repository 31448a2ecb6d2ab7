// Times the counts of the selection chart on a large generated facility
// (1,500 selected supplies of the six kinds, 4,000 lots, 1,000,000 ledger
// rows over three years, 30 kits): the four count rows alone on the open
// connection, and the whole "&Nuevo" of the chart window as the user meets
// it (the chart chosen from its popup, the connection opened, the grid
// titled and filled, the connection closed). Target: under 100 ms each,
// as the median of many runs. The counts are checked against the selection
// the generator wrote. Exit status 1 when a target is missed or a count is
// wrong.
//
// Usage: bench_seleccion_grafica [movimientos]
//   movimientos  ledger rows to generate (default 1000000)

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "seleccion/ConteoSeleccion.h"
#include "seleccion/FrmSelGra.h"

namespace {

constexpr double kObjetivoMs = 100.0;

struct Resultado {
  const char* nombre;
  double medianaMs;
  double maximoMs;
};

// `preparar`, when given, runs before each call, outside the time.
Resultado Medir(const char* nombre, int veces, const std::function<void()>& llamada,
                const std::function<void()>& preparar = {}) {
  if (preparar) preparar();
  llamada();  // warm-up
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(veces); ++i) {
    if (preparar) preparar();
    t.start();
    llamada();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return {nombre, tiempos[tiempos.size() / 2], tiempos.back()};
}

// The four rows the generator's selection must give, as the grid shows them
// in columns 2 to 4: supplies of kinds 1 to 3 cycling, every 20th outside
// the national lists (kind + 3), every 50th removed.
std::array<std::array<int, 3>, 4> ConteosEsperados(int suministros) {
  std::array<std::array<int, 3>, 4> c{};
  for (int s = 1; s <= suministros; ++s) {
    if (s % 50 == 0) continue;
    const int clase = (s - 1) % 3 + 1;  // 1 medicines, 2 supplies proper, 3 reagents
    const int columna = s % 20 == 0 ? 2 : 1;
    for (int fila : {0, clase}) {
      ++c[std::size_t(fila)][0];
      ++c[std::size_t(fila)][std::size_t(columna)];
    }
  }
  return c;
}

int Comparar(const Grilla& g, const std::array<std::array<int, 3>, 4>& esperados) {
  int errores = 0;
  if (g.Rows() != 5) {
    std::fprintf(stderr, "ERROR: la grilla tiene %d filas de conteo\n", g.Rows() - 1);
    return 1;
  }
  for (int f = 0; f < 4; ++f) {
    for (int c = 0; c < 3; ++c) {
      const QString leido = g.TextMatrix(f + 1, c + 2);
      if (leido != QString::number(esperados[std::size_t(f)][std::size_t(c)])) {
        std::fprintf(stderr, "ERROR: fila %s, columna %d: %s, se esperaba %d\n", qPrintable(g.TextMatrix(f + 1, 1)),
                     c + 2, qPrintable(leido), esperados[std::size_t(f)][std::size_t(c)]);
        ++errores;
      }
    }
  }
  return errores;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  QElapsedTimer t;
  t.start();
  if (!bench::GenerarEnBase(p)) return 2;
  CerrarConexion();
  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d botiquines (generado en %.1f s)\n\n",
              p.suministros, p.lotes, p.movimientos, p.botiquines, t.nsecsElapsed() / 1e9);

  const auto esperados = ConteosEsperados(p.suministros);
  int errores = 0;
  std::vector<Resultado> resultados;
  const int veces = 200;

  // The four rows on the open connection.
  if (!AbrirBaseLocal()) return 2;
  try {
    Grilla grilla;
    resultados.push_back(Medir("CargarConteoSeleccion", veces, [&] {
      TitularGrillaGrafica(grilla);
      CargarConteoSeleccion(grilla);
    }));
    errores += Comparar(grilla, esperados);
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.Descripcion()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();

  // "&Nuevo" of the window, the chart chosen from its popup; "&Cancelar"
  // (not timed) brings the window back to its locked state each time.
  namespace rm = plataforma::respuestasMenu;
  rm::Activar();
  OpcionActual = QStringLiteral("SelGra");
  FrmSelGra ventana;
  ventana.show();
  QCoreApplication::processEvents();
  resultados.push_back(Medir(
      "FrmSelGra: \"&Nuevo\" (abrir, contar, cerrar)", veces, [&] { ventana.CmdNuevo_Click(); },
      [&] {
        if (!ventana.VentanaBloqueada) ventana.CmdCancelar_Click();
        rm::Elegir(QStringLiteral("MnuOpcNr1"));
      }));
  if (ventana.VentanaBloqueada) {
    std::fprintf(stderr, "ERROR: \"&Nuevo\" dejó la ventana bloqueada\n");
    ++errores;
  }
  errores += Comparar(*ventana.VfxGra, esperados);
  rm::Desactivar();

  int fuera = 0;
  std::printf("%-48s %10s %10s %10s\n", "medición", "mediana", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = bench::Cifra(QString::fromUtf8(r.nombre), r.medianaMs, kObjetivoMs);
    if (!ok) ++fuera;
    std::printf("%-48s %7.3f ms %7.3f ms %7.0f ms%s\n", r.nombre, r.medianaMs, r.maximoMs, kObjetivoMs,
                ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d conteos incorrectos, %d mediciones fuera del objetivo\n", errores, fuera);
  return errores == 0 && fuera == 0 ? 0 : 1;
}
