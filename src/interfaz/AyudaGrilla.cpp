/*
 * Makes a grid's tooltip follow the pointer. An event filter on the grid's viewport asks the
 * window's callback for the text of the cell under the pointer on each mouse move, stores it as
 * the grid's tooltip, and shows or hides that text when Qt asks for a tooltip.
 */
#include "interfaz/AyudaGrilla.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "plataforma/Grilla.h"

namespace {

class FiltroAyudaGrilla : public QObject {
 public:
  FiltroAyudaGrilla(Grilla* grilla, std::function<QString(int, int)> ayuda)
      : QObject(grilla), grilla_(grilla), ayuda_(std::move(ayuda)) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseMove) {
      const QPoint punto = static_cast<QMouseEvent*>(evento)->position().toPoint();
      // rowAt and columnAt give -1 outside the cells, and the callback receives those values
      // unchanged; the move still reaches the grid because false is returned.
      grilla_->setToolTip(ayuda_(grilla_->rowAt(punto.y()), grilla_->columnAt(punto.x())));
      return false;
    }
    if (evento->type() == QEvent::ToolTip) {
      const auto* ayuda = static_cast<QHelpEvent*>(evento);
      if (grilla_->toolTip().isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(ayuda->globalPos(), grilla_->toolTip(), grilla_->viewport());
      }
      // The tooltip event is consumed so that the viewport does not handle it a second time.
      return true;
    }
    return false;
  }

 private:
  Grilla* grilla_;
  std::function<QString(int, int)> ayuda_;
};

}  // namespace

void InstalarAyudaGrilla(Grilla* grilla, std::function<QString(int fila, int columna)> ayuda) {
  if (!grilla || !grilla->viewport()) return;
  // Without mouse tracking the viewport gets move events only while a button is held, so the text
  // would not follow the pointer.
  grilla->viewport()->setMouseTracking(true);
  // The filter is parented to the grid and is deleted with it.
  grilla->viewport()->installEventFilter(new FiltroAyudaGrilla(grilla, std::move(ayuda)));
}
