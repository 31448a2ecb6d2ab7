#pragma once
// A database of an older installation (a Jet backup, read into a temporary
// SQLite file by AbrirBaseArchivo) brought into the present layout: a new
// database is made from the layout (CrearBaseLocal) and the rows of every
// table of the layout that the source also has are copied into it, table by
// table and column by name. The new database therefore keeps the present
// keys, checks and indexes whatever the source lacked; a table the source
// does not have keeps the rows the layout itself brings (the placeholders
// of key 0, the fixed rows), and a table it has is taken whole from it. The
// ledgers' kept sums are never taken: they are made from the ledgers copied.
//
// Only the layout's own table and column names reach the statements: the
// source's names are only compared with them (bound values), never written
// into SQL.

#include <QString>

#include "datos/ImagenBase.h"

// Makes `destino` (which is replaced when it exists) from the layout and
// copies the rows of `origen` into it, all in one transaction. A row that
// the layout refuses (a repeated key, a missing value, a value out of its
// check) stops the copy: `falla` (step Copia) names the table and the row
// (its place in the source and its key), and nothing is left at `destino`.
bool TrasplantarFilas(const QString& origen, const QString& destino, FallaArchivo* falla);
