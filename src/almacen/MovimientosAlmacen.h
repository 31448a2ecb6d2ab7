#pragma once
// The writers of a stock document of the store: its header row, its rows of
// the lot ledger (TblMovimiento) with their lots, the kit-ledger rows of a
// kit write-off (TblMovimientoBot), and the deactivation of the lots a
// removal used up. The save of the document window runs them in this order,
// after GuardarObservacion and before the valuation of the supplies' costs
// (ValorizarSuministros of GeneralCostos.h, on the grid's "Valorizar",
// "SelId" and "C./Unitario" columns of DocumentoAlmacen.h) or
// InactivarLotesAgotados.
//
// Transactions: each writer runs on the shared connection the caller holds
// open, inside a savepoint of its own (PuntoGuardado), so it nests in the
// caller's Transaccion: the save opens one Transaccion around all of its
// writes, and a failure anywhere leaves nothing of the document. Every key a
// writer needs (MovId, MvbId, LotId) is read by the writer itself inside that
// savepoint, just before its first insert; only the header's key, taken when
// the document was started, comes from the caller.
//
// A failing statement throws ErrorBaseDatos (a taken header key too); a
// document the ledger could not hold (a kind a writer does not serve, an
// invalid date, a quantity or key not above 0) throws std::invalid_argument
// before anything is written.
//
// Row values: every row of a document carries its movement type, source,
// programme, date (yyyy-MM-dd), UsuarioActual and the header key in the
// column of its kind (EntId, PosId or NegId; the others 0). Costs are stored
// as the line's text with every "," replaced by "."; values as the general
// text of the product (at most 15 significant digits, no rounding to two
// decimals: 120 × 0.35 is "42", 120 × 0.333 is "39.96").

#include "almacen/DocumentoAlmacen.h"

// Appends the header row: TblEntradas (EntId, ProId, RepId, EntDoc, ObsId),
// TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) or TblNegativos (NegId,
// NegTip 1 or 2, RecId, RepId, ObsId); ObsId is UltimoIdObservacion. A key
// below 1, or below 2 for a positive adjustment (key 1 is the initial
// inventory's), is refused.
void GuardarCabecera(const DocumentoAlmacen& documento);

// Appends one ledger row per line, in line order, under the next MovIds
// (highest + 1, + 2, …). Quantity in MovEnt, MovPos or MovNeg by kind.
// MovSdo is the supply's balance over its whole ledger read just before the
// row (so two lines of one supply chain) plus the quantity for entries, minus
// it for removals. MovVal is MovSdo × the line's "Costo" for entries, × its
// "C./Unitario" for removals (a text read as its leading number, "," as the
// decimal point, 0 without one). The lot: for entries the one BuscarLote
// (GeneralSaldos.h) finds or creates for the line's number, expiry and cost
// (as the earlier rows are already stored, two equal lines share one lot);
// for removals the line's lot key.
void GuardarMovimientos(const DocumentoAlmacen& documento);

// Kit write-offs only: appends one kit-ledger row per line under the next
// MvbIds, for the document's kit: MvsId the adjustment type, NegId the
// document's key, MvbNeg the quantity, BotId, PosId, SalId, MvbBot, MvbPos,
// MvbSal and MvbRec 0, MvbSdo the supply's balance over every kit read just
// before the row minus the quantity, MvbCos the "C./Unitario" text and MvbVal
// MvbSdo × that cost, as in GuardarMovimientos. Any other kind, or a kit
// below 1, is refused.
void GuardarMovimientosBotiquin(const DocumentoAlmacen& documento);

// Removals: sets LotAct = 0 (InactivarLote) on the lot of every line marked
// as taking the lot's whole balance. Run after the ledger rows are stored.
// Entries have no such lines and change nothing.
void InactivarLotesAgotados(const DocumentoAlmacen& documento);
