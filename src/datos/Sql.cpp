#include "datos/Sql.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/TextosError.h"

namespace {

// The shared connection's SQLite handle, read only on the interface's
// thread, which the connection belongs to.
sqlite3* ManejadorCompartido() {
  const QCoreApplication* aplicacion = QCoreApplication::instance();
  return aplicacion && QThread::currentThread() == aplicacion->thread() ? ManejadorSqlite(ConexionActiva) : nullptr;
}

}  // namespace

ErrorBaseDatos::ErrorBaseDatos(const QSqlError& e, const QString& consulta)
    : ErrorBaseDatos(e, consulta, ManejadorCompartido()) {}

ErrorBaseDatos::ErrorBaseDatos(const QSqlError& e, const QString& consulta, const QSqlDatabase& db)
    : ErrorBaseDatos(e, consulta, ManejadorSqlite(db)) {}

ErrorBaseDatos::ErrorBaseDatos(const QSqlError& e, const QString& consulta, sqlite3* manejador)
    : std::runtime_error(e.text().toStdString()), error(e), sql(consulta) {
  // A file that answers "damaged" is noted at once, while the connection
  // that read it is still open: the live database's damage waits for its
  // restore questions, another file's is told as that file's.
  if (e.type() != QSqlError::NoError && !e.nativeErrorCode().isEmpty())
    archivoDanado = NotarErrorBase(plataforma::CodigoSqlite(e), manejador, consulta);
}

namespace {

// Whether the error came from the central server's driver: the shared
// connection is then a MySQL one.
bool DelServidor() { return ConexionActiva.isValid() && ConexionActiva.driverName() == QLatin1String("QMYSQL"); }

}  // namespace

QString ErrorBaseDatos::Descripcion() const {
  // A damaged import store is told as that store, with what can be done.
  const QString almacen = archivoDanado.isEmpty() ? QString() : TextoAlmacenDanado(archivoDanado);
  const QString texto = almacen.isEmpty() ? plataforma::TextoErrorBase(error, DelServidor()) : almacen;
  if (texto != error.databaseText() || !error.nativeErrorCode().isEmpty()) {
    plataforma::RegistrarDetalleTecnico(
        QStringLiteral("base de datos"),
        error.text() + QStringLiteral(" — ") + sql +
            (archivoDanado.isEmpty() ? QString() : QStringLiteral(" — dañado: ") + archivoDanado));
  }
  return texto;
}

bool ErrorBaseDatos::FallaDelEntorno() const { return plataforma::EsFallaDelEntorno(error, DelServidor()); }

int ErrorBaseDatos::CodigoSqlite() const {
  // The program's own errors carry no code.
  if (error.nativeErrorCode().isEmpty()) return -1;
  return plataforma::CodigoSqlite(error) & 0xFF;
}

QSqlQuery EjecutarSqlEn(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
  if (!db.isValid() || !db.isOpen()) {
    // The program's own error: its Spanish text as the database text, no code.
    throw ErrorBaseDatos(
        QSqlError(QString(), QStringLiteral("La conexión no está abierta."), QSqlError::ConnectionError), sql);
  }
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    throw ErrorBaseDatos(q.lastError(), sql, db);
  }
  for (int i = 0; i < valores.size(); ++i) {
    q.bindValue(i, valores.at(i));
  }
  if (!q.exec()) {
    throw ErrorBaseDatos(q.lastError(), sql, db);
  }
  return q;
}

QSqlQuery EjecutarSql(const QString& sql, const QVariantList& valores) {
  return EjecutarSqlEn(ConexionActiva, sql, valores);
}

QVariant ValorSql(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

void InsertarFila(const QString& tabla, const CamposSql& campos) {
  QStringList nombres;
  QStringList marcas;
  QVariantList valores;
  for (const auto& [nombre, valor] : campos) {
    nombres << nombre;
    marcas << QStringLiteral("?");
    valores << valor;
  }
  EjecutarSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

int ActualizarFilas(const QString& tabla, const CamposSql& campos, const QString& condicion,
                    const QVariantList& valoresCondicion) {
  QStringList asignaciones;
  QVariantList valores;
  for (const auto& [nombre, valor] : campos) {
    asignaciones << nombre + QStringLiteral(" = ?");
    valores << valor;
  }
  valores << valoresCondicion;
  QString sql = QStringLiteral("UPDATE %1 SET %2").arg(tabla, asignaciones.join(QStringLiteral(", ")));
  if (!condicion.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + condicion;
  }
  QSqlQuery q = EjecutarSql(sql, valores);
  return q.numRowsAffected();
}

Transaccion::Transaccion() : db_(ConexionActiva) {
  if (!db_.transaction()) {
    throw ErrorBaseDatos(db_.lastError(), QStringLiteral("BEGIN"), db_);
  }
  abierta_ = true;
}

Transaccion::~Transaccion() {
  if (abierta_) {
    db_.rollback();
  }
}

void ConfirmarEn(const QSqlDatabase& db) {
  const QString sql = QStringLiteral("COMMIT");
  QSqlQuery q(db);
  if (q.exec(sql)) return;
  const QSqlError e = q.lastError();
  q.finish();
  // A transaction SQLite already rolled back (a full disk) has nothing
  // left to roll back: that failure says nothing more.
  QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  throw ErrorBaseDatos(e, sql, db);
}

void Transaccion::Confirmar() {
  abierta_ = false;
  ConfirmarEn(db_);
}

PuntoGuardado::PuntoGuardado() {
  static int contador = 0;
  nombre_ = QStringLiteral("talvo_punto_%1").arg(++contador);
  EjecutarSql(QStringLiteral("SAVEPOINT ") + nombre_);
}

PuntoGuardado::~PuntoGuardado() {
  if (!abierto_) return;
  try {
    EjecutarSql(QStringLiteral("ROLLBACK TO ") + nombre_);
    EjecutarSql(QStringLiteral("RELEASE ") + nombre_);
  } catch (const ErrorBaseDatos&) {
    // The error that brought us here is the one the caller must see.
  }
}

void PuntoGuardado::Confirmar() {
  EjecutarSql(QStringLiteral("RELEASE ") + nombre_);
  abierto_ = false;
}
