// The shared keys and grid menu of the line entries of the document windows.

#include "interfaz/EdicionLineas.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The keys a control answers: the function says whether it took the key
// (the others go on to the control as usual).
class FiltroTeclas : public QObject {
 public:
  // InstalarTeclasLinea makes the control the filter's parent, so the filter is destroyed with the
  // control.
  FiltroTeclas(QObject* padre, std::function<bool(int)> accion, bool dejarAtajos)
      : QObject(padre), accion_(std::move(accion)), dejarAtajos_(dejarAtajos) {}

 protected:
  // Only key presses reach `accion`; releases and every other event go through the base filter
  // untouched.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      if (dejarAtajos_ && (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) return false;
      // The keypad Enter is mapped to Return, so each action needs to test only Key_Return.
      return accion_(tecla->key() == Qt::Key_Enter ? int(Qt::Key_Return) : tecla->key());
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  std::function<bool(int)> accion_;
  bool dejarAtajos_;
};

// Where the menu's texts go: the counts first, the legend from the fourth
// item, the export item last.
constexpr int kPrimeraLeyenda = 3;
// Counting from kPrimeraLeyenda at 3, a legend of up to seven lines fits before kExportar at 10.
// The six lines of LeyendaVencimiento fill items 3 to 8, and item 2 stays empty.
constexpr int kExportar = 10;

class FiltroMenuLeyenda : public QObject {
 public:
  FiltroMenuLeyenda(Grilla* grilla, QStringList leyenda)
      : QObject(grilla), grilla_(grilla), leyenda_(std::move(leyenda)) {}

 protected:
  // Returning true consumes the context-menu event, so the grid's own menu never opens.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::ContextMenu) return false;
    // The shared TextosMenu is cleared first so nothing is left over from an earlier menu. The
    // counts are one less than Rows() and Cols(): a grid of 5 rows shows "Número de Filas: 4".
    TextosMenu.fill(QString());
    TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Rows() - 1);
    TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Cols() - 1);
    for (int i = 0; i < leyenda_.size(); ++i) TextosMenu[kPrimeraLeyenda + i] = leyenda_.at(i);
    TextosMenu[kExportar] = QStringLiteral("Exportar");
    // ContextoMenu and TextosMenu must both be set before MostrarMenuGrilla, which reads these
    // globals.
    ContextoMenu = QStringLiteral("Grilla");
    FrmOtrMnuVar::MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
  }

 private:
  Grilla* grilla_;
  QStringList leyenda_;
};

}  // namespace

void InstalarTeclasLinea(QWidget* control, std::function<bool(int)> accion, bool dejarAtajos) {
  control->installEventFilter(new FiltroTeclas(control, std::move(accion), dejarAtajos));
}

// The single filter is parented to the grid and is installed on both the grid and its viewport, so
// a right click over either reaches it.
void InstalarMenuLeyenda(Grilla* grilla, QStringList leyenda) {
  auto* filtro = new FiltroMenuLeyenda(grilla, std::move(leyenda));
  grilla->installEventFilter(filtro);
  grilla->viewport()->installEventFilter(filtro);
}

// The first entry is the scheme's name; the five lines after it are the colours.
QStringList LeyendaVencimiento() {
  return {QStringLiteral("CincoColores"),
          QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)"),
          QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)"),
          QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)"),
          QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)"),
          QStringLiteral("Rojo: (Vencido)")};
}

bool TeclaGrillaLineas(int tecla, Grilla& grilla, QWidget* boton, const std::function<void()>& corregir,
                       const std::function<void()>& eliminar) {
  switch (tecla) {
    case Qt::Key_Return:
      // When the selection is not GrisClaro, Return is not taken and goes on to the grid.
      if (grilla.BackColorSel() != colores::GrisClaro) return false;
      corregir();
      return true;
    case Qt::Key_Delete:
      eliminar();
      return true;
    case Qt::Key_F2:
      // F2 is consumed even when the button is disabled and the focus does not move.
      if (boton->isEnabled()) boton->setFocus();
      return true;
    default:
      return false;
  }
}

bool TeclaEdicionLinea(int tecla, QWidget* actual, QWidget* boton, Grilla& grilla, bool enCorreccion,
                       const std::function<void()>& cancelar, const std::function<void()>& eliminar) {
  // Escape is checked first, so it abandons the line from any control, the button included.
  if (tecla == Qt::Key_Escape) {
    cancelar();
    return true;
  }
  // F2 is taken on the button even when the grid has only one row, and then the focus stays where
  // it is. On the other controls, F2 goes on untouched.
  if (tecla == Qt::Key_F2 && actual == boton) {
    if (grilla.Rows() > 1) grilla.setFocus();
    return true;
  }
  if (tecla == Qt::Key_Delete && actual != boton && enCorreccion) {
    eliminar();
    return true;
  }
  return false;
}

bool EliminarLineaPreguntando(Grilla& grilla, int columnaNombre) {
  // The row is read before the red highlight is applied. If the user answers no, the red stays and
  // nothing is removed.
  const int fila = grilla.Row();
  ResaltarSeleccionRojo(grilla);
  if (!PreguntarUsuario(QStringLiteral("¿Desea eliminar (") + grilla.TextMatrix(fila, columnaNombre) +
                            QStringLiteral(") de la grilla?"),
                        QStringLiteral("Que")))
    return false;
  grilla.RemoveItem(fila);
  return true;
}

// The lot and expiry lists must hold their entries in the same order, because one index selects
// both. The key is the lot's data read with toInt(), which gives 0 when the data is not an
// integer.
std::optional<int> ElegirLoteLinea(QComboBox& lotes, QComboBox& vencimientos, QLineEdit& textoVencimiento) {
  const int indice = lotes.currentIndex();
  if (indice < 0) return std::nullopt;
  vencimientos.setCurrentIndex(indice);
  textoVencimiento.setText(vencimientos.currentText());
  return lotes.currentData().toInt();
}
