#include "datos/ArchivoAjeno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QCoreApplication>
#include <QRegularExpression>
#include <atomic>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

#include "datos/ArchivoBase.h"
#include "datos/AvisoAvance.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/ArchivosRevisados.h"
#include "datos/ConexionRetenida.h"
#include "datos/GeneralEstado.h"
#include "datos/IndicesDiseno.h"
#include "datos/LectorPaginas.h"
#include "datos/Globales.h"
#include "datos/OrdenPacientes.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "datos/TrasplanteFilas.h"
#include "datos/RestosCopias.h"
#include "datos/RevisionCompleta.h"
#include "plataforma/Ajustes.h"
#include "plataforma/LectorJet.h"
#include "plataforma/TextosError.h"

namespace {

// ---- Limits -------------------------------------------------------------------------------

// SQLite calls the progress handler after every this many steps.
constexpr int kIntervaloProgreso = 1000;

// What a file is read into its scratch copy by, at once.
constexpr qint64 kBloqueRecepcion = 4 * 1024 * 1024;

// Reading the largest table of a real outside file takes some tens of
// millions of steps; half a billion (a few seconds) is far above that and
// ends a statement made never to finish.
constexpr qint64 kPasosOmision = 500'000'000;
// Sorting or grouping a large year's table in memory fits well within this;
// a file made to fill the memory does not.
constexpr qint64 kMemoriaOmision = 256LL * 1024 * 1024;
// No text or blob of the system's files comes near this.
constexpr int kLargoOmision = 16 * 1024 * 1024;
// SQLite's own page cache, in KiB.
constexpr qint64 kCacheOmisionKiB = 2000;
// The program's own statements on such a file are a few lines long; the
// file's schema is read as statements too.
constexpr int kLargoSentencia = 1024 * 1024;

LimitesArchivoAjeno& Vigentes() {
  static LimitesArchivoAjeno limites{kPasosOmision, kMemoriaOmision, kLargoOmision};
  return limites;
}

// The statement budget of the one outside connection open at a time.
struct Presupuesto {
  qint64 llamadas = 0;
  qint64 maximo = 0;
};

// One budget per thread: the shared connection's on the interface's thread,
// and each connection of a whole check on a thread of its own.
Presupuesto& PresupuestoActual() {
  thread_local Presupuesto presupuesto;
  return presupuesto;
}

int AlAvanzar(void* contexto) {
  auto* p = static_cast<Presupuesto*>(contexto);
  // A long check of the file says that it goes on.
  AvisarAvance();
  return ++p->llamadas > p->maximo ? 1 : 0;
}

// SQLITE_TRACE_STMT arrives as each statement begins to run: its budget
// starts afresh.
int AlComenzar(unsigned tipo, void* contexto, void*, void*) {
  if (tipo == SQLITE_TRACE_STMT) static_cast<Presupuesto*>(contexto)->llamadas = 0;
  return 0;
}

bool gMemoriaLimitada = false;
sqlite3_int64 gMemoriaAnterior = 0;

// Explains a failure in `detalle`, when given.
void Explicar(QString* detalle, const QString& texto) {
  if (detalle) *detalle = texto;
}

// The database header's length: page 1 begins after it.
constexpr int kLargoCabecera = 100;

// ---- The trees of pages of an SQLite file ---------------------------------------------

constexpr qint64 kUtilMinimo = 480;

// Counts the columns of the rows of trees of the open file, each page at
// most once.
class LectorArboles {
 public:
  LectorArboles(const CabeceraSqlite& cabecera, qint64 largoMaximo) : paginas_(cabecera), largoMaximo_(largoMaximo) {}

  // Whether the failure was a value larger than the limit.
  bool Excesivo() const { return excesivo_; }

  bool Recorrer(const ArbolTabla& tabla, QString* detalle) {
    tabla_ = &tabla;
    if (paginas_.Recorrer(tabla.raiz, tabla.sinRowid, [this](const LectorPaginas::Celda& c) { return Fila(c); }))
      return true;
    Explicar(detalle, QStringLiteral("tabla %1: %2").arg(tabla.nombre, paginas_.Falla()));
    return false;
  }

 private:
  // Counts the columns of the row of `celda`; fails when it has more than
  // its table.
  bool Fila(const LectorPaginas::Celda& celda) {
    const int columnas = tabla_->columnas;
    const quint32 numero = celda.numero;
    // Each column takes at least one byte of the row's header: a header
    // longer than this many bytes is a wider row whatever it holds.
    const quint64 cabeceraMaxima = quint64(LectorPaginas::kLargoVarint) * quint64(columnas + 1);
    if (!paginas_.Carga(celda, std::min<quint64>(celda.total, cabeceraMaxima + 1), carga_)) return false;
    const unsigned char* inicio = carga_.data();
    const unsigned char* fin = inicio + carga_.size();
    quint64 largoCabecera = 0;
    const int n = LectorPaginas::Varint(inicio, fin, &largoCabecera);
    if (n == 0 || largoCabecera < quint64(n) || largoCabecera > celda.total) {
      return paginas_.Fallar(QStringLiteral("fila ilegible en la página %1").arg(numero));
    }
    if (largoCabecera > cabeceraMaxima) {
      return paginas_.Fallar(QStringLiteral("fila de más de %1 columnas en la página %2").arg(columnas).arg(numero));
    }
    const unsigned char* p = inicio + n;
    const unsigned char* finCabecera = inicio + largoCabecera;
    int campos = 0;
    while (p < finCabecera) {
      quint64 tipoSerie = 0;
      const int m = LectorPaginas::Varint(p, finCabecera, &tipoSerie);
      if (m == 0) return paginas_.Fallar(QStringLiteral("fila ilegible en la página %1").arg(numero));
      p += m;
      if (++campos > columnas) {
        return paginas_.Fallar(QStringLiteral("fila de más de %1 columnas en la página %2").arg(columnas).arg(numero));
      }
      // A text or a blob: its length is in its serial type, without reading it.
      if (tipoSerie >= 12 && qint64((tipoSerie - 12) / 2) > largoMaximo_) {
        excesivo_ = true;
        return paginas_.Fallar(
            QStringLiteral("valor de %1 bytes en la página %2").arg((tipoSerie - 12) / 2).arg(numero));
      }
    }
    return true;
  }

  LectorPaginas paginas_;
  qint64 largoMaximo_;
  bool excesivo_ = false;
  const ArbolTabla* tabla_ = nullptr;
  std::vector<unsigned char> carga_;
};

// ---- Forms of columns ----------------------------------------------------------------------

// The condition that a value of column `c` (not Null) is of its form.
QString EnForma(const QString& c, FormaColumna forma) {
  switch (forma) {
    case FormaColumna::Entero:
      return QStringLiteral("(typeof(%1) = 'integer' OR (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER)))").arg(c);
    case FormaColumna::Numero:
      return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(c);
    case FormaColumna::Texto:
    case FormaColumna::Fecha:
      return QStringLiteral("typeof(%1) = 'text'").arg(c);
    case FormaColumna::Cualquiera:
      break;
  }
  return QString();
}

// The trees of the tables of the file open on `db`, as ArchivoBase reads
// them; with `tabla` only that one (its name as the file writes it).
QList<ArbolTabla> ArbolesDe(const QSqlDatabase& db, const QString& tabla = QString()) {
  QList<ArbolTabla> arboles;
  QSqlQuery q = EjecutarSqlEn(
      db,
      QStringLiteral("SELECT m.name, m.rootpage, l.ncol, l.wr FROM main.sqlite_master AS m JOIN pragma_table_list AS l "
                     "ON l.schema = 'main' AND l.name = m.name WHERE m.type = 'table' AND m.rootpage > 0 "
                     "AND (COALESCE(?, '') = '' OR m.name = ? COLLATE NOCASE)"),
      {tabla, tabla});
  while (q.next()) {
    ArbolTabla arbol;
    arbol.nombre = q.value(0).toString();
    arbol.raiz = quint32(q.value(1).toLongLong());
    arbol.columnas = q.value(2).toInt();
    arbol.sinRowid = q.value(3).toInt() != 0;
    arboles.append(arbol);
  }
  return arboles;
}

// The rows of `tabla` out of the form of `columnas`, counted on `db`. The
// columns are named in the statement, so a table or column that is missing
// throws as any reading of it would. Names are the program's own.
long long FilasFueraDeForma(const QSqlDatabase& db, const QString& tabla, const std::vector<ColumnaForma>& columnas) {
  QStringList fuera;
  QStringList nombradas;
  for (const ColumnaForma& columna : columnas) {
    const QString c = QStringLiteral("a.") + columna.nombre;
    nombradas << c;
    if (columna.clave) fuera << QStringLiteral("%1 IS NULL").arg(c);
    const QString forma = EnForma(c, columna.forma);
    if (!forma.isEmpty()) fuera << QStringLiteral("(%1 IS NOT NULL AND NOT %2)").arg(c, forma);
  }
  if (fuera.isEmpty()) {
    // Nothing to count: the columns are only read once, from no row.
    EjecutarSqlEn(db, QStringLiteral("SELECT ") + (nombradas.isEmpty() ? QStringLiteral("1") : nombradas.join(u',')) +
                          QStringLiteral(" FROM ") + tabla + QStringLiteral(" AS a LIMIT 0"));
    return 0;
  }
  QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" AS a WHERE ") +
                                      fuera.join(QStringLiteral(" OR ")));
  return q.next() ? q.value(0).toLongLong() : 0;
}

// ---- The gate -------------------------------------------------------------------------------

QString Nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

// SQLite's codes for a statement stopped by the limits of an outside file.
bool PorLimites(int codigo) {
  const int primario = codigo & 0xFF;
  return primario == SQLITE_NOMEM || primario == SQLITE_INTERRUPT || primario == SQLITE_TOOBIG;
}

// The outside file open on the shared connection now: the path it was
// chosen by and the SQLite file read (itself, or the copy of a Jet file).
struct Abierto {
  QString elegido;
  QString leido;
  // A file of the program's own record: its rows were written by the
  // program or checked by the whole gate.
  bool propio = false;
  // The scratch file it was received into (none when read where it lies).
  Recibido recibido;
};
Abierto& AbiertoActual() {
  static Abierto abierto;
  return abierto;
}

