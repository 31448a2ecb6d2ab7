/*
 * Writes and reads emergency transfers. GuardarTraslado runs inside one Transaccion: it stores the
 * observation, takes the next SalId, writes the TblSalidas header, writes one TblMovimiento row
 * that moves no stock, writes the relation rows, stamps the last use and confirms.
 * ModificarTraslado uses the same Transaccion and observation steps, then updates the editable
 * header columns, clears the lines from both relation tables, rewrites them and appends an audit
 * row. The writers read globals (UltimoId, UltimoIdObservacion, NumeroRegistros) that the helper
 * call just before each read fills, so that order must be kept.
 */
#include "dispensacion/GuardadoTraslado.h"

#include <QVariantList>

#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/LineasUsoRep.h"

namespace dispensacion {

namespace {

// The action text of the audit row that ModificarTraslado appends.
const QString kModificacion = QStringLiteral("Modificación");

// The relation table of the lines, by the source and programme.
bool LineasServicios(int fuente, int programa) {
  // True sends the lines to TblRelSalPre keyed by PreId; false sends them to TblRelSalDia keyed by
  // DiaId.
  return OrigenLineasDocumento(fuente, programa) == OrigenLineas::Servicios;
}

// Every line is written as a new attention (RelNue 1, RelRep 0), with RelNro and RelCos taken as
// the line's own texts; a document without lines writes no relation rows.
void EscribirLineas(long long salId, const DocumentoTraslado& d) {
  const bool servicios = LineasServicios(d.fuente, d.programa);
  const QString tabla = servicios ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia");
  const QString clave = servicios ? QStringLiteral("PreId") : QStringLiteral("DiaId");
  for (const LineaTraslado& l : d.lineas) {
    InsertarFila(tabla, {{QStringLiteral("SalId"), salId},
                         {clave, l.id},
                         {QStringLiteral("RelNue"), 1},
                         {QStringLiteral("RelRep"), 0},
                         {QStringLiteral("RelNro"), l.cantidad},
                         {QStringLiteral("RelCos"), l.monto}});
  }
}

}  // namespace

long long GuardarTraslado(const DocumentoTraslado& d) {
  Transaccion transaccion;
  GuardarObservacion(d.observacion);
  // Fills UltimoId with the highest SalId, read inside the transaction just before the header that
  // uses it; if the highest is 41, the transfer gets 42.
  ObtenerUltimoId(QStringLiteral("SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC"));
  const long long salId = UltimoId + 1;
  const QString fecha = d.fecha.toString(Qt::ISODate);
  // The one document date fills SalFch, SalAte and SalAlt alike. Dispenser, prescriber and kit are
  // 0, SalCos is "0", and ObsId is the key that GuardarObservacion just set.
  InsertarFila(QStringLiteral("TblSalidas"), {{"SalId", salId},
                                              {"SalRre", kSalRreTraslado},
                                              {"SalNro", d.numero},
                                              {"SalTip", kSalTipTraslado},
                                              {"FinId", d.fuente},
                                              {"PrgId", d.programa},
                                              {"BqsId", 0},
                                              {"PacId", d.paciente},
                                              {"DsrId", 0},
                                              {"PsrId", 0},
                                              {"RepId", d.representante},
                                              {"SalAno", d.anios},
                                              {"SalMes", d.meses},
                                              {"SalDia", d.dias},
                                              {"SalTot", d.total},
                                              {"SalCos", QStringLiteral("0")},
                                              {"SalDoc", d.documento},
                                              {"ObsId", UltimoIdObservacion},
                                              {"SalFch", fecha},
                                              {"SalAte", fecha},
                                              {"SalAlt", fecha}});
  // The ledger key is the highest MovId plus one; the row has type 33, SelId and LotId 0 and all
  // quantities and values zero, so no supply balance changes.
  const long long movId = ObtenerUltimoIdMovimiento() + 1;
  InsertarFila(QStringLiteral("TblMovimiento"), {{"MovId", movId},
                                                 {"MvsId", kMvsServicios},
                                                 {"SelId", 0},
                                                 {"FinId", d.fuente},
                                                 {"PrgId", d.programa},
                                                 {"EntId", 0},
                                                 {"PosId", 0},
                                                 {"SalId", salId},
                                                 {"NegId", 0},
                                                 {"MovEnt", 0},
                                                 {"MovPos", 0},
                                                 {"MovSal", 0},
                                                 {"MovNeg", 0},
                                                 {"MovSdo", 0},
                                                 {"MovCos", QStringLiteral("0")},
                                                 {"MovVal", QStringLiteral("0")},
                                                 {"LotId", 0},
                                                 {"MovRec", 0},
                                                 {"MovFch", fecha},
                                                 {"UsuId", UsuarioActual}});
  EscribirLineas(salId, d);
  // Stamped before Confirmar so that the last-use mark commits or rolls back together with the
  // transfer.
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return salId;
}

void ModificarTraslado(const DocumentoTraslado& d) {
  Transaccion transaccion;
  GuardarObservacion(d.observacion);
  // Updates only these columns of the row with SalId d.salId; the date, kinds, source and
  // programme stay as saved.
  ActualizarFilas(QStringLiteral("TblSalidas"),
                  {{"PacId", d.paciente},
                   {"RepId", d.representante},
                   {"SalAno", d.anios},
                   {"SalMes", d.meses},
                   {"SalDia", d.dias},
                   {"SalTot", d.total},
                   {"SalDoc", d.documento},
                   {"ObsId", UltimoIdObservacion}},
                  QStringLiteral("SalId = ?"), {d.salId});
  // Both relation tables are cleared, so the old lines go whichever table holds them;
  // EscribirLineas then writes to the one that the stored source and programme choose.
  EjecutarSql(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?"), {d.salId});
  EjecutarSql(QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?"), {d.salId});
  EscribirLineas(d.salId, d);
  // The audit row takes a fresh modification key and names the transfer subject, the action and
  // the transfer's SalId.
  RegistrarModificacion(int(ObtenerNuevoIdModificacion()), QString::fromUtf8(kNombreTraslado), kModificacion,
                        int(d.salId));
  RegistrarUltimoUso();
  transaccion.Confirmar();
}

int ContarTraslados() {
  // ContarConsulta leaves the count of kind-9 documents in NumeroRegistros, which is returned.
  ContarConsulta(QStringLiteral("SELECT count(*) AS Nro FROM TblSalidas AS a WHERE a.SalRre = ?"), {kSalRreTraslado});
  return NumeroRegistros;
}

PacienteTraslado LeerPacienteTraslado(long long salId) {
  PacienteTraslado p;
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PacId, a.SalAno, a.SalMes, a.SalDia, ifnull(b.PacNom, '') || ' ' || "
                                 "ifnull(b.PacApe, '') || ' ' || ifnull(b.PacApm, ''), b.PacSex, b.PacFch, b.PacSts "
                                 "FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId = ? AND a.PacId = b.PacId"),
                  {salId});
  // No row when the SalId does not exist or its PacId matches no patient; encontrado then stays
  // false.
  if (!q.next()) return p;
  p.encontrado = true;
  p.id = q.value(0).toLongLong();
  p.anios = q.value(1).toInt();
  p.meses = q.value(2).toInt();
  p.dias = q.value(3).toInt();
  // Each name part goes through ifnull, so a missing part leaves a blank instead of nulling the
  // whole name.
  p.nombre = q.value(4).toString();
  p.sexo = q.value(5).toString();
  // Text that is not an ISO date gives an invalid QDate.
  p.nacimiento = QDate::fromString(q.value(6).toString(), Qt::ISODate);
  p.estado = q.value(7).toInt();
  return p;
}

// RelCos is selected twice to fill both amount columns. For services, source and programme are
// bound twice, once for the facility table and once for the national one; for diagnoses only the
// SalId is bound; both sort by name in Spanish order.
ConsultaTraslado ConsultaLineasTraslado(bool servicios, long long salId, int fuente, int programa) {
  if (servicios) {
    return {QStringLiteral("SELECT a.PreId, b.PreCod, c.PreNom, a.RelNro, a.RelCos, a.RelCos "
                           "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                           "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = ? "
                           "AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? ORDER BY ") +
                OrdenEspanol(QStringLiteral("c.PreNom")),
            {salId, fuente, programa, fuente, programa}};
  }
  return {QStringLiteral("SELECT a.DiaId, b.DiaCod, b.DiaNom, a.RelNro, a.RelCos, a.RelCos "
                         "FROM TblRelSalDia AS a, TblDiagnosticos AS b WHERE a.SalId = ? AND a.DiaId = b.DiaId "
                         "ORDER BY ") +
              OrdenEspanol(QStringLiteral("b.DiaNom")),
          {salId}};
}

}  // namespace dispensacion
