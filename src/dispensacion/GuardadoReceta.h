#pragma once
// The data side of the R/R save: what the window hands over (the header,
// the supply lines of VfxSum, the services or diagnoses of VfxDia), the
// writers of each table, the whole save in one transaction, the check of a
// kit's own balances, and the deletion of the imported prescription the R/R
// was taken over from.
//
// Transactions: GuardarReceta opens one Transaccion on the connection the
// caller holds open, from the observation to the last-use stamp; every key
// (SalId, MovId, MvbId, ObsId, RstId) is read inside it, just before the
// rows that use it. An R/R taken over from an imported prescription takes
// the prescription out of the store bdPrescripcion.db in that same
// transaction (the store attached to the connection), so that the R/R is
// saved and the prescription stops being pending together, or neither
// happens. A failure anywhere rolls all of it back and throws
// ErrorBaseDatos (PrescripcionRechazada for the store); the workflow stage
// in memory is set back too.
//
// Row values: quantities are whole numbers; costs are the line's text with
// every "," replaced by "."; values are the running balance times the cost
// in the general number text (at most 15 significant digits); dates are
// yyyy-MM-dd. The document total (SalTot, and SalCos at source V) is
// written with two decimals and without thousands separator ("1234.50").

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "datos/GeneralClaves.h"

class ModeloGrilla;

// Columns of the supply grid VfxSum.
namespace columnas_receta {
constexpr int kSuministro = 0;  // SelId
constexpr int kCodigo = 1;
constexpr int kDescripcion = 2;
constexpr int kRecetado = 3;
constexpr int kDispensado = 4;   // empty on a pending line
constexpr int kUnitario = 5;     // the unit price with "."
constexpr int kTotal = 6;        // the line total with "."
constexpr int kCosto = 7;        // the unit price as typed
constexpr int kLote = 8;         // LotId, 0 without a real lot
constexpr int kAgotaLote = 9;    // "1" when the line takes the lot's whole balance
constexpr int kIndiceLote = 10;  // the lot's position in the lot combo
constexpr int kColumnas = 11;
}  // namespace columnas_receta

// Columns of the services or diagnoses grid VfxDia.
namespace columnas_diagnostico {
constexpr int kId = 0;  // PreId or DiaId
constexpr int kCodigo = 1;
constexpr int kNombre = 2;
constexpr int kNueva = 3;     // check-box cell: new attention
constexpr int kRepetida = 4;  // check-box cell: repeated attention
constexpr int kNumero = 5;    // number of attentions or days, 1 to 999
constexpr int kTarifa = 6;    // PreSbs of the national service
constexpr int kColumnas = 7;
}  // namespace columnas_diagnostico

struct LineaReceta {
  long long suministro = 0;
  int recetado = 0;
  int dispensado = 0;
  QString costo;  // column "Costo", as typed
  long long lote = 0;
  bool agotaLote = false;
};

struct RelacionReceta {
  long long id = 0;
  bool nueva = true;
  int numero = 1;
};

struct Receta {
  int tipo = 0;        // SalRre 1..4
  QString numero;      // SalNro as shown
  int tipoSalida = 1;  // SalTip: 1 pharmacy, 2 kit
  int fuente = 0;      // FinId 1..3
  int programa = 0;    // PrgId (source P)
  int botiquin = 0;    // BqsId (kit keys)
  long long paciente = 0;
  long long dispensador = 0;
  long long prescriptor = 0;
  int anios = 0;
  int meses = 0;
  int dias = 0;
  QString total;              // TxtTot as shown ("1,234.50")
  bool costoEsTotal = false;  // SalCos takes the total (the window's key is of source V)
  QString documento;          // SalDoc
  QDate fecha;
  QDate atencion;
  QDate alta;  // kept only for kind 2 (INT); the others take the attention date
  QList<LineaReceta> lineas;
  QList<RelacionReceta> relaciones;
  long long prescripcion = 0;  // RecId of the imported prescription taken over; 0 when typed by hand
};

// An R/R taken over from an imported prescription that cannot be saved
// because of the store: it cannot be opened, or the prescription is no
// longer pending there (another R/R took it over, or it was deleted from
// the list). `motivo` says which, in Spanish. Nothing of the R/R is
// written.
struct PrescripcionRechazada : std::runtime_error {
  explicit PrescripcionRechazada(const QString& texto)
      : std::runtime_error("prescripción importada rechazada"), motivo(texto) {}
  QString motivo;
};

// The lines of the supply grid and the rows of the services grid, as the
// save reads them (a new attention unless column "N" holds the empty box).
QList<LineaReceta> LeerLineasReceta(const ModeloGrilla& suministros);
QList<RelacionReceta> LeerRelacionesReceta(const ModeloGrilla& diagnosticos);

// The total as stored: two decimals, no thousands separator; "0.00" for an
// empty or unreadable text.
QString TotalReceta(const QString& mostrado);

// The document records services (TblRelSalPre) rather than diagnoses: source
// S always, source P when the programme has an active selected service of
// its own, source V never. Caller's connection.
bool RecetaConPrestaciones(int fuente, int programa);

// ---- Writers, on the caller's connection ---------------------------------------------

void GuardarSalida(const Receta& receta, long long salida);
// One ledger row per line (MvsId 30 at the pharmacy, 31 at a kit), or the
// one row of zeros of an R/R without lines; MovSdo is the supply's balance
// read just before the row minus the dispensed quantity.
void GuardarMovimientos(const Receta& receta, long long salida);
void InactivarLotesAgotados(const Receta& receta);
void GuardarPrestacionesSalida(const Receta& receta, long long salida);
void GuardarDiagnosticosSalida(const Receta& receta, long long salida);
// Kit keys: one kit-ledger row per line (MvsId 31), MvbSdo over every kit.
void GuardarMovimientosBotiquin(const Receta& receta, long long salida);
void MarcarSuministrosPendientes(const Receta& receta);
// The imported prescription's services, supplies and header deleted from
// the store attached as "soaps" (its patient rows stay); throws
// PrescripcionRechazada when the store no longer holds it.
void RetirarPrescripcionImportada(long long receta);

// The whole save: returns the new SalId.
long long GuardarReceta(const Receta& receta, const QString& observacion);

// ---- Checks and the prescription store ------------------------------------------------

// The chosen kit's own balance of the supply (its rows of the kits' ledger).
int ObtenerSaldoBotiquinReceta(int botiquin, long long suministro, bool abrir);

// A kit R/R may not take more of a supply than the chosen kit holds: the
// message naming the first supply whose lines exceed it, empty when every
// supply is covered. `nombres` gives each line's description. Opens and
// closes the connection.
QString RevisarSaldoBotiquinReceta(const Receta& receta, const QStringList& nombres, const QString& botiquin);