// What a check found wrong, told to its caller.
bool Fijar(RechazoArchivo* rechazo, MotivoRechazo motivo, const QString& texto, const QString& detalle) {
  if (rechazo) *rechazo = {motivo, texto, detalle, QString(), QString()};
  return false;
}

// A refusal of the gate: the shared connection replaced by an unopened one
// (the server label as it was), the technical text in the log.
bool Rechazar(RechazoArchivo* rechazo, const QString& ruta) {
  NuevaConexion(QStringLiteral("QSQLITE"));
  AbiertoActual() = Abierto();
  plataforma::RegistrarDetalleTecnico(QStringLiteral("ArchivoAjeno"),
                                      ruta + QStringLiteral(": ") + (rechazo ? rechazo->detalle : QString()));
  return false;
}
bool Rechazar(RechazoArchivo* rechazo, MotivoRechazo motivo, const QString& ruta, const QString& texto,
              const QString& detalle) {
  RechazoArchivo propio;
  if (!rechazo) rechazo = &propio;
  Fijar(rechazo, motivo, texto, detalle);
  return Rechazar(rechazo, ruta);
}

QString TextoDanado(const QString& ruta) {
  return QStringLiteral("El archivo %1 está dañado: está incompleto o sus páginas e índices no concuerdan.")
      .arg(Nombre(ruta));
}

QString TextoNoAdmitido(const QString& ruta) {
  return QStringLiteral(
             "El archivo %1 no es válido: además de tablas simples contiene vistas, disparadores, tablas virtuales, "
             "columnas calculadas o índices sobre expresiones, que el Sistema TALVO no lee.")
      .arg(Nombre(ruta));
}

