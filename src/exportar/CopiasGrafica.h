#pragma once
// How a chart window's grid is copied into its chart template, by the
// chart key: which grid column goes to which sheet column, and for
// "UsoGraUso" the rows made between the two prepared rows and the shares of
// used and unused items. Nothing else of the sheet is written: no header
// cell, no title, no total.
//
// A grid text that is a plain number is written as that number (as a
// spreadsheet takes a typed number), so that the chart's series plot it;
// any other text is written as text.

#include <QString>
#include <QVariant>

class Grilla;
class Hoja;

namespace exportar {

// Writes the grid's rows 1 on from the sheet row `fila`, which comes back
// one past the last row written. A key that is not one of the five
// ("SelGraSel", "AlmGraUso", "AlmGraTus", "AlmGraLot", "UsoGraUso") writes
// nothing and leaves `fila` as it was.
void CopiarGrillaGrafica(Hoja& hoja, const Grilla& grilla, int& fila, const QString& claveGrafica);

// The value a grid text is written as.
QVariant ValorCeldaGrafica(const QString& texto);

// The number at the start of a text, blanks aside ("12 kits" is 12, "3.5"
// is 3.5); 0 when it begins with none.
double NumeroInicial(const QString& texto);

// A share rounded to three decimals, as the chart sheet shows it.
double CocienteGrafica(double dividendo, double divisor);

}  // namespace exportar
