#pragma once
// The bare figures the stock report benches compare the window with: a
// statement stepped to its end on the open connection, and the statement
// of every supply's last four consumption reports (the three months of each
// summed over the sources), the figures the availability and useful-life
// reports average beside their rows.

#include <QSqlQuery>

#include "almacen/ReportesAlmacen.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"

namespace bench {

inline const almacen::ConsultaReporte kConsumosCpt{
    QStringLiteral("SELECT SelId, CT1, CT2, CT3 FROM (SELECT a.SelId, a.CPTCS1 + a.CPTCP1 + a.CPTCV1 AS CT1, "
                   "a.CPTCS2 + a.CPTCP2 + a.CPTCV2 AS CT2, a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS CT3, "
                   "ROW_NUMBER() OVER (PARTITION BY a.SelId ORDER BY a.CPTId DESC) AS n FROM TblCPT AS a) "
                   "WHERE n <= 4 ORDER BY SelId, n"),
    {}};

// The statement stepped to its end (or to its first `maximo` rows) on the
// open connection; its row count.
inline int PasosConsulta(const almacen::ConsultaReporte& c, int maximo = -1) {
  QSqlQuery q(ConexionActiva);
  q.setForwardOnly(true);
  q.prepare(c.sql);
  for (int i = 0; i < c.valores.size(); ++i) q.bindValue(i, c.valores.at(i));
  q.exec();
  int filas = 0;
  while ((maximo < 0 || filas < maximo) && q.next()) ++filas;
  return filas;
}

// The reports that show each supply's consumption read it beside their
// rows: their bare figure steps both statements.
inline bool LeeConsumos(const QString& clave) {
  return clave == QLatin1String("AlmRepVid") || clave == QLatin1String("AlmRepDis");
}

}  // namespace bench
