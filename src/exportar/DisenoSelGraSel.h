#pragma once
// The layout "SelGraSel", with which the selection chart window prints its
// counts on "\Graficas\SelGraSelDat.kvx": the facility's department in B5,
// network in D5, municipality in B6, class and name in D6, responsible
// person in B7 and the user's dispenser in B13; then one sheet row per grid
// row from the start row down, grid columns 1 to 4 (the kind and its three
// counts) in sheet columns A to D. The hidden grid column 0 is not printed.

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoSelGraSel();

}  // namespace exportar
