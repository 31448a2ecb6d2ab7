#pragma once
// Saved monthly movement reports and the other rows a quarterly order is
// built from, written straight into the live database for the tests of the
// order and of its supervision.

#include <QString>

#include "datos/Globales.h"
#include "datos/Sql.h"

namespace fixture_cpt {

// One source's five figures of a month: opening balance, receipts,
// consumption, positive and negative adjustments.
struct Fuente {
  int sm = 0, rm = 0, cm = 0, ap = 0, an = 0;
};

inline void Gestion(long long gesId, int anio) {
  InsertarFila("TblGestion", {{"GesId", gesId}, {"GesNro", anio}, {"GesAct", 1}});
}

inline void Suministro(long long selId, const QString& codigo, const QString& nombre, int tipo = 1, int activo = 1) {
  InsertarFila("TblSeleccion", {{"SelId", selId},
                                {"SelTip", tipo},
                                {"SelCod", codigo},
                                {"SelNom", nombre},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCla", 0},
                                {"SelAct", activo}});
}

inline void Imm(long long immId, int mes, long long gesId) {
  InsertarFila("TblIMMs", {{"IMMId", immId}, {"IMMNro", mes}, {"IMMMes", "mes"}, {"GesId", gesId}});
}

inline void LineaImm(long long immId, long long selId, Fuente s, Fuente p = {}, Fuente v = {}) {
  InsertarFila("TblIMM", {{"IMMId", immId},
                          {"SelId", selId},
                          {"IMMSMS", s.sm},
                          {"IMMSMP", p.sm},
                          {"IMMSMV", v.sm},
                          {"IMMRMS", s.rm},
                          {"IMMRMP", p.rm},
                          {"IMMRMV", v.rm},
                          {"IMMCMS", s.cm},
                          {"IMMCMP", p.cm},
                          {"IMMCMV", v.cm},
                          {"IMMAPS", s.ap},
                          {"IMMAPP", p.ap},
                          {"IMMAPV", v.ap},
                          {"IMMANS", s.an},
                          {"IMMANP", p.an},
                          {"IMMANV", v.an}});
}

inline void Imp(long long impId, long long prgId, int mes, long long gesId) {
  InsertarFila("TblIMPs", {{"IMPId", impId}, {"PrgId", prgId}, {"IMPNro", mes}, {"IMPMes", "mes"}, {"GesId", gesId}});
}

inline void LineaImp(long long impId, long long selId, Fuente f) {
  InsertarFila("TblIMP", {{"IMPId", impId},
                          {"SelId", selId},
                          {"IMPSM", f.sm},
                          {"IMPRM", f.rm},
                          {"IMPCM", f.cm},
                          {"IMPAP", f.ap},
                          {"IMPAN", f.an}});
}

inline void Programa(long long prgId, int activo, bool conMovimiento) {
  InsertarFila("TblProgramas", {{"PrgId", prgId},
                                {"PrgNom", QString("PROGRAMA %1").arg(prgId)},
                                {"PrgSgs", QString("P%1").arg(prgId)},
                                {"PrgTip", 1},
                                {"PrgAct", activo}});
  if (conMovimiento) {
    InsertarFila("TblMovimiento", {{"MovId", 1000 + prgId},
                                   {"MvsId", 1},
                                   {"SelId", 0},
                                   {"FinId", 2},
                                   {"PrgId", prgId},
                                   {"MovFch", "2026-01-05"}});
  }
}

inline void Cpt(long long cptId, int trimestre, long long gesId) {
  InsertarFila("TblCPTs", {{"CPTId", cptId},
                           {"CPTNro", trimestre},
                           {"CPTTri", "trimestre"},
                           {"CPTMax", "4.5"},
                           {"CPTMin", "1.5"},
                           {"GesId", gesId}});
}

inline void Supervision(long long supId, int trimestre, long long gesId) {
  InsertarFila("TblSupervisiones",
               {{"SupId", supId}, {"SupNro", trimestre}, {"SupTri", "trimestre"}, {"DsrId", 1}, {"GesId", gesId}});
  InsertarFila("TblSupervision", {{"SupId", supId}, {"PtaCod", "P01"}, {"RtaId", 1001}, {"RtaSup", "3"}});
}

// The first quarter of 2026 worked out by hand (the test of the generation
// gives every expected figure):
//  10 ALFA    S 2,2,2 (CPM 2), P 0,4,5 (CPM 5), V 2,2,3 (CPM 3); SFP 30/15/1
//  11 BETA    S 0,0,3, no stock at the end of March
//  12 GAMA    12 in stock, no consumption
//  13 DELTA   a line only in the report of April
//  14 EPSILON S 4,4,4 with 9 in stock
// Programme 5 has lines for ALFA; programme 6 moved but has no March report
// line; 7 is inactive and 8 never moved. The reports of 2025 must not count.
inline void TrimestreUno() {
  Gestion(1, 2025);
  Gestion(2, 2026);
  GestionActual = 2026;
  Suministro(10, "A10", "ALFA");
  Suministro(11, "B11", "BETA");
  Suministro(12, "G12", "GAMA");
  Suministro(13, "D13", "DELTA");
  Suministro(14, "E14", "EPSILON");
  Imm(1, 1, 2);
  Imm(2, 2, 2);
  Imm(3, 3, 2);
  Imm(4, 4, 2);
  Imm(9, 3, 1);  // March of the year before
  LineaImm(1, 10, {30, 0, 2, 0, 0}, {20, 0, 0, 0, 0}, {8, 0, 2, 0, 0});
  LineaImm(2, 10, {28, 0, 2, 0, 0}, {20, 0, 4, 0, 0}, {6, 0, 2, 0, 0});
  LineaImm(3, 10, {26, 10, 2, 1, 5}, {20, 0, 5, 0, 0}, {4, 0, 3, 0, 0});
  LineaImm(3, 11, {3, 0, 3, 0, 0});
  LineaImm(3, 12, {12, 0, 0, 0, 0});
  LineaImm(4, 13, {5, 0, 1, 0, 0});
  LineaImm(1, 14, {21, 0, 4, 0, 0});
  LineaImm(2, 14, {17, 0, 4, 0, 0});
  LineaImm(3, 14, {13, 0, 4, 0, 0});
  LineaImm(9, 10, {900, 0, 900, 0, 0});
  Programa(5, 1, true);
  Programa(6, 1, true);
  Programa(7, 0, true);
  Programa(8, 1, false);
  InsertarFila("TblCPPs", {{"CPPId", 40},
                           {"PrgId", 5},
                           {"CPPNro", 4},
                           {"CPPTri", "cuarto trimestre"},
                           {"CPPMax", "4.5"},
                           {"CPPMin", "1.5"},
                           {"GesId", 1}});
  Imp(21, 5, 2, 2);
  Imp(22, 5, 3, 2);
  Imp(23, 6, 2, 2);
  LineaImp(21, 10, {20, 0, 4, 0, 0});
  LineaImp(22, 10, {20, 0, 5, 0, 0});
  LineaImp(23, 10, {7, 0, 1, 0, 0});
  ActualizarFilas("TblAdministrativos", {{"AdmMax", "4.5"}, {"AdmMin", "1.5"}}, QString());
  InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "ANA"}, {"ResApe", "ROJAS"}, {"ResApm", "PAZ"}});
}

// The workflow stage of the first saved monthly report.
inline void EtapaSeis() {
  InsertarFila("TblRestriccion", {{"RstId", 1}, {"RstCod", 6}, {"RstFch", "2026-02-01"}});
  NivelRestriccion = 6;
}

}  // namespace fixture_cpt
