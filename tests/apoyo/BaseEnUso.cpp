/*
 * The constructor opens its own uniquely named connection and starts an exclusive transaction. The
 * destructor rolls back, closes and removes it.
 */
#include "apoyo/BaseEnUso.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>

namespace apoyo {

BaseEnUso::BaseEnUso(const QString& ruta) {
  static std::atomic<int> contador = 0;
  nombre_ = QStringLiteral("otro_programa_%1").arg(++contador);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
  db.setDatabaseName(ruta);
  tomada_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

BaseEnUso::~BaseEnUso() {
  {
    // Scoped so no handle is alive when removeDatabase runs.
    QSqlDatabase db = QSqlDatabase::database(nombre_, false);
    if (db.isOpen()) {
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre_);
}

}  // namespace apoyo
