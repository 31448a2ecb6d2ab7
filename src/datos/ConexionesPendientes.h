#pragma once
// The record, in the application folder, of the central server's
// connections that may hold something of this program on the server (a
// write still running, a named lock): a connection is written into it
// before the first statement that can leave anything held there, and taken
// out once it is let go with every answer in, or once the server has proven
// that it is gone or not the program's. A connection of a run that
// ended before (answered "No" and closed, killed, or the computer lost its
// power) stays recorded, so that the next opening of the central server, in
// this run or a later one, ends it on the server before anything is looked
// at again or written (ServidorCentral.h).
//
// The file, ConexionesCentrales.lst, is text: a first line naming it and
// its version, then one connection a line, its fields separated by a tab:
//
//   TALVO conexiones del Servidor Central 2
//   <id>\t<name>\t<state>
//
// <id> the connection's number on the server (CONNECTION_ID()), 1 or more;
// <name> the name of the lock the connection takes on the server as its
// identity, right after it is recorded: "talvo-c-" and 32 hexadecimal
// digits drawn at random. The server answers IS_USED_LOCK(<name>) with the
// number of the connection that holds it, so only the server's own answer,
// equal to <id>, proves that the connection is still there and is the one
// this program recorded (whatever the server's clock, and whatever else the
// file says); <state> E (to be ended) or A (ended on the server but still
// holding its name past the wait given to it: given up, not waited for
// again).
//
// A record of the first version (first line "... Servidor Central 1")
// names its connections by their number and client alone, which the
// server cannot prove: it is dropped whole.
//
// The file is read as coming from outside: only the validated number and
// name of a line ever reach a statement, and the server still has to prove
// them. A line of another shape is dropped; a file that is not the
// program's own (another first line, no regular file, more lines or bytes
// than the program ever writes) is taken as naming no connection. Either
// is written to the program's log once, in one line, and the caller
// replaces the file. Each writing replaces the whole file as a new file
// does (written aside, flushed, renamed in, the folder flushed), so that a
// power cut leaves either the old record or the new one.

#include <QList>
#include <QString>

// The most lines the program writes. A line is added only for the
// connection of this folder's program that is about to hold something, and
// each opening first takes out every line whose name the server no longer
// holds; so the lines at any moment are the connection in use and those
// the server still holds after they were ended (their work being undone
// past the wait given to them), a handful at most. The writer refuses to go
// past the bound, so that a file with more lines is never the program's.
constexpr int kMaximoConexionesPendientes = 64;

struct ConexionCentral {
  long long id = 0;
  // The name of its identity lock on the server.
  QString nombre;
  // Ended on the server, but it held its name past the wait given to it:
  // the program said so once and waits for it no more.
  bool abandonada = false;

  // The same connection: the same number and name.
  bool MismaQue(const ConexionCentral& otra) const { return id == otra.id && nombre == otra.nombre; }
};

// A new identity name: "talvo-c-" and 32 hexadecimal digits from the
// system's cryptographic random source.
QString NuevoNombreConexion();

// The record's path: ConexionesCentrales.lst in the application folder.
QString RutaConexionesPendientes();

// The connections the record at `ruta` holds, in its order, each once. An
// absent file holds none; so does one that is not the program's own (said
// in the log). `reemplazar`, when given, says whether the file held
// anything the program would not have written (said in the log, once):
// the caller then writes the record anew.
QList<ConexionCentral> LeerConexionesPendientes(const QString& ruta = RutaConexionesPendientes(),
                                                bool* reemplazar = nullptr);

// Replaces the record at `ruta` by `conexiones` (the first line alone when
// there is none), durably. False, with the Spanish reason in `error` and the
// old record as it was, when it could not be written, or when it would hold
// more than kMaximoConexionesPendientes lines.
bool GuardarConexionesPendientes(const QList<ConexionCentral>& conexiones, QString* error = nullptr,
                                 const QString& ruta = RutaConexionesPendientes());
