#pragma once
// The layout's indexes, and a file made by an older layout brought to them;
// the layout's keys, and the rows of a file from outside they would refuse.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct IndiceDiseno {
  QString nombre;
  QString sql;        // as the layout writes it, run as it is
  QString comparado;  // TextoSentenciaComparado(sql), what a file's text is compared with
  // A UNIQUE index, with its table and the columns it keys (the layout's
  // UNIQUE indexes key plain columns).
  bool unico = false;
  QString tabla;
  QStringList columnas;
};

// Every index of the layout script, in its order.
const QList<IndiceDiseno>& IndicesDelDiseno();

// Whether the file open on the shared connection holds every index of the
// layout as the layout writes it (AsegurarIndicesDiseno would do nothing).
bool IndicesDisenoAlDia();

// Makes, on the open connection, every index of the layout that the file
// lacks, or holds under the same name with other columns or another
// condition (an older layout's form), as the layout writes it; an index that
// already agrees (spaces aside) is left as it is. All in one savepoint: on a
// failing statement nothing changes and ErrorBaseDatos is thrown.
void AsegurarIndicesDiseno();

// A key of the layout that keeps its table's rows single: a PRIMARY KEY or
// a UNIQUE index, with its table and its columns in key order.
// `numeroFila` when it is the row's number (one column declared INTEGER
// PRIMARY KEY), which takes whole numbers only.
struct ClaveDiseno {
  QString tabla;
  QStringList columnas;
  bool numeroFila = false;
};

// The PRIMARY KEY of the table `tabla` of the file open on `db`: its
// columns in key order, folded to lower case (none when it has no such
// key), and in `numeroFila` whether that key is the row's number (one
// column declared INTEGER that no index of its own keeps: not a WITHOUT
// ROWID table's, nor one declared DESC). Throws ErrorBaseDatos on a failing
// statement.
QStringList ClavePrimariaDe(const QSqlDatabase& db, const QString& tabla, bool* numeroFila);

// How the rows of the key `clave`'s table are told apart under it, in SQL
// on that table (the layout's own names only): `grupos`, the expression of
// each column, joined by commas (the row's number as the whole number it
// becomes, other columns by their collation in the file), to group the rows
// by; `conValor`, the condition that the row holds a value in every column
// of the key (a Null key never repeats).
struct ClaveSql {
  QString grupos;
  QString conValor;
};
ClaveSql ClaveEnSql(const ClaveDiseno& clave);

// What a key of the layout refuses in a row.
enum class FaltaClave {
  Ninguna,
  Repetida,  // two rows share the key
  NoEntera,  // the key is the row's number and holds no whole number
};

// The first row of the file open on the shared connection that a key of
// the layout (ClaveDiseno) would refuse once its rows are held under it: at
// the file's opening, at its upgrade, or when its rows are brought into the
// layout. Repetida: two rows share the key, told apart as the layout would
// hold it (a Null key never repeats); `clave` receives the key as the user
// reads it ("FinId 1 y PrgId 2"). NoEntera: a key that is the row's number
// holds a text, a real or a blob that SQLite cannot take as a whole number
// there; `clave` receives the column and the value as SQL writes it
// ("LotId 'A7'", shortened when long). `tabla` receives the table. A key
// whose table or columns the file lacks is passed over (the layout's check
// names what the program reads), and so is one the file's own PRIMARY KEY
// keeps already on the same columns (its index was checked whole). Throws
// ErrorBaseDatos on a failing statement.
FaltaClave FaltaClaveDiseno(QString* tabla, QString* clave);
