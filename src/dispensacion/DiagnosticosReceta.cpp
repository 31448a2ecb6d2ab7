/*
 * Wires a diagnoses grid, its add button, a count box and a combo of the numbers 1 to 999 that is
 * laid over the "Nro." cell of the current row. Keys N, R and O on the button or the grid, and
 * clicks on the grid's columns, lead to MarcarAtencion and AbrirListaNumero. The combo writes into
 * the row through EscribirNumero in three cases: on Enter, on a choice made while its list was
 * dropped down (the window's flag behind listaAbierta_), or on leaving it when escribirAlSalir_ is
 * set. Agregar appends rows and refuses duplicate keys. Suprimir removes the current row after a
 * question and refreshes the count. Conectar must run once before the grid is used.
 */
#include "dispensacion/DiagnosticosReceta.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <functional>

#include "datos/AvisoErrorBase.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/GuardadoReceta.h"
#include "interfaz/Controles.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cd = columnas_diagnostico;

// Data rows kept in view when a row is added.
constexpr int kFilasVisibles = 4;
// The width of the number list laid over the "Nro." cell (twips).
constexpr int kAnchoListaNumero = 736;
// The number of attentions or days a row may take.
constexpr int kMaximoAtenciones = 999;

// The number list closes when it loses the focus, except to its own
// dropped-down list.
class FiltroListaNumero : public QObject {
 public:
  // Parented to the combo, so the filter is deleted with it.
  FiltroListaNumero(QComboBox* lista, std::function<void()> alSalir)
      : QObject(lista), lista_(lista), alSalir_(std::move(alSalir)) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // Focus lost to the popup, or lost while the dropped view is visible, belongs to the combo's
    // own list. Only other focus changes close it. The event is passed on unchanged either way.
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
        !lista_->view()->isVisible())
      alSalir_();
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QComboBox* lista_;
  std::function<void()> alSalir_;
};

// The hint over a row is its name, whatever the column.
class FiltroAyudaDiagnosticos : public QObject {
 public:
  explicit FiltroAyudaDiagnosticos(Grilla* grilla) : QObject(grilla), grilla_(grilla) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseMove) {
      // The filter sits on the viewport, so the event position is already in the coordinates
      // indexAt expects.
      const QModelIndex celda = grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
      // Only data rows set the hint. Header rows (below FixedRows) leave it as it was.
      if (celda.isValid() && celda.row() >= grilla_->FixedRows())
        grilla_->setToolTip(grilla_->TextMatrix(celda.row(), cd::kNombre));
      return false;
    }
    // The tooltip event is consumed so the default handling shows nothing more. An empty hint
    // hides any hint already shown.
    if (evento->type() == QEvent::ToolTip) {
      if (grilla_->toolTip().isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), grilla_->toolTip(), grilla_->viewport());
      return true;
    }
    return false;
  }

 private:
  Grilla* grilla_;
};

}  // namespace

DiagnosticosReceta::DiagnosticosReceta(QWidget* ventana, Grilla* grilla, QComboBox* numero, QLineEdit* cuenta,
                                       QPushButton* boton, bool* listaAbierta)
    : QObject(ventana),
      ventana_(ventana),
      grilla_(grilla),
      numero_(numero),
      cuenta_(cuenta),
      boton_(boton),
      listaAbierta_(listaAbierta) {}

