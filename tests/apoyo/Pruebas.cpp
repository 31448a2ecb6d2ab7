/*
 * Collects the test classes that register themselves during static initialization and, in main,
 * runs each through QTest::qExec, optionally filtered by TALVO_PRUEBA. EntornoPrueba gives each
 * test case a temporary application folder and resets the shared database globals and queued
 * dialog answers in Iniciar. In Terminar it fails the case on unexpected dialogs, unused answers
 * or kept ledger sums that disagree with their movements. The free functions open SQLite files on
 * short-lived named connections of their own, each removed again before returning, so they never
 * use the program's shared connection.
 */
#include "apoyo/Pruebas.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Apariencia.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

namespace apoyo {

namespace {
struct Registrada {
  const char* nombre;
  FabricaPrueba fabrica;
};
// A function-local static, so the list exists before any other translation unit's REGISTRAR_PRUEBA
// initializer adds to it, whatever order the static initializers run in.
std::vector<Registrada>& Registro() {
  static std::vector<Registrada> registro;
  return registro;
}

// Returns the shared globals to their starting values so that one test case's connection, counters
// and choices never carry over into the next.
void ReiniciarGlobales() {
  // The connection is closed and the global replaced by an empty handle before removeDatabase, so
  // no copy of it is still in use when Qt drops the named connection.
  if (ConexionActiva.isValid()) {
    const QString nombre = ConexionActiva.connectionName();
    ConexionActiva.close();
    ConexionActiva = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
  }
  ServidorActual.clear();
  GestionesCerradas = false;
  ModoReportes = false;
  ArchivoGestion.clear();
  IntentosCierre = 0;
  NumeroRegistros = 0;
  UltimoId = 0;
  OpcionActual.clear();
  FijarLectorEstadoVentana({});
}
}  // namespace

// Returns the new size only so the macro has a value to initialize its static int with;
// registration order is the order in which those initializers run.
int RegistrarPrueba(const char* nombre, FabricaPrueba fabrica) {
  Registro().push_back({nombre, std::move(fabrica)});
  return int(Registro().size());
}

// The folder must exist before TALVO_CARPETA points at it; a failed QVERIFY returns from here at
// once, skipping the rest of the set-up.
void EntornoPrueba::Iniciar() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  qputenv("TALVO_CARPETA", dir_->path().toUtf8());
  ReiniciarGlobales();
  OlvidarDanoBase();
  plataforma::respuestas::Activar();
  plataforma::respuestas::Limpiar();
  // Ending the program now throws ProgramaTerminado, so a test can catch it and go on.
  plataforma::FijarFinPrograma([] { throw plataforma::ProgramaTerminado(); });
}

void EntornoPrueba::Terminar() {
  // Both are read before Limpiar runs, so the checks at the end see the state the test left.
  const QStringList inesperados = plataforma::respuestas::Inesperados();
  const int pendientes = plataforma::respuestas::Pendientes();
  plataforma::respuestas::Limpiar();
  // Resetting the globals closes the shared connection before the database file is read and the
  // folder removed.
  ReiniciarGlobales();
  OlvidarDanoBase();
  // Whatever the test wrote, the ledgers' kept sums must still be theirs.
  const QString desacuerdo = DesacuerdoSumasGuardadas(Ruta(QStringLiteral("bdTalvoDis.db")));
  // The run ends with the test: its folder's lock goes before the folder.
  plataforma::SoltarCarpetaAplicacion();
  // The QVERIFY2 checks come after the clean-up because a failing one returns from the function at
  // once; in this order the folder is gone whatever they find.
  dir_.reset();
  QVERIFY2(desacuerdo.isEmpty(), qPrintable(QStringLiteral("sumas del kardex: ") + desacuerdo));
  QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QStringLiteral("\n"))));
  QVERIFY2(pendientes == 0, qPrintable(QStringLiteral("%1 respuesta(s) en cola sin usar").arg(pendientes)));
}

// Empty before Iniciar and after Terminar, when no folder exists; Ruta then yields just a slash
// and the name.
QString EntornoPrueba::Carpeta() const { return dir_ ? dir_->path() : QString(); }

QString EntornoPrueba::Ruta(const QString& nombre) const { return Carpeta() + QLatin1Char('/') + nombre; }

