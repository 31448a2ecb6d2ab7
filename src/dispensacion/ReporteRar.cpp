#include "dispensacion/ReporteRar.h"

namespace dispensacion::rar {

namespace {

// The 20 shown columns and the attention date as stored, to order by.
QString Columnas(const QString& codigo, const QString& nombre, const QString& costo) {
  return QStringLiteral(
             "SELECT '' AS Nro, b.PacIde AS Ide, b.PacNom AS Nom, "
             "COALESCE(b.PacApe, '') || ' ' || COALESCE(b.PacApm, '') AS Ape, b.PacOtr AS Otr, "
             "a.SalDoc AS Doc, strftime('%d/%m/%Y', a.SalAte) AS Ate, strftime('%d/%m/%Y', a.SalAlt) AS Alt, "
             "a.SalAno AS Ano, a.SalMes AS Mes, a.SalDia AS Dia, b.PacSex AS Sex, c.RelNue AS Nue, "
             "c.RelRep AS Rep, c.RelNro AS Cnt, %1 AS Cod, %2 AS Nombre, %3 AS Costo, c.RelCos AS CosSum, "
             "a.SalId AS SalId, a.SalAte AS Orden ")
      .arg(codigo, nombre, costo);
}

// The year's documents; they are found by the discharge period (its own
// index, a month where the year is twelve), so the year is only checked on
// them ("+" keeps SQLite from reading the documents by their year instead).
void Anio(TextoConsulta& q, const OpcionesRar& o) {
  q.Periodo(QStringLiteral("WHERE +a.SalFch"), QDate(o.anio, 1, 1), QDate(o.anio, 12, 31));
}

// The services parts: `programaFuente` false for the first source (programme
// 0), true for the programme source.
void ConsultarPrestaciones(TextoConsulta& q, const OpcionesRar& o, bool programaFuente) {
  q << Columnas(QStringLiteral("d.PreCod"), QStringLiteral("e.PreNom"), QStringLiteral("e.PreCos"))
    << QStringLiteral(
           "FROM TblSalidas AS a, TblPacientes AS b, TblRelSalPre AS c, TblPrestacion AS d, "
           "TblPrestaciones AS e ");
  Anio(q, o);
  q << QStringLiteral("AND a.PacId = b.PacId AND a.SalId = c.SalId AND c.PreId = d.PreId AND d.PreCod = e.PreCod ");
  const int fuente = programaFuente ? 2 : 1;
  if (!programaFuente) {
    for (const char* alias : {"a", "d", "e"}) {
      q.Valor(QStringLiteral("AND %1.FinId = ? ").arg(QLatin1String(alias)), fuente);
      q << QStringLiteral("AND %1.PrgId = 0 ").arg(QLatin1String(alias));
    }
  } else {
    const bool conPrograma = o.posicion == kFuenteP && o.programa > 0;
    for (const char* alias : {"a", "d", "e"}) {
      q.Valor(QStringLiteral("AND %1.FinId = ? ").arg(QLatin1String(alias)), fuente);
      if (conPrograma) q.Valor(QStringLiteral("AND %1.PrgId = ? ").arg(QLatin1String(alias)), o.programa);
    }
    q << QStringLiteral("AND e.PreSts = 1 ");
  }
  if (o.clase == Clase::Prestaciones) q << QStringLiteral("AND d.PreCla = 1 ");
  if (o.clase == Clase::Pacientes) q << QStringLiteral("AND b.PacCla = 1 ");
}

void ConsultarDiagnosticos(TextoConsulta& q, const OpcionesRar& o) {
  q << Columnas(QStringLiteral("d.DiaCod"), QStringLiteral("d.DiaNom"), QStringLiteral("d.DiaCos"))
    << QStringLiteral("FROM TblSalidas AS a, TblPacientes AS b, TblRelSalDia AS c, TblDiagnosticos AS d ");
  Anio(q, o);
  q << QStringLiteral("AND a.PacId = b.PacId AND a.SalId = c.SalId AND c.DiaId = d.DiaId AND d.DiaId > 0 ");
  if (o.posicion != kFuenteTodos) {
    q.Valor(QStringLiteral("AND a.FinId = ? "), o.posicion + 1);
    if (o.posicion == kFuenteP && o.programa > 0) q.Valor(QStringLiteral("AND a.PrgId = ? "), o.programa);
  }
  if (o.clase == Clase::Diagnosticos) q << QStringLiteral("AND d.DiaCla = 1 ");
  if (o.clase == Clase::Pacientes) q << QStringLiteral("AND b.PacCla = 1 ");
}

// Prescriber, sex, age and the discharge period, after every part.
void CondicionarSalidas(TextoConsulta& q, const OpcionesRar& o) {
  if (o.prescriptor > 0) q.Valor(QStringLiteral("AND a.PsrId = ? "), o.prescriptor);
  if (!o.sexo.isEmpty()) q.Valor(QStringLiteral("AND b.PacSex LIKE ? || '%' "), o.sexo);
  if (o.edadDesde) q.Valor(QStringLiteral("AND a.SalAno >= ? "), *o.edadDesde);
  if (o.edadHasta) q.Valor(QStringLiteral("AND a.SalAno <= ? "), *o.edadHasta);
  q.Periodo(QStringLiteral("AND a.SalAlt"), o.desde, o.hasta);
}

const QString kUnion = QStringLiteral("UNION ALL ");

}  // namespace

TextoConsulta ConsultaReporte(const OpcionesRar& o, bool hayServiciosPrograma) {
  TextoConsulta partes;
  const auto servicios = [&](bool programaFuente) {
    ConsultarPrestaciones(partes, o, programaFuente);
    CondicionarSalidas(partes, o);
  };
  const auto diagnosticos = [&] {
    ConsultarDiagnosticos(partes, o);
    CondicionarSalidas(partes, o);
  };
  switch (o.posicion) {
    case kFuenteS:
      servicios(false);
      break;
    case kFuenteP:
      if (o.programa == 0) {
        servicios(true);
        partes << kUnion;
        diagnosticos();
      } else if (hayServiciosPrograma) {
        servicios(true);
      } else {
        diagnosticos();
      }
      break;
    case kFuenteV:
      diagnosticos();
      break;
    case kFuenteTodos:
      servicios(false);
      partes << kUnion;
      servicios(true);
      partes << kUnion;
      diagnosticos();
      break;
    default:
      return partes;
  }
  // By the attention date as stored (the shown one is dd/mm/yyyy), the
  // surnames and the name; services and diagnoses mixed.
  TextoConsulta q;
  q << QStringLiteral(
           "SELECT Nro, Ide, Nom, Ape, Otr, Doc, Ate, Alt, Ano, Mes, Dia, Sex, Nue, Rep, Cnt, Cod, Nombre, Costo, "
           "CosSum, SalId FROM (")
    << partes.sql << QStringLiteral(") ORDER BY Orden, Ape, Nom ");
  q.valores = partes.valores;
  return q;
}

}  // namespace dispensacion::rar
