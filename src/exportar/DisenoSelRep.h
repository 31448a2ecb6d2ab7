#pragma once
// The headers of the printed selection lists: "SelRep" for the lists of
// supplies, services, programmes and kits, "SelRepRel" for the services with
// their related medicines and supplies. Both write the classification the
// list was narrowed by (TextosReporte 0), the facility's department,
// network, municipality, class and name, its responsible person, the
// programme whose services are listed (TextosReporte 1) and the user's
// dispenser:
//
//   cell     "SelRep"  "SelRepRel"
//   class.   D3        G3
//   dept.    B5        B5
//   network  D5        F5
//   munic.   B6        B6
//   facility D6        F6
//   resp.    B7        B7
//   progr.   D7        F7
//   disp.    B13       B13
//
// The templates (\Reportes\SelRep*.kvx) hold the labels beside these cells
// and their data rows from row 10; the dispenser lies below the two
// prepared data rows, so it moves down with the rows of the list.

#include "exportar/Disenos.h"

namespace exportar {

CabeceraConsulta CabeceraSelRep();
CabeceraConsulta CabeceraSelRepRel();

}  // namespace exportar
