#include "interfaz/Tabulacion.h"

#include <QWidget>

void OrdenTabulacion(const QList<QWidget*>& controles) {
  for (qsizetype i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles.at(i - 1), controles.at(i));
}
