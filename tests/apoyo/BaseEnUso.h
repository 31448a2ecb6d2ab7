#pragma once
// A database file another program holds: while a BaseEnUso lives, a
// connection of its own keeps an exclusive lock on the file (an open
// exclusive transaction that writes nothing), so every connection of the
// program that reads the file meets SQLITE_BUSY once its wait runs out. The
// file's bytes are not changed.

#include <QString>

namespace apoyo {

class BaseEnUso {
 public:
  explicit BaseEnUso(const QString& ruta);
  ~BaseEnUso();
  BaseEnUso(const BaseEnUso&) = delete;
  BaseEnUso& operator=(const BaseEnUso&) = delete;

  // Whether the lock is held.
  bool Tomada() const { return tomada_; }

 private:
  QString nombre_;
  bool tomada_ = false;
};

}  // namespace apoyo
