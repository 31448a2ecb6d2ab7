// Times the upgrade of a closed-year file of data version 15 the size of a
// large facility (the generated facility taken back to the version-15
// layout by the fixture generator of the upgrade tests: no kept sums, which
// the upgrade makes from the ledger), then the consultation of such a year
// and its recovery from a backup as the user runs them (the checks of the
// file, the safety copy, the upgrade, the opening of the year), and the
// consultation of a closed year of the current layout (its checks,
// closed-year mode and the facility read), its first one checking the
// whole file. Each of the first four is timed step by step while a timer
// asks every 100 ms whether the event loop runs and the progress window is
// up: the longest stretch without the loop (the window not answering) has
// a goal of its own, and the window must be up at every tick. Targets: the
// whole upgrade under 30 s (under three times its floor, the same indexes
// built again over the same rows, where the machine runs that floor slower
// than usual), a consultation of a current year under 1 s.
// Beside them, kept for comparison, the looks at the facility's kept sums
// (by totals, and group by group as a file from outside gets) and their
// rebuild from the ledgers, which the look by groups spares when the sums
// are right. The progress pulses between the phases are a fixed animation
// of the window (about 17 s for version 15): they are left out of the
// figures and given apart.
//
// The upgrade and its floor are timed in alternation, three rounds.
//
// Usage: bench_actualizacion [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "actualizacion/ArchivoActualizado.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/GestionCerrada.h"
#include "apoyo/GeneradorVersiones.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivosRevisados.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Cuadros.h"

namespace {

// The rows that make the file a closed year `anio` whose checks pass.
QStringList GestionCerrada(int anio, const QString& abierta, const QString& valor) {
  return {QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '123456'"),
          QStringLiteral("DELETE FROM TblGestion"),
          QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, %1) VALUES (900, %2, '0', %3)")
              .arg(abierta)
              .arg(anio)
              .arg(valor),
          QStringLiteral("INSERT INTO TblIMMs (IMMId, IMMNro, GesId) VALUES (90000, 12, 900)"),
          QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, GesId) VALUES (90000, 12, 900)"),
          QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, GesId) VALUES (90000, 4, 900)")};
}

// How often the event loop runs: asked every kIntervaloVigiaMs.
constexpr int kIntervaloVigiaMs = 100;
// The longest stretch without the event loop that leaves the window
// answering as a person sees it (a desktop takes a window for hung after
// a few seconds).
constexpr double kMayorPausaMs = 1000;

// The steps of a task timed as they begin (EmpezarPaso), and the event loop
// watched meanwhile: a timer counts the times it runs, keeps the longest
// stretch between two and counts the times the progress window was not up.
class Observacion {
 public:
  explicit Observacion(const QString& primero) : actual_(primero) {
    actualizacion::FijarObservadorPasos([this](const QString& paso) { Siguiente(paso); });
    QObject::connect(&vigia_, &QTimer::timeout, [this] {
      Pausa();
      ++vueltas_;
      if (!FrmOtrPrg::Instancia().isVisible()) ++sinVentana_;
    });
    vigia_.start(kIntervaloVigiaMs);
    total_.start();
    reloj_.start();
    ultimo_.start();
  }
  // Ends the last step; the time of each is then known.
  void Terminar(const QString& ultimoPaso) {
    Pausa();
    vigia_.stop();
    Siguiente(ultimoPaso);
    actualizacion::FijarObservadorPasos({});
    totalMs_ = total_.nsecsElapsed() / 1e6;
  }
  void Imprimir(const char* titulo) const {
    std::printf("%s:\n", titulo);
    std::printf("  %-80s %12s %16s\n", "paso", "tiempo", "mayor pausa");
    for (const Paso& p : pasos_) {
      std::printf("  %-80s %9.1f ms %13.1f ms\n", qPrintable(p.nombre), p.ms, p.mayorPausaMs);
    }
    std::printf("  %-80s %9.1f ms\n", "total", totalMs_);
    std::printf("  ciclo de eventos: %d vueltas, la mayor pausa %.1f ms; sin la ventana de progreso: %d\n",
                vueltas_, mayorPausaMs_, sinVentana_);
  }
  double TotalMs() const { return totalMs_; }
  double MayorPausaMs() const { return mayorPausaMs_; }
  int SinVentana() const { return sinVentana_; }

