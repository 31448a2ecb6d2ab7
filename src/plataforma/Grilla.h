#pragma once
// The flexible grid of the windows: rows, columns, fixed rows and columns, a
// current cell to which every per-cell setting applies, cell texts, column
// widths in twips (15 twips = 1 pixel), column and cell alignment codes
// (1 left, 4 centred, 7 right), per-cell colours and fonts read back, the
// whole-grid colours, and adding and removing rows. A cell in the symbol
// font that holds one of the two check-box characters is drawn as a check
// box (ModeloGrilla::kCasillaMarcada, kCasillaVacia).
//
// Rows and columns count from 0; the fixed rows are the first rows of the
// grid (row 0 is the header when there is one fixed row) and are drawn in the
// fixed colour; they are part of the row count, as the windows expect.
// The fixed cells can never become the current cell by a click.
//
// The current cell is -1 only on an empty grid (no rows, or no columns).
// Coordinates outside the grid are ignored: reads give the empty text and no
// colour, writes and SetRow/SetCol do nothing.

#include <QTableView>
#include <array>
#include <functional>
#include <memory>

#include "plataforma/Colores.h"
#include "plataforma/ModeloGrilla.h"

class Grilla : public QTableView {
  Q_OBJECT

 public:
  explicit Grilla(QWidget* padre = nullptr);
  ~Grilla() override;

  // Size.
  int Rows() const;
  void SetRows(int filas);
  int Cols() const;
  void SetCols(int columnas);
  int FixedRows() const;
  void SetFixedRows(int filas);
  int FixedCols() const;
  void SetFixedCols(int columnas);

  // The current cell.
  int Row() const;
  void SetRow(int fila);
  int Col() const;
  void SetCol(int columna);

  // Cell texts.
  QString TextMatrix(int fila, int columna) const;
  void SetTextMatrix(int fila, int columna, const QString& texto);
  QString Text() const;  // of the current cell
  void SetText(const QString& texto);

  // Columns.
  int ColWidth(int columna) const;  // twips; 0 = hidden
  void SetColWidth(int columna, int twips);
  int ColAlignment(int columna) const;
  void SetColAlignment(int columna, int codigo);

  // Per-cell settings of the current cell (0 = no colour of its own).
  ColorVb CellBackColor() const;
  void SetCellBackColor(ColorVb color);
  ColorVb CellForeColor() const;
  void SetCellForeColor(ColorVb color);
  bool CellFontBold() const;
  void SetCellFontBold(bool negrita);
  QString CellFontName() const;
  void SetCellFontName(const QString& nombre);
  double CellFontSize() const;
  void SetCellFontSize(double puntos);
  int CellAlignment() const;  // 0 = the column's
  void SetCellAlignment(int codigo);

  // The same read back by coordinates.
  ColorVb ColorFondoCelda(int fila, int columna) const;
  ColorVb ColorTextoCelda(int fila, int columna) const;
  bool NegritaCelda(int fila, int columna) const;

  // Whole-grid colours.
  ColorVb BackColor() const;
  void SetBackColor(ColorVb color);
  ColorVb BackColorFixed() const;
  void SetBackColorFixed(ColorVb color);
  ColorVb BackColorSel() const;
  void SetBackColorSel(ColorVb color);
  ColorVb ForeColorSel() const;
  void SetForeColorSel(ColorVb color);
  // The four further area colours: area beyond the cells, grid lines between
  // data cells, grid lines between fixed cells, and the border (kept, not
  // drawn).
  std::array<ColorVb, 4> ColoresArea() const;
  void SetColoresArea(ColorVb color);

  // Rows: AddItem appends a row whose first cell holds the text; RemoveItem
  // removes the row with that number.
  void AddItem(const QString& texto = QString());
  void RemoveItem(int fila);

  // The two options set by the titling routines: whole-row selection
  // (a click selects the row and makes it the current row) and whether the
  // user may resize columns (by dragging a column's right edge in the fixed
  // rows).
  void SetSeleccionPorFila(bool porFila);
  bool SeleccionPorFila() const { return porFila_; }
  void SetRedimensionarColumnas(bool permitir);
  bool RedimensionarColumnas() const { return redimensionar_; }

  // The columns shown widen to hold the widest of their texts, never
  // narrower than their width in twips (which ColWidth still gives), as
  // the previews of raw files want: their widths were drawn for short
  // values, and a file may hold longer ones. Off at first.
  void SetColumnasAlContenido(bool ajustar);
  bool ColumnasAlContenido() const { return alContenido_; }
  // The pixels a cell's text needs in the view: the text in the cell's
  // font, the padding the style draws it with on each side and the grid
  // line.
  int AnchoNecesario(int fila, int columna) const;

  // Setting the current cell does not scroll; this brings a cell into view.
  void ShowCell(int fila, int columna);

  // Large loads: between these two calls the view is not told of each
  // appended row, which keeps a load of many thousands of rows fast. Calls
  // may nest; the outermost TerminarCarga shows the result.
  void IniciarCarga();
  void TerminarCarga();

  ModeloGrilla* Modelo() const { return modelo_.get(); }

  // A handler that every grid offers the keys pressed in it before its own
  // use of them (F5 prints any grid); it returns true when it took the key.
  using ManejadorTeclas = std::function<bool(Grilla& grilla, int tecla, Qt::KeyboardModifiers modificadores)>;
  static void FijarManejadorTeclas(ManejadorTeclas manejador);

 signals:
  // The current cell changed (by the user or by code).
  void CeldaActualCambiada(int fila, int columna);

 protected:
  void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;
  void updateGeometries() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void AplicarColoresVista();
  // Shows our current cell in the view. Changes made by code are shown once
  // control returns to the event loop, so loops over many cells stay cheap.
  void SincronizarSeleccionVista();
  void ProgramarSincronizacion();
  void AlCambiarActualVista(const QModelIndex& actual);
  void FijarActual(int fila, int columna);
  // Keeps the current cell inside the grid after its size changed.
  void AjustarActual();
  void AplicarAnchos(int desde, int hasta);
  int AnchoVista(int columna) const;
  void ProgramarAnchosContenido();
  // The fixed rows stay at the top while the rows below scroll: a second
  // view over the same model, laid over the top of this one.
  void ActualizarVistaFija();
  int AlturaFija() const;
  bool FiltrarVistaFija(QEvent* evento);
  EstiloCelda EstiloActual() const;
  void FijarEstiloActual(const EstiloCelda& estilo);

  std::unique_ptr<ModeloGrilla> modelo_;
  QTableView* vistaFija_ = nullptr;
  bool porFila_ = false;
  bool redimensionar_ = false;
  bool alContenido_ = false;
  bool anchosPendientes_ = false;
  bool sincronizacionPendiente_ = false;
  int columnaArrastre_ = -1;
  int xArrastre_ = 0;
  int anchoArrastre_ = 0;
  int filaActual_ = 0;
  int columnaActual_ = 0;
  ColorVb fondo_ = colores::Blanco;
  ColorVb fondoFijo_ = colores::CaraBoton;
  ColorVb fondoSeleccion_ = colores::SombraBoton;
  ColorVb textoSeleccion_ = colores::Blanco;
  // Until a look sets them: grey beyond the cells, light grey lines between
  // data cells, button-shadow lines between fixed cells.
  std::array<ColorVb, 4> coloresArea_{colores::SombraBoton, 0xC0C0C0, colores::SombraBoton, colores::Negro};
  bool sincronizando_ = false;
};
