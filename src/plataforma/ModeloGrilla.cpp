/*
 * A flat, row-major table model whose cells each hold a reference into TextosCeldas and, once any
 * cell is styled, a one- or four-byte number into a table of distinct looks. TextosCeldas packs
 * short texts into large blocks of 16-bit units (Latin-1 text at two letters a unit), keeps longer
 * ones as separate QStrings, and lets a cell reuse its own or the above cell's identical text.
 * Released packed texts are only counted as garbage; after a removal or overwrite, RecogerTextos
 * copies the live texts into a fresh store once garbage dominates. Structural changes bracket
 * their work with Qt's begin/end calls, and IniciarCarga/TerminarCarga turn a bulk load into one
 * model reset.
 */
#include "plataforma/ModeloGrilla.h"

#include <sys/mman.h>

#include <QBrush>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

// Combines every look field so that indiceEstilos_ can find a look by its value.
size_t qHash(const EstiloCelda& e, size_t semilla) {
  return qHashMulti(semilla, e.fondo, e.texto, e.negrita, e.alineacion, e.fuente, e.tamano);
}

namespace {
const EstiloCelda kEstiloPlano;

// Whether the text reads as a number (what the general alignment puts on the
// right).
bool PareceNumero(const QString& texto) {
  // An empty text is not a number, so an empty cell under the general alignment goes left.
  if (texto.isEmpty()) return false;
  bool ok = false;
  texto.toDouble(&ok);
  return ok;
}

// Asks the system to back the whole 2 MB stretches of a block with large
// pages; where it offers none the advice is ignored.
void AconsejarPaginasGrandes(void* inicio, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kPagina = std::uintptr_t(2) << 20;
  // Rounds the start up and the end down to 2 MB boundaries. For example, a block from 3 MB to 11
  // MB is advised from 4 MB to 10 MB, and a block holding no whole 2 MB stretch gets no advice.
  const std::uintptr_t desde = (reinterpret_cast<std::uintptr_t>(inicio) + kPagina - 1) & ~(kPagina - 1);
  const std::uintptr_t hasta = (reinterpret_cast<std::uintptr_t>(inicio) + bytes) & ~(kPagina - 1);
  if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
  (void)inicio;
  (void)bytes;
#endif
}

constexpr std::size_t kBloqueGrande = std::size_t(4) << 20;

// Resizes a vector of every cell's reference or look number to `n`. A large
// grid grows by doubling into fresh memory, each page of it faulted in at
// its first write (a load of many thousand rows spent much of its time
// there); such a block is advised to take large pages before anything is
// written to it, so the same memory costs one fault every 2 MB instead of
// every 4 KB.
template <typename T>
void Redimensionar(std::vector<T>& celdas, std::size_t n) {
  // When the vector already has the room, or stays under 4 MB, an ordinary resize is enough. Its
  // new cells are zero, meaning a null text and the plain look.
  if (n <= celdas.capacity() || n * sizeof(T) < kBloqueGrande) {
    celdas.resize(n);
    return;
  }
  std::vector<T> nuevas;
  // Growing at least twofold keeps row-by-row growth amortised. For example, 1M four-byte cells (4
  // MB) growing by one row reserve 2M cells. The advice below comes before the copy writes a byte.
  nuevas.reserve(std::max(n, 2 * celdas.capacity()));
  AconsejarPaginasGrandes(nuevas.data(), nuevas.capacity() * sizeof(T));
  nuevas.insert(nuevas.end(), celdas.begin(), celdas.end());
  nuevas.resize(n);
  celdas.swap(nuevas);
}

// Lowers a vector to `n`; a large one left mostly unused (a long report
// emptied) gives its memory back.
template <typename T>
void Reducir(std::vector<T>& celdas, std::size_t n) {
  celdas.resize(n);
  // Memory is given back only from a vector of 4 MB or more that keeps under a quarter of its room
  // in use, so ordinary removals keep their capacity for regrowth.
  if (celdas.capacity() * sizeof(T) >= kBloqueGrande && n < celdas.capacity() / 4) celdas.shrink_to_fit();
}

bool EsLatin1(QStringView texto) {
  for (const QChar c : texto) {
    // Any unit above 0xFF, including either half of a surrogate pair, forces the two-byte form.
    if (c.unicode() > 0xFF) return false;
  }
  return true;
}

// The empty text that is not null. Never a long text's reference: that many
// texts would not fit in memory.
constexpr TextosCeldas::Referencia kVacio = 0xFFFFFFFFu;

// A text let go only counts towards a copy of the rest beyond this much
// (units of 2 bytes) and a quarter of a unit a cell, so that the copies,
// which visit every cell, stay rare beside the writes that call for them.
constexpr std::size_t kBasuraMinima = 32768;
}  // namespace

