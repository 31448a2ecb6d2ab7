/*
 * Gives the two monthly storage chart layouts one shared header (the facility block from row 5 in
 * columns B and I, the responsible person and the dispenser) and different grid-to-sheet column
 * maps.
 */
#include "exportar/DisenoAlmGra.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

void CabeceraMensual(Hoja& hoja, const Grilla&, int) {
  EscribirEstablecimiento(hoja, 5, 2, 9);
  hoja.EscribirCelda(7, 2, NombreResponsable);
  hoja.EscribirCelda(13, 2, NombreDispensador);
}

}  // namespace

DisenoGrilla DisenoAlmGraTus() {
  DisenoGrilla d;
  d.cabecera = CabeceraMensual;
  d.columnas = [](const Grilla&) {
    // Column 0 goes to A and column 1 is skipped; columns 2 to 13 keep their numbers, so column 2
    // lands in B.
    QList<QPair<int, int>> pares{{0, 1}};
    for (int c = 2; c <= 13; ++c) pares.append({c, c});
    return pares;
  };
  return d;
}

DisenoGrilla DisenoAlmGraLot() {
  DisenoGrilla d;
  d.cabecera = CabeceraMensual;
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> pares;
    for (int c = 0; c <= 13; ++c) pares.append({c, c + 1});
    return pares;
  };
  return d;
}

}  // namespace exportar
