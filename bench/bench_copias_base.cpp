// Times the whole-database file work of the backup window and the
// consolidation export on a large generated facility (1,500 supplies,
// 1,000,000 ledger rows over three years, the reports of every month).
//
// Measured: `cp` of the live file and `cp` followed by fsync, for reading
// the rest; the floor of a copy (CopiaDesnuda.h: cp, fsync and one whole
// check of the copy); the two parts of every image (the copy flushed to the
// disk, and its whole check); a backup (compaction and the checked image over
// the chosen file) of a file without free pages and of one with free pages
// (after a deletion, so the compaction rewrites it; its floor pays the
// compaction too); an export (the same on the live database, stamped first;
// its floor pays the stamp) and its stamp alone; the restore of a chosen
// backup (its reading: the gate, marker, version and dates; the copy beside
// the live file, its stamp and check, the checked safety copy, the swap) of
// a backup the program wrote (its floor: the hash, two copies, one whole
// check and the check of an opening),
// beside the same of a foreign file of the same length (the gate's full
// check of every page and index); the nine counts of a month; and the two
// copies of the live file that the program takes by itself: the exit backup
// (one copy) and the backup before closing the year of a file without free
// pages (the safety copy and the chosen file: two copies, one whole check). What the program
// knows of files it checked earlier is forgotten before each run, so every
// figure holds the whole check of its copy; the restore makes the new live
// database of the copy the gate received at the reading. Targets: every copy within kFactorCopia times its floor, the
// nine counts under 100 ms. Each figure is the median of a few runs, each
// copy's runs in alternation with those of its own floor. Exit status 1 when
// a target is missed.
//
// Usage: bench_copias_base [movimientos]
// (BENCH_CONSERVAR=1 keeps the generated folder and prints where it is.)

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "CopiaDesnuda.h"
#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "administracion/BackUpSistema.h"
#include "administracion/ConsolidacionMensual.h"
#include "datos/ArchivoAjeno.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "informes/CierreAnio.h"