QString TextosMostrados() {
  QStringList textos;
  for (const auto& c : plataforma::respuestas::Mostrados()) {
    textos << QStringLiteral("[%1] %2").arg(c.titulo, c.texto);
  }
  return textos.join(QStringLiteral("\n"));
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray LeerArchivo(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Any earlier content is truncated; the QCOMPARE fails the test when fewer bytes than given were
// written.
void EscribirArchivo(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(ruta));
  QCOMPARE(f.write(datos), qint64(datos.size()));
}

// Opened read-write because setFileTime works on an open file; with the default of 60 the time
// becomes one minute before now.
void EnvejecerArchivo(const QString& ruta, int segundos) {
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-segundos);
  QFile f(ruta);
  QVERIFY2(f.open(QIODevice::ReadWrite), qPrintable(ruta));
  QVERIFY(f.setFileTime(antes, QFileDevice::FileModificationTime));
}

void EjecutarEnArchivo(const QString& ruta, const QStringList& sentencias) {
  // A fixed connection name; the inner block lets the database and query objects be destroyed
  // before removeDatabase.
  const QString nombre = QStringLiteral("prueba_archivo");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    QVERIFY2(db.open(), qPrintable(ruta));
    QSqlQuery q(db);
    // Statements run in order, and the first failing one stops the test, with its SQL and SQLite's
    // message in the failure text.
    for (const QString& sql : sentencias)
      QVERIFY2(q.exec(sql), qPrintable(sql + QStringLiteral(": ") + q.lastError().text()));
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

void RecodificarArchivo(const QString& ruta, const QString& codificacion) {
  // A leftover file from an earlier run is removed first, since opening an existing file would
  // keep the encoding it already has.
  const QString nueva = ruta + QStringLiteral(".recodificada");
  QFile::remove(nueva);
  const QString nombreOrigen = QStringLiteral("prueba_recodificar_origen");
  const QString nombreDestino = QStringLiteral("prueba_recodificar_destino");
  // The body is a lambda so that a failing QVERIFY returns from the lambda only, and the two
  // removeDatabase calls below still run.
  [&] {
    QSqlDatabase origen = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreOrigen);
    origen.setDatabaseName(ruta);
    QSqlDatabase destino = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreDestino);
    destino.setDatabaseName(nueva);
    QVERIFY2(origen.open() && destino.open(), qPrintable(ruta));
    QSqlQuery d(destino);
    QVERIFY(d.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(codificacion)));
    QVERIFY(destino.transaction());
    // Tables first, each with its rows; then what reads them.
    QSqlQuery esquema(origen);
    // Rows with NULL sql (automatic indexes) and SQLite's own sqlite_ objects are skipped, the
    // underscore escaped because LIKE treats it as a wildcard. Sorting on type <> 'table' puts
    // tables (false, 0) before indexes, triggers and views, each group in rowid order.
    QVERIFY(esquema.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT "
                                        "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type <> 'table', rowid")));
    while (esquema.next()) {
      QVERIFY2(d.exec(esquema.value(2).toString()), qPrintable(d.lastError().text()));
      if (esquema.value(0).toString() != QLatin1String("table")) continue;
      QSqlQuery filas(origen);
      QVERIFY(filas.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(esquema.value(1).toString())));
      // One ? marker per column: a table of three columns gives INSERT INTO "T" VALUES (?,?,?),
      // and each row read binds its values by position.
      const int columnas = filas.record().count();
      QStringList marcas;
      for (int i = 0; i < columnas; ++i) marcas << QStringLiteral("?");
      QVERIFY(d.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
                            .arg(esquema.value(1).toString(), marcas.join(QLatin1Char(',')))));
      while (filas.next()) {
        for (int i = 0; i < columnas; ++i) d.bindValue(i, filas.value(i));
        QVERIFY2(d.exec(), qPrintable(d.lastError().text()));
      }
    }
    // All rows go in within one transaction; queries are finished before the connections close, so
    // neither file is still held.
    QVERIFY(destino.commit());
    d.finish();
    esquema.finish();
    origen.close();
    destino.close();
  }();
  QSqlDatabase::removeDatabase(nombreOrigen);
  QSqlDatabase::removeDatabase(nombreDestino);
  QVERIFY(QFile::remove(ruta) && QFile::rename(nueva, ruta));
}

// Turns a refusal by the file-opening gate into an exception that carries the refusal's text as a
// connection error, along with the path.
void AbrirElegido(const QString& ruta) {
  RechazoArchivo rechazo;
  if (!AbrirBaseArchivo(ruta, &rechazo)) {
    throw ErrorBaseDatos(QSqlError(QString(), rechazo.texto, QSqlError::ConnectionError), ruta);
  }
}