// ---- The cells' texts ---------------------------------------------------------------

std::size_t TextosCeldas::Unidades(quint16 cabecera) {
  // The header keeps the length below the kLatin1 flag. For example, a five-letter Latin-1 text
  // takes 1 + 3 units, and a five-unit other text takes 1 + 5.
  const std::size_t n = cabecera & ~kLatin1;
  return 1 + ((cabecera & kLatin1) ? (n + 1) / 2 : n);
}

TextosCeldas::Referencia TextosCeldas::Reservar(std::size_t unidades) {
  // A text that does not fit the rest of the current block starts a new one. The old block's tail
  // stays unused and is not counted in usados_.
  if (bloques_.empty() || libre_ + unidades > kUnidadesBloque) {
    // Block indexes must stay below the kLargo bit. When they would reach it, 0 is returned and
    // the callers keep the text as a long one instead.
    if (bloques_.size() >= std::size_t(kLargo >> kBitsBloque)) return 0;
    bloques_.push_back(std::make_unique_for_overwrite<char16_t[]>(kUnidadesBloque));
    // The first unit of all would have the empty text's reference.
    libre_ = bloques_.size() == 1 ? 1 : 0;
  }
  // The block index goes in the high bits and the unit offset in the low ones, the same split that
  // Recoger and the writer below decode.
  const Referencia referencia = Referencia(((bloques_.size() - 1) << kBitsBloque) | libre_);
  libre_ += unidades;
  usados_ += unidades;
  return referencia;
}

TextosCeldas::Referencia TextosCeldas::GuardarLargo(QString texto) {
  quint32 indice;
  // Slots freed by Soltar are reused first, so largos_ grows only past the most long texts held at
  // one time.
  if (!largosLibres_.empty()) {
    indice = largosLibres_.back();
    largosLibres_.pop_back();
    largos_[indice] = std::move(texto);
  } else {
    indice = quint32(largos_.size());
    largos_.push_back(std::move(texto));
  }
  return kLargo | indice;
}

