#include "plataforma/Aspecto.h"

#include <QApplication>
#include <QLineEdit>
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
  // A list's chosen row (a combo's open list) keeps the selection colours:
  // the background rule alone would paint it white on white.
  control->setStyleSheet(QStringLiteral("* { background-color: %1; selection-background-color: palette(highlight); "
                                        "selection-color: palette(highlighted-text); } *:disabled { color: %2; }")
                             .arg(qcolor.name(), ColorDesdeVb(colores::GrisTexto).name()));
  control->setProperty(kPropiedadColor, QVariant::fromValue<qlonglong>(color));
  // A date picker's text box takes its text colour from its own palette,
  // which the style sheet's state rule does not reach.
  for (QLineEdit* caja : control->findChildren<QLineEdit*>()) {
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Disabled, QPalette::Text, ColorDesdeVb(colores::GrisTexto));
    caja->setPalette(paleta);
  }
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
