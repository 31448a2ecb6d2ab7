#pragma once
// The file work behind every backup and database copy: compaction of a
// database file in place and the copy of one file to another.

#include <QString>

// Compacts the database file `archivo` through the scratch file `temporal`
// (SQLite VACUUM INTO; the compacted copy must pass the damage test, is
// flushed to the disk and then replaces the original in one rename). A
// transaction left by a crash is settled first. The original is never
// removed before the compacted copy is in place. On failure a warning gives
// the reason in Spanish and false is returned.
bool CompactarBase(const QString& archivo, const QString& temporal);

// Copies `origen` onto `destino`: asks before replacing an existing file,
// copies to a temporary name beside the destination, flushes it to the disk
// and renames it into place only when the whole copy succeeded (a full disk
// leaves the destination as it was). A database with a transaction left by
// a crash or data in its log is settled before it is copied; companions of
// the old destination do not survive the replacement. Reports a failure
// itself and returns false; returns false too when the user declines the
// replacement.
bool CopiarArchivo(const QString& origen, const QString& destino);

// The same copy without questions or messages, for callers that report in
// their own words; `error` receives the reason as a Spanish sentence (the
// system's own text goes to the log).
bool CopiarArchivoSinAvisos(const QString& origen, const QString& destino, QString* error);