template <typename Vista>
TextosCeldas::Referencia TextosCeldas::GuardarEmpaquetado(Vista texto, bool latin1, Referencia propia,
                                                          Referencia arriba) {
  constexpr bool kDesdeLatin1 = std::is_same_v<Vista, QLatin1StringView>;
  const qsizetype n = texto.size();
  const quint16 cabecera = quint16(n) | (latin1 ? kLatin1 : 0);
  // A candidate matches only when it is packed (not null, not long) and has the same header,
  // meaning the same length and form, and the same letters. Long texts are never shared, so
  // releasing one never empties another cell.
  const auto igual = [&](Referencia r) {
    if (r == 0 || (r & kLargo)) return false;
    const char16_t* entrada = Entrada(r);
    if (entrada[0] != cabecera) return false;
    const auto* letras = reinterpret_cast<const uchar*>(entrada + 1);
    if constexpr (kDesdeLatin1) {
      return std::memcmp(letras, texto.data(), std::size_t(n)) == 0;
    } else {
      // A two-byte candidate is compared unit for unit; a Latin-1 one is compared letter by letter
      // against the view's characters.
      if (!latin1) return std::memcmp(entrada + 1, texto.utf16(), std::size_t(n) * 2) == 0;
      for (qsizetype i = 0; i < n; ++i) {
        if (letras[i] != texto[i].unicode()) return false;
      }
      return true;
    }
  };
  // Returning the cell's own or the above cell's reference makes rewrites and values repeated down
  // a column cost no storage. For example, writing "Sí" under a cell already holding "Sí" returns
  // that cell's reference.
  if (igual(propia)) return propia;
  if (igual(arriba)) return arriba;

  const Referencia referencia = Reservar(Unidades(cabecera));
  // No block can be added, so the text is kept whole in largos_.
  if (referencia == 0) return GuardarLargo(texto.toString());
  char16_t* entrada = bloques_[referencia >> kBitsBloque].get() + (referencia & (kUnidadesBloque - 1));
  entrada[0] = cabecera;
  if (latin1) {
    auto* letras = reinterpret_cast<uchar*>(entrada + 1);
    if constexpr (kDesdeLatin1) {
      std::memcpy(letras, texto.data(), std::size_t(n));
    } else {
      for (qsizetype i = 0; i < n; ++i) letras[i] = uchar(texto[i].unicode());
    }
    // An odd Latin-1 length leaves half of the last unit unused; it is zeroed so the whole unit is
    // written.
    if (n % 2) letras[n] = 0;
  } else {
    // A Latin-1 view always takes the branch above, so only a QStringView reaches this copy.
    if constexpr (!kDesdeLatin1) std::memcpy(entrada + 1, texto.utf16(), std::size_t(n) * 2);
  }
  return referencia;
}

TextosCeldas::Referencia TextosCeldas::Guardar(QStringView texto, Referencia propia, Referencia arriba) {
  // Null and empty non-null texts take no storage: 0 and kVacio keep the difference, which Leer
  // gives back.
  if (texto.isEmpty()) return texto.isNull() ? 0 : kVacio;
  if (texto.size() > kLargoEmpaquetado) return GuardarLargo(texto.toString());
  return GuardarEmpaquetado(texto, EsLatin1(texto), propia, arriba);
}

TextosCeldas::Referencia TextosCeldas::Guardar(QLatin1StringView texto, Referencia propia, Referencia arriba) {
  if (texto.isEmpty()) return texto.isNull() ? 0 : kVacio;
  if (texto.size() > kLargoEmpaquetado) return GuardarLargo(texto.toString());
  return GuardarEmpaquetado(texto, true, propia, arriba);
}

QString TextosCeldas::Leer(Referencia referencia) const {
  if (referencia == 0) return QString();
  // kVacio has every bit set, the kLargo bit too, so it must be tested before that bit, here and
  // in Soltar.
  if (referencia == kVacio) return QString::fromLatin1("", 0);
  if (referencia & kLargo) return largos_[referencia & ~kLargo];
  const char16_t* entrada = Entrada(referencia);
  const qsizetype n = entrada[0] & ~kLatin1;
  if (entrada[0] & kLatin1) return QString::fromLatin1(reinterpret_cast<const char*>(entrada + 1), n);
  return QString(reinterpret_cast<const QChar*>(entrada + 1), n);
}

void TextosCeldas::Soltar(Referencia referencia) {
  if (referencia == 0 || referencia == kVacio) return;
  if (referencia & kLargo) {
    const quint32 indice = referencia & ~kLargo;
    largos_[indice] = QString();
    largosLibres_.push_back(indice);
    return;
  }
  // The units are not reused, only counted, because a shared reference may still be in use by
  // another cell. Recoger reclaims them.
  basura_ += Unidades(Entrada(referencia)[0]);
}

bool TextosCeldas::ConvieneRecoger(std::size_t celdas) const {
  // With 100000 cells, for example, the garbage must reach 32768 + 25000 = 57768 units and also be
  // at least half of all units reserved since the last collection.
  return basura_ >= kBasuraMinima + celdas / 4 && 2 * basura_ >= usados_;
}

