#pragma once
// What a Grilla holds: the cells (text and look), the fixed rows and columns,
// the columns' widths and alignments. The grid's views draw it.
//
// A long report's grid holds millions of cells, so a cell is kept small: a
// 32-bit reference to its text (TextosCeldas) and the number of its look in
// the model's table of looks, 0 being the plain look. The looks' numbers take
// no memory while every cell is plain, one byte a cell while the grid has
// fewer than 256 looks, four after.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <concepts>
#include <memory>
#include <vector>

#include "plataforma/Colores.h"

// The look of a cell apart from its text.
struct EstiloCelda {
  ColorVb fondo = 0;  // 0 = no colour of its own (the grid's)
  ColorVb texto = 0;  // 0 = the grid's text colour
  bool negrita = false;
  int alineacion = 0;  // 0 = the column's
  QString fuente;      // "" = the grid's
  double tamano = 0;   // points; 0 = the grid's

  bool operator==(const EstiloCelda& otro) const = default;
};
size_t qHash(const EstiloCelda& estilo, size_t semilla = 0);

// The texts of a grid's cells, each named by a 32-bit reference (0 is the
// null text, one reserved reference the empty one that is not null: a cell
// keeps which of the two it was given, as a window binds a null text as NULL
// and an empty one as ''). Texts are packed one after another in blocks of 128 kB: each
// is one 16-bit unit giving its length and encoding, then its letters, one
// byte each when all of them are Latin-1 (nearly every text of this system),
// else UTF-16. A text longer than kLargoEmpaquetado letters is kept as a
// QString of its own.
//
// A text written equal to one of the two references offered (the cell's own
// text, the text of the cell above) reuses it, so a column that repeats its
// value row after row (a report's supply, form and lot) keeps it once. A
// replaced or removed text leaves its bytes behind (or, when shared, not):
// the model counts them, and once they may be half of what is kept, Recoger
// copies the texts still used into new blocks.
class TextosCeldas {
 public:
  using Referencia = quint32;
  static constexpr qsizetype kLargoEmpaquetado = 1024;

  TextosCeldas() = default;
  TextosCeldas(TextosCeldas&&) noexcept = default;
  TextosCeldas& operator=(TextosCeldas&&) noexcept = default;

  // The reference of `texto`: one of the two offered when it holds the same
  // text, else a new one.
  Referencia Guardar(QStringView texto, Referencia propia, Referencia arriba);
  Referencia Guardar(QLatin1StringView texto, Referencia propia, Referencia arriba);
  QString Leer(Referencia referencia) const;
  // A cell no longer uses the text (another cell may).
  void Soltar(Referencia referencia);
  // Whether the texts left behind may be worth a copy of the rest, in a grid
  // of `celdas` cells.
  bool ConvieneRecoger(std::size_t celdas) const;
  // Copies the texts that `referencias` (every cell's, row after row of
  // `columnas`) still use into new blocks and updates the references.
  void Recoger(std::vector<Referencia>& referencias, int columnas);
  // Lets go of every text.
  void Vaciar();

 private:
  static constexpr Referencia kLargo = 0x80000000u;
  static constexpr int kBitsBloque = 16;
  static constexpr std::size_t kUnidadesBloque = std::size_t(1) << kBitsBloque;
  static constexpr quint16 kLatin1 = 0x8000;

  const char16_t* Entrada(Referencia referencia) const {
    return bloques_[referencia >> kBitsBloque].get() + (referencia & (kUnidadesBloque - 1));
  }
  static std::size_t Unidades(quint16 cabecera);
  // Room for an entry of `unidades` units; 0 when the blocks are full.
  Referencia Reservar(std::size_t unidades);
  Referencia GuardarLargo(QString texto);
  template <typename Vista>
  Referencia GuardarEmpaquetado(Vista texto, bool latin1, Referencia propia, Referencia arriba);

  std::vector<std::unique_ptr<char16_t[]>> bloques_;
  std::size_t libre_ = 0;   // the first free unit of the last block
  std::size_t usados_ = 0;  // units written since the last copy
  std::size_t basura_ = 0;  // units let go since then (at most)
  std::vector<QString> largos_;
  std::vector<quint32> largosLibres_;
};

class ModeloGrilla : public QAbstractTableModel {
  Q_OBJECT

 public:
  // A new column's width in twips, and the general alignment (texts to the
  // left, numbers to the right) that columns have until told otherwise.
  static constexpr int kAnchoPredeterminado = 1200;
  static constexpr int kAlineacionGeneral = 9;

