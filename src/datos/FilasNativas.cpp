/*
 * Reads and inserts many rows on the shared connection, through SQLite's C interface when the
 * connection yields a native handle and through QSqlQuery otherwise. A prepared statement is owned
 * by a scope guard, so it is finalized on every exit, including when a failure throws. Column
 * values are turned into QVariants by their storage class in the current row, and QVariants are
 * bound to parameters by their type. Every native failure goes through one helper that throws
 * ErrorBaseDatos. An insert prepares its statement once and reuses it for every row.
 */
#include "datos/FilasNativas.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// The statement's failure in the driver's own form: the code as the native
// code, SQLite's text as the database text.
[[noreturn]] void Fallar(sqlite3* db, const QString& sql) {
  // Reads the handle's most recent error, so this must run right after the failing call.
  const int codigo = sqlite3_extended_errcode(db);
  throw ErrorBaseDatos(
      QSqlError(QStringLiteral("No se pudo ejecutar la sentencia"), QString::fromUtf8(sqlite3_errmsg(db)),
                QSqlError::StatementError, QString::number(codigo)),
      sql, db);
}

// Owns a prepared statement until the end of the scope, whatever happens.
class Sentencia {
 public:
  Sentencia(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray texto = sql.toUtf8();
    // The length is passed in bytes, so SQLite does not need a terminating zero.
    if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &s_, nullptr) != SQLITE_OK) {
      // A throwing constructor never runs the destructor, so a statement left by a failed prepare
      // is finalized here.
      sqlite3_finalize(s_);
      s_ = nullptr;
      Fallar(db, sql);
    }
  }
  // Runs on every exit from the scope, including when a step throws through Fallar.
  ~Sentencia() { sqlite3_finalize(s_); }
  // Copies are forbidden so that two owners never finalize the same statement.
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;
  sqlite3_stmt* operator*() const { return s_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

// Chooses by the value's storage class in the current row, not by the column's declared type, so
// one column may give different QVariant types from row to row.
QVariant ValorColumna(sqlite3_stmt* s, int c) {
  switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(s, c));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)));
    default:
      // The UTF-16 byte count is halved to a QChar count: 10 bytes give a 5-character string.
      return QVariant(QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(s, c)),
                              sqlite3_column_bytes16(s, c) / int(sizeof(QChar))));
  }
}

// Returns SQLite's code, and parameter `i` counts from 1. SQLITE_TRANSIENT makes SQLite copy the
// bytes, because `b` and `texto` die when this returns.
int Vincular(sqlite3_stmt* s, int i, const QVariant& v, bool recortar) {
  if (v.isNull()) return sqlite3_bind_null(s, i);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Long:
      // Every integer-like type, bool included as 0 or 1, is stored as a 64-bit integer.
      return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
      // Trimming happens only on this text path, so numbers and blobs are never trimmed.
      const QString texto = recortar ? v.toString().trimmed() : v.toString();
      return sqlite3_bind_text16(s, i, texto.utf16(), int(texto.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

FilasNativas LeerFilasNativas(const QString& sql, int columnas) {
  FilasNativas filas;
  sqlite3* db = ManejadorSqlite(ConexionActiva);
  if (!db) {
    // The fallback path gives each row the same number of values as the native one.
    QSqlQuery q = EjecutarSql(sql);
    while (q.next()) {
      QVariantList fila;
      fila.reserve(columnas);
      for (int c = 0; c < columnas; ++c) fila << q.value(c);
      filas.push_back(std::move(fila));
    }
    return filas;
  }
  Sentencia s(db, sql);
  int codigo;
  // Steps until SQLite stops giving rows. SQLITE_DONE is the normal end; any other code throws,
  // and the rows read so far are dropped.
  while ((codigo = sqlite3_step(*s)) == SQLITE_ROW) {
    QVariantList fila;
    fila.reserve(columnas);
    for (int c = 0; c < columnas; ++c) fila << ValorColumna(*s, c);
    filas.push_back(std::move(fila));
  }
  if (codigo != SQLITE_DONE) Fallar(db, sql);
  return filas;
}

void InsertarFilasNativas(const QString& tabla, const QStringList& columnas, const FilasNativas& filas,
                          const QList<bool>& recortar) {
  QStringList marcas;
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  // With columns {A, B} the text is "INSERT INTO T (A, B) VALUES (?, ?)".
  const QString sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                      columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  // A column past the end of `recortar` is not trimmed, so the default empty list trims nothing.
  const auto recorta = [&](int c) { return c < recortar.size() && recortar.at(c); };
  sqlite3* db = ManejadorSqlite(ConexionActiva);
  if (!db) {
    QSqlQuery q(ConexionActiva);
    if (!q.prepare(sql)) throw ErrorBaseDatos(q.lastError(), sql);
    for (const QVariantList& fila : filas) {
      for (int c = 0; c < fila.size(); ++c) {
        const QVariant& v = fila.at(c);
        // Binds by position, trimming only values that are QStrings.
        q.bindValue(c, recorta(c) && v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
      }
      if (!q.exec()) throw ErrorBaseDatos(q.lastError(), sql);
    }
    return;
  }
  Sentencia s(db, sql);
  for (const QVariantList& fila : filas) {
    for (int c = 0; c < fila.size(); ++c) {
      // SQLite counts parameters from 1, hence c + 1.
      if (Vincular(*s, c + 1, fila.at(c), recorta(c)) != SQLITE_OK) Fallar(db, sql);
    }
    if (sqlite3_step(*s) != SQLITE_DONE) Fallar(db, sql);
    // The reset lets the same statement run for the next row. Clearing the bindings makes any
    // parameter that a shorter next row leaves unbound Null rather than the previous row's value.
    sqlite3_reset(*s);
    sqlite3_clear_bindings(*s);
  }
}
