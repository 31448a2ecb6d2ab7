/*
 * Turns the grids of a prescription/receipt (R/R) window into rows, and saves an R/R as one
 * transaction. LeerLineasReceta and LeerRelacionesReceta read the grids from row 1 into the
 * Receta's lines and relations. Inside one Transaccion, GuardarReceta then writes the observation,
 * the TblSalidas header, the pharmacy ledger, lot inactivations, relation rows and the
 * community-kit ledger. It then records the stage, the pending-sync marks, the removal of an
 * imported prescription and the last-use stamp, in that order. The prescription store is attached
 * around the transaction only for an imported prescription. RevisarSaldoBotiquinReceta checks kit
 * balances on its own UnidadTrabajo and returns a message rather than throwing.
 */
#include "dispensacion/GuardadoReceta.h"

#include <QHash>
#include <QSqlError>

#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"
#include "plataforma/ModeloGrilla.h"
#include "plataforma/TextosError.h"

namespace {

namespace cr = columnas_receta;
namespace cd = columnas_diagnostico;

// The movement type of an R/R's ledger rows: dispensed at the pharmacy, or
// discharged at a community kit.
constexpr int kMovimientoFarmacia = 30;
constexpr int kMovimientoBotiquin = 31;
// The kind of R/R (internment) whose discharge date is its own.
constexpr int kInternacion = 2;

// Turns every comma into a point, so a cost such as "2,50" is stored as "2.50".
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

// A balance times a cost, as the ledgers keep values.
QString TextoValor(long long saldo, const QString& costo) {
  // For example, a balance of 40 and a cost read as 2.5 give 100. TextoReal writes that number,
  // and ConPunto turns any comma into a point.
  return ConPunto(TextoReal(static_cast<double>(saldo) * LeerCosto(costo)));
}

// Any kit id above 0 makes the main ledger rows type 31, otherwise 30. The kit ledger always uses
// 31.
int MovimientoReceta(const Receta& r) { return r.botiquin > 0 ? kMovimientoBotiquin : kMovimientoFarmacia; }

// The prescription store's name on the live connection during a save.
const QString kAliasPrescripcion = QStringLiteral("soaps");
const QString kPrescripcionNoPendiente = QStringLiteral(
    "La prescripción importada ya no está en la lista de prescripciones pendientes: ya fue registrada en otro "
    "recetario/recibo o fue eliminada de la lista. Cancele este recetario/recibo.");

// The prescription store attached for the life of the guard, when asked.
class AlmacenPrescripcionAdjunto {
 public:
  // A failed attach throws PrescripcionRechazada with the reason AdjuntarBasePrescripcion gave.
  // Because the constructor throws, the destructor never runs, and no detach is tried for a store
  // that was never attached.
  explicit AlmacenPrescripcionAdjunto(bool adjuntar) : adjunto_(adjuntar) {
    QString motivo;
    if (adjunto_ && !AdjuntarBasePrescripcion(kAliasPrescripcion, &motivo)) throw PrescripcionRechazada(motivo);
  }
  // Detaches only when the constructor was asked to attach.
  ~AlmacenPrescripcionAdjunto() {
    if (adjunto_) SepararBase(kAliasPrescripcion);
  }
  // Copies are forbidden, so the store is detached exactly once per guard.
  AlmacenPrescripcionAdjunto(const AlmacenPrescripcionAdjunto&) = delete;
  AlmacenPrescripcionAdjunto& operator=(const AlmacenPrescripcionAdjunto&) = delete;

 private:
  bool adjunto_;
};

void GuardarRelaciones(const Receta& r, long long salida, const QString& tabla, const QString& clave) {
  // The total shared evenly among the rows, the same value on each.
  const QString costo = r.relaciones.isEmpty()
                            ? QStringLiteral("0.00")
                            : FormatearNumero(ValorNumerico(TotalReceta(r.total)) / double(r.relaciones.size()), 2);
  PuntoGuardado punto;
  for (const RelacionReceta& rel : r.relaciones) {
    InsertarFila(tabla, {{QStringLiteral("SalId"), salida},
                         {clave, rel.id},
                         {QStringLiteral("RelNue"), rel.nueva ? 1 : 0},
                         {QStringLiteral("RelRep"), rel.nueva ? 0 : 1},
                         {QStringLiteral("RelNro"), rel.numero},
                         {QStringLiteral("RelCos"), costo}});
  }
  punto.Confirmar();
}

}  // namespace

