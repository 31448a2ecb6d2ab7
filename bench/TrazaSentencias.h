#pragma once
// Each statement a connection runs, handed with the time SQLite spent
// running it (SQLITE_TRACE_PROFILE), while a TrazaSentencias is installed
// on that connection. Soltar (or the end of its scope) takes it off, which
// must come before the connection closes.

#include <sqlite3.h>

#include <functional>

namespace bench {

class TrazaSentencias {
 public:
  // `alTerminar(sql, ms)`: a statement's text (never null) and its time.
  TrazaSentencias(sqlite3* manejador, std::function<void(const char*, double)> alTerminar)
      : manejador_(manejador), alTerminar_(std::move(alTerminar)) {
    if (manejador_) sqlite3_trace_v2(manejador_, SQLITE_TRACE_PROFILE, &TrazaSentencias::AlTerminar, this);
  }
  ~TrazaSentencias() { Soltar(); }
  TrazaSentencias(const TrazaSentencias&) = delete;
  TrazaSentencias& operator=(const TrazaSentencias&) = delete;

  void Soltar() {
    if (manejador_) sqlite3_trace_v2(manejador_, 0, nullptr, nullptr);
    manejador_ = nullptr;
  }

 private:
  static int AlTerminar(unsigned tipo, void* propio, void* sentencia, void* nanosegundos) {
    if (tipo != SQLITE_TRACE_PROFILE) return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
    static_cast<TrazaSentencias*>(propio)->alTerminar_(
        sql ? sql : "", static_cast<double>(*static_cast<sqlite3_int64*>(nanosegundos)) / 1e6);
    return 0;
  }
  sqlite3* manejador_;
  std::function<void(const char*, double)> alTerminar_;
};

}  // namespace bench
