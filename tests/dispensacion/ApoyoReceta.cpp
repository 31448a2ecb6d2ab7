/*
 * Builds the fixed facility that the dispensing tests run on, and reads the database back as text.
 * Establecimiento opens the local database and fills it through InsertarFila with users, patients,
 * programmes, kits, supplies, lots, ledger entries, services and diagnoses. It then closes the
 * database and sets the shared globals that the code under test reads. The three file-local
 * helpers each shape a single row of lots, of the main ledger or of a kit's ledger. Dates are
 * computed from the current day, so expiry distances stay the same whenever the tests run.
 * VolcadoBase dumps every table, one line per row, so a test can compare the database before and
 * after an operation.
 */
#include "ApoyoReceta.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace receta_prueba {

QDate Hoy() { return QDate::currentDate(); }
// Day 1 of the current month and year; for example, a run on the 17th gives the 1st of that same
// month.
QDate InicioMes() { return QDate(Hoy().year(), Hoy().month(), 1); }

namespace {

// Each lot is written with LotAct, LotGen and LotNac all set to 1; only the id, number, expiry and
// cost vary between calls.
void Lote(int id, const QString& numero, const QDate& vencimiento, const QString& costo) {
  InsertarFila("TblLotes", {{"LotId", id},
                            {"LotNro", numero},
                            {"LotVto", FormatearFechaSql(vencimiento)},
                            {"LotCos", costo},
                            {"LotAct", 1},
                            {"LotGen", 1},
                            {"LotNac", 1}});
}

// Adds one incoming row (MvsId 10) to the main ledger, dated the start of the month. saldo is the
// supply's running balance after this entry, and the caller must keep it cumulative per supply:
// PARACETAMOL gets 20, then 20 + 10 = 30; AMOXICILINA gets 5, then 5 + 3 = 8. Cost and valued flag
// are fixed at "1.00" and "1" whatever the lot's own cost is.
void Entrada(int movId, int suministro, int lote, int cantidad, long long saldo) {
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"MvsId", 10},
                                 {"SelId", suministro},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"EntId", 1},
                                 {"MovEnt", cantidad},
                                 {"MovSdo", saldo},
                                 {"MovCos", "1.00"},
                                 {"MovVal", "1"},
                                 {"LotId", lote},
                                 {"MovFch", FormatearFechaSql(InicioMes())},
                                 {"UsuId", kUsuario}});
}

// Adds one incoming row (MvsId 11) to a kit's ledger. The balance is set equal to the quantity, so
// the row is only consistent as the single entry for that kit and supply; a second call for the
// same pair would carry a balance that ignores the first.
void EntradaBotiquin(int mvbId, int botiquin, int suministro, int lote, int cantidad) {
  InsertarFila("TblMovimientoBot", {{"MvbId", mvbId},
                                    {"MvsId", 11},
                                    {"SelId", suministro},
                                    {"FinId", 1},
                                    {"PrgId", 0},
                                    {"BqsId", botiquin},
                                    {"BotId", 1},
                                    {"MvbBot", cantidad},
                                    {"MvbSdo", cantidad},
                                    {"MvbCos", "2.50"},
                                    {"MvbVal", "1"},
                                    {"LotId", lote},
                                    {"MvbFch", FormatearFechaSql(InicioMes())},
                                    {"UsuId", kUsuario}});
}

}  // namespace

