#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/ArchivosRevisados.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QMutex>
#include <QtEndian>
#include <QSet>
#include <QThread>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

#include "datos/ArchivoAjeno.h"
#include "datos/ArchivoBase.h"
#include "datos/AvisoAvance.h"
#include "datos/BaseAnterior.h"
#include "datos/BackUp.h"
#include "datos/Busqueda.h"
#include "datos/EsperaVisible.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/IndicesDiseno.h"
#include "datos/ImagenBase.h"
#include "datos/RestosCopias.h"
#include "datos/RevisionCompleta.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

const QString kServidorLocal = QStringLiteral("Servidor Local");
const QString kNinguna = QStringLiteral("Ninguna");
// Default of the database password setting.
const QString kClaveOmision = QStringLiteral("mowebiquandzex");
const QString kOpcionesSqlite = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");

// A descriptor of a file for reading, kept open while SQLite works on the
// file (closing another descriptor of a file would drop the locks SQLite
// holds on it).
int AbrirParaHuella(const QString& ruta) {
  return ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

std::function<int()>& LectorEstadoVentana() {
  static std::function<int()> lector;
  return lector;
}

void LiberarConexionActiva() {
  if (ConexionActiva.isValid()) {
    const QString nombre = ConexionActiva.connectionName();
    ConexionActiva.close();
    ConexionActiva = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
  }
  // The memory cap of an outside file ends with its connection.
  RetirarLimitesArchivoAjeno();
}

void LeerClaveBaseDatos() {
  ClaveBaseDatos = plataforma::LeerAjuste(QStringLiteral("Base/Clave"), kClaveOmision).toString();
}

using plataforma::CodigoSqlite;

// What a failing SQLite code says of the file.
EstadoArchivoBase EstadoPorCodigo(int codigo) {
  switch (codigo & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return EstadoArchivoBase::Bloqueado;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
      return EstadoArchivoBase::Inaccesible;
    case SQLITE_IOERR:
      // Removing or writing a journal in a folder that refuses it is no
      // damage of the file; a read that fails is.
      return (codigo == SQLITE_IOERR_READ || codigo == SQLITE_IOERR_SHORT_READ) ? EstadoArchivoBase::Danado
                                                                                : EstadoArchivoBase::Inaccesible;
    default:
      return EstadoArchivoBase::Danado;
  }
}

// Every write of the live database (and of a closed year's file, opened in
// its place) commits durably. In the rollback journal's mode a commit ends by
// removing the journal; with SQLite's FULL the removal is not flushed to the
// disk, so a power cut just after a save that said "correctamente" may bring
// the whole journal back, and the next opening rolls the save back. EXTRA
// flushes the folder after the removal: one more flush per commit.
// (A transaction that also writes an attached file commits through a
// super-journal, whose removal SQLite always flushes.)
EstadoArchivoBase EscrituraDurable(const QSqlDatabase& db, QString* detalle, int* codigo) {
  QSqlQuery q(db);
  if (q.exec(QStringLiteral("PRAGMA main.synchronous = EXTRA"))) return EstadoArchivoBase::Sano;
  if (detalle) *detalle = q.lastError().text();
  if (codigo) *codigo = CodigoSqlite(q.lastError());
  return EstadoPorCodigo(CodigoSqlite(q.lastError()));
}

// The files opened in this run, by path: the first opening of each is the
// one that checks every page (or finds the file as the last clean exit left
// it) and brings its kept sums in step.
QSet<QString>& Revisados() {
  static QSet<QString> revisados;
  return revisados;
}

// Opens an existing SQLite file on the shared connection (no file is made).
bool AbrirSqliteExistente(const QString& ruta, QString* detalle, int* codigo = nullptr) {
  QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
  db.setDatabaseName(ruta);
  db.setConnectOptions(kOpcionesSqlite);
  if (!AbrirSqlite(db)) {
    if (detalle) *detalle = db.lastError().text();
    if (codigo) *codigo = CodigoSqlite(db.lastError());
    return false;
  }
  return true;
}

QString LeerRecurso(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// Builds a new database file from a layout script under a scratch name
// beside `ruta` and renames it into place only when it is whole and on the
// disk. `error` receives the Spanish sentence.
bool CrearBaseConGuion(const QString& ruta, const QString& guion, QString* error) {
  const QString donde = QStringLiteral("CrearBase");
  if (guion.isEmpty()) {
    if (error) *error = QStringLiteral("No se encontró el diseño de la base de datos.");
    return false;
  }
  const QString temporal = RutaEnCurso(ruta, kSufijoBaseNueva);
  BorrarArchivoTemporal(temporal);
  {
    // Made here first so that a folder that refuses it is told by the
    // system's own reason.
    const int fd = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int numero = errno;
      plataforma::RegistrarDetalleTecnico(
          donde, temporal + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
      if (error) *error = plataforma::TextoErrorSistema(numero);
      return false;
    }
    ::close(fd);
  }
  const QString nombre = QStringLiteral("talvo_crear_base");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(temporal);
    if (!AbrirSqlite(db)) {
      if (error) *error = plataforma::TextoErrorBase(db.lastError());
      plataforma::RegistrarDetalleTecnico(donde, db.lastError().text());
    } else {
      try {
        if (!db.transaction()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("BEGIN"), db);
        EjecutarGuion(nombre, guion);
        ConfirmarEn(db);
        ok = true;
      } catch (const ErrorBaseDatos& e) {
        db.rollback();
        if (error) *error = e.Descripcion();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  if (ok) ok = ReemplazarArchivo(temporal, ruta, error);
  if (!ok) BorrarArchivoTemporal(temporal);
  return ok;
}

EstadoArchivoBase PrepararArchivoBase(const QString& ruta, QString* detalle, int* codigo);

[[noreturn]] void TerminarTrasError(const QString& texto) {
  MostrarError(texto);
  plataforma::TerminarPrograma();
}

// A name in the application folder for a file kept aside, never deleted:
// "<base>.<motivo>-<moment>.db".
QString RutaApartada(const QString& motivo, const QString& base = QStringLiteral("bdTalvoDis")) {
  return plataforma::RutaAplicacion(
      QStringLiteral("%1.%2-%3.db")
          .arg(base, motivo, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
}

// Whether the restore copy is damaged. Told on a scratch copy of it and of
// its journal and log, where a journal left by a crash is played back, so
// that the copy itself stays as it is and can be kept aside so. A copy that
// cannot even be copied is left to the restore, which says why.
bool RespaldoDanado(QString* detalle) {
  const QString respaldo = RutaBaseRespaldo();
  if (TipoEnDisco(respaldo) == TipoRuta::Otro) {
    *detalle = QStringLiteral("No es un archivo regular.");
    return true;
  }
  const QString prueba = RutaEnCurso(respaldo, kSufijoPrueba);
  BorrarArchivoTemporal(prueba);
  bool copiado = QFile::copy(respaldo, prueba);
  for (const QString& sufijo : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
    if (copiado && TipoEnDisco(respaldo + sufijo) == TipoRuta::Regular)
      copiado = QFile::copy(respaldo + sufijo, prueba + sufijo);
  }
  const bool danado = copiado && RevisarArchivoEscrito(prueba, detalle) == EstadoArchivoBase::Danado;
  BorrarArchivoTemporal(prueba);
  return danado;
}

// No live database and a restore copy that is damaged: nothing to restore
// from. Says so and what can be done; on Yes the damaged copy is put aside
// (with its journal and log, never deleted) and the caller goes on to make a
// new database; on No the program ends with nothing changed.
void EmpezarSinRespaldo() {
  const QString respaldo = RutaBaseRespaldo();
  const QString aparte = RutaApartada(QStringLiteral("dañada"), QStringLiteral("bdRespaldo"));
  const QString texto =
      QStringLiteral(
          "No se encontró la base de datos del Sistema TALVO (bdTalvoDis.db) y su copia de restauración "
          "(bdRespaldo.db) está dañada, así que no se puede restaurar.\r\r"
          "Si tiene la base de datos en otro lugar (otra computadora, una memoria USB), responda No, "
          "cópiela como bdTalvoDis.db en la carpeta %1 y vuelva a ingresar al sistema.\r\r"
          "¿Desea empezar con una base de datos nueva, vacía? La copia dañada se guardará aparte como "
          "%2, sin borrarla.")
          .arg(QDir::toNativeSeparators(plataforma::CarpetaAplicacion()), QFileInfo(aparte).fileName());
  if (!PreguntarUsuario(texto, QStringLiteral("Exc"))) plataforma::TerminarPrograma();
  QString detalle;
  const QString noApartada =
      QStringLiteral("No se pudo apartar la copia de restauración dañada; no se modificó nada.\r\r");
  if (!MoverCompaneros(respaldo, aparte, &detalle)) TerminarTrasError(noApartada + detalle);
  if (::rename(QFile::encodeName(respaldo).constData(), QFile::encodeName(aparte).constData()) != 0) {
    const int numero = errno;
    plataforma::RegistrarDetalleTecnico(
        QStringLiteral("EmpezarSinRespaldo"),
        respaldo + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
    MoverCompaneros(aparte, respaldo);
    TerminarTrasError(noApartada + plataforma::TextoErrorSistema(numero));
  }
}

// What can be told of a database file without SQLite reading it as a
// database: whether it is there and is a regular file, a transaction left
// by a crash settled first, then its header and size.
EstadoArchivoBase PrepararArchivoBase(const QString& ruta, QString* detalle, int* codigo) {
  switch (TipoEnDisco(ruta)) {
    case TipoRuta::Inexistente:
      if (detalle) *detalle = QStringLiteral("El archivo no existe.");
      return EstadoArchivoBase::Inexistente;
    case TipoRuta::Inaccesible:
      if (detalle) *detalle = QStringLiteral("No se puede consultar el archivo.");
      if (codigo) *codigo = SQLITE_CANTOPEN;
      return EstadoArchivoBase::Inaccesible;
    case TipoRuta::Otro:
      // A folder, a FIFO or a device where a database should be.
      if (detalle) *detalle = QStringLiteral("No es un archivo regular.");
      return EstadoArchivoBase::Danado;
    case TipoRuta::Regular:
      break;
  }
  int resultado = SQLITE_OK;
  if (!AsentarBase(ruta, &resultado, detalle)) {
    if (codigo) *codigo = resultado;
    return EstadoPorCodigo(resultado);
  }
  if (!CabeceraSqliteCompleta(ruta, detalle)) return EstadoArchivoBase::Danado;
  return EstadoArchivoBase::Sano;
}

// The damage test on an open connection: every page with quick_check when
// `completa` (RevisarPaginas), else the header and the table list.
EstadoArchivoBase ProbarBaseAbierta(const QSqlDatabase& db, bool completa, QString* detalle, int* codigo) {
  if (completa) {
    const ResultadoRevision paginas = RevisarPaginas(ManejadorSqlite(db));
    if (paginas.Sana()) return EstadoArchivoBase::Sano;
    if (detalle) *detalle = paginas.detalle;
    if (codigo) *codigo = paginas.codigo;
    return EstadoPorCodigo(paginas.codigo);
  }
  QSqlQuery q(db);
  const QString prueba = QStringLiteral("SELECT CASE WHEN COUNT(*) >= 0 THEN 'ok' END FROM sqlite_master");
  EstadoArchivoBase estado = EstadoArchivoBase::Sano;
  if (!q.exec(prueba)) {
    if (detalle) *detalle = q.lastError().text();
    if (codigo) *codigo = CodigoSqlite(q.lastError());
    estado = EstadoPorCodigo(CodigoSqlite(q.lastError()));
  } else if (!q.next() || q.value(0).toString() != QLatin1String("ok")) {
    if (detalle) *detalle = q.value(0).toString();
    estado = EstadoArchivoBase::Danado;
  }
  q.finish();
  return estado;
}

// The kept sums of the file just opened checked against its ledgers and
// rebuilt when out of step, its lots' states set by their balances
// (CuadrarConKardex). A file that cannot be written keeps what it has:
// the reason goes to the log and the opening goes on. Without `completa`
// only the layout of the kept tables and their control rows against each
// ledger's highest key are checked, not the totals against every row.
void AsegurarSumasAlAbrir(const QString& ruta, bool completa) {
  QString motivo;
  try {
    // A file of an older layout gains the layout's indexes as they are now.
    AsegurarIndicesDiseno();
  } catch (const ErrorBaseDatos& e) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirBaseLocal"),
                                        ruta + QStringLiteral(": ") + e.DetalleTecnico());
  }
  try {
    motivo = CuadrarConKardex(ConexionActiva, completa);
    if (!motivo.isEmpty())
      plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirBaseLocal"), ruta + QStringLiteral(": ") + motivo);
  } catch (const ErrorBaseDatos& e) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirBaseLocal"),
                                        ruta + QStringLiteral(": ") + e.DetalleTecnico());
  }
}

}  // namespace

QString TextoEstado(EstadoArchivoBase estado, int codigo) {
  switch (estado) {
    case EstadoArchivoBase::Bloqueado:
      return plataforma::TextoErrorSqlite(SQLITE_BUSY);
    case EstadoArchivoBase::Inaccesible:
      // A journal that cannot be created or removed: the folder refuses.
      if (codigo == SQLITE_IOERR_DELETE || codigo == SQLITE_IOERR_ACCESS)
        return plataforma::TextoErrorSqlite(SQLITE_READONLY);
      return plataforma::TextoErrorSqlite(codigo == SQLITE_OK ? SQLITE_CANTOPEN : codigo);
    case EstadoArchivoBase::Danado:
      return plataforma::TextoErrorSqlite(SQLITE_CORRUPT);
    case EstadoArchivoBase::Inexistente:
      return plataforma::TextoErrorSistema(ENOENT);
    case EstadoArchivoBase::Sano:
      break;
  }
  return QString();
}

QString NombreArchivoGestion(int anio) { return QStringLiteral("bdTalvo_%1.db").arg(anio); }

QString RutaGestionCerrada(const QString& direccion, int anio) {
  QString nombre = direccion.trimmed();
  if (nombre.endsWith(QLatin1Char(';'))) nombre.chop(1);
  if (nombre.startsWith(QLatin1Char('\\')) || nombre.startsWith(QLatin1Char('/'))) nombre.remove(0, 1);
  static const QRegularExpression kNombre(QStringLiteral("^bdTalvo_([0-9]{4})\\.(db|mdb)$"));
  const QRegularExpressionMatch hallado = kNombre.match(nombre);
  if (!hallado.hasMatch()) return QString();
  const int anioNombre = hallado.captured(1).toInt();
  if (anio > 0 && anioNombre != anio) return QString();
  // A year closed by an older installation names its .mdb; once the year's
  // own .db exists (made from the .mdb at its first consultation, or
  // rebuilt from a backup) that file is the year's.
  if (hallado.captured(2) == QLatin1String("mdb")) {
    const QString propio = plataforma::RutaAplicacion(NombreArchivoGestion(anioNombre));
    if (TipoEnDisco(propio) == TipoRuta::Regular) return propio;
  }
  return plataforma::RutaAplicacion(nombre);
}

QSqlDatabase& NuevaConexion(const QString& driver) {
  static int contador = 0;
  LiberarConexionActiva();
  ConexionActiva = QSqlDatabase::addDatabase(driver, QStringLiteral("talvo_conexion_%1").arg(++contador));
  return ConexionActiva;
}

sqlite3* ManejadorSqlite(const QSqlDatabase& db) {
  if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
  const QVariant manejador = db.driver()->handle();
  if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(manejador.constData());
}

QString ArchivoConexion(const QSqlDatabase& db) {
  sqlite3* sqlite = ManejadorSqlite(db);
  const char* archivo = sqlite ? sqlite3_db_filename(sqlite, "main") : nullptr;
  return archivo ? QString::fromUtf8(archivo) : QString();
}

QString RutaBaseLocal() { return plataforma::RutaAplicacion(QStringLiteral("bdTalvoDis.db")); }
QString RutaBaseRespaldo() { return plataforma::RutaAplicacion(QStringLiteral("bdRespaldo.db")); }

void FijarLectorEstadoVentana(std::function<int()> lector) { LectorEstadoVentana() = std::move(lector); }

EstadoArchivoBase ProbarArchivoBase(const QString& ruta, QString* detalle, bool completa, int* codigo) {
  if (codigo) *codigo = SQLITE_OK;
  EstadoArchivoBase estado = PrepararArchivoBase(ruta, detalle, codigo);
  if (estado != EstadoArchivoBase::Sano) return estado;
  // The file's state before the test: kept as tested only when no change
  // came between.
  HuellaArchivo antes;
  const bool conHuella = completa && TomarHuella(ruta, &antes);
  if (conHuella && ProbadaSinCambios(ruta, Revision::Paginas)) return EstadoArchivoBase::Sano;
  static std::atomic<int> contador = 0;
  const QString nombre = QStringLiteral("talvo_prueba_%1").arg(++contador);
  {
    // Opened for writing: a file is only read here, but SQLite must be free
    // to finish a recovery if one is still due.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    db.setConnectOptions(kOpcionesSqlite);
    if (!AbrirSqlite(db)) {
      if (detalle) *detalle = db.lastError().text();
      if (codigo) *codigo = CodigoSqlite(db.lastError());
      estado = EstadoPorCodigo(CodigoSqlite(db.lastError()));
    } else {
      estado = ProbarBaseAbierta(db, completa, detalle, codigo);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  if (conHuella && estado == EstadoArchivoBase::Sano) RecordarProbada(ruta, antes, Revision::Paginas);
  return estado;
}

EstadoArchivoBase RevisarArchivoEscrito(const QString& ruta, QString* detalle, int* codigo) {
  if (codigo) *codigo = SQLITE_OK;
  EstadoArchivoBase estado = PrepararArchivoBase(ruta, detalle, codigo);
  if (estado != EstadoArchivoBase::Sano) return estado;
  HuellaArchivo antes;
  const bool conHuella = TomarHuella(ruta, &antes);
  const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
  if (revision.Sana()) {
    if (conHuella) RecordarProbada(ruta, antes, Revision::Completa);
    return EstadoArchivoBase::Sano;
  }
  if (detalle) *detalle = revision.detalle;
  if (codigo) *codigo = revision.codigo;
  return EstadoPorCodigo(revision.codigo);
}

void OlvidarAperturas() { Revisados().clear(); }

// ---- A file held for reading ------------------------------------------------------------

LecturaRetenida::LecturaRetenida(const QString& ruta) : ruta_(ruta) {
  estado_ = PrepararArchivoBase(ruta, &detalle_, &codigo_);
  if (estado_ != EstadoArchivoBase::Sano) return;
  descriptor_ = AbrirParaHuella(ruta);
  static std::atomic<int> contador = 0;
  nombre_ = QStringLiteral("talvo_retenida_%1").arg(++contador);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
  db.setDatabaseName(ruta);
  db.setConnectOptions(kOpcionesSqlite);
  if (!AbrirSqlite(db)) {
    detalle_ = db.lastError().text();
    codigo_ = CodigoSqlite(db.lastError());
    estado_ = EstadoPorCodigo(codigo_);
    return;
  }
  // The first read of the transaction takes the shared lock, which no writer
  // passes until the transaction ends.
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("BEGIN")) || !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
    detalle_ = q.lastError().text();
    codigo_ = CodigoSqlite(q.lastError());
    estado_ = EstadoPorCodigo(codigo_);
  }
  q.finish();
}

LecturaRetenida::~LecturaRetenida() {
  if (!nombre_.isEmpty()) {
    {
      QSqlDatabase db = QSqlDatabase::database(nombre_, false);
      if (db.isOpen()) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(nombre_);
  }
  // Closed only now: closing a descriptor drops every lock of the process
  // on the file.
  if (descriptor_ >= 0) ::close(descriptor_);
}

EstadoArchivoBase LecturaRetenida::Estado(QString* detalle, int* codigo) const {
  if (detalle) *detalle = detalle_;
  if (codigo) *codigo = codigo_;
  return estado_;
}

QStringList SentenciasGuion(const QString& guion) {
  // Statements end with ";" at the end of a line, outside quotes; a trigger
  // ends with its "END;" line (its body's statements end with ";" too).
  // Lines that begin with "--" outside a statement are comments.
  QStringList sentencias;
  QString sentencia;
  bool enComillas = false;
  bool disparador = false;
  const auto lineas = guion.split(QLatin1Char('\n'));
  for (const QString& lineaOriginal : lineas) {
    const QString linea = lineaOriginal.trimmed();
    if (!enComillas && (linea.isEmpty() || linea.startsWith(QLatin1String("--")))) continue;
    if (sentencia.isEmpty()) disparador = linea.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
    sentencia += lineaOriginal + QLatin1Char('\n');
    for (QChar c : lineaOriginal) {
      if (c == QLatin1Char('\'')) enComillas = !enComillas;
    }
    const bool fin =
        disparador ? linea.compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0 : linea.endsWith(QLatin1Char(';'));
    if (!enComillas && fin) {
      sentencias << sentencia.trimmed();
      sentencia.clear();
    }
  }
  if (!sentencia.trimmed().isEmpty()) sentencias << sentencia.trimmed();
  return sentencias;
}

void EjecutarGuion(const QString& nombreConexion, const QString& guion) {
  QSqlDatabase db = QSqlDatabase::database(nombreConexion, false);
  for (const QString& sentencia : SentenciasGuion(guion)) EjecutarSqlEn(db, sentencia);
}

QString GuionBaseLocal() { return LeerRecurso(QStringLiteral(":/datos/esquema.sql")); }

bool CrearBaseLocal(const QString& ruta, QString* error) { return CrearBaseConGuion(ruta, GuionBaseLocal(), error); }

bool CrearBaseDesdeRecurso(const QString& ruta, const QString& recurso, QString* error) {
  return CrearBaseConGuion(ruta, LeerRecurso(recurso), error);
}

namespace {

// Why the live file at `ruta` is not the folder's own, as a Spanish
// sentence naming it, and how the user gives the folder a file of its own;
// empty when it is. A symbolic link or a file with a second name can be
// reached from another folder, whose program writes it under its own
// folder's lock; two programs writing one file damage it (and SQLite finds
// the journal of a file only under the name it was opened by). The way out,
// with the program closed: a symbolic link holds no data, so it goes first
// and the file it points to is copied under its name (a copy onto the link
// would write through it); a second name goes only once a copy of the file
// is made beside it (removing it leaves the data under the other name).
QString MotivoBaseCompartida(const QString& ruta) {
  struct stat datos {};
  if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0) return {};
  const QFileInfo archivo(ruta);
  const QString nombre = QDir::toNativeSeparators(ruta);
  const QString carpeta = QDir::toNativeSeparators(archivo.absolutePath());
  if (S_ISLNK(datos.st_mode)) {
    // The file at the end of the links, else what the link names.
    QString destino = archivo.canonicalFilePath();
    if (destino.isEmpty()) destino = archivo.symLinkTarget();
    return QStringLiteral("El archivo %1 es un enlace simbólico al archivo %2, que otro programa podría estar "
                          "usando con otra carpeta de datos: dos programas que escriben en un mismo archivo lo "
                          "dañan. No se modificó nada.\r\rPara que esta carpeta tenga su propio archivo, cierre el "
                          "Sistema TALVO, borre el enlace %4 (el archivo %2 no se borra) y copie ese archivo en la "
                          "carpeta %3 con el nombre %4.")
        .arg(nombre, QDir::toNativeSeparators(destino), carpeta, archivo.fileName());
  }
  // The one second name of the folder's own: the one a restore makes
  // before its swap, left by a kill for the start to settle.
  struct stat anterior {};
  const bool restauracion = datos.st_nlink == 2 &&
                            ::lstat(QFile::encodeName(RutaBaseAnterior()).constData(), &anterior) == 0 &&
                            anterior.st_dev == datos.st_dev && anterior.st_ino == datos.st_ino;
  if (S_ISREG(datos.st_mode) && datos.st_nlink > 1 && !restauracion) {
    return QStringLiteral("El archivo %1 tiene también otro nombre (un enlace duro), con el que otro programa "
                          "podría estar usándolo desde otra carpeta de datos: dos programas que escriben en un "
                          "mismo archivo lo dañan. No se modificó nada.\r\rPara que esta carpeta tenga su propio "
                          "archivo, cierre el Sistema TALVO, haga una copia de %2 en la carpeta %3 (por ejemplo con "
                          "Copiar y Pegar), borre %2 (el otro nombre conserva el archivo) y dele a la copia el "
                          "nombre %2.")
        .arg(nombre, archivo.fileName(), carpeta);
  }
  return {};
}

}  // namespace

bool AbrirBaseLocal() {
  // Damage found since the last opening leads to its path first.
  AtenderDanoBase();
  // Whatever the shared connection held is closed first.
  NuevaConexion(QStringLiteral("QSQLITE"));
  LeerClaveBaseDatos();
  // Every page of a file is checked at its first opening in a run, unless
  // the file is as the last clean exit left it after checking every page of
  // it; later openings check its header and size on disk and its table list
  // on the shared connection itself, so a unit of work opens the file once.
  QSet<QString>& revisados = Revisados();
  const QString ruta = GestionesCerradas ? RutaGestionCerrada(ArchivoGestion) : RutaBaseLocal();
  if (ruta.isEmpty()) {
    // Closed-year mode on a name that is not a closed year's file.
    NuevaConexion(QStringLiteral("QSQLITE"));
    MostrarError(
        QStringLiteral("No se pudo abrir la base de datos de esta gestión.\r\r"
                       "El nombre del archivo no corresponde a una gestión cerrada."));
    return false;
  }
  // A live file as the last clean exit left it was changed by nothing but
  // this program since its kept sums were found in step with its ledgers
  // (every ledger write keeps them in its own transaction): their totals
  // need not be summed again.
  bool trasCierreLimpio = false;
  const bool inicio = !GestionesCerradas && !revisados.contains(ruta);
  if (inicio) {
    // The start: a folder another program holds is left untouched (the
    // program ends); so is a live file that another name can reach; what
    // interrupted copies left goes; then the clean exit's record is read.
    plataforma::AsegurarCarpetaPropia();
    const QString compartida = MotivoBaseCompartida(ruta);
    if (!compartida.isEmpty()) {
      NuevaConexion(QStringLiteral("QSQLITE"));
      MostrarError(QStringLiteral("No se pudo abrir la base de datos del Sistema TALVO.\r\r") + compartida);
      return false;
    }
    BorrarRestosCopias(plataforma::CarpetaAplicacion());
    BorrarRestosCopias(CarpetaSeguridad());
    BorrarRestosAnotados();
    // A restore stopped between its swap and the read-back of the restored
    // database is finished or undone, and said.
    AtenderRestauracionInterrumpida();
    trasCierreLimpio = CierreLimpioVigente(ruta);
  } else if (GestionesCerradas && !revisados.contains(ruta)) {
    // A closed year's file as the program wrote or last opened it: its kept
    // sums were in step then.
    trasCierreLimpio = EsGestionPropia(ruta);
  }
  QString detalle;
  int codigo = SQLITE_OK;
  // The live file as the last clean exit left it was copied and checked
  // whole then: its pages are not read again here (the record does not make
  // it count as checked for anything else).
  const bool sinPaginas = revisados.contains(ruta) || (!GestionesCerradas && trasCierreLimpio);
  EstadoArchivoBase estado = sinPaginas ? PrepararArchivoBase(ruta, &detalle, &codigo)
                                        : ProbarArchivoBase(ruta, &detalle, true, &codigo);
  if (estado == EstadoArchivoBase::Inexistente && inicio) {
    // With a restore copy there is data to keep: the restore questions, never
    // an empty database in its place. Without one, this is a new installation;
    // with one that is damaged, the user chooses between bringing the
    // database back by hand and a new one. Only the start makes one: a live
    // file gone later in the run leads to the restore questions below.
    if (TipoEnDisco(RutaBaseRespaldo()) != TipoRuta::Inexistente) {
      if (!RespaldoDanado(&detalle)) RestaurarBaseLocal();
      plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirBaseLocal"),
                                          RutaBaseRespaldo() + QStringLiteral(": ") + detalle);
      EmpezarSinRespaldo();
    }
    // Companions left by a file that is gone would be played back onto the
    // new one: they are kept aside.
    if (!MoverCompaneros(ruta, RutaApartada(QStringLiteral("huerfano")), &detalle) || !CrearBaseLocal(ruta, &detalle)) {
      MostrarError(QStringLiteral("No se pudo crear la base de datos del Sistema TALVO.\r\r") + detalle);
      return false;
    }
    estado = EstadoArchivoBase::Sano;
  }
  if (estado == EstadoArchivoBase::Sano) {
    if (!AbrirSqliteExistente(ruta, &detalle, &codigo)) {
      estado = EstadoPorCodigo(codigo);
    } else {
      estado = ProbarBaseAbierta(ConexionActiva, false, &detalle, &codigo);
      // A closed year's file is opened where the gate read it: at its first
      // opening nothing but plain tables may be in it (the file could have
      // been replaced since), or it runs no statement of its own making.
      if (estado == EstadoArchivoBase::Sano && GestionesCerradas && !revisados.contains(ruta)) {
        int codigoTablas = SQLITE_OK;
        if (!ArchivoSoloTablas(ConexionActiva, &detalle, &codigoTablas)) {
          estado = codigoTablas == SQLITE_OK ? EstadoArchivoBase::Danado : EstadoPorCodigo(codigoTablas);
        }
      }
      if (estado == EstadoArchivoBase::Sano) estado = EscrituraDurable(ConexionActiva, &detalle, &codigo);
    }
  }
  if (estado != EstadoArchivoBase::Sano) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirBaseLocal"), ruta + QStringLiteral(": ") + detalle);
  }
  switch (estado) {
    case EstadoArchivoBase::Sano:
      // The first opening in a run also brings the kept sums of the ledgers
      // in step (a file of an older program, a restored copy, a closed year).
      if (!revisados.contains(ruta)) AsegurarSumasAlAbrir(ruta, !trasCierreLimpio);
      revisados.insert(ruta);
      ServidorActual = kServidorLocal;
      return true;
    case EstadoArchivoBase::Inexistente:
    case EstadoArchivoBase::Danado:
      if (!GestionesCerradas) RestaurarBaseLocal();
      NuevaConexion(QStringLiteral("QSQLITE"));
      MostrarAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
      plataforma::TerminarPrograma();
    case EstadoArchivoBase::Bloqueado:
      NuevaConexion(QStringLiteral("QSQLITE"));
      MostrarAdvertencia(GestionesCerradas
                             ? QStringLiteral("La base de datos de esta gestión está siendo usada por otro programa. "
                                              "Cierre ese programa y vuelva a intentarlo.")
                             : QStringLiteral("La base de datos del Sistema TALVO está siendo usada por otro "
                                              "programa. Cierre ese programa y vuelva a intentarlo."));
      return false;
    case EstadoArchivoBase::Inaccesible:
      break;
  }
  // Neither damaged nor in use: the file or its folder refuses what SQLite
  // needs (a recovery that must write, a file without permission). Nothing is
  // touched.
  NuevaConexion(QStringLiteral("QSQLITE"));
  MostrarError((GestionesCerradas ? QStringLiteral("No se pudo abrir la base de datos de esta gestión.\r\r")
                                  : QStringLiteral("No se pudo abrir la base de datos del Sistema TALVO.\r\r")) +
               TextoEstado(estado, codigo));
  return false;
}

