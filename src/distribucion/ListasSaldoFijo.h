#pragma once
// The data side of the fixed-balance kit lists ("Distribución Interna (Saldo
// Fijo)"): the number a new list takes, whether a number was taken
// meanwhile, and the save of a list (its header row in TblDistribuciones,
// one TblDistribucion row per line, the last-use stamp) in one transaction.
// A fixed-balance list moves no stock: nothing here touches a ledger, a lot,
// the workflow stage or the synchronisation marks.
//
// Everything runs on the shared connection that the caller holds open. A
// failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>

namespace distribucion {

// One line of a list: the supply, the fixed quantity and the unit cost as
// the grid shows it (a "," is stored as ".").
struct LineaSaldoFijo {
  long long suministro = 0;
  long long cantidad = 0;
  QString costo;
};

// A list as the window hands it to the save.
struct ListaSaldoFijo {
  long long numero = 0;  // DisId
  int fuente = 0;
  int programa = 0;  // stored only with source 2 (P); 0 otherwise
  int botiquin = 0;
  long long representante = 0;
  QDate revision;
  QDate fecha;
  QString observacion;  // "" is stored as "0"
  QList<LineaSaldoFijo> lineas;
};

// The financing source whose lists carry a programme.
inline constexpr int kFuenteProgramas = 2;

// The highest DisId + 1 (1 for an empty table).
long long ObtenerNuevoIdDistribucion();

// Whether a list with that number is already saved.
bool ExisteDistribucion(long long numero);

// What the save met.
enum class ResultadoGuardado {
  Guardado,
  // The number was saved meanwhile by another copy of the program: nothing
  // was written.
  NumeroOcupado,
};

// Checks the number again inside the transaction, then writes the header,
// the lines in their order and the last-use stamp: all of them or, on a
// failure anywhere, none.
ResultadoGuardado GuardarListaSaldoFijo(const ListaSaldoFijo& lista);

// The message of a number taken meanwhile (the stock documents' wording).
QString MensajeNumeroOcupado(long long numero);

}  // namespace distribucion
