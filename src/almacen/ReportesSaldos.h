#pragma once
// Three stock reports of the storage report window (their families are
// declared in FamiliasReporteAlmacen.h):
//
// - "AlmRepSdo" (FamiliaSaldos), the balance of every active supply that
//   has ledger rows, read from the kept per-supply balance, red where the
//   balance is 0 and orange where it is below the supply's minimum
//   (SelSal); under "F. / Reposición" or "Programa de Salud" a search
//   recomputes the balances of the rows shown for that source or programme
//   (RecalcularSaldosFuente) instead of querying;
// - "AlmRepLot" (FamiliaLotes), the lot ledger: one line per ledger row with
//   its lot, source and programme, supply, four quantities and the hidden
//   keys of its document; the first load takes the first 50 lines;
// - "AlmRepInv" (FamiliaInventarioFisico), the physical inventory at the
//   date of DtpIni: per supply and lot the balance up to that date, coloured
//   by expiry against the first day of the date's month, with the valued
//   view's cost columns and totals row.
//
// Everything runs on the shared connection the caller holds open.

#include <QDate>
#include <QString>

class Grilla;

namespace almacen {

inline const QString kColFuente = QStringLiteral("F. / Reposición");
inline const QString kColPrograma = QStringLiteral("Programa de Salud");

// The balances' colours: red where the balance (column 5) is 0, else orange
// where the supply has a minimum (column 6, above 0) and the balance is
// under it.
void MarcarSaldos(Grilla& grilla);

// Rewrites the balance column of the rows shown with each supply's balance in
// the source (and, for source 2 with a programme above 0, the programme), as
// the latest saved monthly report and the later ledger rows give it, a whole
// number; then colours again. The rows stay; a grid without data rows is
// left alone.
void RecalcularSaldosFuente(Grilla& grilla, int fuente, int programa);

// The inventory's start: every lot's stock flag recomputed (one
// transaction); answers the date it opens at, that of the last ledger
// movement, or 01/01/2000 when the ledger is empty.
QDate PrepararInventario();

}  // namespace almacen
