#pragma once
// Database files that come from outside: recognising an SQLite file from a
// Jet (.mdb) one by its first bytes, and copying a Jet file's tables and rows
// into a new SQLite file (read with libmdb, read-only) so that the rest of
// the program only ever opens SQLite files.

#include <QString>
#include <functional>

namespace plataforma {

enum class TipoArchivoBase { Desconocido, Sqlite, Jet };

// What kind of database file `ruta` is, by its first bytes: "SQLite format 3"
// (with its closing zero byte) is Sqlite; "Standard Jet DB" or
// "Standard ACE DB" at offset 4 is Jet; anything else, or a file that cannot
// be read or does not exist, is Desconocido. Only a regular file is opened:
// a folder, FIFO or device is Desconocido, without waiting on it.
TipoArchivoBase DetectarTipoArchivoBase(const QString& ruta);

// Copies every user table of the Jet file `jet` (not the MSys* system
// tables), with all its rows, into a new SQLite file at `destino`, which
// must not exist yet. Column types: text and memo become TEXT; Yes/No, byte,
// integer and long integer INTEGER (Yes/No as 0/1); single, double,
// currency and numeric REAL; date/time TEXT 'yyyy-MM-dd', or
// 'yyyy-MM-dd HH:mm:ss' when it has a time of day; replication ids TEXT
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; binary and OLE BLOB. A Null
// stays Null; an empty text stays empty. All rows are written in one
// transaction. A file cut short or damaged (a page asked for past its end, a
// catalog without rows, a table whose rows read are not as many as its
// definition counts, unreadable rows or dates outside the years 100-9999)
// fails rather than giving a copy with rows missing. Only a regular file is
// read, and within limits set by its size (bytes read, rows, length of the
// values), so that a hostile file is refused rather than keeping the
// program busy or filling the memory or the disk; memory running out is a
// failure like any other.
// Returns false with a description in Spanish in *error (when given) on
// failure (the technical detail goes to the program's log); then nothing is
// left at `destino`. `avance`, when given, is called every so many rows
// copied, so that a long copy can show that it goes on. When the failure
// was the copy's own file's (its folder refused it, the disk is full) and
// not the Jet file's, `razonCopia` (when given) receives the system's
// reason in Spanish; it is left empty otherwise.
bool CopiarJetASqlite(const QString& jet, const QString& destino, QString* error,
                      const std::function<void()>& avance = {}, QString* razonCopia = nullptr);

}  // namespace plataforma
