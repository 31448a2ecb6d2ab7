#include "plataforma/Grilla.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <limits>
#include <cmath>

namespace {

constexpr int kTwipsPorPixel = 15;
constexpr int kAltoFila = 18;       // pixels
constexpr int kMargenArrastre = 3;  // pixels either side of a column's edge

int PixelesDesdeTwips(int twips) { return std::max(1, int(std::lround(double(twips) / kTwipsPorPixel))); }

// While code changes the model, the view moves its own current index (for
// example when the current row is removed); those moves are not the user's.
class SinAvisosVista {
 public:
  explicit SinAvisosVista(bool& bandera) : bandera_(bandera), antes_(bandera) { bandera_ = true; }
  ~SinAvisosVista() { bandera_ = antes_; }

 private:
  bool& bandera_;
  bool antes_;
};

// The grids draw their grid lines in their own colour: one style shared by
// every grid asks the grid for it.
class EstiloGrilla : public QProxyStyle {
 public:
  EstiloGrilla() : QProxyStyle(QApplication::style()->name()) {}
  int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    if (pista == SH_Table_GridLineColor) {
      // The grid's own view draws the lines between data cells; the view of
      // the fixed rows (its child) those between fixed cells.
      const Grilla* grilla = qobject_cast<const Grilla*>(widget);
      int cual = 1;
      if (!grilla && widget) {
        grilla = qobject_cast<const Grilla*>(widget->parentWidget());
        cual = 2;
      }
      if (grilla) return int(ColorDesdeVb(grilla->ColoresArea()[cual], QApplication::palette()).rgba());
    }
    return QProxyStyle::styleHint(pista, opcion, widget, retorno);
  }
};

// Draws the check-box cells (ModeloGrilla::RolCasilla) as a check box placed
// by the cell's alignment, over the cell's background and selection; every
// other cell as usual. The box is only drawn: the windows toggle it
// themselves by writing the other character.
class DelegadoGrilla : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    const QVariant estado = indice.data(ModeloGrilla::RolCasilla);
    if (!estado.isValid()) {
      QStyledItemDelegate::paint(pintor, opcion, indice);
      return;
    }
    QStyleOptionViewItem celda = opcion;
    initStyleOption(&celda, indice);
    celda.text.clear();
    celda.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget* vista = celda.widget;
    QStyle* estilo = vista ? vista->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &celda, pintor, vista);

    QStyleOptionViewItem caja = celda;
    caja.features |= QStyleOptionViewItem::HasCheckIndicator;
    const bool marcada = estado.toInt() == int(Qt::Checked);
    caja.checkState = marcada ? Qt::Checked : Qt::Unchecked;
    caja.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_MouseOver);
    caja.state |= marcada ? QStyle::State_On : QStyle::State_Off;
    // The view's base colour is the area beyond the cells; a box is filled
    // as the application's boxes are.
    caja.palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    const QSize tamano = estilo->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &caja, vista).size();
    caja.rect = QStyle::alignedRect(celda.direction, celda.displayAlignment, tamano, celda.rect);
    estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &caja, pintor, vista);
  }
};

QStyle* EstiloDeGrillas() {
  static QPointer<EstiloGrilla> estilo;
  if (!estilo) {
    estilo = new EstiloGrilla;
    estilo->setParent(qApp);
  }
  return estilo;
}

void PrepararVista(QTableView* vista) {
  vista->setStyle(EstiloDeGrillas());
  vista->setItemDelegate(new DelegadoGrilla(vista));
  vista->horizontalHeader()->hide();
  vista->verticalHeader()->hide();
  vista->horizontalHeader()->setMinimumSectionSize(1);
  vista->horizontalHeader()->setDefaultSectionSize(PixelesDesdeTwips(ModeloGrilla::kAnchoPredeterminado));
  vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  vista->verticalHeader()->setMinimumSectionSize(1);
  vista->verticalHeader()->setDefaultSectionSize(kAltoFila);
  vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista->setWordWrap(false);
  vista->setTabKeyNavigation(false);
  vista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  vista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

}  // namespace

