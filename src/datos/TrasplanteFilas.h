#pragma once
// A database from outside brought into the present layout: a new database
// is made from the layout (CrearBaseLocal) and the rows of every table of
// the layout that the source also has are copied into it, table by table
// and column by name. Two kinds of file come this way: a backup of an older
// installation (a Jet backup, read into a temporary SQLite file by the
// gate of files from outside), and an SQLite backup or closed year whose
// tables are not written as the layout writes them (other defaults,
// NOT NULL, checks, collations or indexes, an older build's or another
// program's), which the gate brings in before anything uses it, so that
// the program's own writes always meet its own layout. The new database
// therefore keeps the present keys, checks and indexes whatever the source
// had or lacked; a table the source does not have keeps the rows the layout
// itself brings (the placeholders of key 0, the fixed rows), and a table it
// has is taken whole from it. A Null in a column that the layout declares
// NOT NULL with a default takes that default, as a row written before the
// column had it reads. The ledgers' kept sums are never taken: they are
// made from the ledgers copied. The new database is of the program's text
// encoding whatever the source's (a UTF-16 source's texts are written in
// it). A value changes its class only as the layout's column gives it, and
// keeps its value: the gate refuses first a file with a whole number that
// a REAL column would round (ArchivoAjeno.h, step 10).
//
// Only the layout's own table and column names reach the statements: the
// source's names are only compared with them (bound values), never written
// into SQL.

#include <QString>

#include "datos/ImagenBase.h"

// Makes `destino` (which is replaced when it exists) from the layout and
// copies the rows of `origen` into it, all in one transaction. A row that
// the layout refuses inside that transaction (a repeated key, a missing
// value, a value out of its check) stops the copy: `falla` (step Copia)
// names the table and the row (its place in the source and its key),
// `filaRechazada` (when given) is set, and nothing is left at `destino`.
// Any other failure, at any step, its commit included (the new file could
// not be written: a full disk), gives its reason in `falla` alone, the
// system's own (SQLite's code kept).
bool TrasplantarFilas(const QString& origen, const QString& destino, FallaArchivo* falla,
                      bool* filaRechazada = nullptr);
