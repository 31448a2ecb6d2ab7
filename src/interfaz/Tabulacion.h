#pragma once
// A window's tab order written as one list.

#include <QList>

class QWidget;

// The tab order of `controles`, each after the one before it.
void OrdenTabulacion(const QList<QWidget*>& controles);
