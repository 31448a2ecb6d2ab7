// Times the whole check of a database file (RevisionCompleta.h), which
// guards every copy the program keeps and every file from outside, on a
// large generated facility (1,500 supplies, 1,000,000 ledger rows over three
// years), beside SQLite's own PRAGMA integrity_check of the same file. The
// check finds what integrity_check finds (its tests prove it beside
// integrity_check on built damaged files), reading every table itself but
// those it hands to integrity_check of that table alone (in this file, the
// patients' table, whose indexes are on expressions and under a
// condition); it must take at most a fifth of integrity_check's time. Both
// run on one copy of the live file, in alternation, a few times each; each
// figure is the median of its runs.
// Exit status 1 when the goal is missed, 2 when either finds the file
// damaged or cannot run.
//
// Usage: bench_revision_completa [movimientos]
// (BENCH_CONSERVAR=1 keeps the generated folder and prints where it is.)

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/RevisionCompleta.h"

namespace {

// The part of integrity_check's time the whole check may take.
constexpr double kFraccionObjetivo = 0.2;

// PRAGMA integrity_check of the file at `ruta`, on a connection that may
// write it (as the whole check opens it, so that SQLite reads the CHECK
// constraints too); its first row.
QString IntegrityCheck(const QString& ruta) {
  QString resultado;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
      resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  if (!bench::PrepararBaseGenerada(temporal, p)) return 2;
  LiberarConexion();

  // The file checked: a copy of the live database, as the exit copy and the
  // gate check a copy that nothing changes meanwhile.
  const QString copia = temporal.path() + QStringLiteral("/revisada.db");
  if (!QFile::copy(RutaBaseLocal(), copia)) {
    std::fprintf(stderr, "No se pudo copiar la base de datos.\n");
    return 2;
  }

  bool fallo = false;
  bench::Par par = bench::ResultadosPar(
      QStringLiteral("Revisión completa"), 0, QStringLiteral("PRAGMA integrity_check"),
      bench::Alternar(
          5,
          [&](int) {
            return bench::Cronometrar([&] {
              const ResultadoRevision revision = RevisarArchivoCompleto(copia);
              if (!revision.Sana()) {
                std::fprintf(stderr, "La revisión completa halló: %s\n", qPrintable(revision.detalle));
                fallo = true;
              }
            });
          },
          [&](int) {
            return bench::Cronometrar([&] {
              const QString resultado = IntegrityCheck(copia);
              if (resultado != QLatin1String("ok")) {
                std::fprintf(stderr, "integrity_check halló: %s\n", qPrintable(resultado));
                fallo = true;
              }
            });
          }));
  if (fallo) return 2;
  par.figura.objetivoMs = kFraccionObjetivo * par.base.medianaMs;

  std::printf("Establecimiento: %d suministros, %d filas del kardex; archivo de %.1f MB; %d conexiones\n\n",
              p.suministros, p.movimientos, QFile(copia).size() / 1048576.0, HilosRevision());
  std::printf("Revisión completa / integrity_check: %.3f\n\n", par.figura.medianaMs / par.base.medianaMs);
  return bench::InformarResultados({par.figura, par.base}, 40);
}
