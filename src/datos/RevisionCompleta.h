#pragma once
// The whole check of an SQLite file: what PRAGMA integrity_check finds,
// in a small part of its time, with the tables it cannot be sure of handed
// to integrity_check itself (below). integrity_check looks every row up in
// every index of its table, one seek per row and index (33 s for a
// facility of 1,000,000 ledger rows); here each index and each table is
// read once, in its own order, and the parts run at the same time on
// connections of their own:
//
// - PRAGMA quick_check: every page, the free list and every NOT NULL and
//   CHECK constraint of every table, which is all integrity_check does but
//   the comparison of each table with its indexes. Of a table without rowid
//   whose columns are stored in another order than the table names them
//   (its key not its first columns, in their order), SQLite's checks may
//   say "NULL value in" of a row that holds the value; those messages never
//   count, the check goes on past them, and the table's NOT NULL columns
//   are read here instead;
// - each index read by itself in its own order (its entries only): every
//   entry strictly after the one before it, as SQLite orders them (the
//   index's collations and directions, then the row's key), and no two
//   entries of a UNIQUE index with equal values none NULL; the key of a
//   table without rowid the same way, its rows read in their order;
// - each index against its table: the index's entries and the table's rows
//   counted, and each side summed as a set of (the index's values, the row's
//   key) under a hash keyed afresh for every check (SipHash-2-4 under 128
//   random bits). Values are hashed as SQLite tells them apart: an integer
//   and a real of one value alike, a text in the file's own encoding under
//   the index's collation. The sides agree when the index holds exactly one
//   entry per row, with that row's values and key; since the key is drawn
//   after the file is written and never leaves the check, no file can be
//   made whose two different sets sum alike, other than by a chance of one
//   in 2^64;
// - each index read from the file's own pages, every entry of its interior
//   pages and leaves: as many fields as the index holds (its columns and
//   the row's key: the rowid, or the key columns of a table without rowid
//   that the index does not hold already), and in each field of the
//   table's rowid alias (a column INTEGER PRIMARY KEY) a number equal to
//   the rowid that ends the entry, as SQLite compares them. Through SQL an
//   entry reads as the fields its index names, its key taken from its last
//   fields, and a field of the rowid alias as that rowid, never as what the
//   entry stores; a field more or less, or another number there, is never
//   seen so, yet SQLite's searches by the index compare what the entry
//   stores (and integrity_check finds the row missing from the index). An
//   entry with a field more that repeats the key after it, or with bytes
//   after its fields, which SQLite never writes, is damage here though
//   integrity_check may pass it;
// - every record of the file, each table's rows and each index's entries
//   read from its pages: no real field holds a NaN. SQLite never writes one
//   (it stores NULL) and reads a stored one as NULL, so that a NaN in a row
//   and in its index entry reads alike on both sides; it is damage here,
//   even where integrity_check passes it (in a column no index holds);
// - handed to SQLite, PRAGMA integrity_check of that table alone: a table
//   with an index on expressions, with a condition or with a collation
//   other than BINARY, NOCASE and RTRIM (the values of an expression are
//   not read from the index: SQLite computes them again from the row); one
//   with an index that holds a column twice (a key column of a table
//   without rowid indexed under another collation than the key's, which the
//   index then keeps again as part of the key: through SQL the column reads
//   from its first field alone, and the second is never compared); one
//   whose index SQLite would not read by itself; one whose REAL column
//   holds a value beyond 2^53 (SQLite hands an integer stored there over as
//   a real, which may round it); a table named sqlite_... (the schema, the
//   sequences, the statistics, or one a file was made to hold under such a
//   name) and a shadow table of a virtual table (a full-text table's), when
//   it has an index (a table without rowid has one, its key; without one,
//   quick_check does for it all that integrity_check does); every virtual
//   table (SQLite's check of one asks its module, in the versions of SQLite
//   that do); and in a file kept with a log (WAL), whose pages may not be
//   what SQLite reads, every table with an index.
//
// The file must be the program's own (a copy it wrote, a scratch copy of a
// file from outside) and must not change while it is checked. Its
// connections open it for writing, though nothing is written: SQLite reads
// a file's CHECK constraints only when it may write the file, and the
// opening of the live database checks them.

#include <QString>
#include <functional>

struct sqlite3;

// What each connection of the check is given before any statement runs
// (the limits of a file from outside), when anything.
struct ConexionesRevision {
  std::function<bool(sqlite3*, QString*)> preparar;
};

// What the check found: SQLITE_OK for a whole file; SQLITE_CORRUPT for a
// fault it found (`detalle` says which, as SQLite or the check words it:
// "CHECK constraint failed in TblX", "NULL value in TblX.Col", "índice Ix
// no concuerda con su tabla TblX", "entradas fuera de orden en el índice
// Ix", "entrada del índice Ix con la clave de otra fila", "entrada del
// índice Ix con 4 campos en lugar de 3", "fila de la tabla TblX con un real
// NaN", …); or the code of a statement that could not run (a limit of an
// outside file, a read that failed), `detalle` its text.
struct ResultadoRevision {
  int codigo = 0;
  QString detalle;
  bool Sana() const { return codigo == 0; }
};

ResultadoRevision RevisarArchivoCompleto(const QString& ruta, const ConexionesRevision& conexiones = {});

// Whether a column declared `tipo` has REAL affinity, by SQLite's rules
// (the first that matches: INT, then CHAR/CLOB/TEXT, then BLOB or nothing,
// then REAL/FLOA/DOUB).
bool AfinidadReal(const QString& tipo);

// The check of the pages alone, on a connection of the caller's, of its
// file `esquema`: PRAGMA quick_check as the whole check runs it (its alarm
// of a NULL in a table kept without rowid whose columns are stored in
// another order than declared never counts; such a table's NOT NULL
// columns are read instead). SQLITE_OK for a whole file; SQLITE_CORRUPT
// with the first fault; or the code and text of a statement that failed.
ResultadoRevision RevisarPaginas(sqlite3* db, const QString& esquema = QStringLiteral("main"));

// How many connections check at the same time (the processors of the
// machine, at most four).
int HilosRevision();