namespace {

// The file found damaged, waiting for AtenderDanoBase; empty when none.
QString& DanoPendiente() {
  static QString ruta;
  return ruta;
}

bool MismoArchivo(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool EnHiloInterfaz() {
  const QCoreApplication* aplicacion = QCoreApplication::instance();
  return aplicacion && QThread::currentThread() == aplicacion->thread();
}

// The database in use whose damage has a path of its own: the live
// database, or in closed-year mode the closed year's file in use.
bool EsBaseEnUso(const QString& ruta) {
  if (MismoArchivo(ruta, RutaBaseLocal())) return true;
  const QString cerrada = GestionesCerradas ? RutaGestionCerrada(ArchivoGestion) : QString();
  return !cerrada.isEmpty() && MismoArchivo(ruta, cerrada);
}

// One file of an SQLite connection: its number there (0 the main file, 2
// and up the attached ones), its name there, its path.
struct ArchivoDeConexion {
  int numero;
  QString esquema;
  QString ruta;
};

// A statement run on SQLite's handle directly, row by row: the failing
// connection may be one the driver no longer reads, and these statements
// must leave the error the caller holds as it is.
bool RecorrerSqlite(sqlite3* manejador, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& fila,
                    int* codigo = nullptr) {
  sqlite3_stmt* sentencia = nullptr;
  int resultado = sqlite3_prepare_v2(manejador, sql.constData(), int(sql.size()), &sentencia, nullptr);
  while (resultado == SQLITE_OK || resultado == SQLITE_ROW) {
    resultado = sqlite3_step(sentencia);
    if (resultado == SQLITE_ROW) fila(sentencia);
  }
  sqlite3_finalize(sentencia);
  if (codigo) *codigo = resultado;
  return resultado == SQLITE_DONE;
}

// The files of the connection, as SQLite holds them (nothing is read); the
// temporary store (in memory or without a name) is none.
QList<ArchivoDeConexion> ArchivosDeConexion(sqlite3* manejador) {
  QList<ArchivoDeConexion> archivos;
  for (int numero = 0;; ++numero) {
    const char* esquema = sqlite3_db_name(manejador, numero);
    if (!esquema) break;
    const char* ruta = sqlite3_db_filename(manejador, esquema);
    if (ruta && *ruta) archivos.append({numero, QString::fromUtf8(esquema), QString::fromUtf8(ruta)});
  }
  return archivos;
}

// The numbers of the connection's files the statement `sql` reads or
// writes, as SQLite's plan of it says (one "Transaction" step for each);
// empty when the plan cannot be had or names none (BEGIN, COMMIT).
QSet<int> ArchivosDeSentencia(sqlite3* manejador, const QString& sql) {
  QSet<int> usados;
  if (sql.trimmed().isEmpty()) return usados;
  if (!RecorrerSqlite(manejador, QByteArrayLiteral("EXPLAIN ") + sql.toUtf8(), [&](sqlite3_stmt* s) {
        const char* paso = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (paso && qstrcmp(paso, "Transaction") == 0) usados.insert(sqlite3_column_int(s, 2));
      })) {
    usados.clear();
  }
  return usados;
}

// Whether the pages of the connection's file `esquema` hold together, by
// the check of its pages (RevisarPaginas) on the connection itself (inside
// whatever transaction it holds). False also when SQLite answers "damaged" to the check itself;
// `sabido` false when the check could not run to its end for another cause.
bool PaginasSanas(sqlite3* manejador, const QString& esquema, bool* sabido) {
  const ResultadoRevision paginas = RevisarPaginas(manejador, esquema);
  const int codigo = paginas.codigo & 0xFF;
  *sabido = paginas.Sana() || codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB;
  return paginas.Sana();
}

}  // namespace

void NotarDanoBase(const QString& ruta) {
  if (!EsBaseEnUso(ruta)) return;
  const bool viva = MismoArchivo(ruta, RutaBaseLocal());
  plataforma::RegistrarDetalleTecnico(QStringLiteral("NotarDanoBase"), ruta);
  // The next opening of the live file reads every page again.
  if (viva) DescartarCierreLimpio();
  if (EnHiloInterfaz()) DanoPendiente() = viva ? RutaBaseLocal() : RutaGestionCerrada(ArchivoGestion);
}

QString NotarErrorBase(int codigoSqlite, sqlite3* manejador, const QString& sql) {
  const int primario = codigoSqlite & 0xFF;
  if ((primario != SQLITE_CORRUPT && primario != SQLITE_NOTADB) || !manejador || !EnHiloInterfaz()) return {};
  QList<ArchivoDeConexion> archivos = ArchivosDeConexion(manejador);
  // Only the files the statement used can have answered (any of them when
  // its plan names none).
  const QSet<int> usados = ArchivosDeSentencia(manejador, sql);
  QList<ArchivoDeConexion> leidos = archivos;
  leidos.removeIf([&](const ArchivoDeConexion& a) { return !usados.contains(a.numero); });
  if (!leidos.isEmpty()) archivos = leidos;
  const auto enUso =
      std::find_if(archivos.cbegin(), archivos.cend(), [](const ArchivoDeConexion& a) { return EsBaseEnUso(a.ruta); });
  if (enUso == archivos.cend()) return archivos.size() == 1 ? archivos.front().ruta : QString();
  const ArchivoDeConexion propio = *enUso;
  if (archivos.size() > 1) {
    // Another file read by the same statement may be the damaged one: the
    // database in use is laid damaged only when its own pages say so. The
    // check reads every page of it: on a large file it takes a while, under
    // the progress window as the other checks.
    bool sabido = false;
    bool sanas = false;
    {
      EsperaVisible revision(QStringLiteral("Revisando la base de datos..."));
      revision.Mostrar();
      sanas = PaginasSanas(manejador, propio.esquema, &sabido);
    }
    if (!sabido) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("NotarErrorBase"),
                                          propio.ruta + QStringLiteral(": no se pudo revisar sus páginas"));
      return {};
    }
    if (sanas) {
      plataforma::RegistrarDetalleTecnico(
          QStringLiteral("NotarErrorBase"),
          propio.ruta + QStringLiteral(": sus páginas están completas; el daño es de otro archivo"));
      archivos.removeIf([&](const ArchivoDeConexion& a) { return a.numero == propio.numero; });
      return archivos.size() == 1 ? archivos.front().ruta : QString();
    }
  }
  NotarDanoBase(propio.ruta);
  return propio.ruta;
}

