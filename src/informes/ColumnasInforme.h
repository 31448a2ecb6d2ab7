#pragma once
// The column toggles of the report windows: a check box that hides and
// shows a group of the report grid's columns, and its tooltip.

#include <QList>
#include <QString>

class Grilla;
class QCheckBox;

// Clicking the box gives each of the columns `ancho` twips when it is
// ticked and 0 (hidden) when it is not; the pointer over it shows `ayuda`
// (a key of MostrarAyudaColumna, or the text itself).
void InstalarAlternarColumnas(QCheckBox* casilla, Grilla* grilla, const QList<int>& columnas, int ancho,
                              const QString& ayuda);