void DiagnosticosReceta::Conectar() {
  // Mouse tracking makes MouseMove arrive without a pressed button, so the hint follows the
  // pointer.
  grilla_->viewport()->setMouseTracking(true);
  grilla_->viewport()->installEventFilter(new FiltroAyudaDiagnosticos(grilla_));
  // N and R mark the attention, O opens the number list: on the button and
  // on the grid alike.
  const auto teclaAtencion = [this](int tecla) {
    switch (tecla) {
      case Qt::Key_N:
        MarcarAtencion(true);
        return true;
      case Qt::Key_R:
        MarcarAtencion(false);
        return true;
      case Qt::Key_O:
        AbrirListaNumero();
        return true;
      default:
        return false;
    }
  };
  // On the button, F2 moves to the grid only when the grid has a data row (row 0 is the header).
  // The key is consumed either way.
  InstalarTeclasLinea(
      boton_,
      [this, teclaAtencion](int tecla) {
        if (teclaAtencion(tecla)) return true;
        if (tecla != Qt::Key_F2) return false;
        if (grilla_->Rows() > 1) grilla_->setFocus();
        return true;
      },
      true);
  InstalarTeclasLinea(
      grilla_,
      [this, teclaAtencion](int tecla) {
        if (teclaAtencion(tecla)) return true;
        switch (tecla) {
          case Qt::Key_Delete:
            Suprimir();
            return true;
          // On the grid, F2 goes back to the button only while the button is enabled.
          case Qt::Key_F2:
            if (boton_->isEnabled()) boton_->setFocus();
            return true;
          default:
            return false;
        }
      },
      true);
  AlEvento(grilla_, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*grilla_); });
  connect(grilla_, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) { Click(indice.column()); });

  // activated fires on every user choice, including moves through the closed list. ElegirNumero
  // tells these apart by the flag.
  connect(numero_, qOverload<int>(&QComboBox::activated), this, [this](int) { ElegirNumero(); });
  // The dropped-down list is shown in a popup frame of its own.
  AlEvento(numero_->view()->parentWidget(), QEvent::Show, [this] { *listaAbierta_ = true; });
  numero_->installEventFilter(new FiltroListaNumero(numero_, [this] { CerrarListaNumero(); }));
  InstalarTeclasLinea(
      numero_,
      [this](int tecla) {
        // Enter writes the shown number and resets the combo to index 0 ("1") for the next
        // opening, then returns the focus to the grid.
        if (tecla == Qt::Key_Return) {
          EscribirNumero();
          numero_->setCurrentIndex(0);
          numero_->hide();
          SeleccionarPrimeraFila(*grilla_);
          grilla_->setFocus();
          return true;
        }
        // Escape hides the list without writing. AbrirListaNumero resets the index when the list
        // next opens.
        if (tecla == Qt::Key_Escape) {
          numero_->hide();
          SeleccionarPrimeraFila(*grilla_);
          grilla_->setFocus();
          return true;
        }
        return false;
      },
      true);
}

void DiagnosticosReceta::Configurar() {
  TitularGrilla(*grilla_, cd::kColumnas,
                {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("N"),
                 QStringLiteral("R"), QStringLiteral("Nro."), QStringLiteral("PreTar")});
  // Columns Id and PreTar have width 0, so they stay hidden but keep the key and the tariff.
  DimensionarGrilla(*grilla_, cd::kColumnas, {0, 900, 9800, 300, 300, 750, 0});
}

void DiagnosticosReceta::LlenarNumeros() {
  // Each item's data equals its shown number, so index n-1 holds n.
  for (int n = 1; n <= kMaximoAtenciones; ++n) numero_->addItem(QString::number(n), n);
}

bool DiagnosticosReceta::Existe(long long id) const { return ExisteNumeroEnGrilla(*grilla_, cd::kId, id); }

bool DiagnosticosReceta::Agregar(long long id, const QString& codigo, const QString& nombre) {
  if (Existe(id)) {
    MostrarAdvertencia(QStringLiteral("Este diagnóstico ya fue registrado."));
    PintarFondo(boton_, colores::Amarillo);
    return false;
  }
  try {
    // The service is read before the row exists, so a database error leaves the grid unchanged.
    ObtenerDatosPrestacion(codigo);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return false;
  }
  grilla_->AddItem();
  const int fila = grilla_->Rows() - 1;
  grilla_->SetTextMatrix(fila, cd::kId, QString::number(id));
  grilla_->SetTextMatrix(fila, cd::kCodigo, codigo);
  grilla_->SetTextMatrix(fila, cd::kNombre, nombre);
  // A new row starts marked new, not repeated, with number "1".
  DibujarCasillaCelda(*grilla_, fila, cd::kNueva, 1);
  DibujarCasillaCelda(*grilla_, fila, cd::kRepetida, 0);
  grilla_->SetTextMatrix(fila, cd::kNumero, QStringLiteral("1"));
  // The tariff is the SbsPrestacion value read after ObtenerDatosPrestacion(codigo) succeeded.
  grilla_->SetTextMatrix(fila, cd::kTarifa, QString::number(SbsPrestacion));
  // The last data rows stay in view.
  if (grilla_->Rows() > kFilasVisibles) grilla_->ShowCell(fila, cd::kCodigo);
  return true;
}

// The header row is not counted: 3 rows show "2".
void DiagnosticosReceta::Contar() { cuenta_->setText(QString::number(grilla_->Rows() - 1)); }

