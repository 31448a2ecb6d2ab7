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
    static const QRegularExpression indice(QStringLiteral("^CREATE (?:UNIQUE )?INDEX (\\w+) ON "));
    for (const QString& sentencia : SentenciasGuion(GuionBaseLocal())) {
      const QRegularExpressionMatch m = indice.match(sentencia);
      if (m.hasMatch()) lista.append({m.captured(1), sentencia, TextoSentenciaComparado(sentencia)});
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
