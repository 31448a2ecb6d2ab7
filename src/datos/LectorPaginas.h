#pragma once
// The b-trees of an SQLite file read from its bytes, outside SQLite: pages
// read with pread from a descriptor of the caller's, each page of a tree at
// most once (a page met twice, a tree deeper than any real file's, a page
// of the wrong kind, a cell or an overflow chain that leaves its page or
// the file, all fail with a technical reason), every cell that holds a
// payload handed to the caller, and the payload read across its overflow
// pages as far as the caller asks. Used where SQLite's own reading hides
// what the file holds: the gate's count of the columns of each stored row,
// the whole check's count of the fields of each index entry, its reading
// of the fields an index stores for its table's rowid alias and of the
// reals of every row and entry.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

struct CabeceraSqlite;

class LectorPaginas {
 public:
  // The kinds of page of a tree, by their first byte.
  static constexpr unsigned char kInteriorIndice = 0x02;
  static constexpr unsigned char kInteriorTabla = 0x05;
  static constexpr unsigned char kHojaIndice = 0x0A;
  static constexpr unsigned char kHojaTabla = 0x0D;
  // A varint takes at most nine bytes.
  static constexpr int kLargoVarint = 9;

  // The file opened and described by `cabecera` (AbrirCabeceraSqlite); the
  // caller keeps the descriptor open while it reads and closes it after.
  explicit LectorPaginas(const CabeceraSqlite& cabecera);

  // A cell that holds a payload: a row of a table's leaf, an entry of an
  // index page (interior or leaf). `inicio` is where its payload begins on
  // `pagina`, `total` the payload's whole length.
  struct Celda {
    const std::vector<unsigned char>* pagina = nullptr;
    quint32 numero = 0;
    unsigned char tipo = 0;
    size_t inicio = 0;
    quint64 total = 0;
  };

  // Walks the tree whose root is page `raiz` (an index's pages when
  // `deIndice`, else a table's), children before the cell that follows
  // them, and hands each cell with a payload to `celda`, which returns
  // false (after Fallar) to stop. A page walked by an earlier call of the
  // same reader counts as met. False, with the reason in Falla(), when a
  // page fails or `celda` stopped.
  bool Recorrer(quint32 raiz, bool deIndice, const std::function<bool(const Celda&)>& celda);

  // The first `cuantos` bytes (at most its whole length) of the payload of
  // `celda` into `salida`, following its overflow pages as far as needed.
  bool Carga(const Celda& celda, quint64 cuantos, std::vector<unsigned char>& salida);

  // How many bytes of the payload of `celda` its page keeps, from
  // `celda.inicio` (its whole length when it has no overflow page), within
  // the page's usable space: what can be read in place, without a copy.
  size_t EnPagina(const Celda& celda) const;

  // A varint at `p` within [p, fin): its value and its length, 0 when it
  // does not end before `fin`.
  static int Varint(const unsigned char* p, const unsigned char* fin, quint64* valor) {
    // Most varints of a page (lengths, serial types) take one byte.
    if (p < fin && *p < 0x80) {
      *valor = *p;
      return 1;
    }
    return VarintLargo(p, fin, valor);
  }

  // Records `texto` as the reason of a failure; always false.
  bool Fallar(const QString& texto);
  const QString& Falla() const { return falla_; }

 private:
  static int VarintLargo(const unsigned char* p, const unsigned char* fin, quint64* valor);
  bool LeerPagina(quint32 numero, std::vector<unsigned char>& datos);
  // The bytes of the payload of `celda` kept on its page, as the file
  // format gives them, and whether the rest goes on in overflow pages.
  qint64 Local(const Celda& celda, bool* desborda) const;
  bool Nodo(quint32 numero, int profundidad);

  int fd_;
  qint64 tamanoPagina_;
  qint64 util_;
  // The most of a payload a table's leaf and an index page keep on
  // themselves, and what a page keeps at least of one that goes on in
  // overflow pages, as the file format gives them.
  qint64 maximoLocalTabla_;
  qint64 maximoLocalIndice_;
  qint64 minimoLocal_;
  std::vector<bool> visitadas_;
  bool deIndice_ = false;
  const std::function<bool(const Celda&)>* celda_ = nullptr;
  std::vector<unsigned char> desborde_;
  std::vector<std::vector<unsigned char>> porNivel_;
  QString falla_;
};
