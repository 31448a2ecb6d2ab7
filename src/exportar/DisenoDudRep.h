#pragma once
// The layouts of the saved national reports printed from their viewer: the
// monthly movement report ("DudRepImm", data from row 12), the quarterly
// order ("DudRepCpt", row 14, its period as two date values), the report of
// one source plain and valued ("DudRepImf", row 15; "DudRepImfVal", row 14)
// and the order of one source plain and valued ("DudRepCpf", row 15;
// "DudRepCpfVal", row 16), all query exports; and the monthly services
// report ("DudRepRps", row 12), a grid export of the service rows without
// the viewer's totals row, whose total the viewer hands in TextosReporte.
// Each writes the facility, the dispenser and the texts the viewer left in
// TextosReporte into the cells of recursos/Reportes/DudRep*.kvx.
//
// And the layouts of the printed stock reports of one supply and of the months
// of stock:
//  - "DudRepKar" (the valued card of the lot ledger): the supply's code C5,
//    name G5, valued cost M5, form E7, concentration J7, the dispenser D15
//    (below the rows, moving down with them). From the query, its columns
//    from A on; from the grid, the rows without the totals row, grid
//    columns 1 ("Fecha") to 11 ("Fecha Vto.") into B to L, where the query
//    puts the same fields.
//  - "DisRepKar" (the card of the kits' ledger, from its query): code C5,
//    name F5, cost K5, form E7, concentration I7, the dispenser D15.
//  - "DudRepMed" (months of stock, from the grid): the facility C5, K5,
//    W5, C6, the report's texts K6 (source), W6 (programme), K7 (months),
//    W7 (classification), the responsible C7, the dispenser C13; grid
//    columns 1 to 31 into A to AE.

#include "exportar/Disenos.h"

namespace exportar {

// The query headers of the six query keys; an unknown key writes no cell.
inline const char* const kClavesDudRep[] = {"DudRepImm",    "DudRepCpt", "DudRepImf",
                                            "DudRepImfVal", "DudRepCpf", "DudRepCpfVal"};
CabeceraConsulta CabeceraDudRep(const QString& clave);
DisenoGrilla DisenoDudRepRps();

CabeceraConsulta CabeceraDudRepKar();
DisenoGrilla DisenoDudRepKar();
CabeceraConsulta CabeceraDisRepKar();
DisenoGrilla DisenoDudRepMed();

}  // namespace exportar
