/*
 * Builds the two complementary-services grid layouts. They share the cells above the lines and the
 * body map. They differ only in the cells below the lines and in the transfer's patient cell. Both
 * ask whether to go on at the row milestones.
 */
#include "exportar/DisenoUsoRepPre.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The cells both keys share, above the lines.
void CabeceraDocumento(Hoja& hoja) {
  // TextosReporte 0 goes in G3, and 1 and 2 go in C5 and E5. The facility fills rows 6 to 8, and
  // the responsible goes in C9 with TextosReporte 4 in E9.
  hoja.EscribirCelda(3, 7, TextosReporte[0]);
  hoja.EscribirCelda(5, 3, TextosReporte[1]);
  hoja.EscribirCelda(5, 5, TextosReporte[2]);
  hoja.EscribirCelda(6, 3, DepartamentoEstablecimiento);
  hoja.EscribirCelda(6, 5, MunicipioEstablecimiento);
  hoja.EscribirCelda(7, 3, RedEstablecimiento);
  hoja.EscribirCelda(7, 5, TextoEstablecimiento());
  hoja.EscribirCelda(8, 3, NivelEstablecimiento);
  hoja.EscribirCelda(8, 5, TextosReporte[3]);
  hoja.EscribirCelda(9, 3, NombreResponsable);
  hoja.EscribirCelda(9, 5, TextosReporte[4]);
}

// Grid columns 0 to 6 into sheet columns A to G.
QList<QPair<int, int>> ColumnasDocumento(const Grilla&) {
  QList<QPair<int, int>> columnas;
  // Sheet column c takes grid column c - 1, so grid 0 lands in A and grid 6 in G; grid column 7 is
  // left out.
  for (int c = 1; c <= 7; ++c) columnas.append({c - 1, c});
  return columnas;
}

}  // namespace

DisenoGrilla DisenoUsoRepPre() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    CabeceraDocumento(hoja);
    hoja.EscribirCelda(15, 5, TextosReporte[5]);
    hoja.EscribirCelda(15, 7, TextosReporte[6]);
    hoja.EscribirCelda(17, 3, NombreDispensador);
  };
  d.columnas = ColumnasDocumento;
  d.preguntarAvance = true;
  return d;
}

DisenoGrilla DisenoUsoRepPreTra() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    CabeceraDocumento(hoja);
    // TextosReporte 8 goes in C11. The totals and dispenser sit two rows lower than in UsoRepPre,
    // matching lines that start at row 15 rather than 13.
    hoja.EscribirCelda(11, 3, TextosReporte[8]);
    hoja.EscribirCelda(17, 5, TextosReporte[5]);
    hoja.EscribirCelda(17, 7, TextosReporte[6]);
    hoja.EscribirCelda(19, 3, NombreDispensador);
  };
  d.columnas = ColumnasDocumento;
  d.preguntarAvance = true;
  return d;
}

}  // namespace exportar
