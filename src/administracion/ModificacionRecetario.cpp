/*
 * Loads a recorded R/R for correction and saves the corrections. Each reader runs one query bound
 * to the document's key, and the statements for the services and diagnoses grids come with their
 * bound values in marker order. The save opens a Transaccion and then runs its steps in order: it
 * checks the read-only state, that the document still exists and the month's refusal, then writes
 * the observation and then the header. If the source or programme changed it moves the ledger rows
 * and checks for negative balances, then it replaces the relations and records the audit row and
 * last use before confirming. Any refusal returns before Confirmar.
 */
#include "administracion/ModificacionRecetario.h"

#include <QSqlQuery>
#include <QVariant>

#include "catalogos/MantenimientoDatos.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/LecturaRecetario.h"
#include "listas/ListaRecetarios.h"

namespace modificacion_rre {

namespace {

// The FinId of source P, the only source under which the chosen programme is stored and under
// which both relation tables may hold rows.
constexpr int kFuenteP = 2;
const QString kModificacion = QStringLiteral("Modificación");

// A stored date (yyyy-MM-dd, possibly with a time).
QDate FechaGuardada(const QVariant& valor) {
  // Keeps only the first ten characters so a stored time is ignored; a value that does not parse
  // gives an invalid QDate.
  return QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The key comes from the named column of the document's row; the name and data status come from
// the dispensing reader.
PersonaSalida Persona(long long salId, const QString& columna, const dispensacion::PersonaRecetario& p) {
  PersonaSalida s;
  s.id =
      ValorSql(QStringLiteral("SELECT a.%1 FROM TblSalidas AS a WHERE a.SalId = ?").arg(columna), {salId}).toLongLong();
  s.nombre = p.nombre;
  s.estado = p.estado;
  return s;
}

}  // namespace

// ---- Loading ------------------------------------------------------------------------------

PacienteSalida LeerPacienteSalida(long long salId) {
  // Each name part goes through ifnull because in SQLite concatenating a NULL makes the whole name
  // NULL.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PacId, a.SalAno, a.SalMes, a.SalDia, "
                                 "ifnull(b.PacNom, '') || ' ' || ifnull(b.PacApe, '') || ' ' || ifnull(b.PacApm, ''), "
                                 "b.PacSex, b.PacFch, b.PacSts "
                                 "FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId = ? AND a.PacId = b.PacId"),
                  {salId});
  PacienteSalida p;
  // No row, whether the document or its patient is missing, returns the defaults with hallado
  // false.
  if (!q.next()) return p;
  p.hallado = true;
  p.id = q.value(0).toLongLong();
  // The stored age texts read as numbers.
  p.anios = q.value(1).toInt();
  p.meses = q.value(2).toInt();
  p.dias = q.value(3).toInt();
  p.nombre = q.value(4).toString();
  p.sexo = q.value(5).toString();
  p.nacimiento = FechaGuardada(q.value(6));
  p.estado = q.value(7).toInt();
  return p;
}

PersonaSalida LeerPrescriptorSalida(long long salId) {
  return Persona(salId, QStringLiteral("PsrId"), dispensacion::LeerPrescriptorRecetario(salId));
}

PersonaSalida LeerDispensadorSalida(long long salId) {
  return Persona(salId, QStringLiteral("DsrId"), dispensacion::LeerDispensadorRecetario(salId));
}

QString LeerObservacionSalida(long long salId) {
  return ValorSql(QStringLiteral("SELECT b.ObsTxt FROM TblSalidas AS a, TblObservaciones AS b "
                                 "WHERE a.SalId = ? AND a.ObsId = b.ObsId"),
                  {salId})
      .toString();
}

QString ConsultaPrestacionesSalida() {
  // Five markers, in the order SalId, facility FinId and PrgId, then national FinId and PrgId; the
  // national row is joined by code, so a service shows only when both rows belong to the loaded
  // source and programme.
  return QStringLiteral(
      "SELECT b.PreId, b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro, '0' "
      "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
      "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod "
      "AND b.FinId = ? AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? "
      "ORDER BY c.PreNom COLLATE ESPANOL");
}

QVariantList ValoresPrestacionesSalida(long long salId, int fuente, int programa) {
  // Matches the markers of ConsultaPrestacionesSalida, with the source and programme given twice.
  return {salId, fuente, programa, fuente, programa};
}

QString ConsultaDiagnosticosSalida() {
  // One marker, the document's key; the diagnoses are not filtered by source or programme.
  return QStringLiteral(
      "SELECT b.DiaId, b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro, '0' "
      "FROM TblRelSalDia AS a, TblDiagnosticos AS b WHERE a.SalId = ? AND a.DiaId = b.DiaId "
      "ORDER BY b.DiaNom COLLATE ESPANOL");
}

const QString& ConsultaSuministrosSalida() { return dispensacion::SqlSuministrosRecetario(); }

bool CargaConPrestaciones(int fuente, int programa) { return RecetaConPrestaciones(fuente, programa); }

// ---- Saving --------------------------------------------------------------------------------

int ProgramaGuardado(const CorreccionRecetario& c) { return c.fuente == kFuenteP ? c.programa : 0; }

