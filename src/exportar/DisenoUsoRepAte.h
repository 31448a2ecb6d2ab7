#pragma once
// The layouts of the rational-use reports of attentions and transactions.
//
// "UsoRepRaa" / "UsoRepRaaSum" (grouped attentions, from the grid): the
// facility, the source, programme, type, period and the two counts above
// the rows; the totals of attentions and total cost (and supplies cost) on
// row 15 and the dispenser on C17, which move down with the rows; the body
// copies grid columns 1 to 6 ("Nº" to "C./Total"; to 7, "C./Suministros",
// under the Sum key) into A to F (G).
//
// "UsoRepRar" / "UsoRepRarSum" (attentions performed, from the grid): the
// facility, the choices and the classification above; the totals of new,
// repeated and all attentions on M15 to O15 (and both costs on R15 and S15)
// and the dispenser on C19; the body copies grid columns 0 to 16 (to 18)
// into A to Q (S); the document key is never printed.
//
// Both grids keep their totals row: the layouts leave it out of the sheet.
//
// "UsoRepTra" (transactions, from the query): type, source, programme,
// dispenser, prescriber, concept and period, the total on H14 and the
// dispenser on C18; no facility cell.

#include "exportar/Disenos.h"

namespace exportar {

DisenoGrilla DisenoUsoRepRaa(bool conSuministros);
DisenoGrilla DisenoUsoRepRar(bool conCostos);
CabeceraConsulta CabeceraUsoRepTra();

}  // namespace exportar
