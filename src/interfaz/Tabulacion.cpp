#include "interfaz/Tabulacion.h"

#include <QWidget>

void OrdenTabulacion(const QList<QWidget*>& controles) {
  if (controles.isEmpty()) return;
  for (qsizetype i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles.at(i - 1), controles.at(i));
  // The window's frame in the work area, and the window itself as it takes
  // the keyboard (TomarTeclado), give the focus to the control the load
  // chose; without one they would take the first control along the chain
  // from the window, which the order above does not move (a grid made
  // before the buttons).
  controles.front()->setFocus(Qt::OtherFocusReason);
}
