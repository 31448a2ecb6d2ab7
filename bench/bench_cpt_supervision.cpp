// Times the quarterly order and the supervision's load on a large generated
// facility (1,500 supplies, the monthly reports of every month, six
// programmes, 20,000 R/R documents of the working year) at the sizes of
// GeneracionBase.h (1,000,000 ledger rows over three years, 3,000,000 over
// the same years and over nine): generating the first quarter's order from
// its saved monthly reports (the quarter gate and every step, into the
// window's grids) and loading a supervision (its questions with two
// physical-count items and the 63 indicators). The order's baseline is the
// bare SQL that reads the same figures (the quarter's saved monthly lines,
// the programmes' lines, the programmes with kept balance rows, as the order
// reads them). Targets: the order under 100 ms at 1M rows and growing less
// than 1.5 times from 1M to each larger size, the supervision under 2 s (or
// 1.5 times the time SQLite spends on its statements in the same runs,
// where the machine runs them slower than usual; three runs).
// Every size is generated before the orders are timed, and the orders are
// generated on the sizes in turn (the median of seven each, with its
// processor time beside), so that the growth compares the data and not two
// moments of a shared machine. Exit status 1 when a target is missed or the
// order is not whole.
//
// Usage: bench_cpt_supervision [movimientos[/años]]
//   movimientos  one size instead of the three: rows, or rows/years
//                (BENCH_TAMANOS too)

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <ctime>
#include <sqlite3.h>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "TrazaSentencias.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "informes/IndicadoresSupervision.h"
#include "informes/PreguntasSupervision.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

struct Figuras {
  double pedido = 0, pedidoCpu = 0, consulta = 0, supervision = 0, supervisionSql = 0;
};

// The supervision's runs, and its goal: under 2 s, or kFactorSupervision
// times the time SQLite spent on its statements in the same runs where the
// machine runs those slower than usual (on a quiet machine they are most of
// it).
constexpr int kRondasSupervision = 3;
constexpr double kObjetivoSupervisionMs = 2000;
constexpr double kFactorSupervision = 1.5;

// The processor time of this thread so far, in ms: beside the wall time it
// tells the work done from the waiting on a machine shared with others.
double TiempoCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The bare SQL that reads the order's figures: the lines of the quarter's
// three saved monthly reports and of their programmes' reports, and the
// active programmes with kept balance rows.
void ConsultasPedido(int gestion) {
  for (int mes = 1; mes <= 3; ++mes) {
    for (const QString& sql :
         {QStringLiteral("SELECT b.SelId, b.IMMSMS, b.IMMRMS, b.IMMCMS, b.IMMAPS, b.IMMANS, b.IMMSMP, b.IMMRMP, "
                         "b.IMMCMP, b.IMMAPP, b.IMMANP, b.IMMSMV, b.IMMRMV, b.IMMCMV, b.IMMAPV, b.IMMANV "
                         "FROM TblIMMs AS a INNER JOIN TblIMM AS b ON a.IMMId = b.IMMId "
                         "INNER JOIN TblGestion AS g ON a.GesId = g.GesId WHERE a.IMMNro = ? AND g.GesNro = ?"),
          QStringLiteral("SELECT a.PrgId, b.SelId, b.IMPSM, b.IMPRM, b.IMPCM, b.IMPAP, b.IMPAN "
                         "FROM TblIMPs AS a INNER JOIN TblIMP AS b ON a.IMPId = b.IMPId "
                         "INNER JOIN TblGestion AS g ON a.GesId = g.GesId WHERE a.IMPNro = ? AND g.GesNro = ?")}) {
      QSqlQuery q = EjecutarSql(sql, {mes, gestion});
      while (q.next()) {
      }
    }
  }
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PrgId FROM TblProgramas AS a WHERE a.PrgAct = 1 "
                                 "AND EXISTS (SELECT 1 FROM TblSaldoKardex AS b WHERE b.PrgId = a.PrgId)"));
  while (q.next()) {
  }
}

