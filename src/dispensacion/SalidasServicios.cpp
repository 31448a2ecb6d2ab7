/*
 * Implements the data steps shared by services documents and emergency transfers: choosing whether
 * a document's lines go to the service or the diagnosis relation table, counting and checking
 * documents of a kind, writing the document's single zero-quantity ledger row, writing or deleting
 * its relation rows, and picking the workflow stage a save appends. Every routine uses the
 * caller's open connection except ExisteDocumentoClase, which wraps its query in a UnidadTrabajo
 * built from `abrir`. RegistrarRelacionLineas and EliminarRelacionLineas take the same
 * `prestaciones` flag, so passing both the result of LineasSonPrestaciones keeps a rewrite in the
 * table it deletes from.
 */
#include "dispensacion/SalidasServicios.h"

#include <QSqlQuery>

#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

// The three financing sources.
constexpr int kFuenteS = 1;
// Source keys as stored in FinId (1 to 3), not the 0-based list positions of
// dispensacion::PosicionFuente.
constexpr int kFuenteP = 2;
constexpr int kFuenteV = 3;

// The stages a services save moves on.
constexpr int kEtapaServicios = 4;
// The second stage a services save can move on; see EtapaSiguienteServicios.
constexpr int kEtapaServiciosCierre = 9;

}  // namespace

// `valida` is written before any return, so a caller can tell a diagnosis source from an unknown
// one: source 3 gives valida true and false, source 4 gives valida false and false.
bool LineasSonPrestaciones(int fuente, int programa, bool abrir, bool* valida) {
  if (valida) *valida = fuente == kFuenteS || fuente == kFuenteP || fuente == kFuenteV;
  if (fuente == kFuenteS) return true;
  // Only source P asks the database, and it passes `abrir` through for that lookup.
  if (fuente == kFuenteP) return ExistePrestacionProgramaCodigo(programa, abrir);
  return false;
}

// Only rows with SalId above 0 are counted; with 7 such documents of the kind the header's rule
// gives 8 as the new sequence number.
int ContarDocumentosClase(int salRre) {
  return ValorSql(QStringLiteral("SELECT count(*) AS Nro FROM TblSalidas AS a WHERE a.SalRre = ? AND a.SalId > 0"),
                  {salRre})
      .toInt();
}

// The unit of work lives until the function returns, so it spans the query and the read of its
// first row.
bool ExisteDocumentoClase(int salRre, const QString& numero, bool abrir) {
  UnidadTrabajo unidad(abrir);
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT 1 FROM TblSalidas AS a WHERE a.SalRre = ? AND a.SalDoc = ? LIMIT 1"),
                            {salRre, numero});
  // A single row from the LIMIT 1 query is enough to report the number as taken.
  return q.next();
}

// The key is the last ledger id plus one, for example 1200 → 1201; cost and value are written as
// the text "0" while the quantities are integers.
void RegistrarMovimientoServicio(long long salId, int fuente, int programa, const QDate& fecha) {
  const long long movId = ObtenerUltimoIdMovimiento() + 1;
  InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), movId},
                                                 {QStringLiteral("MvsId"), kMovimientoServicio},
                                                 {QStringLiteral("SelId"), 0},
                                                 {QStringLiteral("FinId"), fuente},
                                                 {QStringLiteral("PrgId"), programa},
                                                 {QStringLiteral("EntId"), 0},
                                                 {QStringLiteral("PosId"), 0},
                                                 {QStringLiteral("SalId"), salId},
                                                 {QStringLiteral("NegId"), 0},
                                                 {QStringLiteral("MovEnt"), 0},
                                                 {QStringLiteral("MovPos"), 0},
                                                 {QStringLiteral("MovSal"), 0},
                                                 {QStringLiteral("MovNeg"), 0},
                                                 {QStringLiteral("MovSdo"), 0},
                                                 {QStringLiteral("MovCos"), QStringLiteral("0")},
                                                 {QStringLiteral("MovVal"), QStringLiteral("0")},
                                                 {QStringLiteral("LotId"), 0},
                                                 {QStringLiteral("MovRec"), 0},
                                                 {QStringLiteral("MovFch"), FormatearFechaSql(fecha)},
                                                 {QStringLiteral("UsuId"), UsuarioActual}});
}

// The table and its key column are chosen together, so each line's id lands in PreId for services
// and in DiaId for diagnoses.
void RegistrarRelacionLineas(long long salId, const QList<LineaServicio>& lineas, bool prestaciones) {
  const QString tabla = prestaciones ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia");
  const QString clave = prestaciones ? QStringLiteral("PreId") : QStringLiteral("DiaId");
  for (const LineaServicio& l : lineas) {
    // RelNro takes the typed quantity through toLongLong, which yields 0 for text that is not a
    // whole number, such as "2.5".
    InsertarFila(tabla, {{QStringLiteral("SalId"), salId},
                         {clave, l.id},
                         {QStringLiteral("RelNue"), 1},
                         {QStringLiteral("RelRep"), 0},
                         {QStringLiteral("RelNro"), l.cantidad.toLongLong()},
                         {QStringLiteral("RelCos"), l.tarifa ? QStringLiteral("0") : l.unitario}});
  }
}

// Both statements bind the same document key; the flag only selects the table.
void EliminarRelacionLineas(long long salId, bool prestaciones) {
  EjecutarSql(prestaciones ? QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?")
                           : QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?"),
              {salId});
}

// For example 4 gives 5, 9 gives 10, and 5 or 10 give 0.
int EtapaSiguienteServicios(int nivel) {
  if (nivel == kEtapaServicios) return kEtapaServicios + 1;
  if (nivel == kEtapaServiciosCierre) return kEtapaServiciosCierre + 1;
  return 0;
}
