/*
 * Runs one statement over a long list of keys by splitting the keys into up to eight parts, each
 * read on its own thread through its own read-only SQLite connection to the file the shared
 * connection has open. LeerEnParalelo first checks that the shared connection holds the local
 * database outside a transaction, then starts one LeerParte per part and joins their rows in part
 * order. LeerParte opens, binds, steps and closes its own handle and reports any failure as text
 * in its Parte. If any part fails, every row is dropped so the caller reads the usual way.
 */
#include "datos/LecturaParalela.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <vector>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/TextosError.h"

namespace {

// Below this many keys one connection is as quick as several.
constexpr int kMinimoClaves = 64;
// At most this many parts run at once.
constexpr int kMaximoPartes = 8;
// SQLite's limit of bound values in one statement.
constexpr int kMaximoMarcas = 32766;
// How long a part waits for a lock another program holds.
constexpr int kEsperaMs = 2000;

// What one part read, or why it failed.
struct Parte {
  QList<QList<long long>> filas;
  QString error;
};

// Keys are bound by position, 1 to n, in the order of `claves`. Binding stops at the first failing
// bind, and its code then skips stepping and reaches the error text.
Parte LeerParte(const QByteArray& ruta, const QByteArray& sql, const std::vector<long long>& claves, int columnas) {
  Parte parte;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // SQLite leaves the handle null only when it could not allocate one. Otherwise the handle
    // carries the message and must still be closed.
    parte.error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "sin memoria");
    sqlite3_close(db);
    return parte;
  }
  sqlite3_busy_timeout(db, kEsperaMs);
  sqlite3_stmt* sentencia = nullptr;
  int codigo = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &sentencia, nullptr);
  for (int i = 0; codigo == SQLITE_OK && i < int(claves.size()); ++i)
    codigo = sqlite3_bind_int64(sentencia, i + 1, claves[std::size_t(i)]);
  if (codigo == SQLITE_OK) {
    while ((codigo = sqlite3_step(sentencia)) == SQLITE_ROW) {
      QList<long long> fila;
      fila.reserve(columnas);
      for (int c = 0; c < columnas; ++c) fila << sqlite3_column_int64(sentencia, c);
      parte.filas << fila;
    }
    // SQLITE_DONE is the normal end of the rows; turning it into OK leaves only a failed step to
    // fill `error`.
    if (codigo == SQLITE_DONE) codigo = SQLITE_OK;
  }
  if (codigo != SQLITE_OK) parte.error = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(sentencia);
  sqlite3_close(db);
  return parte;
}

}  // namespace

bool LeerEnParalelo(const QString& sql, const QList<long long>& claves, int columnas, QList<QList<long long>>* filas) {
  filas->clear();
  // Below 64 keys, or once connections are closed, false sends the caller to the shared
  // connection.
  if (claves.size() < kMinimoClaves || GestionesCerradas) return false;
  sqlite3* compartida = ManejadorSqlite(ConexionActiva);
  if (!compartida || !sqlite3_get_autocommit(compartida)) return false;
  const char* archivo = sqlite3_db_filename(compartida, "main");
  if (!archivo || !*archivo) return false;
  const QString enUso = QFileInfo(QString::fromUtf8(archivo)).canonicalFilePath();
  // Canonical paths make two spellings of the same file, or a link to it, compare equal. A file
  // that no longer exists gives an empty path and is refused.
  if (enUso.isEmpty() || enUso != QFileInfo(RutaBaseLocal()).canonicalFilePath()) return false;

  const int partes = std::clamp(QThread::idealThreadCount(), 1, kMaximoPartes);
  // The ceiling of keys over parts: 1000 keys on 8 threads give 125 per part and 8 parts. 70 keys
  // give 9 per part, so the parts start at 0, 9, …, 63 and the last holds 7.
  const int porParte = int((claves.size() + partes - 1) / partes);
  // Such a part would fail when prepared, since it needs more markers than one statement takes.
  if (porParte > kMaximoMarcas) return false;
  std::vector<std::future<Parte>> lecturas;
  for (qsizetype inicio = 0; inicio < claves.size(); inicio += porParte) {
    const std::vector<long long> propias(claves.begin() + inicio,
                                         claves.begin() + std::min<qsizetype>(inicio + porParte, claves.size()));
    QStringList marcas;
    for (std::size_t i = 0; i < propias.size(); ++i) marcas << QStringLiteral("?");
    // Each part builds its own text because the last part may hold fewer keys and so fewer
    // markers.
    const QByteArray texto = sql.arg(marcas.join(QStringLiteral(", "))).toUtf8();
    // The file name is copied into a QByteArray because `archivo` points into memory owned by the
    // shared connection. std::async with launch::async starts each part on a thread of its own.
    lecturas.push_back(std::async(std::launch::async, LeerParte, QByteArray(archivo), texto, propias, columnas));
  }
  bool completa = true;
  for (auto& lectura : lecturas) {
    // The futures are read in launch order, so the rows keep the order of the keys' parts. The
    // loop goes on after a failure, so every thread is waited for.
    Parte parte = lectura.get();
    if (!parte.error.isEmpty()) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("LeerEnParalelo"), parte.error);
      completa = false;
    }
    *filas << parte.filas;
  }
  if (!completa) filas->clear();
  return completa;
}
