#pragma once
// The headers of the printed rational-use reports of FrmUsoRe1: the
// prescription and dispensing details ("UsoRepPdi"), the monthly attentions
// and costs ("UsoRepGes", one layout for eight templates) and the lists of
// patients, diagnoses, prescribers and dispensers ("UsoRepPac", "UsoRepDia",
// "UsoRepPsr", "UsoRepDsr"). Each writes the facility's data, the user's
// dispenser and the texts the window left in TextosReporte (0 the
// classification, 1 the source) into its template's cells; the cells follow
// the templates recursos/Reportes/UsoRep*.kvx.

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraUsoRepPdi();
CabeceraConsulta CabeceraUsoRepGes();
CabeceraConsulta CabeceraUsoRepPac();
CabeceraConsulta CabeceraUsoRepDia();
// Prescribers and dispensers alike.
CabeceraConsulta CabeceraUsoRepPersonas();

// Registers the six headers under their keys (again, harmlessly, when they
// are there).
void RegistrarDisenosUsoRacional();

}  // namespace exportar
