#pragma once
// Saving a generated quarterly order: its header and lines (TblCPTs,
// TblCPT), the per-programme orders (TblCPPs, TblCPP), the workflow stage
// the first order opens and the stamp of last use, all in one transaction;
// and the quarter's automatic supervision as the order's save gate finds
// and deletes it.
//
// Everything runs on the shared connection that the caller holds open. A
// failing statement throws ErrorBaseDatos after the transaction has been
// rolled back: nothing of the save (or of the deletion) remains.

#include <QString>

class Grilla;

// What the save takes from the order window.
struct DatosPedidoCpt {
  int trimestre = 0;    // 1 to 4, the item data of the chosen quarter
  QString nombre;       // "primer trimestre" … "cuarto trimestre"
  QString nivelMaximo;  // text of TxtMax
  QString nivelMinimo;  // text of TxtMin
  const Grilla* cpt = nullptr;
  const Grilla* prg = nullptr;
  const Grilla* cpp = nullptr;
};

// What the save wrote: the order's key and working-year key.
struct PedidoGuardado {
  long long idCpt = 0;
  long long idGestion = 0;
};

// The order saved whole: the header under highest CPTId + 1, one line per
// supply row with some figure, one programme header per programme row, one
// programme line per programme-line row; at stage 6 the stage 7 row; the
// last use. NivelRestriccion is left as it was when the save fails.
PedidoGuardado GuardarPedidoCpt(const DatosPedidoCpt& datos);

// The quarter's supervision of the working year: true when it exists, its
// SupId in IdRegistro (0 when none).
bool ExisteSupervisionTrimestre(int trimestre);
// Deletes the supervision's answers, then its header, in one transaction.
void EliminarSupervision(long long supId);
