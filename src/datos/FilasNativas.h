#pragma once
// Reading and writing many rows of one table on the shared connection
// through SQLite's own statements. The driver's binding builds a placeholder
// name for every value and its reading caches every row before handing it
// over: on tables of tens of thousands of rows that costs more than the
// statements themselves. On a connection that is not SQLite both fall back
// to the driver's own prepared statement, with the same results.
//
// Values read come as the driver gives them: Null as a null QVariant,
// integers as qlonglong, reals as double, text as QString, blobs as
// QByteArray. A failure throws ErrorBaseDatos with SQLite's code and text,
// as the driver's statements do.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

using FilasNativas = std::vector<QVariantList>;

// Every row of `sql` (a SELECT without bound values), each with its first
// `columnas` values.
FilasNativas LeerFilasNativas(const QString& sql, int columnas);

// One INSERT INTO tabla (columnas…) per row of `filas`, each row's values
// in the order of `columnas`. A text value of a column whose entry in
// `recortar` is true is written without its leading and trailing blanks.
// The caller holds the transaction.
void InsertarFilasNativas(const QString& tabla, const QStringList& columnas, const FilasNativas& filas,
                          const QList<bool>& recortar = {});
