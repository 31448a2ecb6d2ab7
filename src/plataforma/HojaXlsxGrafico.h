#pragma once
// The charts of a report sheet as native charts of its .xlsx workbook
// (libxlsxwriter), for the writer of HojaXlsx.cpp.

#include <xlsxwriter.h>

class Hoja;

namespace plataforma {

// Adds every chart of the sheet to the book and places it over its cells of
// the worksheet; the series read the sheet's own ranges.
lxw_error EscribirGraficosXlsx(const Hoja& hoja, lxw_workbook* libro, lxw_worksheet* hojaXlsx);

}  // namespace plataforma
