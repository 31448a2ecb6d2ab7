/*
 * Writes fixture rows into the local database for tests: catalogues first, then one header and
 * three ledger lines per document. Farmacia and Botiquin each open the database, write inside a
 * transaction, confirm it and close the connection, so every call stands alone. Farmacia inserts
 * its header by column position into the pharmacy ledger; Botiquin inserts named header fields and
 * writes kit-ledger rows for kit 2. Each ledger row carries the document key in the column the
 * caller names, which ties the lines to their header. Catalogos writes its rows without a
 * transaction.
 */
#include "DocumentosPrueba.h"

#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"

namespace documentos_prueba {

namespace {

// The three lines every fixture document has: supply 1 (kind 2) in lot 1,
// supply 2 (kind 1) in lots 2 and 3.
const QList<QList<int>> kLineas{{1, 1, 6}, {2, 2, 100}, {2, 3, 20}};

// A pharmacy document: its header row and its ledger rows.
void Farmacia(const QString& tabla, const QString& columna, const QString& cantidad, long long id, int mvs,
              const QVariantList& cabecera) {
  // On failure QVERIFY returns from this helper only, so nothing is written and the calling test
  // carries on.
  QVERIFY(AbrirBaseLocal());
  {
    // The inner block ends the transaction object before the connection is closed.
    Transaccion t;
    // Builds one placeholder per header value, so the values must follow the table's column order.
    // For example, 5 values give "?, ?, ?, ?, ?" once the trailing ", " is chopped.
    EjecutarSql(
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabla, QString("?, ").repeated(cabecera.size()).chopped(2)),
        cabecera);
    for (const auto& l : kLineas) {
      // Each kLineas entry gives the supply, lot and quantity. The caller's key and quantity
      // column names place the row under its document.
      InsertarFila("TblMovimiento", {{"MvsId", mvs},
                                     {"SelId", l[0]},
                                     {"FinId", 2},
                                     {"PrgId", 4},
                                     {"LotId", l[1]},
                                     {columna, id},
                                     {cantidad, l[2]},
                                     {"MovFch", "2026-03-05"}});
    }
    // Without this confirmation the header and ledger rows are not committed.
    t.Confirmar();
  }
  CerrarConexion();
}

// A kit document: header row and kit-ledger rows (kit 2).
void Botiquin(const QString& tabla, const QString& columna, const QString& cantidad, long long id, int mvs,
              const CamposSql& cabecera) {
  QVERIFY(AbrirBaseLocal());
  {
    Transaccion t;
    // An empty table name writes the kit-ledger lines with no header row.
    if (!tabla.isEmpty()) InsertarFila(tabla, cabecera);
    for (const auto& l : kLineas) {
      InsertarFila("TblMovimientoBot", {{"MvsId", mvs},
                                        {"SelId", l[0]},
                                        {"FinId", 1},
                                        {"PrgId", 0},
                                        {"BqsId", 2},
                                        {"LotId", l[1]},
                                        {columna, id},
                                        {cantidad, l[2]},
                                        {"MvbFch", "2026-03-07"}});
    }
    t.Confirmar();
  }
  CerrarConexion();
}

}  // namespace

// Forwards the statement and its bound values to apoyo::ValorBase.
void Sql(const QString& sql, const QVariantList& valores) { apoyo::ValorBase(sql, valores); }

// The facility and the user's dispenser the prints name; the parties (the
// representative without a second surname); two supplies of two kinds, the
// first in two lots; the movement types of the adjustments; an observation
// and one that reads "0".
void Catalogos() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "Luis"}, {"ResApe", "Paz"}, {"ResApm", "Soto"}});
  // The "1 = 1" condition updates every existing TblAdministrativos row instead of adding one.
  ActualizarFilas(
      "TblAdministrativos",
      {{"AdmCla", "Centro de Salud"}, {"AdmEst", "San Roque"}, {"AdmRed", "Red Norte"}, {"AdmMun", "Sucre"}}, "1 = 1");
  InsertarFila("TblDispensadores",
               {{"DsrId", 5}, {"DsrNom", "ROSA"}, {"DsrApe", "MAMANI"}, {"DsrApm", "QUISPE"}, {"DsrSts", 1}});
  InsertarFila("TblUsuarios", {{"UsuId", 7}, {"UsuNom", "rosa"}, {"DsrId", 5}});
  InsertarFila("TblProgramas", {{"PrgId", 4}, {"PrgNom", "Salud Materna"}, {"PrgSgs", "SM"}, {"PrgTip", 2}});
  InsertarFila("TblProveedores", {{"ProId", 3}, {"ProNom", "CEASS"}});
  InsertarFila("TblReceptores", {{"RecId", 6}, {"RecNom", "HOSPITAL NORTE"}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN LAJAS"}});
  InsertarFila("TblRepresentantes", {{"RepId", 9}, {"RepNom", "ANA"}, {"RepApe", "ROCA"}, {"RepApm", "LUNA"}});
  InsertarFila("TblMovimientos", {{"MvsId", 21}, {"MvsTip", "DONACION"}});
  InsertarFila("TblMovimientos", {{"MvsId", 41}, {"MvsTip", "VENCIMIENTO"}});
  InsertarFila("TblMovimientos", {{"MvsId", 11}, {"MvsTip", "INGRESO"}});
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 4},
                                {"SelCod", "I0020"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "DESCARTABLE"},
                                {"SelCon", "5 ml"}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 1},
                                {"SelCod", "M0150"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"}});
  // LotCos is stored as text, and lot 3 keeps "2.5" without a second decimal.
  InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "J-1"}, {"LotVto", "2027-05-31"}, {"LotCos", "2.00"}});
  InsertarFila("TblLotes", {{"LotId", 2}, {"LotNro", "P-1"}, {"LotVto", "2027-01-31"}, {"LotCos", "9.50"}});
  InsertarFila("TblLotes", {{"LotId", 3}, {"LotNro", "P-2"}, {"LotVto", "2028-02-29"}, {"LotCos", "2.5"}});
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "DONACION DEL MUNICIPIO"}});
  CerrarConexion();
}

// One document of each kind: receipt 1, positive adjustment 2, negative
// adjustment 3, distribution 4, discharge 5, kit write-off 6.
void Documentos() {
  // Pharmacy headers are positional lists matched to the table's columns. The fifth argument is
  // the movement type stored on each line.
  Farmacia("TblEntradas", "EntId", "MovEnt", 1, 11, {1, 3, 9, "E-100", 1});
  Farmacia("TblPositivos", "PosId", "MovPos", 2, 21, {2, 3, 9, "P-200", 0});
  Farmacia("TblNegativos", "NegId", "MovNeg", 3, 41, {3, 1, 6, 9, 0});
  // Kit headers are named fields, so their order does not matter.
  Botiquin("TblBotiquin", "BotId", "MvbBot", 4, 51, {{"BotId", 4}, {"BqsId", 2}, {"RepId", 9}, {"ObsId", 1}});
  Botiquin("TblSalidas", "SalId", "MvbSal", 5, 32,
           {{"SalId", 5}, {"BqsId", 2}, {"RepId", 9}, {"SalDoc", "F-500"}, {"ObsId", 0}, {"FinId", 1}});
  // This kit write-off shares movement type 41 with the negative adjustment, and its NegId 6
  // differs from the pharmacy one's 3.
  Botiquin("TblNegativos", "NegId", "MvbNeg", 6, 41, {{"NegId", 6}, {"NegTip", 2}, {"RecId", 0}, {"RepId", 9}});
}

}  // namespace documentos_prueba