void TextosCeldas::Recoger(std::vector<Referencia>& referencias, int columnas) {
  // Copies into a fresh store only what the given references still use, and moves the long texts
  // across unchanged. The fresh store then replaces this one, with no garbage and usados_ equal to
  // what was copied.
  TextosCeldas nuevos;
  nuevos.largos_ = std::move(largos_);
  nuevos.largosLibres_ = std::move(largosLibres_);
  if (columnas > 0) {
    // A text shared down a column is copied once: each column remembers the
    // last reference it met and its copy.
    std::vector<Referencia> vistas(std::size_t(columnas), 0);
    std::vector<Referencia> copias(std::size_t(columnas), 0);
    std::size_t c = 0;
    for (Referencia& r : referencias) {
      if (r != 0 && !(r & kLargo)) {
        // Only the previous reference of the same column is remembered, so a text shared across
        // columns, or met again after a different one, is copied once more.
        if (r != vistas[c]) {
          const char16_t* entrada = Entrada(r);
          const std::size_t unidades = Unidades(entrada[0]);
          Referencia copia = nuevos.Reservar(unidades);
          if (copia != 0) {
            std::memcpy(nuevos.bloques_[copia >> kBitsBloque].get() + (copia & (kUnidadesBloque - 1)), entrada,
                        unidades * sizeof(char16_t));
          } else {
            // If the new store cannot add a block, the text is kept there as a long text.
            copia = nuevos.GuardarLargo(Leer(r));
          }
          vistas[c] = r;
          copias[c] = copia;
        }
        r = copias[c];
      }
      if (++c == std::size_t(columnas)) c = 0;
    }
  }
  *this = std::move(nuevos);
}

void TextosCeldas::Vaciar() { *this = TextosCeldas(); }

// ---- The model ------------------------------------------------------------------------

ModeloGrilla::ModeloGrilla(QObject* padre) : QAbstractTableModel(padre) {
  // Number 0 is always the plain look, the one that every cell has while no number vector is in
  // use.
  estilos_.push_back(kEstiloPlano);
  indiceEstilos_.insert(kEstiloPlano, 0);
}

void ModeloGrilla::AvisarCambio(int fila1, int columna1, int fila2, int columna2) {
  // Nothing is sent during a load, which ends in a reset, nor for an empty range; e.g. an empty
  // grid gives row -1 as the last row.
  if (cargando_ > 0 || fila2 < fila1 || columna2 < columna1) return;
  emit dataChanged(index(fila1, columna1), index(fila2, columna2));
}

template <typename F>
void ModeloGrilla::ConNumerosEstilo(F&& f) {
  // At most one of the two vectors is in use. When both are empty every cell is plain and there is
  // nothing to resize.
  if (!estilosLargos_.empty()) {
    f(estilosLargos_);
  } else if (!estilosCortos_.empty()) {
    f(estilosCortos_);
  }
}

quint32 ModeloGrilla::NumeroEstilo(std::size_t posicion) const {
  if (!estilosLargos_.empty()) return estilosLargos_[posicion];
  if (!estilosCortos_.empty()) return estilosCortos_[posicion];
  return 0;
}

void ModeloGrilla::SoltarTextos(std::size_t desde, std::size_t hasta) {
  for (std::size_t i = desde; i < hasta; ++i) almacen_.Soltar(textos_[i]);
}

void ModeloGrilla::RecogerTextos() {
  if (textos_.empty()) {
    almacen_.Vaciar();
  } else if (almacen_.ConvieneRecoger(textos_.size())) {
    almacen_.Recoger(textos_, columnas_);
  }
}

void ModeloGrilla::FijarFilas(int filas) {
  filas = std::max(0, filas);
  if (filas == filas_) return;
  const bool avisar = cargando_ == 0;
  // When the grid grows, the new cells are zero, meaning a null text and the plain look.
  const std::size_t celdas = std::size_t(filas) * columnas_;
  if (filas > filas_) {
    if (avisar) beginInsertRows(QModelIndex(), filas_, filas - 1);
    Redimensionar(textos_, celdas);
    ConNumerosEstilo([&](auto& numeros) { Redimensionar(numeros, celdas); });
    filas_ = filas;
    if (avisar) endInsertRows();
  } else {
    if (avisar) beginRemoveRows(QModelIndex(), filas, filas_ - 1);
    // The texts of the cut rows are released before the vector is truncated, then the store may be
    // compacted.
    SoltarTextos(celdas, textos_.size());
    Reducir(textos_, celdas);
    ConNumerosEstilo([&](auto& numeros) { Reducir(numeros, celdas); });
    filas_ = filas;
    RecogerTextos();
    if (avisar) endRemoveRows();
  }
  // There are never more fixed rows than rows.
  filasFijas_ = std::min(filasFijas_, filas_);
}

