#pragma once
// What the register windows of people, parties and diagnoses share on the
// data side: the look-alike query (the first rows whose fields begin like
// the typed texts, searched as the program searches everywhere: the typed
// text bound and folded, % and _ literal) and the next key of a table.
//
// Both run on the shared connection that the caller holds open; a failing
// statement throws ErrorBaseDatos.

#include <QList>
#include <QString>

#include "datos/Busqueda.h"

class Grilla;

// A look-alike search shows at most this many records: it runs on every
// keystroke, and a few names are enough to tell the user that the person
// may be registered already.
inline constexpr int kLimiteSimilares = 20;

// Runs "SELECT <columnas> FROM <tabla> [WHERE the conditions]", the first
// kLimiteSimilares rows in the database's order, into the grid that
// LimpiarSimilares prepared: `nColumnas` 1 fills one column
// (CargarListaGrilla), more fill that many (CargarGrillaEditable). An empty
// condition narrows nothing.
void CargarSimilares(Grilla& grilla, const QString& columnas, const QString& tabla,
                     const QList<CondicionSql>& condiciones, int nColumnas);

// The condition "the column begins with the text", folded (the typed text
// of a look-alike field), narrowed first through an index on the column
// when it has one.
CondicionSql Prefijo(const QString& columna, const QString& texto);
// The same with the text's first character only ("" when it is empty).
CondicionSql PrimeraLetra(const QString& columna, const QString& texto);

// The key a new row takes: the highest key `sqlMaximo` reads (SELECT MAX…;
// 0 when the table is empty) + 1. A key past the largest 32-bit number is
// refused with an error rather than wrapped to a negative one.
long long SiguienteClave(const QString& sqlMaximo);
