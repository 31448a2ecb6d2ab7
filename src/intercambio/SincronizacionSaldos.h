#pragma once
// The balance synchronisation's data: the current balance of each supply,
// summed over the whole lot ledger (every financing source and programme),
// as the central server keeps it in its TblSaldos, one row per installation
// and supply code; the pending marks (SelDis) that the stock saves set; and
// the progress shown while the balances are sent.
//
// The local readers and the clearing of the marks run on the live database
// the caller has opened; the sending runs on the central connection. A
// failing local statement throws ErrorBaseDatos; a failing central one has
// been reported by the central routines and gives false.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

// One supply code to send.
struct SaldoSincronizacion {
  QString codigo;
  long long saldo = 0;
  QDate ultimo;  // the date of its last ledger row
};

// The balances of the active supplies (SelAct 1, key above 0) that have at
// least one ledger row, by code; with `todos` false only those marked as
// pending. The community kits' ledger does not count.
QList<SaldoSincronizacion> LeerSaldosSincronizacion(bool todos);

// The marked supplies (key above 0) with their codes.
struct MarcaSincronizacion {
  long long selId = 0;
  QString codigo;
};
QList<MarcaSincronizacion> LeerMarcasSincronizacion();

// Writes one supply's balance into the central TblSaldos: the installation's
// row of that code is looked up first and updated (its first row, should
// the server hold more), else a new row is inserted, so that the server
// keeps one row per code. True when the server took it. Run it under the
// installation's lock (EnviarSaldosCentrales), or another synchronisation
// of the installation may insert the same code between the look-up and the
// insert.
bool EnviarSaldoCentral(long long punId, const SaldoSincronizacion& saldo, const QDateTime& ahora);

// Sends the balances one after the other (EnviarSaldoCentral) holding the
// installation's lock (ConCandadoCentral), with its wait and message while
// another sending of the installation holds it. A write lost with the
// connection, once the user has it opened again (its old connection ended
// on the server, so that it can no longer commit), is followed by the unit
// again from the balance it was sending, looked up first. `enviado` runs
// with the index of each balance the server took. True when every one was
// taken; false when one failed otherwise (the central routines have said
// why; EscrituraSinConfirmar tells whether that one may have reached the
// server).
bool EnviarSaldosCentrales(long long punId, const QList<SaldoSincronizacion>& saldos, const QDateTime& ahora,
                           const std::function<void(qsizetype)>& enviado);

// The marks that a pending run may clear: those of the codes the server
// confirmed, and those with nothing to send (inactive supplies, supplies
// without ledger rows: their code is not among `aEnviar`).
QList<long long> MarcasResueltas(const QList<MarcaSincronizacion>& marcas, const QSet<QString>& aEnviar,
                                 const QSet<QString>& confirmados);

// Clears the pending marks of the supplies, and with `estampar` stamps the
// time of this synchronisation (AdmHra), in one transaction.
void LimpiarMarcasSincronizacion(const QList<long long>& suministros, bool estampar,
                                 const QDateTime& ahora = QDateTime::currentDateTime());

// The percentage shown once `fila` of the `total` rows are sent: the 95
// points from 5 to 100 spread over the rows (for more than 95 rows, the
// first 95 − c points one every b rows and the last c points one every b + 1
// rows, with c = total mod 95 and b = (total − c) / 95; for 95 rows or fewer,
// k = 95 div total points per row and one more for each of the last
// 95 mod total rows). 100 after the last row, never more.
int PorcentajeSincronizacion(int fila, int total);
