#pragma once
// Two analyses of the storage report window, computed on the filled grid:
//
// - "AlmRepVid", useful life: per active, unexpired lot with ledger rows up
//   to today, how many months its balance lasts at the supply's average
//   monthly consumption ("MED"), how many calendar months remain to its
//   expiry ("Vida Utl."), and the share expected to expire unused
//   ("(%) Per."), coloured light yellow up to 20, orange up to 50, red above;
// - "AlmRepDis", availability: per active supply, its balance against the
//   minimum and maximum quantities (consumption × the facility's stock
//   limits in months): over-supplied light yellow, under-supplied orange,
//   "Sin Saldo" and "Sin Consumo" red.
//
// Each figure read back from a cell is the number its text shows, so every
// comparison uses the value as shown (rounded by its format). Each supply's
// consumption is read once per calculation. The caller holds the shared
// connection open. The families are FamiliaVidaUtil and
// FamiliaDisponibilidad (FamiliasReporteAlmacen.h).

#include <QDate>
#include <QString>

class Grilla;

namespace almacen {

// The useful-life columns 8 to 11 of the rows loaded, at the date `hoy`.
void CalcularVidaUtil(Grilla& grilla, const QDate& hoy);
// The availability columns 6 to 9 of the rows loaded.
void CalcularDisponibilidad(Grilla& grilla);

}  // namespace almacen