void ModeloGrilla::FijarColumnas(int columnas) {
  columnas = std::max(0, columnas);
  if (columnas == columnas_) return;
  const bool avisar = cargando_ == 0;
  const int antes = columnas_;
  if (avisar) {
    if (columnas > antes) {
      beginInsertColumns(QModelIndex(), antes, columnas - 1);
    } else {
      beginRemoveColumns(QModelIndex(), columnas, antes - 1);
    }
  }
  // Rows are stored one after the other, so a new row length means moving
  // every cell into a new vector.
  const int comunes = std::min(antes, columnas);
  for (int f = 0; f < filas_; ++f) {
    // In each row, the cells past the kept columns are released; when the grid grows the range is
    // empty. For example, going from 5 to 3 columns releases cells 3 and 4 of every row.
    SoltarTextos(std::size_t(f) * antes + comunes, std::size_t(f + 1) * antes);
  }
  const auto mover = [&](auto& celdas) {
    // Builds the new layout row by row. For example, two rows going from 3 to 2 columns move cells
    // 0, 1 and 3, 4 to 0, 1 and 2, 3. New columns are zero.
    std::remove_reference_t<decltype(celdas)> nuevas(std::size_t(filas_) * columnas);
    for (int f = 0; f < filas_; ++f) {
      std::copy_n(celdas.begin() + std::ptrdiff_t(std::size_t(f) * antes), comunes,
                  nuevas.begin() + std::ptrdiff_t(std::size_t(f) * columnas));
    }
    celdas.swap(nuevas);
  };
  mover(textos_);
  ConNumerosEstilo(mover);
  // columnas_ is set before RecogerTextos, because Recoger walks the references column by column
  // with this count.
  columnas_ = columnas;
  // New columns get the default width and the general alignment.
  anchos_.resize(columnas, kAnchoPredeterminado);
  alineaciones_.resize(columnas, kAlineacionGeneral);
  columnasFijas_ = std::min(columnasFijas_, columnas_);
  RecogerTextos();
  if (avisar) {
    if (columnas > antes) {
      endInsertColumns();
    } else {
      endRemoveColumns();
    }
  }
}

void ModeloGrilla::FijarFilasFijas(int filas) {
  filas = std::max(0, filas);
  // Asking for more fixed rows than rows grows the grid first; asking for fewer never shrinks it.
  if (filas > filas_) FijarFilas(filas);
  const int antes = filasFijas_;
  filasFijas_ = filas;
  // Repaints up to whichever count is larger, so cells that start or stop being fixed change
  // background. For example, going from 3 to 1 repaints rows 0 to 2.
  AvisarCambio(0, 0, std::max(antes, filas) - 1, columnas_ - 1);
}

void ModeloGrilla::FijarColumnasFijas(int columnas) {
  columnas = std::max(0, columnas);
  if (columnas > columnas_) FijarColumnas(columnas);
  const int antes = columnasFijas_;
  columnasFijas_ = columnas;
  AvisarCambio(0, 0, filas_ - 1, std::max(antes, columnas) - 1);
}

QString ModeloGrilla::Texto(int fila, int columna) const {
  // A cell outside the grid reads as a null QString.
  return Valida(fila, columna) ? almacen_.Leer(textos_[Posicion(fila, columna)]) : QString();
}

