#pragma once
// Limits for database files that come from outside (update, distribution,
// prescription and backup files, the SQLite copies of Jet files, and the
// two import stores that hold what such files brought). Such a file may
// have been made, by mistake or on purpose, to hang or exhaust the program,
// so on its connection:
// - only plain tables are read: a view, a trigger, a virtual table, a
//   generated column or an index on an expression (or on part of a table)
//   refuses the file, since each runs code of the file's making when a
//   table is read or checked, and a computed value costs its work within
//   one step of SQLite's, where no budget of steps can see it; CHECK
//   constraints are never run;
// - every statement runs under a budget of SQLite steps, counted afresh at
//   each statement; a statement that spends it stops with SQLITE_INTERRUPT;
// - temporary storage is kept in memory and SQLite's memory is capped while
//   the file is open, so neither the disk nor the memory can be filled;
// - one text or blob is bounded in size, and so is one statement's text;
//   nothing can be attached to the connection;
// - the file's schema is not trusted (no function with side effects runs
//   from it) and the connection is defensive (no writing to the schema).

#include <QSqlDatabase>
#include <QString>

struct LimitesArchivoAjeno {
  // Steps of SQLite's virtual machine one statement may take.
  qint64 pasos;
  // Bytes of memory SQLite may hold in all while the file is open.
  qint64 memoria;
  // Bytes of one text or blob.
  int largo;
};

// The limits in force (the defaults unless a test lowered them).
LimitesArchivoAjeno LimitesArchivoVigentes();
// Replaces the limits for the files opened from now on; tests lower them to
// show what happens when a file reaches one.
void FijarLimitesArchivoAjeno(const LimitesArchivoAjeno& limites);
// Back to the defaults.
void RestablecerLimitesArchivoAjeno();

// Applies the limits to a connection just opened on an outside file. False,
// with the technical reason in `detalle`, when the connection has no SQLite
// handle to apply them to.
bool AplicarLimitesArchivoAjeno(const QSqlDatabase& db, QString* detalle = nullptr);

// Lifts the memory cap again (it holds for the whole process). Called when
// the connection on the outside file is released; harmless otherwise.
void RetirarLimitesArchivoAjeno();

// Whether the file holds plain tables only. False, with the technical
// reason in `detalle`, when its schema holds a view, a trigger other than
// the program's own (EsDisparadorPropio: those that keep the ledgers' sums,
// word for word), a virtual table, a table with a generated column, or an
// index on an expression or with a condition (`codigo` is then SQLITE_OK), or cannot be read (`codigo`
// receives SQLite's code). To be asked before anything else reads the
// file's tables or checks its pages. `esquema` names a file attached to the
// connection (the program's own alias), "main" the file the connection
// opened.
bool ArchivoSoloTablas(const QSqlDatabase& db, QString* detalle = nullptr, int* codigo = nullptr,
                       const QString& esquema = QStringLiteral("main"));
