#pragma once
// Printing a report: a query's rows or a grid's rows written into the
// report's template, saved as an .xlsx file in the folder "Reportes" of the
// application folder and shown in the print preview, from which the user
// prints it or saves it as a PDF (see Salida.h for the failures and their
// messages). Both return true when the preview was opened.
//
// The report window opens the shared connection before the call (the
// facility and dispenser data that the headers print are read through it)
// and closes it afterwards, and fills TextosReporte and the other shared
// values its key's header layout prints (Disenos.h).
//
// The template holds two prepared data rows, the start row and the row below
// it: rows are inserted above the second so that the sheet gets one data row
// for each row written, and whatever lies below (totals, signatures) moves
// down with them; with a single row written the spare template row is
// deleted, with none both stay empty.

#include <QString>
#include <QVariantList>

class Grilla;

// The rows of the statement (with its bound values), its columns in order
// from column A on, from the row `filaInicial`. The rows of the sheet follow
// the statement's result, however many it has. `conCabecera`: write the
// key's header cells; `conDatos`: insert the rows and write the data;
// `conProteccion`: protect the sheet again (with the reports' password) and
// let the users filter it. A statement that fails shows the system error and
// prints nothing.
bool ExportarConsultaExcel(const QString& textoSql, const QVariantList& valores, const QString& rutaPlantilla,
                           int filaInicial, bool conCabecera, bool conDatos, const QString& claveReporte,
                           bool conProteccion);

// The grid's rows 1 on (row 0 is its header row) through the body layout of
// the key, from the sheet row `filaInicial`, which comes back advanced by the
// number of grid rows written. `conCabecera` and `conProteccion` as above.
// For a key that asks (the generic "OtrRep"), the user may stop a long
// export at 100, 300, 1000, 3000, 5000 or 10000 rows; the rows up to there
// are printed.
bool ExportarGrillaReporte(const Grilla& grilla, const QString& rutaPlantilla, int& filaInicial, bool conCabecera,
                           const QString& claveReporte, bool conProteccion);
