#pragma once
// Lots whose balance in the stock ledger has fallen below zero (more was
// taken out of them than they ever received) and their correction with
// ordinary adjustment documents: each negative lot is brought back to zero
// by a positive adjustment (movement type 28) and the same quantity is taken
// back from the supply's other lots, earliest expiry first, by one negative
// adjustment (movement type 44, one row per lot taken from), so that the
// supply's balance as a whole stays as it was wherever its other lots can
// cover the deficit.
//
// The work list is a grid (the about window's hidden VfxLot): a header row
// and one row per negative lot, every cell a text, in the columns below.

#include <QDate>
#include <QString>
#include <QStringList>

class Grilla;

// Columns of the work list.
namespace lista_lotes {
enum Columna : int {
  SelId = 0,  // the supply
  LotId = 1,  // the negative lot
  Aju = 2,    // its balance; after the correction, what could not be taken back
  Costo = 3,  // the negative lot's cost text
  Sts = 4,    // "N" listed; "OK" corrected in full; "X" not in full (see the final message)
  FinId = 5,  // source and programme of the negative lot's earliest ledger row
  PrgId = 6,
  PosId = 7,    // the positive document written for it
  MovId = 8,    // its positive ledger row
  SdoIni = 9,   // the supply's balance before its correction
  Fecha = 10,   // the date of the adjustments (dd/mm/yyyy)
  NegId = 11,   // the negative document that took the quantity back ("0": none)
  LotTom = 12,  // the last lot taken from ("0": none)
  SdoLot = 13,  // that lot's balance before the take
  CosTom = 14,  // that lot's cost text
  SdoFin = 15,  // the supply's balance after the correction
  Neg = 16,     // "N" until the negative document's header is written, then "OK"
  Total = 17
};
}

// Empties the list and lays out its header row (17 narrow columns).
void TitularGrillaLotes(Grilla& lista);

// Appends to the list one row per supply (above 0) and lot whose balance over
// all its ledger rows, of every source and programme, is below zero: by
// supply, then by the lot's expiry. NumeroRegistros holds their number when
// there is at least one. Runs on the connection the caller holds open.
void BuscarLotesNegativos(Grilla& lista);

// The date the correcting adjustments carry: the latest date in the ledger,
// moved forward to the first day of the first month of the working year
// that has no monthly movement report yet when the latest date lies in a
// month already reported. Invalid, with the reason in `motivo`, when no
// month of the working year is open (December reported) or the latest date
// lies after the working year. Runs on the connection the caller holds open
// (and refreshes GestionActual from it).
QDate ObtenerFechaCorreccion(QString* motivo);

struct ResultadoCorreccion {
  bool realizada = false;  // the adjustments were written (committed)
  QDate fecha;             // their date
  int corregidos = 0;      // lots at zero with their quantity taken back in full
  int parciales = 0;       // lots at zero whose quantity could not all be taken back
  int sinCorregir = 0;     // lots left as they were
  QStringList detalles;    // one line per lot not corrected in full
};

// Corrects every lot of the list, in list order: first all positive
// adjustments, then the negative ones. Each taken lot keeps its own source
// and programme (those of its earliest ledger row of the supply), as the
// corrected lot keeps its own. The whole correction is one transaction: a
// failure writes nothing and says so. Refused, with its message, while the
// database is open only for consultation or no month is open for the
// adjustments. Opens and closes the shared connection itself, shows the
// progress window while it works and ends with a message that says which
// lots were corrected and which were not. The list's rows receive what was
// done (columns above).
ResultadoCorreccion CorregirLotesNegativos(Grilla& lista);
