#pragma once
// A window's tab order written as one list.

#include <QList>

class QWidget;

// The tab order of `controles`, each after the one before it; the first of
// the list is the control the window gives the keyboard (and its yellow
// mark) when it opens, whatever controls were made before it. Called as the
// window loads, before it is shown.
void OrdenTabulacion(const QList<QWidget*>& controles);
