#pragma once
// Spanish texts for what the database engine, the server driver and the
// file system report. The user never sees their own texts: each failure is
// told in a clear Spanish sentence, and the technical text goes to the
// program's log (talvo.log in the application folder), where support can
// read it.

#include <QFileDevice>
#include <QSqlError>
#include <QString>

namespace plataforma {

// SQLite's result code of an SQLite error as the driver reports it: the
// (extended) code it gives; SQLITE_ERROR (1) for a failure that carries no
// code or carries 0, since a failure always has one; 0 (SQLITE_OK) only for
// no error at all. The one reading of it in the program.
int CodigoSqlite(const QSqlError& error);

// The Spanish sentence for an SQLite result code (primary or extended).
QString TextoErrorSqlite(int codigo);

// The Spanish sentence for a driver's error: an SQLite error by its code, a
// server error (`servidor`) by its MySQL number where that tells the user
// something, else by its kind. An error without a code that the program
// raised itself carries its own Spanish text and is returned as it stands.
QString TextoErrorBase(const QSqlError& error, bool servidor = false);

// Whether a driver's error lies outside the program and its data: a full
// disk, a read-only, busy or damaged file, a disk or memory failure, a
// server that cannot be reached. A refused value or a statement the database
// could not run is not. Such a cause is worth naming to the user beside a
// window's own message, since trying again will not help until it is fixed.
bool EsFallaDelEntorno(const QSqlError& error, bool servidor = false);

// The Spanish sentence for an operating-system error number (errno).
QString TextoErrorSistema(int numero);

// The Spanish sentence for the last failure of a file.
QString TextoErrorArchivo(const QFileDevice& archivo);

// The Spanish sentence for a file that could not be written into `carpeta`
// when the writer gave no system error number: told from the folder's state
// (missing, not a folder, read-only, no room left), else a disk write error.
QString TextoErrorEscritura(const QString& carpeta);

// Appends one line to the program's log: the time, where it happened and the
// technical text. Never fails: a log that cannot be written is passed over.
void RegistrarDetalleTecnico(const QString& donde, const QString& detalle);

// Full path of the log.
QString RutaRegistroTecnico();

}  // namespace plataforma
