// Times the kit document windows by lot on a large generated facility
// (1,500 supplies, 4,000 lots, 1,000,000 stock-ledger rows, 30 kits with
// 100,000 kits' ledger rows), with every indicator of the user's options on:
// - taking a supply into the variable-balance distribution's line entry
//   (what the pharmacy can still lend, the indicators, the lots, the first
//   lot chosen),
// - taking a supply into the internal-consumption discharge in "Consumo
//   Real" (the kit's own balance of it, the kits' balance, the lots),
// - choosing another lot of it,
// each as the window runs it, opening and closing the database as it does;
// - saving a 30-line distribution, and a 30-line discharge in "Consumo
//   Directo" (the automatic distribution and the exits from both ledgers),
//   each one transaction as the window's save runs it.
//
// The figure is the median; the targets are 20 ms for a supply or a lot and
// 200 ms for a save; a supply taken into a line is timed in alternation with
// the database opened and closed as the window does it, its goal also
// kVecesApertura times that floor where the machine runs it slower than
// usual. Exit status 1 when a target is missed.
//
// Usage: bench_lotes_botiquin [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "distribucion/FrmDisDesFra.h"
#include "distribucion/FrmDisDsv.h"
#include "distribucion/GuardadoBotiquin.h"
#include "plataforma/Cuadros.h"

namespace {

using bench::Medir;
using bench::Resultado;

constexpr int kMuestras = 60;
constexpr int kGuardados = 12;
constexpr int kLineas = 30;
constexpr double kObjetivoLineaMs = 20.0;
constexpr double kObjetivoGuardarMs = 200.0;
// A supply taken into a line opens and closes the database as the window
// does, and reads its balances, indicators and lots in between: its floor
// is that opening and closing alone, timed in alternation with it, and its
// goal kObjetivoLineaMs, or kVecesApertura times the floor where the
// machine opens the database slower than usual (on a quiet machine the
// line takes about five openings: 6.5 ms against 1.2 ms).
constexpr double kVecesApertura = 8;

// The database opened and closed as a window's unit of work does.
void AbrirYCerrar() {
  UnidadTrabajo unidad(true);
}

Resultado SobreApertura(const bench::Par& par) {
  Resultado r = bench::ConBase(par.figura, par.base);
  r.objetivoMs = bench::ObjetivoSobreBase(kObjetivoLineaMs, par.base.medianaMs, kVecesApertura);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.movimientosBotiquin = 100000;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  // No box may wait for a person: every box is answered and recorded.
  plataforma::respuestas::Activar();

  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  // Pairs of kit and supply the kit holds, for the discharge.
  std::vector<std::pair<int, int>> tenencias;
  {
    QSqlQuery q =
        EjecutarSql(QStringLiteral("SELECT BqsId, SelId FROM TblMovimientoBot GROUP BY BqsId, SelId "
                                   "HAVING SUM(MvbBot) - SUM(MvbSal) > 0 ORDER BY SelId LIMIT 60"));
    while (q.next()) tenencias.emplace_back(q.value(0).toInt(), q.value(1).toInt());
  }
  CerrarConexion();
  if (!AbrirBaseLocal()) return 2;
  CerrarConexion();
  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d del kardex de botiquines\n\n",
              p.suministros, p.lotes, p.movimientos, p.movimientosBotiquin);

  GestionActual = p.ultimoAnio;
  UsuarioActual = 1;
  OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 1;

  std::vector<int> suministros;
  for (int s = 1; s < g.lotesDeSuministro.size() && int(suministros.size()) < kMuestras; ++s) {
    if (g.lotesDeSuministro[s].size() >= 2) suministros.push_back(s);
  }
  if (suministros.empty() || tenencias.empty()) {
    std::fprintf(stderr, "El establecimiento generado no tiene suministros con dos lotes o botiquines con saldo.\n");
    return 2;
  }

  std::vector<Resultado> resultados;
  OpcionActual = QStringLiteral("DisDsv");
  FrmDisDsv distribucion;
  distribucion.CmdNuevo_Click();
  distribucion.CboFin->setCurrentIndex(0);
  emit distribucion.CboFin->activated(distribucion.CboFin->currentIndex());
  distribucion.CboBqs->setCurrentIndex(0);
  resultados.push_back(SobreApertura(bench::MedirEnPareja(
      QStringLiteral("CargarSuministro, distribución"), int(suministros.size()), kObjetivoLineaMs,
      [&](int i) {
        bench::AceptandoLoteNegativo([&] {
          distribucion.CargarSuministro(suministros[size_t(i)], QStringLiteral("C"), QStringLiteral("D"),
                                        QStringLiteral("1.00"));
        });
      },
      QString(), [&](int) { AbrirYCerrar(); })));
  const int lotes = distribucion.CboLot->count();
  if (lotes >= 2) {
    resultados.push_back(Medir(QStringLiteral("elección de lote"), kMuestras, kObjetivoLineaMs, [&](int i) {
      distribucion.CboLot->setCurrentIndex(i % lotes);
      bench::AceptandoLoteNegativo([&] { distribucion.CboLot_Click(); });
    }));
  }

  OpcionesEstablecimiento[4] = 0;
  OpcionActual = QStringLiteral("DisDesFra");
  FrmDisDesFra consumo;
  consumo.CmdNuevo_Click();
  consumo.CboFin->setCurrentIndex(0);
  emit consumo.CboFin->activated(consumo.CboFin->currentIndex());
  resultados.push_back(SobreApertura(bench::MedirEnPareja(
      QStringLiteral("CargarSuministro, consumo real"), int(tenencias.size()), kObjetivoLineaMs,
      [&](int i) {
        const auto [kit, suministro] = tenencias[size_t(i)];
        consumo.CboBqs->setCurrentIndex(consumo.CboBqs->findData(kit));
        bench::AceptandoLoteNegativo([&] {
          consumo.CargarSuministro(suministro, QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("1.00"));
        });
      },
      QString(), [&](int) { AbrirYCerrar(); })));

  // Saves of 30 lines (one unit of each of 30 supplies, their first lot).
  DocumentoBotiquin documento;
  documento.fuente = 1;
  documento.botiquin = 1;
  documento.representante = 0;
  documento.fecha = QDate(p.ultimoAnio, 12, 31);
  documento.total = QStringLiteral("30.00");
  for (int s = 1; s < g.lotesDeSuministro.size() && documento.lineas.size() < kLineas; ++s) {
    if (g.lotesDeSuministro[s].isEmpty()) continue;
    LineaBotiquin l;
    l.suministro = s;
    l.lote = g.lotesDeSuministro[s].first();
    l.cantidad = 1;
    l.unitario = QStringLiteral("1.00");
    documento.lineas.append(l);
  }
  resultados.push_back(
      Medir(QStringLiteral("guardar distribución de 30 líneas"), kGuardados, kObjetivoGuardarMs, [&](int) {
        AbrirBaseLocal();
        documento.clave = ObtenerNuevoIdBotiquin();
        GuardarDistribucionVariable(documento, QStringLiteral("DISTRIBUCION DE PRUEBA"));
        CerrarConexion();
      }));
  resultados.push_back(
      Medir(QStringLiteral("guardar consumo directo de 30 líneas"), kGuardados, kObjetivoGuardarMs, [&](int i) {
        AbrirBaseLocal();
        documento.clave = ObtenerNuevoIdSalida();
        documento.numero = QString::number(900000 + i);
        GuardarConsumoInterno(documento, QStringLiteral("CONSUMO DE PRUEBA"), true);
        CerrarConexion();
      }));

  const int estado = bench::InformarResultados(resultados, 42);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
