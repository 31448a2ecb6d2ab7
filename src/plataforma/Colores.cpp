/*
 * Turns a colour number into a QColor, either from the palette or from the number's own bytes.
 */
#include "plataforma/Colores.h"

QColor ColorDesdeVb(ColorVb color, const QPalette& paleta) {
  if (color >= 0x80000000LL) {
    switch (int(color - 0x80000000LL)) {
      case 15:
        return paleta.color(QPalette::Button);
      case 16:
        return paleta.color(QPalette::Dark);
      case 5:
        return paleta.color(QPalette::Base);
      case 8:
        return paleta.color(QPalette::Text);
      default:
        return paleta.color(QPalette::Window);
    }
  }
  // Red sits in the lowest byte, so colores::Rojo (255) gives QColor(255, 0, 0).
  const int rojo = int(color & 0xFF);
  const int verde = int((color >> 8) & 0xFF);
  const int azul = int((color >> 16) & 0xFF);
  return QColor(rojo, verde, azul);
}
