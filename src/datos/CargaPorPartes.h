#pragma once
// A grid load read in parts (beside the loaders of Consultas.h, which hold
// its rules): one statement run once per set of bound values.

#include <QList>
#include <functional>
#include <QString>
#include <QVariantList>

class Grilla;

// CargarGrilla with the statement run once per set of bound values in
// `partes`, its rows added in that order as one load: the questions count
// the rows of every run, and `mensajeVacio` shows only when no run returns a
// row.
void CargarGrillaPorPartes(Grilla& grilla, const QString& sql, const QList<QVariantList>& partes, int columnas,
                           const QString& mensajeVacio, bool preguntar);

// The parts not yet read, in one statement: `sql` bound with `valores(n)`
// gives, in the same order, the rows of every part from index n on. Reading
// part after part brings the first rows without the whole result sorted,
// but costs a run per part; once the user has asked for more than the first
// question's rows, or a quarter of the parts has been read, the rest comes
// from this one statement.
struct RestoPartes {
  QString sql;
  std::function<QVariantList(qsizetype siguiente)> valores;
};

// As above, the parts after the switch read through `resto`.
void CargarGrillaPorPartes(Grilla& grilla, const QString& sql, const QList<QVariantList>& partes,
                           const RestoPartes& resto, int columnas, const QString& mensajeVacio, bool preguntar);
