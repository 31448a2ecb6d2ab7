#include "apoyo/DiscoLleno.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFileInfo>
#include <cstring>

namespace apoyo {

namespace {

// The file being limited (its canonical path) and the connections limited.
QByteArray& RutaLimitada() {
  static QByteArray ruta;
  return ruta;
}
int conexiones = 0;

// Runs for every connection SQLite opens in this process (the Qt driver
// links the same library). The page limit cannot go below the file's size,
// so asking for 1 sets it to the pages the file has now.
int LimitarConexion(sqlite3* db, const char**, const sqlite3_api_routines*) {
  const char* archivo = sqlite3_db_filename(db, "main");
  if (archivo == nullptr || RutaLimitada().isEmpty()) return SQLITE_OK;
  if (QFileInfo(QString::fromUtf8(archivo)).canonicalFilePath().toUtf8() != RutaLimitada()) return SQLITE_OK;
  ++conexiones;
  sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
  return SQLITE_OK;
}

using PuntoEntrada = void (*)();

PuntoEntrada Entrada() { return reinterpret_cast<PuntoEntrada>(&LimitarConexion); }

}  // namespace

DiscoLleno::DiscoLleno(const QString& rutaBase) {
  RutaLimitada() = QFileInfo(rutaBase).canonicalFilePath().toUtf8();
  conexiones = 0;
  sqlite3_auto_extension(Entrada());
}

DiscoLleno::~DiscoLleno() {
  sqlite3_cancel_auto_extension(Entrada());
  RutaLimitada().clear();
}

int DiscoLleno::ConexionesLimitadas() { return conexiones; }

}  // namespace apoyo
