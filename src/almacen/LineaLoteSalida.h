#pragma once
// The entry of a document line that takes a supply out of its lots in stock
// (negative adjustments, kit write-offs, distributions to kits and kit
// discharges by lot): the grid's layout, the chosen lot's balance left for
// the document, the checks every such line passes, the grid row it writes
// and the row taken back for correction. Each window keeps what is its own:
// the supply's balance it measures lines against, its indicators and its
// messages.

#include <QString>
#include <functional>
#include <optional>

#include "plataforma/Aspecto.h"

class Grilla;
class LineasDocumento;
class QComboBox;
class QDateEdit;
class QLineEdit;

struct ControlesLoteSalida {
  QLineEdit* codigo = nullptr;        // TxtCod
  QLineEdit* descripcion = nullptr;   // TxtSel
  QLineEdit* costo = nullptr;         // TxtCos: the supply's cost
  QLineEdit* saldo = nullptr;         // TxtSal: what the supply may still give to the document
  QComboBox* lotes = nullptr;         // CboLot
  QComboBox* vencimientos = nullptr;  // CboVto, never shown
  QLineEdit* vencimiento = nullptr;   // TxtVto
  QLineEdit* saldoLote = nullptr;     // TxtCan: the lot's balance left for the document
  QLineEdit* cantidad = nullptr;      // TxtCnt
  QLineEdit* unitario = nullptr;      // TxtUni
  QLineEdit* total = nullptr;         // TxtTtl
  QDateEdit* fecha = nullptr;         // DtpFch: the document's date, for the expiry colours
  Grilla* grilla = nullptr;
};

class LineaLoteSalida {
 public:
  LineaLoteSalida(const ControlesLoteSalida& controles, LineasDocumento* lineas);

  // The grid's titles and widths.
  static void ConfigurarGrilla(Grilla& grilla);

  // The lot chosen in the lot list: its balance less what the grid's lines
  // take of it (the row under correction gives its own back), its cost, the
  // line's total and, with the expiry option, the expiry colour and risk.
  // Returns the colour the line's row takes; nothing when no lot is chosen
  // or the database failed (said so).
  std::optional<ColorVb> ElegirLote(int suministro);

  // Once the supply's lots are loaded: with none, the lot's balance "0",
  // the warning `sinSaldo` and false (the window abandons the line); else
  // the first lot chosen through `elegir` (the window's lot choice).
  bool TomarPrimerLote(const QString& sinSaldo, const std::function<void()>& elegir);

  // The quantity within what the supply may still give and within the
  // chosen lot's balance; the lot's message ends with `finLote` (after "El
  // lote (<lot>"). A lot with nothing left turns yellow and takes the focus.
  // Says whether the line was refused.
  bool RechazarCantidad(const QString& finLote);

  // A line takes no more than the kit `botiquin` (named `nombre`) itself
  // holds of the supply, counting the grid's other lines of it. Says
  // whether the line was refused.
  bool RechazarSaldoBotiquin(int botiquin, const QString& nombre, int suministro);

  // A new line of a lot already in the grid. Says whether it was refused.
  bool RechazarLoteRepetido(int suministro);

  // Writes the line into its row (a new one, or the row under correction)
  // in `color` and ends the entry.
  void EscribirFila(int suministro, ColorVb color);

  // The supply of the grid's current row.
  int SuministroFila() const;

  // Takes the grid's current row back for correction (the window has
  // cleared its entry and taken the row's supply): its code and name, the
  // supply's cost, then `saldos` (the window's balances and indicators, on
  // an open connection, given the row), the supply's lots, the row's lot
  // found by its key (a lot no longer active is refused, never replaced),
  // `elegir` (the window's lot choice), the row's quantity and total.
  void CorregirFila(const std::function<void(int fila)>& saldos, const std::function<void()>& elegir);

 private:
  // What the grid's lines of the supply take, less the row under correction.
  int EnGrillaSinCorreccion(int suministro) const;

  ControlesLoteSalida c_;
  LineasDocumento* lineas_;
};
