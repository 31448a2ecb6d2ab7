#pragma once
// The headers of the printed programming of needs (report key "ProRepCon":
// the programming's number, the facility, the date, the source, the
// programme, the period, the classification, the cost total below the lines
// and the user's dispenser) and of the printed quotation request
// ("AdqRepCot", lines from row 15) and purchase request ("AdqRepCom", lines
// from row 13, its total below them): the request's number, the facility,
// the date, the source, the programme, the request kind, the supply list
// and the dispenser.

#include "exportar/Disenos.h"

namespace exportar {

// Register the headers under their keys (again, harmlessly, when they are
// there).
void RegistrarDisenoProRep();
void RegistrarDisenosAdqRep();

}  // namespace exportar
