/*
 * Builds the grouped attentions report's three statements as TextoConsulta text with bound values,
 * and fixes one column of the filled grid afterwards. ConsultaReporte joins service selects and a
 * diagnosis select with UNION ALL. ConsultaPacientes and ConsultaAtenciones give the side counts.
 * Every part narrows the output documents by attention type through CondicionesTipo and by the
 * period on SalFch.
 */
#include "dispensacion/ReporteRaa.h"

#include <QStringList>

#include "datos/GeneralCostos.h"
#include "plataforma/Grilla.h"

namespace dispensacion::raa {

namespace {

// The documents each attention type takes, on the documents' alias.
QString CondicionesTipo(const QString& tipo, const QString& alias) {
  // SalTip holds the document kind and SalRre the R/R kind. Every R/R kind also requires SalTip 1
  // or 2, which the strict bounds of rr give.
  const QString t = alias + QStringLiteral(".SalTip");
  const QString r = alias + QStringLiteral(".SalRre");
  const QString rr = QStringLiteral("AND %1 > 0 AND %1 < 3 ").arg(t);
  if (tipo == QLatin1String("AMB")) return rr + QStringLiteral("AND %1 = 1 ").arg(r);
  if (tipo == QLatin1String("INT")) return rr + QStringLiteral("AND %1 = 2 ").arg(r);
  if (tipo == QLatin1String("ODO")) return rr + QStringLiteral("AND %1 = 3 ").arg(r);
  if (tipo == QLatin1String("ESP")) return rr + QStringLiteral("AND %1 = 4 ").arg(r);
  // COM takes SalTip 4 to 8 with no R/R kind. "TOD", "" and any unknown code fall to the last
  // line, SalTip 1 to 8.
  if (tipo == QLatin1String("COM")) return QStringLiteral("AND %1 > 3 AND %1 < 9 ").arg(t);
  return QStringLiteral("AND %1 > 0 AND %1 < 9 ").arg(t);
}

// The source condition on the documents alone (the diagnoses part and both
// counts).
void CondicionFuente(TextoConsulta& q, const OpcionesRaa& o, const QString& alias) {
  dispensacion::CondicionFuente(q, o.posicion, o.programa, alias);
}

// The figures are summed per service or diagnosis, source and programme
// over the period's documents first, and only those sums are joined with
// the names and costs: the documents are read once, not once per name.

// The services of source `fuente` (and programme `programa` when above 0).
void ConsultarPrestaciones(TextoConsulta& q, const OpcionesRaa& o, int fuente, int programa) {
  // Ten columns in the grid's order: key, empty number, code, name, attentions, unit cost,
  // attentions times unit cost, supplies cost from the lines' own RelCos, FinId and PrgId. TOTAL
  // gives 0.0 rather than NULL when every cost is NULL.
  q << QStringLiteral(
           "SELECT x.PreId, '', c.PreCod, d.PreNom, Sum(x.N), d.PreCos, "
           "Sum(x.N) * %1, TOTAL(x.C), x.FinId, x.PrgId "
           "FROM (SELECT b.PreId, a.FinId, a.PrgId, Sum(b.RelNro) AS N, TOTAL(%2) AS C "
           "FROM TblSalidas AS a, TblRelSalPre AS b WHERE a.SalId = b.SalId ")
           .arg(LeerCostoSql(QStringLiteral("d.PreCos")), LeerCostoSql(QStringLiteral("b.RelCos")))
    << CondicionesTipo(o.tipo, QStringLiteral("a"));
  const bool conPrograma = o.posicion == kFuenteS || (o.posicion == kFuenteP && programa > 0);
  const auto fuenteYPrograma = [&](const QString& alias) {
    // V has no services, so nothing is added.
    if (o.posicion == kFuenteV) return;
    q.Valor(QStringLiteral("AND %1.FinId = ? ").arg(alias), fuente);
    if (conPrograma) q.Valor(QStringLiteral("AND %1.PrgId = ? ").arg(alias), programa);
  };
  fuenteYPrograma(QStringLiteral("a"));
  q.Periodo(QStringLiteral("AND a.SalFch"), o.desde, o.hasta) << QStringLiteral(
      "GROUP BY b.PreId, a.FinId, a.PrgId) AS x, TblPrestacion AS c, TblPrestaciones AS d "
      "WHERE x.PreId = c.PreId AND c.PreCod = d.PreCod ");
  // The service row and its tariff row must carry the same source and programme, so a code listed
  // under several sources joins only its own source's name and cost. The ? values are positional,
  // so these calls must stay in the order their text is appended.
  fuenteYPrograma(QStringLiteral("c"));
  fuenteYPrograma(QStringLiteral("d"));
  q << QStringLiteral("GROUP BY x.PreId, c.PreCod, d.PreNom, d.PreCos, x.FinId, x.PrgId ");
}

void ConsultarDiagnosticos(TextoConsulta& q, const OpcionesRaa& o) {
  q << QStringLiteral(
           "SELECT x.DiaId, '', c.DiaCod, c.DiaNom, Sum(x.N), c.DiaCos, "
           "Sum(x.N) * %1, TOTAL(x.C), x.FinId, x.PrgId "
           "FROM (SELECT b.DiaId, a.FinId, a.PrgId, Sum(b.RelNro) AS N, TOTAL(%2) AS C "
           "FROM TblSalidas AS a, TblRelSalDia AS b WHERE a.SalId = b.SalId ")
           .arg(LeerCostoSql(QStringLiteral("c.DiaCos")), LeerCostoSql(QStringLiteral("b.RelCos")))
    << CondicionesTipo(o.tipo, QStringLiteral("a"));
  // Diagnoses are narrowed only on the documents; the diagnosis row carries no source condition
  // here.
  CondicionFuente(q, o, QStringLiteral("a"));
  q.Periodo(QStringLiteral("AND a.SalFch"), o.desde, o.hasta) << QStringLiteral(
      "GROUP BY b.DiaId, a.FinId, a.PrgId) AS x, TblDiagnosticos AS c WHERE x.DiaId = c.DiaId "
      "GROUP BY x.DiaId, c.DiaCod, c.DiaNom, c.DiaCos, x.FinId, x.PrgId ");
}

// UNION ALL keeps equal rows from different parts, so a service and a diagnosis sharing a key stay
// two rows.
const QString kUnion = QStringLiteral("UNION ALL ");

// One half of the distinct count: the services ("PRE") or the diagnoses.
void IniciarConteo(TextoConsulta& q, const OpcionesRaa& o, bool servicios) {
  // DISTINCT works inside each half only. With the halves joined by UNION ALL, the returned row
  // count is the distinct services plus the distinct diagnoses.
  q << (servicios ? QStringLiteral("SELECT DISTINCT b.PreId FROM TblSalidas AS a, TblRelSalPre AS b ")
                  : QStringLiteral("SELECT DISTINCT b.DiaId FROM TblSalidas AS a, TblRelSalDia AS b "))
    << QStringLiteral("WHERE a.SalId = b.SalId ") << CondicionesTipo(o.tipo, QStringLiteral("a"));
  CondicionFuente(q, o, QStringLiteral("a"));
  q.Periodo(QStringLiteral("AND a.SalFch"), o.desde, o.hasta);
}

}  // namespace

QStringList TiposAtencion() {
  return {QStringLiteral("AMBULATORIO"),  QStringLiteral("INTERNACION"),     QStringLiteral("ODONTOLOGIA"),
          QStringLiteral("ESPECIALIDAD"), QStringLiteral("COMPLEMENTARIAS"), QStringLiteral("TODOS")};
}

QString CodigoTipo(const QString& texto) {
  static const QStringList codigos{QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"),
                                   QStringLiteral("ESP"), QStringLiteral("COM"), QStringLiteral("TOD")};
  // A position in TiposAtencion maps to the same position in codigos, so both lists must keep the
  // same six entries in the same order; "INTERNACION" is index 1, giving "INT".
  const qsizetype i = TiposAtencion().indexOf(texto);
  // Unmatched text gives "", which CondicionesTipo treats like "TOD".
  return i < 0 ? QString() : codigos.at(i);
}

TextoConsulta ConsultaReporte(const OpcionesRaa& o) {
  TextoConsulta q;
  switch (o.posicion) {
    case kFuenteS:
      ConsultarPrestaciones(q, o, 1, 0);
      break;
    case kFuenteP:
      ConsultarPrestaciones(q, o, 2, o.programa);
      q << kUnion;
      ConsultarDiagnosticos(q, o);
      break;
    case kFuenteV:
      ConsultarDiagnosticos(q, o);
      break;
    case kFuenteTodos:
      ConsultarPrestaciones(q, o, 1, 0);
      q << kUnion;
      ConsultarPrestaciones(q, o, 2, 0);
      q << kUnion;
      ConsultarDiagnosticos(q, o);
      break;
    // Any other position, such as the default -1, returns an empty statement without the ORDER BY.
    default:
      return q;
  }
  // Column 3 is the code, so the whole union is sorted by code with services and diagnoses mixed.
  q << QStringLiteral("ORDER BY 3 ");
  return q;
}

TextoConsulta ConsultaPacientes(const OpcionesRaa& o) {
  // The outputs' distinct patients are taken from the date index first and
  // only those are looked up in the register (one look-up per patient, not
  // one per document).
  TextoConsulta q;
  // Patients with key 0 or below are left out, and the join drops any key absent from
  // TblPacientes.
  q << QStringLiteral("SELECT x.PacId AS Pac FROM (SELECT DISTINCT b.PacId FROM TblSalidas AS b WHERE b.PacId > 0 ")
    << CondicionesTipo(o.tipo, QStringLiteral("b"));
  CondicionFuente(q, o, QStringLiteral("b"));
  q.Periodo(QStringLiteral("AND b.SalFch"), o.desde, o.hasta)
      << QStringLiteral(") AS x, TblPacientes AS a WHERE a.PacId = x.PacId ");
  return q;
}

TextoConsulta ConsultaAtenciones(const OpcionesRaa& o) {
  TextoConsulta q;
  if (o.posicion == kFuenteS || o.posicion == kFuenteV) {
    IniciarConteo(q, o, o.posicion == kFuenteS);
  } else {
    IniciarConteo(q, o, true);
    q << kUnion;
    IniciarConteo(q, o, false);
  }
  return q;
}

void AjustarCostoTotal(Grilla& grilla) {
  // The loop starts at row 1, so row 0 is never changed.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    // For a unit cost of 0 and supplies of 12.50, the total becomes 12.50. Other rows keep
    // attentions times unit cost as the query gave it.
    if (LeerCosto(grilla.TextMatrix(fila, kCostoUnitario)) == 0)
      grilla.SetTextMatrix(fila, kCostoTotal, grilla.TextMatrix(fila, kCostoSuministros));
  }
}

}  // namespace dispensacion::raa