Grilla::Grilla(QWidget* padre) : QTableView(padre), modelo_(std::make_unique<ModeloGrilla>()) {
  PrepararVista(this);
  setModel(modelo_.get());
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual) { AlCambiarActualVista(actual); });

  vistaFija_ = new QTableView(this);
  PrepararVista(vistaFija_);
  vistaFija_->setModel(modelo_.get());
  vistaFija_->setSelectionMode(QAbstractItemView::NoSelection);
  vistaFija_->setFocusPolicy(Qt::NoFocus);
  vistaFija_->setFrameShape(QFrame::NoFrame);
  vistaFija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vistaFija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vistaFija_->viewport()->installEventFilter(this);
  vistaFija_->viewport()->setMouseTracking(true);
  vistaFija_->hide();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, vistaFija_->horizontalScrollBar(), &QScrollBar::setValue);

  connect(modelo_.get(), &ModeloGrilla::AnchosCambiados, this,
          [this](int desde, int hasta) { AplicarAnchos(desde, hasta); });
  connect(modelo_.get(), &QAbstractItemModel::modelReset, this, [this] {
    ActualizarVistaFija();
    ProgramarSincronizacion();
    ProgramarAnchosContenido();
  });
  connect(modelo_.get(), &QAbstractItemModel::dataChanged, this, [this] { ProgramarAnchosContenido(); });
  connect(modelo_.get(), &QAbstractItemModel::rowsInserted, this, [this] { ProgramarAnchosContenido(); });

  modelo_->FijarFuente(font());
  SetCols(2);
  SetRows(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetRow(1);
  SetCol(1);
  AplicarColoresVista();
}

Grilla::~Grilla() {
  // The model goes before the views' base classes: let go of it first, and
  // hear nothing more from it or from the selection over it.
  disconnect(selectionModel(), nullptr, this, nullptr);
  disconnect(modelo_.get(), nullptr, this, nullptr);
  vistaFija_->setModel(nullptr);
  setModel(nullptr);
}

// ---- Size ------------------------------------------------------------------

int Grilla::Rows() const { return modelo_->Filas(); }

void Grilla::SetRows(int filas) {
  {
    SinAvisosVista guarda(sincronizando_);
    modelo_->FijarFilas(filas);
  }
  AjustarActual();
  ActualizarVistaFija();
}

int Grilla::Cols() const { return modelo_->Columnas(); }

void Grilla::SetCols(int columnas) {
  const int antes = Cols();
  {
    SinAvisosVista guarda(sincronizando_);
    modelo_->FijarColumnas(columnas);
  }
  if (Cols() > antes) AplicarAnchos(antes, Cols() - 1);
  AjustarActual();
  ActualizarVistaFija();
}

int Grilla::FixedRows() const { return modelo_->FilasFijas(); }

void Grilla::SetFixedRows(int filas) {
  {
    SinAvisosVista guarda(sincronizando_);
    modelo_->FijarFilasFijas(filas);
  }
  AjustarActual();
  ActualizarVistaFija();
  ProgramarSincronizacion();
}

int Grilla::FixedCols() const { return modelo_->ColumnasFijas(); }

void Grilla::SetFixedCols(int columnas) {
  const int antes = Cols();
  {
    SinAvisosVista guarda(sincronizando_);
    modelo_->FijarColumnasFijas(columnas);
  }
  if (Cols() > antes) AplicarAnchos(antes, Cols() - 1);
  AjustarActual();
  ProgramarSincronizacion();
}

// ---- The current cell ----------------------------------------------------------

int Grilla::Row() const { return filaActual_; }

void Grilla::SetRow(int fila) {
  if (fila < 0 || fila >= Rows()) return;
  FijarActual(fila, columnaActual_);
}

int Grilla::Col() const { return columnaActual_; }

void Grilla::SetCol(int columna) {
  if (columna < 0 || columna >= Cols()) return;
  FijarActual(filaActual_, columna);
}

void Grilla::FijarActual(int fila, int columna) {
  if (fila == filaActual_ && columna == columnaActual_) return;
  filaActual_ = fila;
  columnaActual_ = columna;
  ProgramarSincronizacion();
  emit CeldaActualCambiada(fila, columna);
}

void Grilla::AjustarActual() {
  auto ajustar = [](int actual, int cuenta, int fijas) {
    if (cuenta <= 0) return -1;
    if (actual < 0) return std::min(fijas, cuenta - 1);
    return std::min(actual, cuenta - 1);
  };
  FijarActual(ajustar(filaActual_, Rows(), FixedRows()), ajustar(columnaActual_, Cols(), FixedCols()));
}