void Establecimiento() {
  // QVERIFY returns from this function on failure, so if the database does not open the test is
  // marked failed and nothing is inserted.
  QVERIFY(AbrirBaseLocal());
  // The user is linked to kDispensador through UsuDsr, the same id that OpcionDispensador is set
  // to below.
  InsertarFila("TblUsuarios", {{"UsuId", kUsuario}, {"UsuNom", "ROSA"}, {"UsuDsr", kDispensador}, {"UsuRel", 0}});
  InsertarFila("TblDispensadores", {{"DsrId", kDispensador},
                                    {"DsrNom", "ROSA"},
                                    {"DsrApe", "MAMANI"},
                                    {"DsrApm", "QUISPE"},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
  InsertarFila("TblPrescriptores", {{"PsrId", kPrescriptor},
                                    {"PsrNom", "JUAN"},
                                    {"PsrApe", "PEREZ"},
                                    {"PsrApm", "LOPEZ"},
                                    {"PsrSts", 1},
                                    {"PsrAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", kPaciente},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacIde", "123"},
                                {"DepCod", "0"},
                                {"PacFch", "2000-03-15"},
                                {"PacSts", 1},
                                {"PacAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaTB}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kProgramaMAT}, {"PrgNom", "MATERNO"}, {"PrgSgs", "MAT"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblBotiquines",
               {{"BqsId", kBotiquinAlto}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsSgs", "BA"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines",
               {{"BqsId", kBotiquinBajo}, {"BqsNom", "BOTIQUIN BAJO"}, {"BqsSgs", "BB"}, {"BqsAct", 1}});

  // SelTip is 1 for both medicines and 2 for JERINGA. The service relations further down reach
  // these rows by SelCod (M001, M002, I001), not by SelId.
  InsertarFila("TblSeleccion", {{"SelId", kParacetamol},
                                {"SelTip", 1},
                                {"SelCod", "M001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCos", "10.00"},
                                {"SelPor", 20},
                                {"SelDis", 0},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", kAmoxicilina},
                                {"SelTip", 1},
                                {"SelCod", "M002"},
                                {"SelNom", "AMOXICILINA"},
                                {"SelFof", "CAPSULA"},
                                {"SelCon", "500 MG"},
                                {"SelCos", "0.00"},
                                {"SelPor", 10},
                                {"SelDis", 0},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", kJeringa},
                                {"SelTip", 2},
                                {"SelCod", "I001"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ML"},
                                {"SelCos", "1.00"},
                                {"SelPor", 10},
                                {"SelDis", 0},
                                {"SelAct", 1}});
  // PARACETAMOL: lot 1 expires in eight months (green), lot 2 in two years.
  Lote(1, "L-A", Hoy().addMonths(8), "2.50");
  Lote(2, "L-B", Hoy().addYears(2), "3.00");
  Lote(3, "L-C", Hoy().addYears(3), "4.00");
  // Lot 4 expired ten days before the run, yet it still receives 3 units below. AMOXICILINA's
  // balance of 8 therefore includes out-of-date stock, and only lot 3's 5 units are in date.
  Lote(4, "L-X", Hoy().addDays(-10), "4.00");
  Entrada(1, kParacetamol, 1, 20, 20);
  Entrada(2, kParacetamol, 2, 10, 30);
  Entrada(3, kAmoxicilina, 3, 5, 5);
  Entrada(4, kAmoxicilina, 4, 3, 8);
  // Both kits draw on lot 1 only, 6 + 4 = 10 units in total, recorded in the kit ledger apart from
  // the main ledger's balance of 30.
  EntradaBotiquin(1, kBotiquinAlto, kParacetamol, 1, 6);
  EntradaBotiquin(2, kBotiquinBajo, kParacetamol, 1, 4);

  InsertarFila(
      "TblPrestacion",
      {{"PreId", kConsulta}, {"PreCod", "P01"}, {"PreNom", "CONSULTA"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  InsertarFila(
      "TblPrestacion",
      {{"PreId", kCuracion}, {"PreCod", "P02"}, {"PreNom", "CURACION"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  // Service 23, with its TblPrestaciones row P10, belongs to programme TB under FinId 2. This is
  // what gives TB a service of its own, while MAT gets only a diagnosis.
  InsertarFila("TblPrestacion", {{"PreId", 23},
                                 {"PreCod", "P10"},
                                 {"PreNom", "CONTROL TB"},
                                 {"FinId", 2},
                                 {"PrgId", kProgramaTB},
                                 {"PreAct", 1}});
  InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "CONSULTA EXTERNA"}, {"GruSgs", "CE"}});
  InsertarFila("TblTipos", {{"TipCod", 1}, {"TipNom", "AMBULATORIO"}, {"TipSgs", "AM"}});
  // Only P01 and P10 get TblPrestaciones rows; P02 exists in TblPrestacion but has no row here.
  InsertarFila("TblPrestaciones", {{"PreCod", "P01"},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"PreNom", "CONSULTA"},
                                   {"PreCos", "0"},
                                   {"PreSts", 1},
                                   {"PreSbs", 7},
                                   {"GruCod", 1},
                                   {"TipCod", 1}});
  InsertarFila("TblPrestaciones", {{"PreCod", "P10"},
                                   {"FinId", 2},
                                   {"PrgId", kProgramaTB},
                                   {"PreNom", "CONTROL TB"},
                                   {"PreCos", "0"},
                                   {"PreSts", 1},
                                   {"PreSbs", 0},
                                   {"GruCod", 1},
                                   {"TipCod", 1}});
  // Diagnoses of source V and of the programme MAT.
  InsertarFila("TblDiagnosticos", {{"DiaId", kDiagnostico},
                                   {"DiaCod", "A00"},
                                   {"DiaNom", "COLERA"},
                                   {"DiaCos", "0"},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 32},
                                   {"DiaCod", "O80"},
                                   {"DiaNom", "PARTO"},
                                   {"DiaCos", "0"},
                                   {"FinId", 2},
                                   {"PrgId", kProgramaMAT},
                                   {"DiaAct", 1}});
  // M999 and M998 have no TblSeleccion row, so these relate services to medicines that are not
  // selected. I001 is related through the separate TblRelPreIns table.
  InsertarFila("TblRelPreMed", {{"PreCod", "P01"}, {"MedCod", "M001"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreMed", {{"PreCod", "P01"}, {"MedCod", "M999"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreIns", {{"PreCod", "P01"}, {"InsCod", "I001"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreMed", {{"PreCod", "P02"}, {"MedCod", "M998"}, {"FinId", 1}, {"PrgId", 0}});
  // Same code under another source: never brought by a source S service.
  InsertarFila("TblRelPreMed", {{"PreCod", "P01"}, {"MedCod", "M002"}, {"FinId", 2}, {"PrgId", 0}});
  CerrarConexion();

  // These globals are shared state read by the code under test. Resetting each one here means a
  // value changed by an earlier test does not carry into the next call: every option switch is 0,
  // NivelRestriccion is 5, GestionActual is the current year, and neither a kit nor a programme is
  // selected (0).
  UsuarioActual = kUsuario;
  OpcionDispensador = kDispensador;
  OpcionRelacion = 0;
  OpcionSaldo = 0;
  OpcionCosto = 0;
  OpcionDisponible = 0;
  OpcionVencimiento = 0;
  OpcionesEstablecimiento.fill(0);
  NivelRestriccion = 5;
  GestionActual = Hoy().year();
  FinanciamientoS = "SUS";
  FinanciamientoP = "PRO";
  FinanciamientoV = "VOL";
  BotiquinSeleccionado = 0;
  IdPrograma = 0;
}

// Each line has the form table|value1|value2|..., with every value passed through
// QVariant::toString, so a NULL and an empty string give the same text.
QStringList VolcadoBase() {
  QStringList volcado;
  // Table names are read into a list first, so this query is fully consumed before the per-table
  // queries run.
  QSqlQuery tablas = EjecutarSql("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  QStringList nombres;
  while (tablas.next()) nombres << tablas.value(0).toString();
  for (const QString& tabla : nombres) {
    // ORDER BY 1 sorts each table by its first column, so two dumps list rows in the same order
    // wherever that column is unique.
    QSqlQuery q = EjecutarSql("SELECT * FROM " + tabla + " ORDER BY 1");
    while (q.next()) {
      QStringList fila{tabla};
      for (int c = 0; c < q.record().count(); ++c) fila << q.value(c).toString();
      volcado << fila.join('|');
    }
  }
  return volcado;
}

}  // namespace receta_prueba
