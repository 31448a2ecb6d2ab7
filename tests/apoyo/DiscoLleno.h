#pragma once
// A full disk under the live database, as SQLite itself reports it. While a
// DiscoLleno lives, every connection the program opens on the file gets
// PRAGMA max_page_count set to the pages the file has at that moment, so the
// first write that needs one more page fails with the real SQLITE_FULL
// ("database or disk is full"), through the program's own code.

#include <QString>

namespace apoyo {

class DiscoLleno {
 public:
  explicit DiscoLleno(const QString& rutaBase);
  ~DiscoLleno();
  DiscoLleno(const DiscoLleno&) = delete;
  DiscoLleno& operator=(const DiscoLleno&) = delete;

  // Connections opened on the file since this began.
  static int ConexionesLimitadas();
};

}  // namespace apoyo