// Only lots that this document moved in TblMovimiento are checked, against the kept balance SkrSdo
// under the given source and programme. With several lots below zero, the first by supply name and
// then lot number is reported.
QString RechazoSaldoNegativo(long long salId, int fuente, int programa) {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT b.SelCod, b.SelNom, c.LotNro FROM TblSaldoKardex AS k "
                     "JOIN TblSeleccion AS b ON b.SelId = k.SelId JOIN TblLotes AS c ON c.LotId = k.LotId "
                     "WHERE k.FinId = ? AND k.PrgId = ? AND k.SkrSdo < 0 AND EXISTS (SELECT 1 FROM TblMovimiento "
                     "AS m WHERE m.SalId = ? AND m.SelId = k.SelId AND m.LotId = k.LotId) "
                     "ORDER BY b.SelNom COLLATE ESPANOL, c.LotNro LIMIT 1"),
      {fuente, programa, salId});
  if (!q.next()) return QString();
  return QStringLiteral("No se puede cambiar la fuente de reposición o el programa de salud: el lote ") +
         q.value(2).toString() + QStringLiteral(" del suministro ") + q.value(0).toString() + QStringLiteral(" (") +
         q.value(1).toString() + QStringLiteral(") quedaría con saldo negativo.");
}

QString GuardarCorreccionRecetario(const CorreccionRecetario& c) {
  // A read-only state refuses before the transaction is opened.
  const QString soloConsulta = MotivoSoloConsulta(QStringLiteral("La modificación"));
  if (!soloConsulta.isEmpty()) return soloConsulta;
  Transaccion t;
  // The document and its month as they stand now: deleted meanwhile, or its
  // month's report saved since it was chosen, refuses with nothing written.
  const QVariant registro =
      ValorSql(QStringLiteral("SELECT a.SalFch FROM TblSalidas AS a WHERE a.SalId = ?"), {c.salida});
  // No row or a NULL date means the document was deleted after it was chosen.
  if (!registro.isValid() || registro.isNull())
    return QStringLiteral("El recetario/recibo ya no existe: no se modificó.");
  // The month is taken from the stored date, not from the edited attendance date.
  const QString informe = listas::RechazoCorreccionRecetario(FechaGuardada(registro).month(), false);
  if (!informe.isEmpty()) return informe;

  const int programa = ProgramaGuardado(c);
  // Runs before the header update, which stores UltimoIdObservacion as ObsId.
  GuardarObservacion(c.observacion);
  ActualizarFilas(QStringLiteral("TblSalidas"),
                  {{QStringLiteral("FinId"), c.fuente},
                   {QStringLiteral("PrgId"), programa},
                   {QStringLiteral("PacId"), c.paciente},
                   {QStringLiteral("DsrId"), c.dispensador},
                   {QStringLiteral("PsrId"), c.prescriptor},
                   {QStringLiteral("SalAno"), c.anios},
                   {QStringLiteral("SalMes"), c.meses},
                   {QStringLiteral("SalDia"), c.dias},
                   {QStringLiteral("SalDoc"), c.documento},
                   {QStringLiteral("ObsId"), UltimoIdObservacion},
                   {QStringLiteral("SalRre"), c.tipo},
                   {QStringLiteral("SalAte"), FormatearFechaSql(c.atencion)},
                   {QStringLiteral("SalAlt"), FormatearFechaSql(c.tipo == kRecetaInternacion ? c.alta : c.atencion)}},
                  QStringLiteral("SalId = ?"), {c.salida});

  // The ledger rows follow the new source and programme; their quantities,
  // costs and values, and the kits' ledger, stay as they are.
  if (c.fuente != c.fuenteCargada || programa != c.programaCargado) {
    // Only the source and programme change; the negative-balance check runs after this update, as
    // RechazoSaldoNegativo requires, and a refusal returns before Confirmar.
    ActualizarFilas(QStringLiteral("TblMovimiento"),
                    {{QStringLiteral("FinId"), c.fuente}, {QStringLiteral("PrgId"), programa}},
                    QStringLiteral("SalId = ?"), {c.salida});
    const QString negativo = RechazoSaldoNegativo(c.salida, c.fuente, programa);
    if (!negativo.isEmpty()) return negativo;
  }

  // The relations of the loaded source go; the grid's rows go to the table
  // of the new one.
  if (c.fuenteCargada == 1 || c.fuenteCargada == kFuenteP)
    EjecutarSql(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?"), {c.salida});
  // Source 1 keeps services and source 3 diagnoses; under P either may exist, so both are cleared.
  if (c.fuenteCargada == 3 || c.fuenteCargada == kFuenteP)
    EjecutarSql(QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?"), {c.salida});
  // Only the total and the grid's relations are needed to write the new service or diagnosis rows;
  // which table they go to follows the new source and programme.
  Receta receta;
  receta.total = c.total;
  receta.relaciones = c.relaciones;
  if (RecetaConPrestaciones(c.fuente, programa))
    GuardarPrestacionesSalida(receta, c.salida);
  else
    GuardarDiagnosticosSalida(receta, c.salida);

  // The audit row takes a key read inside the transaction and names the document's key as the
  // changed record.
  RegistrarModificacion(static_cast<int>(ObtenerNuevoIdModificacion()), kNombreAuditoria, kModificacion,
                        static_cast<int>(c.salida));
  RegistrarUltimoUso();
  t.Confirmar();
  return QString();
}

}  // namespace modificacion_rre
