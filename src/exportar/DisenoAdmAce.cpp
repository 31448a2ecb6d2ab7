/*
 * Builds the "AdmAce" grid layout: a header writing report text slots 0 to 2 into C6, E6 and D8,
 * and a map sending grid columns 1 and 2 to sheet columns B and E.
 */
#include "exportar/DisenoAdmAce.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

DisenoGrilla DisenoAdmAce() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    hoja.EscribirCelda(6, 3, TextosReporte[0]);
    hoja.EscribirCelda(6, 5, TextosReporte[1]);
    hoja.EscribirCelda(8, 4, TextosReporte[2]);
  };
  d.columnas = [](const Grilla&) { return QList<QPair<int, int>>{{1, 2}, {2, 5}}; };
  return d;
}

void RegistrarDisenoAdmAce() { RegistrarDisenoGrilla(QStringLiteral("AdmAce"), DisenoAdmAce()); }

}  // namespace exportar
