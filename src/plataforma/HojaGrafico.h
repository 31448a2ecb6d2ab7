#pragma once
// The charts of a report sheet (GraficoHoja, Hoja.h): each one drawn from
// ranges of the sheet's cells, placed over a block of cells. They come from
// the template (its entry "graficos", read here) and are written into the
// .xlsx file as native charts (HojaXlsx.h) and drawn in the print preview
// (VistaHoja.h) from the values the cells hold then.
//
//   "graficos": [{
//     "tipo": "columnas",                 "columnas", "lineas" or "barras100"
//     "titulo": "Selección de Suministros",
//     "lugar": {"fila": 12, "col": 1, "filas": 20, "cols": 8},
//     "series": [{"nombre": "Total",      or {"fila": 5, "col": 4}: the cell with the name
//                 "categorias": {"fila": 6, "col": 1, "filas": 4},
//                 "valores": {"fila": 6, "col": 4, "filas": 4}}]
//   }]
//
// Categories and values are one column or one row of cells each. Like the
// merged cells, every range (and the place) moves down with rows inserted
// above it and grows with rows inserted inside it, so that a chart over two
// prepared rows takes in the rows inserted between them.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

#include "plataforma/Hoja.h"

namespace plataforma {

// Reads the entry "graficos" of a template. False, with the reason in
// `motivo`, when an entry is not valid: an unknown type, a place or range
// outside the sheet, a range that is not one row or one column, categories
// and values of different lengths, a chart without series.
bool LeerGraficosPlantilla(const QJsonArray& entradas, QList<GraficoHoja>* graficos, QString* motivo);

// The same checks on one chart; "" when it is valid.
QString ValidarGrafico(const GraficoHoja& grafico);

// What a chart reads from the sheet: the category texts, and for each
// series its name and values. A value is a cell's number, or its text when
// that is a plain number; anything else counts 0, as a spreadsheet plots it.
// A series whose cells are all empty is left out.
struct DatosGrafico {
  struct Serie {
    QString nombre;
    QList<double> valores;
    int indice = 0;  // its place among the chart's series
  };
  QStringList categorias;
  QList<Serie> series;
};
DatosGrafico LeerDatosGrafico(const Hoja& hoja, const GraficoHoja& grafico);

// The number a cell's value stands for: a number as it is, a text that is a
// plain number ("12", "-3.5", "1,234.5") as that number; otherwise none.
std::optional<double> NumeroCelda(const QVariant& valor);

}  // namespace plataforma
