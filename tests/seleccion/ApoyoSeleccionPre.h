#pragma once
// The national catalogues behind the selection of services, programmes and
// kits, small enough to read in a test: services of source S and of two
// programmes of source P with their groups, types and levels; the medicines
// and supplies related to two of the services; national programmes and the
// facility's own; community kits. Helpers to reach a grid row as a person
// does and to read the live database around the window.

#include <QApplication>
#include <QPoint>
#include <QTest>

#include "apoyo/ApoyoVentanas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace apoyo_pre {

// The programmes of source P whose services the catalogue holds.
constexpr int kSsr = 10;
constexpr int kTb = 11;

inline void Servicio(const QString& codigo, const QString& nombre, int fuente, int programa, int grupo, int tipo,
                     int nivel) {
  InsertarFila("TblPrestaciones", {{"PreCod", codigo},
                                   {"FinId", fuente},
                                   {"PrgId", programa},
                                   {"PreNom", nombre},
                                   {"GruCod", grupo},
                                   {"TipCod", tipo},
                                   {"NivCod", nivel}});
}

inline void Programa(int id, const QString& nombre, const QString& siglas, int tipo, int activo) {
  InsertarFila("TblProgramas",
               {{"PrgId", id}, {"PrgNom", nombre}, {"PrgSgs", siglas}, {"PrgTip", tipo}, {"PrgAct", activo}});
}

inline void Botiquin(int id, const QString& nombre, const QString& siglas, int activo) {
  InsertarFila("TblBotiquines", {{"BqsId", id}, {"BqsNom", nombre}, {"BqsSgs", siglas}, {"BqsAct", activo}});
}

// A ledger row of the programme (an entry of `cantidad`, negative as an
// exit) and of the kit.
inline void MovimientoPrograma(int programa, int cantidad) {
  InsertarFila("TblMovimiento", {{"SelId", 1},
                                 {"FinId", 2},
                                 {"PrgId", programa},
                                 {"MovEnt", cantidad > 0 ? cantidad : 0},
                                 {"MovSal", cantidad < 0 ? -cantidad : 0}});
}
inline void MovimientoBotiquin(int botiquin, int cantidad) {
  InsertarFila("TblMovimientoBot", {{"SelId", 1},
                                    {"FinId", 1},
                                    {"BqsId", botiquin},
                                    {"MvbBot", cantidad > 0 ? cantidad : 0},
                                    {"MvbSal", cantidad < 0 ? -cantidad : 0}});
}

// Services of source S: codes L001, L002, L003, L010, I001, I002 (levels I,
// II, III; a "%" in one name); source P: L001 and P005 under SSR, P900 under
// TB. L001 relates medicines M001 and M002 and supply S100 (M002 is in the
// selection already, removed); L010 relates M001 only; the others none.
// Programmes: SSR and TB (type 3, active), PAI (type 2, inactive), the
// facility's own MALARIA (type 1). Kits: ALTO (active), BAJO and CENTRO.
inline void Catalogos() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblGrupos", {{"GruCod", 1}, {"GruNom", "LABORATORIO"}});
  InsertarFila("TblGrupos", {{"GruCod", 2}, {"GruNom", "IMAGENOLOGIA"}});
  InsertarFila("TblTipos", {{"TipCod", 1}, {"TipNom", "CONSULTA"}});
  InsertarFila("TblTipos", {{"TipCod", 2}, {"TipNom", "PROCEDIMIENTO"}});
  InsertarFila("TblNiveles", {{"NivCod", 1}, {"NivSgs", "I"}});
  InsertarFila("TblNiveles", {{"NivCod", 2}, {"NivSgs", "II"}});
  InsertarFila("TblNiveles", {{"NivCod", 3}, {"NivSgs", "III"}});

  Servicio("L001", "HEMOGRAMA COMPLETO", 1, 0, 1, 1, 1);
  Servicio("L002", "GLUCOSA 0,9% BASAL", 1, 0, 1, 2, 2);
  Servicio("L003", "GLUCOSA 0,95 POSPRANDIAL", 1, 0, 1, 2, 2);
  Servicio("L010", "ORINA COMPLETA", 1, 0, 1, 1, 3);
  Servicio("I001", "RADIOGRAFÍA DE TÓRAX", 1, 0, 2, 2, 2);
  Servicio("I002", "ECOGRAFÍA", 1, 0, 2, 1, 1);
  Servicio("L001", "HEMOGRAMA COMPLETO", 2, kSsr, 1, 1, 1);
  Servicio("P005", "CONTROL PRENATAL", 2, kSsr, 1, 1, 1);
  Servicio("P900", "BACILOSCOPIA", 2, kTb, 1, 2, 1);

  InsertarFila("TblMedicamentos",
               {{"MedCod", "M001"}, {"MedNom", "AMOXICILINA"}, {"MedFof", "CAP"}, {"MedCon", "500 MG"}});
  InsertarFila("TblMedicamentos",
               {{"MedCod", "M002"}, {"MedNom", "PARACETAMOL"}, {"MedFof", "TAB"}, {"MedCon", "500 MG"}});
  InsertarFila("TblInsumos", {{"InsCod", "S100"}, {"InsNom", "JERINGA"}, {"InsFof", "DESC"}, {"InsCon", "5 ML"}});
  InsertarFila("TblRelPreMed", {{"PreCod", "L001"}, {"MedCod", "M001"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreMed", {{"PreCod", "L001"}, {"MedCod", "M002"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreIns", {{"PreCod", "L001"}, {"InsCod", "S100"}, {"FinId", 1}, {"PrgId", 0}});
  InsertarFila("TblRelPreMed", {{"PreCod", "L010"}, {"MedCod", "M001"}, {"FinId", 1}, {"PrgId", 0}});
  // Removed from the selection earlier, under key 5.
  InsertarFila(
      "TblSeleccion",
      {{"SelId", 5}, {"SelTip", 1}, {"SelCod", "M002"}, {"SelNom", "PARACETAMOL"}, {"SelCla", 0}, {"SelAct", 0}});

  Programa(kSsr, "SALUD SEXUAL Y REPRODUCTIVA", "SSR", 3, 1);
  Programa(kTb, "TUBERCULOSIS", "TB", 3, 1);
  Programa(12, "VACUNACIÓN", "PAI", 2, 0);
  Programa(900001, "MALARIA", "MAL", 1, 1);

  Botiquin(1, "BOTIQUÍN ALTO", "BA", 1);
  Botiquin(2, "BOTIQUÍN BAJO", "BB", 0);
  Botiquin(3, "BOTIQUÍN CENTRO", "BC", 0);
  CerrarConexion();
}

// Runs the statements on the live database, opened for them.
inline void Sql(const QString& sql, const QVariantList& valores = {}) {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(sql, valores);
  CerrarConexion();
}

// The row of the grid whose column holds the text (-1 when none).
inline int FilaCon(const Grilla& grilla, int columna, const QString& texto) {
  for (int f = grilla.FixedRows(); f < grilla.Rows(); ++f) {
    if (grilla.TextMatrix(f, columna) == texto) return f;
  }
  return -1;
}

// A click on the row's code cell, as a person picks a row: the grid takes
// the focus with that row current.
inline void ClicFila(Grilla* grilla, int fila, int columna) {
  grilla->ShowCell(fila, columna);
  QApplication::processEvents();
  const QRect celda = grilla->visualRect(grilla->model()->index(fila, columna));
  QTest::mouseClick(grilla->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
}

}  // namespace apoyo_pre
