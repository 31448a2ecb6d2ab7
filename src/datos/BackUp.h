#pragma once
// The file work behind every backup and database copy: compaction of a
// database file in place and the copy of one file to another.

#include <QString>

// Compacts the database file `archivo` through the scratch file `temporal`
// (SQLite VACUUM INTO, then the compacted copy replaces the original in one
// rename). The original is never removed before the compacted copy is in
// place. On failure a warning gives the reason and false is returned.
bool CompactarBase(const QString& archivo, const QString& temporal);

// Copies `origen` onto `destino`: asks before replacing an existing file,
// copies to a temporary name beside the destination and renames it into
// place only when the whole copy succeeded. Reports a failure itself and
// returns false; returns false too when the user declines the replacement.
bool CopiarArchivo(const QString& origen, const QString& destino);

// The same copy without questions or messages, for callers that report in
// their own words; `error` receives the reason.
bool CopiarArchivoSinAvisos(const QString& origen, const QString& destino, QString* error);
