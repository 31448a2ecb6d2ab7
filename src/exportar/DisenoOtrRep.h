#pragma once
// The generic layout "OtrRep", with which F5 prints any grid on the template
// "\Reportes\OtrRep.kvx": the grid's title (TituloReporte) in A2, its column
// titles in the row above the start row, and its rows from the start row on,
// the grid's columns side by side from column A.
//
// Every column the grid shows is printed, however many there are; the key
// columns a grid keeps hidden (width 0) are not. The sheet's columns take
// the widths of the grid's, and the looks of the template's title cell and
// data cells of column A carry on to every printed column. The data cells of
// a column whose title names an identifier (ColumnaIdentificador) are marked
// as text, so that the book keeps "4455667" or a lot "12345" as written.

#include <QList>
#include <QPair>
#include <QString>

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoOtrRep();

// Pairs of grid column and sheet column for the columns printed.
QList<QPair<int, int>> ColumnasVisibles(const Grilla& grilla);

// Whether a grid column's title names values that are identifiers rather
// than amounts: codes ("Código", "Código (Suministro)", "Cód. ..."), lot
// numbers, identity documents, phone numbers, affiliation codes and sanitary
// registrations (a trailing ":" and blanks aside).
bool ColumnaIdentificador(const QString& titulo);

}  // namespace exportar
