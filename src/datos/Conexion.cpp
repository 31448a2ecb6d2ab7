#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/CopiasPropias.h"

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
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>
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
#include "datos/BackUp.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/IndicesDiseno.h"
#include "datos/ImagenBase.h"
#include "datos/RestosCopias.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

const QString kServidorLocal = QStringLiteral("Servidor Local");
const QString kNinguna = QStringLiteral("Ninguna");
// Default of the database password setting.
const QString kClaveOmision = QStringLiteral("mowebiquandzex");
const QString kOpcionesSqlite = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");

// What tells one state of a database file from another without reading it
// whole: the file on the disk, its size and time of last change, and the
// SQLite change counter of its header (moved by every commit) with the
// number of the change the page count belongs to.
struct HuellaArchivo {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  off_t tamano = 0;
  qint64 cambioNs = 0;
  quint32 contador = 0;
  quint32 version = 0;
  bool operator==(const HuellaArchivo&) const = default;
};

// The state of the file open as `descriptor` (which stays open: closing
// another descriptor of a file would drop the locks SQLite holds on it). A
// file with a journal or log beside it has no state worth keeping.
bool TomarHuella(const QString& ruta, int descriptor, HuellaArchivo* huella) {
  struct stat datos {};
  if (descriptor < 0 || ::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode) || HayCambiosPendientes(ruta)) {
    return false;
  }
  unsigned char cabecera[100];
  if (::pread(descriptor, cabecera, sizeof cabecera, 0) != ssize_t(sizeof cabecera)) return false;
  huella->dispositivo = datos.st_dev;
  huella->nodo = datos.st_ino;
  huella->tamano = datos.st_size;
  huella->cambioNs = qint64(datos.st_mtim.tv_sec) * 1000000000 + datos.st_mtim.tv_nsec;
  huella->contador = qFromBigEndian<quint32>(cabecera + 24);
  huella->version = qFromBigEndian<quint32>(cabecera + 92);
  return true;
}

// The files that passed the full damage test in this run, by their place on
// the disk, with the state they passed it in.
QMutex& MutexProbadas() {
  static QMutex mutex;
  return mutex;
}
QHash<QPair<quint64, quint64>, HuellaArchivo>& Probadas() {
  static QHash<QPair<quint64, quint64>, HuellaArchivo> probadas;
  return probadas;
}

bool HuellaProbada(const HuellaArchivo& huella) {
  QMutexLocker cierre(&MutexProbadas());
  const auto hallada = Probadas().constFind({quint64(huella.dispositivo), quint64(huella.nodo)});
  return hallada != Probadas().constEnd() && *hallada == huella;
}

// A state is kept only when its time of change lies clearly in the past:
// the file system stamps changes with a coarse clock, and a change made in
// the same tick as the last one would leave the time as it was.
void GuardarHuella(const HuellaArchivo& huella) {
  constexpr qint64 kMargenNs = 20 * 1000000;
  timespec ahora{};
  ::clock_gettime(CLOCK_REALTIME, &ahora);
  const qint64 ahoraNs = qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec;
  QMutexLocker cierre(&MutexProbadas());
  const QPair<quint64, quint64> clave{quint64(huella.dispositivo), quint64(huella.nodo)};
  if (huella.cambioNs + kMargenNs < ahoraNs) {
    Probadas().insert(clave, huella);
  } else {
    Probadas().remove(clave);
  }
}

