/*
 * While an object lives, an SQLite auto-extension installs a statement trace on each connection
 * opened after that. Every started statement's text is stored in a process-wide list guarded by a
 * mutex, which Con filters.
 */
#include "apoyo/SentenciasVistas.h"

#include <sqlite3.h>

#include <mutex>

namespace apoyo {

namespace {

std::mutex mutex;
QStringList vistas;
bool activo = false;

int AlEmpezar(unsigned, void*, void* sentencia, void*) {
  const char* texto = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
  std::lock_guard<std::mutex> cierre(mutex);
  if (activo && texto) vistas << QString::fromUtf8(texto);
  return 0;
}

// Runs for every connection SQLite opens in this process.
int Observar(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, AlEmpezar, nullptr);
  return SQLITE_OK;
}

using PuntoEntrada = void (*)();

PuntoEntrada Entrada() { return reinterpret_cast<PuntoEntrada>(&Observar); }

}  // namespace

SentenciasVistas::SentenciasVistas() {
  {
    std::lock_guard<std::mutex> cierre(mutex);
    vistas.clear();
    activo = true;
  }
  sqlite3_auto_extension(Entrada());
}

SentenciasVistas::~SentenciasVistas() {
  // Cancelling only affects connections opened later; those already traced keep calling AlEmpezar,
  // so clearing activo is what stops the recording.
  sqlite3_cancel_auto_extension(Entrada());
  std::lock_guard<std::mutex> cierre(mutex);
  activo = false;
  vistas.clear();
}

QStringList SentenciasVistas::Con(const QString& parte) const {
  std::lock_guard<std::mutex> cierre(mutex);
  return vistas.filter(parte, Qt::CaseInsensitive);
}

}  // namespace apoyo
