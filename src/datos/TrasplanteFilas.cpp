#include "datos/TrasplanteFilas.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <sqlite3.h>

#include "datos/ArchivoBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/TextosError.h"

namespace {

const QString kConexion = QStringLiteral("talvo_trasplante");
const QString kConexionOrigen = QStringLiteral("talvo_trasplante_origen");

// A name of the layout as SQL writes it.
QString Nombre(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

QStringList Columna0(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
  QStringList lista;
  QSqlQuery q = EjecutarSqlEn(db, sql, valores);
  while (q.next()) lista << q.value(0).toString();
  return lista;
}

// The source, read on a connection of its own. One in the program's text
// encoding is also attached to the new file's connection ("origen"), so
// that each table is copied there by one statement; SQLite attaches no file
// of another encoding (a UTF-16 backup), whose rows are copied one by one
// from this connection, SQLite turning each text into the new file's
// encoding as it is written.
struct Origen {
  QSqlDatabase db;
  bool adjunto = false;
};

// Whether the failure of a row's INSERT is the layout refusing that row (a
// key, a NOT NULL, a CHECK, a value of the wrong class for a key) while the
// copy's own transaction still holds: any other failure (a full disk, with
// which SQLite may have rolled the transaction back already) is no fault
// of the row.
bool FilaNoAdmitida(const QSqlError& error, const QSqlDatabase& db) {
  const int codigo = plataforma::CodigoSqlite(error) & 0xFF;
  sqlite3* manejador = ManejadorSqlite(db);
  return (codigo == SQLITE_CONSTRAINT || codigo == SQLITE_MISMATCH) && manejador &&
         sqlite3_get_autocommit(manejador) == 0;
}

// The rows of `tabla` read from the source, each written into the new file
// with its own INSERT: the copy of a source in another encoding, and the
// search for the row the layout refused once the copy of the whole table
// failed. The `columnas` are written from what `valores` reads of the
// source. False, with the row's place (from 1) and key in `fila` and why in
// `razon`, when the layout refuses a row; throws ErrorBaseDatos on any
// other failure.
bool CopiarFilaAFila(const QSqlDatabase& db, const Origen& origen, const QString& tabla, const QStringList& columnas,
                     const QStringList& valores, QString* fila, QString* razon) {
  QStringList nombres;
  QStringList marcas;
  for (const QString& c : columnas) {
    nombres << Nombre(c);
    marcas << QStringLiteral("?");
  }
  const QString seleccion =
      QStringLiteral("SELECT %1 FROM main.%2").arg(valores.join(QStringLiteral(", ")), Nombre(tabla));
  QSqlQuery lectura(origen.db);
  lectura.setForwardOnly(true);
  if (!lectura.exec(seleccion)) throw ErrorBaseDatos(lectura.lastError(), seleccion, origen.db);
  const QString sql = QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                          .arg(Nombre(tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  QSqlQuery insercion(db);
  if (!insercion.prepare(sql)) throw ErrorBaseDatos(insercion.lastError(), sql, db);
  for (int n = 1; lectura.next(); ++n) {
    for (int i = 0; i < columnas.size(); ++i) insercion.bindValue(i, lectura.value(i));
    if (insercion.exec()) continue;
    const QSqlError error = insercion.lastError();
    if (!FilaNoAdmitida(error, db)) throw ErrorBaseDatos(error, sql, db);
    plataforma::RegistrarDetalleTecnico(QStringLiteral("TrasplantarFilas"),
                                        tabla + QStringLiteral(": ") + error.text());
    *razon = plataforma::TextoErrorBase(error);
    *fila = QStringLiteral("%1 del Back Up (%2 %3)").arg(n).arg(columnas.first(), lectura.value(0).toString());
    return false;
  }
  if (lectura.lastError().isValid()) throw ErrorBaseDatos(lectura.lastError(), seleccion, origen.db);
  return true;
}

// The copy itself, on the new file's connection; throws ErrorBaseDatos on a
// failing statement, or returns false with `falla` set when a row is
// refused.
bool CopiarTablas(const QSqlDatabase& db, const Origen& origen, FallaArchivo* falla) {
  const QStringList tablas = Columna0(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"));
  for (const QString& tabla : tablas) {
    // The ledgers' kept sums are made from the rows copied, not taken.
    if (EsTablaSumasGuardadas(tabla)) continue;
    const bool enOrigen = !Columna0(origen.db,
                                    QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                   "AND name = ? COLLATE NOCASE"),
                                    {tabla})
                               .isEmpty();
    if (!enOrigen) continue;
    QStringList deOrigen;
    for (const QString& c :
         Columna0(origen.db, QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {tabla})) {
      deOrigen << c.toLower();
    }
    QStringList comunes;
    // What each common column takes from the source: its value, or, where
    // the layout wants a value and has a default for it, that default in
    // place of a Null (the default is the layout's own text).
    QStringList valores;
    {
      QSqlQuery q = EjecutarSqlEn(
          db, QStringLiteral("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?, 'main')"), {tabla});
      while (q.next()) {
        const QString c = q.value(0).toString();
        if (!deOrigen.contains(c.toLower())) continue;
        comunes << c;
        valores << (q.value(1).toInt() != 0 && !q.value(2).isNull()
                        ? QStringLiteral("COALESCE(%1, %2)").arg(Nombre(c), q.value(2).toString())
                        : Nombre(c));
      }
    }
    // The table comes from the source: the layout's own rows of it go.
    EjecutarSqlEn(db, QStringLiteral("DELETE FROM main.%1").arg(Nombre(tabla)));
    if (comunes.isEmpty()) continue;
    if (origen.adjunto) {
      QStringList nombres;
      for (const QString& c : comunes) nombres << Nombre(c);
      const QString sql =
          QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM origen.%1")
              .arg(Nombre(tabla), nombres.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
      QSqlQuery q(db);
      if (q.exec(sql)) continue;
      const QSqlError error = q.lastError();
      q.finish();
      // Only a row the layout refused is looked for, row by row, inside
      // the same transaction.
      if (!FilaNoAdmitida(error, db)) throw ErrorBaseDatos(error, sql, db);
    }
    QString fila;
    QString razon;
    if (CopiarFilaAFila(db, origen, tabla, comunes, valores, &fila, &razon)) continue;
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
    Origen fuente{QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexionOrigen)};
    fuente.db.setDatabaseName(origen);
    fuente.db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!AbrirSqlite(db) || !AbrirSqlite(fuente.db)) {
      const QSqlError e = db.isOpen() ? fuente.db.lastError() : db.lastError();
      plataforma::RegistrarDetalleTecnico(QStringLiteral("TrasplantarFilas"), e.text());
      if (falla) *falla = {PasoArchivo::Copia, plataforma::TextoErrorBase(e)};
    } else {
      try {
        // The new file is of the program's encoding (CrearBaseLocal).
        fuente.adjunto = Columna0(fuente.db, QStringLiteral("PRAGMA encoding")).value(0) ==
                         Columna0(db, QStringLiteral("PRAGMA encoding")).value(0);
        if (fuente.adjunto) EjecutarSqlEn(db, QStringLiteral("ATTACH DATABASE ? AS origen"), {origen});
        if (!db.transaction()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("BEGIN"), db);
        // The ledgers are copied whole, then their sums made once.
        SuspenderSumasGuardadas(db);
        ok = CopiarTablas(db, fuente, falla);
        if (!ok && filaRechazada) *filaRechazada = true;
        if (ok) ReconstruirSumasGuardadas(db);
        if (ok) ConfirmarEn(db);
        if (!ok) db.rollback();
      } catch (const ErrorBaseDatos& e) {
        db.rollback();
        ok = false;
        if (falla) *falla = {PasoArchivo::Copia, e.Descripcion()};
      }
      if (fuente.adjunto) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DETACH DATABASE origen"));
      }
    }
    db.close();
    fuente.db.close();
  }
  QSqlDatabase::removeDatabase(kConexion);
  QSqlDatabase::removeDatabase(kConexionOrigen);
  if (!ok) BorrarArchivoTemporal(destino);
  return ok;
}
