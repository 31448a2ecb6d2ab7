// Times the start as a person meets it each morning: from the login's
// "&Aceptar" to the main window, on the generated facility (3,000,000
// ledger rows by default). A start is the first opening of the live
// database in a run of the program, so each start is a program of its own
// (this one, run again with --inicio), with the file warm in the page cache
// (read whole just before):
//   - after a clean exit: the run before ended through "Sali&r", whose exit
//     copy checks every page of the live file. Target: 500 ms;
//   - after a run that did not end cleanly (it wrote, then ended without the
//     exit copy): shown beside it, without a target.
// Beside them, without targets, the parts of the start: its opening of the
// live database alone (the first AbrirBaseLocal of a run, in a program of
// its own, after either kind of run) and the check of the typed password
// against its salted hash. Each figure is the median of several runs; the
// processor time of each start (all its threads) is shown too, which a
// machine busy with other work stretches less than the time on the clock.
// Exit status 1 when the target is missed or a start did not reach the main
// window.
//
// Usage: bench_inicio [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/GrillaExportar.h"
#include "plataforma/Apariencia.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/Claves.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "shell/EnlacesPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"

namespace {

constexpr double kObjetivoMs = 500.0;
constexpr int kInicios = 5;
const QString kUsuario = QStringLiteral("MEDIDOR");
const QString kClave = QStringLiteral("CLAVE1");

// The user who logs in, the facility's data that the start reads, and its
// stage past the implementation (no notice of its own).
void PrepararIngreso() {
  InsertarFila(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuId"), 1},
                                               {QStringLiteral("UsuNom"), kUsuario},
                                               {QStringLiteral("UsuPsw"), plataforma::CifrarContrasena(kClave)},
                                               {QStringLiteral("UsuBus"), 1},
                                               {QStringLiteral("UsuRel"), 1},
                                               {QStringLiteral("UsuDsr"), 4},
                                               {QStringLiteral("DsrId"), 1},
                                               {QStringLiteral("UsuVe1"), QStringLiteral("AlmEnt")},
                                               {QStringLiteral("UsuVe2"), QStringLiteral("DisRec")},
                                               {QStringLiteral("UsuVe3"), QStringLiteral("0")},
                                               {QStringLiteral("UsuVe4"), QStringLiteral("0")},
                                               {QStringLiteral("UsuVe5"), QStringLiteral("0")},
                                               {QStringLiteral("UsuVe6"), QStringLiteral("SelMedEse")},
                                               {QStringLiteral("UsuVto"), 2},
                                               {QStringLiteral("UsuDis"), 3},
                                               {QStringLiteral("UsuSdo"), 4},
                                               {QStringLiteral("UsuCos"), 5},
                                               {QStringLiteral("UsuFch"), QStringLiteral("2025-01-02")},
                                               {QStringLiteral("UsuAct"), 1}});
  EjecutarSql(
      QStringLiteral("INSERT OR IGNORE INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, "
                     "DepCod, DsrSts, DsrAct) VALUES (1, 'ANA', 'ROCA', 'PAZ', '1', '0', 1, 1)"));
  EjecutarSql(
      QStringLiteral("INSERT OR IGNORE INTO TblResponsables (ResId, ResNom, ResApe, ResApm) "
                     "VALUES (0, 'JUAN', 'PEREZ', 'LIMA')"));
  EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '200010', DepCod = '0', ResId = 0, AdmUlt = ?"),
              {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  RegistrarRestriccion(6);
}

double Procesador() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One run of the program: the login typed and "&Aceptar" pressed, timed
// until the main window is up (or, with `soloApertura`, only the first
// opening of the live database timed); then the run ends through
// "Sali&r"'s exit copy when `limpia`, else at once. Prints
// "INICIO <ms> <processor ms>".
int UnaEjecucion(bool soloApertura, bool limpia) {
  QElapsedTimer t;
  double ms = 0;
  double cpu = 0;
  if (soloApertura) {
    cpu = Procesador();
    t.start();
    const bool abierta = AbrirBaseLocal();
    CerrarConexion();
    ms = t.nsecsElapsed() / 1e6;
    cpu = Procesador() - cpu;
    if (!abierta) {
      std::fprintf(stderr, "La base de datos no se abrió.\n");
      return 1;
    }
  } else {
    auto* login = new FrmLog;
    login->show();
    QCoreApplication::processEvents();
    login->TxtUsu->setText(kUsuario);
    login->TxtCon->setText(kClave);
    cpu = Procesador();
    t.start();
    login->CmdAceptar->click();
    ms = t.nsecsElapsed() / 1e6;
    cpu = Procesador() - cpu;
    for (const plataforma::Cuadro& c : plataforma::respuestas::Mostrados()) {
      std::fprintf(stderr, "Cuadro: %s\n", qPrintable(c.texto));
    }
    if (bench::CuadrosSinRespuesta()) return 1;
    if (!FrmMdi::Existente() || !FrmMdi::Existente()->isVisible()) {
      std::fprintf(stderr, "El inicio no llegó a la ventana principal.\n");
      return 1;
    }
  }
  std::printf("INICIO %.3f %.3f\n", ms, cpu);
  std::fflush(stdout);
  if (limpia && !FrmMdi::Instancia()->RespaldarBase()) {
    std::fprintf(stderr, "La copia de salida falló.\n");
    return 1;
  }
  return 0;
}

// The file read whole, so that the start finds it in the page cache.
void Calentar(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return;
  QByteArray bloque(4 * 1024 * 1024, Qt::Uninitialized);
  while (f.read(bloque.data(), bloque.size()) > 0) {
  }
}

struct Medida {
  double ms = -1;   // median on the clock
  double cpu = -1;  // median processor time
};

// `veces` runs (UnaEjecucion), each in a program of its own, shown under
// `etiqueta` when it is given; the medians, or -1 when a run failed.
Medida Medir(const QString& carpeta, bool soloApertura, bool limpia, int veces, const char* etiqueta) {
  std::vector<double> tiempos;
  std::vector<double> procesador;
  for (int i = 0; i < veces; ++i) {
    Calentar(carpeta + QStringLiteral("/bdTalvoDis.db"));
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TALVO_CARPETA"), carpeta);
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QCoreApplication::applicationFilePath(),
               {soloApertura ? QStringLiteral("--apertura") : QStringLiteral("--inicio"),
                limpia ? QStringLiteral("limpia") : QStringLiteral("sin-cierre")});
    if (!hijo.waitForFinished(-1) || hijo.exitCode() != 0) return {};
    const QByteArray salida = hijo.readAllStandardOutput();
    const qsizetype donde = salida.indexOf("INICIO ");
    if (donde < 0) return {};
    const QList<QByteArray> cifras = salida.mid(donde + 7).trimmed().split(' ');
    if (cifras.size() < 2) return {};
    tiempos.push_back(cifras[0].toDouble());
    procesador.push_back(cifras[1].toDouble());
  }
  std::sort(tiempos.begin(), tiempos.end());
  std::sort(procesador.begin(), procesador.end());
  if (etiqueta) {
    QStringList texto;
    for (double v : tiempos) texto << QString::number(v, 'f', 1);
    std::printf("  %s: %s ms (procesador, mediana %.1f ms)\n", etiqueta, qPrintable(texto.join(QStringLiteral(", "))),
                procesador[procesador.size() / 2]);
  }
  return {tiempos[tiempos.size() / 2], procesador[procesador.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TALVO"));
  QApplication::setOrganizationName(QStringLiteral("TALVO"));
  // As the program's own start prepares itself.
  plataforma::PrepararAplicacion();
  InstalarExportarGrillas();
  InstalarEnlacesPrincipal();
  // No box may wait for a person: every box is answered and recorded.
  plataforma::respuestas::Activar();
  if (argc > 2 && (qstrcmp(argv[1], "--inicio") == 0 || qstrcmp(argv[1], "--apertura") == 0)) {
    try {
      return UnaEjecucion(qstrcmp(argv[1], "--apertura") == 0, qstrcmp(argv[2], "limpia") == 0);
    } catch (const plataforma::ProgramaTerminado&) {
      std::fprintf(stderr, "El programa terminó durante el inicio.\n");
      return 1;
    }
  }

  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000000;
  QTemporaryDir carpeta;
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  try {
    PrepararIngreso();
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  CerrarConexion();
  // The starts below are programs of their own on this folder: this one
  // lets the folder go, as its end would, so that they may take it.
  plataforma::SoltarCarpetaAplicacion();
  plataforma::AplicarFormatoRegional();
  const QString tamano = bench::NombreTamano(p.movimientos);
  std::printf("Establecimiento: %s filas del kardex, %.0f MB\n", qPrintable(tamano),
              QFile(carpeta.path() + QStringLiteral("/bdTalvoDis.db")).size() / 1e6);

  // The password check alone, as the login makes it.
  const QString hash = plataforma::CifrarContrasena(kClave);
  std::vector<double> clave;
  for (int i = 0; i < kInicios; ++i) {
    QElapsedTimer t;
    t.start();
    if (!plataforma::VerificarContrasena(kClave, hash)) return 2;
    clave.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(clave.begin(), clave.end());

  // The generation's run ends through "Sali&r": its exit copy.
  if (!FrmMdi::Instancia()->RespaldarBase()) return 2;
  const Medida limpio = Medir(carpeta.path(), false, true, kInicios, "inicio tras cierre limpio");
  const Medida aperturaLimpia = Medir(carpeta.path(), true, true, kInicios, "apertura tras cierre limpio");
  // A run that wrote and ended without the exit copy, then the runs after
  // such runs (the openings alone write nothing: the file stays so).
  if (Medir(carpeta.path(), false, false, 1, nullptr).ms < 0) return 2;
  const Medida sinCierre = Medir(carpeta.path(), false, false, kInicios, "inicio sin cierre limpio");
  const Medida aperturaSinCierre = Medir(carpeta.path(), true, false, kInicios, "apertura sin cierre limpio");
  if (limpio.ms < 0 || sinCierre.ms < 0 || aperturaLimpia.ms < 0 || aperturaSinCierre.ms < 0) {
    std::fprintf(stderr, "Un inicio falló.\n");
    return 1;
  }
  const bool ok = bench::Cifra(QStringLiteral("inicio tras cierre limpio, %1").arg(tamano), limpio.ms, kObjetivoMs);
  bench::Referencia(QStringLiteral("inicio tras cierre limpio, %1 (procesador)").arg(tamano), limpio.cpu);
  bench::Referencia(QStringLiteral("inicio tras salida sin cierre limpio, %1").arg(tamano), sinCierre.ms);
  bench::Referencia(QStringLiteral("inicio tras salida sin cierre limpio, %1 (procesador)").arg(tamano), sinCierre.cpu);
  bench::Referencia(QStringLiteral("apertura de la base tras cierre limpio, %1").arg(tamano), aperturaLimpia.ms);
  bench::Referencia(QStringLiteral("apertura de la base sin cierre limpio, %1").arg(tamano), aperturaSinCierre.ms);
  bench::Referencia(QStringLiteral("comprobación de la contraseña"), clave[clave.size() / 2]);
  return ok ? 0 : 1;
}
