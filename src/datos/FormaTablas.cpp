#include "datos/FormaTablas.h"

#include <QSqlQuery>
#include <QStringList>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// The condition that a value of column `c` (not Null) is of its form.
QString EnForma(const QString& c, FormaColumna forma) {
  switch (forma) {
    case FormaColumna::Entero:
      // A real is taken as whole only when it equals its integer cast: 3.0 passes, 3.5 does not.
      return QStringLiteral("(typeof(%1) = 'integer' OR (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER)))").arg(c);
    case FormaColumna::Numero:
      return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(c);
    case FormaColumna::Texto:
    case FormaColumna::Fecha:
      return QStringLiteral("typeof(%1) = 'text'").arg(c);
  }
  // The condition "0" is never true, so under NOT it marks every non-Null value as outside its
  // form.
  return QStringLiteral("0");
}

// The tree of the table as ArchivoBase reads it.
bool ArbolDe(const QString& tabla, ArbolTabla* arbol) {
  // ncol is the table's declared column count and wr whether it is WITHOUT ROWID. NOCASE matches
  // the name in any case, and the stored spelling is the one returned.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT m.name, m.rootpage, l.ncol, l.wr FROM sqlite_master AS m JOIN pragma_table_list AS l "
                     "ON l.schema = 'main' AND l.name = m.name WHERE m.type = 'table' AND m.name = ? COLLATE NOCASE"),
      {tabla});
  if (!q.next()) return false;
  arbol->nombre = q.value(0).toString();
  arbol->raiz = quint32(q.value(1).toLongLong());
  arbol->columnas = q.value(2).toInt();
  arbol->sinRowid = q.value(3).toInt() != 0;
  return true;
}

}  // namespace

bool TablaEnForma(const QString& tabla, const std::vector<ColumnaForma>& columnas, QString* detalle) {
  QStringList fuera;
  for (const ColumnaForma& columna : columnas) {
    // The prefix matches the alias `a` of the counting query.
    const QString c = QStringLiteral("a.") + QString::fromLatin1(columna.nombre);
    if (columna.clave) {
      fuera << QStringLiteral("%1 IS NULL").arg(c);
    }
    // A key column of form Entero named K adds "a.K IS NULL" and "(a.K IS NOT NULL AND NOT
    // (typeof(a.K) = 'integer' OR …))". All the pieces are joined with OR.
    fuera << QStringLiteral("(%1 IS NOT NULL AND NOT %2)").arg(c, EnForma(c, columna.forma));
  }
  // The columns are read first, so a table or column that is missing
  // throws as any reading of it would.
  const long long filas = fuera.isEmpty()
                              ? 0
                              : ValorSql(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                                         QStringLiteral(" AS a WHERE ") + fuera.join(QStringLiteral(" OR ")))
                                    .toLongLong();
  if (filas > 0) {
    if (detalle) *detalle = QStringLiteral("tabla %1: %2 fila(s) fuera de su forma").arg(tabla).arg(filas);
    return false;
  }
  ArbolTabla arbol;
  // A name that sqlite_master does not list as a table gives false here rather than a throw.
  if (!ArbolDe(tabla, &arbol)) {
    if (detalle) *detalle = QStringLiteral("tabla %1 sin árbol de páginas").arg(tabla);
    return false;
  }
  return FilasCabenEnTablas(ArchivoConexion(ConexionActiva), {arbol}, detalle);
}
