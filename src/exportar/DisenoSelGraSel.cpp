/*
 * Builds the selection chart's grid layout: a header that ignores the grid and start row, and a
 * fixed body map.
 */
#include "exportar/DisenoSelGraSel.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

DisenoGrilla DisenoSelGraSel() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    EscribirEstablecimiento(hoja, 5, 2, 4);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(13, 2, NombreDispensador);
  };
  // Grid columns 1 to 4 go to sheet columns A to D, so grid column 0 is never printed.
  d.columnas = [](const Grilla&) { return QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}; };
  return d;
}

}  // namespace exportar
