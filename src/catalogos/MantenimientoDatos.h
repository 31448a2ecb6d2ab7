#pragma once
// The data maintenance that "&Nuevo" of the about window runs: the valued
// cost of each selected supply follows its lots, the rows whose cost, value
// or number texts overflowed are removed (after the user has seen them and
// agreed), the placeholder rows of key 0 carry their fixed names, and output
// totals lose their blanks and thousands separators.
//
// Every routine runs on the shared connection that the caller holds open and
// throws ErrorBaseDatos on a failing statement. A repair that writes more
// than one row is one transaction: when it fails, nothing of it stays.
//
// Nothing here writes while the database is open only for consultation (the
// reports mode, a consulted closed year): the caller asks
// MotivoSoloConsulta first.

#include <QList>
#include <QString>
#include <QStringList>

// ---- When the database may not be repaired ----------------------------------------------

// Empty while the database may be written; otherwise the message that tells
// the user why `tarea` (its name, as "El mantenimiento de datos") is not run:
// the reports mode or the consultation of a closed year.
QString MotivoSoloConsulta(const QString& tarea);

// ---- Selection costs ---------------------------------------------------------------------

// Sets the valued cost (SelCos) of every active selected supply to the
// highest cost among the lots that carry its ledger rows, with two decimals,
// when it differs from it as a number. Supplies without lots in the ledger
// keep their cost; a cost equal as a number ("12.5" and 12.5) is not
// rewritten. One transaction. Returns the supplies changed.
int ActualizarCostosSeleccion();

// ---- Overflowed values ---------------------------------------------------------------------

// What a value that overflowed its column was written as.
extern const QString kValorDesbordado;

// One row that holds the overflow marker in one of its columns, with what
// goes with it when it is removed.
struct RegistroDesbordado {
  QString tabla;         // TblLotes, TblSalidas, TblMovimiento, TblMovimientoBot
  long long id = 0;      // its key
  QStringList columnas;  // the columns that hold the marker
  int movimientos = 0;   // ledger rows (both ledgers) that depend on it
  int lineas = 0;        // diagnosis and service lines that depend on it
  QString descripcion;   // one line for the user
  // A placeholder row (key 0) is not removed: the marker is replaced by "0".
  bool Referencia() const {
    return id == 0 && (tabla == QLatin1String("TblLotes") || tabla == QLatin1String("TblSalidas"));
  }
};

// Every row of the lots (LotNro, LotCos), the output documents (SalTot,
// SalCos, SalDoc) and the two ledgers (MovCos, MovVal; MvbCos, MvbVal) that
// holds the marker, in that order of tables and by key.
QList<RegistroDesbordado> BuscarValoresDesbordados();

// The question that lists the rows found (at most 25 lines, then how many
// more) and what will be removed with them.
QString PreguntaValoresDesbordados(const QList<RegistroDesbordado>& registros);

// Removes the rows in one transaction, each with what depends on it: a lot
// with its rows in both ledgers, an output document with its ledger rows and
// its diagnosis and service lines; a placeholder row gets "0" in place of the
// marker. The lots' active flags are recomputed afterwards, in the same
// transaction.
void BorrarValoresDesbordados(const QList<RegistroDesbordado>& registros);

// ---- Placeholder rows ------------------------------------------------------------------------

// Gives the key-0 row of the nine placeholder tables (patients, dispensers,
// prescribers, representatives, selection, services, diagnoses, suppliers,
// receptors) its fixed values when it does not carry them; a missing key-0
// row is added. One transaction. Returns the tables whose row was written.
QStringList RegistrarSinDefinidos();

// ---- Output totals ---------------------------------------------------------------------------

// Removes every blank, or every comma, from the column of the rows that hold
// one (one statement each). Table and column are the program's own names.
void QuitarEspaciosColumna(const QString& tabla, const QString& columna);
void QuitarComasColumna(const QString& tabla, const QString& columna);
