#include "datos/IndicesDiseno.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSqlQuery>

#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

const QList<IndiceDiseno>& IndicesDelDiseno() {
  static const QList<IndiceDiseno> indices = [] {
    QList<IndiceDiseno> lista;
    static const QRegularExpression indice(QStringLiteral("^CREATE (UNIQUE )?INDEX (\\w+) ON (\\w+) "));
    static const QRegularExpression clave(QStringLiteral("\\(([^()]*)\\)"));
    for (const QString& sentencia : SentenciasGuion(GuionBaseLocal())) {
      const QRegularExpressionMatch m = indice.match(sentencia);
      if (!m.hasMatch()) continue;
      IndiceDiseno i{m.captured(2), sentencia, TextoSentenciaComparado(sentencia), !m.captured(1).isEmpty(),
                     m.captured(3), {}};
      if (i.unico) {
        for (const QString& c : clave.match(sentencia).captured(1).split(QLatin1Char(',')))
          i.columnas << c.trimmed().section(QLatin1Char(' '), 0, 0);
      }
      lista.append(i);
    }
    return lista;
  }();
  return indices;
}

namespace {

// The layout's indexes that the file open on the shared connection lacks or
// holds in another form.
QList<const IndiceDiseno*> IndicesPendientes() {
  QHash<QString, QString> enArchivo;
  {
    QSqlQuery q = EjecutarSql(
        QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    while (q.next()) enArchivo.insert(q.value(0).toString().toLower(), q.value(1).toString());
  }
  QList<const IndiceDiseno*> pendientes;
  for (const IndiceDiseno& i : IndicesDelDiseno()) {
    const auto it = enArchivo.constFind(i.nombre.toLower());
    if (it == enArchivo.cend() || TextoSentenciaComparado(*it) != i.comparado) pendientes.append(&i);
  }
  return pendientes;
}

}  // namespace

bool IndicesDisenoAlDia() { return IndicesPendientes().isEmpty(); }

void AsegurarIndicesDiseno() {
  const QList<const IndiceDiseno*> pendientes = IndicesPendientes();
  if (pendientes.isEmpty()) return;
  PuntoGuardado punto;
  for (const IndiceDiseno* i : pendientes) {
    // The names are the layout's own, never outside input.
    EjecutarSql(QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(i->nombre));
    EjecutarSql(i->sql);
  }
  punto.Confirmar();
}

QString ClaveRepetidaDiseno(QString* tabla) {
  for (const IndiceDiseno& i : IndicesDelDiseno()) {
    if (!i.unico) continue;
    QStringList presentes;
    {
      QSqlQuery q = EjecutarSql(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {i.tabla});
      while (q.next()) presentes << q.value(0).toString();
    }
    QStringList noNulas;
    bool completa = !presentes.isEmpty();
    for (const QString& c : i.columnas) {
      completa = completa && presentes.contains(c.toLower());
      noNulas << c + QStringLiteral(" IS NOT NULL");
    }
    if (!completa) continue;
    // The names are the layout's own, never outside input; the groups are
    // told apart as the index tells its keys (each column's collation).
    const QString columnas = i.columnas.join(QStringLiteral(", "));
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
                                  .arg(columnas, i.tabla, noNulas.join(QStringLiteral(" AND "))));
    if (!q.next()) continue;
    QStringList partes;
    for (int c = 0; c < i.columnas.size(); ++c) partes << i.columnas[c] + QLatin1Char(' ') + q.value(c).toString();
    if (tabla) *tabla = i.tabla;
    const QString ultima = partes.takeLast();
    return partes.isEmpty() ? ultima : partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
  }
  return QString();
}