// What a file's schema asks of SQLite that the program does not give it: a
// function or a collation of another program's, named in a CHECK, an index
// or a column. SQLite stops the statement that needs it (the check of the
// rows, the reading of an index, a comparison), and the file is refused
// saying so rather than as damaged: no page of it is. Empty when `detalle`
// is no such failure.
QString TextoDesconocido(const QString& ruta, const QString& detalle) {
  static const QRegularExpression kFuncion(
      QStringLiteral("(?:no such function|unknown function): ([A-Za-z0-9_]+)"));
  static const QRegularExpression kIntercalacion(QStringLiteral("no such collation sequence: ([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch funcion = kFuncion.match(detalle);
  if (funcion.hasMatch()) {
    return QStringLiteral("El archivo %1 no es válido: usa una función (%2) que el Sistema TALVO no conoce.")
        .arg(Nombre(ruta), funcion.captured(1));
  }
  const QRegularExpressionMatch intercalacion = kIntercalacion.match(detalle);
  if (intercalacion.hasMatch()) {
    return QStringLiteral("El archivo %1 no es válido: usa una intercalación (%2) que el Sistema TALVO no conoce.")
        .arg(Nombre(ruta), intercalacion.captured(1));
  }
  return QString();
}

// A statement that failed on the open file: stopped by a limit, a function
// or collation the program does not know, or damage.
bool FijarLectura(RechazoArchivo* rechazo, const QString& ruta, int codigo, const QString& detalle) {
  const QString desconocido = TextoDesconocido(ruta, detalle);
  if (!desconocido.isEmpty()) return Fijar(rechazo, MotivoRechazo::NoAdmitido, desconocido, detalle);
  return Fijar(rechazo, PorLimites(codigo) ? MotivoRechazo::Excesivo : MotivoRechazo::Danado,
               TextoFallaLectura(codigo, ruta), detalle);
}

// The same, for the error a statement on the open file threw.
bool FijarLectura(RechazoArchivo* rechazo, const QString& ruta, const ErrorBaseDatos& e) {
  return FijarLectura(rechazo, ruta, plataforma::CodigoSqlite(e.error), e.DetalleTecnico());
}

// Opens an SQLite file on the shared connection for reading only, as a file
// that nothing changes while it is open: SQLite then takes no lock on it,
// writes nothing beside it and never plays a journal back into it.
bool AbrirSqliteSoloLectura(const QString& ruta, QString* detalle, int* codigo) {
  QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
  QUrl direccion = QUrl::fromLocalFile(ruta);
  direccion.setQuery(QStringLiteral("mode=ro&immutable=1"));
  db.setDatabaseName(direccion.toString(QUrl::FullyEncoded));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
  if (!AbrirSqlite(db)) {
    *detalle = db.lastError().text();
    *codigo = plataforma::CodigoSqlite(db.lastError());
    return false;
  }
  return true;
}

int& RevisionesPaginas() {
  static int revisiones = 0;
  return revisiones;
}

// What the review of a file's schema and pages found.
enum class Examen { Sana, NoAdmitida, Fallida };

// The review of a file open on `db` with the limits applied (the file
// `ruta`, a file of the program's own that nothing changes meanwhile): its
// schema first (the check itself would compute a
// generated column or an index on an expression for every row), then,
// with `completa`, the whole check (RevisionCompleta.h) on connections of
// its own under the same limits. `codigo` receives SQLite's code when a
// statement failed (SQLITE_CORRUPT when the check found damage).
Examen RevisarAbierto(const QSqlDatabase& db, const QString& ruta, QString* detalle, int* codigo,
                      bool completa = true) {
  *codigo = SQLITE_OK;
  if (!ArchivoSoloTablas(db, detalle, codigo)) return *codigo == SQLITE_OK ? Examen::NoAdmitida : Examen::Fallida;
  if (!completa) return Examen::Sana;
  ++RevisionesPaginas();
  ConexionesRevision conexiones;
  conexiones.preparar = [](sqlite3* manejador, QString*) {
    AplicarLimitesConexion(manejador);
    return true;
  };
  const ResultadoRevision revision = RevisarArchivoCompleto(ruta, conexiones);
  if (revision.Sana()) return Examen::Sana;
  *detalle = revision.detalle;
  *codigo = revision.codigo;
  return Examen::Fallida;
}

// What the whole check found wrong in a file from outside, in the user's
// words: a constraint its rows break is told apart from damage.
bool FijarRevision(RechazoArchivo* rechazo, const QString& ruta, int codigo, const QString& detalle) {
  static const QRegularExpression kRestriccion(
      QStringLiteral("^(?:CHECK constraint failed in|NULL value in) \\\"?([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch restriccion = kRestriccion.match(detalle);
  if (codigo == SQLITE_CORRUPT && restriccion.hasMatch()) {
    return Fijar(rechazo, MotivoRechazo::FueraDeDiseno,
                 QStringLiteral("El archivo %1 no es válido: la tabla %2 tiene filas que no cumplen sus restricciones.")
                     .arg(Nombre(ruta), restriccion.captured(1)),
                 detalle);
  }
  return FijarLectura(rechazo, ruta, codigo, detalle);
}

// Every row of every table of the file open on `db` (at `ruta`) no wider
// than its table.
bool FilasCabenEnArchivo(const QSqlDatabase& db, const QString& ruta, QString* detalle, bool* excesivo) {
  return FilasCabenEnTablas(ruta, ArbolesDe(db), detalle, excesivo);
}

// Step 6 on `db`, open on the file `leido` (the outside file `ruta`); the
// connection is left as it is.
bool ComprobarDiseno(const QSqlDatabase& db, const QString& leido, const QString& ruta, const DisenoArchivo& diseno,
                     RechazoArchivo* rechazo, bool filas = true) {
  const QString archivo = Nombre(ruta);
  QString detalle;
  try {
    QHash<QString, QString> tablas;  // folded name -> name as the file writes it
    {
      QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"));
      while (q.next()) tablas.insert(q.value(0).toString().toLower(), q.value(0).toString());
    }
    for (const TablaDiseno& tabla : diseno) {
      if (!tablas.contains(tabla.nombre.toLower())) {
        return Fijar(rechazo, MotivoRechazo::FueraDeDiseno,
                     QStringLiteral("El archivo %1 no es un archivo del Sistema TALVO de esta clase: no tiene la "
                                    "tabla %2.")
                         .arg(archivo, tabla.nombre),
                     QStringLiteral("falta la tabla %1").arg(tabla.nombre));
      }
      QSet<QString> columnas;
      {
        QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {tabla.nombre});
        while (q.next()) columnas.insert(q.value(0).toString());
      }
      for (const ColumnaForma& columna : tabla.columnas) {
        if (!columnas.contains(columna.nombre.toLower())) {
          return Fijar(rechazo, MotivoRechazo::FueraDeDiseno,
                       QStringLiteral("El archivo %1 no es un archivo del Sistema TALVO de esta clase: la tabla %2 "
                                      "no tiene la columna %3.")
                           .arg(archivo, tabla.nombre, columna.nombre),
                       QStringLiteral("falta la columna %1.%2").arg(tabla.nombre, columna.nombre));
        }
      }
      if (!filas) continue;
      const long long fuera = FilasFueraDeForma(db, tabla.nombre, tabla.columnas);
      if (fuera > 0) {
        return Fijar(rechazo, MotivoRechazo::FueraDeDiseno,
                     QStringLiteral("El archivo %1 no es válido: la tabla %2 tiene valores que no son de la clase "
                                    "de su columna, o filas sin su clave.")
                         .arg(archivo, tabla.nombre),
                     QStringLiteral("tabla %1: %2 fila(s) fuera de su forma").arg(tabla.nombre).arg(fuera));
      }
    }
    bool excesivo = false;
    if (filas && !FilasCabenEnArchivo(db, leido, &detalle, &excesivo)) {
      const QString tabla = detalle.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 1);
      if (excesivo) {
        Fijar(rechazo, MotivoRechazo::Excesivo, TextoFallaLectura(SQLITE_TOOBIG, ruta), detalle);
        if (rechazo) rechazo->tabla = tabla;
        return false;
      }
      return Fijar(rechazo, MotivoRechazo::FueraDeDiseno,
                   QStringLiteral("El archivo %1 no es válido: la tabla %2 tiene filas que no son de esa tabla.")
                       .arg(archivo, tabla),
                   detalle);
    }
  } catch (const ErrorBaseDatos& e) {
    return FijarLectura(rechazo, ruta, e);
  }
  return true;
}

// What a path that is no regular file names, for the user: `modo` is the
// st_mode of what the path leads to, -1 for a link that leads nowhere.
QString TextoNoRegular(const QString& archivo, int modo) {
  QString que;
  if (modo < 0) {
    que = QStringLiteral("un enlace que no lleva a ningún archivo");
  } else if (S_ISDIR(modo)) {
    que = QStringLiteral("una carpeta");
  } else if (S_ISFIFO(modo)) {
    que = QStringLiteral("una tubería con nombre (FIFO)");
  } else if (S_ISSOCK(modo)) {
    que = QStringLiteral("un punto de conexión entre programas (socket)");
  } else if (S_ISCHR(modo) || S_ISBLK(modo)) {
    que = QStringLiteral("un dispositivo");
  } else {
    que = QStringLiteral("algo que no es un archivo común");
  }
  return QStringLiteral("%1 no es un archivo de datos: es %2.").arg(archivo, que);
}

// What a received file's descriptor says of it, to tell whether it changed
// while it was read: its place on the disk, its size, the time of its last
// write and the time of the last change of its state. A program may set the
// first time back (utimensat) after it rewrote the file with other bytes of
// the same length; the second it cannot: each write, and the setting of the
// first time itself, moves it to the present.
struct EstadoLectura {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  off_t tamano = 0;
  qint64 escrituraNs = 0;
  qint64 cambioNs = 0;
  bool operator==(const EstadoLectura&) const = default;
};
// Whether the gate sees the files' times cut to whole seconds (a test's
// stand-in for a file system that keeps them so).
bool& TiemposEnSegundos() {
  static bool enSegundos = false;
  return enSegundos;
}

// False when fstat fails or `fd` is no regular file; `modo` then receives
// what it is (0 when fstat failed).
bool LeerEstado(int fd, EstadoLectura* estado, int* modo = nullptr) {
  struct stat datos {};
  if (modo) *modo = 0;
  if (::fstat(fd, &datos) != 0) return false;
  if (modo) *modo = int(datos.st_mode);
  if (!S_ISREG(datos.st_mode)) return false;
  if (TiemposEnSegundos()) datos.st_mtim.tv_nsec = datos.st_ctim.tv_nsec = 0;
  *estado = {datos.st_dev, datos.st_ino, datos.st_size,
             qint64(datos.st_mtim.tv_sec) * 1000000000 + datos.st_mtim.tv_nsec,
             qint64(datos.st_ctim.tv_sec) * 1000000000 + datos.st_ctim.tv_nsec};
  return true;
}

qint64 AhoraNs() {
  timespec ahora{};
  ::clock_gettime(CLOCK_REALTIME, &ahora);
  return qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec;
}

// Times a file still changing is waited for before it is refused as being
// written.
constexpr int kVueltasAsiento = 5;

// How far in the past the last change of the file open as `fd`, in the
// state `estado`, must lie before its bytes are read: the step of its file
// system's clock. A write in the same step as the change before it leaves
// both times as they were, so a change while the file is read is only seen
// by its times once the read began after that step. A FAT file system
// counts in two seconds; times of writing and of change that both carry no
// fraction of a second are taken as kept in whole seconds (an ext4 made
// with small inodes, and other such file systems, give no other sign), at
// the cost of a pause where such times came by chance.
qint64 MargenCambios(int fd, const EstadoLectura& estado) {
  struct statfs datos {};
  if (::fstatfs(fd, &datos) == 0 && datos.f_type == MSDOS_SUPER_MAGIC) return kMargenSegundosNs;
  // Whole seconds only when both times are whole.
  return std::min(MargenDeTiempo(estado.escrituraNs), MargenDeTiempo(estado.cambioNs));
}

// Waits, before the first byte of the file open as `fd` is read, until its
// last change (of its bytes or of its state, whichever came later) lies a
// margin (MargenCambios) in the past; `estado` is then the state the read
// begins from. A time in the future is waited for one margin at most. False
// when the file changed at every look (something is writing it), or its
// state could not be read again.
bool EsperarAsentado(int fd, EstadoLectura* estado) {
  const qint64 margen = MargenCambios(fd, *estado);
  for (int vuelta = 0; vuelta < kVueltasAsiento; ++vuelta) {
    const qint64 ultimo = std::max(estado->escrituraNs, estado->cambioNs);
    const qint64 falta = std::min(ultimo + margen - AhoraNs(), margen);
    if (falta <= 0) return true;
    timespec pausa{time_t(falta / 1000000000), long(falta % 1000000000)};
    while (::nanosleep(&pausa, &pausa) != 0 && errno == EINTR) {
    }
    EstadoLectura ahora;
    if (!LeerEstado(fd, &ahora)) return false;
    // A whole margin passed since the last change.
    if (ahora == *estado) return true;
    *estado = ahora;
  }
  return false;
}

std::function<void(MomentoRecepcion, const QString&)>& GanchoRecepcion() {
  static std::function<void(MomentoRecepcion, const QString&)> gancho;
  return gancho;
}
void LlamarGancho(MomentoRecepcion momento, const QString& real) {
  if (GanchoRecepcion()) GanchoRecepcion()(momento, real);
}

// Why the path `real` (chosen as `ruta`), a regular file when it was
// checked, could not be opened, or proved no regular file once open: what
// it names now (a folder, a FIFO, nothing: it was swapped meanwhile), in
// the gate's own words for those kinds; else a refused permission, or the
// system's reason `numero`.
bool RechazarApertura(const QString& real, const QString& ruta, int numero, RechazoArchivo* rechazo) {
  const QString archivo = Nombre(ruta);
  const QByteArray nativa = QFile::encodeName(real);
  const QString tecnico = QStringLiteral("open: ") + QString::fromLocal8Bit(std::strerror(numero));
  struct stat datos {};
  if (::lstat(nativa.constData(), &datos) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return Rechazar(rechazo, MotivoRechazo::Inexistente, ruta, QStringLiteral("El archivo %1 no existe.").arg(archivo),
                      tecnico);
    }
  } else if (!S_ISREG(datos.st_mode)) {
    // A link is named by what it leads to.
    int modo = int(datos.st_mode);
    if (S_ISLNK(datos.st_mode)) modo = ::stat(nativa.constData(), &datos) == 0 ? int(datos.st_mode) : -1;
    return Rechazar(rechazo, MotivoRechazo::NoRegular, ruta, TextoNoRegular(archivo, modo), tecnico);
  }
  if (numero == EACCES || numero == EPERM || numero == 0) {
    return Rechazar(rechazo, MotivoRechazo::SinPermiso, ruta,
                    QStringLiteral("No tiene permiso para leer el archivo %1.").arg(archivo), tecnico);
  }
  return Rechazar(rechazo, MotivoRechazo::SinPermiso, ruta,
                  QStringLiteral("No se pudo leer el archivo %1. %2").arg(archivo, plataforma::TextoErrorSistema(numero)),
                  tecnico);
}

// A copy of the file that the application folder could not take (a full
// disk, a folder that refuses new files): said so, with the system's
// reason, never as a fault of the file.
bool RechazarCopia(const QString& ruta, const QString& motivo, const QString& detalle, RechazoArchivo* rechazo) {
  return Rechazar(rechazo, MotivoRechazo::SinCopia, ruta,
                  QStringLiteral("No se pudo copiar el archivo %1 en la carpeta del Sistema TALVO. %2")
                      .arg(Nombre(ruta), motivo),
                  detalle);
}

// Steps 1 and 2: what the path names, told with stat() before anything
// opens it (opening a FIFO waits for a writer, a device reads without end).
// `real` receives the regular file's own path, a link resolved.
bool RevisarRuta(const QString& ruta, QString* real, RechazoArchivo* rechazo) {
  const QString archivo = Nombre(ruta);
  const QByteArray nativa = QFile::encodeName(ruta);
  struct stat datos {};
  if (ruta.isEmpty() || ::lstat(nativa.constData(), &datos) != 0) {
    const int numero = ruta.isEmpty() ? ENOENT : errno;
    if (numero == ENOENT || numero == ENOTDIR) {
      return Rechazar(rechazo, MotivoRechazo::Inexistente, ruta,
                      QStringLiteral("El archivo %1 no existe.").arg(archivo), QStringLiteral("no existe"));
    }
    return Rechazar(rechazo, MotivoRechazo::SinPermiso, ruta,
                    QStringLiteral("No tiene permiso para leer el archivo %1.").arg(archivo),
                    QString::fromLocal8Bit(std::strerror(numero)));
  }
  char resuelta[PATH_MAX];
  if (::realpath(nativa.constData(), resuelta) == nullptr) {
    const int numero = errno;
    if (numero == EACCES) {
      return Rechazar(rechazo, MotivoRechazo::SinPermiso, ruta,
                      QStringLiteral("No tiene permiso para leer el archivo %1.").arg(archivo),
                      QStringLiteral("realpath: ") + QString::fromLocal8Bit(std::strerror(numero)));
    }
    // A link whose target is missing, or links that lead round in a loop.
    return Rechazar(rechazo, MotivoRechazo::NoRegular, ruta, TextoNoRegular(archivo, -1),
                    QStringLiteral("realpath: ") + QString::fromLocal8Bit(std::strerror(numero)));
  }
  *real = QFile::decodeName(resuelta);
  const bool existe = ::stat(resuelta, &datos) == 0;
  if (!existe || !S_ISREG(datos.st_mode)) {
    return Rechazar(rechazo, MotivoRechazo::NoRegular, ruta, TextoNoRegular(archivo, existe ? int(datos.st_mode) : -1),
                    QStringLiteral("no es un archivo regular"));
  }
  // O_NONBLOCK: should the path have become a FIFO meanwhile, the open
  // returns at once.
  const int fd = ::open(resuelta, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return RechazarApertura(*real, ruta, errno, rechazo);
  ::close(fd);
  // The journal of a file lies beside the file itself; beside the link too,
  // should an older reader have followed the link's name.
  if (HayCambiosPendientes(*real) || HayCambiosPendientes(ruta)) {
    return Rechazar(rechazo, MotivoRechazo::CambiosPendientes, ruta,
                    QStringLiteral("El archivo %1 no se puede leer: a su lado quedó un diario de cambios sin terminar "
                                   "(%1-journal o %1-wal), y leerlo modificaría el archivo. Cópielo de nuevo desde su "
                                   "origen, sin ese diario.")
                        .arg(archivo),
                    QStringLiteral("diario o registro pendiente al lado"));
  }
  if (datos.st_size == 0) {
    return Rechazar(rechazo, MotivoRechazo::NoEsBase, ruta,
                    QStringLiteral("El archivo %1 está vacío: no es una base de datos.").arg(archivo),
                    QStringLiteral("0 bytes"));
  }
  return true;
}

// Where the gate receives a file: a scratch name of the program's own in
// the application folder, new for each file.
QString NuevaRutaRecibida() {
  static std::atomic<int> contador = 0;
  for (;;) {
    const QString ruta = RutaEnCurso(
        plataforma::RutaAplicacion(QStringLiteral("archivo-%1-%2").arg(QCoreApplication::applicationPid()).arg(++contador)),
        kSufijoRecibido);
    if (TipoEnDisco(ruta) == TipoRuta::Inexistente) return ruta;
  }
}

// Steps 3 to 7 on the SQLite file `leido` (the scratch file of `recibido`,
// or the file itself read where it lies); `propio` when its bytes or its
// state are of the program's own record.
bool AbrirSqliteAjeno(const QString& leido, const QString& ruta, const Recibido& recibido, bool propio,
                      RechazoArchivo* rechazo) {
  QString detalle;
  int codigo = SQLITE_OK;
  // Step 4: each field of the header out of the format, with its own
  // reason.
  {
    QFile archivo(leido);
    const QByteArray cabecera = archivo.open(QIODevice::ReadOnly) ? archivo.read(kLargoCabecera) : QByteArray();
    detalle = MotivoCabeceraSqlite(cabecera, archivo.size());
  }
  if (!detalle.isEmpty()) {
    const bool noEsBase = detalle == QLatin1String("no es una base de datos");
    return Rechazar(rechazo, noEsBase ? MotivoRechazo::NoEsBase : MotivoRechazo::Danado, ruta,
                    QStringLiteral("El archivo %1 %2.").arg(Nombre(ruta), detalle), detalle);
  }
  HuellaArchivo antes;
  const bool conHuella = !recibido && TomarHuella(leido, &antes);
  if (!AbrirSqliteSoloLectura(leido, &detalle, &codigo)) {
    return Rechazar(rechazo, (codigo & 0xFF) == SQLITE_NOTADB ? MotivoRechazo::NoEsBase : MotivoRechazo::Danado, ruta,
                    (codigo & 0xFF) == SQLITE_NOTADB
                        ? QStringLiteral("El archivo %1 no es una base de datos.").arg(Nombre(ruta))
                        : TextoDanado(ruta),
                    detalle);
  }
  if (!AplicarLimitesArchivoAjeno(ConexionActiva, &detalle)) {
    return Rechazar(rechazo, MotivoRechazo::Danado, ruta,
                    QStringLiteral("No se pudo abrir el archivo %1.").arg(Nombre(ruta)), detalle);
  }
  switch (RevisarAbierto(ConexionActiva, leido, &detalle, &codigo, !propio)) {
    case Examen::Sana:
      break;
    case Examen::NoAdmitida:
      return Rechazar(rechazo, MotivoRechazo::NoAdmitido, ruta, TextoNoAdmitido(ruta), detalle);
    case Examen::Fallida:
      FijarRevision(rechazo, ruta, codigo, detalle);
      return Rechazar(rechazo, ruta);
  }
  // A file read where it lies is known again at its opening while it stays
  // in the state it passed in.
  if (conHuella) RecordarProbada(leido, antes, Revision::Completa);
  AbiertoActual() = {ruta, leido, propio, recibido};
  return true;
}

// The layout of esquema.sql, read once from an in-memory database made
// from it: what a backup of the current data version must hold
// (DisenoBaseLocal), and every table and index with its statement as a
// file made from the layout keeps it.
struct DisenoLocal {
  DisenoArchivo tablas;
  // By name folded to lower case: the kind ("table", "index") and the
  // statement as compared (TextoSentenciaComparado).
  QHash<QString, QPair<QString, QString>> objetos;
  // The columns of REAL affinity, as (table, column).
  QList<QPair<QString, QString>> reales;
  // The PRIMARY KEY of each table of `tablas` that has one.
  QList<ClaveDiseno> primarias;
};

DisenoLocal LeerDisenoLocal() {
  DisenoLocal diseno;
  const QString nombre = QStringLiteral("talvo_diseno_base");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (db.open()) {
      try {
        EjecutarGuion(nombre, GuionBaseLocal());
        QStringList tablas;
        {
          QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name, type, sql FROM sqlite_master "
                                                         "WHERE type IN ('table', 'index') AND sql IS NOT NULL "
                                                         "ORDER BY rowid"));
          while (q.next()) {
            diseno.objetos.insert(q.value(0).toString().toLower(),
                                  {q.value(1).toString(), TextoSentenciaComparado(q.value(2).toString())});
            if (q.value(1).toString() == QLatin1String("table") &&
                !q.value(0).toString().startsWith(QLatin1String("sqlite_"))) {
              tablas << q.value(0).toString();
            }
          }
        }
        for (const QString& tabla : tablas) {
          if (EsTablaSumasGuardadas(tabla)) continue;
          TablaDiseno t{tabla, {}};
          QSqlQuery c =
              EjecutarSqlEn(db, QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?)"), {tabla});
          while (c.next()) {
            const QString tipo = c.value(1).toString();
            const FormaColumna forma = tipo.contains(QLatin1String("INT")) || tipo.contains(QLatin1String("REAL"))
                                           ? FormaColumna::Numero
                                       : tipo.contains(QLatin1String("TEXT")) ? FormaColumna::Texto
                                                                              : FormaColumna::Cualquiera;
            t.columnas.push_back({c.value(0).toString(), forma, c.value(2).toInt() > 0});
            if (AfinidadReal(tipo)) diseno.reales.append({tabla, c.value(0).toString()});
          }
          bool numeroFila = false;
          const QStringList primaria = ClavePrimariaDe(db, tabla, &numeroFila);
          if (!primaria.isEmpty()) {
            // The layout's own spelling of each column.
            QStringList columnas;
            for (const QString& columna : primaria) {
              for (const ColumnaForma& c : t.columnas) {
                if (c.nombre.toLower() == columna) columnas << c.nombre;
              }
            }
            diseno.primarias.append({tabla, columnas, numeroFila});
          }
          diseno.tablas.push_back(std::move(t));
        }
      } catch (const ErrorBaseDatos& e) {
        plataforma::RegistrarDetalleTecnico(QStringLiteral("DisenoBaseLocal"), e.DetalleTecnico());
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return diseno;
}

const DisenoLocal& DisenoLocalLeido() {
  static const DisenoLocal diseno = LeerDisenoLocal();
  return diseno;
}

// The data versions whose files hold the whole present layout: 1, and 19
// (the same layout, stamped so by an older program).
bool EsDisenoCompleto(int version) { return version == 1 || version == 19; }

// Whether the tables and indexes of the file open on `db` are written as
// the layout writes them: each one a table or index of the layout, under
// its name, with its very statement (spaces aside). Then the file's
// defaults, NOT NULL, checks, keys, collations and indexes are the
// program's own, and so are what its writes meet. What the layout has and
// the file lacks is made at its opening (the layout's indexes, the kept
// sums), a UNIQUE index once the gate found no key it would refuse
// (FaltaClaveDiseno); the triggers were found to be the program's own
// already. False, with the first table or index that is not the layout's
// in `diferencia`, otherwise.
bool DisenoPropioEnArchivo(const QSqlDatabase& db, QString* diferencia) {
  const auto& objetos = DisenoLocalLeido().objetos;
  QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name, type, sql FROM main.sqlite_master "
                                                 "WHERE type IN ('table', 'index') AND sql IS NOT NULL"));
  while (q.next()) {
    const auto propio = objetos.constFind(q.value(0).toString().toLower());
    if (propio == objetos.cend() || propio->first != q.value(1).toString() ||
        propio->second != TextoSentenciaComparado(q.value(2).toString())) {
      *diferencia = q.value(1).toString() + QLatin1Char(' ') + q.value(0).toString();
      return false;
    }
  }
  return true;
}