// Ids and lots are rounded to the nearest whole number; quantities are truncated by int(). The
// cost stays text. agotaLote holds only when the column reads exactly 1.
QList<LineaReceta> LeerLineasReceta(const ModeloGrilla& g) {
  QList<LineaReceta> lineas;
  for (int fila = 1; fila < g.Filas(); ++fila) {
    LineaReceta l;
    l.suministro = qRound64(ValorNumerico(g.Texto(fila, cr::kSuministro)));
    l.recetado = int(ValorNumerico(g.Texto(fila, cr::kRecetado)));
    l.dispensado = int(ValorNumerico(g.Texto(fila, cr::kDispensado)));
    l.costo = g.Texto(fila, cr::kCosto);
    l.lote = qRound64(ValorNumerico(g.Texto(fila, cr::kLote)));
    l.agotaLote = ValorNumerico(g.Texto(fila, cr::kAgotaLote)) == 1;
    lineas.append(l);
  }
  return lineas;
}

// Any text other than ModeloGrilla's empty-box marker, including an empty cell, counts as a new
// relation.
QList<RelacionReceta> LeerRelacionesReceta(const ModeloGrilla& g) {
  QList<RelacionReceta> relaciones;
  for (int fila = 1; fila < g.Filas(); ++fila) {
    RelacionReceta r;
    r.id = qRound64(ValorNumerico(g.Texto(fila, cd::kId)));
    r.nueva = g.Texto(fila, cd::kNueva) != QString(ModeloGrilla::kCasillaVacia);
    r.numero = int(ValorNumerico(g.Texto(fila, cd::kNumero)));
    relaciones.append(r);
  }
  return relaciones;
}

// Text that is not a strict number counts as 0, so an empty total is saved as 0 with two decimals.
QString TotalReceta(const QString& mostrado) { return FormatearNumero(LeerNumeroEstricto(mostrado).value_or(0.0), 2); }

// Source 1 always writes services. Source 2 writes services only when its programme has a service
// code. Every other source writes diagnoses.
bool RecetaConPrestaciones(int fuente, int programa) {
  if (fuente == 1) return true;
  if (fuente == 2) return ExistePrestacionProgramaCodigo(programa, false);
  return false;
}

// ---- Writers ------------------------------------------------------------------------------

void GuardarSalida(const Receta& r, long long salida) {
  // SalCos gets the total only when costoEsTotal holds, otherwise "0". SalAlt uses the discharge
  // date only for internment (tipo 2), and every other kind repeats the attention date.
  const QString total = TotalReceta(r.total);
  InsertarFila(QStringLiteral("TblSalidas"),
               {{QStringLiteral("SalId"), salida},
                {QStringLiteral("SalRre"), r.tipo},
                {QStringLiteral("SalNro"), int(ValorNumerico(r.numero))},
                {QStringLiteral("SalTip"), r.tipoSalida},
                {QStringLiteral("FinId"), r.fuente},
                {QStringLiteral("PrgId"), r.programa},
                {QStringLiteral("BqsId"), r.botiquin},
                {QStringLiteral("PacId"), r.paciente},
                {QStringLiteral("DsrId"), r.dispensador},
                {QStringLiteral("PsrId"), r.prescriptor},
                {QStringLiteral("RepId"), 0},
                {QStringLiteral("SalAno"), r.anios},
                {QStringLiteral("SalMes"), r.meses},
                {QStringLiteral("SalDia"), r.dias},
                {QStringLiteral("SalTot"), total},
                {QStringLiteral("SalCos"), r.costoEsTotal ? total : QStringLiteral("0")},
                {QStringLiteral("SalDoc"), r.documento},
                {QStringLiteral("ObsId"), UltimoIdObservacion},
                {QStringLiteral("SalFch"), FormatearFechaSql(r.fecha)},
                {QStringLiteral("SalAte"), FormatearFechaSql(r.atencion)},
                {QStringLiteral("SalAlt"), FormatearFechaSql(r.tipo == kInternacion ? r.alta : r.atencion)}});
}

