// Times the stock reads and the stock alert counts on a large generated
// facility (1,500 supplies, 4,000 lots, 30 kits, monthly and quarterly
// reports of every month) at the sizes of GeneracionBase.h (1,000,000 ledger
// rows over three years, 3,000,000 over the same years and over nine): what reads the kept balances must not grow with the
// ledger.
//
// Each read runs on the open connection, as the document windows call them
// while a supply is being entered; the figure is the median time per call
// over many supplies. Targets: a supply or lot balance under 0.2 ms, the
// other reads under 2 ms, the alert counts by balance under 5 ms, the other
// alert counts under 200 ms. Beside them, the bare SQL over the ledger that
// gives the same figures (a supply's balance, the count of supplies without
// stock). The answers of the balance readers are checked against the
// balances the generator wrote. Exit status 1 when a target is missed or an
// answer is wrong.
//
// Usage: bench_saldos [movimientos[/años]]
//   movimientos  one size instead of the three: rows, or rows/years
//                (BENCH_TAMANOS too)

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
#include "MedicionObjetivos.h"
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
  double baseMs = -1;  // the bare SQL over the ledger that gives the same figure
};

std::vector<Resultado> resultados;
int errores = 0;

void Medir(const QString& nombre, int veces, double objetivoMs, const std::function<void(int)>& llamada) {
  llamada(0);  // warm-up
  veces = bench::Veces(veces);
  std::vector<double> tiempos;
  tiempos.reserve(veces);
  QElapsedTimer t;
  for (int i = 0; i < veces; ++i) {
    t.start();
    llamada(i);
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  resultados.push_back({nombre, tiempos[tiempos.size() / 2],
                        tiempos[std::min(tiempos.size() - 1, tiempos.size() * 95 / 100)], tiempos.back(), objetivoMs});
}

void Verificar(bool ok, const QString& que) {
  if (!ok) {
    ++errores;
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(que));
  }
}