int AbrirParaHuella(const QString& ruta) {
  return ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// A descriptor of our own on a file, closed when it goes.
struct DescriptorPropio {
  int fd;
  explicit DescriptorPropio(const QString& ruta) : fd(AbrirParaHuella(ruta)) {}
  ~DescriptorPropio() {
    if (fd >= 0) ::close(fd);
  }
  DescriptorPropio(const DescriptorPropio&) = delete;
  DescriptorPropio& operator=(const DescriptorPropio&) = delete;
};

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

// SQLite's result code from a Qt error (extended when the driver gives it);
// SQLITE_ERROR when it carries none.
int CodigoSqlite(const QSqlError& e) {
  bool ok = false;
  const int codigo = e.nativeErrorCode().toInt(&ok);
  return ok ? codigo : SQLITE_ERROR;
}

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

// The clean exit's record: the live file's state (HuellaArchivo) when the
// exit copy had just checked every page of it, one line in the application
// folder. A torn or foreign line matches no state, so it costs a full check
// and nothing else.
const QString kArchivoCierreLimpio = QStringLiteral("bdTalvoDis.cierre");
const QByteArray kCabeceraCierreLimpio = QByteArrayLiteral("talvo-cierre-limpio 1 ");

QByteArray TextoHuella(const HuellaArchivo& h) {
  return kCabeceraCierreLimpio + QByteArray::number(quint64(h.dispositivo)) + ' ' +
         QByteArray::number(quint64(h.nodo)) + ' ' + QByteArray::number(qint64(h.tamano)) + ' ' +
         QByteArray::number(h.cambioNs) + ' ' + QByteArray::number(h.contador) + ' ' + QByteArray::number(h.version) +
         '\n';
}

// At the first opening of the live file in a run: a file still in the state
// that the last clean exit recorded is known as checked, as if it had passed
// the full damage test in this run. Returns whether it is.
bool AceptarCierreLimpio(const QString& ruta) {
  const QString marca = plataforma::RutaAplicacion(kArchivoCierreLimpio);
  if (TipoEnDisco(marca) != TipoRuta::Regular) return false;
  QFile archivo(marca);
  if (!archivo.open(QIODevice::ReadOnly)) return false;
  const QByteArray texto = archivo.read(256);
  DescriptorPropio descriptor(ruta);
  HuellaArchivo huella;
  if (!TomarHuella(ruta, descriptor.fd, &huella) || texto != TextoHuella(huella)) return false;
  QMutexLocker cierre(&MutexProbadas());
  Probadas().insert({quint64(huella.dispositivo), quint64(huella.nodo)}, huella);
  return true;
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
  const QString temporal = ruta + QLatin1String(kSufijoBaseNueva);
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
        if (!db.transaction()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("BEGIN"));
        EjecutarGuion(nombre, guion);
        if (!db.commit()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("COMMIT"));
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
  const QString prueba = plataforma::RutaAplicacion(QStringLiteral("bdRespaldo.prueba.db"));
  BorrarArchivoTemporal(prueba);
  bool copiado = QFile::copy(respaldo, prueba);
  for (const QString& sufijo : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
    if (copiado && TipoEnDisco(respaldo + sufijo) == TipoRuta::Regular)
      copiado = QFile::copy(respaldo + sufijo, prueba + sufijo);
  }
  const bool danado = copiado && ProbarArchivoBase(prueba, detalle) == EstadoArchivoBase::Danado;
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

// The sentence for a file that could be neither read nor settled, by its
// state.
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
// `completa`, else the header and the table list.
EstadoArchivoBase ProbarBaseAbierta(const QSqlDatabase& db, bool completa, QString* detalle, int* codigo) {
  QSqlQuery q(db);
  const QString prueba = completa ? QStringLiteral("PRAGMA quick_check")
                                  : QStringLiteral("SELECT CASE WHEN COUNT(*) >= 0 THEN 'ok' END FROM sqlite_master");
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
  // The file's state before and after the test: kept as tested only when no
  // change came between (a descriptor of our own stays open until SQLite has
  // closed the file).
  const int descriptor = completa ? AbrirParaHuella(ruta) : -1;
  HuellaArchivo antes;
  const bool conHuella = TomarHuella(ruta, descriptor, &antes);
  if (conHuella && HuellaProbada(antes)) {
    ::close(descriptor);
    return EstadoArchivoBase::Sano;
  }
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
      HuellaArchivo despues;
      if (conHuella && estado == EstadoArchivoBase::Sano && TomarHuella(ruta, descriptor, &despues) &&
          despues == antes) {
        GuardarHuella(despues);
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  if (descriptor >= 0) ::close(descriptor);
  return estado;
}

void OlvidarProbadas() {
  QMutexLocker cierre(&MutexProbadas());
  Probadas().clear();
}

void OlvidarAperturas() { Revisados().clear(); }

void RegistrarCierreLimpio() {
  const QString viva = RutaBaseLocal();
  const QString marca = plataforma::RutaAplicacion(kArchivoCierreLimpio);
  DescriptorPropio descriptor(viva);
  HuellaArchivo huella;
  if (!TomarHuella(viva, descriptor.fd, &huella) || !HuellaProbada(huella)) {
    QFile::remove(marca);
    return;
  }
  QSaveFile archivo(marca);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(TextoHuella(huella)) < 0 || !archivo.commit()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RegistrarCierreLimpio"),
                                        marca + QStringLiteral(": ") + archivo.errorString());
    QFile::remove(marca);
  }
}

bool ProbadaSinCambios(const QString& ruta) {
  const int descriptor = AbrirParaHuella(ruta);
  HuellaArchivo huella;
  const bool probada = TomarHuella(ruta, descriptor, &huella) && HuellaProbada(huella);
  if (descriptor >= 0) ::close(descriptor);
  return probada;
}

void RecordarProbada(const QString& ruta) {
  const int descriptor = AbrirParaHuella(ruta);
  HuellaArchivo huella;
  if (TomarHuella(ruta, descriptor, &huella)) GuardarHuella(huella);
  if (descriptor >= 0) ::close(descriptor);
}

struct RegistroPrueba::Estado {
  int descriptor = -1;
  bool valida = false;
  HuellaArchivo antes;
};

RegistroPrueba::RegistroPrueba(const QString& ruta) : ruta_(ruta), estado_(std::make_unique<Estado>()) {
  estado_->descriptor = AbrirParaHuella(ruta);
  estado_->valida = TomarHuella(ruta, estado_->descriptor, &estado_->antes);
}

RegistroPrueba::~RegistroPrueba() {
  if (estado_->descriptor >= 0) ::close(estado_->descriptor);
}

void RegistroPrueba::Aprobar() {
  HuellaArchivo despues;
  if (estado_->valida && TomarHuella(ruta_, estado_->descriptor, &despues) && despues == estado_->antes) {
    GuardarHuella(despues);
  }
}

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

EstadoArchivoBase LecturaRetenida::Probar(QString* detalle, int* codigo) {
  if (estado_ != EstadoArchivoBase::Sano) return Estado(detalle, codigo);
  HuellaArchivo huella;
  const bool conHuella = TomarHuella(ruta_, descriptor_, &huella);
  if (conHuella && HuellaProbada(huella)) return EstadoArchivoBase::Sano;
  const QSqlDatabase db = QSqlDatabase::database(nombre_, false);
  // A long check says, between its steps, that it goes on.
  sqlite3* manejador = ManejadorSqlite(db);
  if (manejador) AvisarAvanceDesde(manejador);
  const EstadoArchivoBase estado = ProbarBaseAbierta(db, true, detalle, codigo);
  if (manejador) AvisarAvanceDesde(manejador, false);
  if (conHuella && estado == EstadoArchivoBase::Sano) GuardarHuella(huella);
  return estado;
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

bool AbrirBaseLocal() {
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
  if (!GestionesCerradas && !revisados.contains(ruta)) {
    // The start: what interrupted copies left goes; then the clean exit's
    // record is read.
    BorrarRestosCopias(plataforma::CarpetaAplicacion());
    BorrarRestosCopias(CarpetaSeguridad());
    trasCierreLimpio = AceptarCierreLimpio(ruta);
  } else if (GestionesCerradas && !revisados.contains(ruta)) {
    // A closed year's file as the program wrote or last opened it: its kept
    // sums were in step then.
    trasCierreLimpio = EsGestionPropia(ruta);
  }
  QString detalle;
  int codigo = SQLITE_OK;
  EstadoArchivoBase estado = revisados.contains(ruta) ? PrepararArchivoBase(ruta, &detalle, &codigo)
                                                      : ProbarArchivoBase(ruta, &detalle, true, &codigo);
  if (estado == EstadoArchivoBase::Inexistente && !GestionesCerradas) {
    // With a restore copy there is data to keep: the restore questions, never
    // an empty database in its place. Without one, this is a new installation;
    // with one that is damaged, the user chooses between bringing the
    // database back by hand and a new one.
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
  const QString temporal = plataforma::RutaAplicacion(QStringLiteral("bdTalvoDis.restaurando.db"));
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
  if (ProbarArchivoBase(temporal, &detalle) != EstadoArchivoBase::Sano) {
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
  MostrarInformacion(
      QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema."));
  plataforma::TerminarPrograma();
}