template <typename Vista>
void ModeloGrilla::EscribirTexto(int fila, int columna, Vista texto) {
  const std::size_t i = Posicion(fila, columna);
  const TextosCeldas::Referencia propia = textos_[i];
  // The cell above is offered for sharing so that equal texts down a column take one copy. Row 0
  // has no cell above.
  const TextosCeldas::Referencia arriba = fila > 0 ? textos_[i - std::size_t(columnas_)] : 0;
  const TextosCeldas::Referencia nueva = almacen_.Guardar(texto, propia, arriba);
  // The same text is already held, or a null is written over a null: nothing changes and nothing
  // is released.
  if (nueva == propia) return;
  // The new reference is stored before the release and collection, since Recoger rewrites textos_
  // and a reference kept aside would point into the discarded blocks.
  textos_[i] = nueva;
  if (propia != 0) {
    almacen_.Soltar(propia);
    RecogerTextos();
  }
}

template <typename Vista>
requires std::same_as<Vista, QStringView> || std::same_as<Vista, QLatin1StringView>
void ModeloGrilla::FijarTexto(int fila, int columna, Vista texto) {
  if (!Valida(fila, columna)) return;
  EscribirTexto(fila, columna, texto);
  AvisarCambio(fila, columna, fila, columna);
}
// Explicit instantiations: only these two view types can be used from other files.
template void ModeloGrilla::FijarTexto(int, int, QStringView);
template void ModeloGrilla::FijarTexto(int, int, QLatin1StringView);

const EstiloCelda& ModeloGrilla::Estilo(int fila, int columna) const {
  return Valida(fila, columna) ? estilos_[NumeroEstilo(Posicion(fila, columna))] : kEstiloPlano;
}

quint32 ModeloGrilla::IndiceEstilo(const EstiloCelda& estilo) {
  // The looks found last, tried before the table: a window that gives many
  // cells the same few looks one setting at a time (check boxes, coloured
  // rows) finds them here without hashing a look for every setting. Each
  // look stands once in a model's table, so a remembered number is taken
  // only where this model's look of that number is the one asked for; one
  // set serves every model of the thread.
  constexpr int kRecientes = 4;
  // Shared by every model on the thread and never reset. They start as four zeros, which name the
  // plain look in any model.
  thread_local std::array<quint32, kRecientes> recientes{};
  thread_local int siguiente = 0;
  for (const quint32 reciente : recientes) {
    // The size check covers numbers remembered from another model whose table is longer than this
    // one.
    if (reciente < estilos_.size() && estilos_[reciente] == estilo) return reciente;
  }
  quint32 indice;
  const auto it = indiceEstilos_.constFind(estilo);
  if (it != indiceEstilos_.constEnd()) {
    indice = it.value();
  } else {
    // New looks are appended and the table never shrinks, so numbers already in cells stay valid.
    indice = quint32(estilos_.size());
    estilos_.push_back(estilo);
    indiceEstilos_.insert(estilo, indice);
  }
  recientes[std::size_t(siguiente)] = indice;
  // The remembered numbers are replaced in turn, the oldest first.
  siguiente = (siguiente + 1) % kRecientes;
  return indice;
}

void ModeloGrilla::FijarEstilo(int fila, int columna, const EstiloCelda& estilo) {
  if (!Valida(fila, columna)) return;
  const quint32 numero = IndiceEstilo(estilo);
  const std::size_t i = Posicion(fila, columna);
  if (estilosLargos_.empty()) {
    if (numero <= 0xFF) {
      // While every cell is plain there are no numbers to keep.
      if (estilosCortos_.empty() && numero != 0) estilosCortos_.resize(textos_.size());
      // The byte vector is created at the first non-plain look with a zero for every cell, so
      // cells never styled keep number 0.
      if (!estilosCortos_.empty()) estilosCortos_[i] = quint8(numero);
    } else {
      // The 256th look: every cell's number takes four bytes from now on.
      if (estilosCortos_.empty()) {
        estilosLargos_.resize(textos_.size());
      } else {
        // The byte numbers already set are widened into the four-byte vector. Swapping with an
        // empty vector gives back the byte vector's memory, which clear would keep.
        estilosLargos_.assign(estilosCortos_.begin(), estilosCortos_.end());
        std::vector<quint8>().swap(estilosCortos_);
      }
    }
  }
  // Once the four-byte vector is in use, every later number goes there, small ones too. The model
  // never goes back to bytes.
  if (!estilosLargos_.empty()) estilosLargos_[i] = numero;
  AvisarCambio(fila, columna, fila, columna);
}

