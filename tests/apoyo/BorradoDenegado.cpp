#include "apoyo/BorradoDenegado.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace apoyo {

namespace {

// The file (its canonical path) and the table whose rows may not be
// deleted.
QByteArray& RutaLimitada() {
  static QByteArray ruta;
  return ruta;
}
QByteArray& TablaLimitada() {
  static QByteArray tabla;
  return tabla;
}

int Autorizar(void*, int accion, const char* tabla, const char*, const char*, const char*) {
  if (accion == SQLITE_DELETE && tabla && sqlite3_stricmp(tabla, TablaLimitada().constData()) == 0) return SQLITE_DENY;
  return SQLITE_OK;
}

// Runs for every connection SQLite opens in this process (the Qt driver
// links the same library).
int LimitarConexion(sqlite3* db, const char**, const sqlite3_api_routines*) {
  const char* archivo = sqlite3_db_filename(db, "main");
  if (archivo == nullptr || RutaLimitada().isEmpty()) return SQLITE_OK;
  if (QFileInfo(QString::fromUtf8(archivo)).canonicalFilePath().toUtf8() != RutaLimitada()) return SQLITE_OK;
  sqlite3_set_authorizer(db, Autorizar, nullptr);
  return SQLITE_OK;
}

using PuntoEntrada = void (*)();

PuntoEntrada Entrada() { return reinterpret_cast<PuntoEntrada>(&LimitarConexion); }

}  // namespace

BorradoDenegado::BorradoDenegado(const QString& rutaBase, const QString& tabla) {
  RutaLimitada() = QFileInfo(rutaBase).canonicalFilePath().toUtf8();
  TablaLimitada() = tabla.toUtf8();
  sqlite3_auto_extension(Entrada());
}

BorradoDenegado::~BorradoDenegado() {
  sqlite3_cancel_auto_extension(Entrada());
  RutaLimitada().clear();
  TablaLimitada().clear();
}

}  // namespace apoyo