// movId starts at the last id and is incremented before each insert, so the first row gets last +
// 1.
void GuardarMovimientos(const Receta& r, long long salida) {
  PuntoGuardado punto;
  long long movId = ObtenerUltimoIdMovimiento();
  const auto fila = [&](long long suministro, int dispensado, long long saldo, const QString& costo,
                        const QString& valor, long long lote, int recetado) {
    InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), ++movId},
                                                   {QStringLiteral("MvsId"), MovimientoReceta(r)},
                                                   {QStringLiteral("SelId"), suministro},
                                                   {QStringLiteral("FinId"), r.fuente},
                                                   {QStringLiteral("PrgId"), r.programa},
                                                   {QStringLiteral("EntId"), 0},
                                                   {QStringLiteral("PosId"), 0},
                                                   {QStringLiteral("SalId"), salida},
                                                   {QStringLiteral("NegId"), 0},
                                                   {QStringLiteral("MovEnt"), 0},
                                                   {QStringLiteral("MovPos"), 0},
                                                   {QStringLiteral("MovSal"), dispensado},
                                                   {QStringLiteral("MovNeg"), 0},
                                                   {QStringLiteral("MovSdo"), saldo},
                                                   {QStringLiteral("MovCos"), costo},
                                                   {QStringLiteral("MovVal"), valor},
                                                   {QStringLiteral("LotId"), lote},
                                                   {QStringLiteral("MovRec"), recetado},
                                                   {QStringLiteral("MovFch"), FormatearFechaSql(r.fecha)},
                                                   {QStringLiteral("UsuId"), UsuarioActual}});
  };
  if (r.lineas.isEmpty()) {
    // An R/R without supplies still leaves its one ledger row.
    fila(0, 0, 0, QStringLiteral("0"), QStringLiteral("0"), 0, 0);
  }
  for (const LineaReceta& l : r.lineas) {
    // Read after the rows of this R/R already written: two lines of one
    // supply chain their balances.
    const long long saldo = ObtenerSaldoSuministro(int(l.suministro), false) - l.dispensado;
    fila(l.suministro, l.dispensado, saldo, ConPunto(l.costo), TextoValor(saldo, l.costo), l.lote, l.recetado);
  }
  punto.Confirmar();
}

// Only lines flagged as emptying their lot, and with a lot id above 0, inactivate a lot.
void InactivarLotesAgotados(const Receta& r) {
  PuntoGuardado punto;
  for (const LineaReceta& l : r.lineas) {
    if (l.agotaLote && l.lote > 0) InactivarLote(int(l.lote));
  }
  punto.Confirmar();
}

// Service relations are keyed by PreId in TblRelSalPre; diagnoses use DiaId in TblRelSalDia.
void GuardarPrestacionesSalida(const Receta& r, long long salida) {
  GuardarRelaciones(r, salida, QStringLiteral("TblRelSalPre"), QStringLiteral("PreId"));
}

void GuardarDiagnosticosSalida(const Receta& r, long long salida) {
  GuardarRelaciones(r, salida, QStringLiteral("TblRelSalDia"), QStringLiteral("DiaId"));
}

// Mirrors GuardarMovimientos with its own id sequence and kit balance, the kit id in BqsId and
// always type 31. An R/R without lines still writes one zero row here too.
void GuardarMovimientosBotiquin(const Receta& r, long long salida) {
  PuntoGuardado punto;
  long long mvbId = ObtenerUltimoIdMovimientoBot();
  const auto fila = [&](long long suministro, int dispensado, long long saldo, const QString& costo,
                        const QString& valor, long long lote, int recetado) {
    InsertarFila(QStringLiteral("TblMovimientoBot"), {{QStringLiteral("MvbId"), ++mvbId},
                                                      {QStringLiteral("MvsId"), kMovimientoBotiquin},
                                                      {QStringLiteral("SelId"), suministro},
                                                      {QStringLiteral("FinId"), r.fuente},
                                                      {QStringLiteral("PrgId"), r.programa},
                                                      {QStringLiteral("BqsId"), r.botiquin},
                                                      {QStringLiteral("BotId"), 0},
                                                      {QStringLiteral("SalId"), salida},
                                                      {QStringLiteral("PosId"), 0},
                                                      {QStringLiteral("NegId"), 0},
                                                      {QStringLiteral("MvbBot"), 0},
                                                      {QStringLiteral("MvbSal"), dispensado},
                                                      {QStringLiteral("MvbPos"), 0},
                                                      {QStringLiteral("MvbNeg"), 0},
                                                      {QStringLiteral("MvbSdo"), saldo},
                                                      {QStringLiteral("MvbCos"), costo},
                                                      {QStringLiteral("MvbVal"), valor},
                                                      {QStringLiteral("LotId"), lote},
                                                      {QStringLiteral("MvbRec"), recetado},
                                                      {QStringLiteral("MvbFch"), FormatearFechaSql(r.fecha)},
                                                      {QStringLiteral("UsuId"), UsuarioActual}});
  };
  if (r.lineas.isEmpty()) fila(0, 0, 0, QStringLiteral("0"), QStringLiteral("0"), 0, 0);
  for (const LineaReceta& l : r.lineas) {
    const long long saldo = ObtenerSaldoBotiquines(int(l.suministro), false) - l.dispensado;
    fila(l.suministro, l.dispensado, saldo, ConPunto(l.costo), TextoValor(saldo, l.costo), l.lote, l.recetado);
  }
  punto.Confirmar();
}

// Every line marks its supply, so a supply that appears on two lines is marked twice.
void MarcarSuministrosPendientes(const Receta& r) {
  for (const LineaReceta& l : r.lineas) MarcarSincronizacionPendiente(l.suministro);
}

