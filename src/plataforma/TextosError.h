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

// The Spanish sentence for an SQLite result code (primary or extended).
QString TextoErrorSqlite(int codigo);

// The Spanish sentence for a driver's error: an SQLite error by its code, a
// server error (`servidor`) by its kind. An error without a code that the
// program raised itself carries its own Spanish text and is returned as it
// stands.
QString TextoErrorBase(const QSqlError& error, bool servidor = false);

// The Spanish sentence for an operating-system error number (errno).
QString TextoErrorSistema(int numero);

// The Spanish sentence for the last failure of a file.
QString TextoErrorArchivo(const QFileDevice& archivo);

// Appends one line to the program's log: the time, where it happened and the
// technical text. Never fails: a log that cannot be written is passed over.
void RegistrarDetalleTecnico(const QString& donde, const QString& detalle);

// Full path of the log.
QString RutaRegistroTecnico();

}  // namespace plataforma
