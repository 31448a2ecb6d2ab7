// Times the lists of saved reports on a large generated facility (three
// years of IMM, per-programme IMM, CPT, per-programme CPT and REPES; 200
// programmings, 200 quotation requests, 500 balance controls): each list's
// first load as its viewer opens it (the list made and loaded: connection,
// query, grid) and a search in it. Target: each under 50 ms (median). Exit
// status 1 when a target is missed or a list shows nothing.
//
// Usage: bench_listas_informes [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "listas/ListasInformes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace {

// Median target for every measurement; bench::Medir receives it with the run count kVeces.
constexpr double kObjetivoMs = 50;
constexpr int kVeces = 15;

// One saved-report list: the key its viewer sets, the list it describes, and a search to run in
// it.
struct Caso {
  QString nombre;
  QString clave;  // OpcionActual as the viewer leaves it
  listas::ListaDocumentos (*lista)();
  QString columna;
  QStringList textos;  // TxtBus, or TxtBu1 to TxtBu3
};

// Counts cases whose load or search showed no rows; it is handed to bench::InformarResultados for
// the exit status.
int vacias = 0;

// Times the list's first load, then a search on a second, separately built window, adding both
// results and printing the row counts.
void Medir(const Caso& c, std::vector<bench::Resultado>& resultados) {
  OpcionActual = c.clave;
  int filas = 0;
  // Each timed call builds and destroys a whole FrmOtrLis, so connection, query and grid are all
  // in the figure; filas keeps the count from the last run.
  resultados.push_back(bench::Medir(c.nombre + QStringLiteral(": carga"), kVeces, kObjetivoMs, [&](int) {
    FrmOtrLis lista(listas::DescribirDocumentos(c.lista()));
    filas = lista.VfxLis->Rows() - 1;
  }));
  FrmOtrLis lista(listas::DescribirDocumentos(c.lista()));
  // The column is matched by its shown text; an unmatched name gives findText -1, which leaves no
  // column selected.
  lista.CboCol->setCurrentIndex(lista.CboCol->findText(c.columna));
  // The first text fills both TxtBus and TxtBu1, so a case need not know which box its column
  // reads: {"MA"} puts "MA" in TxtBus and TxtBu1 and leaves TxtBu2 and TxtBu3 empty, as value()
  // gives an empty string past the list's end.
  lista.TxtBus->setText(c.textos.value(0));
  lista.TxtBu1->setText(c.textos.value(0));
  lista.TxtBu2->setText(c.textos.value(1));
  lista.TxtBu3->setText(c.textos.value(2));
  // The search repeats on the same window, so only CmdBuscar_Click's work is timed, not building
  // the window.
  resultados.push_back(bench::Medir(c.nombre + QStringLiteral(": búsqueda"), kVeces, kObjetivoMs,
                                    [&](int) { lista.CmdBuscar_Click(); }));
  const int encontradas = lista.VfxLis->Rows() - 1;
  std::printf("%-40s filas %4d, búsqueda %4d\n", qPrintable(c.nombre), filas, encontradas);
  // An empty load or search counts against the run even when its time met the target.
  if (filas < 1 || encontradas < 1) ++vacias;
}

}  // namespace

int main(int argc, char** argv) {
  // Falls back to the offscreen platform so no display is needed, keeping any platform already
  // set.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // The data folder lives in the temporary directory, which is removed when main returns.
  qputenv("TALVO_CARPETA", dir.path().toUtf8());
  plataforma::respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "no se pudo crear la base\n");
    return 2;
  }
  QElapsedTimer t;
  t.start();
  try {
    // Any generation failure, returned or thrown, ends the run with status 2 before anything is
    // timed.
    if (!bench::GenerarEnBase(p)) return 2;
    bench::GenerarInformesGuardados(p);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generación: %s\n", e.what());
    return 2;
  }
  // Closed before measuring so each list opens and closes its own connection, as its viewer does.
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  FinanciamientoS = QStringLiteral("SUS");
  FinanciamientoV = QStringLiteral("VENTA");
  std::printf("Generación: %d movimientos en %.1f s\n\n", p.movimientos, t.nsecsElapsed() / 1e9);

  // Some lists appear twice: the IMM-F and CPT-F lists differ only by the key set in OpcionActual,
  // the balance controls only by the searched column.
  const std::vector<Caso> casos{
      {QStringLiteral("IMM"),
       QStringLiteral("DudRepImm"),
       listas::ListaImm,
       QStringLiteral("Mes"),
       {QStringLiteral("MA")}},
      {QStringLiteral("REPES"),
       QStringLiteral("DudRepRps"),
       listas::ListaRps,
       QStringLiteral("Mes"),
       {QStringLiteral("EN")}},
      {QStringLiteral("CPT"),
       QStringLiteral("DudRepCpt"),
       listas::ListaCpt,
       QStringLiteral("Trimestre"),
       {QStringLiteral("SEG")}},
      {QStringLiteral("IMM-F todas las fuentes"),
       QStringLiteral("DudRepImo"),
       listas::ListaImf,
       QStringLiteral("Mes"),
       {QStringLiteral("MA")}},
      {QStringLiteral("IMM-F por programa"),
       QStringLiteral("DudRepImp"),
       listas::ListaImf,
       QStringLiteral("Mes"),
       {QStringLiteral("MA")}},
      {QStringLiteral("CPT-F S"),
       QStringLiteral("DudRepCps"),
       listas::ListaCpf,
       QStringLiteral("Trimestre"),
       {QStringLiteral("T")}},
      {QStringLiteral("CPT-F por programa"),
       QStringLiteral("DudRepCpp"),
       listas::ListaCpf,
       QStringLiteral("Trimestre"),
       {QStringLiteral("PRI")}},
      {QStringLiteral("Controles de saldos"),
       QStringLiteral("AdmRepSal"),
       listas::ListaAdm,
       QStringLiteral("Responsable (FIM)"),
       {QString(), QStringLiteral("QUI"), QString()}},
      {QStringLiteral("Controles de saldos por fecha"),
       QStringLiteral("AdmRepSal"),
       listas::ListaAdm,
       QStringLiteral("Fecha"),
       {QStringLiteral("1"), QStringLiteral("1"), QString()}},
      {QStringLiteral("Programaciones"),
       QStringLiteral("ProRepCon"),
       listas::ListaPgs,
       QStringLiteral("F. / Reposición"),
       {QStringLiteral("TOD")}},
      {QStringLiteral("Solicitudes de cotización"),
       QStringLiteral("AdqRepCot"),
       listas::ListaAdq,
       QStringLiteral("Tipo de Solicitud"),
       {QStringLiteral("LIC")}},
  };
  std::vector<bench::Resultado> resultados;
  for (const Caso& c : casos) Medir(c, resultados);
  std::printf("\n");
  const int estado = bench::InformarResultados(resultados, 44, vacias);
  // An unanswered box makes the status 1 whatever the timings gave.
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