// ---- The import stores ----------------------------------------------------------------------

// The layouts of the two stores' tables. Their values are as the outside
// systems wrote them and each reader checks those it uses; what ties a
// prescription together is its key, a whole number in every row of the four
// tables. The patient list has no key: only its rows' width is checked.
const DisenoArchivo& DisenoPrescripcion() {
  static const DisenoArchivo diseno = [] {
    const std::vector<ColumnaForma> receta{{QStringLiteral("RecId"), FormaColumna::Entero, true}};
    return DisenoArchivo{{QStringLiteral("TblReceta"), receta},
                         {QStringLiteral("TblPacientes"), receta},
                         {QStringLiteral("TblPrestaciones"), receta},
                         {QStringLiteral("TblSuministros"), receta}};
  }();
  return diseno;
}

const DisenoArchivo& DisenoExterna() {
  static const DisenoArchivo diseno{{QStringLiteral("TblPacientes"), {}}};
  return diseno;
}

const QString kArchivoPrescripcion = QStringLiteral("bdPrescripcion.db");
const QString kArchivoExterna = QStringLiteral("bdExterna.db");
const QString kEsquemaPrescripcion = QStringLiteral(":/datos/esquema_prescripcion.sql");

// The store `archivo` made with its empty tables when missing.
bool AsegurarAlmacen(const QString& ruta, const QString& recurso, QString* detalle) {
  if (TipoEnDisco(ruta) != TipoRuta::Inexistente) return true;
  return CrearBaseDesdeRecurso(ruta, recurso, detalle);
}

// What kept an import store from opening, for the user's sentence
// (TextoFallaAlmacen).
struct FallaAlmacen {
  // Missing, and it could not be made: `razon` says why.
  bool sinHacer = false;
  QString razon;
  // Its pages, its schema or its tables are not what the program wrote.
  bool danado = false;
  // Otherwise SQLite's code of the failure (a file in use, a folder that
  // refuses, a limit reached), or the gate's sentence in `razon`.
  int codigo = SQLITE_OK;
  // The failure `error` noted: its code, whether it is damage, and its
  // technical text in `detalle`.
  void Anotar(const QSqlError& error, QString* detalle);
};

// Whether SQLite's code says the file's own bytes do not hold together.
bool CodigoDeDano(int codigo) {
  const int primario = codigo & 0xFF;
  return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB || codigo == SQLITE_IOERR_READ ||
         codigo == SQLITE_IOERR_SHORT_READ;
}

