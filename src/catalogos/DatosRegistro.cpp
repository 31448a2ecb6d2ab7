#include "catalogos/DatosRegistro.h"

#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <limits>

#include "datos/Consultas.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"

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
  CondicionSql plegada = CondicionBusqueda(columna, texto, ModoBusqueda::Prefijo);
  if (plegada.Vacia()) return plegada;
  // The folded comparison reads every row. An index on the stored column
  // narrows the rows first to those that can fold to the typed beginning:
  // the stored text begins with the typed first letter, in upper or lower
  // case, or with any character outside ASCII (accented letters, Ñ, which
  // fold to their base letter or stay as they are). Rows beginning with
  // another ASCII character can never match, so the result is the same.
  const QString plegado = PlegarTexto(texto);
  const QChar base = plegado.normalized(QString::NormalizationForm_D).at(0);
  if (base.unicode() >= 0x80 || base.unicode() < 0x20) return plegada;
  QStringList rangos;
  QVariantList valores;
  QList<QChar> inicios{base};
  if (base.toLower() != base) inicios << base.toLower();
  for (const QChar c : inicios) {
    rangos << columna + QStringLiteral(" >= ? AND ") + columna + QStringLiteral(" < ?");
    valores << QString(c) << QString(QChar(c.unicode() + 1));
  }
  // The smallest character outside ASCII: in the stored UTF-8 every such
  // text sorts after every ASCII one.
  rangos << columna + QStringLiteral(" >= ?");
  valores << QString(QChar(0x80));
  return {QStringLiteral("(") + rangos.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ") + plegada.sql,
          valores + plegada.valores};
}

CondicionSql PrimeraLetra(const QString& columna, const QString& texto) {
  // Without the index's narrowing: one letter narrows little, and the
  // search's own field (Prefijo) gives the one range the query is read by.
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
