/*
 * Checks and saves the monthly movement report grid. The ledger checks compare each report row's
 * closing total with its ledger balance. CorregirDiferenciaKardex pushes each difference, rounded,
 * into a single opening-balance cell and then recomputes totals through CalcularTotalesImm, so the
 * closing balances follow. GuardarInformeImm writes the header, lines, programme headers and
 * programme lines from three grids inside one Transaccion, advances the stage flags, and restores
 * the global NivelRestriccion if any step throws.
 */
#include "informes/GuardadoImm.h"

#include <cmath>

#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionImm.h"
#include "plataforma/Grilla.h"

namespace imm {

namespace {

// Columns 5 to 26 of a row that holds nothing: twenty-two "0".
const QString kFilaCero = QString(22, QLatin1Char('0'));

// The opening-balance column that a difference goes to: the first source
// whose closing balance is above 0, else S.
int ColumnaAjuste(const ModeloGrilla& imm, int fila) {
  // Scans the S, P, V closing columns in order and returns the opening column at the same offset.
  // With closing S at 0 and P at 12, the difference goes to the P opening balance even if V is
  // also above 0; with all three at 0 or below, S takes it.
  for (int f = 0; f < 3; ++f) {
    if (ValorCelda(imm, fila, kSfmS + f) > 0) return kSimS + f;
  }
  return kSimS;
}

// Rounded to the nearest whole number, halves to the even one.
long long Redondear(double valor) { return static_cast<long long>(std::nearbyint(valor)); }

}  // namespace

bool ExisteDiferenciaKardex(const ModeloGrilla& imm) {
  // Row 0 is skipped. The cells are compared as texts, so any differing spelling of the same value
  // also counts as a difference.
  for (int fila = 1; fila < imm.Filas(); ++fila) {
    if (imm.Texto(fila, kSfmT) != imm.Texto(fila, kSdoKar)) return true;
  }
  return false;
}

void SumarDiferenciaSaldoInicial(ModeloGrilla& imm, int fila, long long diferencia) {
  const int c = ColumnaAjuste(imm, fila);
  // Only the one opening cell changes here; SIM-T is left for CalcularTotalesImm, which
  // CorregirDiferenciaKardex runs afterwards.
  imm.FijarTexto(fila, c, TextoNumero(ValorCelda(imm, fila, c) + double(diferencia)));
}

void RestarDiferenciaSaldoInicial(ModeloGrilla& imm, int fila, long long diferencia) {
  const int c = ColumnaAjuste(imm, fila);
  imm.FijarTexto(fila, c, TextoNumero(ValorCelda(imm, fila, c) - double(diferencia)));
  // SIM-T is rebuilt as S + P + V so it agrees with the lowered cell before any total is
  // recomputed.
  imm.FijarTexto(
      fila, kSimT,
      TextoNumero(ValorCelda(imm, fila, kSimS) + ValorCelda(imm, fila, kSimP) + ValorCelda(imm, fila, kSimV)));
}

void CorregirDiferenciaKardex(ModeloGrilla& imm) {
  for (int fila = 1; fila < imm.Filas(); ++fila) {
    if (imm.Texto(fila, kSfmT) == imm.Texto(fila, kSdoKar)) continue;
    const double kardex = ValorCelda(imm, fila, kSdoKar);
    const double total = ValorCelda(imm, fila, kSfmT);
    // Example: ledger 120 against SFM-T 117.6 gives Redondear(2.4) = 2 added to the opening
    // balance; SFM-T 130 against ledger 127 gives 3 subtracted. The difference is passed as a
    // non-negative whole number and the direction is chosen here.
    if (kardex > total) {
      SumarDiferenciaSaldoInicial(imm, fila, Redondear(kardex - total));
    } else {
      RestarDiferenciaSaldoInicial(imm, fila, Redondear(total - kardex));
    }
  }
  // Recomputed once after all rows so the corrected openings reach SFM-T.
  CalcularTotalesImm(imm);
}

bool ExisteSaldoFinalNegativo(const ModeloGrilla& imm) {
  for (int fila = 1; fila < imm.Filas(); ++fila) {
    if (ValorCelda(imm, fila, kSfmT) < 0) return true;
  }
  return false;
}

bool MesFinalizado(int mes, int gestion, const QDate& hoy) {
  // Any day in an earlier year leaves the month open. Within the year itself, month mes has ended
  // only once hoy is in a later month: hoy in month 3 leaves mes 3 open, and month 4 closes it. In
  // any later year every month has ended.
  if (hoy.year() < gestion) return false;
  if (hoy.year() == gestion && hoy.month() <= mes) return false;
  return true;
}

ClavesImm GuardarInformeImm(const ModeloGrilla& imm, const ModeloGrilla& prg, const ModeloGrilla& imp, int mes,
                            const QString& nombreMes, bool cerrarGestion) {
  // RegistrarRestriccion changes NivelRestriccion during the save. The value is kept so the catch
  // can restore it when any step throws; otherwise it would disagree with the rolled-back stage
  // rows.
  const int nivelAntes = NivelRestriccion;
  try {
    Transaccion t;
    // The year is closed before its report rows are written, in the same
    // transaction: no closed year without its report.
    if (cerrarGestion) RegistrarRestriccion(8);
    ClavesImm claves;
    claves.idGestion = ObtenerUltimoIdGestion();
    ObtenerUltimoId(QStringLiteral("SELECT a.IMMId AS Id FROM TblIMMs AS a ORDER BY 1 DESC LIMIT 1"));
    // The new key is one above the highest IMMId read into UltimoId.
    claves.idImm = UltimoId + 1;

    // GuardarCabeceraImm
    InsertarFila(QStringLiteral("TblIMMs"), {{QStringLiteral("IMMId"), claves.idImm},
                                             {QStringLiteral("IMMNro"), mes},
                                             {QStringLiteral("IMMMes"), nombreMes},
                                             {QStringLiteral("GesId"), claves.idGestion}});
    // GuardarDetalleImm: the opening balance and the four movements by
    // source; totals and closing balances are computed by every reader.
    static const char* const kCampos[] = {"IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS", "IMMRMP",
                                          "IMMRMV", "IMMCMS", "IMMCMP", "IMMCMV", "IMMAPS",
                                          "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"};
    // Paired by index with kCampos: field i takes grid column kColumnas[i], so IMMSMS reads column
    // 5 and IMMRMS column 9. Columns 8, 12 and 16 are never written.
    static const int kColumnas[] = {5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20, 21, 22};
    for (int fila = 1; fila < imm.Filas(); ++fila) {
      QString unido;
      for (int c = kSimS; c <= kSfmT; ++c) unido += imm.Texto(fila, c);
      // Every one of the 22 cells must read exactly "0" for the row to be skipped; a cell such as
      // "0.00" makes the row stored.
      if (unido == kFilaCero) continue;
      CamposSql campos{{QStringLiteral("IMMId"), claves.idImm}, {QStringLiteral("SelId"), imm.Texto(fila, kSelId)}};
      for (int i = 0; i < 15; ++i) campos.append({QString::fromLatin1(kCampos[i]), imm.Texto(fila, kColumnas[i])});
      InsertarFila(QStringLiteral("TblIMM"), campos);
    }
    // GuardarCabecerasImp
    for (int fila = 1; fila < prg.Filas(); ++fila) {
      // Programme keys are taken as they stand from column 0 of the programme grid; none is
      // computed here.
      InsertarFila(QStringLiteral("TblIMPs"), {{QStringLiteral("IMPId"), prg.Texto(fila, 0)},
                                               {QStringLiteral("PrgId"), prg.Texto(fila, 1)},
                                               {QStringLiteral("IMPNro"), mes},
                                               {QStringLiteral("IMPMes"), nombreMes},
                                               {QStringLiteral("GesId"), claves.idGestion}});
    }
    // GuardarDetalleImp
    for (int fila = 1; fila < imp.Filas(); ++fila) {
      if (imp.Texto(fila, kDif) == kMarcaFila) continue;
      InsertarFila(QStringLiteral("TblIMP"), {{QStringLiteral("IMPId"), imp.Texto(fila, kImpId)},
                                              {QStringLiteral("SelId"), imp.Texto(fila, kImpSelId)},
                                              {QStringLiteral("IMPSM"), imp.Texto(fila, kImpSM)},
                                              {QStringLiteral("IMPRM"), imp.Texto(fila, kImpRM)},
                                              {QStringLiteral("IMPCM"), imp.Texto(fila, kImpCM)},
                                              {QStringLiteral("IMPAP"), imp.Texto(fila, kImpAP)},
                                              {QStringLiteral("IMPAN"), imp.Texto(fila, kImpAN)}});
    }
    // Each test reads the stage the previous one left: 9 goes on to 11.
    if (NivelRestriccion == 5) RegistrarRestriccion(6);
    // A stage of 5 becomes 6 only, since 6 matches none of the later tests. A stage of 10 on entry
    // becomes 11.
    if (NivelRestriccion == 9) RegistrarRestriccion(10);
    if (NivelRestriccion == 10) RegistrarRestriccion(11);
    // Written inside the same transaction, so a failure removes the stamp together with the
    // report.
    RegistrarUltimoUso();
    t.Confirmar();
    return claves;
  } catch (...) {
    NivelRestriccion = nivelAntes;
    throw;
  }
}

}  // namespace imm
