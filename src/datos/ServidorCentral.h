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

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

// Opens the central server in ConexionActiva. On failure asks whether to try
// again (each Yes is a fresh attempt with a new connection) and returns false
// on No, leaving an unopened connection in the slot and ServidorActual as it
// was. On success ServidorActual is "Servidor Central".
bool ConectarServidorCentral();

// Runs sql (MySQL dialect, values bound in order) on ConexionActiva and puts
// the result into recordset; true when the statement ran. A missing table or a
// syntax error is reported and gives false. Any other failure asks whether to
// reconnect; the statement itself is never run again here, because it may
// already have reached the server: after the reconnection the result is false
// and the caller decides whether to repeat its work.
bool EjecutarConsultaCentral(QSqlQuery& recordset, const QString& sql, const QVariantList& valores = {});

// Opens the rows of sql (values bound in order) on the central connection
// into recordset; the caller reads them and writes its changes back with its
// own statements. True when the rows are open. A syntax error
// is reported and gives false; any other failure asks whether to reconnect
// (Yes: reconnects and gives false without running the statement again; No:
// a warning and false). The program is never ended here.
bool AbrirConsultaLocalSegura(QSqlQuery& recordset, const QString& sql, const QVariantList& valores = {});

// For the tests of interrupted exchanges: `gancho` runs just before each
// statement that EjecutarConsultaCentral or AbrirConsultaLocalSegura sends,
// with its number counted from 1 since the hook was set (a test cuts the
// connection or stops the server before the n-th one). An empty function
// removes it.
void FijarGanchoSentenciasCentrales(std::function<void(int)> gancho);
