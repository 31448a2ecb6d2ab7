#pragma once
// A stock document of the store as its writers see it: the four kinds
// (receipt, positive adjustment, negative adjustment, write-off of a
// community kit's stock), the header values the window hands over, and the
// lines of its lines grid, read from the columns where each grid keeps them.
//
// Nothing here touches the database. The reading of a grid refuses a line
// that the ledger could not hold (a quantity that is not a positive whole
// number, a supply or lot key that is not a key), so that a bad cell stops
// a save before anything is written.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ModeloGrilla;

enum class TipoDocumentoAlmacen {
  Entrada,       // receipt, window key "AlmEnt", header TblEntradas
  Positivo,      // positive adjustment, "AlmPos", header TblPositivos
  Negativo,      // negative adjustment at the pharmacy, "AlmNeg", TblNegativos with NegTip 1
  BajaBotiquin,  // write-off of a kit's stock, "DisDesNeg", TblNegativos with NegTip 2
};

// The kind served by a window key; nothing for any other key.
std::optional<TipoDocumentoAlmacen> TipoDocumentoDeClave(const QString& clave);
// Receipts and positive adjustments bring stock in with new or found lots;
// the other two take it out of lots already in stock.
bool EsDocumentoEntrada(TipoDocumentoAlmacen tipo);

// Movement type of every receipt row (TblMovimientos).
inline constexpr int kMovimientoEntrada = 10;
// TblNegativos.NegTip of the two removal kinds.
inline constexpr int kNegativoFarmacia = 1;
inline constexpr int kNegativoBotiquin = 2;
// Positive-adjustment key 1 is the initial inventory's header; the positive
// adjustments number from 2.
inline constexpr long long kPositivoInventarioInicial = 1;

// Columns of the receipt and positive-adjustment grids (VfxEnt, VfxPos) that
// the writers read; "SelId", "Valorizar" and "Costo" are hidden.
namespace columnas_entrada {
inline constexpr int kSuministro = 0;   // "SelId"
inline constexpr int kLote = 3;         // "Nº de Lote"
inline constexpr int kGenerico = 4;     // "G": "SI" or "NO"
inline constexpr int kNacional = 5;     // "N": "SI" or "NO"
inline constexpr int kVencimiento = 6;  // "Fecha Vto", dd/mm/yyyy
inline constexpr int kCantidad = 7;     // "Cantidad"
inline constexpr int kUnitario = 8;     // "C./Unitario"
inline constexpr int kValorizar = 10;   // "Valorizar": "1" raises the supply's valued cost
inline constexpr int kCosto = 11;       // "Costo": the cost the row's value is counted at
}  // namespace columnas_entrada

// Columns of every grid of lines taken out of lots in stock (VfxNeg, the kit
// write-off, the distributions and kit discharges by lot); "SelId", "LotId",
// "LotAct" and "Lote Index" are hidden.
namespace columnas_salida {
inline constexpr int kSuministro = 0;   // "SelId"
inline constexpr int kCodigo = 1;       // "Código"
inline constexpr int kDescripcion = 2;  // "Suministro"
inline constexpr int kLote = 3;         // "Nº de Lote"
inline constexpr int kVencimiento = 4;  // "Fecha Vto"
inline constexpr int kCantidad = 5;     // "Cantidad"
inline constexpr int kUnitario = 6;     // "C./Unitario": the lot's cost, "." as decimal point
inline constexpr int kTotal = 7;        // "C./Total"
inline constexpr int kLoteId = 8;       // "LotId"
inline constexpr int kAgotaLote = 9;    // "LotAct": "1" when the line takes the lot's whole balance
inline constexpr int kIndiceLote = 10;  // "Lote Index": the lot's place in the lot list when added
inline constexpr int kColumnas = 11;
}  // namespace columnas_salida

// One line: one supply in one lot. Receipts and positive adjustments fill
// the lot's data (number, marks, expiry) and the valuation; removals fill the
// chosen lot's key and whether the line uses it up.
struct LineaAlmacen {
  int suministro = 0;
  int cantidad = 0;
  QString unitario;  // unit cost text as typed or shown
  // Entries.
  QString lote;
  QString generico;     // "SI" / "NO"
  QString nacional;     // "SI" / "NO"
  QString vencimiento;  // dd/mm/yyyy
  bool valorizar = false;
  QString costo;  // the valued cost the row is counted at
  // Removals.
  int loteId = 0;
  bool agotaLote = false;
};

// What the window hands the writers. The observation's key and the user are
// not here: the writers take them from UltimoIdObservacion (as
// GuardarObservacion left it) and UsuarioActual.
struct DocumentoAlmacen {
  TipoDocumentoAlmacen tipo = TipoDocumentoAlmacen::Entrada;
  long long clave = 0;          // EntId, PosId or NegId, taken when the document was started
  long long parte = 0;          // ProId (receipts, positive adjustments) or RecId (removals)
  long long representante = 0;  // RepId
  QString numero;               // TxtDoc (receipts, positive adjustments)
  int fuente = 0;               // FinId
  int programa = 0;             // PrgId, 0 without programme
  int tipoAjuste = 0;           // MvsId chosen in CboAju; receipts always write 10
  QDate fecha;                  // DtpFch
  int botiquin = 0;             // BqsId of a kit write-off
  QString nombreBotiquin;       // its name, for the messages
  QList<LineaAlmacen> lineas;
};

// The movement type the document's ledger rows carry.
int TipoMovimientoDocumento(const DocumentoAlmacen& documento);

// The lines of a document's grid, rows 1 to the last, in the columns of the
// kind's grid. A row whose supply cell is empty is not a line and is passed
// over. Throws std::invalid_argument, naming the row, for a supply key or (in
// a removal) a lot key that is not a whole number above 0, and for a quantity
// that is not a whole number above 0 ("12", not "12.5", "0" or "-3").
QList<LineaAlmacen> LeerLineasGrilla(const ModeloGrilla& grilla, TipoDocumentoAlmacen tipo);
