#pragma once
// The tooltip of a grid that follows the pointer: the window says what the
// cell under the pointer shows.

#include <QString>
#include <functional>

class Grilla;

// `ayuda` gets the row and column under the pointer (row -1 or column -1
// outside the cells, row 0 the title row); an empty text shows no tooltip.
void InstalarAyudaGrilla(Grilla* grilla, std::function<QString(int fila, int columna)> ayuda);
