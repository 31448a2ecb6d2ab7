#pragma once
// The layout "AdmAce", with which the about window prints its list of the
// national catalogue updates on "\Reportes\AdmAce.kvx": the program version
// (TextosReporte 0) in C6, the data version (1) in E6 and the publication
// text of the program (2) in D8; then one sheet row per grid row from the
// start row down, the update's name (grid column 1) in column B and the date
// of the update installed (grid column 2) in column E. The needed date and
// the rows' colours are not printed; columns C and D of the data rows are
// left to the template.

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoAdmAce();

// Registers the layout under its key (again, harmlessly, when it already is).
void RegistrarDisenoAdmAce();

}  // namespace exportar
