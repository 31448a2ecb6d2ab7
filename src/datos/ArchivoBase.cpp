#include "datos/ArchivoBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "plataforma/ReemplazoArchivo.h"
#include "plataforma/TextosError.h"

namespace {

const char* const kSufijosCompaneros[] = {"-journal", "-wal", "-shm"};

// The database header: its first 100 bytes.
constexpr int kLargoCabecera = 100;
constexpr char kFirmaSqlite[] = "SQLite format 3";  // with its closing zero: 16 bytes
constexpr int kPosicionTamanoPagina = 16;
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

// Where a companion of `destino` waits while the new file takes its place.
QString NombreApartado(const QString& companero) {
  const QFileInfo info(companero);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".reemplazado");
}

// ---- The trees of pages of an SQLite file ---------------------------------------------

constexpr int kPosicionReservado = 20;
constexpr qint64 kUtilMinimo = 480;
// The kinds of page of a tree, by their first byte.
constexpr unsigned char kInteriorIndice = 0x02;
constexpr unsigned char kInteriorTabla = 0x05;
constexpr unsigned char kHojaIndice = 0x0A;
constexpr unsigned char kHojaTabla = 0x0D;
// No tree of a file that fits on a disk is deeper.
constexpr int kProfundidadMaxima = 40;
// A varint takes at most nine bytes.
constexpr int kLargoVarint = 9;

// Reads the rows of trees from the open file, each page at most once.
class LectorArboles {
 public:
  LectorArboles(int fd, qint64 tamanoPagina, qint64 util, quint32 paginas)
      : fd_(fd), tamanoPagina_(tamanoPagina), util_(util), visitadas_(size_t(paginas) + 1, false) {}

  bool Recorrer(const ArbolTabla& tabla, QString* detalle) {
    tabla_ = &tabla;
    if (Nodo(tabla.raiz, 0)) return true;
    Explicar(detalle, QStringLiteral("tabla %1: %2").arg(tabla.nombre, falla_));
    return false;
  }

 private:
  bool Fallar(const QString& texto) {
    falla_ = texto;
    return false;
  }

  bool LeerPagina(quint32 numero, std::vector<unsigned char>& datos) {
    if (numero == 0 || numero >= visitadas_.size())
      return Fallar(QStringLiteral("página %1 fuera del archivo").arg(numero));
    datos.resize(size_t(tamanoPagina_));
    const qint64 desde = qint64(numero - 1) * tamanoPagina_;
    if (::pread(fd_, datos.data(), datos.size(), desde) != tamanoPagina_) {
      return Fallar(QStringLiteral("no se pudo leer la página %1").arg(numero));
    }
    return true;
  }

  // A varint at `p` within [p, fin): its value and its length, 0 when it
  // does not end before `fin`.
  static int Varint(const unsigned char* p, const unsigned char* fin, quint64* valor) {
    quint64 v = 0;
    for (int i = 0; i < kLargoVarint; ++i) {
      if (p + i >= fin) return 0;
      if (i == kLargoVarint - 1) {
        *valor = (v << 8) | p[i];
        return kLargoVarint;
      }
      v = (v << 7) | (p[i] & 0x7F);
      if ((p[i] & 0x80) == 0) {
        *valor = v;
        return i + 1;
      }
    }
    return 0;
  }

