#include "datos/ArchivoBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "datos/RestosCopias.h"
#include "plataforma/ReemplazoArchivo.h"
#include "plataforma/TextosError.h"

namespace {

const char* const kSufijosCompaneros[] = {"-journal", "-wal", "-shm"};

// The database header: its first 100 bytes.
constexpr int kLargoCabecera = 100;
constexpr char kFirmaSqlite[] = "SQLite format 3";  // with its closing zero: 16 bytes
constexpr int kPosicionTamanoPagina = 16;
constexpr int kPosicionVersionEscritura = 18;
constexpr int kPosicionVersionLectura = 19;
constexpr int kPosicionReservado = 20;
// The fractions of a page a row may take before it overflows: fixed by the
// format.
constexpr int kPosicionFracciones = 21;
constexpr unsigned char kFracciones[] = {64, 32, 32};
// The versions of the file format: 1, written with a rollback journal; 2,
// with a write-ahead log.
constexpr int kVersionDiario = 1;
constexpr int kVersionRegistro = 2;
// The least usable part of a page the format allows.
constexpr qint64 kUtilMinimo = 480;
constexpr int kPosicionContador = 24;
constexpr int kPosicionPaginas = 28;
constexpr int kPosicionValidoPara = 92;
constexpr qint64 kPaginaMinima = 512;
constexpr qint64 kPaginaMaxima = 65536;
// A page size field of 1 stands for 65536, which does not fit in two bytes.
constexpr qint64 kMarcaPaginaMaxima = 1;

// How long settling waits for another program to let the file go.
constexpr int kEsperaOcupadaMs = 1000;

QByteArray Nativa(const QString& ruta) { return QFile::encodeName(ruta); }

// A regular file about to be replaced, open for reading while the object
// lives. Once the rename has unlinked it, SoltarAparte hands the last
// descriptor to a thread that closes it: the kernel frees the file there.
// Without SoltarAparte (the rename failed, the file keeps its name) the
// descriptor closes at once and nothing is freed.
class ArchivoReemplazado {
 public:
  explicit ArchivoReemplazado(const QString& ruta)
      : fd_(::open(Nativa(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY)) {
    struct stat datos {};
    if (fd_ >= 0 && (::fstat(fd_, &datos) != 0 || !S_ISREG(datos.st_mode))) Cerrar();
  }
  ~ArchivoReemplazado() { Cerrar(); }
  ArchivoReemplazado(const ArchivoReemplazado&) = delete;
  ArchivoReemplazado& operator=(const ArchivoReemplazado&) = delete;

  void SoltarAparte() {
    if (fd_ < 0) return;
    try {
      std::thread([fd = fd_] { ::close(fd); }).detach();
      fd_ = -1;
    } catch (const std::system_error&) {
      // No thread to be had: the descriptor closes here.
      Cerrar();
    }
  }

 private:
  void Cerrar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

quint32 LeerEntero32(const unsigned char* p) {
  return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

void Explicar(QString* detalle, const QString& texto) {
  if (detalle) *detalle = texto;
}

// The Spanish sentence for errno in `error`; the technical text to the log.
bool FallarSistema(QString* error, const QString& donde, const QString& ruta, int numero) {
  plataforma::RegistrarDetalleTecnico(donde,
                                      ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
  if (error) *error = plataforma::TextoErrorSistema(numero);
  errno = numero;
  return false;
}

// Opens the file for reading and reads its header into `cabecera`; the open
// descriptor, or -1 (closed, with the reason in `detalle`) when the file
// cannot be opened, is no regular file or is shorter than the header.
// O_NONBLOCK: should the path turn out to be a FIFO after all, the open
// returns at once instead of waiting for a writer.
int AbrirConCabecera(const QString& ruta, unsigned char* cabecera, struct stat* datos, QString* detalle) {
  const int fd = ::open(Nativa(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    Explicar(detalle, QStringLiteral("open: ") + QString::fromLocal8Bit(std::strerror(errno)));
    return -1;
  }
  if (::fstat(fd, datos) != 0 || !S_ISREG(datos->st_mode)) {
    Explicar(detalle, QStringLiteral("no es un archivo regular"));
  } else if (::pread(fd, cabecera, kLargoCabecera, 0) != kLargoCabecera) {
    Explicar(detalle, QStringLiteral("archivo más corto que la cabecera (%1 bytes)").arg(datos->st_size));
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

qint64 TamanoPagina(const unsigned char* cabecera) {
  const qint64 pagina = (qint64(cabecera[kPosicionTamanoPagina]) << 8) | cabecera[kPosicionTamanoPagina + 1];
  return pagina == kMarcaPaginaMaxima ? kPaginaMaxima : pagina;
}

// The permissions a new file of the program gets: those it asks for (read
// and write for all) less the process's umask, read once from the kernel
// (umask() itself cannot be read without being set).
mode_t ModoArchivoNuevo() {
  static const mode_t modo = [] {
    mode_t mascara = 022;
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly)) {
      for (const QByteArray& linea : estado.readAll().split('\n')) {
        if (!linea.startsWith("Umask:")) continue;
        bool ok = false;
        const uint leida = linea.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) mascara = mode_t(leida);
        break;
      }
    }
    return mode_t(0666 & ~mascara);
  }();
  return modo;
}

// The file `nuevo` given the permissions of the file it is about to replace,
// or those of a new file of the program when there is none: a scratch copy
// of the program's own (a file from outside as the gate received it, kept
// to the owner) must not narrow who may read the file it becomes. Not
// being able to set them is no reason to fail the replacement: the reason
// goes to the log.
void HeredarPermisos(const QString& nuevo, const QString& destino) {
  struct stat datos {};
  const mode_t modo = ::stat(Nativa(destino).constData(), &datos) == 0 && S_ISREG(datos.st_mode)
                          ? mode_t(datos.st_mode & 0777)
                          : ModoArchivoNuevo();
  struct stat actual {};
  if (::stat(Nativa(nuevo).constData(), &actual) == 0 && (actual.st_mode & 0777) == modo) return;
  if (::chmod(Nativa(nuevo).constData(), modo) != 0) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ReemplazarArchivo"),
                                        nuevo + QStringLiteral(": chmod: ") +
                                            QString::fromLocal8Bit(std::strerror(errno)));
  }
}

// Where a companion of `destino` waits while the new file takes its place.
QString NombreApartado(const QString& companero) { return RutaEnCurso(companero, kSufijoReemplazado); }

}  // namespace

TipoRuta TipoEnDisco(const QString& ruta) {
  if (ruta.isEmpty()) return TipoRuta::Inexistente;
  struct stat datos {};
  if (::stat(Nativa(ruta).constData(), &datos) != 0) {
    // A name that cannot be looked at (no permission on its folder) is not
    // "missing": only ENOENT and ENOTDIR say nothing is there.
    return (errno == ENOENT || errno == ENOTDIR) ? TipoRuta::Inexistente : TipoRuta::Inaccesible;
  }
  return S_ISREG(datos.st_mode) ? TipoRuta::Regular : TipoRuta::Otro;
}

QStringList CompanerosBase(const QString& ruta) {
  QStringList companeros;
  for (const char* sufijo : kSufijosCompaneros) companeros << ruta + QLatin1String(sufijo);
  return companeros;
}

bool HayCambiosPendientes(const QString& ruta) {
  for (const QString& companero : {ruta + QStringLiteral("-journal"), ruta + QStringLiteral("-wal")}) {
    struct stat datos {};
    if (::lstat(Nativa(companero).constData(), &datos) == 0 && (!S_ISREG(datos.st_mode) || datos.st_size > 0)) {
      return true;
    }
  }
  return false;
}

QString MotivoCabeceraSqlite(const QByteArray& cabecera, qint64 tamano) {
  if (cabecera.size() < kLargoCabecera) return QStringLiteral("no es una base de datos");
  const auto* bytes = reinterpret_cast<const unsigned char*>(cabecera.constData());
  if (std::memcmp(bytes, kFirmaSqlite, sizeof kFirmaSqlite) != 0) return QStringLiteral("no es una base de datos");
  const qint64 pagina = TamanoPagina(bytes);
  if (pagina < kPaginaMinima || pagina > kPaginaMaxima || (pagina & (pagina - 1)) != 0) {
    return QStringLiteral("no es válido: su cabecera indica un tamaño de página que no existe (%1)").arg(pagina);
  }
  const int escritura = bytes[kPosicionVersionEscritura];
  if (escritura != kVersionDiario && escritura != kVersionRegistro) {
    return QStringLiteral("no es válido: su cabecera indica una versión de escritura que el Sistema TALVO no admite (%1)")
        .arg(escritura);
  }
  const int lectura = bytes[kPosicionVersionLectura];
  if (lectura != kVersionDiario && lectura != kVersionRegistro) {
    return QStringLiteral("no es válido: su cabecera indica una versión de lectura que el Sistema TALVO no admite (%1)").arg(lectura);
  }
  if (pagina - bytes[kPosicionReservado] < kUtilMinimo) {
    return QStringLiteral("no es válido: su cabecera reserva en cada página más espacio del que el formato permite (%1 bytes)")
        .arg(bytes[kPosicionReservado]);
  }
  if (std::memcmp(bytes + kPosicionFracciones, kFracciones, sizeof kFracciones) != 0) {
    return QStringLiteral("no es válido: su cabecera indica fracciones de página que el formato no permite");
  }
  if (tamano % pagina != 0) {
    return QStringLiteral("está incompleto: su tamaño (%1 bytes) no es un número entero de páginas de %2 bytes")
        .arg(tamano)
        .arg(pagina);
  }
  // The header's count is only kept up to date by writers that also copy
  // the change counter into the version-valid-for field.
  const quint32 paginas = LeerEntero32(bytes + kPosicionPaginas);
  const bool cuentaValida =
      paginas != 0 && LeerEntero32(bytes + kPosicionContador) == LeerEntero32(bytes + kPosicionValidoPara);
  if (cuentaValida && tamano < qint64(paginas) * pagina) {
    return QStringLiteral("está incompleto: tiene %1 bytes y su cabecera cuenta %2 páginas de %3 bytes")
        .arg(tamano)
        .arg(paginas)
        .arg(pagina);
  }
  return QString();
}

bool CabeceraSqliteCompleta(const QString& ruta, QString* detalle) {
  struct stat datos {};
  unsigned char cabecera[kLargoCabecera];
  const int fd = AbrirConCabecera(ruta, cabecera, &datos, detalle);
  if (fd < 0) return false;
  ::close(fd);
  const QString motivo =
      MotivoCabeceraSqlite(QByteArray(reinterpret_cast<const char*>(cabecera), kLargoCabecera), datos.st_size);
  if (!motivo.isEmpty()) Explicar(detalle, motivo);
  return motivo.isEmpty();
}

bool AsentarBase(const QString& ruta, int* codigo, QString* detalle) {
  if (codigo) *codigo = SQLITE_OK;
  if (!HayCambiosPendientes(ruta)) return true;
  if (TipoEnDisco(ruta) != TipoRuta::Regular) {
    // A journal beside a file that is gone or is no file: nothing to settle
    // it into. The caller decides what becomes of the companions.
    if (codigo) *codigo = SQLITE_CANTOPEN;
    Explicar(detalle, QStringLiteral("diario sin su base de datos"));
    return false;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(Nativa(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kEsperaOcupadaMs);
    // Any read takes the shared lock, and with it SQLite rolls back a hot
    // journal; the checkpoint empties a log into the file.
    rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_stmt* paso = nullptr;
      rc = sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &paso, nullptr);
      if (rc == SQLITE_OK) {
        rc = sqlite3_step(paso);
        // The first column is 1 when readers or writers kept the
        // checkpoint from finishing.
        if (rc == SQLITE_ROW)
          rc = sqlite3_column_int(paso, 0) == 0 ? SQLITE_OK : SQLITE_BUSY;
        else if (rc == SQLITE_DONE)
          rc = SQLITE_OK;
      }
      sqlite3_finalize(paso);
    }
  }
  if (rc != SQLITE_OK) {
    Explicar(detalle, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    if (codigo) *codigo = db ? sqlite3_extended_errcode(db) : rc;
    if (codigo && *codigo == SQLITE_OK) *codigo = rc;
  }
  sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}

bool MoverCompaneros(const QString& ruta, const QString& destino, QString* error) {
  QStringList movidos;
  for (const char* sufijo : kSufijosCompaneros) {
    const QString origen = ruta + QLatin1String(sufijo);
    struct stat datos {};
    if (::lstat(Nativa(origen).constData(), &datos) != 0) continue;
    const QString nuevo = destino + QLatin1String(sufijo);
    if (::rename(Nativa(origen).constData(), Nativa(nuevo).constData()) != 0) {
      const int numero = errno;
      for (const QString& movido : movidos) {
        const QString sufijoMovido = movido.mid(destino.size());
        ::rename(Nativa(movido).constData(), Nativa(ruta + sufijoMovido).constData());
      }
      return FallarSistema(error, QStringLiteral("MoverCompaneros"), origen, numero);
    }
    movidos << nuevo;
  }
  return true;
}

void BorrarArchivoTemporal(const QString& ruta) {
  QFile::remove(ruta);
  for (const QString& companero : CompanerosBase(ruta)) QFile::remove(companero);
}

bool SincronizarDescriptor(int descriptor) {
  while (::fsync(descriptor) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool ReemplazarArchivo(const QString& nuevo, const QString& destino, QString* error) {
  const QString donde = QStringLiteral("ReemplazarArchivo");
  QStringList apartados;
  auto devolver = [&apartados, &destino] {
    for (const QString& apartado : apartados) {
      for (const QString& companero : CompanerosBase(destino)) {
        if (NombreApartado(companero) == apartado)
          ::rename(Nativa(apartado).constData(), Nativa(companero).constData());
      }
    }
  };
  for (const QString& companero : CompanerosBase(destino)) {
    struct stat datos {};
    if (::lstat(Nativa(companero).constData(), &datos) != 0) continue;
    const QString apartado = NombreApartado(companero);
    if (::rename(Nativa(companero).constData(), Nativa(apartado).constData()) != 0) {
      const int numero = errno;
      devolver();
      return FallarSistema(error, donde, companero, numero);
    }
    apartados << apartado;
  }
  // The file replaced is held open across the rename, so that the rename
  // only unlinks it; its blocks and cached pages (hundreds of megabytes for
  // a database) are freed when that descriptor closes, on a thread of its
  // own, instead of inside the rename the caller waits for.
  ArchivoReemplazado reemplazado(destino);
  HeredarPermisos(nuevo, destino);
  // The new file and the folder reach the disk before the rename, the
  // folder again after it.
  if (const int numero = plataforma::ReemplazarArchivo(nuevo, destino)) {
    devolver();
    return FallarSistema(error, donde, destino, numero);
  }
  reemplazado.SoltarAparte();
  for (const QString& apartado : apartados) QFile::remove(apartado);
  return true;
}

bool AbrirCabeceraSqlite(const QString& ruta, CabeceraSqlite* cabecera, QString* detalle) {
  if (!CabeceraSqliteCompleta(ruta, detalle)) return false;
  struct stat datos {};
  unsigned char bytes[kLargoCabecera];
  const int fd = AbrirConCabecera(ruta, bytes, &datos, detalle);
  if (fd < 0) return false;
  cabecera->descriptor = fd;
  cabecera->pagina = TamanoPagina(bytes);
  cabecera->reservado = bytes[kPosicionReservado];
  cabecera->tamano = datos.st_size;
  return true;
}

bool EscribirArchivoCompleto(const QString& ruta, const QByteArray& datos, QString* error) {
  const QString temporal = RutaEnCurso(ruta, kSufijoCopiaEnCurso);
  QFile::remove(temporal);
  const int fd = ::open(Nativa(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FallarSistema(error, QStringLiteral("EscribirArchivoCompleto"), temporal, errno);
  bool escrito = true;
  for (qint64 hecho = 0; hecho < datos.size();) {
    const ssize_t n = ::write(fd, datos.constData() + hecho, size_t(datos.size() - hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      escrito = false;
      break;
    }
    hecho += n;
  }
  const int numero = escrito && SincronizarDescriptor(fd) ? 0 : errno;
  if (::close(fd) != 0 || numero != 0) {
    QFile::remove(temporal);
    return FallarSistema(error, QStringLiteral("EscribirArchivoCompleto"), temporal, numero ? numero : errno);
  }
  if (!ReemplazarArchivo(temporal, ruta, error)) {
    QFile::remove(temporal);
    return false;
  }
  return true;
}
