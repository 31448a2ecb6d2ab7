#pragma once
// A deletion that the database refuses, as SQLite itself reports it. While a
// BorradoDenegado lives, every connection the program opens on the file
// refuses to delete from one table (SQLITE_AUTH when the DELETE is
// prepared), so a save that deletes from several tables fails after the
// first deletions, through the program's own code. The file itself is left
// as it is (a trigger made to fail would make it a file the program does
// not read).

#include <QByteArray>
#include <QString>

namespace apoyo {

class BorradoDenegado {
 public:
  BorradoDenegado(const QString& rutaBase, const QString& tabla);
  ~BorradoDenegado();
  BorradoDenegado(const BorradoDenegado&) = delete;
  BorradoDenegado& operator=(const BorradoDenegado&) = delete;
};

}  // namespace apoyo
