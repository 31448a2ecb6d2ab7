#pragma once
// The record, in the application folder, of the central server's
// connections on which a write of this program may still be running: a
// connection is written into it before its first write and taken out once
// it is let go with every answer in. A write whose answer is lost stays
// recorded after the program ends (answered "No" and closed, killed, or the
// computer lost its power), so that the next opening of the central server,
// in this run or a later one, ends it on the server before anything is
// looked at again or written (ServidorCentral.h).
//
// The file, ConexionesCentrales.lst, is text: a first line naming it, then
// one connection a line, its fields separated by a tab:
//
//   TALVO conexiones del Servidor Central 1
//   <id>\t<start>\t<state>\t<client>
//
// <id> the connection's number on the server (CONNECTION_ID()), 1 or more;
// <start> the server's start in seconds since 1970, which tells a server
// restarted since (it ended every connection it had) from the same run of
// the server; <state> E (to be ended) or A (ended on the server but never
// seen to leave its list: given up, not waited for again); <client> the
// client's address as the server lists it (the HOST of its list of
// connections), at most 255 printable characters.
//
// The file is read as coming from outside: anything else in it (another
// first line, a line of another shape, a file too large, no regular file)
// is written to the program's log and taken as no connection at all, never
// as one to end; only the validated number of a line ever reaches a
// statement. Each writing replaces the whole file as a new file does
// (written aside, flushed, renamed in, the folder flushed), so that a power
// cut leaves either the old record or the new one.

#include <QList>
#include <QString>

struct ConexionCentral {
  long long id = 0;
  QString cliente;
  long long arranque = 0;
  // Ended on the server, but it stayed in the server's list past the wait
  // given to it: the program said so once and waits for it no more.
  bool abandonada = false;

  // The same connection: the same number and client on the same run of
  // the server.
  bool MismaQue(const ConexionCentral& otra) const {
    return id == otra.id && cliente == otra.cliente && arranque == otra.arranque;
  }
};

// The record's path: ConexionesCentrales.lst in the application folder.
QString RutaConexionesPendientes();

// The connections the record at `ruta` holds, in its order, each once. An
// absent file holds none; so does one that is not the program's own
// (written to the log).
QList<ConexionCentral> LeerConexionesPendientes(const QString& ruta = RutaConexionesPendientes());

// Replaces the record at `ruta` by `conexiones` (the first line alone when
// there is none), durably. False, with the Spanish reason in `error` and the
// old record as it was, when it could not be written.
bool GuardarConexionesPendientes(const QList<ConexionCentral>& conexiones, QString* error = nullptr,
                                 const QString& ruta = RutaConexionesPendientes());
