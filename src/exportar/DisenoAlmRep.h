#pragma once
// The printed stock reports of the storage report window: the header cells
// of the query prints ("AlmRepSdo", "AlmRepLot", "AlmRepCos",
// "AlmRepInv", "AlmRepInvVal", and "AlmRepPro", "AlmRepRec", "AlmRepRep",
// which share one) and the header and body of the grid prints ("AlmRepSdo"
// after a recomputation by source or programme, "AlmRepVid", "AlmRepDis").
// Each writes the facility's data and the texts the window left in
// TextosReporte into the cells of its template (recursos/Reportes/AlmRep*.kvx).

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraAlmRepSdo();
CabeceraConsulta CabeceraAlmRepLot();
CabeceraConsulta CabeceraAlmRepCos();
CabeceraConsulta CabeceraAlmRepInv();
CabeceraConsulta CabeceraAlmRepInvVal();
CabeceraConsulta CabeceraAlmRepTerceros();

DisenoGrilla DisenoAlmRepSdo();
DisenoGrilla DisenoAlmRepVid();
DisenoGrilla DisenoAlmRepDis();

}  // namespace exportar

namespace exportar {

// Registers the layouts above under their report keys (again, harmlessly,
// when they are there).
void RegistrarDisenosAlmRep();

}  // namespace exportar