// One size generated in `temporal`, the working year's orders removed and
// the supervision's questions added; the connection closed. False when it
// could not be done.
bool PrepararTamano(QTemporaryDir& temporal, const bench::Tamano& tamano) {
  bench::ParametrosEstablecimiento p;
  p.salidas = 20000;
  bench::AplicarTamano(p, tamano);
  if (!bench::PrepararBaseGenerada(temporal, p)) return false;
  try {
    // The working year's orders are not saved yet: the first quarter is due.
    EjecutarSql(QStringLiteral("DELETE FROM TblCPT WHERE CPTId IN (SELECT CPTId FROM TblCPTs WHERE GesId = ?)"),
                {p.anios});
    EjecutarSql(QStringLiteral("DELETE FROM TblCPTs WHERE GesId = ?"), {p.anios});
    for (int i = 1; i <= 30; ++i) {
      InsertarFila(
          QStringLiteral("TblPreguntas"),
          {{QStringLiteral("PtaCod"), QStringLiteral("P%1").arg(i)},
           {QStringLiteral("PtaTip"), 1},
           {QStringLiteral("PtaOrd"), i},
           {QStringLiteral("PtaNom"), i == 1 ? QStringLiteral("Suministro") : QStringLiteral("Pregunta %1").arg(i)},
           {QStringLiteral("InsId"), 1},
           {QStringLiteral("RtaTip"), i <= 2 ? 3 : 1},
           {QStringLiteral("PtaPer"), i % 3 + 1}});
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", qPrintable(e.DetalleTecnico()));
    return false;
  }
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  NivelMaximoStock = QStringLiteral("4.5");
  NivelMinimoStock = QStringLiteral("1.5");
  return true;
}

// The live database of a generated size made the one the program opens.
void UsarCarpeta(const QTemporaryDir& temporal) { qputenv("TALVO_CARPETA", temporal.path().toUtf8()); }

// One quarterly order generated as the window does it, from empty grids:
// the wall and processor times in ms. False when it is not whole.
bool GenerarPedido(double* pared, double* cpu) {
  Grilla cpt, prg, cpp;
  TitularGrilla(cpt, columnas_cpt::kTotal, {});
  TitularGrilla(prg, 2, {});
  TitularGrilla(cpp, columnas_cpp::kTotal, {});
  const bench::ParametrosEstablecimiento p;
  QElapsedTimer t;
  t.start();
  const double cpuInicio = TiempoCpuMs();
  if (!AbrirBaseLocal()) return false;
  const DecisionTrimestreCpt d = ValidarTrimestreCpt(1);
  GeneradorCpt generador(cpt, prg, cpp);
  if (d.permitido) generador.GenerarTodo(1, GestionActual, NivelMaximoStock);
  CerrarConexion();
  *pared = t.nsecsElapsed() / 1e6;
  *cpu = TiempoCpuMs() - cpuInicio;
  if (!d.permitido || cpt.Rows() != p.suministros + 1 || prg.Rows() != p.programas + 1) {
    std::fprintf(stderr, "ERROR: pedido incompleto (%d filas)\n", cpt.Rows() - 1);
    return false;
  }
  return true;
}

// The bare SQL of the order and the supervision's load on one size. -1 when
// it could not run, else the count of wrong answers.
int MedirConsultaYSupervision(const bench::Tamano& tamano, Figuras* f) {
  if (!AbrirBaseLocal()) return -1;
  const bench::Resultado consulta = bench::Medir(QString(), 5, 0, [&](int) { ConsultasPedido(GestionActual); });
  f->consulta = consulta.medianaMs;
  CerrarConexion();

  int errores = 0;
  // The supervision reads the window's order: generated here first.
  Grilla cpt, prg, cpp;
  TitularGrilla(cpt, columnas_cpt::kTotal, {});
  TitularGrilla(prg, 2, {});
  TitularGrilla(cpp, columnas_cpp::kTotal, {});
  if (!AbrirBaseLocal()) return -1;
  {
    GeneradorCpt generador(cpt, prg, cpp);
    if (ValidarTrimestreCpt(1).permitido) generador.GenerarTodo(1, GestionActual, NivelMaximoStock);
  }
  CerrarConexion();

  // The supervision's load, kRondasSupervision times: each run timed whole,
  // and beside it the time SQLite spent running its statements in that same
  // run (its floor, the bare statements' own work, which a moment of load
  // slows as it slows the run).
  Grilla sup, aut;
  std::vector<double> paredes, sentencias;
  for (int ronda = 0; ronda < bench::Veces(kRondasSupervision); ++ronda) {
    QElapsedTimer t;
    t.start();
    if (!AbrirBaseLocal()) return -1;
    double sql = 0;
    bench::TrazaSentencias traza(ManejadorSqlite(ConexionActiva), [&](const char*, double ms) { sql += ms; });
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
    const bool detalle = ronda == 0 && qEnvironmentVariableIsSet("BENCH_DETALLE");
    CalcularIndicadores(aut, c, [&] {
      if (detalle) std::printf("  grupo %d: %lld ms\n", numeroGrupo, grupo.elapsed());
      ++numeroGrupo;
      grupo.start();
    });
    if (detalle) std::printf("  grupo %d: %lld ms\n", numeroGrupo, grupo.elapsed());
    traza.Soltar();
    sentencias.push_back(sql);
    CerrarConexion();
    paredes.push_back(t.nsecsElapsed() / 1e6);
    if (aut.Rows() != 64) ++errores;
  }
  f->supervision = bench::Mediana(paredes);
  f->supervisionSql = bench::Mediana(sentencias);

  std::printf(
      "%s: pedido trimestral (CPT), %d suministros y %d líneas de programa; "
      "supervisión, %d preguntas y %d indicadores\n",
      qPrintable(bench::NombreTamano(tamano)), cpt.Rows() - 1, cpp.Rows() - 1, sup.Rows() - 1, aut.Rows() - 1);
  return errores;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<bench::Tamano> tamanos = bench::TamanosPedidos(argc, argv);
  std::vector<Figuras> figuras(tamanos.size());
  int errores = 0;
  // Every size is generated first and kept: the orders are then generated on
  // the sizes in turn, so that each size meets the same machine (on a shared
  // one its pace changes from minute to minute) and the growth tells the data.
  std::vector<std::unique_ptr<QTemporaryDir>> carpetas;
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    carpetas.push_back(std::make_unique<QTemporaryDir>());
    if (!PrepararTamano(*carpetas.back(), tamanos[i])) return 2;
    const int e = MedirConsultaYSupervision(tamanos[i], &figuras[i]);
    if (e < 0) return 2;
    errores += e;
  }
  std::vector<std::vector<double>> paredes(tamanos.size()), cpus(tamanos.size());
  for (int vuelta = 0; vuelta < bench::Veces(7); ++vuelta) {
    for (std::size_t i = 0; i < tamanos.size(); ++i) {
      UsarCarpeta(*carpetas[i]);
      double pared = 0, cpu = 0;
      if (!GenerarPedido(&pared, &cpu)) ++errores;
      paredes[i].push_back(pared);
      cpus[i].push_back(cpu);
    }
  }
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    std::sort(paredes[i].begin(), paredes[i].end());
    std::sort(cpus[i].begin(), cpus[i].end());
    figuras[i].pedido = paredes[i][paredes[i].size() / 2];
    figuras[i].pedidoCpu = cpus[i][cpus[i].size() / 2];
  }
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamanos[i]) + QStringLiteral("]");
    const Figuras& f = figuras[i];
    bench::Referencia("Tiempo de procesador del CPT" + tam, f.pedidoCpu);
    if (i > 0 && figuras[0].pedidoCpu > 0) {
      bench::Referencia(QStringLiteral("Crecimiento del tiempo de procesador del CPT [%1 / %2]")
                            .arg(bench::NombreTamano(tamanos[i]), bench::NombreTamano(tamanos[0])),
                        f.pedidoCpu / figuras[0].pedidoCpu, "x");
    }
    if (i == 0 && !bench::Cifra("Pedido trimestral (CPT)" + tam, f.pedido, 100, "ms", f.consulta)) ++errores;
    if (i > 0) bench::Referencia("Pedido trimestral (CPT)" + tam, f.pedido, "ms", f.consulta);
    if (i > 0 && !bench::Cifra(QStringLiteral("Crecimiento del CPT [%1 / %2]")
                                   .arg(bench::NombreTamano(tamanos[i]), bench::NombreTamano(tamanos[0])),
                               f.pedido / figuras[0].pedido, 1.5, "x")) {
      ++errores;
    }
    if (!bench::Cifra("Supervisión" + tam, f.supervision,
                      bench::ObjetivoSobreBase(kObjetivoSupervisionMs, f.supervisionSql, kFactorSupervision), "ms",
                      f.supervisionSql))
      ++errores;
  }
  return errores ? 1 : 0;
}