void FallaAlmacen::Anotar(const QSqlError& error, QString* detalle) {
  *detalle = error.text();
  codigo = plataforma::CodigoSqlite(error);
  danado = CodigoDeDano(codigo);
}

// The review of a store open on `db` with the limits applied: plain tables,
// every page and index, the layout. `detalle` receives the technical text;
// `falla`, what the user is to be told.
bool RevisarAlmacen(const QSqlDatabase& db, const QString& ruta, const DisenoArchivo& diseno, QString* detalle,
                    FallaAlmacen* falla) {
  int codigo = SQLITE_OK;
  const Examen examen = RevisarAbierto(db, ruta, detalle, &codigo);
  if (examen != Examen::Sana) {
    // Code of the file's making in its schema is nothing the program wrote.
    falla->danado = examen == Examen::NoAdmitida || CodigoDeDano(codigo);
    falla->codigo = codigo;
    return false;
  }
  RechazoArchivo rechazo;
  if (!ComprobarDiseno(db, ruta, ruta, diseno, &rechazo)) {
    *detalle = rechazo.detalle;
    // Tables or rows out of the layout are damage of the program's own
    // file; a value too large for the limits is said as the gate says it.
    falla->danado = rechazo.motivo != MotivoRechazo::Excesivo;
    if (!falla->danado) falla->razon = rechazo.texto;
    return false;
  }
  return true;
}

// The store at `ruta` made when missing and found sound on the disk, before
// SQLite opens it for use.
bool PrepararAlmacen(const QString& ruta, const QString& recurso, QString* detalle, FallaAlmacen* falla) {
  if (!AsegurarAlmacen(ruta, recurso, &falla->razon)) {
    falla->sinHacer = true;
    *detalle = falla->razon;
    return false;
  }
  falla->razon.clear();
  const EstadoArchivoBase estado = ProbarArchivoBase(ruta, detalle, false, &falla->codigo);
  if (estado == EstadoArchivoBase::Sano) return true;
  falla->sinHacer = estado == EstadoArchivoBase::Inexistente;
  falla->danado = estado == EstadoArchivoBase::Danado;
  return false;
}

// What the user is told of the store `archivo` at `ruta` that did not open:
// not found only when it is missing and could not be made (and why); its
// damage (TextoAlmacenDanado) when it answered damaged; else that it could
// not be opened, and the cause.
QString TextoFallaAlmacen(const QString& archivo, const QString& ruta, const FallaAlmacen& falla) {
  const bool receta = archivo == kArchivoPrescripcion;
  if (falla.sinHacer) {
    const QString texto = receta ? QStringLiteral("No se encuentra la Base de Datos (bdPrescripcion).")
                                 : QStringLiteral("No se encuentra la Base de Datos (bdExterna).");
    return falla.razon.isEmpty() ? texto : texto + QStringLiteral("\r\r") + falla.razon;
  }
  if (falla.danado) return TextoAlmacenDanado(ruta);
  QString causa = falla.razon;
  if (causa.isEmpty()) {
    causa = PorLimites(falla.codigo) ? TextoFallaLectura(falla.codigo, ruta)
                                     : TextoEstado(EstadoArchivoBase::Inaccesible, falla.codigo);
  }
  return (receta ? QStringLiteral("No se pudo abrir la base de datos de prescripciones importadas (%1).")
                 : QStringLiteral("No se pudo abrir la base de datos de pacientes externos (%1)."))
             .arg(archivo) +
         QStringLiteral("\r\r") + causa;
}

// An import store on the shared connection, written by the program: a
// transaction a crash left in it is rolled back first; then it is opened
// with the limits of an outside file and reviewed as one.
bool AbrirAlmacen(const QString& archivo, const QString& recurso, const DisenoArchivo& diseno, QString* motivo) {
  NuevaConexion(QStringLiteral("QSQLITE"));
  AbiertoActual() = Abierto();
  const QString ruta = plataforma::RutaAplicacion(archivo);
  QString detalle;
  FallaAlmacen falla;
  bool abierto = PrepararAlmacen(ruta, recurso, &detalle, &falla);
  if (abierto) {
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    abierto = AbrirSqlite(db);
    if (!abierto) {
      falla.Anotar(db.lastError(), &detalle);
    }
  }
  abierto = abierto && AplicarLimitesArchivoAjeno(ConexionActiva, &detalle) &&
            RevisarAlmacen(ConexionActiva, ruta, diseno, &detalle, &falla);
  if (!abierto) {
    plataforma::RegistrarDetalleTecnico(archivo, detalle);
    NuevaConexion(QStringLiteral("QSQLITE"));
    if (motivo) *motivo = TextoFallaAlmacen(archivo, ruta, falla);
  }
  return abierto;
}

}  // namespace

// ---- Limits ------------------------------------------------------------------------------

LimitesArchivoAjeno LimitesArchivoVigentes() { return Vigentes(); }

void FijarLimitesArchivoAjeno(const LimitesArchivoAjeno& limites) { Vigentes() = limites; }

void RestablecerLimitesArchivoAjeno() { Vigentes() = {kPasosOmision, kMemoriaOmision, kLargoOmision}; }

void AplicarLimitesConexion(sqlite3* manejador) {
  const LimitesArchivoAjeno& limites = Vigentes();
  Presupuesto& presupuesto = PresupuestoActual();
  presupuesto.llamadas = 0;
  presupuesto.maximo = limites.pasos / kIntervaloProgreso;
  sqlite3_progress_handler(manejador, kIntervaloProgreso, AlAvanzar, &presupuesto);
  sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlComenzar, &presupuesto);
  sqlite3_limit(manejador, SQLITE_LIMIT_LENGTH, limites.largo);
  sqlite3_limit(manejador, SQLITE_LIMIT_SQL_LENGTH, kLargoSentencia);
  sqlite3_limit(manejador, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(manejador, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(manejador, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(manejador, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  // The page cache takes at most a quarter of the memory allowed, so that
  // the check of every page of a large file stays within it.
  const qint64 cache = std::min<qint64>(kCacheOmisionKiB, limites.memoria / 1024 / 4);
  sqlite3_exec(manejador,
               QByteArray("PRAGMA cache_size = -" + QByteArray::number(std::max<qint64>(cache, 64))).constData(),
               nullptr, nullptr, nullptr);
  sqlite3_exec(manejador, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  // CHECK constraints are run by the check (the opening of the live
  // database runs them too): with the schema untrusted they call only
  // harmless functions, and the budget ends one made never to finish.
}

bool AplicarLimitesArchivoAjeno(const QSqlDatabase& db, QString* detalle) {
  sqlite3* manejador = ManejadorSqlite(db);
  if (!manejador) {
    if (detalle) *detalle = QStringLiteral("la conexión no tiene un manejador de SQLite");
    return false;
  }
  AplicarLimitesConexion(manejador);
  const LimitesArchivoAjeno& limites = Vigentes();
  if (!gMemoriaLimitada) {
    gMemoriaAnterior = sqlite3_hard_heap_limit64(limites.memoria);
    gMemoriaLimitada = true;
  } else {
    sqlite3_hard_heap_limit64(limites.memoria);
  }
  return true;
}

void RetirarLimitesArchivoAjeno() {
  // The file received goes with the connection that read it (the callers
  // that use it afterwards keep their own pointer).
  AbiertoActual() = Abierto();
  if (!gMemoriaLimitada) return;
  sqlite3_hard_heap_limit64(gMemoriaAnterior);
  gMemoriaLimitada = false;
}

bool ArchivoSoloTablas(const QSqlDatabase& db, QString* detalle, int* codigo, const QString& esquema) {
  if (codigo) *codigo = SQLITE_OK;
  // A virtual table is listed as a table without pages of its own
  // (rootpage 0); a generated column is a hidden column of kind 2 (computed
  // when read) or 3 (stored); an index column of cid -2 is an expression.
  // Each question is asked only once the one before it has said the schema
  // holds nothing of its kind: the table-valued pragmas would read a
  // virtual table's definition. `esquema` is the program's own name of
  // the file on the connection, never a text from outside.
  // A question that could not be asked: SQLite's text and code.
  const auto fallida = [&](const QSqlQuery& q) {
    if (detalle) *detalle = q.lastError().text();
    if (codigo) *codigo = plataforma::CodigoSqlite(q.lastError());
    return false;
  };
  // The only triggers admitted are the program's own, word for word: those
  // that keep the ledgers' sums in the program's files and in every copy of
  // them (backups, closed years). They are checked first, by their text.
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'trigger'").arg(esquema))) {
      return fallida(q);
    }
    while (q.next()) {
      if (!EsDisparadorPropio(q.value(0).toString(), q.value(1).toString())) {
        if (detalle) *detalle = QStringLiteral("el archivo contiene trigger %1").arg(q.value(0).toString());
        return false;
      }
    }
  }
  const char* const preguntas[] = {
      "SELECT type, name FROM %1.sqlite_master "
      "WHERE type = 'view' OR (type = 'table' AND rootpage = 0) LIMIT 1",
      "SELECT 'tabla con columnas calculadas', m.name FROM %1.sqlite_master AS m, pragma_table_xinfo(m.name, '%1') AS c "
      "WHERE m.type = 'table' AND c.hidden IN (2, 3) LIMIT 1",
  };
  for (const char* pregunta : preguntas) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromUtf8(pregunta).arg(esquema))) return fallida(q);
    if (q.next()) {
      if (detalle)
        *detalle = QStringLiteral("el archivo contiene %1 %2").arg(q.value(0).toString(), q.value(1).toString());
      return false;
    }
  }
  // Indexes on expressions or with a condition: only the program's own,
  // word for word (those that list patients in order, which every copy of
  // the program's files holds).
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT m.name, m.sql FROM %1.sqlite_master AS m "
                             "WHERE m.type = 'index' AND (EXISTS (SELECT 1 FROM pragma_index_xinfo(m.name, '%1') AS x "
                             "WHERE x.cid = -2) OR EXISTS (SELECT 1 FROM pragma_index_list(m.tbl_name, '%1') AS l "
                             "WHERE l.name = m.name AND l.partial = 1))")
                  .arg(esquema))) {
    return fallida(q);
  }
  while (q.next()) {
    if (!EsIndicePropioExpresion(q.value(0).toString(), q.value(1).toString())) {
      if (detalle)
        *detalle = QStringLiteral("el archivo contiene índice sobre expresiones o con condición %1")
                       .arg(q.value(0).toString());
      return false;
    }
  }
  return true;
}

