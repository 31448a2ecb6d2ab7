#pragma once
// The data side of the monthly services report (REPES): which month of the
// working year may be generated, the services of financing source S given
// in the month's output documents with their counts and costs, the totals
// row, and the save into TblFOPOs (header) and TblFOPO (lines).
//
// The month after the last saved REPES is due; the first REPES of a year is
// the month of its first saved IMM, or, while none is saved, its first
// month with movements; after December nothing more. A month is saved only
// once its IMM is saved (the window checks it before the save).
//
// The routines that read run on the shared connection that the caller holds
// open; a failing statement throws ErrorBaseDatos.

#include <QString>

class Grilla;

namespace repes {

// Columns of the report grid VfxRps.
enum ColumnaRps : int {
  kPreId = 0,
  kNumero = 1,
  kCodigo = 2,
  kServicio = 3,
  kVeces = 4,
  kUnitario = 5,
  kTotal = 6,
  kSuministros = 7,
};
constexpr int kColumnasRps = 8;
// FOPOSum holds at most this many characters.
constexpr int kLargoCostoSuministros = 10;

// Titles and widths at layout.
void TitularGrillaRepes(Grilla& grilla);

// "REPES": the month of the working year's saved REPES with the highest key;
// "IMM": the month of its saved IMM with the lowest key; "MOV": the month of
// its earliest ledger date. 0 when there is none.
int ObtenerMesReferenciaRepes(const QString& clave);

// What the gate decided for the chosen month.
struct PuertaMesRepes {
  bool generar = false;
  QString aviso;
  // The year is complete: the chosen month stays chosen.
  bool conservarMes = false;
};
PuertaMesRepes ValidarMesRepes(int mes, const QString& nombreMesElegido);

// The month's services of source S, one row each, ordered by name, with
// their count, unit cost, count × unit cost and the supplies cost; then
// the services without a unit cost take the supplies cost as total.
void CargarServiciosRepes(Grilla& grilla, int mes);
void CompletarCostoTotal(Grilla& grilla);
// The totals row (count and total cost), white bold on blue.
void AgregarFilaTotalRepes(Grilla& grilla);

// The supplies cost of a line as FOPOSum stores it: the grid's text, as the
// sum came from the database ("4.5", "0"), like every other number of the
// report.
QString TextoCostoSuministros(const QString& celda);
// A refusal when some line's supplies cost does not fit FOPOSum, rather than
// a cut that would store another amount; empty when every line fits.
QString ValidarCostosSuministros(const Grilla& grilla);

// Writes the header (next FOPOId, the month, its name, the newest working
// year's GesId) and one line per service row, then stamps the last use: one
// transaction. Returns the header's key.
long long GuardarRepes(const Grilla& grilla, int mes, const QString& nombreMes);

}  // namespace repes
