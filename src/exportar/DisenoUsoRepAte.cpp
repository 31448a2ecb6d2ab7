/*
 * Builds the grid layouts of the grouped and performed attention reports and the query header of
 * the transactions report. Each header writes fixed template cells from the facility globals and
 * TextosReporte. In each grid layout, its boolean flag decides both the extra total cells and how
 * far the body's column range reaches. Both grid layouts drop the grid's last row through
 * filasFinalesOmitidas.
 */
#include "exportar/DisenoUsoRepAte.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// Grid columns `desde` to `hasta` into sheet columns from `primera` on.
QList<QPair<int, int>> Columnas(int desde, int hasta, int primera) {
  QList<QPair<int, int>> columnas;
  // The sheet column moves with the grid column. Columnas(0, 16, 1) maps grid 0 to A and grid 16
  // to column 17, Q.
  for (int c = desde; c <= hasta; ++c) columnas.append({c, primera + c - desde});
  return columnas;
}

}  // namespace

DisenoGrilla DisenoUsoRepRaa(bool conSuministros) {
  DisenoGrilla d;
  d.cabecera = [conSuministros](Hoja& hoja, const Grilla&, int) {
    hoja.EscribirCelda(5, 3, DepartamentoEstablecimiento);
    hoja.EscribirCelda(6, 3, RedEstablecimiento);
    hoja.EscribirCelda(7, 3, MunicipioEstablecimiento);
    hoja.EscribirCelda(8, 3, TextoEstablecimiento());
    hoja.EscribirCelda(9, 3, NombreResponsable);
    // TextosReporte 0 to 5 run down column E, rows 5 to 10, beside the facility values in column
    // C.
    for (int i = 0; i < 6; ++i) hoja.EscribirCelda(5 + i, 5, TextosReporte[size_t(i)]);
    hoja.EscribirCelda(15, 4, TextosReporte[6]);
    hoja.EscribirCelda(15, 6, TextosReporte[7]);
    // Without supplies, G15 keeps whatever the template holds, and TextosReporte 8 is not read.
    if (conSuministros) hoja.EscribirCelda(15, 7, TextosReporte[8]);
    hoja.EscribirCelda(17, 3, NombreDispensador);
  };
  // Grid columns 1 to 6 (7 with supplies) go to A to F (G), leaving grid column 0 unprinted.
  d.columnas = [conSuministros](const Grilla&) { return Columnas(1, conSuministros ? 7 : 6, 1); };
  d.filasFinalesOmitidas = 1;
  return d;
}

DisenoGrilla DisenoUsoRepRar(bool conCostos) {
  DisenoGrilla d;
  d.cabecera = [conCostos](Hoja& hoja, const Grilla&, int) {
    // Facility rows 5 and 6 have their left values in C and their right values in column 16, P.
    EscribirEstablecimiento(hoja, 5, 3, 16);
    hoja.EscribirCelda(7, 3, TextosReporte[1]);
    hoja.EscribirCelda(7, 16, TextosReporte[2]);
    hoja.EscribirCelda(8, 3, TextosReporte[3]);
    hoja.EscribirCelda(8, 16, TextosReporte[4]);
    hoja.EscribirCelda(9, 3, TextosReporte[5]);
    // TextosReporte 0 is written last, in P9, beside index 5 in C9.
    hoja.EscribirCelda(9, 16, TextosReporte[0]);
    hoja.EscribirCelda(15, 13, TextosReporte[6]);
    hoja.EscribirCelda(15, 14, TextosReporte[7]);
    hoja.EscribirCelda(15, 15, TextosReporte[8]);
    if (conCostos) {
      hoja.EscribirCelda(15, 18, TextosReporte[9]);
      hoja.EscribirCelda(15, 19, TextosReporte[10]);
    }
    hoja.EscribirCelda(19, 3, NombreDispensador);
  };
  // The body starts at grid column 0: with costs that is 19 columns, A to S; without them, 17
  // columns, A to Q.
  d.columnas = [conCostos](const Grilla&) { return Columnas(0, conCostos ? 18 : 16, 1); };
  d.filasFinalesOmitidas = 1;
  return d;
}

CabeceraConsulta CabeceraUsoRepTra() {
  return [](Hoja& hoja, const QString&, int) {
    // Takes no facility cells; TextosReporte 0 to 6 fill C5 and then rows 7 to 9 in columns C and
    // F.
    hoja.EscribirCelda(5, 3, TextosReporte[0]);
    hoja.EscribirCelda(7, 3, TextosReporte[1]);
    hoja.EscribirCelda(7, 6, TextosReporte[2]);
    hoja.EscribirCelda(8, 3, TextosReporte[3]);
    hoja.EscribirCelda(8, 6, TextosReporte[4]);
    hoja.EscribirCelda(9, 3, TextosReporte[5]);
    hoja.EscribirCelda(9, 6, TextosReporte[6]);
    hoja.EscribirCelda(14, 8, TextosReporte[7]);
    hoja.EscribirCelda(18, 3, NombreDispensador);
  };
}

}  // namespace exportar
