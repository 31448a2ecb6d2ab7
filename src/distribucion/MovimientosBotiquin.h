#pragma once
// The writers of the community kits' ledger (TblMovimientoBot) and of the
// kit document header (TblBotiquin), for every window that moves stock into
// or out of a kit: the variable-balance distribution and the automatic
// distribution before a "Consumo Directo" discharge write entries (MvsId 11,
// MvbBot), the internal-consumption discharge and an R/R dispensed at a kit
// write exits (MvsId 32 and 31, MvbSal), a kit write-off writes its
// negative-adjustment type (MvbNeg).
//
// Transactions: each writer runs on the shared connection the caller holds
// open, inside a savepoint of its own (PuntoGuardado), so it nests in the
// caller's Transaccion. The ledger keys (MvbId) are read by the writer
// inside that savepoint, just before its first insert (highest + 1, + 2,
// …); the header key (BotId) comes from the caller.
//
// Row values: MvbSdo is the supply's balance over the whole kits' ledger
// (every kit, source, programme and lot) read just before the row is added,
// so that consecutive rows of one save continue each other, plus the
// quantity of an entry or minus that of an exit. MvbCos is the line's unit
// cost with every "," replaced by "."; MvbVal is MvbSdo × that cost as the
// general text of the product ("," as "."). The date is stored yyyy-MM-dd;
// UsuId is UsuarioActual.
//
// A failing statement throws ErrorBaseDatos; rows the ledger could not hold
// (no kit, an invalid date, a supply, lot or quantity not above 0) throw
// std::invalid_argument before anything is written.

#include <QDate>
#include <QList>
#include <QString>

// Movement types of the kits' ledger that are not adjustment types of
// TblMovimientos: the distribution to a kit (kits' ledger only), an R/R
// dispensed at a kit and a kit's internal consumption (both written with
// their stock-ledger exit).
inline constexpr int kMovimientoDistribucionBotiquin = 11;
inline constexpr int kMovimientoRecetaBotiquin = 31;
inline constexpr int kMovimientoConsumoInterno = 32;

// Which quantity column a row fills: what enters a kit (MvbBot), what it
// dispenses or consumes (MvbSal), what is written off (MvbNeg).
enum class SentidoBotiquin { Entrada, Salida, Baja };

// One row of the kits' ledger: one supply in one lot.
struct LineaBotiquin {
  int suministro = 0;
  int cantidad = 0;
  QString unitario;        // unit cost text as the grid shows it
  int lote = 0;            // LotId
  int recetado = 0;        // MvbRec: the quantity prescribed (R/R lines), else 0
  bool agotaLote = false;  // the line takes the lot's whole stock balance
};

// The rows one document writes into the kits' ledger; every row carries the
// same type, kit, source, programme, date and document keys (the unused
// ones 0).
struct MovimientosBotiquin {
  int tipo = kMovimientoDistribucionBotiquin;  // MvsId
  SentidoBotiquin sentido = SentidoBotiquin::Entrada;
  int fuente = 0;              // FinId
  int programa = 0;            // PrgId, 0 without programme
  int botiquin = 0;            // BqsId
  long long distribucion = 0;  // BotId of a distribution, else 0
  long long salida = 0;        // SalId of an R/R or an internal consumption, else 0
  long long negativo = 0;      // NegId of a write-off, else 0
  QDate fecha;
  QList<LineaBotiquin> lineas;
};

// Appends one kits' ledger row per line, in line order.
void RegistrarMovimientosBotiquin(const MovimientosBotiquin& movimientos);

// The key the next kit document takes: highest BotId + 1 (1 on an empty
// table). Caller's connection.
long long ObtenerNuevoIdBotiquin();
// Whether a kit document of that key exists. Caller's connection.
bool ExisteDocumentoBotiquin(long long distribucion);
// Appends the kit document header (BotId, BqsId, RepId, ObsId). A key or kit
// below 1 is refused with std::invalid_argument.
void RegistrarBotiquin(long long distribucion, int botiquin, long long representante, long long observacion);
