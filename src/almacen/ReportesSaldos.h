#pragma once
// Three stock reports of the storage report window:
//
// - "AlmRepSdo", the balance of every active supply that has ledger rows
//   (read from the kept per-supply balance), red where the balance is 0 and
//   orange where it is below the supply's minimum (SelSal); its balances can
//   be recomputed for one financing source or health programme from the
//   latest saved monthly report (RecalcularSaldosFuente);
// - "AlmRepLot", the lot ledger: one line per ledger row with its lot,
//   source and programme, supply, four quantities and the hidden keys of its
//   document (the first load takes the first 50 lines);
// - "AlmRepInv", the physical inventory at a date: per supply and lot the
//   balance up to that date, coloured by expiry against the first day of the
//   date's month, with a valued view (unit cost and value).
//
// The statements run on the shared connection the caller holds open.

#include <QDate>
#include <QString>

#include "almacen/ReportesAlmacen.h"

class Grilla;

namespace almacen {

inline const QString kColFuente = QStringLiteral("F. / Reposición");
inline const QString kColPrograma = QStringLiteral("Programa de Salud");
inline const QString kColFechaInventario = QStringLiteral("Fecha de Inventario");
inline const QString kColValorizado = QStringLiteral("Valorizado");
inline const QString kColSinCantidad = QStringLiteral("Sin Cantidad (0)");

const FamiliaReporte& FamiliaSaldos();
const FamiliaReporte& FamiliaLotes();
const FamiliaReporte& FamiliaInventario();

// The balances' colours: red where the balance (column 5) is 0, else orange
// where the minimum (column 6) is above it.
void MarcarSaldos(Grilla& grilla);

// Rewrites the balance column of the rows shown with each supply's balance in
// the source (and, for source 2 with a programme above 0, the programme), as
// the latest saved monthly report and the later ledger rows give it; then
// colours again. The rows stay; a grid without data rows is left alone.
void RecalcularSaldosFuente(Grilla& grilla, int fuente, int programa);

// The inventory's load: every lot's stock flag recomputed (one transaction),
// and the date it opens at, that of the last ledger movement, or 01/01/2000
// when the ledger is empty.
QDate PrepararInventario();

// The inventory's value column (10) widths in the valued view, and the grid
// column whose last row holds the total printed.
constexpr int kColumnaValorInventario = 10;

// What a double-click on the lot report opens: the document of the quantity
// under the pointer, when the row has one. `ventana` is "OtrMovEnt",
// "OtrMovPos", "OtrMovNeg" (the stock document viewer) or "OtrRre" (the
// output document); empty when nothing opens.
struct DocumentoLote {
  QString ventana;
  int id = 0;
};
DocumentoLote DocumentoDeCeldaLotes(const Grilla& grilla, int fila, int columna);

}  // namespace almacen
