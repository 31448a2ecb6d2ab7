#pragma once
// The file work behind every backup and database copy: compaction of a
// database file in place and the copy of one file to another.

#include <QString>

#include "datos/Conexion.h"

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

// How a checked copy of a database file ended.
enum class ResultadoCopiaBase {
  Hecha,      // written, flushed, equal to the source and checked whole on its own bytes
  NoCopiada,  // the source could not be read, or the copy written or opened for its check
  Danada,     // the copy, equal to the source, failed its check: the source is damaged
  Distinta,   // the copy is not equal to the source: a read or a write went wrong
};

// Copies the database `origen` to `destino` (a scratch file of the caller's,
// replaced when present; flushed to the disk, not renamed here) and checks
// the copy: the source is held for reading (LecturaRetenida: settled first
// when a crash left a transaction in it; no writer can change it meanwhile)
// while the copy is written on a thread of its own and compared byte for
// byte with the held source, part by part as it is written, on a second
// one; then the copy is checked whole on its own bytes
// (RevisarArchivoEscrito), every time, whatever is known of the source. A
// copy that passes is recorded as checked, and so is the source it equals
// (ArchivosRevisados.h); `huella` then receives the hash (HashContenido) of the copy's
// bytes, hashed as they are compared. A copy equal to its source that fails
// its check shows the source damaged: Danada, and when the source is the
// live database the damage is noted (NotarDanoBase).
// With `gemela`, a second scratch file of the caller's receives a second
// copy of the same held source at the same time, compared with it too:
// equal to the source whose copy passed the check, it has the checked bytes
// and needs no check of its own (Hecha covers both).
// NoCopiada gives the Spanish sentence in `error`; Danada and Distinta give
// the state of the check in `estado` and the technical text goes to the log.
// The scratch files are left for the caller.
ResultadoCopiaBase CopiarBaseComprobada(const QString& origen, const QString& destino, QString* error,
                                        EstadoArchivoBase* estado = nullptr, int* codigo = nullptr,
                                        QByteArray* huella = nullptr, const QString& gemela = QString());

// Why the live database cannot be copied, for a state of the damage test
// other than sound: missing, damaged, or SQLite's sentence for `codigo`.
QString MotivoBaseViva(EstadoArchivoBase estado, int codigo);

// The restore copy (bdRespaldo.db) brought up to date from the live
// database, which must be closed: the live file, held unchanged, is copied
// beside the restore copy and the copy checked whole on its own bytes every
// time (CopiarBaseComprobada), and only a copy that passed takes the restore
// copy's place, so a damaged database never replaces a good copy. False with
// the reason as a Spanish sentence in `motivo` (the technical text goes to
// the log); the old restore copy is then as it was, and `vivaDanada`, when
// given, says whether the live database itself was found damaged.
bool RespaldarBaseViva(QString* motivo, bool* vivaDanada = nullptr);
