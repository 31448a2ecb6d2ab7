#pragma once
// The headers of the stock reports printed from "Almacenamiento > Reportes"
// (FrmAlmRe1): the cells each report key writes above (and below) the data
// of its template, from the facility's data, the report texts the window set
// (TextosReporte) and, for the initial inventory, its date
// (FechaDocumentoReporte, written as a date value).

#include <QDate>

#include "exportar/Disenos.h"

// The date the initial inventory's print shows as a date value, set by the
// window just before that print; invalid when there is no opening inventory.
inline QDate FechaDocumentoReporte;

namespace exportar {

CabeceraConsulta CabeceraAlmRepIni();
CabeceraConsulta CabeceraAlmRepGmo();
CabeceraConsulta CabeceraAlmRepGco();
CabeceraConsulta CabeceraAlmRepPmo();

// Registers every layout of the window's report keys (again, harmlessly,
// when they are there).
void RegistrarDisenosAlmRe1();
// The layouts of the balance, lot, cost, inventory and party reports
// (DisenoAlmRe1Familias.cpp); RegistrarDisenosAlmRe1 calls it.
void RegistrarDisenosAlmRe1Familias();

}  // namespace exportar