  // The first `cuantos` bytes of a row's payload of `total` bytes whose part
  // on the page begins at `celda` (the page is `pagina`, of `tipo`).
  bool Carga(const std::vector<unsigned char>& pagina, size_t celda, unsigned char tipo, quint64 total, quint64 cuantos,
             std::vector<unsigned char>& salida) {
    const qint64 u = util_;
    const qint64 maximoLocal = tipo == kHojaTabla ? u - 35 : ((u - 12) * 64 / 255) - 23;
    const qint64 minimoLocal = ((u - 12) * 32 / 255) - 23;
    qint64 local = qint64(total);
    bool desborda = false;
    if (qint64(total) > maximoLocal) {
      const qint64 k = minimoLocal + ((qint64(total) - minimoLocal) % (u - 4));
      local = k <= maximoLocal ? k : minimoLocal;
      desborda = true;
    }
    if (celda + size_t(local) + (desborda ? 4 : 0) > size_t(u))
      return Fallar(QStringLiteral("celda fuera de su página"));
    salida.clear();
    const quint64 dePagina = std::min<quint64>(cuantos, quint64(local));
    salida.insert(salida.end(), pagina.begin() + qint64(celda), pagina.begin() + qint64(celda + dePagina));
    if (salida.size() >= cuantos) return true;
    const unsigned char* p = pagina.data() + celda + size_t(local);
    quint32 siguiente = LeerEntero32(p);
    std::vector<unsigned char> desborde;
    // The part that goes on in overflow pages, read only as far as needed.
    for (int vueltas = 0; salida.size() < cuantos; ++vueltas) {
      if (vueltas >= int(visitadas_.size()) || !LeerPagina(siguiente, desborde)) {
        return Fallar(QStringLiteral("cadena de desborde rota"));
      }
      const quint64 falta = cuantos - salida.size();
      const quint64 aqui = std::min<quint64>(falta, quint64(u - 4));
      salida.insert(salida.end(), desborde.begin() + 4, desborde.begin() + 4 + qint64(aqui));
      siguiente = LeerEntero32(desborde.data());
    }
    return true;
  }

  // Counts the columns of the row whose payload (of `total` bytes) begins at
  // `celda`; fails when it has more than its table.
  bool Fila(const std::vector<unsigned char>& pagina, size_t celda, unsigned char tipo, quint64 total, quint32 numero) {
    const int columnas = tabla_->columnas;
    // Each column takes at least one byte of the row's header: a header
    // longer than this many bytes is a wider row whatever it holds.
    const quint64 cabeceraMaxima = quint64(kLargoVarint) * quint64(columnas + 1);
    std::vector<unsigned char> carga;
    if (!Carga(pagina, celda, tipo, total, std::min<quint64>(total, cabeceraMaxima + 1), carga)) return false;
    const unsigned char* inicio = carga.data();
    const unsigned char* fin = inicio + carga.size();
    quint64 largoCabecera = 0;
    const int n = Varint(inicio, fin, &largoCabecera);
    if (n == 0 || largoCabecera < quint64(n) || largoCabecera > total) {
      return Fallar(QStringLiteral("fila ilegible en la página %1").arg(numero));
    }
    if (largoCabecera > cabeceraMaxima) {
      return Fallar(QStringLiteral("fila de más de %1 columnas en la página %2").arg(columnas).arg(numero));
    }
    const unsigned char* p = inicio + n;
    const unsigned char* finCabecera = inicio + largoCabecera;
    int campos = 0;
    while (p < finCabecera) {
      quint64 tipoSerie = 0;
      const int m = Varint(p, finCabecera, &tipoSerie);
      if (m == 0) return Fallar(QStringLiteral("fila ilegible en la página %1").arg(numero));
      p += m;
      if (++campos > columnas) {
        return Fallar(QStringLiteral("fila de más de %1 columnas en la página %2").arg(columnas).arg(numero));
      }
    }
    return true;
  }

  bool Nodo(quint32 numero, int profundidad) {
    if (profundidad > kProfundidadMaxima) return Fallar(QStringLiteral("árbol demasiado profundo"));
    std::vector<unsigned char> pagina;
    if (!LeerPagina(numero, pagina)) return false;
    if (visitadas_[numero]) return Fallar(QStringLiteral("página %1 en dos lugares").arg(numero));
    visitadas_[numero] = true;
    const size_t base = numero == 1 ? size_t(kLargoCabecera) : 0;
    const unsigned char tipo = pagina[base];
    const bool esperaIndice = tabla_->sinRowid;
    const bool interior = tipo == kInteriorTabla || tipo == kInteriorIndice;
    const bool deIndice = tipo == kInteriorIndice || tipo == kHojaIndice;
    if ((tipo != kInteriorTabla && tipo != kHojaTabla && tipo != kInteriorIndice && tipo != kHojaIndice) ||
        deIndice != esperaIndice) {
      return Fallar(QStringLiteral("la página %1 no es de esta tabla (tipo %2)").arg(numero).arg(tipo));
    }
    const size_t cabecera = base + (interior ? 12 : 8);
    const int celdas = (pagina[base + 3] << 8) | pagina[base + 4];
    if (cabecera + size_t(celdas) * 2 > size_t(util_)) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
    const unsigned char* fin = pagina.data() + util_;
    for (int i = 0; i < celdas; ++i) {
      const size_t celda = (size_t(pagina[cabecera + 2 * i]) << 8) | pagina[cabecera + 2 * i + 1];
      if (celda < cabecera || celda >= size_t(util_)) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
      const unsigned char* p = pagina.data() + celda;
      if (interior) {
        if (p + 4 > fin) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
        if (!Nodo(LeerEntero32(p), profundidad + 1)) return false;
        p += 4;
      }
      if (tipo == kInteriorTabla) continue;  // a key alone, no row
      quint64 total = 0;
      const int n = Varint(p, fin, &total);
      if (n == 0) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
      p += n;
      if (tipo == kHojaTabla) {
        quint64 rowid = 0;
        const int m = Varint(p, fin, &rowid);
        if (m == 0) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
        p += m;
      }
      if (!Fila(pagina, size_t(p - pagina.data()), tipo, total, numero)) return false;
    }
    if (interior) return Nodo(LeerEntero32(pagina.data() + base + 8), profundidad + 1);
    return true;
  }

