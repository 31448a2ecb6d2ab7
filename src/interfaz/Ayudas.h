#pragma once
// Hints: the tooltip and the question-mark pointer of buttons, indicator
// boxes, observation boxes and the check boxes that show or hide a grid
// column. The windows call these from the control's mouse-move event; each
// sets the pointer first, then the tooltip.
//
// Keys are compared whole and case-sensitively. For buttons, observation
// boxes and check boxes a key that is not known is itself set as the
// tooltip, which is how a window gives a control a text of its own. An
// indicator box's tooltip is chosen by its key and its background colour (as
// the indicator routines painted it) and carries the numbers those routines
// left in TextosIndicador.

#include <QString>

class Grilla;
class QWidget;

void MostrarAyudaBoton(QWidget* boton, const QString& clave);
// The sending windows' wording of the same keys.
void MostrarAyudaBotonSC(QWidget* boton, const QString& clave);
// Keys "Codigo", "CostoVal", "CostoUni", "CostoPro", "Saldo", "Vencimiento",
// "VencimientoLote". A colour without a text for the key, or a key not
// known, leaves the tooltip as it was.
void MostrarAyudaIndicador(QWidget* caja, const QString& clave);
// Key "OBS".
void MostrarAyudaObservacion(QWidget* caja, const QString& clave);
// Keys of the grid columns ("COD", "SUM", …).
void MostrarAyudaColumna(QWidget* casilla, const QString& clave);

// The legend of a status column, for the grid's tooltip while the mouse is
// over the grid: "Estado: [v] <marked>.  [  ] <unmarked>." when the column
// under the mouse pointer is `columna`, else the empty text.
QString MostrarEstado(const Grilla& grilla, int columna, const QString& marcado, const QString& desmarcado);
// The grid's column under the mouse pointer; -1 outside its columns.
int ColumnaBajoPuntero(const Grilla& grilla);
