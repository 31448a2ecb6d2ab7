#pragma once
// Stock balances of supplies, lots, community kits and health programmes,
// read from the lot ledger (TblMovimiento) and the kits' ledger
// (TblMovimientoBot), and the upkeep of the lot register (TblLotes).
//
// A balance is always received + positive adjustments − issued − negative
// adjustments over a set of ledger rows, a Null quantity counting as 0, so a
// row with one Null column still counts with its other columns
// (SumaSaldoMovimiento, the one expression every reader of the program uses
// when it sums ledger rows). The readers below read the ledgers' kept
// balances (TblSaldoKardex, TblSaldoSuministro, TblSaldoKardexBot:
// SumasGuardadas.h), which hold that sum per supply, source, programme and
// lot and per supply, instead of summing the whole history. A balance over no rows reads as 0; the existence tests
// answer true when the balance is not 0 (a negative balance counts as
// stock).
//
// The `abrir` flag: true opens the shared connection on the live database
// before the first statement and closes it after the last; false runs on the
// connection the caller holds open. Routines without the flag say which they
// use. Every value is bound; a failing statement throws ErrorBaseDatos.
//
// A lot belongs to a supply only through the ledger rows that name it.
// Lot costs (LotCos) are kept as text with "." as decimal point but compared
// and ordered as numbers, read with LeerCosto (GeneralCostos.h): "10.5",
// "10.50" and "10,50" are the same cost.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class QComboBox;

// ---- The balance expression ----------------------------------------------------------

// The balance of the lot-ledger rows of the query's alias `tabla`, as SQL
// text for an aggregate query: each of MovEnt, MovPos, MovSal and MovNeg
// summed apart, Null as 0.
QString SumaSaldoMovimiento(const QString& tabla = QStringLiteral("a"));
// The same over the kits' ledger (MvbBot, MvbPos, MvbSal, MvbNeg).
QString SumaSaldoBotiquin(const QString& tabla = QStringLiteral("a"));
// The same over the kept monthly sums (KmsEnt, KmsPos, KmsSal, KmsNeg).
QString SumaSaldoMes(const QString& tabla = QStringLiteral("k"));

// ---- Balance readers ----------------------------------------------------------------

// Every ledger row of the supply (all sources, programmes and dates).
int ObtenerSaldoSuministro(int suministro, bool abrir);
// The ledger rows of the supply in that lot.
int ObtenerSaldoLote(int suministro, int lote, bool abrir);
// The kits' ledger rows of the supply, all kits together.
int ObtenerSaldoBotiquines(int suministro, bool abrir);
// The ledger rows of the supply dated on or before the day (every lot,
// source and programme, whatever the year; rows without a date are not
// counted). Reads the kept monthly sums for the months before the day's
// month, so its cost does not grow with the history. Caller's connection.
int ObtenerSaldoAFecha(int suministro, const QDate& fecha);

// The whole balance of each of the supplies, with the number of its ledger
// rows, read in one go (the selection lists colour their supplies by it). A
// supply without ledger rows is left out of the answer (balance 0, no rows).
// Runs on the caller's connection.
struct SaldoSuministro {
  long long saldo = 0;
  long long filas = 0;
};
QHash<long long, SaldoSuministro> ObtenerSaldosSuministros(const QList<long long>& suministros);

// Every supply's balance and mean lot cost over its ledger rows whose lot is
// in TblLotes, read from the kept balances, as a table expression for a FROM
// clause with the columns SelId, Sdo (the balance) and Cos (the mean of the
// lots' LotCos read with LeerCostoSql, each ledger row counting its lot's
// cost once, so a lot with many rows weighs more). A supply without such
// rows is absent.
QString SaldosCostosSuministros();
// The kept balance of the supply in the lot, the keys as a grid's cells give
// them (a number or a text); Null when the ledger has no row of that supply
// and lot (a key that is not a number, or a negative one, names none).
// Caller's connection.
QVariant LeerSaldoLoteCelda(const QVariant& suministro, const QVariant& lote);

// The movement (entries + positive adjustments − exits − negative
// adjustments) of the supply in the source and programme over the ledger rows
// dated in the year, read from the kept monthly sums. Caller's connection.
long long ObtenerMovimientoAnio(int suministro, int fuente, int programa, int anio);

// ---- Existence tests ----------------------------------------------------------------

// The ledger rows of the programme (every supply and source).
bool ExisteSaldoPrograma(int programa, bool abrir);
// The kits' ledger rows of the kit for the supply.
bool ExisteSaldoBotiquinSuministro(int botiquin, int suministro, bool abrir);
// The kits' ledger rows of the kit (every supply). Always opens and closes
// the connection.
bool ExisteSaldoBotiquin(int botiquin);
// Whether some pair of supply and lot (supply above 0) has a balance below 0.
// Always opens and closes the connection.
bool ExisteSaldoNegativoLote();
// Whether the kits' ledger holds a row written after the last row of the
// distribution document (any kit, supply or document). False when the
// document has no row. Opens and closes the connection itself unless
// `abrir` is false (a deletion checks again inside its own transaction).
bool ExisteMovimientoBotiquinPosterior(int distribucion, bool abrir = true);

// ---- The last ledger row --------------------------------------------------------------

// Sets UltimoSaldo to the running balance of the supply's ledger row with the
// highest key and returns true; 0 and false when the supply has no row. Runs
// on the caller's connection.
bool ObtenerUltimoSaldoMovimiento(int suministro);

// ---- Lots -------------------------------------------------------------------------------

// Fills the lot combo (text LotNro, item data LotId) and the expiry combo
// (dd/mm/yyyy) with the active lots that have ledger rows of the supply, the
// earliest expiry first and, for the same expiry, the highest cost first.
// Both combos hold the same lot at the same index. The rows are read before
// the combos are cleared, so a failing query leaves them as they were.
void CargarLotesCombo(int suministro, QComboBox& lotes, QComboBox& vencimientos, bool abrir);

// The lot to write in a new ledger row of the supply: the first active lot
// (lowest key) with that number, expiry and cost that already has ledger rows
// of the supply; otherwise a new active lot with the next key (highest + 1,
// read in the same transaction as the insert). `generico` and `nacional` are
// "SI" for yes. The expiry is a dd/mm/yyyy text (a yyyy-MM-dd text is
// accepted too); `costo` is a number text, "," read as ".". Throws
// std::invalid_argument for an expiry that is not a date. Runs on the
// caller's connection and nests inside the caller's transaction when there
// is one.
int BuscarLote(int suministro, const QString& lote, const QString& generico, const QString& nacional,
               const QString& vencimiento, const QString& costo);

// Marks the lot inactive (LotAct = 0). Caller's connection.
void InactivarLote(int lote);

// Recomputes LotAct of the lots that have ledger rows (of the supply, or of
// any supply): 0 when the lot's balance is exactly 0, 1 otherwise (also for a
// negative balance). Lots without ledger rows are left as they are. One
// statement each (AjustarEstadoLotes, SumasGuardadas.h). Caller's connection.
void ActualizarEstadoLotesSuministro(int suministro);
void ActualizarEstadoLotes();

// Moves the expiry of every lot to the last day of its month, with February
// always the 28th (the rule the lot windows apply when a lot is typed). A
// stored dd/mm/yyyy text is rewritten as yyyy-MM-dd. One statement. Caller's
// connection.
void CorregirVencimientosLotes();
