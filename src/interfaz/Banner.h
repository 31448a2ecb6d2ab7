#pragma once
// The banner strip at the top of the windows: its picture, taken from the
// installation's folder Imagenes when it has one, else from the program.

#include <QString>

class QLabel;

// The banner picture `nombre` (without ".jpg") of the folder Imagenes into
// the picture box: the installation's own picture when it has one, else the
// program's; none at all leaves the box as it was. Returns the picture's
// path below the application folder, "\Imagenes\<nombre>.jpg".
QString CargarBanner(QLabel* picTit, const QString& nombre);
