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

#include "exportar/Disenos.h"

namespace exportar {

// The query headers of the six query keys; an unknown key writes no cell.
inline const char* const kClavesDudRep[] = {"DudRepImm", "DudRepCpt",    "DudRepImf",
                                            "DudRepImfVal", "DudRepCpf", "DudRepCpfVal"};
CabeceraConsulta CabeceraDudRep(const QString& clave);
DisenoGrilla DisenoDudRepRps();

}  // namespace exportar