QString AbrirCopiaAjena(const QString& copia, const QStringList& sentencias) {
  LiberarConexion();
  // QFile::copy fails when the destination already exists, so the copy's path must be free.
  if (!QFile::copy(RutaBaseLocal(), copia)) return QStringLiteral("no se pudo copiar");
  if (!sentencias.isEmpty()) EjecutarEnArchivo(copia, sentencias);
  RechazoArchivo rechazo;
  if (!AbrirBaseArchivo(copia, &rechazo)) return rechazo.texto;
  return {};
}

void LeerEnArchivo(const QString& ruta, const std::function<void(const QSqlDatabase&)>& lectura) {
  const QString nombre = QStringLiteral("prueba_lectura_archivo");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    // Opened read-only, so lectura cannot change the file; if opening fails, lectura is never
    // called.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      lectura(db);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
}

QString ValorArchivo(const QString& ruta, const QString& sql) {
  QString valor;
  LeerEnArchivo(ruta, [&](const QSqlDatabase& db) {
    QSqlQuery q(db);
    // Stays empty when the query fails or returns no row; only the first column of the first row
    // is kept.
    if (q.exec(sql) && q.next()) valor = q.value(0).toString();
  });
  return valor;
}

QString DesacuerdoSumasGuardadas(const QString& ruta) {
  if (!QFile::exists(ruta)) return QString();
  // Each kept table against the same sums over its ledger, as rows of a key
  // (the ledger's Null keys as -1, the date's month) and figures: the first
  // key where the two sides do not cancel out.
  const QString movimiento =
      QStringLiteral("IFNULL(MovEnt, 0) + IFNULL(MovPos, 0) - IFNULL(MovSal, 0) - IFNULL(MovNeg, 0)");
  const QString botiquin =
      QStringLiteral("IFNULL(MvbBot, 0) + IFNULL(MvbPos, 0) - IFNULL(MvbSal, 0) - IFNULL(MvbNeg, 0)");
  const QString clave = QStringLiteral("IFNULL(SelId, -1) || '|' || IFNULL(FinId, -1) || '|' || IFNULL(PrgId, -1)");
  // Each check adds the sums taken from the movements and the negated kept figures, grouped on the
  // same key; a key whose five totals are not all zero disagrees. Example: two movements of one
  // key with MovEnt 10 and MovSal 4 give a = 6, f = 2, and a kept row of 6 and 2 adds -6 and -2,
  // so nothing is reported; a kept 5 would leave a = 1 and return that key.
  const QString comparar = QStringLiteral(
      "SELECT k FROM (%1 UNION ALL %2) GROUP BY k HAVING SUM(a) <> 0 OR SUM(b) <> 0 OR SUM(c) <> 0 OR SUM(d) <> 0 "
      "OR SUM(f) <> 0 LIMIT 1");
  const QList<QPair<QString, QString>> comparaciones{
      {QStringLiteral("TblSaldoKardex"),
       comparar.arg(QStringLiteral("SELECT %1 || '|' || IFNULL(LotId, -1) AS k, SUM(%2) AS a, 0 AS b, 0 AS c, "
                                   "0 AS d, COUNT(*) AS f FROM TblMovimiento GROUP BY k")
                        .arg(clave, movimiento),
                    QStringLiteral("SELECT SelId || '|' || FinId || '|' || PrgId || '|' || LotId, -SkrSdo, 0, 0, 0, "
                                   "-SkrFil FROM TblSaldoKardex"))},
      {QStringLiteral("TblSaldoSuministro"),
       comparar.arg(QStringLiteral("SELECT IFNULL(SelId, -1) AS k, SUM(%1) AS a, 0 AS b, 0 AS c, 0 AS d, COUNT(*) AS f "
                                   "FROM TblMovimiento GROUP BY k")
                        .arg(movimiento),
                    QStringLiteral("SELECT SelId, -SsuSdo, 0, 0, 0, -SsuFil FROM TblSaldoSuministro"))},
      {QStringLiteral("TblKardexMes"),
       comparar.arg(QStringLiteral("SELECT %1 || '|' || IFNULL(substr(MovFch, 1, 7), '') AS k, "
                                   "SUM(IFNULL(MovEnt, 0)) AS a, SUM(IFNULL(MovPos, 0)) AS b, "
                                   "SUM(IFNULL(MovSal, 0)) AS c, SUM(IFNULL(MovNeg, 0)) AS d, COUNT(*) AS f "
                                   "FROM TblMovimiento GROUP BY k")
                        .arg(clave),
                    QStringLiteral("SELECT SelId || '|' || FinId || '|' || PrgId || '|' || KmsMes, -KmsEnt, -KmsPos, "
                                   "-KmsSal, -KmsNeg, -KmsFil FROM TblKardexMes"))},
      {QStringLiteral("TblSaldoKardexBot"),
       comparar.arg(QStringLiteral("SELECT IFNULL(BqsId, -1) || '|' || %1 || '|' || IFNULL(LotId, -1) AS k, "
                                   "SUM(%2) AS a, 0 AS b, 0 AS c, 0 AS d, COUNT(*) AS f FROM TblMovimientoBot "
                                   "GROUP BY k")
                        .arg(clave, botiquin),
                    QStringLiteral("SELECT BqsId || '|' || SelId || '|' || FinId || '|' || PrgId || '|' || LotId, "
                                   "-SkbSdo, 0, 0, 0, -SkbFil FROM TblSaldoKardexBot"))},
  };
  QString desacuerdo;
  const QString nombre = QStringLiteral("prueba_sumas_guardadas");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery q(db);
      // A file without kept sums (an outside or older file the program never
      // opened as its own) or one that cannot be read has nothing to compare.
      if (q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                "('TblSaldoKardex', 'TblSaldoSuministro', 'TblKardexMes', 'TblSaldoKardexBot')")) &&
          q.next() && q.value(0).toInt() == 4) {
        // The first table with a disagreeing key ends the search; later tables are not looked at.
        for (const auto& [tabla, sql] : comparaciones) {
          // A file the test left damaged cannot be read: nothing to say.
          if (q.exec(sql) && q.next()) {
            desacuerdo = QStringLiteral("%1 no coincide con el kardex en %2").arg(tabla, q.value(0).toString());
            break;
          }
        }
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return desacuerdo;
}

