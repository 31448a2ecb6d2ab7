#pragma once
// A grid load read in parts (beside the loaders of Consultas.h, which hold
// its rules): one statement run once per set of bound values.

#include <QList>
#include <QString>
#include <QVariantList>

class Grilla;

// CargarGrilla with the statement run once per set of bound values in
// `partes`, its rows added in that order as one load: the questions count
// the rows of every run, and `mensajeVacio` shows only when no run returns a
// row.
void CargarGrillaPorPartes(Grilla& grilla, const QString& sql, const QList<QVariantList>& partes, int columnas,
                           const QString& mensajeVacio, bool preguntar);