void ModeloGrilla::AgregarFila(const QString& texto) {
  const int fila = filas_;
  const bool avisar = cargando_ == 0;
  if (avisar) beginInsertRows(QModelIndex(), fila, fila);
  // One row of zero cells is appended. For example, 4 rows of 5 columns hold 20 cells, and the new
  // row is cells 20 to 24.
  const std::size_t celdas = textos_.size() + std::size_t(columnas_);
  Redimensionar(textos_, celdas);
  ConNumerosEstilo([&](auto& numeros) { Redimensionar(numeros, celdas); });
  ++filas_;
  if (!texto.isEmpty() && columnas_ > 0) {
    int c = 0;
    // Tab-separated parts fill successive columns. Extra parts are dropped and missing ones leave
    // null cells; e.g. "a\tb" in three columns gives "a", "b" and a null.
    for (const QStringView parte : QStringView(texto).tokenize(QLatin1Char('\t'))) {
      if (c == columnas_) break;
      // EscribirTexto rather than FijarTexto: each part may share the text of the cell above, and
      // no per-cell change is sent, since the row insertion covers it.
      EscribirTexto(fila, c++, parte);
    }
  }
  if (avisar) endInsertRows();
}

void ModeloGrilla::QuitarFila(int fila) {
  if (fila < 0 || fila >= filas_) return;
  const bool avisar = cargando_ == 0;
  if (avisar) beginRemoveRows(QModelIndex(), fila, fila);
  const std::size_t desde = Posicion(fila, 0);
  const std::size_t hasta = desde + std::size_t(columnas_);
  // The row's texts are released before its cells are erased from every vector.
  SoltarTextos(desde, hasta);
  const auto quitar = [&](auto& celdas) {
    celdas.erase(celdas.begin() + std::ptrdiff_t(desde), celdas.begin() + std::ptrdiff_t(hasta));
  };
  quitar(textos_);
  ConNumerosEstilo(quitar);
  --filas_;
  // Removing a fixed row lowers the count, so the first row below the fixed ones does not become
  // fixed.
  if (fila < filasFijas_) --filasFijas_;
  RecogerTextos();
  if (avisar) endRemoveRows();
}

int ModeloGrilla::AnchoColumna(int columna) const {
  return columna >= 0 && columna < columnas_ ? anchos_[std::size_t(columna)] : 0;
}

void ModeloGrilla::FijarAnchoColumna(int columna, int twips) {
  if (columna < 0 || columna >= columnas_) return;
  // Widths are in twips, with negatives taken as 0. They are announced through AnchosCambiados,
  // which is sent even during a load.
  anchos_[std::size_t(columna)] = std::max(0, twips);
  emit AnchosCambiados(columna, columna);
}

int ModeloGrilla::AlineacionColumna(int columna) const {
  return columna >= 0 && columna < columnas_ ? alineaciones_[std::size_t(columna)] : kAlineacionGeneral;
}

void ModeloGrilla::FijarAlineacionColumna(int columna, int codigo) {
  if (columna < 0 || columna >= columnas_) return;
  alineaciones_[std::size_t(columna)] = codigo;
  AvisarCambio(0, columna, filas_ - 1, columna);
}

void ModeloGrilla::FijarColores(const QColor& fondo, const QColor& fijo) {
  fondo_ = fondo;
  fijo_ = fijo;
  AvisarCambio(0, 0, filas_ - 1, columnas_ - 1);
}

void ModeloGrilla::FijarFuente(const QFont& fuente) {
  fuente_ = fuente;
  AvisarCambio(0, 0, filas_ - 1, columnas_ - 1);
}

void ModeloGrilla::IniciarCarga() {
  // Loads may nest: only the outermost pair resets the model, and change notices stay off in
  // between.
  if (cargando_++ == 0) beginResetModel();
}

