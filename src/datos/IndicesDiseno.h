#pragma once
// The layout's indexes, and a file made by an older layout brought to them.

#include <QList>
#include <QString>

struct IndiceDiseno {
  QString nombre;
  QString sql;        // as the layout writes it, run as it is
  QString comparado;  // TextoSentenciaComparado(sql), what a file's text is compared with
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
