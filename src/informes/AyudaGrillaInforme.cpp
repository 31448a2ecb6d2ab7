/*
 * Gives a grid a tooltip per cell. A filter on its viewport asks the callback, at each mouse move,
 * for the text of the row and column under the pointer and keeps it as the grid's tooltip. At the
 * tooltip event that text is shown, or any tooltip hidden when it is empty.
 */
#include "informes/AyudaGrillaInforme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "plataforma/Grilla.h"

namespace {

class FiltroAyudaInforme : public QObject {
 public:
  FiltroAyudaInforme(Grilla* grilla, std::function<QString(int, int)> ayuda)
      : QObject(grilla), grilla_(grilla), ayuda_(std::move(ayuda)) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseMove) {
      const QPoint punto = static_cast<QMouseEvent*>(evento)->position().toPoint();
      // rowAt and columnAt give -1 off the cells, and the callback receives that.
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
      // Consumed, so the default handling does not show the tooltip again.
      return true;
    }
    return false;
  }

 private:
  Grilla* grilla_;
  std::function<QString(int, int)> ayuda_;
};

}  // namespace

void InstalarAyudaGrillaInforme(Grilla* grilla, std::function<QString(int fila, int columna)> ayuda) {
  // Without mouse tracking, moves with no button pressed would not reach the filter.
  grilla->viewport()->setMouseTracking(true);
  grilla->viewport()->installEventFilter(new FiltroAyudaInforme(grilla, std::move(ayuda)));
}
