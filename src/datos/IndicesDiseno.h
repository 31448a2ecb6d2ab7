#pragma once
// The layout's indexes, and a file made by an older layout brought to them.

#include <QList>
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

// A key that two rows of the file open on the shared connection share under
// a UNIQUE index of the layout: what making that index (at the file's
// opening, or when its rows are brought into the layout) would refuse.
// Returns the key as the user reads it ("FinId 1 y PrgId 2", a Null key
// never repeats), with its table in `tabla`; empty when no key repeats. An
// index whose table or columns the file lacks is passed over: the layout's
// check names what the program reads. Throws ErrorBaseDatos on a failing
// statement.
QString ClaveRepetidaDiseno(QString* tabla);
