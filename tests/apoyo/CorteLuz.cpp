#include "apoyo/CorteLuz.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace apoyo {

namespace {

// What the disk surely holds of one file.
struct EstadoArchivo {
  bool nombreEnDisco = false;  // its name survives a cut
  bool existe = false;         // it is there now
  QByteArray contenido;        // what a cut leaves in it
};

// The recording, shared by every connection while a CorteLuz lives.
struct Registro {
  std::mutex mutex;
  QString carpeta;  // canonical, with its final "/"
  QHash<QString, EstadoArchivo> archivos;
  // Names made or removed since the folder's last flush.
  QSet<QString> pendientes;
};

Registro* registro = nullptr;
sqlite3_vfs capa;
// The system's own layer, kept past the recording: a connection opened
// through the layer keeps calling it.
sqlite3_vfs* real = nullptr;

bool Vigilado(const char* nombre) {
  return nombre && registro && QString::fromUtf8(nombre).startsWith(registro->carpeta);
}

QByteArray LeerDisco(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ExisteEnDisco(const QString& ruta) {
  struct stat datos {};
  return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0;
}

// The state of a file seen for the first time: one already there counts as
// on the disk as it is.
EstadoArchivo& Estado(const QString& ruta) {
  auto it = registro->archivos.find(ruta);
  if (it == registro->archivos.end()) {
    EstadoArchivo e;
    e.existe = ExisteEnDisco(ruta);
    e.nombreEnDisco = e.existe;
    if (e.existe) e.contenido = LeerDisco(ruta);
    it = registro->archivos.insert(ruta, e);
  }
  return *it;
}

// The folder reaches the disk: every name made or removed since is final.
void VaciarCarpeta() {
  for (const QString& ruta : std::as_const(registro->pendientes)) {
    auto it = registro->archivos.find(ruta);
    if (it == registro->archivos.end()) continue;
    if (it->existe) {
      it->nombreEnDisco = true;
    } else {
      registro->archivos.erase(it);
    }
  }
  registro->pendientes.clear();
}

// A file of the layer: its own part first, the system's file after it.
struct Archivo {
  const sqlite3_io_methods* metodos;
  char ruta[512];  // empty when the file is not watched
  bool vaciaCarpeta;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(Archivo) % 8 == 0, "the system's file follows aligned");

Archivo* De(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return De(f)->Real(); }

int Cerrar(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Leer(sqlite3_file* f, void* b, int n, sqlite3_int64 d) { return Real(f)->pMethods->xRead(Real(f), b, n, d); }
int Escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 d) {
  return Real(f)->pMethods->xWrite(Real(f), b, n, d);
}
int Truncar(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int Tamano(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Bloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xLock(Real(f), n); }
int Desbloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xUnlock(Real(f), n); }
int Reservado(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int MapaShm(sqlite3_file* f, int i, int t, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, t, e, p);
}
int BloqueoShm(sqlite3_file* f, int d, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), d, n, fl); }
void BarreraShm(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int SoltarShm(sqlite3_file* f, int b) { return Real(f)->pMethods->xShmUnmap(Real(f), b); }
int Traer(sqlite3_file* f, sqlite3_int64 d, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), d, n, p); }
int Devolver(sqlite3_file* f, sqlite3_int64 d, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), d, p); }

// A flush: the file's content is on the disk; a journal or log just made
// also has its folder flushed, at its first flush.
int Vaciar(sqlite3_file* f, int banderas) {
  const int rc = Real(f)->pMethods->xSync(Real(f), banderas);
  Archivo* a = De(f);
  if (rc != SQLITE_OK || a->ruta[0] == '\0' || !registro) return rc;
  sqlite3_int64 tamano = 0;
  QByteArray contenido;
  if (Real(f)->pMethods->xFileSize(Real(f), &tamano) == SQLITE_OK) {
    contenido.resize(qsizetype(tamano));
    if (tamano > 0 && Real(f)->pMethods->xRead(Real(f), contenido.data(), int(tamano), 0) != SQLITE_OK) {
      contenido.clear();
    }
  }
  std::lock_guard<std::mutex> cierre(registro->mutex);
  Estado(QString::fromUtf8(a->ruta)).contenido = contenido;
  if (a->vaciaCarpeta) {
    a->vaciaCarpeta = false;
    VaciarCarpeta();
  }
  return rc;
}

const sqlite3_io_methods kMetodos = {3,          Cerrar,      Leer,      Escribir, Truncar, Vaciar,          Tamano,
                                     Bloquear,   Desbloquear, Reservado, Control,  Sector,  Caracteristicas, MapaShm,
                                     BloqueoShm, BarreraShm,  SoltarShm, Traer,    Devolver};

int Abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int banderas, int* salida) {
  Archivo* a = De(f);
  a->metodos = nullptr;
  a->ruta[0] = '\0';
  a->vaciaCarpeta = false;
  const bool vigilado = Vigilado(nombre) && std::strlen(nombre) < sizeof a->ruta;
  bool nuevo = false;
  if (vigilado) {
    std::lock_guard<std::mutex> cierre(registro->mutex);
    nuevo = !Estado(QString::fromUtf8(nombre)).existe;
  }
  const int rc = real->xOpen(real, nombre, a->Real(), banderas, salida);
  if (a->Real()->pMethods == nullptr) return rc;
  a->metodos = &kMetodos;
  if (rc != SQLITE_OK || !vigilado || !registro) return rc;
  std::strcpy(a->ruta, nombre);
  // As the system's layer does: a journal or log opened to be made flushes
  // its folder at its first flush.
  const int tipo = banderas & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
  a->vaciaCarpeta = (banderas & SQLITE_OPEN_CREATE) && tipo != 0;
  std::lock_guard<std::mutex> cierre(registro->mutex);
  EstadoArchivo& e = Estado(QString::fromUtf8(nombre));
  if (nuevo) {
    // A name made anew: until the folder is flushed a cut leaves the old
    // one (a removed file of that name with what it had) or none.
    e.existe = true;
    registro->pendientes.insert(QString::fromUtf8(nombre));
  }
  return rc;
}

int Borrar(sqlite3_vfs*, const char* nombre, int vaciarCarpeta) {
  const int rc = real->xDelete(real, nombre, vaciarCarpeta);
  if (rc != SQLITE_OK || !Vigilado(nombre)) return rc;
  std::lock_guard<std::mutex> cierre(registro->mutex);
  EstadoArchivo& e = Estado(QString::fromUtf8(nombre));
  e.existe = false;
  registro->pendientes.insert(QString::fromUtf8(nombre));
  if (vaciarCarpeta) VaciarCarpeta();
  return rc;
}

// Everything else is the system layer's own.
int Acceso(sqlite3_vfs*, const char* n, int b, int* r) { return real->xAccess(real, n, b, r); }
int RutaCompleta(sqlite3_vfs*, const char* n, int largo, char* r) { return real->xFullPathname(real, n, largo, r); }
void* AbrirBiblioteca(sqlite3_vfs*, const char* n) { return real->xDlOpen(real, n); }
void ErrorBiblioteca(sqlite3_vfs*, int n, char* t) { real->xDlError(real, n, t); }
void (*SimboloBiblioteca(sqlite3_vfs*, void* b, const char* s))(void) { return real->xDlSym(real, b, s); }
void CerrarBiblioteca(sqlite3_vfs*, void* b) { real->xDlClose(real, b); }
int Azar(sqlite3_vfs*, int n, char* b) { return real->xRandomness(real, n, b); }
int Dormir(sqlite3_vfs*, int n) { return real->xSleep(real, n); }
int Hora(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int UltimoError(sqlite3_vfs*, int n, char* t) { return real->xGetLastError(real, n, t); }
int Hora64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }
int FijarLlamada(sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p) { return real->xSetSystemCall(real, n, p); }
sqlite3_syscall_ptr LeerLlamada(sqlite3_vfs*, const char* n) { return real->xGetSystemCall(real, n); }
const char* SiguienteLlamada(sqlite3_vfs*, const char* n) { return real->xNextSystemCall(real, n); }

}  // namespace

CorteLuz::CorteLuz(const QString& carpeta) {
  registro = new Registro;
  registro->carpeta = QFileInfo(carpeta).canonicalFilePath() + QLatin1Char('/');
  real = sqlite3_vfs_find(nullptr);
  capa = sqlite3_vfs{};
  capa.iVersion = 3;
  capa.szOsFile = int(sizeof(Archivo)) + real->szOsFile;
  capa.mxPathname = real->mxPathname;
  capa.zName = "talvo_corte_luz";
  capa.xOpen = Abrir;
  capa.xDelete = Borrar;
  capa.xAccess = Acceso;
  capa.xFullPathname = RutaCompleta;
  capa.xDlOpen = AbrirBiblioteca;
  capa.xDlError = ErrorBiblioteca;
  capa.xDlSym = SimboloBiblioteca;
  capa.xDlClose = CerrarBiblioteca;
  capa.xRandomness = Azar;
  capa.xSleep = Dormir;
  capa.xCurrentTime = Hora;
  capa.xGetLastError = UltimoError;
  capa.xCurrentTimeInt64 = Hora64;
  capa.xSetSystemCall = FijarLlamada;
  capa.xGetSystemCall = LeerLlamada;
  capa.xNextSystemCall = SiguienteLlamada;
  sqlite3_vfs_register(&capa, 1);
}

CorteLuz::~CorteLuz() {
  sqlite3_vfs_unregister(&capa);
  delete registro;
  registro = nullptr;
}

QStringList CorteLuz::Cortar() {
  std::lock_guard<std::mutex> cierre(registro->mutex);
  QStringList devueltos;
  for (auto it = registro->archivos.begin(); it != registro->archivos.end(); ++it) {
    const QString& ruta = it.key();
    EstadoArchivo& e = it.value();
    if (!e.nombreEnDisco) {
      QFile::remove(ruta);
      e.existe = false;
      continue;
    }
    if (!e.existe) devueltos << QFileInfo(ruta).fileName();
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(e.contenido);
    e.existe = true;
  }
  registro->pendientes.clear();
  devueltos.sort();
  return devueltos;
}

}  // namespace apoyo
