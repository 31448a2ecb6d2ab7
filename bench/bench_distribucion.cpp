// Times the load of a 300-line distribution file into a receipt on a large
// generated facility (1,500 supplies, 1,000,000 ledger rows): the receipt
// window's "&Nuevo", "Archivo de Distribución" and the file chosen, through
// to the receipt in editing: the file opened and checked, its lines read,
// matched by code (national kinds) and by name (the others), valued, cleaned
// and totalled. Each load is then cancelled, and the next one measured.
//
// The file is written by the generator of the generar_dis tool: 300 lines
// over 300 supplies of the selection, a tenth of them off-list (matched by
// name, form and concentration) and a tenth with codes the selection lacks
// (dropped, and named in the box the load shows). The figure is the median
// time of a whole load over many loads, the box answered; the target is 1 s.
// Each load is checked: the lines that match stay in the grid, and the box
// counts the dropped ones. Exit status 1 when the target is missed or a check
// fails.
//
// Usage: bench_distribucion [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "almacen/VentanaAlmacen.h"
#include "apoyo/GeneradorDis.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace {

constexpr int kLineas = 300;
constexpr int kCargas = 15;
constexpr double kObjetivoMs = 1000.0;
const QString kEstablecimiento = QStringLiteral("70101");

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  // No box or menu may wait for a person: each takes a queued answer.
  plataforma::respuestas::Activar();
  plataforma::respuestasMenu::Activar();

  if (!AbrirBaseLocal()) return 2;
  QList<apoyo::LineaDis> lineas;
  int esperadas = 0;
  try {
    if (!bench::GenerarEnBase(p)) return 2;
    EjecutarSql(
        QStringLiteral("INSERT OR IGNORE INTO TblResponsables (ResId, ResNom, ResApe, ResApm) "
                       "VALUES (0, 'RESPONSABLE', 'DE', 'FARMACIA')"));
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?, DepCod = '0', ResId = 0"),
                {kEstablecimiento});
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT SelCod, SelNom, SelFof, SelCon, SelCos FROM TblSeleccion "
                                             "WHERE SelId > 0 ORDER BY SelId LIMIT ?"),
                              {kLineas});
    int i = 0;
    while (q.next()) {
      const bool propio = i % 10 == 3;
      const bool ajeno = i % 10 == 7;
      apoyo::LineaDis l(ajeno ? QStringLiteral("NO-%1").arg(i) : q.value(0).toString(),
                        QStringLiteral("L-%1").arg(i + 1), 1 + i % 40, QString::number(0.5 + (i % 9) * 0.75, 'f', 2),
                        propio ? 4 + i % 3 : 1 + i % 3, q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString());
      lineas << l;
      if (!ajeno) ++esperadas;
      ++i;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", e.what());
    return 2;
  }
  CerrarConexion();
  // The first opening of a file in a run checks all of it; the loads after
  // it are the ones measured.
  if (!AbrirBaseLocal()) return 2;
  CerrarConexion();

  apoyo::OpcionesDis op;
  op.destino = kEstablecimiento;
  op.lineas = lineas;
  const QString ruta = temporal.filePath(QStringLiteral("entrega.dis"));
  QString error;
  if (!apoyo::EscribirArchivoDistribucion(ruta, op, &error)) {
    std::fprintf(stderr, "No se pudo escribir el archivo: %s\n", qPrintable(error));
    return 2;
  }
  std::printf("Establecimiento: %d suministros, %d filas del kardex; archivo de %d líneas\n\n", p.suministros,
              p.movimientos, int(lineas.size()));

  GestionActual = p.ultimoAnio;
  UsuarioActual = 1;
  OpcionActual = QStringLiteral("AlmEnt");
  FrmAlmEnt entrada;
  std::vector<double> tiempos;
  int fallas = 0;
  QElapsedTimer t;
  const int descartadas = int(lineas.size()) - esperadas;
  const QString aviso = QStringLiteral("%1 líneas del archivo de distribución no se cargaron").arg(descartadas);
  for (int i = 0; i < bench::Veces(kCargas); ++i) {
    plataforma::respuestas::Limpiar();
    plataforma::respuestasMenu::Elegir(QStringLiteral("MnuEntArc"));
    plataforma::respuestas::EncolarArchivo(ruta);
    // The box that names the dropped lines.
    plataforma::respuestas::Aceptar();
    t.start();
    entrada.CmdNuevo_Click();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
    const QList<plataforma::Cuadro> cuadros = plataforma::respuestas::Mostrados();
    if (entrada.VentanaBloqueada || entrada.Vfx->Rows() - 1 != esperadas || cuadros.size() != 1 ||
        !cuadros.first().texto.startsWith(aviso)) {
      ++fallas;
    }
    plataforma::respuestas::Si();
    entrada.CmdCancelar->click();
    if (!plataforma::respuestas::Inesperados().isEmpty()) {
      std::fprintf(stderr, "Cuadros inesperados: %s\n", qPrintable(plataforma::respuestas::Inesperados().join('\n')));
      ++fallas;
    }
  }
  std::sort(tiempos.begin(), tiempos.end());
  const double mediana = tiempos[tiempos.size() / 2];
  const bool ok =
      bench::Cifra(QStringLiteral("carga de 300 líneas de distribución"), mediana, kObjetivoMs) && fallas == 0;
  std::printf("%-40s %10s %10s %10s\n", "operación", "mediana", "máximo", "objetivo");
  std::printf("%-40s %7.1f ms %7.1f ms %7.0f ms %s\n", "carga de 300 líneas de distribución", mediana, tiempos.back(),
              kObjetivoMs, mediana < kObjetivoMs ? "" : "  FUERA DEL OBJETIVO");
  if (fallas) {
    std::printf("%d cargas no dejaron la entrada esperada (%d líneas, un aviso de %d descartadas)\n", fallas, esperadas,
                descartadas);
  }
  return ok ? 0 : 1;
}
