#pragma once
// The facility's selection that the tests of the selection reports and chart
// read: the small national catalogue of the reference-list tests, then the
// supplies of the six kinds (one of them removed), the services of source S
// and of the programmes PAI (5) and PNCT (6) (one removed, one whose
// national row belongs to another source), the programmes and kits, one
// classification of supplies and one of services, and one monitoring list
// of each (keys from 100, as the national lists number them).
//
// Written in one transaction on the connection the caller holds open.

#include <QString>
#include <QVariantList>

#include "catalogos/ApoyoReferencias.h"
#include "datos/Sql.h"

namespace prueba_sel {

// The selection alone, over the catalogue of LlenarReferencias.
inline void LlenarSeleccionSobreReferencias() {
  Transaccion transaccion;
  EjecutarSql(QStringLiteral("DELETE FROM TblMonitoreos"));
  EjecutarSql(QStringLiteral("DELETE FROM TblMonitoreo"));
  using prueba_ref::Filas;
  Filas(QStringLiteral("TblSeleccion"),
        {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon", "SelCos", "SelCla", "SelAct"},
        {{1, 1, "M01", "PARACETAMOL", "COMPRIMIDO", "500 MG", "0.15", 0, 1},
         {2, 1, "M03", "AMOXICILINA", "CAPSULA", "500 MG", "0.8", 0, 1},
         {3, 1, "M10", "GLUCOSA AL 5%", "SOLUCION", "1000 ML", "12", 0, 1},
         {4, 4, "OM1", "ÁCIDO FÓLICO", "TABLETA", "5 MG", "1.2", 0, 1},
         {5, 2, "I01", "JERINGA", "DESCARTABLE", "5 ML", "0.5", 0, 1},
         {6, 5, "OI1", "BARBIJO", "UNIDAD", "PIEZA", "2", 0, 1},
         {7, 3, "R01", "TIRAS REACTIVAS", "CAJA", "50 TIRAS", "80", 0, 1},
         {8, 6, "OR1", "REACTIVO PROPIO", "FRASCO", "100 ML", "12.5", 0, 1},
         {9, 1, "M02", "PARACETAMOL", "JARABE", "120 MG/5 ML", "4.5", 0, 0},
         {10, 2, "I02", "GASA", "PAQUETE", "10 X 10 CM", "3", 0, 1},
         {11, 1, "M11", "GLUCOSA AL 50%", "SOLUCION", "50 ML", "120", 0, 1}});
  Filas(QStringLiteral("TblPrestacion"), {"PreId", "PreCod", "PreNom", "FinId", "PrgId", "PreCla", "PreAct"},
        {{1, "P01", "CONSULTA EXTERNA", 1, 0, 0, 1},
         {2, "P03", "HEMOGRAMA", 1, 0, 0, 1},
         {3, "P04", "PARTO", 1, 0, 0, 0},
         {4, "V01", "VACUNA BCG", 2, 5, 0, 1},
         {5, "P02", "CONSULTA PEDIATRICA", 2, 5, 0, 1},
         {6, "T01", "TRATAMIENTO TB", 2, 6, 0, 1}});
  Filas(QStringLiteral("TblProgramas"), {"PrgId", "PrgNom", "PrgSgs", "PrgTip", "PrgAct"},
        {{12, "PROGRAMA DE MALARIA", "MAL", 2, 1}, {13, "PROGRAMA CERRADO", "CER", 2, 0}});
  Filas(QStringLiteral("TblBotiquines"), {"BqsId", "BqsNom", "BqsSgs", "BqsAct"}, {{3, "BOTIQUIN RETIRADO", "BR", 0}});
  Filas(QStringLiteral("TblClasificaciones"), {"ClaId", "ClaTip", "ClaNom", "ClaSgs"},
        {{1, 1, "ANTIBIOTICOS DEL ESTABLECIMIENTO", "ANTB"}, {2, 2, "SERVICIOS CLAVE", "SCLV"}});
  Filas(QStringLiteral("TblClasificacion"), {"ClaId", "SelId", "PreId"}, {{1, 2, 0}, {1, 6, 0}, {2, 0, 2}});
  Filas(QStringLiteral("TblMonitoreos"), {"MonId", "MonTip", "MonNom"},
        {{100, 1, "TRAZADORES"}, {101, 2, "PRESTACIONES CLAVE"}});
  Filas(QStringLiteral("TblMonitoreo"), {"MonId", "MonCod"}, {{100, "M01"}, {100, "I02"}, {101, "P01"}});
  transaccion.Confirmar();
}

inline void LlenarSeleccion() {
  prueba_ref::LlenarReferencias();
  LlenarSeleccionSobreReferencias();
}

}  // namespace prueba_sel
