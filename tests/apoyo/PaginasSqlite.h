#pragma once
// SQLite files damaged or left as outside files can arrive, for tests of the
// readers of such files: pages of one table copied or swapped into another
// (each tree of the file stays whole, so SQLite's own page check passes
// them), and a journal or log of unfinished changes left beside a file, as a
// copy taken in the middle of a write leaves it. Works on the file with
// SQLite itself, outside the program's connection.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace apoyo {

// The pages of a table's tree: its root first, then the others in the
// order SQLite's page statistics give them (leaves among them). Empty when
// the file or the table cannot be read.
QList<int> PaginasDeTabla(const QString& ruta, const QString& tabla);

// Writes bytes that make no page (0xA5) over a page of the tree `arbol` (a
// table or an index), as a failing disk leaves one: the page at place
// `lugar` of its pages as PaginasDeTabla gives them (0, its root). The file
// keeps its size and its time of last change. False when the tree or the
// page is not found or the file cannot be written.
bool DanarPagina(const QString& ruta, const QString& arbol, int lugar = 0);

// Swaps two pages of the file, byte for byte.
bool IntercambiarPaginas(const QString& ruta, int pagina, int otra);
// Writes a copy of page `origen` over page `destino`.
bool CopiarPagina(const QString& ruta, int origen, int destino);

// The first row of `pragma` on `ruta`, on a connection that may write the
// file: only then does SQLite read its CHECK constraints, which the opening
// of the live database checks.
QString PragmaEscritura(const QString& ruta, const char* pragma);

// The number of cells of a b-tree page of `ruta` (0 when it is none).
int CeldasDePagina(const QString& ruta, int pagina);

// Exchanges the bytes of cell `celda` of page `pagina` with those of cell
// `otraCelda` of page `otraPagina` (the same page or another of the same
// kind), as damage inside the cells would: each tree keeps its pages and
// every cell stays whole, but the entries change places. The two cells
// must be of one length (false otherwise).
bool IntercambiarCeldas(const QString& ruta, int pagina, int celda, int otraPagina, int otraCelda);

// The payload of cell `celda` of the index page `pagina` (a leaf or an
// interior page) replaced by what `cambio` makes of it, and the page's
// cells laid again one after the other at its end, as a file made by hand
// holds an entry SQLite never writes: the tree keeps its pages, the page's
// own bookkeeping stays whole (quick_check passes). False when the page is
// no index page, the cell is not there, or the cell, before or after,
// does not fit wholly on the page.
bool CambiarCarga(const QString& ruta, int pagina, int celda,
                  const std::function<QByteArray(const QByteArray&)>& cambio);

// The pages of the tree `arbol` (a table or an index) of `ruta` written over
// by the same pages of a copy of the file on which `sentencia` ran, which
// must keep the tree's pages where they were (change values of the same
// length, add or take away a row of a page with room). True when the file
// is so left and its trees are still whole (quick_check passes).
bool ReemplazarArbol(const QString& ruta, const QString& arbol, const QString& sentencia);

// An index or a table of `ruta` left out of step with the rest of the file,
// as damage inside its cells leaves it: `sentencia` runs on a copy of the
// file, then the pages of the tree `arbol` (a table or an index) of that
// copy are written over the same pages of `ruta`. The statement must keep
// the tree's pages where they were (change values of the same length).
// True when the file is so left: its trees still whole (quick_check passes)
// and `arbol` no longer matching the rest (integrity_check fails).
bool DesacordarArbol(const QString& ruta, const QString& arbol, const QString& sentencia);

// Leaves beside the file, as a copy taken in the middle of a write would:
// with `wal` false, a rollback journal of a transaction that ran
// `sentencia` and never committed, with the file already holding part of
// it; with `wal` true, the file in log mode and the committed change of
// `sentencia` only in its log (-wal). True when the file and its companion
// are so left (and the file's bytes differ from what reading it with the
// companion would give).
bool DejarCambiosPendientes(const QString& ruta, const QString& sentencia, bool wal);

}  // namespace apoyo
