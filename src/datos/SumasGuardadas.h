#pragma once
// The kept sums of the ledgers (TblSaldoKardex, TblSaldoSuministro,
// TblKardexMes, TblSaldoKardexBot and their control rows in
// TblKardexControl): derived
// data that the layout's triggers keep up to date on every write of
// TblMovimiento and TblMovimientoBot, so that balances and monthly
// movements are read without summing the whole history.
//
// Their tables, indexes and triggers are those of the layout script
// (esquema.sql); this file brings a database to them: a file made before
// they existed, one written by a program that does not keep them, one whose
// sums were changed or removed. Every routine takes the connection it works
// on, runs inside a savepoint (its own transaction when the caller holds
// none, a nested part of the caller's otherwise) and throws ErrorBaseDatos on
// a failing statement, leaving the file as it was.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Names of the kept tables, which no copy of rows between databases takes
// from another file: they are rebuilt from the ledger instead.
const QStringList& TablasSumasGuardadas();
bool EsTablaSumasGuardadas(const QString& tabla);

// A statement's text as compared with the one a file keeps: without its
// final ";", every run of spaces and line ends as one space.
QString TextoSentenciaComparado(QString sql);

// Whether a trigger found in a file is one of the layout's own, by name and
// by its text (spaces aside). Any other trigger is foreign to the program.
bool EsDisparadorPropio(const QString& nombre, const QString& sql);

// Whether the kept sums of the database agree with its ledgers as far as a
// quick look can tell: every table, index and trigger as the layout has
// them, and each ledger's highest key equal to its control row's. When
// `completa`, also the control rows' counts and balances against the kept
// tables' own totals (a read of each kept table) and each ledger's row count
// against its control row (one count over each ledger). `motivo` receives
// what disagreed, for the log.
bool SumasGuardadasAlDia(const QSqlDatabase& db, bool completa, QString* motivo = nullptr);

// Drops the triggers, so that a bulk load of the ledgers does not update the
// sums row by row; ReconstruirSumasGuardadas must follow in the same
// transaction.
void SuspenderSumasGuardadas(const QSqlDatabase& db);

// Makes the kept tables, indexes and triggers again from the layout and
// fills the sums from the ledgers.
void ReconstruirSumasGuardadas(const QSqlDatabase& db);

// Brings the kept sums and the lots' states of the database in step with
// its ledgers, in one savepoint: the kept tables, indexes and triggers are
// made again from the ledgers when any of them is missing or out of step
// (SumasGuardadasAlDia, the complete look), then every lot that has ledger
// rows is given LotAct 0 when its balance is 0, else 1 (AjustarEstadoLotes).
// Run wherever a file becomes the live database or is opened as a year: its
// opening, a restored backup, an upgraded or recovered closed year. A file
// whose ledgers lack a table or column these read fails before anything is
// written, with an ErrorBaseDatos that names it in the user's words ("Falta
// la tabla TblMovimiento en el archivo."). Returns what was brought in step,
// for the log; empty when everything already was. Without `completa` (the
// live file as its last clean exit left it) the sums are looked at as
// SumasGuardadasAlDia does without it, and the lots' states are set only
// when the sums had to be made again.
QString CuadrarConKardex(const QSqlDatabase& db, bool completa = true);

// LotAct of the lots that have ledger rows from their kept balances: 0 when
// the balance is exactly 0, 1 otherwise (a negative balance included). The
// balance is over the rows of the supply `suministro`, or over every row
// when it is Null. Only the lots whose flag differs are written; returns
// how many. Lots without ledger rows are left as they are.
long long AjustarEstadoLotes(const QSqlDatabase& db, const QVariant& suministro = QVariant());

// Gives the programme `destino` to the rows of source `fuente` and programme
// `origen` in both ledgers, and carries their kept sums over in a few
// statements rather than row by row: the triggers are set aside for the two
// updates and made again from the layout. Nothing else of the rows changes,
// so the supplies' sums and the control rows stay as they are. Runs inside a
// savepoint; on failure everything, the triggers included, is as before.
void CambiarProgramaLibros(const QSqlDatabase& db, int fuente, int origen, int destino);
