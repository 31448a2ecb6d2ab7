#pragma once
// The data side of the balance control (FrmAdmHerSal): a physical count of
// the stock set against the ledger's balance per supply, kept as one header
// row in TblSaldos and one line per supply in TblSaldo. The control changes
// no stock.
//
// The routines run on the shared connection their caller holds open and
// throw ErrorBaseDatos when a statement fails; every value is bound.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// ---- Kinds ----------------------------------------------------------------------------------

// Kind 1 may be recorded once only; kind 3 needs no representative.
inline constexpr int kControlPuntoPartida = 1;
inline constexpr int kControlCambioResponsable = 2;
inline constexpr int kControlPersonal = 3;

// The three kinds' texts, in list order (item data 1 to 3).
const QStringList& TiposControlSaldos();
// What the window explains for the kind (LblTex).
QString ExplicacionTipoControl(int tipo);

// True when a control of kind 1 is recorded.
bool ExisteControlPuntoPartida();

// ---- Reading --------------------------------------------------------------------------------

// The number a new control would take now: the highest SalId + 1 (1 for the
// first). Only shown: the save reads it again inside its transaction.
long long ObtenerNumeroControl();

// The grid's query: SelId, code, name, form, concentration, the average of
// the costs of the lots of the supply's ledger rows (each row counting its
// lot once; two decimals) and the supply's balance over the whole ledger
// (rows whose lot is registered), for every active supply with such ledger
// rows, by kind, name, form and concentration. Read from the kept balances
// (SaldosCostosSuministros), not by summing the ledger.
QString ConsultaSaldosSistema();

// ---- Totals ---------------------------------------------------------------------------------

// One grid row as the totals read it: the texts of the average cost, the
// system balance and the physical balance (empty: not counted yet).
struct FilaSaldo {
  QString costo;
  QString sistema;
  QString fisico;
};

struct TotalesSaldos {
  int registrados = 0;  // rows with a physical balance
  double exceso = 0;    // Σ (f − s) × c where f > s
  double faltante = 0;  // Σ (s − f) × c where f < s
  double neto() const { return exceso - faltante; }
};
TotalesSaldos CalcularTotalesSaldos(const QList<FilaSaldo>& filas);

// ---- Saving -----------------------------------------------------------------------------------

struct CabeceraSaldos {
  int tipo = 0;
  QString nombre;  // the kind's text
  long long responsable = 0;
  long long representante = 0;
  QDate fecha;
  QString observacion;  // empty is stored as "0"
};
struct LineaSaldo {
  long long suministro = 0;
  QString sistema;
  QString fisico;
  QString costo;
};

enum class ResultadoControlSaldos {
  Guardado,
  PuntoPartidaExistente,  // kind 1, and one was saved meanwhile
};

// Header and lines in one transaction; the number is read inside it (and
// set in *numero) and the kind-1 rule checked there again. On any failure
// nothing is written.
ResultadoControlSaldos GuardarControlSaldos(const CabeceraSaldos& cabecera, const QList<LineaSaldo>& lineas,
                                            long long* numero);
