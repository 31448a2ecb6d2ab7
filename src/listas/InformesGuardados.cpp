/*
 * Deletes saved reports and other listed documents, each kind as one Transaccion that is confirmed
 * only after its last statement returns. It also maps a closing month to its quarter and a quarter
 * to its ordinal. The four plain kinds share EliminarConLineas. The IMM and CPT deletions also
 * clear the same period's per-programme reports, found through TblGestion by the year's number,
 * and the IMM one may record a workflow stage before confirming.
 */
#include "listas/InformesGuardados.h"

#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace listas {

namespace {

// The stage reached once the twelve IMM of a year are saved, and the one a
// year falls back to when December's IMM is deleted with fewer listed.
constexpr int kNivelDiciembre = 8;
constexpr int kNivelDoceImm = 11;
constexpr int kNivelMenosImm = 6;
constexpr int kDiciembre = 12;

// A header and its lines, the lines first, in one transaction.
void EliminarConLineas(const QString& lineas, const QString& cabecera, const QString& campo, long long id) {
  // Table and field names are pasted into the text, so only literals belong there; the key alone
  // is bound.
  Transaccion transaccion;
  EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(lineas, campo), {id});
  EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(cabecera, campo), {id});
  transaccion.Confirmar();
}

}  // namespace

void EliminarImm(long long id, int mes, int gestion, bool doceListados) {
  const int nivelAnterior = NivelRestriccion;
  try {
    Transaccion transaccion;
    EjecutarSql(QStringLiteral("DELETE FROM TblIMM WHERE IMMId = ?"), {id});
    EjecutarSql(QStringLiteral("DELETE FROM TblIMMs WHERE IMMId = ?"), {id});
    // These lines are found through their headers in TblIMPs, so they must go first: with the
    // headers deleted the subquery would match nothing and the lines would stay.
    EjecutarSql(QStringLiteral("DELETE FROM TblIMP WHERE IMPId IN (SELECT a.IMPId FROM TblIMPs AS a "
                               "JOIN TblGestion AS b ON a.GesId = b.GesId WHERE a.IMPNro = ? AND b.GesNro = ?)"),
                {mes, gestion});
    EjecutarSql(QStringLiteral("DELETE FROM TblIMPs WHERE IMPNro = ? "
                               "AND GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro = ?)"),
                {mes, gestion});
    // Example: December's IMM deleted at stage 8 records 11 with twelve listed, else 6; another
    // month or stage records nothing.
    if (mes == kDiciembre && NivelRestriccion == kNivelDiciembre)
      RegistrarRestriccion(doceListados ? kNivelDoceImm : kNivelMenosImm);
    transaccion.Confirmar();
  } catch (...) {
    // Puts back the stage read before the transaction, whatever RegistrarRestriccion left, then
    // lets the caller report the error.
    NivelRestriccion = nivelAnterior;
    throw;
  }
}

void EliminarCpt(long long id, int trimestre, int gestion) {
  Transaccion transaccion;
  EjecutarSql(QStringLiteral("DELETE FROM TblCPT WHERE CPTId = ?"), {id});
  EjecutarSql(QStringLiteral("DELETE FROM TblCPTs WHERE CPTId = ?"), {id});
  EjecutarSql(QStringLiteral("DELETE FROM TblCPP WHERE CPPId IN (SELECT a.CPPId FROM TblCPPs AS a "
                             "JOIN TblGestion AS b ON a.GesId = b.GesId WHERE a.CPPNro = ? AND b.GesNro = ?)"),
              {trimestre, gestion});
  EjecutarSql(QStringLiteral("DELETE FROM TblCPPs WHERE CPPNro = ? "
                             "AND GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro = ?)"),
              {trimestre, gestion});
  transaccion.Confirmar();
}

void EliminarRps(long long id) {
  EliminarConLineas(QStringLiteral("TblFOPO"), QStringLiteral("TblFOPOs"), QStringLiteral("FOPOId"), id);
}

void EliminarControlSaldos(long long id) {
  EliminarConLineas(QStringLiteral("TblSaldo"), QStringLiteral("TblSaldos"), QStringLiteral("SalId"), id);
}

void EliminarProgramacion(long long id) {
  EliminarConLineas(QStringLiteral("TblProgramacion"), QStringLiteral("TblProgramaciones"), QStringLiteral("PgsId"),
                    id);
}

void EliminarCotizacion(long long id) {
  EliminarConLineas(QStringLiteral("TblCotizacion"), QStringLiteral("TblCotizaciones"), QStringLiteral("CotId"), id);
}

// Example: 6 gives 2 and 12 gives 4; 7, 0 and 15 give 0.
int TrimestreCierre(int mes) { return mes >= 3 && mes <= 12 && mes % 3 == 0 ? mes / 3 : 0; }

QString OrdinalTrimestre(int trimestre) {
  static const QString ordinales[] = {QStringLiteral("primer"), QStringLiteral("segundo"), QStringLiteral("tercer"),
                                      QStringLiteral("cuarto")};
  return trimestre >= 1 && trimestre <= 4 ? ordinales[trimestre - 1] : QString();
}

}  // namespace listas
