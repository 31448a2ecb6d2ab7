#pragma once
// The data side of the two kit document windows that work lot by lot: the
// variable-balance distribution (FrmDisDsv), which lends stock to a kit and
// writes only the kits' ledger, and the discharge of a kit's internal
// consumption (FrmDisDesFra), which takes stock out of both ledgers. Here:
// the columns of their lines grid, the reading of its lines, the keys a new
// document takes, the re-checks of the save that read the database, and the
// two saves, each one transaction from the observation to the last-use
// stamp.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open. A failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

#include "almacen/DocumentoAlmacen.h"
#include "datos/GeneralClaves.h"
#include "distribucion/MovimientosBotiquin.h"

class ModeloGrilla;

// The lines grid (VfxDis, VfxFra) is a grid of lines out of lots in stock.
namespace columnas_botiquin = columnas_salida;

// Output kind and movement kind of an internal-consumption document in
// TblSalidas (SalRre, SalTip).
inline constexpr int kSalidaConsumoInterno = 5;
inline constexpr int kTipoSalidaConsumoInterno = 3;

// The observation every automatic distribution of "Consumo Directo" carries.
inline const QString kObservacionDistribucionAutomatica =
    QStringLiteral("Distribución interna automática para consumo directo");

// The key the document took at "&Nuevo" is already used by another document
// (a second copy of the program saved one meanwhile): the save writes
// nothing. A refusal like any other refused value: what() is the message the
// window shows (TextoClaveTomada).
struct ClaveDocumentoTomada : std::invalid_argument {
  explicit ClaveDocumentoTomada(long long clave);
  long long clave;
};

// What the window hands the saves.
struct DocumentoBotiquin {
  long long clave = 0;          // BotId of a distribution, SalId of a discharge (taken at "&Nuevo")
  QString numero;               // SalDoc, the discharge's typed number
  QString total;                // TxtTot as shown ("1,234.50" is stored "1234.50")
  int fuente = 0;               // FinId
  int programa = 0;             // PrgId, 0 without programme
  int botiquin = 0;             // BqsId
  long long representante = 0;  // RepId
  QDate fecha;
  QList<LineaBotiquin> lineas;
};

// The lines of the grid, rows 1 to the last. Throws std::invalid_argument,
// naming the row, for a supply or lot key or a quantity that is not a whole
// number above 0.
QList<LineaBotiquin> LeerLineasBotiquin(const ModeloGrilla& grilla);

// The stock documents' message for a document key that another document
// has saved meanwhile.
QString TextoClaveTomada(long long clave);

// ---- Variable-balance distribution ---------------------------------------------------------

// The workflow stage a distribution appends at stage `nivel`: 4 to 5 and 9
// to 10; 0 when none.
int EtapaDistribucion(int nivel);

// What the pharmacy can still lend of the supply: its stock balance less
// what every kit holds.
int ObtenerSaldoDistribuible(int suministro, bool abrir);

// The lines of each supply together may not exceed what the pharmacy can
// still lend of it: the first supply that does gives its message, empty when
// every supply is covered. Opens and closes the connection.
QString RevisarSaldoDistribucion(const QList<LineaBotiquin>& lineas, const ModeloGrilla& grilla);

// The whole save in one transaction: the observation (UltimoIdObservacion),
// the kit document header under the document's key (refused with
// ClaveDocumentoTomada when taken), one kits' ledger entry per line
// (MvsId 11), the workflow stage (by NivelRestriccion, set back when the
// save fails) and the last-use stamp. No stock-ledger row.
void GuardarDistribucionVariable(const DocumentoBotiquin& documento, const QString& observacion);

// ---- Internal consumption -------------------------------------------------------------------

// Whether an internal consumption with that typed number exists. Opens and
// closes the connection.
bool ExisteConsumoInterno(const QString& numero);

// In "Consumo Real" each supply's lines together may not exceed the chosen
// kit's own balance of it, so that no kit goes below zero: the first that
// does gives its message, empty when every supply is covered. Opens and
// closes the connection.
QString RevisarSaldoBotiquinConsumo(const QList<LineaBotiquin>& lineas, int botiquin, const QString& nombreBotiquin,
                                    const ModeloGrilla& grilla);

// The total as stored: the shown text without thousands separator.
QString TotalSinSeparador(const QString& total);

// The whole save in one transaction: the observation, the output document
// (refused with ClaveDocumentoTomada when its key is taken), the
// stock-ledger exits (MvsId 32), the used-up lots, with `directo` the
// automatic distribution (its observation, header and one entry per line),
// the kits' ledger exits (MvsId 32), the pending marks and the last-use
// stamp. The stage is not touched. UltimoIdObservacion is left at the
// document's own observation key.
void GuardarConsumoInterno(const DocumentoBotiquin& documento, const QString& observacion, bool directo);