 private:
  struct Paso {
    QString nombre;
    double ms;
    double mayorPausaMs;
  };

  // A stretch without the event loop ends now: kept for the whole task and
  // for the step it ended in.
  void Pausa() {
    const double pausa = ultimo_.nsecsElapsed() / 1e6;
    ultimo_.start();
    mayorPausaMs_ = std::max(mayorPausaMs_, pausa);
    mayorPausaPasoMs_ = std::max(mayorPausaPasoMs_, pausa);
  }
  void Siguiente(const QString& siguiente) {
    pasos_.push_back({actual_, reloj_.nsecsElapsed() / 1e6, mayorPausaPasoMs_});
    reloj_.start();
    mayorPausaPasoMs_ = 0;
    actual_ = siguiente;
  }

  std::vector<Paso> pasos_;
  QString actual_;
  QElapsedTimer reloj_;
  QElapsedTimer total_;
  QElapsedTimer ultimo_;
  QTimer vigia_;
  int vueltas_ = 0;
  int sinVentana_ = 0;
  double mayorPausaMs_ = 0;
  double mayorPausaPasoMs_ = 0;
  double totalMs_ = 0;
};

// Runs `accion` observed (Observacion), prints its steps under `titulo` and
// adds its figures: the whole (`nombre`, against `objetivo`; 1e9 for a
// figure kept for comparison) and its longest stretch without the event
// loop. False when `accion` did not end as the figure says or the progress
// window was missing at a tick.
bool Observar(const QString& titulo, const QString& nombre, double objetivo, const std::function<bool()>& accion,
              std::vector<bench::Resultado>* resultados) {
  // The files the bench has just written (the generated facility, the older
  // file and its copies) are put on the disk first: a user's older file has
  // long been there, and the task would otherwise pay for their writeback.
  ::sync();
  Observacion observacion(QStringLiteral("el comienzo"));
  const bool hecha = accion();
  observacion.Terminar(QString());
  observacion.Imprimir(titulo.toUtf8().constData());
  std::printf("\n");
  if (!hecha) {
    std::fprintf(stderr, "%s: no terminó como se esperaba.\n", qPrintable(titulo));
    return false;
  }
  if (observacion.SinVentana()) {
    std::fprintf(stderr, "%s: la ventana de progreso faltó %d veces.\n", qPrintable(titulo), observacion.SinVentana());
    return false;
  }
  resultados->push_back({nombre, observacion.TotalMs(), observacion.TotalMs(), objetivo});
  resultados->push_back({nombre + QStringLiteral(": mayor pausa del ciclo de eventos"), observacion.MayorPausaMs(),
                         observacion.MayorPausaMs(), kMayorPausaMs});
  return true;
}

// The goal of a whole upgrade of a version-15 file of 1M ledger rows, on a
// machine that builds the file's indexes in their usual time.
constexpr double kObjetivoActualizacionMs = 30000;
// How many times its floor the upgrade may take where the floor is slower
// than usual: on a quiet machine the upgrade takes about 20 s and its floor
// about 9.5 s, so that three times the floor stays under 30 s there.
constexpr double kVecesSobrePiso = 3;

// The floor of an upgrade to the layout of `archivo`: every index of a copy
// of it (`copia`) built again (REINDEX), without a journal, in ms; below 0
// when it failed. The copy is removed afterwards.
double PisoIndices(const QString& archivo, const QString& copia) {
  QFile::remove(copia);
  if (!QFile::copy(archivo, copia)) {
    std::fprintf(stderr, "No se pudo copiar el archivo para el piso de la actualización.\n");
    return -1;
  }
  ::sync();
  double ms = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_piso"));
    db.setDatabaseName(copia);
    QSqlQuery q(db);
    if (db.open() && q.exec(QStringLiteral("PRAGMA journal_mode = OFF")) &&
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"))) {
      QElapsedTimer t;
      t.start();
      if (q.exec(QStringLiteral("REINDEX"))) ms = t.nsecsElapsed() / 1e6;
    }
    if (ms < 0) std::fprintf(stderr, "El piso de la actualización falló: %s\n", qPrintable(q.lastError().text()));
    q = QSqlQuery();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_piso"));
  QFile::remove(copia);
  return ms;
}

