#pragma once
// The headers of the printed distribution reports: one variable-balance
// distribution to a kit ("DisRepDsv"), one fixed-balance list ("DisRepDsf"),
// one discharge of a kit's internal consumption ("DisRepFra") and the kits'
// balances at a date ("DisRepSdo"). Each writes the facility's data and the
// texts the printing window left in TextosReporte into its template's cells;
// the cells follow the templates recursos/Reportes/DisRep*.kvx.

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraDisRepDsv();
CabeceraConsulta CabeceraDisRepDsf();
CabeceraConsulta CabeceraDisRepFra();
CabeceraConsulta CabeceraDisRepSdo();

// Registers the four headers under their keys (again, harmlessly, when they
// are there).
void RegistrarDisenosDistribucion();

}  // namespace exportar
