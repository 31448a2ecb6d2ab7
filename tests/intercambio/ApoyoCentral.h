#pragma once
// What the tests of the exchange with the central server share: one private
// mariadbd for the whole test program (started at the first use, with every
// central table of the system), the facility as the exchanges see it, and
// reading the central tables back.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "apoyo/ServidorMariaDB.h"

class VentanaEnvio;

namespace central {

// The facility's code and this installation's token in the tests.
inline const QString kCodigo = QStringLiteral("200010");
inline const QString kToken = QStringLiteral("ABCD20250101120000EFGHIJKLM");
inline const QString kNoRegistrado =
    QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central.");
inline const QString kPreguntaConexion = QStringLiteral("¿Desea intentar conectarte de nuevo?");

// The shared server; nullptr when mariadbd cannot run here (the tests skip).
apoyo::ServidorMariaDB* Servidor();
// For a test that starts: every central table empty and the server's
// settings written into the fresh talvo.conf (a server stopped by an earlier
// test is started again). False when there is no server.
bool Preparar();

// The facility's globals: its code, name, this installation's token, the
// central-server switch (AdmCt5) as given.
void Establecimiento(int servidorCentral = 1);
// The installation registered on the server with that key.
bool RegistrarPunto(long long punId, const QString& token = kToken, const QString& codigo = kCodigo);

// Runs sql as root on the central database; fails the test with the reason.
bool Sql(const QString& sql, const QVariantList& valores = {});
QVariant Valor(const QString& sql, const QVariantList& valores = {});
// Every row of the query, its values joined by "|" (null as "NULL").
QStringList Filas(const QString& sql, const QVariantList& valores = {});

// The status column of a sending window's rows, top to bottom: "1" sent,
// "0" not.
QStringList Enviados(const VentanaEnvio& ventana);

// A statement the central layer sends is cut: before the n-th (counted from
// the next one), the central user's connections are killed, as a network
// that drops would. 0 removes the cut.
void CortarAntesDe(int n);
// Before the n-th statement the server stops altogether.
void DetenerAntesDe(int n);
// Before the n-th statement the server is restarted (its data kept): the
// statement finds its connection lost, and a new one opens.
void ReiniciarAntesDe(int n);

// Before the n-th statement (counted from the next one) another connection
// locks the rows of `tabla`, so that the n-th waits on the server, and the
// program waits one second for an answer: it loses the answer while the
// statement still waits, which commits once the rows are let go unless its
// connection is ended first. Before the m-th statement (0: none) the rows
// are let go.
bool RetenerDesde(int n, const QString& tabla, int m = 0);
// The rows are let go before the m-th statement from now on.
void SoltarAntesDe(int m);
// The rows are let go now.
bool Soltar();
// Waits until no statement of the program runs on the server.
bool EsperarServidor();

}  // namespace central
