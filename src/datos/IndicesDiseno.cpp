#include "datos/IndicesDiseno.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSqlQuery>

#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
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

QStringList ClavePrimariaDe(const QSqlDatabase& db, const QString& tabla, bool* numeroFila) {
  QStringList columnas;
  QString tipo;
  {
    QSqlQuery q = EjecutarSqlEn(
        db, QStringLiteral("SELECT lower(name), upper(type) FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
        {tabla});
    while (q.next()) {
      columnas << q.value(0).toString();
      tipo = q.value(1).toString();
    }
  }
  *numeroFila = columnas.size() == 1 && tipo == QLatin1String("INTEGER");
  if (*numeroFila) {
    QSqlQuery q =
        EjecutarSqlEn(db, QStringLiteral("SELECT 1 FROM pragma_index_list(?) WHERE origin = 'pk' LIMIT 1"), {tabla});
    *numeroFila = !q.next();
  }
  return columnas;
}

namespace {

// The longest value a refusal shows of a key, in characters.
constexpr int kLargoValorMostrado = 40;

// Every key of the layout that keeps rows single: the PRIMARY KEYs (the
// kept sums' aside, made again from the ledgers), then the UNIQUE indexes.
const QList<ClaveDiseno>& ClavesDelDiseno() {
  static const QList<ClaveDiseno> claves = [] {
    QList<ClaveDiseno> lista = ClavesPrimariasDiseno();
    for (const IndiceDiseno& i : IndicesDelDiseno()) {
      if (i.unico) lista.append({i.tabla, i.columnas, false});
    }
    return lista;
  }();
  return claves;
}

// How the file open on the shared connection holds the key `clave`: false
// when it lacks its table or one of its columns. `guardada` receives whether
// the file's own PRIMARY KEY is on the same columns (its rows are single
// there), `entera` whether that key is the row's number there too (a whole
// number in every row).
bool ClaveEnArchivo(const ClaveDiseno& clave, bool* guardada, bool* entera) {
  QStringList presentes;
  {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {clave.tabla});
    while (q.next()) presentes << q.value(0).toString();
  }
  QStringList columnas;
  for (const QString& c : clave.columnas) {
    if (!presentes.contains(c.toLower())) return false;
    columnas << c.toLower();
  }
  QStringList primaria = ClavePrimariaDe(ConexionActiva, clave.tabla, entera);
  primaria.sort();
  columnas.sort();
  *guardada = primaria == columnas;
  *entera = *guardada && *entera;
  return true;
}

}  // namespace

ClaveSql ClaveEnSql(const ClaveDiseno& clave) {
  // The groups are told apart as the key holds them: the row's number as the
  // whole number it becomes ('7', 7 and 7.0 are one), other columns by their
  // collation in the file.
  QStringList grupos;
  QStringList conValor;
  for (const QString& c : clave.columnas) {
    grupos << (clave.numeroFila ? QStringLiteral("CAST(CAST(%1 AS NUMERIC) AS INTEGER)").arg(c) : c);
    conValor << c + QStringLiteral(" IS NOT NULL");
  }
  return {grupos.join(QStringLiteral(", ")), conValor.join(QStringLiteral(" AND "))};
}

FaltaClave FaltaClaveDiseno(QString* tabla, QString* clave) {
  for (const ClaveDiseno& k : ClavesDelDiseno()) {
    bool guardada = false;
    bool entera = false;
    if (!ClaveEnArchivo(k, &guardada, &entera)) continue;
    // The names are the layout's own, never outside input.
    if (k.numeroFila && !entera) {
      // The row's number takes a whole number, or a text or a real that
      // SQLite reads as one: a value equal to its number (a text that is a
      // number throughout), whose number is whole. A Null is given a new
      // number.
      const QString columna = k.columnas.first();
      QSqlQuery q = EjecutarSql(QStringLiteral("SELECT quote(%1) FROM %2 WHERE %1 IS NOT NULL AND NOT (%1 = %3 AND "
                                               "%3 = CAST(%3 AS INTEGER)) LIMIT 1")
                                    .arg(columna, k.tabla, QStringLiteral("CAST(%1 AS NUMERIC)").arg(columna)));
      if (q.next()) {
        QString valor = q.value(0).toString();
        if (valor.size() > kLargoValorMostrado) valor = valor.left(kLargoValorMostrado - 1) + QChar(0x2026);
        *tabla = k.tabla;
        *clave = columna + QLatin1Char(' ') + valor;
        return FaltaClave::NoEntera;
      }
    }
    if (guardada) continue;
    const ClaveSql sql = ClaveEnSql(k);
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
                                  .arg(sql.grupos, k.tabla, sql.conValor));
    if (!q.next()) continue;
    QStringList partes;
    for (int c = 0; c < k.columnas.size(); ++c) partes << k.columnas[c] + QLatin1Char(' ') + q.value(c).toString();
    *tabla = k.tabla;
    const QString ultima = partes.takeLast();
    *clave = partes.isEmpty() ? ultima : partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
    return FaltaClave::Repetida;
  }
  return FaltaClave::Ninguna;
}
