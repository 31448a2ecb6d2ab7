#include "plataforma/JetAcotado.h"

#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "plataforma/ArchivoRegular.h"

namespace plataforma {

namespace {

// What a whole file may cost to read, in bytes read per byte of the file.
// libmdb reads each data page of a table once, each table definition a few
// times and the pages of a memo or OLE value once for each value (a page
// shared by many short memos is read once for each of them): a sound file
// stays far below this. A file that needs more sends libmdb round the same
// pages, and would otherwise keep the program busy without end.
constexpr qint64 kLecturasPorByte = 64;
// And at least this much, so that a small file is not held to less than
// reading its catalog and tables a few times over.
constexpr qint64 kLecturaMinima = 16LL * 1024 * 1024;

// libmdb learns the file's size by seeking to its end. The stream answers
// with an end far past the real one, so that every page libmdb asks for
// reaches the stream, where one outside the file is noticed (libmdb would
// skip it, or read the page at the very end as an empty one).
constexpr off64_t kFinAparente = std::numeric_limits<off64_t>::max() / 4;

// libmdb reads page 0 on opening to learn the version and the key; it is
// handed the first page from memory, at most this long (a Jet 4 page).
constexpr qint64 kPrimeraPagina = 4096;

}  // namespace

struct JetAcotado::Lectura {
  int descriptor = -1;
  qint64 tamano = 0;
  qint64 posicion = 0;
  qint64 leidos = 0;
  qint64 limite = 0;
  bool agotada = false;
  bool fueraDelArchivo = false;
  int errorDelSistema = 0;

  ~Lectura() {
    if (descriptor >= 0) ::close(descriptor);
  }

  static ssize_t Leer(void* cookie, char* destino, size_t largo) {
    auto* l = static_cast<Lectura*>(cookie);
    if (l->agotada || l->fueraDelArchivo || l->errorDelSistema != 0 || l->descriptor < 0) {
      errno = EIO;
      return -1;
    }
    if (largo == 0) return 0;
    if (l->posicion < 0 || l->posicion >= l->tamano) {
      l->fueraDelArchivo = true;
      errno = EIO;
      return -1;
    }
    const qint64 pedido = std::min<qint64>(static_cast<qint64>(largo), l->tamano - l->posicion);
    if (l->leidos + pedido > l->limite) {
      l->agotada = true;
      errno = EIO;
      return -1;
    }
    ssize_t n;
    do {
      n = ::pread(l->descriptor, destino, static_cast<size_t>(pedido), static_cast<off_t>(l->posicion));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      // A disk that fails (a drive pulled out): libmdb would go on with the
      // next page.
      l->errorDelSistema = errno;
      return -1;
    }
    if (n == 0) {
      // The file became shorter while it was read: libmdb would take the
      // missing page for an empty one.
      l->fueraDelArchivo = true;
      errno = EIO;
      return -1;
    }
    l->leidos += n;
    l->posicion += n;
    return n;
  }

  static int Buscar(void* cookie, off64_t* posicion, int desde) {
    auto* l = static_cast<Lectura*>(cookie);
    off64_t base = 0;
    switch (desde) {
      case SEEK_SET:
        break;
      case SEEK_CUR:
        base = l->posicion;
        break;
      case SEEK_END:
        base = kFinAparente;
        break;
      default:
        errno = EINVAL;
        return -1;
    }
    if (*posicion > kFinAparente || *posicion < -base) {
      errno = EINVAL;
      return -1;
    }
    l->posicion = base + *posicion;
    *posicion = l->posicion;
    return 0;
  }

  static int Cerrar(void* cookie) {
    auto* l = static_cast<Lectura*>(cookie);
    const int resultado = l->descriptor >= 0 ? ::close(l->descriptor) : 0;
    l->descriptor = -1;
    return resultado;
  }
};

JetAcotado::JetAcotado(ArchivoRegular& archivo) : lectura_(std::make_unique<Lectura>()) {
  if (!archivo.Abierto()) return;
  lectura_->tamano = archivo.Tamano();
  lectura_->limite = std::max(kLecturaMinima, kLecturasPorByte * archivo.Tamano());
  QByteArray primera(static_cast<qsizetype>(std::min(kPrimeraPagina, archivo.Tamano())), '\0');
  if (primera.isEmpty() || archivo.Leer(0, primera.data(), primera.size()) != primera.size()) return;
  lectura_->descriptor = archivo.Soltar();

  MdbHandle* mdb = mdb_open_buffer(primera.data(), static_cast<size_t>(primera.size()), MDB_NOFLAGS);
  if (!mdb) return;
  // From here on libmdb reads through the counted stream instead of the
  // memory one it was opened with (MdbFile's stream, which mdb_close
  // closes).
  const cookie_io_functions_t funciones{&Lectura::Leer, nullptr, &Lectura::Buscar, &Lectura::Cerrar};
  FILE* flujo = fopencookie(lectura_.get(), "r", funciones);
  if (!flujo) {
    mdb_close(mdb);
    return;
  }
  // A buffer of one page: each page libmdb asks for is one read here (an
  // unbuffered stream would read it byte by byte).
  setvbuf(flujo, nullptr, _IOFBF, static_cast<size_t>(mdb->fmt->pg_size));
  std::fclose(mdb->f->stream);
  mdb->f->stream = flujo;
  mdb_ = mdb;
}

JetAcotado::~JetAcotado() {
  if (mdb_) mdb_close(mdb_);
}

qint64 JetAcotado::Tamano() const { return lectura_->tamano; }

quint32 JetAcotado::Paginas() const {
  if (!mdb_ || mdb_->fmt->pg_size <= 0) return 0;
  return static_cast<quint32>(lectura_->tamano / mdb_->fmt->pg_size);
}

bool JetAcotado::Detenido() const {
  return lectura_->agotada || lectura_->fueraDelArchivo || lectura_->errorDelSistema != 0;
}

int JetAcotado::ErrorDelSistema() const { return lectura_->errorDelSistema; }

QString JetAcotado::DetalleTecnico() const {
  if (lectura_->agotada) {
    return QStringLiteral("lectura detenida: %1 bytes leídos de un archivo de %2 (límite %3)")
        .arg(lectura_->leidos)
        .arg(lectura_->tamano)
        .arg(lectura_->limite);
  }
  if (lectura_->fueraDelArchivo) {
    return QStringLiteral("lectura detenida: página pedida en la posición %1, fuera del archivo de %2 bytes")
        .arg(lectura_->posicion)
        .arg(lectura_->tamano);
  }
  if (lectura_->errorDelSistema != 0) {
    return QStringLiteral("lectura detenida: error del sistema en la posición %1: %2")
        .arg(lectura_->posicion)
        .arg(QString::fromLocal8Bit(std::strerror(lectura_->errorDelSistema)));
  }
  return QString();
}

}  // namespace plataforma
