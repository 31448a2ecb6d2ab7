#pragma once
// The save of a generated monthly movement report (IMM): the checks of the
// report grid against the stock ledger (the silent correction of a
// difference in the opening balances, the negative closing balances), the
// rule that a month is saved only once it has ended, and the writers of the
// report tables TblIMMs/TblIMM and of the per-programme reports
// TblIMPs/TblIMP with the workflow stages that the save advances.
//
// The grid routines work on the window's grids only. GuardarInformeImm runs
// on the shared connection that the caller holds open, as one transaction.

#include <QDate>
#include <QString>

class ModeloGrilla;

namespace imm {

// Some report row whose "SFM-T" text differs from its "SdoKar" text.
bool ExisteDiferenciaKardex(const ModeloGrilla& imm);
// The difference, a whole number, added to / subtracted from the opening
// balance of the first source whose closing balance is above 0 (S, P, V;
// S when none is). The subtraction also rewrites "SIM-T".
void SumarDiferenciaSaldoInicial(ModeloGrilla& imm, int fila, long long diferencia);
void RestarDiferenciaSaldoInicial(ModeloGrilla& imm, int fila, long long diferencia);
// Every row whose two texts differ, corrected by its opening balance; then
// the totals and closing balances are computed again.
void CorregirDiferenciaKardex(ModeloGrilla& imm);
// Some report row whose "SFM-T" reads below 0.
bool ExisteSaldoFinalNegativo(const ModeloGrilla& imm);

// Whether month `mes` of working year `gestion` has ended by `hoy`.
bool MesFinalizado(int mes, int gestion, const QDate& hoy);

// The keys a save used.
struct ClavesImm {
  long long idImm = 0;
  long long idGestion = 0;
};

// Writes the report in one transaction: stage 8 first when `cerrarGestion`
// (the December report), the header under the next IMMId with the newest
// working year's GesId, the lines (all-zero rows left out), the
// per-programme headers and their lines (rows marked "X" left out), the
// stages 5 → 6, 9 → 10, 10 → 11, and the last-use stamp. A failure leaves
// nothing written and NivelRestriccion as it was; ErrorBaseDatos is thrown.
ClavesImm GuardarInformeImm(const ModeloGrilla& imm, const ModeloGrilla& prg, const ModeloGrilla& imp, int mes,
                            const QString& nombreMes, bool cerrarGestion);

}  // namespace imm
