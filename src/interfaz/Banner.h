#pragma once
// The banner strip at the top of the windows: its picture, taken from the
// installation's folder Imagenes when it has one, else from the program.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The banner's picture box PicTit of a window, in its place (pixels); the
// picture is scaled to it.
QLabel* NuevoBanner(QWidget* padre, const QRect& lugar);

// The banner picture `nombre` (without ".jpg") of the folder Imagenes into
// the picture box: the installation's own picture when it has one, else the
// program's; none at all leaves the box as it was. Returns the picture's
// path below the application folder, "\Imagenes\<nombre>.jpg".
QString CargarBanner(QLabel* picTit, const QString& nombre);

// The banner of a window of source S's services: `base` followed by the
// source's own mark ("L475", "SUS") when it has one.
QString BannerFuenteS(const QString& base);
