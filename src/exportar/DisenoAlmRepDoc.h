#pragma once
// The headers of the printed stock documents: one receipt ("AlmRepEnt"),
// one positive adjustment ("AlmRepPos") and one negative adjustment or kit
// write-off ("AlmRepNeg", the same layout as the positive one), and the
// expiry report ("AlmRepVen": its classification and expiry range). Each writes
// the facility's data and the texts the printing window left in
// TextosReporte into its template's cells; the cells follow the templates
// recursos/Reportes/AlmRep*.kvx.

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraAlmRepEnt();
CabeceraConsulta CabeceraAlmRepAjuste();
CabeceraConsulta CabeceraAlmRepVen();

// Registers the headers under their keys (again, harmlessly, when they are
// there).
void RegistrarDisenosAlmacenDocumentos();

}  // namespace exportar
