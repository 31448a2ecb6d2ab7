#pragma once
// The status menu's tools that reach the central server: checking that the
// facility is registered there with this installation's token, registering
// the token when the server has none, recording the date the facility
// started using the system, and sending every balance through the
// synchronisation window.
//
// The local and the central database share the one connection, so these
// routines give up the local connection and, when the window that popped the
// menu had it open, open it again afterwards. Every value sent to the server
// is a bound parameter; a row is written only while it belongs to this
// installation (its token is ours, or still "NN" when ours is registered).

#include <QVariant>

// "Verificar conexión (Servidor Central)": the switch and code refusals,
// then the check on the central connection; the local connection of a child
// window (OpcionActual other than "Mdi") is opened again at the end.
void VerificarConexionServidorCentral();

// The check and registration dialogue on the open central connection.
void VerificarConexionServidor();

// Writes TokenSistema into PunTok of the row, only while the row still holds
// "NN". True when it was written; when another token took the row meanwhile
// the user is told the token is incorrect and false is returned. When the
// write's connection is lost and the user has it opened again, the row is
// read back and the token written only when it did not arrive. A write
// that did not go through (the central routines have said why) is followed
// by a warning saying that the token was not saved, or, when its answer was
// lost and the program could not look again, that it could not be confirmed.
bool GuardarPuntosTokenSC(int punId);

// Reads the opening date of the first working year from the local database
// (01/01/2000 without one), connects to the central server again and writes
// it into PunImp of the row, only when the row's token is this
// installation's; after a lost connection, as the token, read back first and
// written only when it did not arrive, and a write that did not go through
// said so. The central connection is left open for the caller. True when
// the row holds the date.
bool GuardarPuntosImplementacionSC(int punId);

// abierta := whether the shared connection answers a query on the local
// database.
void VerificarConexionLocal(bool& abierta);

// "Sincronizar Servidor Central": the synchronisation window (key "OtrSin")
// runs for every supply; the facility's last-synchronisation stamp is
// written only after the window reports that the server took the balances.
// The local connection is opened again when it was open at the start.
void SincronizarServidorCentral();

// Whether a PunImp value still holds the "not recorded" date 01/01/2000
// (as a date, a date-time or a dd/mm/yyyy or yyyy-mm-dd text).
bool ImplementacionSinRegistrar(const QVariant& imp);
