#pragma once
// Colour numbers as the windows use them: &H00BBGGRR, or &H80000000 + n for
// the system colour n (15 button face, 16 button shadow, taken from the
// palette).

#include <QColor>
#include <QPalette>

using ColorVb = long long;

namespace colores {
constexpr ColorVb Blanco = 16777215;
constexpr ColorVb Negro = 0;
constexpr ColorVb Cian = 16776960;
constexpr ColorVb Amarillo = 65535;
constexpr ColorVb Rojo = 255;
constexpr ColorVb GrisClaro = 13421772;
constexpr ColorVb Naranja = 49407;
constexpr ColorVb AmarilloClaro = 6750207;
constexpr ColorVb Verde = 5287936;
constexpr ColorVb Rosado = 9856255;
constexpr ColorVb CaraBoton = 0x8000000FLL;
constexpr ColorVb SombraBoton = 0x80000010LL;
// The text of a disabled box or grid: the original platform's grey text
// colour (109, 109, 109), dark enough to read on the light blue of the saved
// look and on the button-shadow grey of the locked one. Qt's own disabled
// text is a light grey that neither shows.
constexpr ColorVb GrisTexto = 0x6D6D6D;
}  // namespace colores

// The colour a colour number stands for (system colours from the palette).
QColor ColorDesdeVb(ColorVb color, const QPalette& paleta = QPalette());