// ---- Layouts -------------------------------------------------------------------------------

const DisenoArchivo& DisenoBaseLocal() { return DisenoLocalLeido().tablas; }

const QList<ClaveDiseno>& ClavesPrimariasDiseno() { return DisenoLocalLeido().primarias; }

DisenoArchivo DisenoRespaldo(int version) {
  if (EsDisenoCompleto(version)) return DisenoBaseLocal();
  const auto numero = [](const char* nombre, bool clave = false) {
    return ColumnaForma{QString::fromLatin1(nombre), FormaColumna::Numero, clave};
  };
  DisenoArchivo diseno{{QStringLiteral("TblMovimientoBot"), {numero("MvbId")}},
                       {QStringLiteral("TblAdministrativos"), {numero("AdmVer")}}};
  if (version < 15 || version > 18) return diseno;
  // What the checks of a closed year read of an older file before its
  // upgrade. A file of data version 15 marks its open year by GesSts.
  diseno[1].columnas.push_back({QStringLiteral("AdmCod"), FormaColumna::Cualquiera, false});
  diseno.push_back({QStringLiteral("TblGestion"),
                    {numero("GesId", true), numero("GesNro"), numero(version == 15 ? "GesSts" : "GesAct")}});
  diseno.push_back({QStringLiteral("TblIMMs"), {numero("IMMNro"), numero("GesId")}});
  diseno.push_back({QStringLiteral("TblFOPOs"), {numero("FOPONro"), numero("GesId")}});
  diseno.push_back({QStringLiteral("TblCPTs"), {numero("CPTNro"), numero("GesId")}});
  return diseno;
}

bool TablaEnForma(const QString& tabla, const std::vector<ColumnaForma>& columnas, QString* detalle) {
  const long long filas = FilasFueraDeForma(ConexionActiva, tabla, columnas);
  if (filas > 0) {
    if (detalle) *detalle = QStringLiteral("tabla %1: %2 fila(s) fuera de su forma").arg(tabla).arg(filas);
    return false;
  }
  const QList<ArbolTabla> arbol = ArbolesDe(ConexionActiva, tabla);
  if (arbol.isEmpty()) {
    if (detalle) *detalle = QStringLiteral("tabla %1 sin árbol de páginas").arg(tabla);
    return false;
  }
  return FilasCabenEnTablas(ArchivoConexion(ConexionActiva), arbol, detalle);
}

bool FilasCabenEnTablas(const QString& ruta, const QList<ArbolTabla>& tablas, QString* detalle, bool* excesivo) {
  if (excesivo) *excesivo = false;
  CabeceraSqlite cabecera;
  if (!AbrirCabeceraSqlite(ruta, &cabecera, detalle)) return false;
  const qint64 util = cabecera.pagina - cabecera.reservado;
  bool bien = true;
  // The smallest usable part of a page the format allows.
  if (util < kUtilMinimo) {
    Explicar(detalle, QStringLiteral("espacio reservado por página no válido"));
    bien = false;
  } else {
    LectorArboles lector(cabecera, Vigentes().largo);
    for (const ArbolTabla& tabla : tablas) {
      if (!lector.Recorrer(tabla, detalle)) {
        if (excesivo) *excesivo = lector.Excesivo();
        bien = false;
        break;
      }
    }
  }
  ::close(cabecera.descriptor);
  return bien;
}

// ---- The gate ------------------------------------------------------------------------------

// ---- Received files --------------------------------------------------------------------------

ArchivoRecibido::ArchivoRecibido(const QString& elegido, const QString& ruta, bool jet)
    : elegido_(elegido), ruta_(ruta), jet_(jet) {}

ArchivoRecibido::~ArchivoRecibido() {
  if (!tomado_) BorrarArchivoTemporal(ruta_);
}

Recibido ArchivoAjenoRecibido() { return ConexionActiva.isOpen() ? AbiertoActual().recibido : Recibido(); }

void FijarGanchoRecepcion(std::function<void(MomentoRecepcion, const QString&)> gancho) {
  GanchoRecepcion() = std::move(gancho);
}

void FijarTiemposEnSegundos(bool enSegundos) { TiemposEnSegundos() = enSegundos; }

namespace {

// Step 3: the bytes of the regular file `real` (chosen as `ruta`) read once
// into a new scratch file; a Jet file's tables and rows into a new SQLite
// file. The read begins once the file's last change lies a margin in the
// past (EsperarAsentado), and a file whose state is not the same after the
// read, the time of its last change of state included, changed meanwhile
// and is refused. The hash of the bytes is taken on the way only when a
// backup of the program's own record has their length. False, with the
// reason in `rechazo` (the shared connection left as it was), on any
// failure; nothing of the scratch file is left then.
bool Recibir(const QString& real, const QString& ruta, Recibido* recibido, RechazoArchivo* rechazo) {
  const QString archivo = Nombre(ruta);
  const QString destino = NuevaRutaRecibida();
  BorrarArchivoTemporal(destino);
  const QString cambiado =
      QStringLiteral("El archivo %1 cambió mientras el Sistema TALVO lo leía. Espere a que termine lo que lo está "
                     "escribiendo y vuelva a intentarlo.")
          .arg(archivo);
  LlamarGancho(MomentoRecepcion::AntesDeAbrir, real);
  const int entrada = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (entrada < 0) return RechazarApertura(real, ruta, errno, rechazo);
  EstadoLectura antes;
  int modo = 0;
  if (!LeerEstado(entrada, &antes, &modo)) {
    const int numero = errno;
    ::close(entrada);
    if (modo != 0) {
      return Rechazar(rechazo, MotivoRechazo::NoRegular, ruta, TextoNoRegular(archivo, modo),
                      QStringLiteral("no es un archivo regular al abrirlo"));
    }
    return RechazarApertura(real, ruta, numero, rechazo);
  }
  ::fcntl(entrada, F_SETFL, ::fcntl(entrada, F_GETFL) & ~O_NONBLOCK);
  if (!EsperarAsentado(entrada, &antes)) {
    ::close(entrada);
    return Rechazar(rechazo, MotivoRechazo::Cambiado, ruta, cambiado,
                    QStringLiteral("el archivo cambiaba antes de la lectura"));
  }
  const bool jet = plataforma::DetectarTipoArchivoBase(real) == plataforma::TipoArchivoBase::Jet;
  if (jet) {
    // The Jet reader reads the file itself; what it wrote is received. The
    // file is held open meanwhile, so that a change to it is seen as well.
    QString error;
    QString razonCopia;
    const bool copiado = plataforma::CopiarJetASqlite(real, destino, &error, AvisarAvance, &razonCopia);
    // The reader opened the path again: it must still name the file held.
    EstadoLectura despues;
    struct stat enRuta {};
    const bool igual = LeerEstado(entrada, &despues) && despues == antes &&
                       ::stat(QFile::encodeName(real).constData(), &enRuta) == 0 &&
                       enRuta.st_dev == antes.dispositivo && enRuta.st_ino == antes.nodo;
    ::close(entrada);
    if (!copiado) {
      BorrarArchivoTemporal(destino);
      if (!razonCopia.isEmpty()) return RechazarCopia(ruta, razonCopia, error, rechazo);
      if (igual) {
        return Rechazar(rechazo, MotivoRechazo::Danado, ruta,
                        QStringLiteral("El archivo %1 no se pudo leer. %2").arg(archivo, error), error);
      }
    }
    if (!igual) {
      BorrarArchivoTemporal(destino);
      return Rechazar(rechazo, MotivoRechazo::Cambiado, ruta, cambiado,
                      QStringLiteral("el archivo cambió durante la lectura"));
    }
    *recibido = std::make_shared<ArchivoRecibido>(ruta, destino, true);
    return true;
  }
  const int salida = ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (salida < 0) {
    const int numero = errno;
    ::close(entrada);
    return RechazarCopia(ruta, plataforma::TextoErrorSistema(numero),
                         destino + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)), rechazo);
  }
  const bool conHuella = HayCopiaPropiaDeLargo(qint64(antes.tamano));
  HashContenido hash;
  QByteArray bloque(int(kBloqueRecepcion), Qt::Uninitialized);
  qint64 leidos = 0;
  int numero = 0;
  bool escrita = true;
  for (;;) {
    const ssize_t n = ::read(entrada, bloque.data(), size_t(bloque.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      numero = errno;
      break;
    }
    if (n == 0) break;
    if (conHuella) hash.Agregar(bloque.constData(), n);
    for (ssize_t escrito = 0; escrito < n;) {
      const ssize_t m = ::write(salida, bloque.constData() + escrito, size_t(n - escrito));
      if (m < 0 && errno == EINTR) continue;
      if (m < 0) {
        numero = errno;
        escrita = false;
        break;
      }
      escrito += m;
    }
    if (!escrita) break;
    leidos += n;
    LlamarGancho(MomentoRecepcion::BloqueLeido, real);
    AvisarAvance();
  }
  EstadoLectura despues;
  const bool igual = LeerEstado(entrada, &despues) && despues == antes && leidos == qint64(antes.tamano);
  ::close(entrada);
  if (::close(salida) != 0 && escrita && numero == 0) {
    numero = errno;
    escrita = false;
  }
  if (numero != 0) {
    BorrarArchivoTemporal(destino);
    const QString tecnico = QString::fromLocal8Bit(std::strerror(numero));
    if (!escrita) return RechazarCopia(ruta, plataforma::TextoErrorSistema(numero), destino + QStringLiteral(": ") + tecnico, rechazo);
    return Rechazar(rechazo, MotivoRechazo::SinPermiso, ruta,
                    QStringLiteral("No se pudo leer el archivo %1. %2")
                        .arg(archivo, plataforma::TextoErrorSistema(numero)),
                    tecnico);
  }
  if (!igual) {
    BorrarArchivoTemporal(destino);
    return Rechazar(rechazo, MotivoRechazo::Cambiado, ruta, cambiado,
                    QStringLiteral("el archivo cambió durante la lectura"));
  }
  *recibido = std::make_shared<ArchivoRecibido>(ruta, destino, false);
  if (conHuella) (*recibido)->FijarPropio(EsCopiaPropia(leidos, hash.Final()));
  return true;
}

