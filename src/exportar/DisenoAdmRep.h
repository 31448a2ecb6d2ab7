#pragma once
// The headers of the printed administration reports: the administrative
// summary ("AdmRepAdm", every cell above its users from row 58), the lists
// of programmes and supplies ("AdmRep"), of closed years ("AdmRepGes") and of
// modifications ("AdmRepMod"), with the dispenser below their rows from row
// 10, and a saved balance control ("AdmRepSal", lines from row 12, its
// observation and the dispenser below them). The summary and the balance
// control read their own figures from TextosReporte, filled by their window.

#include "exportar/Disenos.h"

namespace exportar {

// Registers the five headers under their keys (again, harmlessly).
void RegistrarDisenosAdmRep();
// The usage indicators' grid layout ("AdmInd": the facility above the rows
// from row 10, the dispenser below them; grid columns 0 to 14 to A to O).
void RegistrarDisenoAdmInd();
// The balance control's alone, for its viewer.
void RegistrarDisenoAdmRepSal();

}  // namespace exportar
