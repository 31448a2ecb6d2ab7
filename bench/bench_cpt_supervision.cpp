// Times the quarterly order and the supervision's load on a large generated
// facility (1,500 supplies, 1,000,000 ledger rows over three years, the
// monthly reports of every month, six programmes, 20,000 R/R documents of
// the working year): generating the first quarter's order from its saved
// monthly reports (the quarter gate and every step, into the window's grids)
// and loading a supervision (its questions with two physical-count items and
// the 63 indicators). Targets: the order under 1 s, the supervision under
// 2 s. Exit status 1 when a target is missed or the order is not whole.
//
// Usage: bench_cpt_supervision [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneradorEstablecimiento.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "informes/IndicadoresSupervision.h"
#include "informes/PreguntasSupervision.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.salidas = 20000;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  try {
    bench::GenerarEstablecimiento(p);
    // The working year's orders are not saved yet: the first quarter is due.
    EjecutarSql(QStringLiteral("DELETE FROM TblCPT WHERE CPTId IN (SELECT CPTId FROM TblCPTs WHERE GesId = ?)"),
                {p.anios});
    EjecutarSql(QStringLiteral("DELETE FROM TblCPTs WHERE GesId = ?"), {p.anios});
    for (int i = 1; i <= 30; ++i) {
      InsertarFila(QStringLiteral("TblPreguntas"),
                   {{QStringLiteral("PtaCod"), QStringLiteral("P%1").arg(i)}, {QStringLiteral("PtaTip"), 1},
                    {QStringLiteral("PtaOrd"), i},
                    {QStringLiteral("PtaNom"), i == 1 ? QStringLiteral("Suministro") : QStringLiteral("Pregunta %1").arg(i)},
                    {QStringLiteral("InsId"), 1}, {QStringLiteral("RtaTip"), i <= 2 ? 3 : 1},
                    {QStringLiteral("PtaPer"), i % 3 + 1}});
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", e.what());
    return 2;
  }
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  NivelMaximoStock = QStringLiteral("4.5");
  NivelMinimoStock = QStringLiteral("1.5");
  int errores = 0;

  Grilla cpt, prg, cpp;
  TitularGrilla(cpt, columnas_cpt::kTotal, {});
  TitularGrilla(prg, 2, {});
  TitularGrilla(cpp, columnas_cpp::kTotal, {});
  QElapsedTimer t;
  t.start();
  if (!AbrirBaseLocal()) return 2;
  const DecisionTrimestreCpt d = ValidarTrimestreCpt(1);
  GeneradorCpt generador(cpt, prg, cpp);
  if (d.permitido) generador.GenerarTodo(1, GestionActual, NivelMaximoStock);
  CerrarConexion();
  const double pedido = t.nsecsElapsed() / 1e6;
  if (!d.permitido || cpt.Rows() != p.suministros + 1 || prg.Rows() != p.programas + 1) {
    std::fprintf(stderr, "ERROR: pedido incompleto (%d filas)\n", cpt.Rows() - 1);
    ++errores;
  }

  Grilla sup, aut;
  t.start();
  if (!AbrirBaseLocal()) return 2;
  FormatearGrillaPreguntas(sup);
  FormatearGrillaIndicadores(aut);
  CargarPreguntasConteo(sup);
  CargarSuministrosConteo(sup);
  CargarPreguntasPeriodo(sup, 3);
  ContextoIndicadores c;
  c.mesInicial = 1;
  c.mesFinal = 3;
  c.gestion = GestionActual;
  c.cpt = &cpt;
  c.nivelMaximo = NivelMaximoStock;
  c.nivelMinimo = NivelMinimoStock;
  c.hoy = QDate::currentDate();
  c.resolucion = QStringLiteral("1280x800");
  QElapsedTimer grupo;
  grupo.start();
  int numeroGrupo = 1;
  const bool detalle = qEnvironmentVariableIsSet("BENCH_DETALLE");
  CalcularIndicadores(aut, c, [&] {
    if (detalle) std::printf("  grupo %d: %lld ms\n", numeroGrupo, grupo.elapsed());
    ++numeroGrupo;
    grupo.start();
  });
  if (detalle) std::printf("  grupo %d: %lld ms\n", numeroGrupo, grupo.elapsed());
  CerrarConexion();
  const double supervision = t.nsecsElapsed() / 1e6;
  if (aut.Rows() != 64) ++errores;

  std::printf("Pedido trimestral (CPT), %d suministros y %d líneas de programa: %.0f ms (objetivo 1000 ms)\n",
              cpt.Rows() - 1, cpp.Rows() - 1, pedido);
  std::printf("Supervisión, %d preguntas y %d indicadores: %.0f ms (objetivo 2000 ms)\n", sup.Rows() - 1,
              aut.Rows() - 1, supervision);
  if (pedido > 1000 || supervision > 2000) ++errores;
  return errores ? 1 : 0;
}
