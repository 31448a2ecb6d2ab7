#pragma once
// Small pieces the list windows and their search rows share: the search box,
// the grid control, the test for the Enter keys and the caption of a popup
// item made from free text.

#include <QRect>
#include <QString>

class Grilla;
class QLineEdit;
class QWidget;

// A search box named `nombre` at `lugar`: typed and pasted letters become
// upper case and the quote characters never enter.
QLineEdit* CajaBusqueda(QWidget* padre, const char* nombre, const QRect& lugar);

// A grid named `nombre` at `lugar`.
Grilla* NuevaGrilla(QWidget* padre, const char* nombre, const QRect& lugar);

// Return or the keypad's Enter.
inline bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// A menu caption shows "&" only when doubled.
QString TextoMenu(const QString& texto);
