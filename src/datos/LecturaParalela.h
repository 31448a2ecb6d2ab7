#pragma once
// One read-only statement over a long list of keys, split into parts that
// run at the same time on connections of their own to the live database:
// the sums over the whole ledger for a thousand supplies take a fraction of
// the time one connection takes for them in turn.
//
// Only the live database is read this way, and only while the shared
// connection holds it open outside a transaction (rows it wrote and has not
// committed would be missed). In every other case nothing is read and the
// caller reads on the shared connection as usual.

#include <QList>
#include <QString>

// Runs `sql` once per part of `claves`, with the part's keys bound in place
// of its one "%1" (which becomes the list of markers "?, ?, …"), and returns
// in `filas` the rows of every part, each as its first `columnas` values
// read as whole numbers (Null as 0). False, with `filas` empty, when the
// read cannot be made this way or a part failed; the caller then reads on
// the shared connection, where a failure is reported as any other.
bool LeerEnParalelo(const QString& sql, const QList<long long>& claves, int columnas, QList<QList<long long>>* filas);