namespace {

bool Copiar(const QString& origen, const QString& destino) {
  return QProcess::execute(QStringLiteral("cp"), {origen, destino}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  // BENCH_CONSERVAR keeps the generated folder, for looking at it afterwards.
  if (qEnvironmentVariableIsSet("BENCH_CONSERVAR")) {
    temporal.setAutoRemove(false);
    std::printf("Carpeta: %s\n", qPrintable(temporal.path()));
  }
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  try {
    LeerVersionDatos();
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  LiberarConexion();

  const QString viva = RutaBaseLocal();
  const QString destino = temporal.path() + QStringLiteral("/respaldo.tlv");
  const QString consolidacion = temporal.path() + QStringLiteral("/consolidacion.con");
  const int veces = 5;
  std::vector<bench::Resultado> resultados;
  bool fallo = false;
  auto comprobar = [&fallo](bool ok, const FallaArchivo& falla) {
    if (!ok) {
      std::fprintf(stderr, "Falló %s: %s\n", qPrintable(NombrePaso(falla.paso)), qPrintable(falla.motivo));
      fallo = true;
    }
  };

  const bench::Resultado cp = bench::Medir(QStringLiteral("cp del archivo vivo"), veces, 1e9, [&](int) {
    if (!Copiar(viva, temporal.path() + QStringLiteral("/copia.db"))) fallo = true;
  });
  resultados.push_back(cp);
  // What a copy costs once it must be on the disk, as every image is before
  // its rename: the floor of every figure below.
  resultados.push_back(bench::Medir(QStringLiteral("cp + fsync del archivo vivo"), veces, 1e9, [&](int) {
    const QString copia = temporal.path() + QStringLiteral("/copia.db");
    if (!Copiar(viva, copia) || QProcess::execute(QStringLiteral("sync"), {copia}) != 0) fallo = true;
  }));

  // The floor of every copy of the live file below (CopiaDesnuda.h).
  const QString copia = temporal.path() + QStringLiteral("/copia.db");
  const bench::Resultado comun =
      bench::MedirCopiaDesnuda(QStringLiteral("cp + fsync + una comprobación"), viva, copia, veces, &fallo);
  resultados.push_back(comun);

  FallaArchivo falla;
  // The parts of a backup of a file without free pages, for reading the
  // figures below: the copy (flushed to the disk) and the check of the
  // image.
  const QString parte = temporal.path() + QStringLiteral("/parte.db");
  resultados.push_back(bench::Medir(QStringLiteral("  parte: copia escrita a disco"), veces, 1e9,
                                    [&](int) { comprobar(CopiarPaso(viva, parte, &falla), falla); }));
  resultados.push_back(bench::Medir(QStringLiteral("  parte: comprobación de la imagen"), veces, 1e9, [&](int) {
    OlvidarProbadas();
    comprobar(ProbarImagen(parte, VersionDatos, &falla), falla);
  }));
  // A comparison of the copy with the live file read again once both are
  // written (`cmp`): what a checked copy would add if it compared only after
  // the copy rather than part by part beside it.
  resultados.push_back(
      bench::Medir(QStringLiteral("  parte: cmp de la copia con el archivo vivo"), veces, 1e9, [&](int) {
        if (QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), viva, parte}) != 0) fallo = true;
      }));
  resultados.push_back(bench::MedirSobreCopiaDesnuda(
      QStringLiteral("Back Up sin páginas libres"), veces,
      [&](int) {
        OlvidarProbadas();
        comprobar(GuardarImagenBackUp(destino, &falla), falla);
      },
      viva, copia, &fallo));
  // Free pages: a year's worth of ledger rows deleted, so every backup below
  // compacts for real (the deletion is made again before each run).
  auto liberar = [&] {
    try {
      UnidadTrabajo unidad(true);
      EjecutarSql(QStringLiteral("CREATE TABLE IF NOT EXISTS Relleno (Datos BLOB)"));
      EjecutarSql(
          QStringLiteral("INSERT INTO Relleno WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                         "FROM c WHERE i < 20000) SELECT randomblob(1000) FROM c"));
      EjecutarSql(QStringLiteral("DROP TABLE Relleno"));
    } catch (const ErrorBaseDatos& e) {
      std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
      fallo = true;
    }
    LiberarConexion();
  };
  // Its floor: the same deletion, then the compaction alone (VACUUM on a
  // connection of its own) and the bare copy of the compacted file.
  auto compactar = [&] {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compactacion"));
    db.setDatabaseName(viva);
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("VACUUM"))) fallo = true;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("compactacion"));
  };
  {
    const bench::Par par = bench::ResultadosPar(
        QStringLiteral("Back Up con 20 MB de páginas libres"), 1e9, QString(),
        bench::Alternar(
            veces,
            [&](int) {
              liberar();
              return bench::Cronometrar([&] { comprobar(GuardarImagenBackUp(destino, &falla), falla); });
            },
            [&](int) {
              liberar();
              return bench::Cronometrar([&] {
                compactar();
                if (!bench::CopiaDesnuda(viva, copia)) fallo = true;
              });
            }));
    resultados.push_back(bench::SobreCopiaDesnuda(par.figura, par.base));
  }
  // The export's own step before its image, for reading its figure beside
  // the backup's: the live database opened, its last use stamped (a
  // different time each run, so that every run writes and flushes) and
  // closed.
  const bench::Resultado estampa =
      bench::Medir(QStringLiteral("  parte: estampa del último uso"), veces, 1e9, [&](int i) {
        try {
          UnidadTrabajo unidad(true);
          RegistrarUltimoUso(QDateTime::currentDateTime().addDays(-1 - i));
        } catch (const ErrorBaseDatos&) {
          fallo = true;
        }
      });
  resultados.push_back(estampa);
  // The export against its floor: its stamp and the bare copy.
  resultados.push_back(bench::MedirSobreCopiaDesnuda(
      QStringLiteral("Exportación (estampa, compactación, copia)"), veces,
      [&](int) {
        // Forgotten as for the backup: a stamp made in the same second as
        // the last one writes the same bytes and leaves the file unchanged,
        // and the check of the last run would then serve this one.
        OlvidarProbadas();
        try {
          UnidadTrabajo unidad(true);
          RegistrarUltimoUso();
        } catch (const ErrorBaseDatos&) {
          fallo = true;
        }
        comprobar(EscribirConsolidacion(viva, false, consolidacion, &falla), falla);
      },
      [&](int i) {
        try {
          UnidadTrabajo unidad(true);
          RegistrarUltimoUso(QDateTime::currentDateTime().addDays(-1 - i));
        } catch (const ErrorBaseDatos&) {
          fallo = true;
        }
        if (!bench::CopiaDesnuda(viva, copia)) fallo = true;
      }));

  // The restore of a chosen backup, from its reading (the gate, the marker,
  // the version and dates) to the swap: of the backup this program just
  // wrote (its length and hash found in the record, so no second check of
  // every page and index), and of the same bytes arrived from elsewhere
  // (not in the record: the full check), its baseline. Nothing known of
  // either file is kept from one run to the next.
  const QString ajeno = temporal.path() + QStringLiteral("/ajeno.tlv");
  if (!Copiar(destino, ajeno)) fallo = true;
  {
    QFile f(ajeno);
    // One byte of the header's user version: the same length, other bytes.
    if (!f.open(QIODevice::ReadWrite) || !f.seek(63) || !f.putChar(char(7))) fallo = true;
  }
  Respaldo respaldo;
  int seguridades = 0;
  auto restaurar = [&](const QString& archivo) {
    OlvidarProbadas();
    if (LeerRespaldo(archivo, VersionDatos, &respaldo) != EstadoRespaldo::Aceptado) {
      fallo = true;
      return;
    }
    const QString seguridad = CarpetaSeguridad() + QStringLiteral("/medida-%1_bdSeg.tlv").arg(++seguridades);
    comprobar(RestaurarRespaldo(respaldo, VersionDatos, QStringLiteral("1.0.0"), seguridad, &falla), falla);
  };
  const int chequeosAntes = ChequeosCompletosArchivoAjeno();
  resultados.push_back(bench::Medir(QStringLiteral("Restauración de un Back Up ajeno (lectura completa)"), veces, 1e9,
                                    [&](int) { restaurar(ajeno); }));
  const int chequeosAjeno = ChequeosCompletosArchivoAjeno() - chequeosAntes;
  // The floor of the restore of its own backup: the backup's hash, its copy
  // beside the live file and the safety copy, the safety copy's whole check,
  // the check of an opening on the file that becomes live.
  const bench::Resultado restauracionPropia =
      bench::MedirSobreCopiaDesnuda(QStringLiteral("Restauración de un Back Up propio (registrado)"), veces,
                                    [&](int) { restaurar(destino); }, destino, copia, &fallo, {2, true, 1});
  if (ChequeosCompletosArchivoAjeno() - chequeosAntes != chequeosAjeno || chequeosAjeno != bench::Veces(veces)) {
    std::fprintf(stderr, "El Back Up propio se comprobó por completo, o el ajeno no.\n");
    fallo = true;
  }
  resultados.push_back(restauracionPropia);

  int cuentas = 0;
  resultados.push_back(bench::Medir(QStringLiteral("Las nueve cuentas de un mes"), 20, 100, [&](int) {
    try {
      UnidadTrabajo unidad(true);
      for (const IndicadorConsolidacion& i : IndicadoresConsolidacion(QStringLiteral("S"))) {
        cuentas += i.clase.isEmpty() ? ContarServiciosRepes(6, GestionActual)
                                     : ContarSuministrosImm(i.clase, 6, GestionActual);
      }
    } catch (const ErrorBaseDatos&) {
      fallo = true;
    }
  }));
  // The program's own copies of the live file. The live file has no free
  // pages again: the backups above compacted it.
  resultados.push_back(bench::MedirSobreCopiaDesnuda(
      QStringLiteral("Respaldo al salir"), veces,
      [&](int) {
        QString motivo;
        OlvidarProbadas();
        if (!RespaldarBaseViva(&motivo)) {
          std::fprintf(stderr, "Falló el respaldo al salir: %s\n", qPrintable(motivo));
          fallo = true;
        }
      },
      viva, copia, &fallo));
  // The backup before closing the year copies the file twice (the safety
  // copy and the chosen file, at the same time from the file held once) and
  // checks the safety copy whole.
  const QString elegido = temporal.path() + QStringLiteral("/AntesCerrar.tlv");
  resultados.push_back(bench::MedirSobreCopiaDesnuda(
      QStringLiteral("Back Up antes de cerrar la gestión"), veces,
      [&](int i) {
        QString porque;
        OlvidarProbadas();
        const QString que =
            EscribirBackUpCierre(CarpetaSeguridad() + QStringLiteral("/cierre-%1.tlv").arg(i), elegido, &porque);
        if (!que.isEmpty()) {
          std::fprintf(stderr, "Falló %s: %s\n", qPrintable(que), qPrintable(porque));
          fallo = true;
        }
      },
      viva, copia, &fallo, {2, false}));
  if (fallo) return 2;

  std::printf("Establecimiento: %d suministros, %d filas del kardex; archivo vivo de %.1f MB\n\n", p.suministros,
              p.movimientos, QFile(viva).size() / 1048576.0);
  return bench::InformarResultados(resultados, 56);
}
