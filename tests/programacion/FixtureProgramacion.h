#pragma once
// Saved quarterly orders (CPT) and programme orders (CPP) of 2023 and 2024,
// the supplies they name and the lots of their ledger, written straight
// into the live database (the connection open) for the programming tests.
//
// Every monthly figure tells where it comes from: source × 1000 + (year −
// 2023) × 100 + quarter × 10 + month of the quarter, with source 1 S, 2 P,
// 3 V and 5 the CPP of programme 5; so 1123 is S, 2024, third month of the
// second quarter. The third quarter of 2024 has no saved order at all.

#include <QString>

#include "datos/Sql.h"

namespace fixture_programacion {

inline constexpr int kPrograma = 5;

inline int Cifra(int fuente, int anio, int trimestre, int mes) {
  return fuente * 1000 + (anio - 2023) * 100 + trimestre * 10 + mes;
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

// One CPT line of `selId` with the figures of its quarter.
inline void LineaCpt(long long cptId, long long selId, int anio, int trimestre) {
  CamposSql campos{{"CPTId", cptId}, {"SelId", selId}};
  const QStringList fuentes{"S", "P", "V"};
  for (int f = 0; f < 3; ++f)
    for (int m = 1; m <= 3; ++m)
      campos.append({QStringLiteral("CPTC%1%2").arg(fuentes[f]).arg(m), Cifra(f + 1, anio, trimestre, m)});
  InsertarFila("TblCPT", campos);
}

inline void LineaCpp(long long cppId, long long selId, int anio, int trimestre) {
  InsertarFila("TblCPP", {{"CPPId", cppId},
                          {"SelId", selId},
                          {"CPPCP1", Cifra(5, anio, trimestre, 1)},
                          {"CPPCP2", Cifra(5, anio, trimestre, 2)},
                          {"CPPCP3", Cifra(5, anio, trimestre, 3)}});
}

// Years 2023 (GesId 1) and 2024 (GesId 2); supplies 10 "AMOXICILINA" and
// 11 "PARACETAMOL" (kind 1) and 12 "GASA" (kind 2, inactive); the orders of
// every quarter but the third of 2024, with lines of 10 and 11; the
// programme orders of programme 5 with lines of 10 only; and the lots of 10
// at 1.00, 1.00 and 2.00 in its ledger.
inline void Preparar() {
  InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", 2023}, {"GesAct", 0}});
  InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2024}, {"GesAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", kPrograma}, {"PrgNom", "PROGRAMA 5"}, {"PrgSgs", "P5"}, {"PrgTip", 1}, {"PrgAct", 1}});
  Suministro(10, "M10", "AMOXICILINA");
  Suministro(11, "M11", "PARACETAMOL");
  Suministro(12, "I12", "GASA", 2, 0);
  int cpt = 0;
  for (int anio : {2023, 2024}) {
    for (int t = 1; t <= 4; ++t) {
      if (anio == 2024 && t == 3) continue;
      ++cpt;
      InsertarFila("TblCPTs", {{"CPTId", cpt}, {"CPTNro", t}, {"CPTTri", "trimestre"}, {"GesId", anio - 2022}});
      LineaCpt(cpt, 10, anio, t);
      LineaCpt(cpt, 11, anio, t);
      InsertarFila("TblCPPs", {{"CPPId", cpt}, {"PrgId", kPrograma}, {"CPPNro", t}, {"GesId", anio - 2022}});
      LineaCpp(cpt, 10, anio, t);
    }
  }
  const QStringList costos{"1.00", "1.00", "2.00"};
  for (int i = 0; i < costos.size(); ++i) {
    InsertarFila("TblLotes", {{"LotId", i + 1}, {"LotNro", QString("L%1").arg(i + 1)}, {"LotCos", costos[i]}});
    InsertarFila("TblMovimiento", {{"MovId", i + 1},
                                   {"MvsId", 1},
                                   {"SelId", 10},
                                   {"FinId", 1},
                                   {"LotId", i + 1},
                                   {"MovEnt", 10},
                                   {"MovFch", "2024-01-05"}});
  }
}

}  // namespace fixture_programacion
