/*
 * Reads SQLite b-tree pages straight from a file descriptor. The constructor derives the usable
 * page space and the format's local payload limits, and sizes a visited-page table from the file
 * length. Recorrer stores the callback and the expected tree kind. Nodo then reads each page into
 * a per-depth buffer, checks its kind and its cell offsets, walks each child before the cell that
 * follows it and the right-most child last, and hands each cell with a payload to the callback.
 * Carga and EnPagina read that payload from the page buffer, and Carga follows overflow pages
 * through one shared buffer.
 */
#include "datos/LectorPaginas.h"

#include <QtEndian>
#include <algorithm>
#include <limits>
#include <unistd.h>

#include "datos/ArchivoBase.h"

namespace {

// The database header's length: page 1 begins after it.
constexpr size_t kLargoCabecera = 100;
// No tree of a file that fits on a disk is deeper.
constexpr int kProfundidadMaxima = 40;

}  // namespace

// With 4096-byte pages and no reserved bytes: util_ 4096, table limit 4061, index limit
// 4084*64/255-23 = 1002, minimum 4084*32/255-23 = 489. visitadas_ has one slot per page plus slot
// 0, so page numbers index it directly.
LectorPaginas::LectorPaginas(const CabeceraSqlite& cabecera)
    : fd_(cabecera.descriptor),
      tamanoPagina_(cabecera.pagina),
      util_(cabecera.pagina - cabecera.reservado),
      maximoLocalTabla_(util_ - 35),
      maximoLocalIndice_(((util_ - 12) * 64 / 255) - 23),
      minimoLocal_(((util_ - 12) * 32 / 255) - 23),
      visitadas_(size_t(std::min<qint64>(cabecera.tamano / cabecera.pagina, 0xFFFFFFFEll)) + 1, false),
      porNivel_(kProfundidadMaxima + 1) {}

bool LectorPaginas::Fallar(const QString& texto) {
  falla_ = texto;
  return false;
}

bool LectorPaginas::LeerPagina(quint32 numero, std::vector<unsigned char>& datos) {
  // Page 0 and pages past the file's length are refused before any read.
  if (numero == 0 || numero >= visitadas_.size()) return Fallar(QStringLiteral("página %1 fuera del archivo").arg(numero));
  datos.resize(size_t(tamanoPagina_));
  const qint64 desde = qint64(numero - 1) * tamanoPagina_;
  // A short read, as on a truncated last page, fails like an error.
  if (::pread(fd_, datos.data(), datos.size(), desde) != tamanoPagina_) {
    return Fallar(QStringLiteral("no se pudo leer la página %1").arg(numero));
  }
  return true;
}