// Steps 1 to 7: received (or, `enSuLugar`, read where it lies, as the
// program's own closed year's file recorded by its state), then opened.
bool AbrirAjeno(const QString& ruta, bool enSuLugar, RechazoArchivo* rechazo) {
  // Whatever the shared connection held is closed first.
  NuevaConexion(QStringLiteral("QSQLITE"));
  if (rechazo) *rechazo = RechazoArchivo();
  QString real;
  if (!RevisarRuta(ruta, &real, rechazo)) return false;
  if (enSuLugar && EsGestionPropia(real) &&
      plataforma::DetectarTipoArchivoBase(real) == plataforma::TipoArchivoBase::Sqlite) {
    return AbrirSqliteAjeno(real, ruta, Recibido(), true, rechazo);
  }
  Recibido recibido;
  if (!Recibir(real, ruta, &recibido, rechazo)) return false;
  return AbrirSqliteAjeno(recibido->Ruta(), ruta, recibido, recibido->Propio(), rechazo);
}

// A statement on the outside file open on the shared connection that
// failed (FijarLectura), as the gate's refusal of that file.
bool RechazarLectura(const ErrorBaseDatos& e, RechazoArchivo* rechazo) {
  const QString elegido = AbiertoActual().elegido;
  FijarLectura(rechazo, elegido, e);
  return Rechazar(rechazo, elegido);
}

// A file open on the shared connection refused for the rows of its table
// `tabla`: `rechazo` set, the connection left as it is.
bool FijarPorTabla(MotivoRechazo motivo, const QString& tabla, const QString& texto, const QString& detalle,
                   RechazoArchivo* rechazo) {
  Fijar(rechazo, motivo, texto, detalle);
  if (rechazo) rechazo->tabla = tabla;
  return false;
}

// Whether the ledgers of the backup or closed year open on the shared
// connection fit the kept sums that a restore, a recovery or an opening
// makes of them (SumasGuardadasCaben): a file whose sums would not fit is
// refused here, before anything is asked, rather than failing half-way
// later. With `comoDiseno` (its rows are to be brought into the layout,
// SeLlevaAlDiseno) the quantities are summed as the layout will hold them.
// A file without the ledgers' columns (an older layout before its upgrade)
// is not looked at.
bool SumasCabenEnAbierto(bool comoDiseno, RechazoArchivo* rechazo) {
  QString libro;
  QString suma;
  try {
    if (SumasGuardadasCaben(ConexionActiva, &libro, &suma, comoDiseno)) return true;
  } catch (const ErrorBaseDatos& e) {
    // A table or column of the ledgers missing: the program's own words.
    if (e.CodigoSqlite() < 0) return true;
    return RechazarLectura(e, rechazo);
  }
  const QString elegido = AbiertoActual().elegido;
  FijarPorTabla(MotivoRechazo::Excesivo, libro,
                QStringLiteral("El archivo %1 no es válido: las cantidades de la tabla %2 suman más de lo que el "
                               "Sistema TALVO puede guardar (%3).")
                    .arg(Nombre(elegido), libro, suma),
                QStringLiteral("%1: %2 fuera del rango de los números enteros").arg(libro, suma), rechazo);
  return Rechazar(rechazo, elegido);
}

// Whether every number of the file open on the shared connection (a backup
// or closed year, or a file the program brought to the layout), named
// `ruta` in the refusal's text, keeps its value in the layout's column of
// its name, whatever the file's data version: a column the layout declares
// REAL turns an integer into a real, which holds every whole number up to
// 2^53 but rounds some beyond it (9007199254740993 becomes
// 9007199254740992.0). Such a value is refused, naming its table, its
// column and the value, rather than kept rounded. Only a column the file
// declares of another affinity can hold an integer (one of REAL affinity
// hands every number over as a real), and of it only the rows whose value
// would change are read. No other change of class changes a value: a
// backup of the whole layout, whose rows are brought into it, has each
// column hold values of its own class (step 8), and SQLite turns a real
// into an INTEGER column's integer only when it is that integer exactly.
// The connection is left as it is.
bool ValoresCabenEnArchivo(const QString& ruta, RechazoArchivo* rechazo) {
  try {
    for (const auto& [tabla, columna] : DisenoLocalLeido().reales) {
      const QVariant tipo =
          ValorSql(QStringLiteral("SELECT type FROM pragma_table_info(?, 'main') WHERE name = ? COLLATE NOCASE"),
                   {tabla, columna});
      if (!tipo.isValid() || AfinidadReal(tipo.toString())) continue;
      const QVariant valor = ValorSql(QStringLiteral("SELECT a.%2 FROM main.%1 AS a WHERE typeof(a.%2) = 'integer' "
                                                     "AND CAST(a.%2 AS REAL) <> a.%2 LIMIT 1")
                                          .arg(tabla, columna));
      if (!valor.isValid()) continue;
      return FijarPorTabla(MotivoRechazo::Excesivo, tabla,
                           QStringLiteral("El archivo %1 no es válido: la tabla %2 tiene en la columna %3 el valor "
                                          "%4, que el Sistema TALVO no puede guardar sin redondearlo.")
                               .arg(Nombre(ruta), tabla, columna, valor.toString()),
                           QStringLiteral("%1.%2: %3 no cabe exacto en un número real")
                               .arg(tabla, columna, valor.toString()),
                           rechazo);
    }
  } catch (const ErrorBaseDatos& e) {
    return FijarLectura(rechazo, ruta, e);
  }
  return true;
}

// Whether every row of the file open on the shared connection (a backup or
// closed year, or a file the program brought to the layout), named `ruta`
// in the refusal's text, is one the layout's keys take (FaltaClaveDiseno):
// the file may lack the key (an older layout keeps its tables without one),
// which its opening, its upgrade or the layout its rows are brought into
// would make and fail on, or keep the file's rows under and refuse the next
// time the file comes in. Refused naming the table and the row; the clause
// alone goes to `rechazo->clave`. The connection is left as it is.
bool ClavesEnArchivo(const QString& ruta, RechazoArchivo* rechazo) {
  QString tabla;
  QString clave;
  FaltaClave falta = FaltaClave::Ninguna;
  try {
    falta = FaltaClaveDiseno(&tabla, &clave);
  } catch (const ErrorBaseDatos& e) {
    return FijarLectura(rechazo, ruta, e);
  }
  if (falta == FaltaClave::Ninguna) return true;
  const bool repetida = falta == FaltaClave::Repetida;
  const QString causa =
      repetida ? QStringLiteral("la tabla %1 tiene más de una fila con %2, y el Sistema TALVO admite solo una.")
                     .arg(tabla, clave)
               : QStringLiteral("la tabla %1 tiene una fila con %2, y el Sistema TALVO admite allí solo números "
                                "enteros.")
                     .arg(tabla, clave);
  FijarPorTabla(MotivoRechazo::FueraDeDiseno, tabla,
                QStringLiteral("El archivo %1 no es válido: %2").arg(Nombre(ruta), causa),
                (repetida ? QStringLiteral("tabla %1: más de una fila con %2")
                          : QStringLiteral("tabla %1: %2 no es un número entero"))
                    .arg(tabla, clave),
                rechazo);
  if (rechazo) rechazo->clave = causa;
  return false;
}

// Whether the rows of the backup or closed year open on the shared
// connection (data version `version`) are brought into a new file of the
// layout (TrasplanteFilas.h) before anything uses them: a Jet file's, by
// the restore itself; a received file of the whole layout (data version 1
// or 19) whose tables or indexes are not written as the layout writes them
// (DisenoPropioEnArchivo: a default, a NOT NULL, a check, a collation, a
// function or an index of its own), so that what the program would write
// into it cannot fail there or mean something else, or whose texts are of
// another encoding than the program's, `codificacion` (SQLite attaches no
// such file to the program's: the prescription store could not be attached
// to it). An older layout is brought by its upgrade instead. `diferencia`
// receives why, for the log. Throws ErrorBaseDatos on a failing statement.
bool SeLlevaAlDiseno(int version, const QString& codificacion, QString* diferencia) {
  const Abierto abierto = AbiertoActual();
  if (!abierto.recibido || !EsDisenoCompleto(version)) return false;
  if (abierto.recibido->Jet()) return true;
  if (codificacion != QLatin1String("UTF-8")) {
    *diferencia = QStringLiteral("texto en ") + codificacion;
    return true;
  }
  return !DisenoPropioEnArchivo(ConexionActiva, diferencia);
}

// Whether the text encoding `codificacion` of a file of data version
// `version` is one the program can bring to its layout: an older layout (15
// to 18) is upgraded where it lies, keeping its encoding, and SQLite
// attaches no file of another encoding to it (the prescription store could
// not be attached once it is used). One in UTF-16 is refused here, saying
// so; a file of the whole layout is brought into the program's encoding
// instead (SeLlevaAlDiseno), and a Jet file's rows were read into a file of
// the program's own.
bool CodificacionActualizable(int version, const QString& codificacion, RechazoArchivo* rechazo) {
  if (version < 15 || version > 18 || codificacion == QLatin1String("UTF-8")) return true;
  const QString elegido = AbiertoActual().elegido;
  return Rechazar(rechazo, MotivoRechazo::NoAdmitido, elegido,
                  QStringLiteral("El archivo %1 guarda sus textos en %2, y el Sistema TALVO solo actualiza archivos "
                                 "de versiones anteriores que los guardan en UTF-8.")
                      .arg(Nombre(elegido), codificacion),
                  QStringLiteral("versión %1 con texto en %2").arg(version).arg(codificacion));
}

