#include "plataforma/Aspecto.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

#include <QVariant>
#include <QWidget>

namespace {
const char* const kPropiedadColor = "colorVb";
}  // namespace

void PintarFondo(QWidget* control, ColorVb color) {
  if (!control) return;
  // System colours come from the application's palette for this kind of
  // control: the widget's own palette already carries the colour of its
  // previous style sheet.
  const QColor qcolor = ColorDesdeVb(color, QApplication::palette(control));
  control->setStyleSheet(QStringLiteral("background-color: %1;").arg(qcolor.name()));
  control->setProperty(kPropiedadColor, QVariant::fromValue<qlonglong>(color));
}

ColorVb ColorFondo(const QWidget* control) {
  if (!control) return -1;
  const QVariant valor = control->property(kPropiedadColor);
  return valor.isValid() ? ColorVb(valor.toLongLong()) : ColorVb(-1);
}

void PintarDegradadoVentana(QPainter& pintor, const QRect& area) {
  QLinearGradient fondo(area.topLeft(), area.bottomLeft());
  fondo.setColorAt(0, QColor(232, 238, 246));
  fondo.setColorAt(1, QColor(196, 208, 226));
  pintor.fillRect(area, fondo);
}
