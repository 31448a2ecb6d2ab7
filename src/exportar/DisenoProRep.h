#pragma once
// The header of the printed programming of needs (report key "ProRepCon"):
// the programming's number, the facility, the date, the source, the
// programme, the period, the classification, the cost total below the lines
// and the user's dispenser.

#include "exportar/Disenos.h"

namespace exportar {

// Registers the header under "ProRepCon" (again, harmlessly, when it is
// there).
void RegistrarDisenoProRep();

}  // namespace exportar
