/*
 * Applies a new national list of kind 1, 2 or 3 to the facility's selection.
 * ActualizarNombresSeleccion rewrites the texts of selected items found in the grid.
 * ReclasificarSeleccionNoEsencial moves items whose code is gone to kind tipo + 3, copying each
 * into the off-list table through CopiarSuministroFueraLista. The reclassification looks codes up
 * in the national table, so that table must already hold the new list.
 */
#include "catalogos/SeleccionActualizacion.h"

#include <QSqlQuery>
#include <QVariantList>

#include "catalogos/CeldasActualizacion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

struct TablasTipo {
  QString nacional;    // national table
  QString fueraLista;  // off-list table
  QString prefijo;     // column prefix of both
};

// Only kinds 1, 2 and 3 have tables here; any other kind, the off-list kinds 4 to 6 included,
// throws.
TablasTipo Tablas(int tipo) {
  switch (tipo) {
    case 1:
      return {QStringLiteral("TblMedicamentos"), QStringLiteral("TblMedicamentosNoe"), QStringLiteral("Med")};
    case 2:
      return {QStringLiteral("TblInsumos"), QStringLiteral("TblInsumosNoe"), QStringLiteral("Ins")};
    case 3:
      return {QStringLiteral("TblReactivos"), QStringLiteral("TblReactivosNoe"), QStringLiteral("Rea")};
    default:
      throw ErrorActualizacion(QStringLiteral("el tipo de suministro %1 no tiene lista nacional").arg(tipo));
  }
}

}  // namespace

void ActualizarNombresSeleccion(int tipo, const Grilla& grilla) {
  // Called only for its throw, so a kind without a national list is refused before any statement
  // runs.
  Tablas(tipo);
  VerificarColumnas(grilla, 4, QStringLiteral("la lista nacional"));
  QSqlQuery consulta(ConexionActiva);
  const QString sql =
      QStringLiteral("UPDATE TblSeleccion SET SelNom = ?, SelFof = ?, SelCon = ? WHERE SelTip = ? AND SelCod = ?");
  if (!consulta.prepare(sql)) throw ErrorBaseDatos(consulta.lastError(), sql);
  // Row 0 of the grid is skipped and data begins at row 1. The one prepared statement is rebound
  // and run again for each row.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    // The national table holds the code trimmed; the selection took it
    // from there.
    const QVariantList valores{TextoCelda(grilla, fila, 1), TextoCelda(grilla, fila, 2), TextoCelda(grilla, fila, 3),
                               tipo, TextoCelda(grilla, fila, 0, true)};
    // Positions follow the placeholders: name, form and concentration first, then the kind and
    // code of the WHERE clause.
    for (int k = 0; k < valores.size(); ++k) consulta.bindValue(k, valores.at(k));
    if (!consulta.exec()) throw ErrorBaseDatos(consulta.lastError(), sql);
  }
}

QStringList ReclasificarSeleccionNoEsencial(int tipo) {
  const TablasTipo t = Tablas(tipo);
  struct Item {
    qint64 selId;
    QString codigo, nombre, forma, concentracion;
  };
  // All candidates are read and the query closes at the end of its block before any TblSeleccion
  // row is rewritten, so no update runs while that table is still being read.
  QList<Item> salen;
  {
    // ORDER BY SelId fixes which item takes which new code: if keys 3 and 7 both leave, key 3 gets
    // the first code.
    QSqlQuery q = EjecutarSql(
        QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a WHERE a.SelTip = "
                       "? AND NOT EXISTS (SELECT 1 FROM %1 AS b WHERE b.%2Cod = a.SelCod) ORDER BY a.SelId")
            .arg(t.nacional, t.prefijo),
        {tipo});
    while (q.next()) {
      salen.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    }
  }
  QStringList movidos;
  for (const Item& item : salen) {
    // The next code is read after the previous item's row was appended, so
    // the items leaving in one update take consecutive numbers.
    const QString codigo = GenerarCodigoFueraLista(tipo + 3);
    // Takes the national kind, because this file's Tablas maps it to the matching off-list table.
    CopiarSuministroFueraLista(tipo, codigo, item.nombre, item.forma, item.concentracion);
    ActualizarFilas(QStringLiteral("TblSeleccion"),
                    {{QStringLiteral("SelTip"), tipo + 3},
                     {QStringLiteral("SelCod"), codigo},
                     {QStringLiteral("SelNom"), item.nombre.toUpper()},
                     {QStringLiteral("SelFof"), item.forma.toUpper()},
                     {QStringLiteral("SelCon"), item.concentracion.toUpper()}},
                    QStringLiteral("SelId = ?"), {item.selId});
    movidos.append(QStringLiteral("%1 → %2: %3").arg(item.codigo, codigo, item.nombre.toUpper()));
  }
  return movidos;
}

void CopiarSuministroFueraLista(int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                                const QString& concentracion) {
  const TablasTipo t = Tablas(tipo);
  InsertarFila(t.fueraLista, {{t.prefijo + QStringLiteral("Cod"), codigo},
                              {t.prefijo + QStringLiteral("Nom"), nombre.toUpper()},
                              {t.prefijo + QStringLiteral("Fof"), forma.toUpper()},
                              {t.prefijo + QStringLiteral("Con"), concentracion.toUpper()}});
}