// The path is a string macro supplied at compile time.
QString CarpetaFixturesJet() { return QStringLiteral(TALVO_FIXTURES_JET); }

int SinPrivilegios(const std::function<int()>& trabajo) {
  // The child never returns into the caller's code: it always leaves through _exit, which skips
  // the static destructors and atexit handlers it shares with the parent.
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // Only when running as root. The group is changed before the user because, after setuid, the
    // process could no longer change its group. If either call fails, the child exits with 90
    // without running trabajo.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(trabajo());
  }
  int estado = 0;
  // -1 covers a failed fork, a failed wait and a child ended by a signal; otherwise only the low
  // eight bits of trabajo's result remain, so 256 reads as 0.
  if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado)) return -1;
  return WEXITSTATUS(estado);
}

}  // namespace apoyo

int main(int argc, char** argv) {
  // --clases lists the test classes, one a line, and runs nothing: CTest
  // makes one test of each.
  if (argc == 2 && qstrcmp(argv[1], "--clases") == 0) {
    for (const auto& r : apoyo::Registro()) std::printf("%s\n", r.nombre);
    return 0;
  }
  // A platform the caller already set is kept; otherwise offscreen, so widgets can be created
  // without a display.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // The font, language and icon the program itself sets at start, so that
  // the tests measure and read what the users see.
  plataforma::PrepararAplicacion();
  // TALVO_PRUEBA=Clase[,Clase…] runs only those test classes; a name that is
  // no class of this program fails the run, so that a renamed class is not
  // passed over in silence.
  const QStringList solo = qEnvironmentVariable("TALVO_PRUEBA").split(QLatin1Char(','), Qt::SkipEmptyParts);
  // Names are struck from this copy as classes match them; whatever is left names a class that
  // does not exist here.
  QStringList sinClase = solo;
  int fallos = 0;
  for (const auto& r : apoyo::Registro()) {
    if (!solo.isEmpty() && !solo.contains(QLatin1String(r.nombre))) continue;
    sinClase.removeAll(QLatin1String(r.nombre));
    // Each class gets a new instance, destroyed after its run; qExec's nonzero results on failure
    // are added up.
    std::unique_ptr<QObject> prueba(r.fabrica());
    fallos += QTest::qExec(prueba.get(), argc, argv);
  }
  for (const QString& nombre : sinClase) {
    std::fprintf(stderr, "TALVO_PRUEBA: no hay una clase de prueba %s en este programa\n", qPrintable(nombre));
    ++fallos;
  }
  // Any failure, an unknown class name included, gives exit code 1.
  return fallos == 0 ? 0 : 1;
}