// The first eight bytes give seven bits each and the ninth gives all eight. For example, 0x81 0x00
// gives (1<<7)|0 = 128 with length 2.
int LectorPaginas::VarintLargo(const unsigned char* p, const unsigned char* fin, quint64* valor) {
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

qint64 LectorPaginas::Local(const Celda& celda, bool* desborda) const {
  const qint64 total = qint64(std::min<quint64>(celda.total, quint64(std::numeric_limits<qint64>::max())));
  const qint64 maximoLocal = celda.tipo == kHojaTabla ? maximoLocalTabla_ : maximoLocalIndice_;
  *desborda = total > maximoLocal;
  if (!*desborda) return total;
  // For example, a 5000-byte row on a 4096-byte page overflows, since 5000 > 4061. Here k = 489 +
  // (4511 % 4092) = 908, so 908 bytes stay on the page.
  const qint64 k = minimoLocal_ + ((total - minimoLocal_) % (util_ - 4));
  return k <= maximoLocal ? k : minimoLocal_;
}

size_t LectorPaginas::EnPagina(const Celda& celda) const {
  bool desborda = false;
  const qint64 local = Local(celda, &desborda);
  // A cell starting beyond the usable space yields 0. Otherwise the result is clamped to what is
  // left of the page.
  return celda.inicio >= size_t(util_) ? 0 : std::min(size_t(local), size_t(util_) - celda.inicio);
}

bool LectorPaginas::Carga(const Celda& celda, quint64 cuantos, std::vector<unsigned char>& salida) {
  const std::vector<unsigned char>& pagina = *celda.pagina;
  const quint64 total = celda.total;
  cuantos = std::min(cuantos, total);
  const qint64 u = util_;
  bool desborda = false;
  const qint64 local = Local(celda, &desborda);
  // The 4-byte number of the first overflow page follows the local part, so it must fit on the
  // page too.
  if (celda.inicio + size_t(local) + (desborda ? 4 : 0) > size_t(u)) return Fallar(QStringLiteral("celda fuera de su página"));
  salida.clear();
  const quint64 dePagina = std::min<quint64>(cuantos, quint64(local));
  salida.insert(salida.end(), pagina.begin() + qint64(celda.inicio), pagina.begin() + qint64(celda.inicio + dePagina));
  if (salida.size() >= cuantos) return true;
  const unsigned char* p = pagina.data() + celda.inicio + size_t(local);
  quint32 siguiente = qFromBigEndian<quint32>(p);
  // The part that goes on in overflow pages, read only as far as needed.
  for (int vueltas = 0; salida.size() < cuantos; ++vueltas) {
    // Allowing no more pages than the file holds stops a chain that loops back on itself.
    if (vueltas >= int(visitadas_.size()) || !LeerPagina(siguiente, desborde_)) {
      return Fallar(QStringLiteral("cadena de desborde rota"));
    }
    const quint64 falta = cuantos - salida.size();
    // Each overflow page starts with the 4-byte number of the next page, then holds u-4 payload
    // bytes.
    const quint64 aqui = std::min<quint64>(falta, quint64(u - 4));
    salida.insert(salida.end(), desborde_.begin() + 4, desborde_.begin() + 4 + qint64(aqui));
    siguiente = qFromBigEndian<quint32>(desborde_.data());
  }
  return true;
}

bool LectorPaginas::Recorrer(quint32 raiz, bool deIndice, const std::function<bool(const Celda&)>& celda) {
  deIndice_ = deIndice;
  celda_ = &celda;
  const bool bien = Nodo(raiz, 0);
  // The callback is held only by pointer, so it is cleared once the walk ends.
  celda_ = nullptr;
  return bien;
}

bool LectorPaginas::Nodo(quint32 numero, int profundidad) {
  if (profundidad > kProfundidadMaxima) return Fallar(QStringLiteral("árbol demasiado profundo"));
  // One buffer for each depth, kept from page to page: a page is still in
  // use while its children, one level down, are read.
  std::vector<unsigned char>& pagina = porNivel_[size_t(profundidad)];
  if (!LeerPagina(numero, pagina)) return false;
  // visitadas_ is never reset, so a page shared between two trees walked by one reader also fails.
  if (visitadas_[numero]) return Fallar(QStringLiteral("página %1 en dos lugares").arg(numero));
  visitadas_[numero] = true;
  // Page 1 carries the 100-byte database header before its own page header.
  const size_t base = numero == 1 ? kLargoCabecera : 0;
  const unsigned char tipo = pagina[base];
  const bool interior = tipo == kInteriorTabla || tipo == kInteriorIndice;
  const bool deIndice = tipo == kInteriorIndice || tipo == kHojaIndice;
  if ((tipo != kInteriorTabla && tipo != kHojaTabla && tipo != kInteriorIndice && tipo != kHojaIndice) ||
      deIndice != deIndice_) {
    return Fallar(QStringLiteral("la página %1 no es de este árbol (tipo %2)").arg(numero).arg(tipo));
  }
  // Interior headers are 12 bytes, since they end with the right-most child's number at offset 8.
  // Leaf headers are 8 bytes.
  const size_t cabecera = base + (interior ? 12 : 8);
  const int celdas = (pagina[base + 3] << 8) | pagina[base + 4];
  if (cabecera + size_t(celdas) * 2 > size_t(util_)) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
  const unsigned char* fin = pagina.data() + util_;
  for (int i = 0; i < celdas; ++i) {
    const size_t inicio = (size_t(pagina[cabecera + 2 * i]) << 8) | pagina[cabecera + 2 * i + 1];
    if (inicio < cabecera || inicio >= size_t(util_)) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
    const unsigned char* p = pagina.data() + inicio;
    if (interior) {
      if (p + 4 > fin) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
      if (!Nodo(qFromBigEndian<quint32>(p), profundidad + 1)) return false;
      p += 4;
    }
    // A table's interior cell holds only a child number and a rowid key.
    if (tipo == kInteriorTabla) continue;  // a key alone, no row
    quint64 total = 0;
    const int n = Varint(p, fin, &total);
    if (n == 0) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
    p += n;
    // A table leaf cell has its rowid after the payload length. Index cells have none.
    if (tipo == kHojaTabla) {
      quint64 rowid = 0;
      const int m = Varint(p, fin, &rowid);
      if (m == 0) return Fallar(QStringLiteral("página %1 ilegible").arg(numero));
      p += m;
    }
    Celda c;
    c.pagina = &pagina;
    c.numero = numero;
    c.tipo = tipo;
    c.inicio = size_t(p - pagina.data());
    c.total = total;
    if (!(*celda_)(c)) return false;
  }
  if (interior) return Nodo(qFromBigEndian<quint32>(pagina.data() + base + 8), profundidad + 1);
  return true;
}
