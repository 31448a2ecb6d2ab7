/*
 * Builds the statement that lists a saved document's lines for the viewer's grid, and formats the
 * patient line of a transfer. OrigenLineasDocumento decides from the financing source whether the
 * lines are services or diagnoses. ConsultaLineasUsoRep then picks the matching column names from
 * kServicios or kDiagnosticos, joins the right tables and adds the search condition from
 * CondicionColumna. The returned values follow the order of the placeholders: salId first, then
 * source, programme, source, programme for services, then whatever AgregarCondicion appends.
 * LineaPacienteUsoRep runs its own query on the open connection.
 */
#include "dispensacion/LineasUsoRep.h"

#include <QStringList>

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Sql.h"

namespace dispensacion {

namespace {

// The statement's parts by what the lines are.
struct PartesLineas {
  const char* codigo;
  const char* nombre;
  const char* costo;
};
// Services take the code from the selection table b and the name and cost from the national list
// c; diagnoses take all three from their own table b.
constexpr PartesLineas kServicios{"b.PreCod", "c.PreNom", "c.PreCos"};
constexpr PartesLineas kDiagnosticos{"b.DiaCod", "b.DiaNom", "b.DiaCos"};

// Code and name always match from the beginning. Number and cost match from the beginning only
// while typing, and otherwise match whole: while typing, "1" also finds 12, but once confirmed it
// finds only 1.
CondicionSql CondicionColumna(const PartesLineas& p, ColumnaBusquedaUsoRep columna, const QString& texto,
                              bool mientrasEscribe) {
  const ModoBusqueda numero = mientrasEscribe ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto;
  switch (columna) {
    case ColumnaBusquedaUsoRep::Codigo:
      return CondicionBusqueda(QLatin1String(p.codigo), texto, ModoBusqueda::Prefijo);
    case ColumnaBusquedaUsoRep::Servicio:
      return CondicionBusqueda(QLatin1String(p.nombre), texto, ModoBusqueda::Prefijo);
    case ColumnaBusquedaUsoRep::Numero:
      return CondicionBusqueda(QStringLiteral("a.RelNro"), texto, numero);
    case ColumnaBusquedaUsoRep::Costo:
      return CondicionBusqueda(QLatin1String(p.costo), texto, numero);
    // No search column gives an empty condition, which is still handed to AgregarCondicion.
    case ColumnaBusquedaUsoRep::Ninguna:
      break;
  }
  return {};
}

}  // namespace

// Only source 2 queries the database, to see whether its programme has an active service in the
// selection.
OrigenLineas OrigenLineasDocumento(int fuente, int programa) {
  switch (fuente) {
    case 1:
      return OrigenLineas::Servicios;
    case 2:
      return ExistePrestacionProgramaCodigo(programa, false) ? OrigenLineas::Servicios : OrigenLineas::Diagnosticos;
    case 3:
      return OrigenLineas::Diagnosticos;
    default:
      return OrigenLineas::Ninguno;
  }
}

ConsultaUsoRep ConsultaLineasUsoRep(OrigenLineas origen, long long salId, int fuente, int programa, bool traslado,
                                    ColumnaBusquedaUsoRep columna, const QString& texto, bool mientrasEscribe) {
  // With no kind of lines there is nothing to list, so both the text and the values come back
  // empty.
  if (origen == OrigenLineas::Ninguno) return {};
  const bool servicios = origen == OrigenLineas::Servicios;
  const PartesLineas& p = servicios ? kServicios : kDiagnosticos;
  // Unit cost and total: the recorded amount on a transfer, else the
  // catalogue's cost and number × cost (an empty cost counts 0).
  const QString costos =
      traslado ? QStringLiteral("a.RelCos, a.RelCos")
               : QStringLiteral("%1, a.RelNro * %2").arg(QLatin1String(p.costo), LeerCostoSql(QLatin1String(p.costo)));
  // The document key is always the first placeholder and the first bound value, and every later
  // condition is appended after it.
  QStringList condiciones{QStringLiteral("a.SalId = ?")};
  QVariantList valores{salId};
  QString desde;
  if (servicios) {
    desde = QStringLiteral("TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c");
    condiciones << QStringLiteral("a.PreId = b.PreId") << QStringLiteral("b.PreCod = c.PreCod")
                << QStringLiteral("b.FinId = ?") << QStringLiteral("b.PrgId = ?") << QStringLiteral("c.FinId = ?")
                << QStringLiteral("c.PrgId = ?");
    // These four values bind, in order, b.FinId, b.PrgId, c.FinId and c.PrgId, so a selected code
    // joins only the national line of its own source and programme.
    valores << fuente << programa << fuente << programa;
  } else {
    desde = QStringLiteral("TblRelSalDia AS a, TblDiagnosticos AS b");
    // Diagnoses are joined by key alone, with no filter on source or programme.
    condiciones << QStringLiteral("a.DiaId = b.DiaId");
  }
  AgregarCondicion(CondicionColumna(p, columna, texto, mientrasEscribe), condiciones, valores);
  // The two literal empty columns keep the grid at eight columns, and the rows are sorted by name
  // through OrdenEspanol.
  const QString sql = QStringLiteral("SELECT '', %1, %2, '', a.RelNro, %3, a.RelCos FROM %4 WHERE %5 ORDER BY %6")
                          .arg(QLatin1String(p.codigo), QLatin1String(p.nombre), costos, desde,
                               condiciones.join(QStringLiteral(" AND ")), OrdenEspanol(QLatin1String(p.nombre)));
  return {sql, valores};
}

QString LineaPacienteUsoRep(long long salId) {
  // The ifnull calls keep a missing name part from making the whole concatenation null; that part
  // becomes empty between its spaces.
  QSqlQuery q = EjecutarSql(
      QStringLiteral(
          "SELECT ifnull(b.PacNom, '') || ' ' || ifnull(b.PacApe, '') || ' ' || ifnull(b.PacApm, ''), b.PacFch, a.SalAno, a.SalMes, a.SalDia, "
          "b.PacSex FROM TblSalidas AS a, TblPacientes AS b WHERE a.SalId = ? AND a.PacId = b.PacId"),
      {salId});
  // A document whose patient key matches no row of TblPacientes gives an empty line.
  if (!q.next()) return QString();
  // PacFch is read as yyyy-MM-dd; any other text gives an invalid QDate.
  const QDate nacimiento = QDate::fromString(q.value(1).toString(), Qt::ISODate);
  return QStringLiteral("%1, %2, %3a. %4m. %5d. (%6)")
      .arg(q.value(0).toString(), EscribirFechaTexto(nacimiento), q.value(2).toString(), q.value(3).toString(),
           q.value(4).toString(), q.value(5).toString());
}

}  // namespace dispensacion
