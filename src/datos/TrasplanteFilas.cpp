#include "datos/TrasplanteFilas.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "datos/ArchivoBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/TextosError.h"

namespace {

const QString kConexion = QStringLiteral("talvo_trasplante");

// A name of the layout as SQL writes it.
QString Nombre(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

QStringList Columna0(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
  QStringList lista;
  QSqlQuery q = EjecutarSqlEn(db, sql, valores);
  while (q.next()) lista << q.value(0).toString();
  return lista;
}

// The row of `tabla` that the layout refuses, found one row at a time once
// the copy of the whole table failed: its place (from 1) and its key. The
// `columnas` are written from what `valores` reads of the source.
QString FilaRechazada(QSqlDatabase& db, const QString& tabla, const QStringList& columnas, const QStringList& valores,
                      QString* razon) {
  const QString lista = [&] {
    QStringList nombres;
    for (const QString& c : columnas) nombres << Nombre(c);
    return nombres.join(QStringLiteral(", "));
  }();
  QSqlQuery lectura(db);
  lectura.setForwardOnly(true);
  if (!lectura.exec(QStringLiteral("SELECT %1 FROM origen.%2").arg(valores.join(QStringLiteral(", ")), Nombre(tabla)))) {
    return QString();
  }
  QSqlQuery insercion(db);
  QStringList marcas;
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  if (!insercion.prepare(QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                             .arg(Nombre(tabla), lista, marcas.join(QStringLiteral(", "))))) {
    return QString();
  }
  for (int fila = 1; lectura.next(); ++fila) {
    for (int i = 0; i < columnas.size(); ++i) insercion.bindValue(i, lectura.value(i));
    if (!insercion.exec()) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("TrasplantarFilas"),
                                          tabla + QStringLiteral(": ") + insercion.lastError().text());
      *razon = plataforma::TextoErrorBase(insercion.lastError());
      return QStringLiteral("%1 del Back Up (%2 %3)").arg(fila).arg(columnas.first(), lectura.value(0).toString());
    }
  }
  return QString();
}

// The copy itself, on the connection with the source attached; throws
// ErrorBaseDatos on a failing statement, or returns false with `falla` set
// when a row is refused.
bool CopiarTablas(QSqlDatabase& db, FallaArchivo* falla) {
  const QStringList tablas = Columna0(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"));
  for (const QString& tabla : tablas) {
    // The ledgers' kept sums are made from the rows copied, not taken.
    if (EsTablaSumasGuardadas(tabla)) continue;
    const bool enOrigen = !Columna0(db,
                                    QStringLiteral("SELECT name FROM origen.sqlite_master WHERE type = 'table' "
                                                   "AND name = ? COLLATE NOCASE"),
                                    {tabla})
                               .isEmpty();
    if (!enOrigen) continue;
    QStringList origen;
    for (const QString& c : Columna0(db, QStringLiteral("SELECT name FROM pragma_table_info(?, 'origen')"), {tabla})) {
      origen << c.toLower();
    }
    QStringList comunes;
    // What each common column takes from the source: its value, or, where
    // the layout wants a value and has a default for it, that default in
    // place of a Null (the default is the layout's own text).
    QStringList valores;
    {
      QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?, 'main')"),
                                  {tabla});
      while (q.next()) {
        const QString c = q.value(0).toString();
        if (!origen.contains(c.toLower())) continue;
        comunes << c;
        valores << (q.value(1).toInt() != 0 && !q.value(2).isNull()
                        ? QStringLiteral("COALESCE(%1, %2)").arg(Nombre(c), q.value(2).toString())
                        : Nombre(c));
      }
    }
    // The table comes from the source: the layout's own rows of it go.
    EjecutarSqlEn(db, QStringLiteral("DELETE FROM main.%1").arg(Nombre(tabla)));
    if (comunes.isEmpty()) continue;
    QStringList nombres;
    for (const QString& c : comunes) nombres << Nombre(c);
    const QString lista = nombres.join(QStringLiteral(", "));
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM origen.%1")
                   .arg(Nombre(tabla), lista, valores.join(QStringLiteral(", "))))) {
      continue;
    }
    const QSqlError error = q.lastError();
    q.finish();
    QString razon;
    const QString fila = FilaRechazada(db, tabla, comunes, valores, &razon);
    if (fila.isEmpty()) throw ErrorBaseDatos(error, tabla, db);
    if (falla) {
      *falla = {PasoArchivo::Copia, QStringLiteral("La tabla %1 no admite la fila %2. %3").arg(tabla, fila, razon)};
    }
    return false;
  }
  return true;
}

}  // namespace

bool TrasplantarFilas(const QString& origen, const QString& destino, FallaArchivo* falla, bool* filaRechazada) {
  if (filaRechazada) *filaRechazada = false;
  QString error;
  if (!CrearBaseLocal(destino, &error)) {
    if (falla) *falla = {PasoArchivo::Copia, error};
    return false;
  }
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexion);
    db.setDatabaseName(destino);
    if (!AbrirSqlite(db)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("TrasplantarFilas"), db.lastError().text());
      if (falla) *falla = {PasoArchivo::Copia, plataforma::TextoErrorBase(db.lastError())};
    } else {
      bool adjunta = false;
      try {
        EjecutarSqlEn(db, QStringLiteral("ATTACH DATABASE ? AS origen"), {origen});
        adjunta = true;
        if (!db.transaction()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("BEGIN"), db);
        // The ledgers are copied whole, then their sums made once.
        SuspenderSumasGuardadas(db);
        ok = CopiarTablas(db, falla);
        if (!ok && filaRechazada) *filaRechazada = true;
        if (ok) ReconstruirSumasGuardadas(db);
        if (ok && !db.commit()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("COMMIT"), db);
        if (!ok) db.rollback();
      } catch (const ErrorBaseDatos& e) {
        db.rollback();
        ok = false;
        if (falla) *falla = {PasoArchivo::Copia, e.Descripcion()};
      }
      if (adjunta) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DETACH DATABASE origen"));
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(kConexion);
  if (!ok) BorrarArchivoTemporal(destino);
  return ok;
}
