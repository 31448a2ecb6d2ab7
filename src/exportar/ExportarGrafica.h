#pragma once
// Printing a chart window's grid as a chart: the grid's rows written into
// the chart's template ("\Graficas\<chart>Gra.kvx"), whose chart draws its
// series from the cells written; the sheet saved as an .xlsx file in the
// folder "Reportes" of the application folder and shown in the print
// preview with its chart (see Salida.h for the steps and failures, with the
// chart's own texts: "No se puede imprimir esta gráfica, ..." when the
// template is missing or the file cannot be written, "ACError" when the
// sheet refuses an operation, and "Debe establecer una impresora
// predeterminada para ver la gráfica ..." when printing on paper with no
// printer installed).
//
// The chart windows ("Gráfica" of their print menu) refuse an empty grid,
// open the shared connection before the call and close it afterwards.

#include <QString>

class Grilla;

// The grid's rows 1 on, copied by the layout of `claveGrafica`
// (CopiasGrafica.h) from the sheet row `filaInicial`, which comes back one
// past the last row written. `sinUso` has no effect (the chart windows pass
// false); `conProteccion` protects the sheet again after the copy. True
// when the preview was opened.
bool ExportarGraficaExcel(const Grilla& grilla, const QString& rutaPlantilla, int& filaInicial, bool sinUso,
                          const QString& claveGrafica, bool conProteccion);
