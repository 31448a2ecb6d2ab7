/*
 * Fills the reference catalogue one row at a time: Filas pairs each column name with the value at
 * the same position of each row and writes that row with InsertarFila, and LlenarReferencias calls
 * it table by table inside one Transaccion that it confirms only after the last table.
 */
#pragma once
// A small national catalogue for the reference-list tests: a few medicines,
// supplies, reagents, services of source S and of the programme "PAI" with
// their related supplies, diagnoses, programmes, kits, a little geography,
// equivalences and one monitoring group of each kind. Some names carry the
// characters a search must take literally (% _ \ ').
//
// Written in one transaction on the connection the caller holds open.

#include <QString>
#include <QVariantList>

#include "datos/Sql.h"

namespace prueba_ref {

inline void Filas(const QString& tabla, const QStringList& campos, const QList<QVariantList>& filas) {
  for (const QVariantList& fila : filas) {
    CamposSql valores;
    // Columns and values are matched by position; a row shorter than the column list gives an
    // invalid QVariant for its missing columns, and an empty list of rows writes nothing.
    for (int i = 0; i < campos.size(); ++i) valores.append({campos.at(i), fila.value(i)});
    InsertarFila(tabla, valores);
  }
}

inline void LlenarReferencias() {
  // The transaction is opened before the first table and Confirmar is called only after the last,
  // so every row is written under it.
  Transaccion transaccion;
  Filas(QStringLiteral("TblNiveles"), {"NivCod", "NivNom", "NivSgs"},
        {{1, "PRIMER NIVEL", "I"}, {2, "SEGUNDO NIVEL", "II"}, {3, "TERCER NIVEL", "III"}});
  // Names that test literal matching: M10 and M11 hold '%', M20 holds '_' while M21 differs from
  // it only by an X in that place, M30 holds a single quote and M31 one backslash (written doubled
  // in the C++ literal); M01 and M02 share the name PARACETAMOL under different codes.
  Filas(QStringLiteral("TblMedicamentos"), {"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"},
        {{"M01", "PARACETAMOL", "COMPRIMIDO", "500 MG", "0.15", 1},
         {"M02", "PARACETAMOL", "JARABE", "120 MG/5 ML", "4.5", 1},
         {"M03", "AMOXICILINA", "CAPSULA", "500 MG", "0.8", 2},
         {"M10", "GLUCOSA AL 5%", "SOLUCION", "1000 ML", "12", 2},
         {"M11", "GLUCOSA AL 50%", "SOLUCION", "50 ML", "120", 3},
         {"M20", "SALES_REHIDRATACION", "SOBRE", "27.9 G", "1.2", 1},
         {"M21", "SALESXREHIDRATACION", "SOBRE", "20 G", "1.1", 1},
         {"M30", "ACEITE D'ALBA", "FRASCO", "30 ML", "9", 3},
         {"M31", "YODO\\POVIDONA", "FRASCO", "10%", "7", 3}});
  Filas(QStringLiteral("TblInsumos"), {"InsCod", "InsNom", "InsFof", "InsCon", "InsCos", "NivCod"},
        {{"I01", "JERINGA", "DESCARTABLE", "5 ML", "0.5", 1}, {"I02", "GASA", "PAQUETE", "10 X 10 CM", "3", 1}});
  Filas(QStringLiteral("TblReactivos"), {"ReaCod", "ReaNom", "ReaFof", "ReaCon", "ReaCos", "NivCod"},
        {{"R01", "TIRAS REACTIVAS", "CAJA", "50 TIRAS", "80", 2}});
  Filas(QStringLiteral("TblGrupos"), {"GruCod", "GruNom"}, {{1, "CONSULTA"}, {2, "LABORATORIO"}});
  Filas(QStringLiteral("TblTipos"), {"TipCod", "TipNom"}, {{1, "AMBULATORIO"}, {2, "INTERNACION"}});
  // Services P01 to P04 carry FinId 1 and PrgId 0; V01 and V02 carry FinId 2 with programme 5
  // (PAI), and T01 carries FinId 2 with programme 6.
  Filas(QStringLiteral("TblPrestaciones"),
        {"PreCod", "FinId", "PrgId", "PreNom", "PreCos", "GruCod", "TipCod", "NivCod"},
        {{"P01", 1, 0, "CONSULTA EXTERNA", "10", 1, 1, 1},
         {"P02", 1, 0, "CONSULTA PEDIATRICA", "10", 1, 1, 2},
         {"P03", 1, 0, "HEMOGRAMA", "25", 2, 1, 2},
         {"P04", 1, 0, "PARTO", "250", 1, 2, 3},
         {"V01", 2, 5, "VACUNA BCG", "0", 1, 1, 1},
         {"V02", 2, 5, "VACUNA PENTAVALENTE", "0", 1, 1, 1},
         {"T01", 2, 6, "TRATAMIENTO TB", "0", 1, 1, 1}});
  // Each relation row repeats the FinId and PrgId of its service, so V01's medicine and supply go
  // with programme 5, while P01 has two medicines.
  Filas(QStringLiteral("TblRelPreMed"), {"PreCod", "MedCod", "FinId", "PrgId"},
        {{"P01", "M01", 1, 0}, {"P01", "M03", 1, 0}, {"P03", "M10", 1, 0}, {"V01", "M02", 2, 5}});
  Filas(QStringLiteral("TblRelPreIns"), {"PreCod", "InsCod", "FinId", "PrgId"},
        {{"P01", "I01", 1, 0}, {"V01", "I01", 2, 5}});
  Filas(QStringLiteral("TblDiagnostico"), {"DiaCod", "DiaNom"},
        {{"A00", "COLERA"}, {"J00", "RINOFARINGITIS AGUDA"}, {"J18", "NEUMONIA"}});
  Filas(QStringLiteral("TblProgramas"), {"PrgId", "PrgNom", "PrgSgs", "PrgTip", "PrgAct"},
        {{5, "PROGRAMA AMPLIADO DE INMUNIZACION", "PAI", 3, 1},
         {6, "PROGRAMA NACIONAL DE TUBERCULOSIS", "PNCT", 2, 1},
         {900001, "PROGRAMA PROPIO", "PROP", 1, 1}});
  Filas(QStringLiteral("TblBotiquines"), {"BqsId", "BqsNom", "BqsSgs", "BqsAct"},
        {{1, "BOTIQUIN COMUNAL", "BC", 1}, {2, "BOTIQUIN ESCOLAR", "BE", 1}});
  Filas(QStringLiteral("TblDepartamentos"), {"DepCod", "DepNom"}, {{"1", "LA PAZ"}, {"2", "ORURO"}});
  // Each geography level has a row with code "0"; facility E9 uses municipality "0" and network
  // "0", and province 11 holds three municipalities.
  Filas(QStringLiteral("TblProvincias"), {"ProCod", "DepCod", "ProNom"},
        {{"0", "0", "OTRA"}, {"11", "1", "MURILLO"}, {"21", "2", "CERCADO"}});
  Filas(QStringLiteral("TblMunicipios"), {"MunCod", "ProCod", "MunNom"},
        {{"0", "0", "SIN MUNICIPIO"},
         {"101", "11", "EL ALTO"},
         {"102", "11", "VIACHA"},
         {"103", "11", "ACHOCALLA"},
         {"201", "21", "CARACOLLO"}});
  Filas(QStringLiteral("TblRedes"), {"RedCod", "DepCod", "RedNom"},
        {{"0", "1", "SIN RED"}, {"R1", "1", "RED NORTE"}, {"R2", "1", "RED SUR"}, {"R3", "2", "RED ORURO"}});
  Filas(QStringLiteral("TblEstablecimientos"), {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv"},
        {{"0", "101", "R1", "SIN ESTABLECIMIENTO", "U", 1},
         {"E1", "101", "R1", "CENTRO DE SALUD SAN ROQUE", "U", 1},
         {"E2", "101", "R2", "HOSPITAL DEL NORTE", "U", 2},
         {"E3", "102", "R1", "PUESTO DE SALUD VIACHA", "R", 1},
         {"E4", "201", "R3", "CENTRO DE SALUD CARACOLLO", "R", 1},
         {"E9", "0", "0", "ESTABLECIMIENTO SIN RED", "R", 1}});
  // M01 has two equivalences and M03 one; the company INTI appears for both medicines.
  Filas(QStringLiteral("TblEquivalencias"), {"MedCod", "EquEmp", "EquReg", "EquNom"},
        {{"M01", "LABORATORIOS ANDINOS", "RS-100", "PANADOL"},
         {"M01", "INTI", "RS-200", "TEMPRA"},
         {"M03", "INTI", "RS-300", "AMOXIL"}});
  Filas(QStringLiteral("TblMonitoreos"), {"MonId", "MonTip", "MonNom"},
        {{1, 1, "TRAZADORES"}, {2, 2, "PRESTACIONES CLAVE"}, {3, 3, "VIGILANCIA"}, {4, 1, "ANTIBIOTICOS"}});
  // Group 1 mixes a medicine code and a supply code, and M03 belongs to both groups 1 and 4, which
  // share MonTip 1.
  Filas(QStringLiteral("TblMonitoreo"), {"MonId", "MonCod"},
        {{1, "M03"}, {1, "I01"}, {2, "P03"}, {3, "A00"}, {4, "M03"}});
  transaccion.Confirmar();
}

}  // namespace prueba_ref