void Grilla::ProgramarSincronizacion() {
  if (sincronizacionPendiente_) return;
  sincronizacionPendiente_ = true;
  QMetaObject::invokeMethod(
      this, [this] { SincronizarSeleccionVista(); }, Qt::QueuedConnection);
}

void Grilla::SincronizarSeleccionVista() {
  sincronizacionPendiente_ = false;
  if (modelo_->Cargando()) return;  // the end of the load shows it
  SinAvisosVista guarda(sincronizando_);
  QItemSelectionModel* seleccion = selectionModel();
  const bool enDatos = modelo_->Valida(filaActual_, columnaActual_) && !modelo_->EsFija(filaActual_, columnaActual_);
  if (!enDatos) {
    seleccion->clear();
    return;
  }
  const QModelIndex indice = modelo_->index(filaActual_, columnaActual_);
  QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::ClearAndSelect;
  if (porFila_) modo |= QItemSelectionModel::Rows;
  // Moving the current cell from code does not scroll (ShowCell does).
  const bool desplazar = hasAutoScroll();
  setAutoScroll(false);
  seleccion->setCurrentIndex(indice, modo);
  setAutoScroll(desplazar);
}

void Grilla::AlCambiarActualVista(const QModelIndex& actual) {
  if (sincronizando_ || !actual.isValid()) return;
  if (modelo_->EsFija(actual.row(), actual.column())) {
    // A fixed cell never becomes the current one: put the view back.
    ProgramarSincronizacion();
    return;
  }
  FijarActual(actual.row(), actual.column());
}

void Grilla::ShowCell(int fila, int columna) {
  if (!modelo_->Valida(fila, columna)) return;
  scrollTo(modelo_->index(fila, columna), EnsureVisible);
}

// ---- Cell texts ------------------------------------------------------------------

QString Grilla::TextMatrix(int fila, int columna) const { return modelo_->Texto(fila, columna); }

void Grilla::SetTextMatrix(int fila, int columna, const QString& texto) { modelo_->FijarTexto(fila, columna, texto); }

QString Grilla::Text() const { return modelo_->Texto(filaActual_, columnaActual_); }

void Grilla::SetText(const QString& texto) { modelo_->FijarTexto(filaActual_, columnaActual_, texto); }

// ---- Columns -----------------------------------------------------------------------

int Grilla::ColWidth(int columna) const { return modelo_->AnchoColumna(columna); }

void Grilla::SetColWidth(int columna, int twips) { modelo_->FijarAnchoColumna(columna, twips); }

int Grilla::ColAlignment(int columna) const { return modelo_->AlineacionColumna(columna); }

void Grilla::SetColAlignment(int columna, int codigo) { modelo_->FijarAlineacionColumna(columna, codigo); }

void Grilla::AplicarAnchos(int desde, int hasta) {
  hasta = std::min(hasta, Cols() - 1);
  for (int c = std::max(0, desde); c <= hasta; ++c) {
    const int twips = modelo_->AnchoColumna(c);
    for (QTableView* vista : {static_cast<QTableView*>(this), vistaFija_}) {
      if (twips <= 0) {
        vista->setColumnHidden(c, true);
      } else {
        vista->setColumnHidden(c, false);
        vista->setColumnWidth(c, AnchoVista(c));
      }
    }
  }
}

int Grilla::AnchoNecesario(int fila, int columna) const {
  const QString texto = modelo_->Texto(fila, columna);
  if (texto.isEmpty()) return 0;
  const QModelIndex indice = modelo_->index(fila, columna);
  const QVariant fuente = modelo_->data(indice, Qt::FontRole);
  const QFont letra = fuente.isValid() ? fuente.value<QFont>().resolve(font()) : font();
  // The style keeps its focus-frame margin and one pixel more on each side
  // of a cell's text.
  const int relleno = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return QFontMetrics(letra).horizontalAdvance(texto) + 2 * relleno + (showGrid() ? 1 : 0);
}

