#pragma once
// The header of the printed reference lists (report key "AdmRef"): the user's
// dispenser in B9, below the template's two prepared data rows (6 and 7), so
// that it ends below the last row of the list. The lists carry no facility
// data.

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraAdmRef();

// Registers the header under "AdmRef" (again, harmlessly, when it is there).
void RegistrarDisenoAdmRef();

}  // namespace exportar
