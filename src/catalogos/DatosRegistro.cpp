#include "catalogos/DatosRegistro.h"

#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <limits>

#include "datos/Consultas.h"
#include "datos/Sql.h"

void CargarSimilares(Grilla& grilla, const QString& columnas, const QString& tabla,
                     const QList<CondicionSql>& condiciones, int nColumnas) {
  QStringList donde;
  QVariantList valores;
  for (const CondicionSql& c : condiciones) AgregarCondicion(c, donde, valores);
  QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tabla;
  if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" LIMIT %1").arg(kLimiteSimilares);
  if (nColumnas <= 1)
    CargarListaGrilla(grilla, sql, valores);
  else
    CargarGrillaEditable(grilla, sql, nColumnas, valores);
}

CondicionSql Prefijo(const QString& columna, const QString& texto) {
  return CondicionBusqueda(columna, texto, ModoBusqueda::Prefijo);
}

CondicionSql PrimeraLetra(const QString& columna, const QString& texto) {
  return CondicionBusqueda(columna, texto.left(1), ModoBusqueda::Prefijo);
}

long long SiguienteClave(const QString& sqlMaximo) {
  const long long mayor = ValorSql(sqlMaximo).toLongLong();
  if (mayor >= std::numeric_limits<qint32>::max()) {
    throw ErrorBaseDatos(QSqlError(QString(), QStringLiteral("La tabla ya no admite más registros: se agotaron sus claves."),
                                   QSqlError::StatementError),
                         sqlMaximo);
  }
  return mayor + 1;
}
