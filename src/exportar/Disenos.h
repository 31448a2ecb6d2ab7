#pragma once
// The layouts of the printed reports, by report key.
//
// A report key (compared exactly, letter case included) chooses what an
// export writes around and into its template: for a query export the header
// cells; for a grid export the header cells and the body, that is which grid
// column goes to which sheet column. A key without a layout writes no header
// and, for a grid, no body.
//
// Every layout writes the header cells in the template's own coordinates
// before any data row is inserted, so that what lies below the template's
// two data rows (totals, signatures) moves down with the data.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class Grilla;
class Hoja;

namespace exportar {

// Header cells of a query export: the sheet, the template path (one key may
// serve several templates) and the template's first data row.
using CabeceraConsulta = std::function<void(Hoja& hoja, const QString& rutaPlantilla, int filaInicial)>;

struct DisenoGrilla {
  // Header cells; may read the grid (column titles, widths).
  std::function<void(Hoja& hoja, const Grilla& grilla, int filaInicial)> cabecera;
  // The body: pairs of grid column and sheet column (1 = A), written for
  // every grid row exported.
  std::function<QList<QPair<int, int>>(const Grilla& grilla)> columnas;
  // Grid rows at the end that are not exported (a totals row the template
  // computes itself).
  int filasFinalesOmitidas = 0;
  // Ask the user, at 100, 300, 1000, 3000, 5000 and 10000 rows, whether to
  // go on exporting.
  bool preguntarAvance = false;
};

// A new layout for the key replaces the one it had.
void RegistrarCabeceraConsulta(const QString& clave, CabeceraConsulta cabecera);
void RegistrarDisenoGrilla(const QString& clave, DisenoGrilla diseno);

std::optional<CabeceraConsulta> BuscarCabeceraConsulta(const QString& clave);
std::optional<DisenoGrilla> BuscarDisenoGrilla(const QString& clave);

}  // namespace exportar
