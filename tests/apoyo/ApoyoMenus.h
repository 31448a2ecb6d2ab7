#pragma once
// Checks shared by the tests of windows that pop the status menu.

#include <QPoint>

class QWidget;

namespace apoyo {

// A right click on the window's background at `punto` pops the status menu
// once, with the live database open only around it.
void VerificarMenuEstado(QWidget* ventana, const QPoint& punto);

}  // namespace apoyo