double Segundos(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// One size of the facility: generated, checked and timed. False when it
// could not run.
bool MedirTamano(const bench::Tamano& tamano) {
  bench::ParametrosEstablecimiento p;
  bench::AplicarTamano(p, tamano);
  const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamano) + QStringLiteral("]");
  QTemporaryDir temporal;
  QElapsedTimer t;
  t.start();
  bench::EstablecimientoGenerado g;
  if (!bench::PrepararBaseGenerada(temporal, p, &g)) return false;
  const double generacion = Segundos(t);
  CerrarConexion();

  // The opening that routines with `abrir` = true pay (it includes the
  // damage test of the whole file and the check of the kept sums).
  t.start();
  if (!AbrirBaseLocal()) return false;
  const double apertura = Segundos(t);

  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d botiquines, %d años\n", p.suministros,
              p.lotes, p.movimientos, p.botiquines, p.anios);
  std::printf("Generación %.1f s, apertura (AbrirBaseLocal) %.0f ms, archivo %.0f MB\n\n", generacion, apertura * 1000,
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
    // The alert count against the bare SQL over the ledger.
    const QString cerosLibro = QStringLiteral("SELECT COUNT(*) FROM (SELECT a.SelId AS SelId, ") +
                               SumaSaldoMovimiento() +
                               QStringLiteral(
                                   " AS Sdo FROM TblMovimiento AS a WHERE a.SelId > 0 GROUP BY a.SelId) AS s "
                                   "JOIN TblSeleccion AS b ON b.SelId = s.SelId WHERE b.SelAct = 1 AND s.Sdo = 0");
    Verificar(ContarSuministrosPorSaldo(QStringLiteral("Cer")) == ValorSql(cerosLibro).toInt(),
              QStringLiteral("conteo de suministros sin saldo"));

    // Supplies and lots asked in a fixed random order.
    std::vector<int> suministros(4000);
    for (int& s : suministros) s = std::uniform_int_distribution<int>(1, p.suministros)(rnd);
    auto sum = [&](int i) { return suministros[i % suministros.size()]; };
    auto loteDe = [&](int s, int i) {
      const auto& l = g.lotesDeSuministro[s];
      return l.isEmpty() ? 0 : l[i % l.size()];
    };
    const int veces = 2000;
    const double saldo = 0.2;
    const double lectura = 2.0;
    const double alertaSaldo = 5.0;
    const double alerta = 200.0;

    Medir("ObtenerSaldoSuministro" + tam, veces, saldo, [&](int i) { ObtenerSaldoSuministro(sum(i), false); });
    const std::size_t saldoSuministro = resultados.size() - 1;
    Medir("ObtenerSaldoLote" + tam, veces, saldo, [&](int i) { ObtenerSaldoLote(sum(i), loteDe(sum(i), i), false); });
    QComboBox lotes, vencimientos;
    Medir("CargarLotesCombo" + tam, veces, lectura,
          [&](int i) { CargarLotesCombo(sum(i), lotes, vencimientos, false); });
    Medir("ObtenerSaldoInformeAnterior (S)" + tam, veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 1, 0); });
    Medir("ObtenerSaldoInformeAnterior (P, programa)" + tam, veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 2, i % p.programas + 1); });
    Medir("ObtenerSaldoInformeAnterior (P, sin programa)" + tam, veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 2, 0); });
    Medir("ObtenerSaldoInformeAnterior (V)" + tam, veces, lectura,
          [&](int i) { ObtenerSaldoInformeAnterior(sum(i), 3, 0); });
    QLineEdit caja;
    caja.setText(QStringLiteral("X"));
    Medir("MostrarSaldoSuministro (S)" + tam, veces, lectura,
          [&](int i) { MostrarSaldoSuministro(&caja, sum(i), 1, 0, false); });
    Medir("MostrarSaldoSuministro (P, programa)" + tam, veces, lectura,
          [&](int i) { MostrarSaldoSuministro(&caja, sum(i), 2, i % p.programas + 1, false); });
    Medir("ObtenerSaldoBotiquines" + tam, veces, lectura, [&](int i) { ObtenerSaldoBotiquines(sum(i), false); });
    Medir("ObtenerUltimoSaldoMovimiento" + tam, veces, lectura, [&](int i) { ObtenerUltimoSaldoMovimiento(sum(i)); });
    caja.setText(QStringLiteral("40"));
    Medir("MostrarConsumoSuministro" + tam, veces, lectura,
          [&](int i) { MostrarConsumoSuministro(&caja, sum(i), false); });

    const int vecesAlerta = 15;
    const std::size_t ceros = resultados.size();
    for (const char* tipo : {"Cer", "Min"})
      Medir(QStringLiteral("ContarSuministrosPorSaldo (%1)").arg(QLatin1String(tipo)) + tam, vecesAlerta, alertaSaldo,
            [&](int) { ContarSuministrosPorSaldo(QLatin1String(tipo)); });
    for (const char* tipo : {"Ven", "1a3", "4a6", "7a1"})
      Medir(QStringLiteral("ContarLotesPorVencer (%1)").arg(QLatin1String(tipo)) + tam, vecesAlerta, alerta,
            [&](int) { ContarLotesPorVencer(QLatin1String(tipo)); });
    for (const char* tipo : {"Des", "Sob"})
      Medir(QStringLiteral("ContarSuministrosPorConsumo (%1)").arg(QLatin1String(tipo)) + tam, vecesAlerta, alerta,
            [&](int) { ContarSuministrosPorConsumo(QLatin1String(tipo)); });
    Medir("ContarDistribucionesPendientes" + tam, vecesAlerta, alerta, [&](int) { ContarDistribucionesPendientes(); });

    // The bare SQL over the ledger that gives the same figures: the
    // baselines of a supply's balance and of the count without stock.
    resultados[saldoSuministro].baseMs = bench::Medir(QString(), 200, 0, [&](int i) {
                                           ValorSql(QStringLiteral("SELECT ") + SumaSaldoMovimiento() +
                                                        QStringLiteral(" FROM TblMovimiento AS a WHERE a.SelId = ?"),
                                                    {sum(i)});
                                         }).medianaMs;
    resultados[ceros].baseMs = bench::Medir(QString(), 5, 0, [&](int) { ValorSql(cerosLibro); }).medianaMs;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.Descripcion()), qPrintable(e.sql));
    return false;
  }
  CerrarConexion();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::vector<bench::Tamano> tamanos = bench::TamanosPedidos(argc, argv);
  for (const bench::Tamano& tamano : tamanos) {
    if (!MedirTamano(tamano)) return 2;
  }

  int fuera = 0;
  std::printf("%-52s %10s %10s %10s %10s\n", "rutina", "mediana", "p95", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = bench::Cifra(r.nombre, r.medianaMs, r.objetivoMs, "ms", r.baseMs);
    if (!ok) ++fuera;
    std::printf("%-52s %8.3f ms %7.3f ms %7.3f ms %7.1f ms %s\n", qPrintable(r.nombre), r.medianaMs, r.p95Ms,
                r.maximoMs, r.objetivoMs, ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d respuestas incorrectas, %d rutinas fuera del objetivo\n", errores, fuera);
  return errores == 0 && fuera == 0 ? 0 : 1;
}
