#pragma once
// The central MariaDB/MySQL server of the health network: opening it in the
// shared connection slot (ConexionActiva) and running statements on it, each
// with its own messages and the offer to reconnect.
//
// The connection parameters are settings of talvo.conf, group
// "ServidorCentral": Servidor, Puerto, BaseDatos, Usuario, Clave, ModoTLS
// (non-zero asks for an encrypted connection), CertificadoCA (optional CA
// file for the encrypted connection), and EsperaLectura and EsperaEscritura
// (the seconds the client waits for the server to answer or to take what it
// sends, 30 each, so that a server lost half-way freezes no window). The
// password is never shown or logged.
//
// A write whose answer is lost may still be running on the server, and may
// commit after the program has looked again and found nothing, even after
// the program has ended (a statement waiting on the server is not stopped
// when its client goes); a named lock stays held as long as the server
// keeps its connection, which it does when the computer vanishes without
// closing it. So before the first statement that can leave anything held
// on the server (a write, the installation's lock), every connection is
// written into the record of the application folder (ConexionesPendientes.h)
// with its id and a random name, and then takes a named lock of that name
// as its identity. It is taken out again at the program's end when every
// answer on it came (its preparations' and its letting go's included), and
// otherwise only once an opening has the server's word that it is gone: a
// network gone silent leaves it on the server with whatever it holds. The
// next opening, in this run or a later one, asks the server who holds each
// recorded name (one statement for all): the recorded connection itself is
// this program's and still there, and is ended on the server (any user may
// end their own connections) and waited for until the server lets its name
// go, which it does only once the connection's work is done or undone;
// only then do the checks that follow see what those writes left. A name
// nobody holds is a connection gone; a name another connection holds is
// not this program's: either leaves the record and nothing is ended. The
// wait shows the progress window and lets the windows paint.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

// Opens the central server in ConexionActiva. On failure asks whether to try
// again (each Yes is a fresh attempt with a new connection) and returns false
// on No, leaving an unopened connection in the slot and ServidorActual as it
// was. Once open, every recorded connection the server proves to be this
// program's (the one this run had open before among them, however it went)
// is ended on the server and waited for; a recorded line
// the server does not prove leaves the record (said in the log when another
// connection holds its name) and holds nothing up. When the end of a proven
// connection cannot be made sure (the server refuses to end it, or it still
// holds its name after a while) the user is told that nothing more is sent
// for now, the new connection is closed and the result is false, the
// connection still recorded for the next opening. When the server refuses
// because the connection is another account's (the settings named another
// user when it opened), the warning says so and what ends it: the server
// by itself after its idle limit (said when the server tells it, which may
// be hours), its administrator, or one sending with that account set again.
// One still there after the wait is given up (marked so in the record): it
// was ended, the server lets nothing of it commit any more, and no later
// opening waits for it again. On success ServidorActual is "Servidor
// Central".
bool ConectarServidorCentral();

// Runs sql (MySQL dialect, values bound in order) on ConexionActiva and puts
// the result into recordset; true when the statement ran. A statement that
// writes is not sent when the connection cannot first be written into the
// record of the application folder and named on the server: a warning says
// why (the record), or the connection question follows (the name). A
// missing table or a syntax error is reported and gives false. Any other
// failure asks whether to reconnect. On Yes the connection is opened again
// (with its own question when that fails; declined, the result is false),
// which ends the lost connection first, as any opening does, and with it
// the installation's lock it may still hold on the server; then a
// statement that only reads (SELECT, SHOW) runs again, as often as the user
// answers Yes, while a write is never sent a second time here, because it
// may already have reached the server: the result is false and
// ReconectadaTrasEscritura tells the caller to check what reached the
// server and go on from there (RepetirTrasReconexion). A read under a named
// lock (ConCandadoCentral) is not run again either: the lock went with the
// old connection, and ReconectadaTrasEscritura tells the caller to start
// its unit again. On No a warning, and false.
bool EjecutarConsultaCentral(QSqlQuery& recordset, const QString& sql, const QVariantList& valores = {});

// Opens the rows of sql (values bound in order) on the central connection
// into recordset, for the writes of single rows (the central balances, the
// installation's token and date); true when the statement ran. A syntax
// error is reported and gives false; any other failure asks whether to
// reconnect, with the same Yes as EjecutarConsultaCentral. On No the warning
// says that the central server is out of reach and that the program goes
// on with its own data, which it does: a lost central server leaves the
// local database and the unsaved work of the open windows as they are.
bool AbrirConsultaLocalSegura(QSqlQuery& recordset, const QString& sql, const QVariantList& valores = {});

// Whether the last central statement failed as a write after which the user
// asked to try again and the connection opened anew. Cleared by every
// statement the two routines above run.
bool ReconectadaTrasEscritura();

// Whether the last central statement was a write that may have reached the
// server although its answer was lost (sent, and no refusal of the server
// came back), and the program could not learn what became of it: the user
// declined to reconnect, or the lost connection could not be ended. The
// caller then says that it could not confirm the write, not that it failed.
// Cleared by every statement the two routines above run.
bool EscrituraSinConfirmar();

// Runs `paso` (a unit of central work that first checks what the server
// already holds, so that running it again never writes anything twice) and,
// while it fails with ReconectadaTrasEscritura, runs it again. True when a
// run succeeded; false when one failed otherwise (the central routines have
// said why, or the user declined to try again).
bool RepetirTrasReconexion(const std::function<bool()>& paso);

// The name of the installation `punId`'s lock on the server, for the
// database of the open central connection: two central databases on one
// server do not hold each other's installations off.
QString CandadoEstablecimiento(long long punId);

// Runs `paso` (a unit of central work) holding the installation `punId`'s
// named lock (CandadoEstablecimiento) on the central connection, so that no
// other connection holding the same lock (another sending of the same
// installation, from this computer or another) runs at the same time; the
// lock is let go at the end. While another holds it, the program waits (the
// progress window up) up to 30 s, then warns that another sending is under
// way and gives false without running `paso`. False also when the lock
// could not be asked for (the central routines have said why), and when
// `paso` gives false. Run it inside RepetirTrasReconexion: a reconnection
// loses the lock, and the unit runs again from the start, taking it anew.
bool ConCandadoCentral(long long punId, const std::function<bool()>& paso);

// The end of the program's central work (run by itself when the
// application leaves its event loop, while its objects still live): the
// connection open last, when every answer on it came, is taken out of the
// record; what this run holds in memory of its connections is forgotten, as
// a new run starts with the record alone.
void FinServidorCentral();

// For the tests of interrupted exchanges: `gancho` runs just before each
// statement that EjecutarConsultaCentral or AbrirConsultaLocalSegura sends
// (the named lock a connection takes as its identity not counted),
// with its number counted from 1 since the hook was set (a test cuts the
// connection or stops the server before the n-th one). An empty function
// removes it.
void FijarGanchoSentenciasCentrales(std::function<void(int)> gancho);

// For the tests of a connection that stays on the server after it was
// ended: the milliseconds given to it to let its name go (10 s unless set;
// a negative value restores that).
void FijarEsperaFinConexion(int milisegundos);
