#pragma once
// The tooltip of a report grid that follows the pointer: the report window
// says what the cell under the pointer shows (row -1 or column -1 outside
// the cells, row 0 the title row).

#include <QString>
#include <functional>

class Grilla;

void InstalarAyudaGrillaInforme(Grilla* grilla, std::function<QString(int fila, int columna)> ayuda);
