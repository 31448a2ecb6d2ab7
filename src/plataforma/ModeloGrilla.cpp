#include "plataforma/ModeloGrilla.h"

#include <sys/mman.h>

#include <QBrush>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

size_t qHash(const EstiloCelda& e, size_t semilla) {
  return qHashMulti(semilla, e.fondo, e.texto, e.negrita, e.alineacion, e.fuente, e.tamano);
}

namespace {
const QString kVacio;
const EstiloCelda kEstiloPlano;

// Whether the text reads as a number (what the general alignment puts on the
// right).
bool PareceNumero(const QString& texto) {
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
  const std::uintptr_t desde = (reinterpret_cast<std::uintptr_t>(inicio) + kPagina - 1) & ~(kPagina - 1);
  const std::uintptr_t hasta = (reinterpret_cast<std::uintptr_t>(inicio) + bytes) & ~(kPagina - 1);
  if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
  (void)inicio;
  (void)bytes;
#endif
}

// Resizes the cells to `n`. A large grid grows by doubling into fresh
// memory, each page of it faulted in at its first write (a load of many
// thousand rows spent much of its time there); such a block is advised to
// take large pages before anything is written to it, so the same memory
// costs one fault every 2 MB instead of every 4 KB.
template <typename Celda>
void Redimensionar(std::vector<Celda>& celdas, std::size_t n) {
  constexpr std::size_t kBloqueGrande = std::size_t(4) << 20;
  if (n <= celdas.capacity() || n * sizeof(Celda) < kBloqueGrande) {
    celdas.resize(n);
    return;
  }
  std::vector<Celda> nuevas;
  nuevas.reserve(std::max(n, 2 * celdas.capacity()));
  AconsejarPaginasGrandes(nuevas.data(), nuevas.capacity() * sizeof(Celda));
  nuevas.insert(nuevas.end(), std::make_move_iterator(celdas.begin()), std::make_move_iterator(celdas.end()));
  nuevas.resize(n);
  celdas.swap(nuevas);
}
}  // namespace

ModeloGrilla::ModeloGrilla(QObject* padre) : QAbstractTableModel(padre) {
  estilos_.push_back(kEstiloPlano);
  indiceEstilos_.insert(kEstiloPlano, 0);
}

void ModeloGrilla::AvisarCambio(int fila1, int columna1, int fila2, int columna2) {
  if (cargando_ > 0 || fila2 < fila1 || columna2 < columna1) return;
  emit dataChanged(index(fila1, columna1), index(fila2, columna2));
}

void ModeloGrilla::FijarFilas(int filas) {
  filas = std::max(0, filas);
  if (filas == filas_) return;
  const bool avisar = cargando_ == 0;
  if (filas > filas_) {
    if (avisar) beginInsertRows(QModelIndex(), filas_, filas - 1);
    Redimensionar(celdas_, std::size_t(filas) * columnas_);
    filas_ = filas;
    if (avisar) endInsertRows();
  } else {
    if (avisar) beginRemoveRows(QModelIndex(), filas, filas_ - 1);
    celdas_.resize(std::size_t(filas) * columnas_);
    filas_ = filas;
    if (avisar) endRemoveRows();
  }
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
  // every text into a new vector.
  std::vector<Celda> nuevas(std::size_t(filas_) * columnas);
  const int comunes = std::min(antes, columnas);
  for (int f = 0; f < filas_; ++f) {
    for (int c = 0; c < comunes; ++c) {
      nuevas[std::size_t(f) * columnas + c] = std::move(celdas_[std::size_t(f) * antes + c]);
    }
  }
  celdas_.swap(nuevas);
  columnas_ = columnas;
  anchos_.resize(columnas, kAnchoPredeterminado);
  alineaciones_.resize(columnas, kAlineacionGeneral);
  columnasFijas_ = std::min(columnasFijas_, columnas_);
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
  if (filas > filas_) FijarFilas(filas);
  const int antes = filasFijas_;
  filasFijas_ = filas;
  AvisarCambio(0, 0, std::max(antes, filas) - 1, columnas_ - 1);
}

void ModeloGrilla::FijarColumnasFijas(int columnas) {
  columnas = std::max(0, columnas);
  if (columnas > columnas_) FijarColumnas(columnas);
  const int antes = columnasFijas_;
  columnasFijas_ = columnas;
  AvisarCambio(0, 0, filas_ - 1, std::max(antes, columnas) - 1);
}

const QString& ModeloGrilla::Texto(int fila, int columna) const {
  return Valida(fila, columna) ? celdas_[Posicion(fila, columna)].texto : kVacio;
}

void ModeloGrilla::FijarTexto(int fila, int columna, QString texto) {
  if (!Valida(fila, columna)) return;
  celdas_[Posicion(fila, columna)].texto = std::move(texto);
  AvisarCambio(fila, columna, fila, columna);
}

const EstiloCelda& ModeloGrilla::Estilo(int fila, int columna) const {
  return Valida(fila, columna) ? estilos_[celdas_[Posicion(fila, columna)].estilo] : kEstiloPlano;
}

