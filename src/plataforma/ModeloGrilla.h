#pragma once
// What a Grilla holds: the cells (text and look), the fixed rows and columns,
// the columns' widths and alignments. The grid's views draw it.
//
// Cells are kept row after row in one vector. A cell's look (colours, bold,
// font, alignment) is shared: the cell holds the number of its look in the
// model's table of looks, 0 being the plain look, so a grid of many thousands
// of plain rows costs one text per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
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
  const QString& Texto(int fila, int columna) const;
  void FijarTexto(int fila, int columna, QString texto);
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
  struct Celda {
    QString texto;
    quint32 estilo = 0;
  };

  std::size_t Posicion(int fila, int columna) const { return std::size_t(fila) * columnas_ + columna; }
  quint32 IndiceEstilo(const EstiloCelda& estilo);
  void AvisarCambio(int fila1, int columna1, int fila2, int columna2);
  static Qt::Alignment AlineacionQt(int codigo, const QString& texto);

  std::vector<Celda> celdas_;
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
