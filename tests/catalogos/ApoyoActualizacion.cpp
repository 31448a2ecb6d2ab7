/*
 * Helpers that turn rows of text into a preview grid and read or write the update and selection
 * tables through the shared SQL calls, so a test can compare grids and the database as plain
 * strings.
 */
#include "ApoyoActualizacion.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace prueba_act {

std::unique_ptr<Grilla> GrillaDeFilas(const Filas& filas, int columnas) {
  auto g = std::make_unique<Grilla>();
  g->SetCols(columnas);
  // One fixed heading row plus one row per entry: two rows of text give a grid of three rows, with
  // the data at rows 1 and 2 and row 0 left blank.
  g->SetRows(1 + filas.size());
  g->SetFixedRows(1);
  for (int f = 0; f < filas.size(); ++f) {
    for (int c = 0; c < filas.at(f).size(); ++c) g->SetTextMatrix(f + 1, c, filas.at(f).at(c));
  }
  return g;
}

Filas LeerFilas(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(sql, valores);
  Filas filas;
  while (q.next()) {
    QStringList fila;
    for (int i = 0; i < q.record().count(); ++i) {
      // Null is marked "<nulo>" so it differs from an empty text, and the column count is read
      // from each record, so any SELECT works here.
      fila << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
    }
    filas << fila;
  }
  return filas;
}

void InsertarActualizacion(int id, const QString& fch, const QString& act) {
  InsertarFila("TblActualizaciones",
               {{"ActId", id}, {"ActNom", "Tipo " + QString::number(id)}, {"ActFch", fch}, {"ActAct", act}});
}

void InsertarSeleccion(int selId, int tipo, const QString& codigo, const QString& nombre, const QString& costo,
                       int activo) {
  InsertarFila("TblSeleccion", {{"SelId", selId},
                                {"SelTip", tipo},
                                {"SelCod", codigo},
                                {"SelNom", nombre},
                                {"SelFof", "forma " + codigo},
                                {"SelCon", "conc " + codigo},
                                {"SelCos", costo},
                                {"SelAct", activo}});
}

}  // namespace prueba_act