void RetirarPrescripcionImportada(long long receta) {
  // The header first: when it is gone, the prescription is no longer
  // pending and the R/R must not be saved a second time.
  const QSqlQuery q =
      EjecutarSql(QStringLiteral("DELETE FROM %1.TblReceta WHERE RecId = ?").arg(kAliasPrescripcion), {receta});
  // No header deleted means the prescription is no longer pending. The throw skips Confirmar, so
  // none of this R/R's rows are kept.
  if (q.numRowsAffected() < 1) throw PrescripcionRechazada(kPrescripcionNoPendiente);
  // The line rows of both tables go next; how many rows they delete is not checked.
  for (const char* tabla : {"TblPrestaciones", "TblSuministros"}) {
    EjecutarSql(QStringLiteral("DELETE FROM %1.%2 WHERE RecId = ?").arg(kAliasPrescripcion, QLatin1String(tabla)),
                {receta});
  }
}

long long GuardarReceta(const Receta& r, const QString& observacion) {
  // A failure leaves the stage in memory as it was, like the database.
  const int nivelPrevio = NivelRestriccion;
  // Attached before the transaction begins (SQLite attaches outside one)
  // and detached once it has ended, committed or rolled back.
  AlmacenPrescripcionAdjunto almacen(r.prescripcion > 0);
  try {
    Transaccion t;
    GuardarObservacion(observacion);
    const long long salida = ObtenerNuevoIdSalida();
    GuardarSalida(r, salida);
    GuardarMovimientos(r, salida);
    InactivarLotesAgotados(r);
    // Relations go to exactly one table, chosen by source and programme.
    if (RecetaConPrestaciones(r.fuente, r.programa))
      GuardarPrestacionesSalida(r, salida);
    else
      GuardarDiagnosticosSalida(r, salida);
    // Only an R/R charged to a community kit writes the second ledger.
    if (r.botiquin > 0) GuardarMovimientosBotiquin(r, salida);
    // This save advances only from stage 4 to 5 and from 9 to 10. Any other level is left as it
    // is.
    if (NivelRestriccion == 4) RegistrarRestriccion(5);
    if (NivelRestriccion == 9) RegistrarRestriccion(10);
    MarcarSuministrosPendientes(r);
    // Removal comes after all of this R/R's rows are written, still inside the transaction.
    if (r.prescripcion > 0) RetirarPrescripcionImportada(r.prescripcion);
    RegistrarUltimoUso();
    t.Confirmar();
    return salida;
  } catch (...) {
    NivelRestriccion = nivelPrevio;
    throw;
  }
}

// ---- Checks and the prescription store ------------------------------------------------------

int ObtenerSaldoBotiquinReceta(int botiquin, long long suministro, bool abrir) {
  UnidadTrabajo unidad(abrir);
  return ValorSql(QStringLiteral("SELECT ") + SumaSaldoBotiquin() +
                      QStringLiteral(" AS Sdo FROM TblMovimientoBot AS a WHERE a.BqsId = ? AND a.SelId = ?"),
                  {botiquin, suministro})
      .toInt();
}

// Returns an empty text when there is no kit or every balance is enough. Otherwise it returns the
// message for the first supply that falls short.
QString RevisarSaldoBotiquinReceta(const Receta& r, const QStringList& nombres, const QString& botiquin) {
  if (r.botiquin <= 0) return QString();
  QHash<long long, long long> cantidades;
  // Quantities are summed per supply, so two lines of supply 12 with 3 and 4 ask for 7 against its
  // balance.
  for (const LineaReceta& l : r.lineas) cantidades[l.suministro] += l.dispensado;
  // One unit of work covers all the balance queries, each of which passes false.
  UnidadTrabajo unidad(true);
  QHash<long long, bool> vistos;
  for (qsizetype i = 0; i < r.lineas.size(); ++i) {
    const long long suministro = r.lineas.at(i).suministro;
    // Each supply is checked once, at its first line. A supply whose total is 0 or less is
    // skipped.
    if (vistos.contains(suministro) || cantidades.value(suministro) <= 0) continue;
    vistos.insert(suministro, true);
    const int saldo = ObtenerSaldoBotiquinReceta(r.botiquin, suministro, false);
    // For example, 7 asked against a balance of 6 fails. The message names the supply's first line
    // through nombres.value(i), which gives an empty name when the list is shorter.
    if (cantidades.value(suministro) > saldo) {
      return QStringLiteral("El botiquín (") + botiquin +
             QStringLiteral(") no tiene saldo suficiente del suministro (") + nombres.value(i) +
             QStringLiteral("): su saldo es ") + QString::number(saldo) + QStringLiteral(".");
    }
  }
  return QString();
}
