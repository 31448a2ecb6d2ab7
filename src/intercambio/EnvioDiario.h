#pragma once
// The daily sending's data: which days have movements, what the central
// server says of each day, the five sets of one day read from the live
// database, and their writing into the central daily tables.
//
// A day counts as sent when the central TblInventarios holds a closed header
// (InvAct 1) of this installation's module (MosId 3, ModCod 1) with that day's
// date; nothing about it is kept locally.
//
// The readers run on the live database the caller has opened and throw
// ErrorBaseDatos; the central routines run on the central connection the
// caller has opened and give false after the central routines have reported
// the failure.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "intercambio/EnvioCabecera.h"
#include "intercambio/Intercambio.h"

// ---- The days ---------------------------------------------------------------------------

// The days of ledger movements whose month number is `mes` (in any year the
// database holds), before `hoy`, newest first.
QList<QDate> DiasMovimiento(int mes, const QDate& hoy);

// What the server holds of one day: its closed headers of this installation.
struct EstadoDiaServidor {
  bool enviado = false;     // at least one closed header
  QString codigo;           // PunCod
  QString punto;            // PunTip, a blank, PunNom
  long long registros = 0;  // the sum of their InvReg
  long long modulos = 0;    // how many closed headers
  QDateTime envio;          // the latest InvEnv
};
// One aggregate question per day; an empty answer (or a null sum) means the
// day is not sent. False when the query failed.
bool LeerEstadoDiaServidor(long long punId, const QDate& dia, EstadoDiaServidor& estado);

// ---- The day's five sets (local) --------------------------------------------------------
// Each row holds its values as the central column takes them (keys and
// codes as whole numbers, the quantities and balances as NumeroCentral
// gives them, texts, dates); a value the database holds as Null stays null.

// Set 1: per supply, lot number, expiry and cost, the balance of every ledger
// row dated up to the day, only balances above 0, by supply key: SelId,
// SelCod, LotNro, LotVto, balance, LotCos. Never empty: without any balance
// one placeholder row (0, "00000", "0", 01/01/2000, 0, "0").
FilasCentrales CargarSaldosLote(const QDate& dia);
// Set 2: the day's ledger rows of receipts, positive adjustments, R/R
// issues (MvsId 30, 31), the kits' internal consumption (32) and negative
// adjustments, in that order, with the document, the counterpart and the
// patient's identity, birth date and sex: MovDoc, MovPun, MovIde, MovNac,
// MovSex, MvsId, SelCod, FueId, MovLot, MovVto, MovCan, MovRec, MovSdo, MovCos,
// MovFch. A row whose document, lot, supply or counterpart is missing drops
// out; a patient is named by the first 18 characters of the first names and
// the first 15 of each surname.
FilasCentrales CargarMovimientosDia(const QDate& dia);
// Set 3: the counts above 0 of the day's documents, in the order of the
// codes 1, 3, 4, 5, 6, 12, 13: label, RegId (text), count.
FilasCentrales CargarRegistrosDia(const QDate& dia);
// Set 4: every supply outside the national lists (SelTip above 3), active or
// not: SelTip, SelCod, SelNom, SelFof, SelCon, SelAct.
FilasCentrales CargarSuministrosFuera();
// Set 5: every user linked to a dispenser (above 0), active or not: UsuId,
// "3", "1", the dispenser's names and identity, "Farmacia", `version`,
// `publicacion`, the user's last access (UsuAcc; never logged in: 30/12/1899
// 00:00:00), UsuAct.
FilasCentrales CargarVersionesUsuarios(const QString& version, const QString& publicacion);

// The five sets of one day.
struct DatosDia {
  FilasCentrales saldosLote;
  FilasCentrales movimientos;
  FilasCentrales registros;
  FilasCentrales suministrosFuera;
  FilasCentrales versiones;
};

// ---- The writing (central) ----------------------------------------------------------------

// The day's header and its lot, movement and count lines (EnviarConCabecera):
// InvReg is the number of movement rows sent.
ResultadoEnvio EnviarInventarioDiario(long long punId, const QDate& dia, const DatosDia& datos,
                                      const QDateTime& ahora = QDateTime::currentDateTime());
// The installation's off-list items, replaced whole under the
// installation's lock (ConCandadoCentral), as the sendings are; without
// any, the server's rows stay. True when nothing failed.
bool EnviarSuministrosFuera(long long punId, const FilasCentrales& filas);
// The installation's users, replaced whole under the installation's lock;
// without any, the server's rows stay. True when nothing failed.
bool EnviarVersionesUsuarios(long long punId, const FilasCentrales& filas);
