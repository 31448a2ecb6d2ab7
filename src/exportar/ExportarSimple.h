#pragma once
// The printout of one recorded R/R on its own template: a fixed layout with
// the header and footer cells from TextosReporte and the facility data, and
// two line blocks, the supply lines of a query and the services or diagnoses
// of the window's grid.
//
// The sheet as the template stores it (row, column; 1 = A):
//   4,2 TextosReporte(1)    4,6 TextosReporte(0)
//   6,2 the department      6,5 the network
//   7,2 the municipality    7,5 the facility's class, a blank and its name
//   9,2 TextosReporte(7)
//  11,2 TextosReporte(8)   11,7 TextosReporte(2)
//  12,2 TextosReporte(9)   12,4 TextosReporte(4)   12,7 TextosReporte(3)
//  13,2 TextosReporte(10)  13,4 TextosReporte(5)   13,7 TextosReporte(6)
//  15,2 TextosReporte(11)
//  18-19 the two prepared rows of the services or diagnoses
//  23-24 the two prepared rows of the supply lines
//  25,8 TextosReporte(16)
//  26,2 TextosReporte(12)  26,8 TextosReporte(17)
//  28,4 TextosReporte(14)  29,4 TextosReporte(15)
//  31,2 the name of the current user's dispenser
// The header cells are written first, in those coordinates; each block then
// gets one row per line (rows inserted above its second prepared row, the
// spare one deleted when it has a single line), and what lies below moves
// down with it. The supply block is filled before the grid block, which lies
// above it. The sheet always ends protected, without a filter.
//
// The caller opens the shared connection (the statement, the facility and
// the dispenser are read through it) and closes it afterwards.

#include <QString>
#include <QVariantList>

class Grilla;

// The supply block takes the rows of the statement (its columns in order
// from column A on, from the row `filaConsulta`), as many as it returns:
// the rows the window loaded with the same statement, never a count another
// load left behind. The grid's data rows 1 on go from the row `filaGrilla`
// down (grid columns 0 to 4 into A, B, F, G and H; a check-box cell prints
// "X" when ticked, nothing otherwise); `filaGrilla` comes back
// as the row after the last line. True when the preview was opened;
// otherwise the failure's message has been shown (Salida.h).
bool ExportarConsultaSimple(const QString& textoSql, const QVariantList& valores, int filaConsulta,
                            const QString& rutaPlantilla, const Grilla& grilla, int& filaGrilla);
