#pragma once
// Real message boxes in a test: while an action runs, the answer queue is
// off and every box is a real QMessageBox on the screen (as a person sees
// it, taking the keyboard from the window behind it). Each box, once shown,
// is handed to the test's probe, which may read the screen at that moment,
// and is then closed with its default button.

#include <QImage>
#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

namespace apoyo {

// Runs `accion` with real boxes; `alMostrar` sees each box while it is up.
// Returns the texts of the boxes, in order, as read (without the invisible
// marks that keep a path on one line). The queue is on again afterwards.
QStringList ConCuadrosReales(const std::function<void()>& accion,
                             const std::function<void(QMessageBox*)>& alMostrar = {});

// What the screen shows of the widget now: its part of its window as last
// painted, not a fresh drawing of it.
QImage EnPantalla(const QWidget* control);

}  // namespace apoyo
