#pragma once
// The grid and list loaders: they run an SQL text (with its bound values) on
// the shared connection that the caller has opened and add rows to a grid.
// A failing statement throws ErrorBaseDatos; a Null value is an empty cell.

#include <QString>
#include <QVariant>
#include <QVariantList>

class Grilla;

// Standard loader: up to 35 columns; when `preguntar` is true the user may
// stop a large load at 2,000, 5,000, 10,000 and 20,000 rows. Sets
// NumeroRegistros to the rows added (left unchanged on an empty result, when
// `mensajeVacio`, if not "", is shown).
void CargarGrilla(Grilla& grilla, const QString& sql, int columnas, const QString& mensajeVacio, bool preguntar,
                  const QVariantList& valores = {});
// The same for report grids: at most 21 columns.
void CargarGrillaReporte(Grilla& grilla, const QString& sql, int columnas, const QString& mensajeVacio, bool preguntar,
                         const QVariantList& valores = {});
// One-column look-alike list: the first record overwrites the grid's last row.
void CargarListaGrilla(Grilla& grilla, const QString& sql, const QVariantList& valores = {});
// Look-alike grid of up to 6 columns, same rule as CargarListaGrilla.
void CargarGrillaEditable(Grilla& grilla, const QString& sql, int columnas, const QVariantList& valores = {});
// Sets NumeroRegistros to the number of rows the query returns.
void ContarRegistrosConsulta(const QString& sql, const QVariantList& valores = {});

// The text a grid shows for a value as the database driver gives it: Null
// empty, numbers as TextoReal and integers plain, a stored date or stamp
// (yyyy-MM-dd, yyyy-MM-dd hh:mm:ss) as dd/mm/yyyy (hh:mm:ss), a blob as its
// UTF-8 text, any other text as it is. The loaders read SQLite's rows
// straight into the same texts.
QString TextoCampo(const QVariant& valor);

// A real number as the grids show it: "." as the decimal separator, at most
// 15 significant digits, no trailing zeros.
QString TextoReal(double valor);