void ModeloGrilla::TerminarCarga() {
  // An unmatched call is ignored, so the count never goes below zero.
  if (cargando_ == 0) return;
  if (--cargando_ == 0) {
    endResetModel();
    // Widths set during the load are announced once, for all columns.
    if (columnas_ > 0) emit AnchosCambiados(0, columnas_ - 1);
  }
}

// A flat table: no cell has children.
int ModeloGrilla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloGrilla::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_; }

Qt::Alignment ModeloGrilla::AlineacionQt(int codigo, const QString& texto) {
  switch (codigo) {
    // Codes 0 to 8 run left, centre and right in threes, each top, middle and bottom. For example,
    // 7 is right and vertically centred.
    case 0:
      return Qt::AlignLeft | Qt::AlignTop;
    case 1:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case 2:
      return Qt::AlignLeft | Qt::AlignBottom;
    case 3:
      return Qt::AlignHCenter | Qt::AlignTop;
    case 4:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case 5:
      return Qt::AlignHCenter | Qt::AlignBottom;
    case 6:
      return Qt::AlignRight | Qt::AlignTop;
    case 7:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 8:
      return Qt::AlignRight | Qt::AlignBottom;
    default:
      // Any other code is the general alignment: numeric text goes right, anything else left, both
      // vertically centred.
      return (PareceNumero(texto) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

QVariant ModeloGrilla::data(const QModelIndex& indice, int rol) const {
  const int fila = indice.row();
  const int columna = indice.column();
  if (!Valida(fila, columna)) return {};
  const std::size_t i = Posicion(fila, columna);
  const EstiloCelda& estilo = estilos_[NumeroEstilo(i)];
  switch (rol) {
    case Qt::DisplayRole:
      return almacen_.Leer(textos_[i]);
    case Qt::BackgroundRole:
      // A zero colour stands for none, and the fixed or normal background applies.
      if (estilo.fondo != 0) return QBrush(ColorDesdeVb(estilo.fondo));
      return QBrush(EsFija(fila, columna) ? fijo_ : fondo_);
    case Qt::ForegroundRole:
      if (estilo.texto != 0) return QBrush(ColorDesdeVb(estilo.texto));
      return {};
    case Qt::FontRole: {
      // Without bold, family or size, no font is returned and the view uses its own. Otherwise the
      // model's font is adjusted, with bold set either way.
      if (!estilo.negrita && estilo.fuente.isEmpty() && estilo.tamano <= 0) return {};
      QFont fuente = fuente_;
      if (!estilo.fuente.isEmpty()) fuente.setFamily(estilo.fuente);
      if (estilo.tamano > 0) fuente.setPointSizeF(estilo.tamano);
      fuente.setBold(estilo.negrita);
      return fuente;
    }
    case Qt::TextAlignmentRole: {
      // A cell's own alignment overrides its column's unless it is zero.
      const int codigo = estilo.alineacion != 0 ? estilo.alineacion : alineaciones_[std::size_t(columna)];
      // Only the general alignment looks at the text.
      const bool porTexto = codigo < 0 || codigo > 8;
      return int(AlineacionQt(codigo, porTexto ? almacen_.Leer(textos_[i]) : QString()));
    }
    case RolCasilla: {
      // Only a cell in kFuenteCasillas (in any case) holding exactly kCasillaMarcada or
      // kCasillaVacia reports a check state. Any other text gives none.
      if (estilo.fuente.compare(kFuenteCasillas, Qt::CaseInsensitive) != 0) return {};
      const QString texto = almacen_.Leer(textos_[i]);
      if (texto.size() != 1) return {};
      const QChar caracter = texto.at(0);
      if (caracter == kCasillaMarcada) return int(Qt::Checked);
      if (caracter == kCasillaVacia) return int(Qt::Unchecked);
      return {};
    }
    default:
      return {};
  }
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& indice) const {
  if (!Valida(indice.row(), indice.column())) return Qt::NoItemFlags;
  // Fixed cells are drawn as enabled but can never be the selection.
  if (EsFija(indice.row(), indice.column())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
