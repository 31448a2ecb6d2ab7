// Times the stock reads and the stock alert counts on a large generated
// facility (1,500 supplies, 4,000 lots, 1,000,000 ledger rows over three
// years, 30 kits, monthly and quarterly reports of every month).
//
// Each read runs on the open connection, as the document windows call them
// while a supply is being entered; the figure is the median time per call
// over many supplies. Targets: a balance or lot read under 2 ms, an alert
// count under 200 ms. The answers of the balance readers are checked against
// the balances the generator wrote. Exit status 1 when a target is missed or
// an answer is wrong.
//
// Usage: bench_saldos [movimientos [carpeta]]
//   movimientos  ledger rows to generate (default 1000000)
//   carpeta      keep the generated database there (bdTalvoDis.db) instead of
//                in a temporary folder, to look at it afterwards

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "datos/Conexion.h"
#include "datos/GeneralAlertas.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

struct Resultado {
  QString nombre;
  double medianaMs;
  double p95Ms;
  double maximoMs;
  double objetivoMs;
};

std::vector<Resultado> resultados;
int errores = 0;

void Medir(const QString& nombre, int veces, double objetivoMs, const std::function<void(int)>& llamada) {
  llamada(0);  // warm-up
  std::vector<double> tiempos;
  tiempos.reserve(veces);
  QElapsedTimer t;
  for (int i = 0; i < veces; ++i) {
    t.start();
    llamada(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  resultados.push_back({nombre, tiempos[tiempos.size() / 2], tiempos[std::min(tiempos.size() - 1, tiempos.size() * 95 / 100)],
                        tiempos.back(), objetivoMs});
}

void Verificar(bool ok, const QString& que) {
  if (!ok) {
    ++errores;
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(que));
  }
}

double Segundos(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporal.path();
  if (argc > 2) {
    QDir().mkpath(carpeta);
    QFile::remove(carpeta + QStringLiteral("/bdTalvoDis.db"));
  }
  qputenv("TALVO_CARPETA", carpeta.toUtf8());

  QElapsedTimer t;
  t.start();
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  const double creacion = Segundos(t);

  t.start();
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  const double generacion = Segundos(t);
  CerrarConexion();

  // The opening that routines with `abrir` = true pay (it includes the
  // damage test of the whole file).
  t.start();
  if (!AbrirBaseLocal()) return 2;
  const double apertura = Segundos(t);

  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d botiquines, %d años\n",
              p.suministros, p.lotes, p.movimientos, p.botiquines, p.anios);
  std::printf("Base nueva %.2f s, generación %.1f s, apertura (AbrirBaseLocal) %.0f ms, archivo %.0f MB\n\n",
              creacion, generacion, apertura * 1000,
              QFileInfo(RutaBaseLocal()).size() / (1024.0 * 1024.0));

  GestionActual = p.ultimoAnio;
  NivelMaximoStock = QStringLiteral("4.5");
  NivelMinimoStock = QStringLiteral("1.5");

  try {
    // The answers, against what the generator wrote.
    std::mt19937 rnd(7);
    for (int k = 0; k < 200; ++k) {
      const int s = std::uniform_int_distribution<int>(1, p.suministros)(rnd);
      Verificar(ObtenerSaldoSuministro(s, false) == g.saldoSuministro[s],
                QStringLiteral("saldo del suministro %1").arg(s));
      Verificar(ObtenerSaldoBotiquines(s, false) == g.saldoBotiquinesSuministro[s],
                QStringLiteral("saldo en botiquines del suministro %1").arg(s));
      for (int l : g.lotesDeSuministro[s])
        Verificar(ObtenerSaldoLote(s, l, false) == g.saldoLote[l], QStringLiteral("saldo del lote %1").arg(l));
      QComboBox lotes, vencimientos;
      CargarLotesCombo(s, lotes, vencimientos, false);
      for (int i = 0; i < lotes.count(); ++i)
        Verificar(g.lotesDeSuministro[s].contains(lotes.itemData(i).toInt()),
                  QStringLiteral("lote ajeno ofrecido al suministro %1").arg(s));
      Verificar(ObtenerUltimoSaldoMovimiento(s) && UltimoSaldo == g.saldoSuministro[s],
                QStringLiteral("último saldo del suministro %1").arg(s));
    }

    // Supplies and lots asked in a fixed random order.
    std::vector<int> suministros(4000);
    for (int& s : suministros) s = std::uniform_int_distribution<int>(1, p.suministros)(rnd);
    auto sum = [&](int i) { return suministros[i % suministros.size()]; };
    auto loteDe = [&](int s, int i) {
      const auto& l = g.lotesDeSuministro[s];
      return l.isEmpty() ? 0 : l[i % l.size()];
    };
    const int veces = 2000;
    const double lectura = 2.0;
    const double alerta = 200.0;

    Medir("ObtenerSaldoSuministro", veces, lectura, [&](int i) { ObtenerSaldoSuministro(sum(i), false); });
    Medir("ObtenerSaldoLote", veces, lectura, [&](int i) { ObtenerSaldoLote(sum(i), loteDe(sum(i), i), false); });
    QComboBox lotes, vencimientos;
    Medir("CargarLotesCombo", veces, lectura, [&](int i) { CargarLotesCombo(sum(i), lotes, vencimientos, false); });
    Medir("ObtenerSaldoInformeAnterior (S)", veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 1, 0); });
    Medir("ObtenerSaldoInformeAnterior (P, programa)", veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 2, i % p.programas + 1); });
    Medir("ObtenerSaldoInformeAnterior (P, sin programa)", veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 2, 0); });
    Medir("ObtenerSaldoInformeAnterior (V)", veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 3, 0); });
    QLineEdit caja;
    caja.setText(QStringLiteral("X"));
    Medir("MostrarSaldoSuministro (S)", veces, lectura,
          [&](int i) { MostrarSaldoSuministro(&caja, sum(i), 1, 0, false); });
    Medir("MostrarSaldoSuministro (P, programa)", veces, lectura,
          [&](int i) { MostrarSaldoSuministro(&caja, sum(i), 2, i % p.programas + 1, false); });
    Medir("ObtenerSaldoBotiquines", veces, lectura, [&](int i) { ObtenerSaldoBotiquines(sum(i), false); });
    Medir("ObtenerUltimoSaldoMovimiento", veces, lectura, [&](int i) { ObtenerUltimoSaldoMovimiento(sum(i)); });
    caja.setText(QStringLiteral("40"));
    Medir("MostrarConsumoSuministro", veces, lectura, [&](int i) { MostrarConsumoSuministro(&caja, sum(i), false); });

    const int vecesAlerta = 15;
    for (const char* tipo : {"Cer", "Min"})
      Medir(QStringLiteral("ContarSuministrosPorSaldo (%1)").arg(QLatin1String(tipo)), vecesAlerta, alerta,
            [&](int) { ContarSuministrosPorSaldo(QLatin1String(tipo)); });
    for (const char* tipo : {"Ven", "1a3", "4a6", "7a1"})
      Medir(QStringLiteral("ContarLotesPorVencer (%1)").arg(QLatin1String(tipo)), vecesAlerta, alerta,
            [&](int) { ContarLotesPorVencer(QLatin1String(tipo)); });
    for (const char* tipo : {"Des", "Sob"})
      Medir(QStringLiteral("ContarSuministrosPorConsumo (%1)").arg(QLatin1String(tipo)), vecesAlerta, alerta,
            [&](int) { ContarSuministrosPorConsumo(QLatin1String(tipo)); });
    Medir("ContarDistribucionesPendientes", vecesAlerta, alerta, [&](int) { ContarDistribucionesPendientes(); });
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.Descripcion()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();

  int fuera = 0;
  std::printf("%-48s %10s %10s %10s %10s\n", "rutina", "mediana", "p95", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = r.medianaMs < r.objetivoMs;
    if (!ok) ++fuera;
    std::printf("%-48s %8.3f ms %7.3f ms %7.3f ms %7.0f ms %s\n", qPrintable(r.nombre), r.medianaMs, r.p95Ms,
                r.maximoMs, r.objetivoMs, ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d respuestas incorrectas, %d rutinas fuera del objetivo\n", errores, fuera);
  return errores == 0 && fuera == 0 ? 0 : 1;
}
