#pragma once
// The data side of the initial physical inventory (FrmAlmIni): whether a
// supply may still be counted, the rows of one count and their save, the
// list of the counted lot rows with its searches, and the removal of one
// supply's count.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open. A failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// Movement type of an initial-inventory ledger row.
inline constexpr int kMovimientoInventario = 20;
// Every inventory is written under this one header of TblPositivos; the
// positive adjustments number their documents from 2.
inline constexpr int kCabeceraInventario = 1;

// One ticked lot row of the count, as the window read it.
struct FilaInventario {
  int cantidad = 0;
  long long fuente = 0;
  long long programa = 0;  // 0 for sources without a programme
  QString lote;
  QString generico;  // "SI" or "NO"
  QString nacional;
  QDate vencimiento;  // already moved to its month's last day
  QString costo;      // as typed
  int saldo = 0;      // running sum of the quantities of rows 1 to this one
  QString costoFila;  // the highest cost typed among rows 1 to this one
};

// Whether the ledger holds any row of the supply (it can then no longer be
// counted). Opens and closes the connection.
bool ExisteMovimientoSuministro(int suministro);

// The value of a row's running balance: the balance at the highest cost met
// so far in the count (10 at 3.00, then 5 at 2.00 gives 45 on the second
// row), as general number text.
QString ValorMovimientoInventario(int saldo, const QString& costoFila);

// The whole save in one transaction: the header row 1 of TblPositivos when
// missing, one type-20 ledger row per row under the next MovIds with its lot
// (BuscarLote), the supply's valued cost, the stage 3 → 4 (by
// NivelRestriccion, set back when the save fails) and the last-use stamp.
// A failure rolls all of it back and throws.
void GuardarInventarioInicial(int suministro, const QDate& fecha, const QList<FilaInventario>& filas,
                              const QString& costoValorizado);

// The list of the counted lot rows: eleven columns (MovId, SelId, code,
// supply, source, programme, lot, expiry dd/mm/yyyy, quantity, balance, unit
// cost), in key order.
struct ConsultaInventarios {
  QString sql;
  QVariantList valores;
};
// The ten search columns, in the order of the column list (item data 1..10).
enum class ColumnaInventario {
  Codigo = 1,
  Suministro,
  SuministroEsencial,
  SuministroNoEsencial,
  Fuente,
  Programa,
  Lote,
  Vencimiento,
  Cantidad,
  Costo,
};
const QStringList& NombresColumnasInventario();
// Whether the column searches by three texts (name, form, strength; or day,
// month, year) instead of one.
bool ColumnaTresTextos(int columna);
// Without search the first 50 rows; with it every row matching the column's
// texts (each a prefix, bound; the unit cost exact unless `automatica`).
ConsultaInventarios SqlInventarios(bool buscar, int columna, const QString& texto, const QString& texto1,
                                   const QString& texto2, const QString& texto3, bool automatica);

// Removes the count of the supply: its SelCos back to "0" and every type-20
// ledger row of it, in one transaction. Refused (false, nothing written)
// when the ledger holds any other row of the supply.
bool EliminarInventarioSuministro(int suministro);
