#pragma once
// The layouts of the printed complementary-services documents: "UsoRepPre"
// (laboratory, imaging, blood bank, health promotion; lines from row 13) and
// "UsoRepPreTra" (emergency transfers; lines from row 15, the patient on
// C11). Both write the document number, the kind, the source and
// programme, the facility, the representative and the month above the
// lines, and the number of services, the total cost and the dispenser in the
// rows below them, which move down with the lines. The body copies the
// viewer's grid columns 0 to 6 (running number to line total) into A to G;
// the recorded cost of column 7 is not printed.

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoUsoRepPre();
DisenoGrilla DisenoUsoRepPreTra();

}  // namespace exportar
