#pragma once
// The background colour of a single box (text box, combo, date picker,
// button) as the windows' colour rules set it. The colour number is kept in
// the widget's dynamic property "colorVb", so the hint routines and the
// tests can read back which colour a box carries.

#include "plataforma/Colores.h"

class QPainter;
class QRect;
class QWidget;

// Paints the widget's background with the colour number (a style sheet
// "background-color: …") and records the number in its "colorVb" property.
// While the widget is disabled its text is the grey text colour
// (colores::GrisTexto), whatever the background.
void PintarFondo(QWidget* control, ColorVb color);
// The colour number last set by PintarFondo; -1 when none was set.
ColorVb ColorFondo(const QWidget* control);

// The light blue-grey shading of the shared dialogs' background, top to
// bottom over `area`.
void PintarDegradadoVentana(QPainter& pintor, const QRect& area);
