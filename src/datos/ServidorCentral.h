#pragma once
// The central MariaDB/MySQL server of the health network: opening it in the
// shared connection slot (ConexionActiva) and running statements on it, each
// with its own messages and the offer to reconnect.
//
// The connection parameters are settings of talvo.conf, group
// "ServidorCentral": Servidor, Puerto, BaseDatos, Usuario, Clave, ModoTLS
// (non-zero asks for an encrypted connection) and CertificadoCA (optional CA
// file for the encrypted connection). The password is never shown or logged.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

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
