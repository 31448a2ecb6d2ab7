#pragma once
// A small facility for the classification tests: supplies of both kinds
// (essential below type 4), services with their national rows, groups and
// types, diagnoses of a source and of a programme, patients, with Null,
// 0 and 1 marks, inactive rows and rows whose joined rows are missing; and
// one classification of each kind. The placeholder rows of key 0 of the
// new database stay (the diagnosis and the patient are active).

#include <QString>
#include <QStringList>

#include "datos/Sql.h"

namespace clasificaciones_prueba {

// On the open connection.
inline void LlenarEstablecimiento() {
  const QStringList sql{
      // Supplies: 3 has no concentration (Null), 4 is inactive and marked, 5
      // marked, with a percent sign in its code.
      "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) VALUES "
      "(1, 1, 'M001', 'PARACETAMOL', 'TABLETA', '500 MG', '12', NULL, 1), "
      "(2, 1, 'M002', 'PARACETAMOL', 'JARABE', '120 MG', '12.5', 0, 1), "
      "(3, 4, 'N001', 'ALCOHOL', 'FRASCO', NULL, '120', 0, 1), "
      "(4, 1, 'M003', 'IBUPROFENO', 'TABLETA', '400 MG', '1', 1, 0), "
      "(5, 5, '50%A', 'ÁCIDO BÓRICO', 'POLVO', '10 G', '3', 1, 1)",
      "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (110, 'TUBERCULOSIS', 'TB', 1, 1)",
      "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON'), (2, 'LABORATORIO', 'LAB')",
      "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB'), (2, 'INTERNACION', 'INT')",
      "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, GruCod, TipCod) VALUES "
      "('P01', 1, 0, 'CONSULTA EXTERNA', 1, 1), ('P02', 2, 110, 'BACILOSCOPIA', 2, 1), "
      "('P04', 1, 0, 'HEMOGRAMA', 2, 2)",
      // Services: 3 has no national row, 4 is inactive.
      "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
      "(1, 'P01', 'CONSULTA EXTERNA', 1, 0, NULL, 1), (2, 'P02', 'BACILOSCOPIA', 2, 110, 0, 1), "
      "(3, 'P03', 'ECOGRAFIA', 1, 0, 1, 1), (4, 'P04', 'HEMOGRAMA', 1, 0, 0, 0), (5, 'P04', 'HEMOGRAMA', 1, 0, 0, 1)",
      // Diagnoses: 3 has a programme that does not exist.
      "INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct) VALUES "
      "(1, 'A00', 'COLERA', '12', NULL, 1, 1, 0, 1), (2, 'A01', 'FIEBRE TIFOIDEA', '125', 0, 1, 2, 110, 1), "
      "(3, 'B20', 'VIH', '12', 0, 1, 2, 999, 1), (4, 'A02', 'DIARREA', '12', 0, 1, 1, 0, 0)",
      // Patients: 2 has no second surname, 3 is inactive.
      "INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacAfi, PacOtr, PacCla, PacAct) VALUES "
      "(1, 'MARIA', 'QUISPE', 'MAMANI', 'AF1', 'OT1', NULL, 1), (2, 'JOSE', 'QUISPE', NULL, 'AF12', 'OT2', 0, 1), "
      "(3, 'ROSA', 'ALVAREZ', 'NINA', 'AF3', 'OT3', 0, 0), (4, 'ANA', 'ALVAREZ', 'CHOQUE', NULL, 'OT4', 0, 1)",
      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', 'ANALG'), "
      "(2, 2, 'LABORATORIO', 'LAB'), (3, 3, 'INFECCIOSAS', 'INF'), (4, 4, 'CRONICOS', 'CRO')",
      // Supply 4 is an inactive member.
      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, DiaId, PacId) VALUES (1, 1, 0, 0, 0), (1, 4, 0, 0, 0), "
      "(2, 0, 2, 0, 0), (3, 0, 0, 2, 0), (4, 0, 0, 0, 4)",
  };
  for (const QString& s : sql) EjecutarSql(s);
}

}  // namespace clasificaciones_prueba
