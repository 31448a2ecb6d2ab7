/*
 * Writes a fixed set of catalogue rows, then six output documents with their lines, for one year
 * into the open database, each row through InsertarFila. PrepararUsoRacional writes the catalogues
 * first. It then calls the local writers Documento, Servicio, Diagnostico and Suministro for each
 * document, in the order that later rows refer to earlier ids. The only state they share is the
 * ledger counter movimiento.
 */
#include "apoyo/ApoyoUsoRacional.h"

#include "datos/Fechas.h"
#include "datos/Sql.h"

namespace apoyo {

namespace {

// The last MovId written. Suministro increments it before each insert, so ledger ids run 1, 2, 3
// in call order, and PrepararUsoRacional sets it back to 0 on each run.
int movimiento = 0;

// The same id fills SalId and SalNro, and SalDoc is 100 plus the id (id 3 gives "103"). The one
// date fills SalFch, SalAte and SalAlt. edad is years, months and days in that order, tipo goes to
// SalTip and atencion to SalRre.
void Documento(int id, int tipo, int fuente, int programa, int paciente, int prescriptor, int dispensador, int atencion,
               std::array<int, 3> edad, const char* total, const QDate& fecha) {
  const QString dia = FormatearFechaSql(fecha);
  InsertarFila("TblSalidas", {{"SalId", id},
                              {"SalRre", atencion},
                              {"SalNro", id},
                              {"SalTip", tipo},
                              {"FinId", fuente},
                              {"PrgId", programa},
                              {"PacId", paciente},
                              {"DsrId", dispensador},
                              {"PsrId", prescriptor},
                              {"SalAno", edad[0]},
                              {"SalMes", edad[1]},
                              {"SalDia", edad[2]},
                              {"SalTot", total},
                              {"SalDoc", QString::number(100 + id)},
                              {"SalFch", dia},
                              {"SalAte", dia},
                              {"SalAlt", dia}});
}

// Links a TblPrestacion PreId to document salida with RelNro numero; RelCos is always "0".
void Servicio(int salida, int prestacion, int numero) {
  InsertarFila("TblRelSalPre", {{"SalId", salida}, {"PreId", prestacion}, {"RelNro", numero}, {"RelCos", "0"}});
}

// Same shape as Servicio, on TblRelSalDia with a TblDiagnosticos DiaId.
void Diagnostico(int salida, int diagnostico, int numero) {
  InsertarFila("TblRelSalDia", {{"SalId", salida}, {"DiaId", diagnostico}, {"RelNro", numero}, {"RelCos", "0"}});
}

// recetado goes into MovRec and dispensado into MovSal, so document 2's call records 5 and 4.
// MovSdo, MovCos, UsuId and MvsId are the same on every ledger row written here.
void Suministro(int salida, int suministro, int fuente, int recetado, int dispensado, const QDate& fecha) {
  ++movimiento;
  InsertarFila("TblMovimiento", {{"MovId", movimiento},
                                 {"MvsId", 31},
                                 {"SelId", suministro},
                                 {"FinId", fuente},
                                 {"SalId", salida},
                                 {"MovSal", dispensado},
                                 {"MovRec", recetado},
                                 {"MovSdo", 0},
                                 {"MovCos", "1"},
                                 {"MovFch", FormatearFechaSql(fecha)},
                                 {"UsuId", 1}});
}

}  // namespace

void PrepararUsoRacional(int anio) {
  movimiento = 0;
  InsertarFila("TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
  InsertarFila("TblProgramas",
               {{"PrgId", 1}, {"PrgNom", "PROGRAMA UNO"}, {"PrgSgs", "PUNO"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 2}, {"PrgNom", "PROGRAMA DOS"}, {"PrgSgs", "PDOS"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "MEDICO"}});
  InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "JEFE"}});

  // Each tuple is id, names, sex, PacFch, PacReg and PacAct; only patient 3 has PacAct 0. Patient
  // 2 gets PacIde "1002", PacAfi "AF2" and PacOtr "OR2".
  const QList<std::tuple<int, const char*, const char*, const char*, const char*, const char*, const char*, int>>
      pacientes{{1, "ANA", "ROJAS", "VACA", "F", "1990-03-01", "2020-10-05", 1},
                {2, "BETO", "PAZ", "SOTO", "M", "2000-11-15", "2021-02-11", 1},
                {3, "CARLA", "INACTIVA", "MORA", "F", "2001-01-10", "2021-01-01", 0}};
  for (const auto& [id, nom, ape, apm, sexo, nac, reg, activo] : pacientes) {
    InsertarFila("TblPacientes", {{"PacId", id},
                                  {"PacNom", nom},
                                  {"PacApe", ape},
                                  {"PacApm", apm},
                                  {"PacSex", sexo},
                                  {"PacIde", QString::number(1000 + id)},
                                  {"DepCod", "LP"},
                                  {"PacDom", "CALLE"},
                                  {"PacFch", nac},
                                  {"PacReg", reg},
                                  {"PacAfi", QStringLiteral("AF%1").arg(id)},
                                  {"PacOtr", QStringLiteral("OR%1").arg(id)},
                                  {"PacAct", activo},
                                  {"PacCla", 0}});
  }
  // Prescribers and dispensers: 1 complete, 2 incomplete, 3 inactive.
  for (const char* tabla : {"TblPrescriptores", "TblDispensadores"}) {
    // Both staff tables share one layout under different prefixes, so the same three rows go into
    // each with names built from "Psr" or "Dsr". completo fills Sts and activo fills Act, and
    // DepCod, PrfId and CarId take no prefix.
    const QString p = QLatin1String(tabla) == QLatin1String("TblPrescriptores") ? "Psr" : "Dsr";
    const QList<std::tuple<int, const char*, int, int>> personas{
        {1, "LUIS", 1, 1}, {2, "MARIA", 0, 1}, {3, "OSCAR", 1, 0}};
    for (const auto& [id, nom, completo, activo] : personas) {
      InsertarFila(tabla, {{p + "Id", id},
                           {p + "Nom", nom},
                           {p + "Ape", "MENDEZ"},
                           {p + "Apm", "RIOS"},
                           {p + "Ide", "77"},
                           {"DepCod", "LP"},
                           {p + "Cel", "700"},
                           {p + "Cor", "a@b"},
                           {"PrfId", 1},
                           {"CarId", 1},
                           {p + "Sts", completo},
                           {p + "Act", activo}});
    }
  }
  InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "GRUPO A"}, {"GruSgs", "GA"}});
  InsertarFila("TblTipos", {{"TipCod", 1}, {"TipNom", "TIPO A"}, {"TipSgs", "TA"}});
  // P01 appears three times, told apart by FinId and PrgId (1/0, 2/1, 2/2); P02 is the only row
  // with PreSts 2.
  const QList<std::tuple<const char*, int, int, const char*, int>> nacionales{{"P01", 1, 0, "CONSULTA", 1},
                                                                              {"P02", 1, 0, "CURACION", 2},
                                                                              {"P01", 2, 1, "CONSULTA UNO", 1},
                                                                              {"P01", 2, 2, "CONSULTA DOS", 1}};
  for (const auto& [cod, fin, prg, nom, sts] : nacionales) {
    InsertarFila("TblPrestaciones", {{"PreCod", cod},
                                     {"FinId", fin},
                                     {"PrgId", prg},
                                     {"PreNom", nom},
                                     {"PreSts", sts},
                                     {"GruCod", 1},
                                     {"TipCod", 1}});
  }
  // The facility's own services, PreId 1 to 4, each pointing at one national row by code, FinId
  // and PrgId; Servicio refers to these ids.
  const QList<std::tuple<int, const char*, int, int>> propias{
      {1, "P01", 1, 0}, {2, "P02", 1, 0}, {3, "P01", 2, 1}, {4, "P01", 2, 2}};
  for (const auto& [id, cod, fin, prg] : propias) {
    InsertarFila("TblPrestacion",
                 {{"PreId", id}, {"PreCod", cod}, {"FinId", fin}, {"PrgId", prg}, {"PreCla", 0}, {"PreAct", 1}});
  }
  // Diagnoses 1 and 2 are under FinId 2, programme 1, with 2 marked inactive. Diagnosis 3, under
  // FinId 3 and PrgId 0, is written with no DiaCos.
  InsertarFila("TblDiagnosticos", {{"DiaId", 1},
                                   {"DiaCod", "A00"},
                                   {"DiaNom", "COLERA"},
                                   {"DiaCos", "10.50"},
                                   {"DiaCla", 0},
                                   {"FinId", 2},
                                   {"PrgId", 1},
                                   {"DiaAct", 1}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 2},
                                   {"DiaCod", "B00"},
                                   {"DiaNom", "HERPES"},
                                   {"DiaCos", "1"},
                                   {"DiaCla", 0},
                                   {"FinId", 2},
                                   {"PrgId", 1},
                                   {"DiaAct", 0}});
  InsertarFila("TblDiagnosticos", {{"DiaId", 3},
                                   {"DiaCod", "C00"},
                                   {"DiaNom", "CANCER"},
                                   {"DiaCla", 0},
                                   {"FinId", 3},
                                   {"PrgId", 0},
                                   {"DiaAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M01"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCla", 0}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 4},
                                {"SelCod", "N01"},
                                {"SelNom", "VENDA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "10 CM"},
                                {"SelCla", 0}});
  // Each classification is a header plus one member row where a single id is non-zero: class 1
  // holds patient 1, and class 2 holds supply 1.
  InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 4}, {"ClaNom", "CRONICOS"}, {"ClaSgs", "CRONICOS"}});
  InsertarFila("TblClasificacion", {{"ClaId", 1}, {"SelId", 0}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 1}});
  InsertarFila("TblClasificaciones", {{"ClaId", 2}, {"ClaTip", 1}, {"ClaNom", "ANALGESICOS"}, {"ClaSgs", "ANALG"}});
  InsertarFila("TblClasificacion", {{"ClaId", 2}, {"SelId", 1}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});

  // All six dates lie in year anio, and each document's ledger rows reuse its date.
  const QDate d1(anio, 1, 15), d2(anio, 3, 10), d3(anio, 3, 20), d4(anio, 2, 1), d5(anio, 12, 5), d6(anio, 5, 1);
  // Document 1 has programme 0, two service lines and a ledger row where prescribed and dispensed
  // are both 10.
  Documento(1, 1, 1, 0, 1, 1, 1, 1, {1, 8, 0}, "10.00", d1);
  Servicio(1, 1, 1);
  Servicio(1, 2, 2);
  Suministro(1, 1, 1, 10, 10, d1);
  // Document 2 uses the second person of each staff table, the one written with Sts 0.
  Documento(2, 2, 1, 0, 2, 2, 2, 2, {3, 0, 5}, "1500.25", d2);
  Servicio(2, 1, 20);
  Suministro(2, 2, 1, 5, 4, d2);
  Documento(3, 1, 2, 1, 1, 1, 1, 1, {2, 6, 0}, "5.50", d3);
  Servicio(3, 3, 1);
  Diagnostico(3, 1, 1);
  Suministro(3, 1, 2, 2, 2, d3);
  // Document 4 has age 0/0/0 and only a service line.
  Documento(4, 3, 1, 0, 1, 1, 1, 1, {0, 0, 0}, "7.00", d4);
  Servicio(4, 1, 3);
  // Document 5 refers only to inactive patient and staff rows, and to diagnosis 3.
  Documento(5, 1, 3, 0, 3, 3, 3, 1, {40, 0, 0}, "2.00", d5);
  Diagnostico(5, 3, 1);
  Suministro(5, 1, 3, 1, 1, d5);
  // Document 6 has two diagnosis lines in reverse RelNro order and no ledger row.
  Documento(6, 1, 2, 2, 2, 1, 1, 4, {0, 11, 2}, "3.00", d6);
  Servicio(6, 4, 1);
  Diagnostico(6, 1, 2);
  Diagnostico(6, 2, 1);
}

}  // namespace apoyo
