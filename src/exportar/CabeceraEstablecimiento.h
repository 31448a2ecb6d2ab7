#pragma once
// The facility as the printed reports' headers show it.

#include <QString>

class Hoja;

namespace exportar {

// Its class, a blank, its name ("Hospital San Juan").
QString TextoEstablecimiento();

// The block of two rows most headers print: department and network in row
// `fila`, municipality and the facility (TextoEstablecimiento) in the row
// below, the first of each in column `izquierda`, the second in `derecha`.
void EscribirEstablecimiento(Hoja& hoja, int fila, int izquierda, int derecha);

}  // namespace exportar
