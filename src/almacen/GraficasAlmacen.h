#pragma once
// The four tables of the storage charts, loaded into a chart window's grid
// (its heading row kept) on the shared connection the caller holds open; a
// failing statement throws ErrorBaseDatos. Every cell is text; a month
// without a movement is an empty cell.
//
// - Use of supplies: rows "Suministros", "Medicamentos", "Insumos",
//   "Reactivos"; the active selected items of the kind, those of them with
//   at least one ledger row (any year, any movement) and the difference.
// - Use trend: per supply kind, the lines of each month's saved monthly
//   movement report (IMM) of the working year.
// - Generic lots, national lots: per value of the lot's flag ("SI" for 1,
//   "NO" for any other value, each value a row of its own), the ledger rows
//   of entries and positive adjustments (movement class 1 or 2) of the
//   working year, in all and per month. A ledger row counts once, whatever
//   its flag holds.

class Grilla;

namespace almacen {

void CargarUsoSuministros(Grilla& grilla);
void CargarTendenciaUso(Grilla& grilla, int gestion);
// `campo` is "LotGen" (generic lots) or "LotNac" (national lots).
void CargarLotesGrafica(Grilla& grilla, const char* campo, int gestion);

}  // namespace almacen
