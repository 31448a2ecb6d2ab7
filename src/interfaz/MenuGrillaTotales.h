#pragma once
// The grid menu of a grid closed by a blue totals row: the counts of
// VentanaTrabajo::InstalarMenuGrilla, the totals row among the rows, and the
// legend of the blue row.

class Grilla;

void InstalarMenuGrillaTotales(Grilla* grilla);