  int fd_;
  qint64 tamanoPagina_;
  qint64 util_;
  std::vector<bool> visitadas_;
  const ArbolTabla* tabla_ = nullptr;
  QString falla_;
};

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

bool CabeceraSqliteCompleta(const QString& ruta, QString* detalle) {
  struct stat datos {};
  unsigned char cabecera[kLargoCabecera];
  const int fd = AbrirConCabecera(ruta, cabecera, &datos, detalle);
  if (fd < 0) return false;
  bool completa = false;
  if (std::memcmp(cabecera, kFirmaSqlite, sizeof kFirmaSqlite) != 0) {
    Explicar(detalle, QStringLiteral("sin la firma de SQLite"));
  } else {
    const qint64 pagina = TamanoPagina(cabecera);
    const quint32 paginas = LeerEntero32(cabecera + kPosicionPaginas);
    // The header's count is only kept up to date by writers that also
    // copy the change counter into the version-valid-for field.
    const bool cuentaValida =
        paginas != 0 && LeerEntero32(cabecera + kPosicionContador) == LeerEntero32(cabecera + kPosicionValidoPara);
    const qint64 tamano = datos.st_size;
    if (pagina < kPaginaMinima || pagina > kPaginaMaxima || (pagina & (pagina - 1)) != 0) {
      Explicar(detalle, QStringLiteral("tamaño de página no válido (%1)").arg(pagina));
    } else if (tamano % pagina != 0) {
      Explicar(detalle,
               QStringLiteral("tamaño %1 no es un número entero de páginas de %2 bytes").arg(tamano).arg(pagina));
    } else if (cuentaValida && tamano < qint64(paginas) * pagina) {
      Explicar(detalle, QStringLiteral("tamaño %1 menor que las %2 páginas de la cabecera").arg(tamano).arg(paginas));
    } else {
      completa = true;
    }
  }
  ::close(fd);
  return completa;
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

bool FilasCabenEnTablas(const QString& ruta, const QList<ArbolTabla>& tablas, QString* detalle) {
  if (!CabeceraSqliteCompleta(ruta, detalle)) return false;
  struct stat datos {};
  unsigned char cabecera[kLargoCabecera];
  const int fd = AbrirConCabecera(ruta, cabecera, &datos, detalle);
  if (fd < 0) return false;
  const qint64 pagina = TamanoPagina(cabecera);
  const qint64 util = pagina - cabecera[kPosicionReservado];
  bool bien = true;
  // The smallest usable part of a page the format allows.
  if (util < kUtilMinimo) {
    Explicar(detalle, QStringLiteral("espacio reservado por página no válido"));
    bien = false;
  } else {
    LectorArboles lector(fd, pagina, util, quint32(std::min<qint64>(datos.st_size / pagina, 0xFFFFFFFEll)));
    for (const ArbolTabla& tabla : tablas) {
      if (!lector.Recorrer(tabla, detalle)) {
        bien = false;
        break;
      }
    }
  }
  ::close(fd);
  return bien;
}