int Grilla::AnchoVista(int columna) const {
  const int pixeles = PixelesDesdeTwips(modelo_->AnchoColumna(columna));
  if (!alContenido_) return pixeles;
  int ancho = pixeles;
  // The padding and the grid's own font measured once: a list of thousands
  // of rows widens its columns at once. A cell with a font of its own (bold,
  // another family or size) or a check box is measured by itself.
  const int margen = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
  const QFontMetrics medida(font());
  // The sum of a text's letters' own widths, kept per letter, is within a
  // few pixels of the text's (kerning, rounding); only a text that may pass
  // the width found so far is measured whole.
  const auto holgura = [](const QString& texto) { return 2 + int(texto.size()) / 4; };
  std::array<int, 0x250> letras;
  letras.fill(-1);
  const auto estimado = [&](const QString& texto) {
    int suma = 0;
    for (const QChar c : texto) {
      const ushort u = c.unicode();
      if (u >= letras.size()) return std::numeric_limits<int>::max();
      if (letras[u] < 0) letras[u] = medida.horizontalAdvance(c);
      suma += letras[u];
    }
    return suma;
  };
  for (int f = 0; f < Rows(); ++f) {
    const QString texto = modelo_->Texto(f, columna);
    if (texto.isEmpty()) continue;
    const EstiloCelda& estilo = modelo_->Estilo(f, columna);
    if (estilo.negrita || !estilo.fuente.isEmpty() || estilo.tamano > 0) {
      if (modelo_->data(modelo_->index(f, columna), ModeloGrilla::RolCasilla).isValid()) continue;
      ancho = std::max(ancho, AnchoNecesario(f, columna));
    } else if (const int e = estimado(texto);
               e == std::numeric_limits<int>::max() || e + margen + holgura(texto) > ancho) {
      ancho = std::max(ancho, medida.horizontalAdvance(texto) + margen);
    }
  }
  return ancho;
}

void Grilla::SetColumnasAlContenido(bool ajustar) {
  alContenido_ = ajustar;
  if (Cols() > 0) AplicarAnchos(0, Cols() - 1);
}

void Grilla::ProgramarAnchosContenido() {
  // Measured once control returns to the event loop, so that a load of
  // many rows measures them once.
  if (!alContenido_ || anchosPendientes_) return;
  anchosPendientes_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        anchosPendientes_ = false;
        if (!modelo_->Cargando() && Cols() > 0) AplicarAnchos(0, Cols() - 1);
      },
      Qt::QueuedConnection);
}

// ---- Per-cell settings ------------------------------------------------------------

EstiloCelda Grilla::EstiloActual() const { return modelo_->Estilo(filaActual_, columnaActual_); }

void Grilla::FijarEstiloActual(const EstiloCelda& estilo) { modelo_->FijarEstilo(filaActual_, columnaActual_, estilo); }

ColorVb Grilla::CellBackColor() const { return EstiloActual().fondo; }

void Grilla::SetCellBackColor(ColorVb color) {
  EstiloCelda e = EstiloActual();
  e.fondo = color;
  FijarEstiloActual(e);
}

ColorVb Grilla::CellForeColor() const { return EstiloActual().texto; }

void Grilla::SetCellForeColor(ColorVb color) {
  EstiloCelda e = EstiloActual();
  e.texto = color;
  FijarEstiloActual(e);
}

bool Grilla::CellFontBold() const { return EstiloActual().negrita; }

void Grilla::SetCellFontBold(bool negrita) {
  EstiloCelda e = EstiloActual();
  e.negrita = negrita;
  FijarEstiloActual(e);
}

QString Grilla::CellFontName() const {
  const QString nombre = EstiloActual().fuente;
  return nombre.isEmpty() ? font().family() : nombre;
}

void Grilla::SetCellFontName(const QString& nombre) {
  EstiloCelda e = EstiloActual();
  e.fuente = nombre;
  FijarEstiloActual(e);
}

double Grilla::CellFontSize() const {
  const double tamano = EstiloActual().tamano;
  return tamano > 0 ? tamano : font().pointSizeF();
}

void Grilla::SetCellFontSize(double puntos) {
  EstiloCelda e = EstiloActual();
  e.tamano = puntos;
  FijarEstiloActual(e);
}

int Grilla::CellAlignment() const { return EstiloActual().alineacion; }

