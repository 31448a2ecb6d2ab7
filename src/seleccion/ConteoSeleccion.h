#pragma once
// The counts of the selection chart: how many supplies the facility has
// selected (active rows of TblSeleccion), in all and by kind, and of them
// how many come from the national lists and how many lie outside them.
//
// Runs on the shared connection the caller holds open; a failing statement
// throws ErrorBaseDatos.

class Grilla;

// The grid of the counts: a hidden column "Nro" and four visible ones, the
// kind and its three counts (widths in twips, 14750 in all).
void TitularGrillaGrafica(Grilla& grilla);

// Appends the four rows "Suministros", "Medicamentos", "Insumos" and
// "Reactivos" to the grid, each with "1" in the hidden column and, as
// decimal text, its total, national-list and off-list counts.
void CargarConteoSeleccion(Grilla& grilla);
