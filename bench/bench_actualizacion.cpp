// Times the upgrade of a closed-year file of data version 15 the size of a
// large facility (the generated facility taken back to the version-15
// layout by the fixture generator of the upgrade tests: no kept sums, which
// the upgrade makes from the ledger), phase by phase,
// and the consultation of a closed year of the current layout (its checks,
// closed-year mode and the facility read). Targets: the whole upgrade
// under 30 s, the consultation under 1 s. Beside them, kept for comparison,
// the looks at the facility's kept sums (by totals, and group by group as a
// file from outside gets) and their rebuild from the ledgers, which the look
// by groups spares when the sums are right. The progress pulses between the
// phases are a fixed animation of the window (about 17 s for version 15):
// they are left out of the figures and given apart.
//
// Usage: bench_actualizacion [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "actualizacion/ArchivoActualizado.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/GestionCerrada.h"
#include "apoyo/GeneradorVersiones.h"
#include "datos/ArchivoAjeno.h"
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

  // The upgrade, its phases timed at each pulse.
  std::vector<std::pair<QString, double>> fases;
  QElapsedTimer reloj;
  QString anterior = QStringLiteral("copia del archivo");
  actualizacion::FijarPulso([&](int, int) {
    fases.push_back({anterior, reloj.nsecsElapsed() / 1e6});
    reloj.start();
    anterior = actualizacion::GrupoActual();
  });
  QElapsedTimer total;
  total.start();
  reloj.start();
  actualizacion::FallaActualizacion falla;
  if (!actualizacion::ActualizarArchivo(v15, anioDb, 15, anio, &falla)) {
    std::fprintf(stderr, "%s\n", qPrintable(actualizacion::TextoFallaActualizacion(falla)));
    return 2;
  }
  const double totalMs = total.nsecsElapsed() / 1e6;
  fases.push_back({QStringLiteral("compleción, comprobación, compactación, reemplazo"), reloj.nsecsElapsed() / 1e6});
  std::printf("Actualización de la versión 15 (%lld bytes):\n", static_cast<long long>(QFileInfo(v15).size()));
  for (const auto& [nombre, ms] : fases) std::printf("  %-75s %9.1f ms\n", qPrintable(nombre), ms);
  int pausas = 0;
  for (int i = 0; i < 18; ++i) pausas += FrmOtrPrg::IntervaloProgreso(1600) * 5;
  pausas += FrmOtrPrg::IntervaloProgreso(400) * 30;
  std::printf("  (pausas animadas de la ventana de progreso, aparte: %d ms)\n\n", pausas);

  std::vector<bench::Resultado> resultados;
  resultados.push_back({QStringLiteral("Actualización completa de la versión 15"), totalMs, totalMs, 30000});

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
  plataforma::respuestas::Activar();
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
  {
    QElapsedTimer primera;
    primera.start();
    abierta = consultar();
    std::printf("Primera consulta del archivo de la gestión puesto a mano (revisión completa): %.1f ms\n\n",
                primera.nsecsElapsed() / 1e6);
    // The next runs are new runs of the program: nothing of this one stays
    // in memory.
    OlvidarProbadas();
    OlvidarAperturas();
  }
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
  const int estado = bench::InformarResultados(resultados, 45);
  if (sobrantes) std::fprintf(stderr, "%d respuestas sin cuadro en la consulta\n", sobrantes);
  return bench::CuadrosSinRespuesta() || sobrantes ? 1 : estado;
}
