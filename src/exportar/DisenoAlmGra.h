#pragma once
// The layouts "AlmGraTus" and "AlmGraLot", with which the storage chart
// window prints its monthly tables on their data sheets: the facility's
// department in B5, network in I5, municipality in B6, class and name in I6,
// responsible person in B7 and the user's dispenser in B13; then one sheet
// row per grid row from the start row down.
//
// "AlmGraTus" (use trend): the kind's name (grid column 0) in A and the
// twelve months (grid columns 2 to 13) in B to M; the kind's short code
// (grid column 1) is not printed. "AlmGraLot" (generic or national lots):
// grid columns 0 to 13 in A to N (the mark, the year's total, the months).
//
// The use-of-supplies and rational-use charts print with the selection
// chart's layout (DisenoSelGraSel.h), registered under their own keys.

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoAlmGraTus();
DisenoGrilla DisenoAlmGraLot();

}  // namespace exportar