// A received backup or closed year whose rows SeLlevaAlDiseno brings into
// the layout here (a Jet file's are brought by the restore itself): its
// rows are brought into a new file of the layout (TrasplantarFilas) in the
// application folder, which takes the received copy's place and is opened
// and checked as the copy was. A row the layout refuses refuses the file,
// naming table and row; a new file the folder cannot take (a full disk) is
// said so, with the system's reason, as the received copy's would be.
bool LlevarAlDiseno(int version, const QString& diferencia, RechazoArchivo* rechazo) {
  const Abierto abierto = AbiertoActual();
  plataforma::RegistrarDetalleTecnico(
      QStringLiteral("ArchivoAjeno"),
      abierto.elegido + QStringLiteral(": llevado al diseño (") + diferencia + QStringLiteral(")"));
  const Recibido origen = abierto.recibido;
  // The outside file's connection and its limits go first: the new file is
  // the program's own, written on a connection of its own.
  NuevaConexion(QStringLiteral("QSQLITE"));
  AbiertoActual() = Abierto();
  const QString destino = NuevaRutaRecibida();
  FallaArchivo falla;
  bool filaRechazada = false;
  if (!TrasplantarFilas(origen->Ruta(), destino, &falla, &filaRechazada)) {
    if (!filaRechazada) return RechazarCopia(abierto.elegido, falla.motivo, falla.motivo, rechazo);
    return Rechazar(rechazo, MotivoRechazo::FueraDeDiseno, abierto.elegido,
                    QStringLiteral("El archivo %1 no es válido: sus filas no caben en el diseño de la base de datos "
                                   "del Sistema TALVO. %2")
                        .arg(Nombre(abierto.elegido), falla.motivo),
                    falla.motivo);
  }
  const Recibido llevado = std::make_shared<ArchivoRecibido>(abierto.elegido, destino, false);
  return AbrirSqliteAjeno(destino, abierto.elegido, llevado, false, rechazo) &&
         RevisarDisenoArchivo(DisenoRespaldo(version), rechazo);
}

}  // namespace

bool AbrirBaseArchivo(const QString& ruta, RechazoArchivo* rechazo) { return AbrirAjeno(ruta, false, rechazo); }

bool RevisarDisenoArchivo(const DisenoArchivo& diseno, RechazoArchivo* rechazo) {
  const Abierto abierto = AbiertoActual();
  // Every table and column is looked for in any file; the rows of a file of
  // the program's own record are not read again one by one (that reading is
  // as long as a check of every page).
  if (!ComprobarDiseno(ConexionActiva, abierto.leido, abierto.elegido, diseno, rechazo, !abierto.propio)) {
    return Rechazar(rechazo, abierto.elegido);
  }
  return true;
}

bool DisenoEnArchivoAbierto(const QString& nombre, bool filas, RechazoArchivo* rechazo) {
  const QString leido = ArchivoConexion(ConexionActiva);
  if (filas) {
    return ClavesEnArchivo(nombre, rechazo) &&
           ComprobarDiseno(ConexionActiva, leido, nombre, DisenoBaseLocal(), rechazo) &&
           ValoresCabenEnArchivo(nombre, rechazo);
  }
  DisenoArchivo diseno = DisenoBaseLocal();
  for (TablaDiseno& tabla : diseno) {
    for (ColumnaForma& columna : tabla.columnas) columna = {columna.nombre, FormaColumna::Cualquiera, false};
  }
  return ComprobarDiseno(ConexionActiva, leido, nombre, diseno, rechazo);
}

bool AbrirArchivoAjeno(const QString& ruta, const DisenoArchivo& diseno, RechazoArchivo* rechazo) {
  return AbrirBaseArchivo(ruta, rechazo) && RevisarDisenoArchivo(diseno, rechazo);
}

bool AbrirRespaldoAjeno(const QString& ruta, int* version, RechazoArchivo* rechazo, bool enSuLugar) {
  *version = 0;
  if (!AbrirAjeno(ruta, enSuLugar, rechazo)) return false;
  try {
    *version = ObtenerVersionDatos();
  } catch (const ErrorBaseDatos&) {
    // No facility row, or no such table: the layout check says which.
    *version = 0;
  }
  // A file of the program's own record holds what the program wrote.
  const bool propio = AbiertoActual().propio;
  const QString elegido = AbiertoActual().elegido;
  if (!propio && !ClavesEnArchivo(elegido, rechazo)) return Rechazar(rechazo, elegido);
  if (!RevisarDisenoArchivo(DisenoRespaldo(*version), rechazo)) return false;
  if (propio) return true;
  QString diferencia;
  bool llevar = false;
  try {
    const QString codificacion = ValorSql(QStringLiteral("PRAGMA main.encoding")).toString();
    if (!CodificacionActualizable(*version, codificacion, rechazo)) return false;
    llevar = SeLlevaAlDiseno(*version, codificacion, &diferencia);
  } catch (const ErrorBaseDatos& e) {
    return RechazarLectura(e, rechazo);
  }
  if (!SumasCabenEnAbierto(llevar, rechazo)) return false;
  if (!ValoresCabenEnArchivo(elegido, rechazo)) return Rechazar(rechazo, elegido);
  return !llevar || AbiertoActual().recibido->Jet() || LlevarAlDiseno(*version, diferencia, rechazo);
}

bool RechazoSinLeer(const RechazoArchivo& rechazo) {
  switch (rechazo.motivo) {
    case MotivoRechazo::Inexistente:
    case MotivoRechazo::NoRegular:
    case MotivoRechazo::SinPermiso:
    case MotivoRechazo::Cambiado:
    case MotivoRechazo::SinCopia:
      return !rechazo.texto.isEmpty();
    default:
      return false;
  }
}

QString ConMotivo(const QString& mensaje, const RechazoArchivo& rechazo) {
  if (RechazoSinLeer(rechazo)) return rechazo.texto;
  return rechazo.texto.isEmpty() ? mensaje : mensaje + QStringLiteral("\r\r") + rechazo.texto;
}

int ChequeosCompletosArchivoAjeno() { return RevisionesPaginas(); }

QString ArchivoAjenoLeido() { return ConexionActiva.isOpen() ? AbiertoActual().leido : QString(); }

QString TextoFallaLectura(int codigoSqlite, const QString& ruta) {
  const QString archivo = Nombre(ruta);
  switch (codigoSqlite & 0xFF) {
    case SQLITE_TOOBIG:
      return QStringLiteral("El archivo %1 contiene un valor demasiado grande para el Sistema TALVO.").arg(archivo);
    case SQLITE_INTERRUPT:
      return QStringLiteral(
                 "La lectura del archivo %1 se detuvo porque tardaba demasiado: no es un archivo que el "
                 "Sistema TALVO pueda leer.")
          .arg(archivo);
    case SQLITE_NOMEM:
      return QStringLiteral("El archivo %1 necesita más memoria de la que el Sistema TALVO permite para leerlo.")
          .arg(archivo);
    default:
      return TextoDanado(ruta);
  }
}

// ---- The import stores -----------------------------------------------------------------------

bool AbrirBaseExterna(QString* motivo) {
  return AbrirAlmacen(kArchivoExterna, QStringLiteral(":/datos/esquema_externa.sql"), DisenoExterna(), motivo);
}

bool AbrirBasePrescripcion(QString* motivo) {
  return AbrirAlmacen(kArchivoPrescripcion, kEsquemaPrescripcion, DisenoPrescripcion(), motivo);
}

bool AdjuntarBasePrescripcion(const QString& alias, QString* motivo) {
  const QString ruta = plataforma::RutaAplicacion(kArchivoPrescripcion);
  QString detalle;
  FallaAlmacen falla;
  bool sano = PrepararAlmacen(ruta, kEsquemaPrescripcion, &detalle, &falla);
  if (sano) {
    // Reviewed on a connection of its own, as AbrirBasePrescripcion does on
    // the shared one.
    const QString nombre = QStringLiteral("talvo_revision_almacen");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
      db.setDatabaseName(ruta);
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
      sano = AbrirSqlite(db);
      if (!sano) {
        falla.Anotar(db.lastError(), &detalle);
      }
      sano = sano && AplicarLimitesArchivoAjeno(db, &detalle) &&
             RevisarAlmacen(db, ruta, DisenoPrescripcion(), &detalle, &falla);
      db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    RetirarLimitesArchivoAjeno();
  }
  const auto rechazar = [&] {
    plataforma::RegistrarDetalleTecnico(kArchivoPrescripcion, detalle);
    if (motivo) *motivo = TextoFallaAlmacen(kArchivoPrescripcion, ruta, falla);
    return false;
  };
  if (!sano) return rechazar();
  QSqlQuery q(ConexionActiva);
  // The alias is the program's own name; the path is bound.
  if (!q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + alias)) {
    detalle = q.lastError().text();
    falla.codigo = plataforma::CodigoSqlite(q.lastError());
    return rechazar();
  }
  q.addBindValue(ruta);
  if (!q.exec()) {
    falla.Anotar(q.lastError(), &detalle);
    return rechazar();
  }
  q.finish();
  // Nothing but tables may run inside the live database's transactions.
  if (!ArchivoSoloTablas(ConexionActiva, &detalle, nullptr, alias)) {
    SepararBase(alias);
    falla.danado = true;
    return rechazar();
  }
  if (motivo) motivo->clear();
  return true;
}

void SepararBase(const QString& alias) {
  if (!ConexionActiva.isOpen()) return;
  QSqlQuery q(ConexionActiva);
  if (!q.exec(QStringLiteral("DETACH DATABASE ") + alias)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("DETACH ") + alias, q.lastError().text());
  }
}

QString TextoAlmacenDanado(const QString& ruta) {
  // Only the stores of the application folder themselves.
  const QString canonica = QFileInfo(ruta).canonicalFilePath();
  const auto es = [&](const QString& almacen) {
    return !canonica.isEmpty() && canonica == QFileInfo(plataforma::RutaAplicacion(almacen)).canonicalFilePath();
  };
  const QString carpeta = QDir::toNativeSeparators(plataforma::CarpetaAplicacion());
  if (es(kArchivoPrescripcion)) {
    return QStringLiteral(
               "La base de datos de prescripciones importadas (%1) está dañada; la base de datos del Sistema TALVO "
               "no está afectada. Puede registrar el recetario/recibo sin la prescripción importada. Para volver a "
               "importar prescripciones, saque el archivo %1 de la carpeta %2 y guárdelo en otro lugar: el sistema "
               "creará una base de prescripciones nueva, vacía, en la que podrá importar otra vez el archivo de "
               "prescripciones (*.pre).")
        .arg(kArchivoPrescripcion, carpeta);
  }
  if (es(kArchivoExterna)) {
    return QStringLiteral(
               "La base de datos de pacientes externos (%1) está dañada; la base de datos del Sistema TALVO no está "
               "afectada. Para volver a usar la lista de pacientes externos, saque el archivo %1 de la carpeta %2 y "
               "guárdelo en otro lugar: el sistema creará una base de pacientes externos nueva, vacía, en la que "
               "podrá importar otra vez el archivo de pacientes (*.lis).")
        .arg(kArchivoExterna, carpeta);
  }
  return QString();
}