bool HayDanoBase() { return !DanoPendiente().isEmpty(); }

void OlvidarDanoBase() { DanoPendiente().clear(); }

void AtenderDanoBase() {
  if (!HayDanoBase() || !EnHiloInterfaz()) return;
  const bool viva = DanoPendiente() == RutaBaseLocal();
  DanoPendiente().clear();
  if (viva) RestaurarBaseLocal();
  NuevaConexion(QStringLiteral("QSQLITE"));
  MostrarAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
  plataforma::TerminarPrograma();
}

void CerrarConexion() {
  if (ServidorActual == kNinguna) return;
  if (LectorEstadoVentana() && LectorEstadoVentana()() != 0) return;
  LiberarConexionActiva();
  ServidorActual = kNinguna;
}

void LiberarConexion() {
  LiberarConexionActiva();
  ServidorActual = kNinguna;
}

void CerrarSistema() {
  if (IntentosCierre < 7) {
    ++IntentosCierre;
    CerrarConexion();
  }
  plataforma::TerminarPrograma();
}

void RestaurarBaseLocal() {
  if (!PreguntarUsuario(QStringLiteral("La base de datos del Sistema TALVO esta dañada\r"
                                       "¿Desea restaurar el Sistema TALVO con la información guardada hasta la "
                                       "última vez que cerro el sistema?"),
                        QStringLiteral("Cri"))) {
    plataforma::TerminarPrograma();
  }
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea restaurar el Sistema TALVO con la información "
                                       "guardada hasta la última vez que cerro el sistema?"),
                        QStringLiteral("Que"))) {
    plataforma::TerminarPrograma();
  }
  // Nothing may hold the damaged file while it is put aside.
  LiberarConexionActiva();
  QCoreApplication::processEvents();

  const QString viva = RutaBaseLocal();
  const QString respaldo = RutaBaseRespaldo();
  const QString temporal = RutaEnCurso(viva, kSufijoRestauracion);
  const QString donde = QStringLiteral("RestaurarBaseLocal");
  QString detalle;
  if (TipoEnDisco(respaldo) != TipoRuta::Regular) {
    TerminarTrasError(
        QStringLiteral("No se encontró la copia de restauración bdRespaldo.db; "
                       "la base de datos no se modificó."));
  }
  BorrarArchivoTemporal(temporal);
  if (!CopiarArchivoSinAvisos(respaldo, temporal, &detalle)) {
    BorrarArchivoTemporal(temporal);
    TerminarTrasError(
        QStringLiteral("No se pudo copiar la copia de restauración; la base de datos no se modificó.\r\r") + detalle);
  }
  if (RevisarArchivoEscrito(temporal, &detalle) != EstadoArchivoBase::Sano) {
    plataforma::RegistrarDetalleTecnico(donde, respaldo + QStringLiteral(": ") + detalle);
    BorrarArchivoTemporal(temporal);
    TerminarTrasError(
        QStringLiteral("La copia de restauración bdRespaldo.db también está dañada; "
                       "la base de datos no se modificó."));
  }
  // The damaged file is kept aside under a new name, never deleted, with its
  // journal and log: a journal left at the live name would be played back
  // onto the restored file.
  const QString aparte = RutaApartada(QStringLiteral("dañada"));
  if (!MoverCompaneros(viva, aparte, &detalle)) {
    BorrarArchivoTemporal(temporal);
    TerminarTrasError(QStringLiteral("No se pudo apartar la base de datos dañada; la base de datos no se modificó."
                                     "\r\r") +
                      detalle);
  }
  const bool habiaViva = TipoEnDisco(viva) != TipoRuta::Inexistente;
  if (habiaViva && ::rename(QFile::encodeName(viva).constData(), QFile::encodeName(aparte).constData()) != 0) {
    const int numero = errno;
    plataforma::RegistrarDetalleTecnico(donde,
                                        viva + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
    MoverCompaneros(aparte, viva);
    BorrarArchivoTemporal(temporal);
    TerminarTrasError(QStringLiteral("No se pudo apartar la base de datos dañada; la base de datos no se modificó."
                                     "\r\r") +
                      plataforma::TextoErrorSistema(numero));
  }
  if (!ReemplazarArchivo(temporal, viva, &detalle)) {
    if (habiaViva) ::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(viva).constData());
    MoverCompaneros(aparte, viva);
    BorrarArchivoTemporal(temporal);
    TerminarTrasError(QStringLiteral("No se pudo poner en su lugar la copia de restauración; "
                                     "la base de datos no se modificó.\r\r") +
                      detalle);
  }
  // The work saved since the last exit is in the damaged file alone: the
  // user is told where it was kept.
  QString texto =
      QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.");
  if (habiaViva) {
    texto += QStringLiteral(
                 "\r\rLa base de datos dañada, con lo registrado desde la última vez que cerró el sistema, "
                 "se guardó aparte como %1 en la carpeta %2.")
                 .arg(QFileInfo(aparte).fileName(), QDir::toNativeSeparators(plataforma::CarpetaAplicacion()));
  }
  MostrarInformacion(texto);
  plataforma::TerminarPrograma();
}