void Grilla::SetCellAlignment(int codigo) {
  EstiloCelda e = EstiloActual();
  e.alineacion = codigo;
  FijarEstiloActual(e);
}

ColorVb Grilla::ColorFondoCelda(int fila, int columna) const { return modelo_->Estilo(fila, columna).fondo; }

ColorVb Grilla::ColorTextoCelda(int fila, int columna) const { return modelo_->Estilo(fila, columna).texto; }

bool Grilla::NegritaCelda(int fila, int columna) const { return modelo_->Estilo(fila, columna).negrita; }

// ---- Whole-grid colours ---------------------------------------------------------

ColorVb Grilla::BackColor() const { return fondo_; }

void Grilla::SetBackColor(ColorVb color) {
  fondo_ = color;
  AplicarColoresVista();
}

ColorVb Grilla::BackColorFixed() const { return fondoFijo_; }

void Grilla::SetBackColorFixed(ColorVb color) {
  fondoFijo_ = color;
  AplicarColoresVista();
}

ColorVb Grilla::BackColorSel() const { return fondoSeleccion_; }

void Grilla::SetBackColorSel(ColorVb color) {
  fondoSeleccion_ = color;
  AplicarColoresVista();
}

ColorVb Grilla::ForeColorSel() const { return textoSeleccion_; }

void Grilla::SetForeColorSel(ColorVb color) {
  textoSeleccion_ = color;
  AplicarColoresVista();
}

std::array<ColorVb, 4> Grilla::ColoresArea() const { return coloresArea_; }

void Grilla::SetColoresArea(ColorVb color) {
  coloresArea_.fill(color);
  AplicarColoresVista();
}

void Grilla::AplicarColoresVista() {
  // System colours come from the application's palette, not from the grid's
  // own (which these lines change).
  const QPalette general = QApplication::palette();
  modelo_->FijarColores(ColorDesdeVb(fondo_, general), ColorDesdeVb(fondoFijo_, general));
  // The selection is drawn in its colours whether or not the grid has the
  // focus, as the windows use its colour as a marker the user must see.
  for (QTableView* vista : {static_cast<QTableView*>(this), vistaFija_}) {
    QPalette paleta = vista->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      paleta.setColor(grupo, QPalette::Highlight, ColorDesdeVb(fondoSeleccion_, general));
      paleta.setColor(grupo, QPalette::HighlightedText, ColorDesdeVb(textoSeleccion_, general));
      // Beyond the last row and column.
      paleta.setColor(grupo, QPalette::Base, ColorDesdeVb(coloresArea_[0], general));
    }
    // A disabled grid (a saved or locked look) draws every text of its own
    // in one colour, the selected row's too: the grey text colour.
    const QColor gris = ColorDesdeVb(colores::GrisTexto);
    for (auto papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
      paleta.setColor(QPalette::Disabled, papel, gris);
    vista->setPalette(paleta);
    vista->viewport()->update();  // the grid lines (their colour is asked when drawing)
  }
}

namespace {
Grilla::ManejadorTeclas& ManejadorTeclasGrillas() {
  static Grilla::ManejadorTeclas manejador;
  return manejador;
}
}  // namespace

void Grilla::FijarManejadorTeclas(ManejadorTeclas manejador) { ManejadorTeclasGrillas() = std::move(manejador); }

void Grilla::keyPressEvent(QKeyEvent* evento) {
  // A copy: the handler may replace itself while it runs.
  const ManejadorTeclas manejador = ManejadorTeclasGrillas();
  if (manejador && manejador(*this, evento->key(), evento->modifiers())) {
    evento->accept();
    return;
  }
  QTableView::keyPressEvent(evento);
}

void Grilla::changeEvent(QEvent* evento) {
  QTableView::changeEvent(evento);
  if (evento->type() == QEvent::FontChange) {
    modelo_->FijarFuente(font());
    vistaFija_->setFont(font());
  }
}

// ---- Rows ---------------------------------------------------------------------------

void Grilla::AddItem(const QString& texto) {
  modelo_->AgregarFila(texto);
  if (filaActual_ < 0 || columnaActual_ < 0) AjustarActual();
}

