/*
 * Reads prescription data: counts of outgoing documents, whether a document number is taken, a
 * dispenser's name and state, and the supply codes related to a service along with the first
 * selection row for a code. Only ExisteDocumentoReceta can open the connection itself, through
 * UnidadTrabajo. A lookup that finds no row returns a default-built result instead of failing.
 */
#include "dispensacion/DatosReceta.h"

#include <QSqlQuery>

#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

int ContarSalidas() { return ValorSql(QStringLiteral("SELECT count(*) AS Nro FROM TblSalidas")).toInt(); }

int ContarSalidasTipo(int tipo) {
  // Only rows with SalId above 0 are counted, so rows keyed 0 or below are left out, unlike in
  // ContarSalidas.
  return ValorSql(QStringLiteral("SELECT count(*) AS Nro FROM TblSalidas AS a WHERE a.SalRre = ? AND a.SalId > 0"),
                  {tipo})
      .toInt();
}

bool ExisteDocumentoReceta(int tipo, const QString& numero, bool abrir) {
  // With `abrir` true, the connection is opened here and closed when `unidad` leaves scope, even
  // if the query throws.
  UnidadTrabajo unidad(abrir);
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT 1 FROM TblSalidas AS a WHERE a.SalRre = ? AND a.SalDoc = ? LIMIT 1"),
                            {tipo, numero});
  return q.next();
}

DispensadorReceta LeerDispensadorReceta(long long id) {
  // Each part goes through ifnull so that one missing part does not turn the whole name Null; the
  // missing part still leaves its separating space.
  QSqlQuery q = EjecutarSql(
      QStringLiteral(
          "SELECT ifnull(a.DsrNom, '') || ' ' || ifnull(a.DsrApe, '') || ' ' || ifnull(a.DsrApm, '') AS Dsr, "
          "a.DsrSts AS Sts FROM TblDispensadores AS a WHERE a.DsrId = ?"),
      {id});
  DispensadorReceta d;
  if (q.next()) {
    d.nombre = q.value(0).toString();
    d.estado = q.value(1).toInt();
  }
  return d;
}

QStringList CodigosRelacionados(Relacionados tipo, const QString& prestacion, int fuente, int programa) {
  const bool medicamentos = tipo == Relacionados::Medicamentos;
  // Any `tipo` other than Medicamentos reads TblRelPreIns.
  QSqlQuery q = EjecutarSql(medicamentos ? QStringLiteral("SELECT a.MedCod FROM TblRelPreMed AS a "
                                                          "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ?")
                                         : QStringLiteral("SELECT a.InsCod FROM TblRelPreIns AS a "
                                                          "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ?"),
                            {prestacion, fuente, programa});
  QStringList codigos;
  while (q.next()) codigos << q.value(0).toString();
  return codigos;
}

SuministroRelacionado BuscarSuministroRelacionado(const QString& codigo) {
  // When a code is repeated, ORDER BY SelId LIMIT 1 returns the lowest id; with no match, `s`
  // stays default-built.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.SelId AS Id, ifnull(a.SelNom, '') || ', ' || ifnull(a.SelFof, '') || "
                                 "', ' || ifnull(a.SelCon, '') AS Sel FROM TblSeleccion AS a "
                                 "WHERE a.SelCod = ? ORDER BY a.SelId LIMIT 1"),
                  {codigo});
  SuministroRelacionado s;
  if (q.next()) {
    s.id = q.value(0).toLongLong();
    s.descripcion = q.value(1).toString();
  }
  return s;
}
