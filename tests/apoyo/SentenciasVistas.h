#pragma once
// The statements SQLite runs, for tests of what a routine reads. While a
// SentenciasVistas lives, every SQLite connection opened in this process
// (the Qt driver links the same library) reports each statement it starts,
// by its text as prepared.

#include <QString>
#include <QStringList>

namespace apoyo {

class SentenciasVistas {
 public:
  SentenciasVistas();
  ~SentenciasVistas();
  SentenciasVistas(const SentenciasVistas&) = delete;
  SentenciasVistas& operator=(const SentenciasVistas&) = delete;

  // The statements seen so far whose text contains `parte` (case ignored).
  QStringList Con(const QString& parte) const;
};

}  // namespace apoyo