quint32 ModeloGrilla::IndiceEstilo(const EstiloCelda& estilo) {
  // The looks found last, tried before the table: a window that gives many
  // cells the same few looks one setting at a time (check boxes, coloured
  // rows) finds them here without hashing a look for every setting. Each
  // look stands once in a model's table, so a remembered number is taken
  // only where this model's look of that number is the one asked for; one
  // set serves every model of the thread.
  constexpr int kRecientes = 4;
  thread_local std::array<quint32, kRecientes> recientes{};
  thread_local int siguiente = 0;
  for (const quint32 reciente : recientes) {
    if (reciente < estilos_.size() && estilos_[reciente] == estilo) return reciente;
  }
  quint32 indice;
  const auto it = indiceEstilos_.constFind(estilo);
  if (it != indiceEstilos_.constEnd()) {
    indice = it.value();
  } else {
    indice = quint32(estilos_.size());
    estilos_.push_back(estilo);
    indiceEstilos_.insert(estilo, indice);
  }
  recientes[std::size_t(siguiente)] = indice;
  siguiente = (siguiente + 1) % kRecientes;
  return indice;
}

void ModeloGrilla::FijarEstilo(int fila, int columna, const EstiloCelda& estilo) {
  if (!Valida(fila, columna)) return;
  celdas_[Posicion(fila, columna)].estilo = IndiceEstilo(estilo);
  AvisarCambio(fila, columna, fila, columna);
}

void ModeloGrilla::AgregarFila(const QString& texto) {
  const int fila = filas_;
  const bool avisar = cargando_ == 0;
  if (avisar) beginInsertRows(QModelIndex(), fila, fila);
  Redimensionar(celdas_, celdas_.size() + std::size_t(columnas_));
  ++filas_;
  if (!texto.isEmpty() && columnas_ > 0) {
    if (!texto.contains(QLatin1Char('\t'))) {
      celdas_[Posicion(fila, 0)].texto = texto;
    } else {
      const QStringList partes = texto.split(QLatin1Char('\t'));
      for (int c = 0; c < columnas_ && c < partes.size(); ++c) {
        celdas_[Posicion(fila, c)].texto = partes.at(c);
      }
    }
  }
  if (avisar) endInsertRows();
}

void ModeloGrilla::QuitarFila(int fila) {
  if (fila < 0 || fila >= filas_) return;
  const bool avisar = cargando_ == 0;
  if (avisar) beginRemoveRows(QModelIndex(), fila, fila);
  const auto inicio = celdas_.begin() + std::ptrdiff_t(Posicion(fila, 0));
  celdas_.erase(inicio, inicio + columnas_);
  --filas_;
  if (fila < filasFijas_) --filasFijas_;
  if (avisar) endRemoveRows();
}

int ModeloGrilla::AnchoColumna(int columna) const {
  return columna >= 0 && columna < columnas_ ? anchos_[std::size_t(columna)] : 0;
}

void ModeloGrilla::FijarAnchoColumna(int columna, int twips) {
  if (columna < 0 || columna >= columnas_) return;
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
  if (cargando_++ == 0) beginResetModel();
}

void ModeloGrilla::TerminarCarga() {
  if (cargando_ == 0) return;
  if (--cargando_ == 0) {
    endResetModel();
    if (columnas_ > 0) emit AnchosCambiados(0, columnas_ - 1);
  }
}

int ModeloGrilla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloGrilla::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_; }

Qt::Alignment ModeloGrilla::AlineacionQt(int codigo, const QString& texto) {
  switch (codigo) {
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
      return (PareceNumero(texto) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

QVariant ModeloGrilla::data(const QModelIndex& indice, int rol) const {
  const int fila = indice.row();
  const int columna = indice.column();
  if (!Valida(fila, columna)) return {};
  const Celda& celda = celdas_[Posicion(fila, columna)];
  const EstiloCelda& estilo = estilos_[celda.estilo];
  switch (rol) {
    case Qt::DisplayRole:
      return celda.texto;
    case Qt::BackgroundRole:
      if (estilo.fondo != 0) return QBrush(ColorDesdeVb(estilo.fondo));
      return QBrush(EsFija(fila, columna) ? fijo_ : fondo_);
    case Qt::ForegroundRole:
      if (estilo.texto != 0) return QBrush(ColorDesdeVb(estilo.texto));
      return {};
    case Qt::FontRole: {
      if (!estilo.negrita && estilo.fuente.isEmpty() && estilo.tamano <= 0) return {};
      QFont fuente = fuente_;
      if (!estilo.fuente.isEmpty()) fuente.setFamily(estilo.fuente);
      if (estilo.tamano > 0) fuente.setPointSizeF(estilo.tamano);
      fuente.setBold(estilo.negrita);
      return fuente;
    }
    case Qt::TextAlignmentRole: {
      const int codigo = estilo.alineacion != 0 ? estilo.alineacion : alineaciones_[std::size_t(columna)];
      return int(AlineacionQt(codigo, celda.texto));
    }
    case RolCasilla: {
      if (celda.texto.size() != 1 || estilo.fuente.compare(kFuenteCasillas, Qt::CaseInsensitive) != 0) return {};
      const QChar caracter = celda.texto.at(0);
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
