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
// commit after the program has looked again and found nothing. So every
// connection's id on the server is read when it opens, a connection that
// lost a write's answer is remembered, and the next opening ends it on the
// server (any user may end their own connections) and waits until it is
// gone before anything else runs: only then do the checks that follow see
// what that write left.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

// Opens the central server in ConexionActiva. On failure asks whether to try
// again (each Yes is a fresh attempt with a new connection) and returns false
// on No, leaving an unopened connection in the slot and ServidorActual as it
// was. Once open, a remembered connection whose write lost its answer is
// ended on the server and waited for; when that cannot be made sure (the
// server refuses to end it, or it is still there after a while) the user
// is told that nothing more is sent for now, the new connection is closed
// and the result is false, the lost connection still remembered for the
// next opening. On success ServidorActual is "Servidor Central".
bool ConectarServidorCentral();

// Runs sql (MySQL dialect, values bound in order) on ConexionActiva and puts
// the result into recordset; true when the statement ran. A missing table or a
// syntax error is reported and gives false. Any other failure asks whether to
// reconnect. On Yes the connection is opened again (with its own question
// when that fails; declined, the result is false), which ends the lost
// connection of a write first; then a statement that only reads (SELECT,
// SHOW) runs again, as often as the user answers Yes, while a write is never
// sent a second time here, because it may already have reached the server:
// the result is false and ReconectadaTrasEscritura tells the caller to check
// what reached the server and go on from there (RepetirTrasReconexion). On
// No a warning, and false.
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

// For the tests of interrupted exchanges: `gancho` runs just before each
// statement that EjecutarConsultaCentral or AbrirConsultaLocalSegura sends,
// with its number counted from 1 since the hook was set (a test cuts the
// connection or stops the server before the n-th one). An empty function
// removes it.
void FijarGanchoSentenciasCentrales(std::function<void(int)> gancho);
