// Times the R/R window's supply lines and its save on a large generated
// facility (1,500 supplies, 4,000 lots, 1,000,000 ledger rows over three
// years, 30 kits with their ledger), with every indicator of the user's
// options on (balance in the source, valued cost against the reference,
// months of stock, expiry colour and risk):
// - choosing a supply (CargarSuministro: the balance less the grid, the
//   three indicators, the active lots and the first lot chosen),
// - choosing another lot of it (the lot's balance left, cost, expiry),
// - saving a 10-line R/R at the pharmacy and at a kit, and a 40-line one at
//   the pharmacy (the connection opened, the whole save in its transaction,
//   the connection closed).
// The figure is the median over many supplies or saves; the targets are
// 20 ms for the choices, 100 ms for a 10-line save and 200 ms for a 40-line
// one. Exit status 1 when a target
// is missed.
//
// Usage: bench_receta_lineas [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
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
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "plataforma/Cuadros.h"

namespace {

using bench::Medir;
using bench::Resultado;

constexpr int kMuestras = 60;
constexpr int kGuardados = 20;
constexpr int kLineas = 10;
constexpr int kLineasLarga = 40;
constexpr double kObjetivoLineaMs = 20.0;
constexpr double kObjetivoGuardadoMs = 100.0;
constexpr double kObjetivoGuardadoLargoMs = 200.0;

// An R/R of `lineas` lines of source S: one unit of each supply from its
// first lot.
Receta RecetaDeLineas(const bench::EstablecimientoGenerado& g, const std::vector<int>& suministros, int botiquin,
                      int numero, int lineas) {
  Receta r;
  r.tipo = 1;
  r.numero = QString::number(numero);
  r.tipoSalida = botiquin > 0 ? 2 : 1;
  r.fuente = 1;
  r.botiquin = botiquin;
  r.paciente = 1;
  r.dispensador = 1;
  r.prescriptor = 1;
  r.total = QStringLiteral("%1.00").arg(lineas);
  r.documento = QStringLiteral("B%1").arg(numero);
  r.fecha = r.atencion = r.alta = QDate(g.parametros.ultimoAnio, 6, 15);
  for (int i = 0; i < lineas; ++i) {
    const int s = suministros[size_t((numero * lineas + i) % suministros.size())];
    LineaReceta l;
    l.suministro = s;
    l.recetado = 2;
    l.dispensado = 1;
    l.costo = QStringLiteral("1.00");
    l.lote = g.lotesDeSuministro[s].first();
    r.lineas.append(l);
  }
  r.relaciones.append({1, true, 1});
  return r;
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
  std::printf("Establecimiento: %d suministros, %d lotes, %d filas del kardex, %d filas del kardex de botiquines\n\n",
              p.suministros, p.lotes, p.movimientos, p.movimientosBotiquin);

  GestionActual = p.ultimoAnio;
  UsuarioActual = 1;
  NivelRestriccion = 6;
  OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 1;

  // Supplies with at least two lots, for the lot choice.
  std::vector<int> suministros;
  for (int s = 1; s < g.lotesDeSuministro.size() && int(suministros.size()) < kMuestras; ++s) {
    if (g.lotesDeSuministro[s].size() >= 2) suministros.push_back(s);
  }
  if (suministros.size() < size_t(kLineasLarga)) {
    std::fprintf(stderr, "El establecimiento generado no tiene suministros con dos lotes.\n");
    return 2;
  }

  std::vector<Resultado> resultados;
  OpcionActual = QStringLiteral("UsoRrs");
  FrmUsoRre ventana;
  ventana.ConfigurarReceta();
  resultados.push_back(Medir(QStringLiteral("CargarSuministro"), int(suministros.size()), kObjetivoLineaMs, [&](int i) {
    bench::AceptandoLoteNegativo([&] {
      ventana.CargarSuministro(suministros[size_t(i)], QStringLiteral("C"), QStringLiteral("D"),
                               QStringLiteral("1.00"));
    });
  }));
  const int lotes = ventana.CboLot->count();
  if (lotes < 2) {
    std::fprintf(stderr, "El último suministro no tiene dos lotes activos.\n");
    return 2;
  }
  resultados.push_back(Medir(QStringLiteral("elección de lote"), kMuestras, kObjetivoLineaMs, [&](int i) {
    ventana.CboLot->setCurrentIndex(i % lotes);
    bench::AceptandoLoteNegativo([&] { ventana.CboLot_Click(); });
  }));

  int numero = 0;
  int fallas = 0;
  const auto guardar = [&](int botiquin, int lineas) {
    const Receta r = RecetaDeLineas(g, suministros, botiquin, ++numero, lineas);
    try {
      if (!AbrirBaseLocal()) std::exit(2);
      GuardarReceta(r, QString());
      CerrarConexion();
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
      ++fallas;
    }
  };
  resultados.push_back(Medir(QStringLiteral("guardar %1 líneas, farmacia").arg(kLineas), kGuardados,
                             kObjetivoGuardadoMs, [&](int) { guardar(0, kLineas); }));
  resultados.push_back(Medir(QStringLiteral("guardar %1 líneas, botiquín").arg(kLineas), kGuardados,
                             kObjetivoGuardadoMs, [&](int) { guardar(1, kLineas); }));
  resultados.push_back(Medir(QStringLiteral("guardar %1 líneas, farmacia").arg(kLineasLarga), kGuardados,
                             kObjetivoGuardadoLargoMs, [&](int) { guardar(0, kLineasLarga); }));

  const int estado = bench::InformarResultados(resultados, 40, fallas);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