  // Check-box cells. A window keeps a box's state as the cell's text, one
  // character: 253 ticked, 168 not ticked, in the symbol font "Wingdings",
  // where those codes are a marked and an empty box; the windows read that
  // text back and toggle it by writing the other character. The symbol font
  // is not available here, so a cell in that font holding one of the two
  // characters is drawn as a check box instead. RolCasilla gives the state
  // of such a cell (a Qt::CheckState) and nothing for any other cell.
  static constexpr QChar kCasillaMarcada = QChar(0x00FD);
  static constexpr QChar kCasillaVacia = QChar(0x00A8);
  static inline const QString kFuenteCasillas = QStringLiteral("Wingdings");
  static constexpr int RolCasilla = Qt::UserRole + 1;

  explicit ModeloGrilla(QObject* padre = nullptr);

  int Filas() const { return filas_; }
  int Columnas() const { return columnas_; }
  // New rows and columns are empty and plain; the cells that remain keep
  // their text and look. Lowering below the fixed count lowers it.
  void FijarFilas(int filas);
  void FijarColumnas(int columnas);
  int FilasFijas() const { return filasFijas_; }
  int ColumnasFijas() const { return columnasFijas_; }
  // Raising above the row (column) count adds rows (columns).
  void FijarFilasFijas(int filas);
  void FijarColumnasFijas(int columnas);
  bool EsFija(int fila, int columna) const { return fila < filasFijas_ || columna < columnasFijas_; }

  bool Valida(int fila, int columna) const { return fila >= 0 && fila < filas_ && columna >= 0 && columna < columnas_; }
  // Out of range: the empty text and the plain look; writes are ignored.
  QString Texto(int fila, int columna) const;
  void FijarTexto(int fila, int columna, const QString& texto) { FijarTexto(fila, columna, QStringView(texto)); }
  // The same from a view over someone else's letters (the loaders write
  // SQLite's own bytes), with no QString made in between.
  template <typename Vista>
  requires std::same_as<Vista, QStringView> || std::same_as<Vista, QLatin1StringView>
  void FijarTexto(int fila, int columna, Vista texto);
  const EstiloCelda& Estilo(int fila, int columna) const;
  void FijarEstilo(int fila, int columna, const EstiloCelda& estilo);

  // Appends a row; the text goes into its first cells, one tab-separated
  // part per column.
  void AgregarFila(const QString& texto);
  void QuitarFila(int fila);

  int AnchoColumna(int columna) const;  // twips
  void FijarAnchoColumna(int columna, int twips);
  int AlineacionColumna(int columna) const;
  void FijarAlineacionColumna(int columna, int codigo);

  // The grid's background (cells without a colour of their own) and the
  // fixed cells' background.
  void FijarColores(const QColor& fondo, const QColor& fijo);
  void FijarFuente(const QFont& fuente);
  const QFont& Fuente() const { return fuente_; }

  // Between these calls the views are not told of each change; the end of
  // the outermost pair tells them everything at once (a reset).
  void IniciarCarga();
  void TerminarCarga();
  bool Cargando() const { return cargando_ > 0; }

  int rowCount(const QModelIndex& padre = QModelIndex()) const override;
  int columnCount(const QModelIndex& padre = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;

 signals:
  // The widths of columns changed (or every column after a reset).
  void AnchosCambiados(int desde, int hasta);

 private:
  std::size_t Posicion(int fila, int columna) const { return std::size_t(fila) * columnas_ + columna; }
  quint32 NumeroEstilo(std::size_t posicion) const;
  quint32 IndiceEstilo(const EstiloCelda& estilo);
  template <typename Vista>
  void EscribirTexto(int fila, int columna, Vista texto);
  // Lets go of the texts of the cells [desde, hasta).
  void SoltarTextos(std::size_t desde, std::size_t hasta);
  void RecogerTextos();
  // Calls `f` on the vector of the looks' numbers in use (none while every
  // cell is plain).
  template <typename F>
  void ConNumerosEstilo(F&& f);
  void AvisarCambio(int fila1, int columna1, int fila2, int columna2);
  static Qt::Alignment AlineacionQt(int codigo, const QString& texto);

  std::vector<TextosCeldas::Referencia> textos_;  // every cell's, row after row
  TextosCeldas almacen_;
  // Every cell's look number, in one of the two (the other empty).
  std::vector<quint8> estilosCortos_;
  std::vector<quint32> estilosLargos_;
  int filas_ = 0;
  int columnas_ = 0;
  int filasFijas_ = 0;
  int columnasFijas_ = 0;
  std::vector<int> anchos_;
  std::vector<int> alineaciones_;
  std::vector<EstiloCelda> estilos_;
  QHash<EstiloCelda, quint32> indiceEstilos_;
  QColor fondo_ = Qt::white;
  QColor fijo_ = Qt::lightGray;
  QFont fuente_;
  int cargando_ = 0;
};