// The boxes a run answered are all it asked: no answer left over, none
// missing.
bool CuadrosCompletos() { return plataforma::respuestas::Pendientes() == 0 && bench::CuadrosSinRespuesta() == 0; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  p.salidas = 60000;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  LiberarConexion();
  VersionDatos = 1;
  CodigoEstablecimiento = QStringLiteral("123456");

  const int anio = p.ultimoAnio;
  const QString viva = RutaBaseLocal();
  const QString v15 = temporal.path() + QStringLiteral("/version15.db");
  const QString anioDb = actualizacion::RutaBaseGestion(anio);
  QString error;
  QFile::remove(v15);
  if (!QFile::copy(viva, v15) || !apoyo::LlevarAVersion(v15, 15, &error) ||
      !apoyo::EjecutarSentencias(v15, GestionCerrada(anio, QStringLiteral("GesSts"), QStringLiteral("0")), &error)) {
    std::fprintf(stderr, "No se pudo preparar el archivo de la versión 15: %s\n", qPrintable(error));
    return 2;
  }

  // The upgrade, step by step; the pulses are not animated. Its floor, the
  // indexes it builds built again over the same rows (in the generated
  // facility's file, which has the layout the upgrade ends in), is timed in
  // alternation with it, three rounds (bench::Alternar); the figures are
  // the median round's and the median of the floor's rounds.
  actualizacion::FijarPulso([](int, int) {});
  std::vector<bench::Resultado> resultados;
  const QString actualizacionV15 =
      QStringLiteral("Actualización de la versión 15 (%1 bytes)").arg(QFileInfo(v15).size());
  const QString reindexado = temporal.path() + QStringLiteral("/piso.db");
  std::vector<std::vector<bench::Resultado>> rondas;
  bool fallo = false;
  bench::TiemposPar tiempos = bench::Alternar(
      3,
      [&](int) {
        std::vector<bench::Resultado> ronda;
        // Every round as the first: nothing known of the file kept.
        QFile::remove(anioDb);
        OlvidarProbadas();
        if (!Observar(actualizacionV15, QStringLiteral("Actualización completa de la versión 15"),
                      kObjetivoActualizacionMs,
                      [&] {
                        actualizacion::FallaActualizacion falla;
                        if (actualizacion::ActualizarArchivo(v15, anioDb, 15, anio, &falla)) return true;
                        std::fprintf(stderr, "%s\n", qPrintable(actualizacion::TextoFallaActualizacion(falla)));
                        return false;
                      },
                      &ronda)) {
          fallo = true;
          return 1e9;
        }
        rondas.push_back(ronda);
        return ronda.front().medianaMs;
      },
      [&](int) {
        const double ms = PisoIndices(viva, reindexado);
        if (ms < 0) fallo = true;
        return ms;
      });
  if (fallo) return 2;
  {
    // The goal follows the machine's pace as the floor shows it: 30 s, or
    // kVecesSobrePiso times the floor where the machine builds the indexes
    // slower than usual (a moment of load falls on both alike).
    std::sort(rondas.begin(), rondas.end(), [](const auto& a, const auto& b) {
      return a.front().medianaMs < b.front().medianaMs;
    });
    std::vector<double> pausasRondas;
    for (const auto& r : rondas) pausasRondas.push_back(r.back().medianaMs);
    std::vector<bench::Resultado> mediana = rondas[rondas.size() / 2];
    mediana.back().medianaMs = bench::Mediana(pausasRondas);
    mediana.back().maximoMs = pausasRondas.back();
    mediana.front().maximoMs = rondas.back().front().medianaMs;
    const double piso = bench::Mediana(tiempos.base);
    mediana.front().baseMs = piso;
    mediana.front().objetivoMs = bench::ObjetivoSobreBase(kObjetivoActualizacionMs, piso, kVecesSobrePiso);
    resultados.insert(resultados.end(), mediana.begin(), mediana.end());
    resultados.push_back({QStringLiteral("Piso de la actualización: sus índices construidos de nuevo"), piso,
                          tiempos.base.back(), 1e9});
  }
  int pausas = 0;
  for (int i = 0; i < 18; ++i) pausas += FrmOtrPrg::IntervaloProgreso(1600) * 5;
  pausas += FrmOtrPrg::IntervaloProgreso(400) * 30;
  std::printf("(pausas animadas de la ventana de progreso de la versión 15, aparte: %d ms)\n\n", pausas);

  plataforma::respuestas::Activar();
  // The consultation of the year's file of version 15, as the user runs
  // it: "Sí" to opening the year and to its upgrade, then the two boxes that
  // say it was done.
  QFile::remove(anioDb);
  if (!QFile::copy(v15, anioDb)) {
    std::fprintf(stderr, "No se pudo preparar la gestión cerrada de la versión 15.\n");
    return 2;
  }
  if (!Observar(QStringLiteral("Consulta de la gestión cerrada de la versión 15"),
                QStringLiteral("Consulta de una gestión cerrada de la versión 15"), 1e9,
                [&] {
                  bench::LimpiarRespuestas();
                  plataforma::respuestas::Si();
                  plataforma::respuestas::Si();
                  plataforma::respuestas::Aceptar();
                  plataforma::respuestas::Aceptar();
                  return actualizacion::ConsultarGestionCerrada(anio, QFileInfo(anioDb).fileName(), "Disponible") ==
                             actualizacion::Consulta::Abierta &&
                         CuadrosCompletos();
                },
                &resultados)) {
    return 2;
  }
  GestionesCerradas = false;
  ArchivoGestion.clear();
  LiberarConexion();
  OlvidarProbadas();
  OlvidarAperturas();

  // The recovery of the year from a backup of version 15: the backup
  // chosen, "Sí" to its upgrade, then the two boxes that say it was done.
  const QString respaldo = temporal.path() + QStringLiteral("/Respaldo version15.tlv");
  QFile::remove(anioDb);
  if (!QFile::copy(v15, respaldo)) {
    std::fprintf(stderr, "No se pudo preparar el Back Up de la versión 15.\n");
    return 2;
  }
  if (!Observar(QStringLiteral("Recuperación de la gestión desde un Back Up de la versión 15"),
                QStringLiteral("Recuperación de una gestión de la versión 15"), 1e9,
                [&] {
                  bench::LimpiarRespuestas();
                  plataforma::respuestas::EncolarArchivo(respaldo);
                  plataforma::respuestas::Si();
                  plataforma::respuestas::Aceptar();
                  plataforma::respuestas::Aceptar();
                  return actualizacion::RecuperarBaseGestion(anio, nullptr) ==
                             actualizacion::Recuperacion::Recuperada &&
                         CuadrosCompletos();
                },
                &resultados)) {
    return 2;
  }
  QFile::remove(respaldo);
  OlvidarProbadas();
  OlvidarAperturas();

  // The kept sums of the generated facility looked at and rebuilt on a copy
  // of its file, which stays as generated; a figure of 1e9 ms or more is
  // kept for comparison only.
  {
    const QString tamano = bench::NombreTamano(p.movimientos);
    const QString copia = temporal.path() + QStringLiteral("/sumas.db");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_sumas"));
    db.setDatabaseName(copia);
    if (!QFile::copy(viva, copia) || !db.open()) {
      std::fprintf(stderr, "No se pudo preparar la copia de las sumas.\n");
      return 2;
    }
    QString motivo;
    try {
      const auto revisar = [&](const char* nombre, RevisionSumas revision) {
        resultados.push_back(
            bench::Medir(QStringLiteral("%1 (%2)").arg(QLatin1String(nombre), tamano), 3, 1e9, [&](int) {
              QString m;
              if (!SumasGuardadasAlDia(db, revision, &m) && motivo.isEmpty()) motivo = m;
            }));
      };
      revisar("Sumas del kardex comparadas por totales", RevisionSumas::Totales);
      revisar("Sumas del kardex comparadas por grupos", RevisionSumas::PorGrupos);
      resultados.push_back(bench::Medir(QStringLiteral("Sumas del kardex reconstruidas (%1)").arg(tamano), 3, 1e9,
                                        [&](int) { ReconstruirSumasGuardadas(db); }));
    } catch (const ErrorBaseDatos& e) {
      std::fprintf(stderr, "Las sumas del kardex fallaron: %s\n", qPrintable(e.DetalleTecnico()));
      return 2;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_sumas"));
    QFile::remove(copia);
    // The generated sums are right: a look that finds them out of step is
    // wrong, whatever it costs.
    if (!motivo.isEmpty()) {
      std::fprintf(stderr, "Las sumas generadas no se dieron por al día: %s\n", qPrintable(motivo));
      return 2;
    }
  }

  // The consultation of a closed year of the current layout.
  // The year of a registered facility, so that reading the facility in
  // closed-year mode finds it; its code the one the checks expect.
  const QStringList consultada = bench::RegistroEstablecimiento() +
                                 GestionCerrada(anio, QStringLiteral("GesAct"), QStringLiteral("1"));
  QFile::remove(anioDb);
  if (!QFile::copy(viva, anioDb) || !apoyo::EjecutarSentencias(anioDb, consultada, &error)) {
    std::fprintf(stderr, "No se pudo preparar la gestión cerrada: %s\n", qPrintable(error));
    return 2;
  }
  // As the opening of a year leaves it: the lots' states recomputed before
  // the copy (the generated facility's marks are not its balances).
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_cuadre"));
    db.setDatabaseName(anioDb);
    if (db.open()) {
      try {
        CuadrarConKardex(db);
      } catch (const ErrorBaseDatos& e) {
        std::fprintf(stderr, "No se pudo preparar la gestión cerrada: %s\n", qPrintable(e.DetalleTecnico()));
        return 2;
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_cuadre"));
  bool abierta = true;
  // "Sí" to opening the year, then the box that says it opened. An answer
  // left over is a box that did not come: the consultation ended another
  // way than the figure says.
  int sobrantes = 0;
  const auto consultar = [&] {
    bench::LimpiarRespuestas();
    plataforma::respuestas::Si();
    plataforma::respuestas::Aceptar();
    const bool ok = actualizacion::ConsultarGestionCerrada(anio, QFileInfo(anioDb).fileName(), "Disponible") ==
                    actualizacion::Consulta::Abierta;
    sobrantes += plataforma::respuestas::Pendientes();
    return ok;
  };
  // A year's file put in the folder by hand is checked in full at its first
  // consultation (every page and index, the sums of its ledgers); from then
  // on it is the program's own, as the year's opening leaves the file it
  // writes.
  if (!Observar(QStringLiteral("Primera consulta del archivo de la gestión puesto a mano (revisión completa)"),
                QStringLiteral("Primera consulta de una gestión cerrada actual"), 1e9, consultar, &resultados)) {
    return 2;
  }
  // The next runs are new runs of the program: nothing of this one stays in
  // memory.
  OlvidarProbadas();
  OlvidarAperturas();
  resultados.push_back(bench::Medir(QStringLiteral("Consulta de una gestión cerrada actual"), 3, 1000, [&](int) {
    GestionesCerradas = false;
    ArchivoGestion.clear();
    abierta = abierta && consultar();
    OlvidarProbadas();
    OlvidarAperturas();
  }));
  if (!abierta) {
    std::fprintf(stderr, "La consulta no abrió la gestión.\n");
    return 2;
  }
  const int estado = bench::InformarResultados(resultados, 84);
  if (sobrantes) std::fprintf(stderr, "%d respuestas sin cuadro en la consulta\n", sobrantes);
  return bench::CuadrosSinRespuesta() || sobrantes ? 1 : estado;
}
