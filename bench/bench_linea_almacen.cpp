// Times the line entry of the stock document windows on a large generated
// facility (1,500 supplies, 4,000 lots, 1,000,000 ledger rows over three
// years, 30 kits), with every indicator of the user's options on (balance in
// the source, valued cost against the reference, months of stock, expiry
// colour and risk):
// - taking a supply into a positive adjustment's line entry (CargarSuministro:
//   the supply's balance and the three indicators),
// - taking a supply into a negative adjustment's line entry (CargarSuministro:
//   the balance, the indicators, the active lots and the first lot chosen),
// - choosing another lot of it (the lot's balance left, cost and expiry).
// Each as the window runs it, opening and closing the database as it does.
//
// The figure is the median over many supplies; the target is 20 ms. Exit
// status 1 when a target is missed.
//
// Usage: bench_linea_almacen [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "almacen/VentanaAlmacen.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"

namespace {

constexpr int kMuestras = 60;
constexpr double kObjetivoMs = 20.0;

struct Resultado {
  QString nombre;
  double medianaMs;
  double maximoMs;
};

Resultado Medir(const QString& nombre, int veces, const std::function<void(int)>& accion) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(veces); ++i) {
    t.start();
    accion(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return {nombre, tiempos[tiempos.size() / 2], tiempos.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  // No box may wait for a person: every box is answered and recorded.
  plataforma::respuestas::Activar();

  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  CerrarConexion();
  // The first opening of a file in a run checks all of it; the windows'
  // openings after it are the ones measured.
  if (!AbrirBaseLocal()) return 2;
  CerrarConexion();
  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex\n\n", p.suministros, p.lotes,
              p.movimientos);

  GestionActual = p.ultimoAnio;
  UsuarioActual = 1;
  OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 1;

  // Supplies with at least two lots, for the lot choice.
  std::vector<int> suministros;
  for (int s = 1; s < g.lotesDeSuministro.size() && int(suministros.size()) < kMuestras; ++s) {
    if (g.lotesDeSuministro[s].size() >= 2) suministros.push_back(s);
  }
  if (suministros.empty()) {
    std::fprintf(stderr, "El establecimiento generado no tiene suministros con dos lotes.\n");
    return 2;
  }

  std::vector<Resultado> resultados;
  OpcionActual = QStringLiteral("AlmPos");
  FrmAlmPos positivo;
  positivo.CmdNuevo_Click();
  positivo.CboFin->setCurrentIndex(0);
  emit positivo.CboFin->activated(positivo.CboFin->currentIndex());
  resultados.push_back(Medir(QStringLiteral("CargarSuministro, ajuste positivo"), int(suministros.size()), [&](int i) {
    bench::AceptandoLoteNegativo([&] {
      positivo.CargarSuministro(suministros[size_t(i)], QStringLiteral("C"), QStringLiteral("D"),
                                QStringLiteral("1.00"));
    });
  }));

  OpcionActual = QStringLiteral("AlmNeg");
  FrmAlmNeg negativo;
  negativo.CmdNuevo_Click();
  negativo.CboFin->setCurrentIndex(0);
  emit negativo.CboFin->activated(negativo.CboFin->currentIndex());
  resultados.push_back(Medir(QStringLiteral("CargarSuministro, ajuste negativo"), int(suministros.size()), [&](int i) {
    bench::AceptandoLoteNegativo([&] {
      negativo.CargarSuministro(suministros[size_t(i)], QStringLiteral("C"), QStringLiteral("D"),
                                QStringLiteral("1.00"));
    });
  }));
  // The last supply taken stays in the line entry; its lots are chosen in turn.
  const int lotes = negativo.CboLot->count();
  if (lotes < 2) {
    std::fprintf(stderr, "El último suministro no tiene dos lotes activos.\n");
    return 2;
  }
  resultados.push_back(Medir(QStringLiteral("elección de lote"), kMuestras, [&](int i) {
    negativo.CboLot->setCurrentIndex(i % lotes);
    bench::AceptandoLoteNegativo([&] { negativo.CboLot_Click(); });
  }));

  int fuera = 0;
  std::printf("%-40s %10s %10s %10s\n", "operación", "mediana", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = bench::Cifra(r.nombre, r.medianaMs, kObjetivoMs);
    if (!ok) ++fuera;
    std::printf("%-40s %7.1f ms %7.1f ms %7.0f ms %s\n", qPrintable(r.nombre), r.medianaMs, r.maximoMs, kObjetivoMs,
                ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d operaciones fuera del objetivo\n", fuera);
  const int sinRespuesta = bench::CuadrosSinRespuesta();
  return fuera == 0 && sinRespuesta == 0 ? 0 : 1;
}
