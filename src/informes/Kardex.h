#pragma once
// The valued stock card of one supply over a range of months of the working
// year: the pharmacy's lot ledger (TblMovimiento, by class of movement:
// receipts, positive adjustments, outputs, negative adjustments) or the
// community kits' ledger (TblMovimientoBot: distributions, outputs at the
// kit, write-offs), each row with its document, source and programme, cost,
// value and (at the pharmacy) lot; and what completes a loaded card: the
// totals row and the running balance recomputed backwards from the balance
// at the last listed date.
//
// The statements run on the shared connection the caller holds open; the
// supply, the months and the year are bound, and a period is a range of
// stored dates so the ledger's date index serves it.

#include <QString>
#include <QVariantList>

class Grilla;

namespace informes {

enum class ModoKardex {
  Lotes,       // "DudRepKar": the pharmacy's lot ledger, 17 columns
  Botiquines,  // "DisRepKar": the kits' ledger, 15 columns
};

// The lot ledger's columns.
namespace kar {
inline constexpr int kId = 0, kFecha = 1, kEntradas = 2, kSalidas = 3, kPositivos = 4, kNegativos = 5, kSaldo = 6,
                     kDocumento = 7, kRecibido = 8, kVencimiento = 11, kLote = 12, kSalId = 13, kEntId = 14,
                     kPosId = 15, kNegId = 16, kColumnas = 17;
}
// The kits' ledger's columns.
namespace kvb {
inline constexpr int kId = 0, kFecha = 1, kDistribucion = 2, kSalidas = 3, kNegativos = 4, kSaldo = 5, kDocumento = 6,
                     kRecibido = 7, kBotiquin = 10, kBotId = 11, kSalId = 12, kNegId = 13, kMvsId = 14, kColumnas = 15;
}

// The months the card opens on: both the month of the supply's latest
// movement of the year; for the lot ledger without one, January when the
// year before has a movement (the balances carried into the year are dated
// 31 December); otherwise 0 for both (no movement).
struct PeriodoKardex {
  int desde = 0;
  int hasta = 0;
  bool Vacio() const { return desde == 0 || hasta == 0; }
};
PeriodoKardex ElegirPeriodoKardex(ModoKardex modo, long long suministro, int anio);

struct ConsultaKardex {
  QString sql;
  QVariantList valores;
};
// The ledger's rows of the supply in months `desde` to `hasta` of `anio`,
// in the order they were recorded. The lot ledger's January alone also
// lists the rows dated 31 December of the year before; the kits' ledger has
// no such form.
ConsultaKardex ArmarConsultaKardex(ModoKardex modo, long long suministro, int desde, int hasta, int anio);

// The card's statement as its print copies it into the template: the
// columns from "Id" to the lot number ("Nº de Lote") in the lot ledger, to
// the kit's name in the kits' ledger, without the document keys that only
// the window's drill-down reads; dates as the grid shows them (dd/mm/yyyy).
// Same rows, same order, same bound values.
ConsultaKardex ConsultaImpresionKardex(ModoKardex modo, const ConsultaKardex& consulta);

// Titles and widths of the mode's grid.
void TitularKardex(Grilla& grilla, ModoKardex modo);

// The whole load of a card into the titled grid: the ledger's rows of the
// months (the statement run is left in `consulta`), then in the lot ledger,
// when it found rows, the balance at the last listed date, the totals row
// and (unless `auditable`) the recomputed balances; in the kits' ledger the
// totals row with the kits' balance `saldo`. Returns the balance box's
// text: `saldo` unchanged when the lot ledger found no row. `mensajeVacio`
// is shown when the period has no row.
QString CargarKardex(Grilla& grilla, ModoKardex modo, long long suministro, int desde, int hasta, int anio,
                     bool auditable, const QString& saldo, const QString& mensajeVacio, ConsultaKardex& consulta);

// Appends the totals row: the sums of the quantity columns, and in the lot
// ledger the balance `saldo` under "Saldo", in the kits' ledger under its
// "Saldo" column (the fifth). Bold white on blue.
void AgregarFilaTotales(Grilla& grilla, ModoKardex modo, const QString& saldo);

// The lot ledger's "Saldo" column recomputed backwards: the last movement
// row (the one above the totals row) shows `saldo`, and each row above it
// the row below less that row's effect (receipts and positive adjustments
// add, outputs and negative adjustments take away).
void RecalcularSaldosKardex(Grilla& grilla, const QString& saldo);

}  // namespace informes
