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

// How closely the kept sums are compared with their ledgers.
//  Rapida     every table, index and trigger as the layout has them, and each
//             ledger's highest key equal to its control row's: what the live
//             file that the program itself last closed needs.
//  Totales    also the control rows' counts and balances against the kept
//             tables' own totals (a read of each kept table) and each
//             ledger's row count against its control row (one count over
//             each ledger).
//  PorGrupos  also every kept row against the ledger's own sums of its keys,
//             in both directions (a kept row missing, one of more, any figure
//             different): what a file from outside needs (a restored backup,
//             a recovered or consulted closed year, an upgraded older file),
//             whose sums may have been exchanged between keys with every
//             total unchanged.
// The look by groups costs about what a rebuild does, less its writes:
// both read the ledgers with the same statements, and most of both is the
// sort of the lot ledger by month. On the generated facility of 1,000,000
// lot-ledger rows and 60,000 kit-ledger rows (bench_actualizacion: 32,000
// lots' rows, 279,000 monthly rows, 33,000 kits' rows kept) the look took
// 1.5 s against 1.9 s for ReconstruirSumasGuardadas in its own transaction
// (medians of three runs; 1.6 to 2.3 s against 2.6 to 2.9 s with the
// machine busy). So the look is kept rather than an unconditional rebuild:
// cheaper every time the sums are right, which is the usual case of the
// program's own backups and years, and leaving such a file exactly as it
// was, not one page written; sums out of step cost the look and the
// rebuild.
enum class RevisionSumas { Rapida, Totales, PorGrupos };

// Whether the kept sums of the database agree with its ledgers as far as the
// look `revision` tells. `motivo` receives what disagreed, for the log. The
// look by groups reads the ledgers as the rebuild does (once for each kept
// table made from them, in the rebuild's order) and compares each group's
// sums as the rebuild would write them (a Null key joined with the key -1, a
// Null date with the month ''), in one read transaction (a savepoint); it
// writes only a table of the connection's temporary schema, never the file.
// A ledger whose key columns are not of a numeric type is taken as out of
// step: its groups could not be told apart as the kept tables join them.
bool SumasGuardadasAlDia(const QSqlDatabase& db, RevisionSumas revision, QString* motivo = nullptr);
// The same, `completa` meaning Totales and its absence Rapida.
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
// (SumasGuardadasAlDia with `revision`), then every lot that has ledger rows
// is given LotAct 0 when its balance is 0, else 1 (AjustarEstadoLotes).
// Run wherever a file becomes the live database or is opened as a year: its
// opening, a restored backup, an upgraded or recovered closed year. A file
// whose ledgers lack a table or column these read fails before anything is
// written, with an ErrorBaseDatos that names it in the user's words ("Falta
// la tabla TblMovimiento en el archivo."). Returns what was brought in step,
// for the log; empty when everything already was. With Rapida (the live
// file as its last clean exit left it) the lots' states are set only when
// the sums had to be made again.
QString CuadrarConKardex(const QSqlDatabase& db, RevisionSumas revision);
// The same, `completa` meaning Totales and its absence Rapida.
QString CuadrarConKardex(const QSqlDatabase& db, bool completa = true);

// Whether every kept sum that the ledgers of the database give fits in
// SQLite's whole numbers (64 bits). A sum that passes them stops the
// rebuild with "integer overflow", and with it the restore, the recovery or
// the opening that needed it; the gate of files from outside asks first.
// The sums looked at are those the rebuild and the look by totals make:
// each group of each kept table, the supplies' balances and each ledger's
// whole balance and counts. The ledgers are read once to bound them all by
// the sum of every quantity's size; only a file above that bound (no
// facility's quantities come near it) is summed group by group as the
// rebuild sums. False, with the ledger in `libro` ("TblMovimiento") and
// what does not fit in `suma` ("saldos del kardex"), when one does not.
// With `comoDiseno`, the quantities are summed as the layout's columns will
// hold them once the file's rows are brought into it (TrasplanteFilas.h): a
// real without a fraction (9.0e18 in a column of no type) becomes a whole
// number there. Needs the ledgers' columns (ExigirColumnasKardex's); throws
// ErrorBaseDatos on any other failure. Writes nothing.
bool SumasGuardadasCaben(const QSqlDatabase& db, QString* libro = nullptr, QString* suma = nullptr,
                         bool comoDiseno = false);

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
