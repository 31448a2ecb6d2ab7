/*
 * Carries out row work shared by the upgrade drivers, on top of the SQL helpers of datos/Sql.h.
 * RecorrerFilas reads a filtered, ordered set of rows with their rowids, then hands each row to a
 * caller's function and writes the fields it returns back to that row. The migrations add columns,
 * fill them with fixed or computed values and drop old ones, in an order that matters: a column
 * must exist before any write names it, and a column that is read must not be dropped until after
 * the pass.
 */
#include "actualizacion/MigracionesComunes.h"

#include <QList>

#include "actualizacion/EsquemaActualizacion.h"
#include "datos/AvisoAvance.h"

namespace actualizacion {

void RecorrerFilas(const QString& tabla, const QStringList& columnas, const QString& condicion, const QString& orden,
                   const std::function<CamposSql(const QSqlRecord&)>& calcular) {
  // The rowid is selected first, so value(0) is each row's key. The names of the table and columns
  // are joined into the text as given, so they must be valid SQL names.
  QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), tabla);
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden;
  // Read whole before the first write: the writes never meet the reading.
  // Each row is a short statement of its own, too short to tell the
  // progress window by itself: the pass tells it.
  QList<QPair<qint64, QSqlRecord>> filas;
  QSqlQuery q = EjecutarSql(sql);
  while (q.next()) {
    filas.append({q.value(0).toLongLong(), q.record()});
    AvisarAvance();
  }
  // The read statement is released before the first write, once every row is held in memory.
  q.finish();
  for (const auto& [rowid, registro] : filas) {
    AvisarAvance();
    const CamposSql campos = calcular(registro);
    // An empty set of fields from calcular leaves that row untouched, so a caller can skip rows
    // this way.
    if (campos.isEmpty()) continue;
    // Writing by rowid reaches exactly the row that was read, even in a table with no key column.
    ActualizarFilas(tabla, campos, QStringLiteral("rowid = ?"), {rowid});
  }
}

// A Double with no fractional part loses its decimals: 2019.0 gives "2019", while 2019.5 goes
// through toString. Any other type is the plain toString.
QString TextoValor(const QVariant& valor) {
  if (valor.isNull()) return QString();
  if (valor.typeId() == QMetaType::Double) {
    const double d = valor.toDouble();
    if (d == static_cast<double>(static_cast<long long>(d))) return QString::number(static_cast<long long>(d));
  }
  return valor.toString();
}

void MigrarDiagnosticosAnteriores(bool quitarCuadernos) {
  EliminarColumna(QStringLiteral("TblDiagnosticos"), QStringLiteral("CuaId"));
  if (quitarCuadernos) EliminarTabla(QStringLiteral("TblCuadernos"));
  // The three new columns are integers, created empty and filled by the line below.
  for (const char* columna : {"DiaTip", "FinId", "PrgId"}) {
    AgregarColumnaEntera(QString::fromLatin1(columna), QStringLiteral("TblDiagnosticos"));
  }
  // DiaCla is written, not added: a file without it stops here.
  LlenarFilas(QStringLiteral("TblDiagnosticos"), {{"DiaTip", 1}, {"DiaCla", 0}, {"FinId", 0}, {"PrgId", 0}});
}

void MigrarRelacionesSeleccionProveedores() {
  // Both relation tables get the same two columns and the same fill: source 1, programme 0.
  for (const QString& tabla : {QStringLiteral("TblRelPreMed"), QStringLiteral("TblRelPreIns")}) {
    AgregarColumnaEntera(QStringLiteral("FinId"), tabla);
    AgregarColumnaEntera(QStringLiteral("PrgId"), tabla);
    LlenarFilas(tabla, {{"FinId", 1}, {"PrgId", 0}});
  }
  AgregarColumnaEntera(QStringLiteral("SelSal"), QStringLiteral("TblSeleccion"));
  AgregarColumnaEntera(QStringLiteral("SelDis"), QStringLiteral("TblSeleccion"));
  LlenarFilas(QStringLiteral("TblSeleccion"), {{"SelSal", 0}, {"SelDis", 0}});
  AgregarColumnaEntera(QStringLiteral("ProTip"), QStringLiteral("TblProveedores"));
  LlenarFilas(QStringLiteral("TblProveedores"), {{"ProTip", 1}});
}

void MigrarProgramaciones() {
  const QString tabla = QStringLiteral("TblProgramaciones");
  AgregarColumnaEntera(QStringLiteral("PgsTip"), tabla);
  AgregarColumnaEntera(QStringLiteral("FinId"), tabla);
  AgregarColumnaEntera(QStringLiteral("PrgId"), tabla);
  AgregarColumnaTexto(QStringLiteral("PgsPer"), 50, tabla);
  AgregarColumnaTexto(QStringLiteral("PgsCla"), 25, tabla);
  // The columns written here were added just above. For example, PgsInt 3 and PgsAno 2019.0 give
  // PgsPer "3, 2019". PgsPro's value moves to PgsCla as text, and PgsPro is set to 0 in the same
  // write.
  RecorrerFilas(QStringLiteral("TblProgramaciones"), {"PgsAno", "PgsInt", "PgsPro"}, QString(), QString(),
                [](const QSqlRecord& r) -> CamposSql {
                  return {
                      {"PgsTip", 1},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"PgsPer", TextoValor(r.value("PgsInt")) + QStringLiteral(", ") + TextoValor(r.value("PgsAno"))},
                      {"PgsCla", TextoValor(r.value("PgsPro"))},
                      {"PgsPro", 0}};
                });
  // The drop comes after the pass, because the pass reads PgsAno and PgsInt.
  for (const char* columna : {"PgsFin", "PgsAno", "PgsInt"}) EliminarColumna(tabla, QString::fromLatin1(columna));
}

void MigrarPrestacionSeleccionada() {
  AgregarColumnaEntera(QStringLiteral("FinId"), QStringLiteral("TblPrestacion"));
  AgregarColumnaEntera(QStringLiteral("PrgId"), QStringLiteral("TblPrestacion"));
  LlenarFilas(QStringLiteral("TblPrestacion"), {{"FinId", 1}, {"PrgId", 0}});
}

// Only AdmCt2 is 1; AdmCt1 and AdmCt3 to AdmCt5 are 0.
CamposSql ConfiguracionInicial() { return {{"AdmCt1", 0}, {"AdmCt2", 1}, {"AdmCt3", 0}, {"AdmCt4", 0}, {"AdmCt5", 0}}; }

}  // namespace actualizacion