void Grilla::RemoveItem(int fila) {
  if (fila < FixedRows() || fila >= Rows()) return;
  {
    SinAvisosVista guarda(sincronizando_);
    modelo_->QuitarFila(fila);
  }
  AjustarActual();
  ProgramarSincronizacion();
}

// ---- Options ---------------------------------------------------------------------------

void Grilla::SetSeleccionPorFila(bool porFila) {
  porFila_ = porFila;
  setSelectionBehavior(porFila ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  ProgramarSincronizacion();
}

void Grilla::SetRedimensionarColumnas(bool permitir) {
  redimensionar_ = permitir;
  if (!permitir) {
    columnaArrastre_ = -1;
    vistaFija_->viewport()->unsetCursor();
  }
}

// ---- Loads ------------------------------------------------------------------------------

void Grilla::IniciarCarga() { modelo_->IniciarCarga(); }

void Grilla::TerminarCarga() { modelo_->TerminarCarga(); }

// ---- The fixed rows' view -----------------------------------------------------------------

int Grilla::AlturaFija() const {
  const int fijas = std::min(FixedRows(), Rows());
  int alto = 0;
  for (int f = 0; f < fijas; ++f) alto += rowHeight(f);
  return alto;
}

void Grilla::ActualizarVistaFija() {
  if (!vistaFija_) return;
  const int alto = AlturaFija();
  if (alto <= 0 || Cols() == 0) {
    vistaFija_->hide();
    return;
  }
  const QRect area = viewport()->geometry();
  vistaFija_->setGeometry(area.x(), area.y(), area.width(), std::min(alto, area.height()));
  vistaFija_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  vistaFija_->show();
  vistaFija_->raise();
}

void Grilla::updateGeometries() {
  QTableView::updateGeometries();
  ActualizarVistaFija();
}

void Grilla::scrollTo(const QModelIndex& indice, ScrollHint pista) {
  QTableView::scrollTo(indice, pista);
  if (!indice.isValid() || indice.row() < FixedRows()) return;
  // A data row must not end up hidden under the fixed rows.
  const int alto = AlturaFija();
  const int arriba = visualRect(indice).top();
  if (arriba < alto) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (alto - arriba));
  }
}

bool Grilla::eventFilter(QObject* objeto, QEvent* evento) {
  if (vistaFija_ && objeto == vistaFija_->viewport()) return FiltrarVistaFija(evento);
  return QTableView::eventFilter(objeto, evento);
}

bool Grilla::FiltrarVistaFija(QEvent* evento) {
  QWidget* area = vistaFija_->viewport();
  switch (evento->type()) {
    case QEvent::Wheel:
      // The fixed rows do not scroll on their own: the wheel moves the grid.
      QCoreApplication::sendEvent(viewport(), evento);
      return true;
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::MouseButtonPress: {
      auto* raton = static_cast<QMouseEvent*>(evento);
      if (redimensionar_ && raton->button() == Qt::LeftButton && columnaArrastre_ >= 0) {
        xArrastre_ = int(raton->position().x());
        anchoArrastre_ = columnWidth(columnaArrastre_);
        area->grabMouse();
      } else {
        columnaArrastre_ = -1;
      }
      return true;
    }
    case QEvent::MouseMove: {
      if (!redimensionar_) return true;
      auto* raton = static_cast<QMouseEvent*>(evento);
      const int x = int(raton->position().x());
      if (raton->buttons() & Qt::LeftButton) {
        if (columnaArrastre_ >= 0 && QWidget::mouseGrabber() == area) {
          const int pixeles = std::max(1, anchoArrastre_ + x - xArrastre_);
          SetColWidth(columnaArrastre_, pixeles * kTwipsPorPixel);
        }
        return true;
      }
      columnaArrastre_ = -1;
      for (int c = 0; c < Cols(); ++c) {
        if (vistaFija_->isColumnHidden(c)) continue;
        const int borde = vistaFija_->columnViewportPosition(c) + vistaFija_->columnWidth(c);
        if (std::abs(x - borde) <= kMargenArrastre) columnaArrastre_ = c;
      }
      if (columnaArrastre_ >= 0) {
        area->setCursor(Qt::SplitHCursor);
      } else {
        area->unsetCursor();
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (QWidget::mouseGrabber() == area) area->releaseMouse();
      return true;
    default:
      return false;
  }
}