void DiagnosticosReceta::MarcarAtencion(bool nueva) {
  // With no data rows nothing happens. Without a current data row the first data row is used.
  if (grilla_->Rows() <= 1) return;
  if (grilla_->Row() < 1) grilla_->SetRow(1);
  const int fila = grilla_->Row();
  // N and R exclude each other: one cell gets 1 and the other 0.
  DibujarCasillaCelda(*grilla_, fila, cd::kNueva, nueva ? 1 : 0);
  DibujarCasillaCelda(*grilla_, fila, cd::kRepetida, nueva ? 0 : 1);
}

void DiagnosticosReceta::Click(int columna) {
  if (grilla_->Rows() <= 1) return;
  if (columna == cd::kNueva || columna == cd::kRepetida) {
    // The combo may still be open over another row, so it is hidden before the mark changes.
    numero_->hide();
    MarcarAtencion(columna == cd::kNueva);
  } else if (columna == cd::kNumero) {
    AbrirListaNumero();
  } else {
    SeleccionarPrimeraFila(*grilla_);
  }
}

void DiagnosticosReceta::AbrirListaNumero() {
  *listaAbierta_ = false;
  // The flag was cleared first, so only a drop-down shown after this opening lets ElegirNumero
  // write. Nothing opens without data rows or before LlenarNumeros has filled the combo.
  if (grilla_->Rows() <= 1 || numero_->count() == 0) return;
  if (grilla_->Row() < 1) grilla_->SetRow(1);
  grilla_->SetCol(cd::kNumero);
  grilla_->ShowCell(grilla_->Row(), cd::kNumero);
  // The cell rectangle is in viewport coordinates. It is mapped into ventana_'s coordinates for
  // setGeometry, and the width of 736 twips is converted by Pixeles.
  const QRect celda = grilla_->visualRect(grilla_->model()->index(grilla_->Row(), cd::kNumero));
  const QPoint lugar = grilla_->viewport()->mapTo(ventana_, celda.topLeft());
  numero_->setGeometry(lugar.x(), lugar.y(), Pixeles(kAnchoListaNumero), numero_->height());
  numero_->setCurrentIndex(0);
  numero_->show();
  numero_->raise();
  numero_->setFocus();
  // The yellow highlight marks the row being numbered while the combo has the focus.
  ResaltarSeleccionAmarillo(*grilla_);
}

void DiagnosticosReceta::EscribirNumero() {
  if (grilla_->Rows() <= 1 || grilla_->Row() < 1) return;
  const QString texto = numero_->currentText();
  // An empty combo text writes "1" instead.
  grilla_->SetTextMatrix(grilla_->Row(), cd::kNumero, texto.isEmpty() ? QStringLiteral("1") : texto);
}

void DiagnosticosReceta::ElegirNumero() {
  // Choosing "1" on opening and moving through the closed list write nothing.
  if (!*listaAbierta_) return;
  EscribirNumero();
  SeleccionarPrimeraFila(*grilla_);
  grilla_->setFocus();
}

void DiagnosticosReceta::CerrarListaNumero() {
  // Leaving the list may write what it shows ("1" at least).
  if (escribirAlSalir_ && numero_->isVisible()) EscribirNumero();
  *listaAbierta_ = false;
  // The combo is reset to "1" so the next opening starts there.
  numero_->setCurrentIndex(0);
  numero_->hide();
}

void DiagnosticosReceta::Suprimir() {
  if (grilla_->Rows() <= 1) return;
  if (grilla_->Row() < 1) grilla_->SetRow(1);
  ResaltarSeleccionRojo(*grilla_);
  // The question names the row's diagnosis, and the row is shown in red while it is asked.
  if (PreguntarUsuario(QStringLiteral("¿Desea eliminar el diagnóstico (") +
                           grilla_->TextMatrix(grilla_->Row(), cd::kNombre) + QStringLiteral(")?"),
                       QStringLiteral("Que"))) {
    grilla_->RemoveItem(grilla_->Row());
    Contar();
  }
  // The selection goes back to the first row whether or not the row was removed.
  SeleccionarPrimeraFila(*grilla_);
  // An emptied grid always sends the focus to the button, even when focoBoton_ is false.
  if (focoBoton_ || grilla_->Rows() <= 1)
    boton_->setFocus();
  else
    grilla_->setFocus();
}
