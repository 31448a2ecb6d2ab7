/*
 * Insert the rows the monthly report tests read: working years, selected supplies, programmes,
 * ledger movements, saved monthly reports with their lines, and per-programme reports with theirs.
 * Each helper makes one InsertarFila call on the connection that is already open. LibroMarzo opens
 * the database, builds a whole fixture and closes it again, so a test calls it before opening its
 * own connection.
 */
#include "tst_imm_libro.h"

#include <QtTest>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace libro {

// Every working year is marked active (GesAct 1).
void Gestion(long long id, int anio) { InsertarFila("TblGestion", {{"GesId", id}, {"GesNro", anio}, {"GesAct", 1}}); }

void Suministro(long long id, int tipo, const QString& nombre, int activo) {
  // The code is "C" followed by the key, so supply 1 is C1; form and concentration are the same
  // for every supply.
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", tipo},
                                {"SelCod", QStringLiteral("C%1").arg(id)},
                                {"SelNom", nombre},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelAct", activo}});
}

void Programa(long long id, const QString& siglas, int activo) {
  InsertarFila("TblProgramas",
               {{"PrgId", id}, {"PrgNom", siglas}, {"PrgSgs", siglas}, {"PrgTip", 2}, {"PrgAct", activo}});
}

void Movimiento(long long sel, int fuente, int programa, const QString& fecha, int ent, int sal, int pos, int neg) {
  // Every movement shares MvsId 1 and lot 0, and no MovId is set.
  InsertarFila("TblMovimiento", {{"MvsId", 1},
                                 {"SelId", sel},
                                 {"FinId", fuente},
                                 {"PrgId", programa},
                                 {"MovEnt", ent},
                                 {"MovSal", sal},
                                 {"MovPos", pos},
                                 {"MovNeg", neg},
                                 {"LotId", 0},
                                 {"MovFch", fecha}});
}

void InformeImm(long long id, int mes, long long gesId) {
  InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", mes}, {"IMMMes", "mes"}, {"GesId", gesId}});
}

void LineaImm(long long immId, long long sel, const QList<int>& figuras) {
  static const char* const kCampos[] = {"IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS", "IMMRMP", "IMMRMV", "IMMCMS", "IMMCMP",
                                        "IMMCMV", "IMMAPS", "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"};
  CamposSql campos{{"IMMId", immId}, {"SelId", sel}};
  // Figures past the end of the list are stored as 0 and any beyond fifteen are ignored, so {10,
  // 5} fills only IMMSMS and IMMSMP.
  for (int i = 0; i < 15; ++i) campos.append({kCampos[i], i < figuras.size() ? figuras[i] : 0});
  InsertarFila("TblIMM", campos);
}

void InformeImp(long long id, long long programa, int mes, long long gesId) {
  InsertarFila("TblIMPs", {{"IMPId", id}, {"PrgId", programa}, {"IMPNro", mes}, {"IMPMes", "mes"}, {"GesId", gesId}});
}

void LineaImp(long long impId, long long sel, int sm, int rm, int cm, int ap, int an) {
  InsertarFila(
      "TblIMP",
      {{"IMPId", impId}, {"SelId", sel}, {"IMPSM", sm}, {"IMPRM", rm}, {"IMPCM", cm}, {"IMPAP", ap}, {"IMPAN", an}});
}

// A failed QVERIFY here records the failure and returns from this helper only, leaving the test to
// go on.
void LibroMarzo() {
  QVERIFY(AbrirBaseLocal());
  GestionActual = 2026;
  Gestion(1, 2025);
  Gestion(2, 2026);
  Suministro(1, 1, "AMOXICILINA");
  Suministro(2, 1, "BENZATINA");
  Suministro(3, 2, "GASA");
  // ZINC is an inactive kind-4 supply that still has movements.
  Suministro(4, 4, "ZINC", 0);
  Suministro(5, 1, "PARACETAMOL");
  Suministro(6, 1, "VITAMINA");
  Suministro(7, 2, "YODO");
  Suministro(8, 2, "ALCOHOL");
  Programa(1, "TB");
  Programa(2, "MAL");
  // VIEJO is an inactive programme, so it is left out of the programme keys.
  Programa(3, "VIEJO", 0);
  // January and February.
  Movimiento(1, 1, 0, "2026-01-05", 10);
  Movimiento(1, 2, 1, "2026-01-05", 5);
  Movimiento(2, 2, 2, "2026-01-07", 8);
  Movimiento(2, 3, 0, "2026-01-07", 2);
  Movimiento(2, 2, 2, "2026-02-11", 0, 2);
  Movimiento(4, 3, 0, "2026-01-10", 2);
  Movimiento(7, 2, 0, "2026-01-12", 6);
  Movimiento(8, 2, 0, "2026-01-12", 4);
  Movimiento(8, 1, 0, "2026-01-12", 1);
  // March.
  Movimiento(1, 1, 0, "2026-03-05", 20);
  Movimiento(1, 2, 1, "2026-03-10", 0, 3);
  Movimiento(1, 3, 0, "2026-03-31", 0, 0, 4);
  Movimiento(2, 2, 2, "2026-03-02", 10);
  Movimiento(2, 2, 1, "2026-03-15", 0, 1);
  Movimiento(4, 3, 0, "2026-03-20", 0, 0, 0, 2);
  // April.
  Movimiento(3, 1, 0, "2026-04-02", 5);
  // February's report: January and February summed up (February's IMM
  // carries the January figures in its opening balances).
  InformeImm(1, 2, 2);
  LineaImm(1, 1, {10, 5});
  LineaImm(1, 2, {0, 8, 2, 0, 0, 0, 0, 2});
  // VITAMINA has a saved line but no ledger movement.
  LineaImm(1, 6, {7});
  LineaImm(1, 7, {0, 6});
  LineaImm(1, 8, {1, 4});
  InformeImp(1, 1, 2, 2);
  LineaImp(1, 1, 5);
  // TB's earlier line for VITAMINA, which the March report has no row for.
  LineaImp(1, 6, 3);
  InformeImp(2, 2, 2, 2);
  LineaImp(2, 2, 4);
  // Closes the connection, so the test opens its own afterwards.
  CerrarConexion();
}

}  // namespace libro
