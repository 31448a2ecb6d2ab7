#include "catalogos/DatosRegistro.h"

#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <limits>

namespace {

// The Latin letters with accents and other marks (Latin-1 from À, Latin
// Extended-A and B); the characters between ASCII and À are signs, which
// fold to themselves. In the stored UTF-8, texts sort by these code points.
constexpr char16_t kPrimerAcentuado = 0x00C0;
constexpr char16_t kFinLatinos = 0x0250;

}  // namespace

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
  // narrows the rows first to those whose first character can fold to the
  // typed first character: its base letter in upper or lower case (an Ñ may
  // be stored as N and a combining tilde), each accented Latin letter that
  // folds to it, and any character past the Latin letters. Rows beginning
  // otherwise can never match, so the result is the same.
  const QChar primero = PlegarTexto(texto).at(0);
  const QChar base = QString(primero).normalized(QString::NormalizationForm_D).at(0);
  if (base.unicode() >= kPrimerAcentuado || base.unicode() < 0x20) return plegada;
  QList<QPair<char16_t, char16_t>> rangos{{base.unicode(), char16_t(base.unicode() + 1)}};
  if (base.toLower() != base) rangos.append({base.toLower().unicode(), char16_t(base.toLower().unicode() + 1)});
  for (char16_t c = kPrimerAcentuado; c < kFinLatinos; ++c) {
    if (PlegarTexto(QString(QChar(c))).startsWith(primero)) {
      if (rangos.last().second == c)
        rangos.last().second = char16_t(c + 1);
      else
        rangos.append({c, char16_t(c + 1)});
    }
  }
  QStringList condiciones;
  QVariantList valores;
  for (const auto& [desde, hasta] : rangos) {
    condiciones << columna + QStringLiteral(" >= ? AND ") + columna + QStringLiteral(" < ?");
    valores << QString(QChar(desde)) << QString(QChar(hasta));
  }
  condiciones << columna + QStringLiteral(" >= ?");
  valores << QString(QChar(kFinLatinos));
  return {QStringLiteral("(") + condiciones.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ") + plegada.sql,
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
    throw ErrorBaseDatos(
        QSqlError(QString(), QStringLiteral("La tabla ya no admite más registros: se agotaron sus claves."),
                  QSqlError::StatementError),
        sqlMaximo);
  }
  return mayor + 1;
}
