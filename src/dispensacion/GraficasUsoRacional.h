#pragma once
// The tables of the rational-use charts, loaded into a chart window's grid
// (its heading row kept) on the shared connection the caller holds open; a
// failing statement throws ErrorBaseDatos.
//
// Services: a row for source S (programme 0), then one per active programme
// of type 3; diagnoses: a row for source V, then one per active programme of
// type 2. Each row: "Fila" in the hidden column, its label, the active
// selected services or diagnoses of its source and programme, those of them
// used in at least one document line, and the difference.

class Grilla;

namespace uso {

void CargarUsoServicios(Grilla& grilla);
void CargarUsoDiagnosticos(Grilla& grilla);

}  // namespace uso
