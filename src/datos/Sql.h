#pragma once
// Running statements on the shared connection with bound values, and the
// small insert/update helpers that stand in for updatable record sets.
// A failing statement throws ErrorBaseDatos to the caller.

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

struct sqlite3;

// A failed statement or opening. The driver's own text never reaches the
// user: Descripcion gives the Spanish sentence for it (the program's own
// errors, raised with a Spanish text and no driver code, keep that text) and
// writes the technical text to the program's log.
//
// A failure that says a file is damaged is laid at once on the file that
// has it, among the files of the connection the statement ran on
// (NotarErrorBase, Conexion.h): the live database's damage then waits for
// its restore questions; another file's is told as that file's.
struct ErrorBaseDatos : std::runtime_error {
  // A failure on the shared connection (ConexionActiva).
  ErrorBaseDatos(const QSqlError& e, const QString& consulta);
  // A failure on the connection `db`, or on the SQLite connection
  // `manejador` (nullptr: on no SQLite file).
  ErrorBaseDatos(const QSqlError& e, const QString& consulta, const QSqlDatabase& db);
  ErrorBaseDatos(const QSqlError& e, const QString& consulta, sqlite3* manejador);
  QSqlError error;
  QString sql;
  // The database file found damaged by this failure; empty when the failure
  // is no damage or its file could not be told.
  QString archivoDanado;
  QString Descripcion() const;
  // The driver's own text, for the log and for tests.
  QString DetalleTecnico() const { return error.text(); }
  // SQLite's primary result code; -1 when the error carries none.
  int CodigoSqlite() const;
  // Whether the cause lies outside the program and its data (a full disk,
  // a read-only, busy or damaged file, a disk or memory failure, a server
  // that cannot be reached): see plataforma::EsFallaDelEntorno.
  bool FallaDelEntorno() const;
};

using CamposSql = QList<QPair<QString, QVariant>>;

// Prepares sql on the connection, binds the values in order and runs it.
// The query is forward-only.
QSqlQuery EjecutarSqlEn(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
// The same on ConexionActiva.
QSqlQuery EjecutarSql(const QString& sql, const QVariantList& valores = {});
// First column of the first row (a null QVariant when there is no row).
QVariant ValorSql(const QString& sql, const QVariantList& valores = {});

// INSERT INTO tabla (campos…) VALUES (?, …). Table and column names are the
// program's own; every value is bound.
void InsertarFila(const QString& tabla, const CamposSql& campos);
// UPDATE tabla SET campo = ?, … WHERE condicion; returns the rows changed.
int ActualizarFilas(const QString& tabla, const CamposSql& campos, const QString& condicion,
                    const QVariantList& valoresCondicion = {});

// Commits the transaction open on `db` by running its statement: the
// driver's own commit drops SQLite's code, and a full disk at the commit
// would read as a failure of no known cause. Throws ErrorBaseDatos with
// that code when it fails, the transaction rolled back.
void ConfirmarEn(const QSqlDatabase& db);

// One transaction on ConexionActiva: committed by Confirmar, rolled back when
// it goes out of scope without it (an error thrown half-way leaves nothing).
class Transaccion {
 public:
  Transaccion();
  ~Transaccion();
  void Confirmar();
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;

 private:
  QSqlDatabase db_;
  bool abierta_ = false;
};

// A savepoint on ConexionActiva: a transaction of its own when the caller
// holds none, a nested part of the caller's transaction otherwise (a key read
// and the insert that uses it, inside a document save). Released by
// Confirmar; rolled back when it goes out of scope without it.
class PuntoGuardado {
 public:
  PuntoGuardado();
  ~PuntoGuardado();
  void Confirmar();
  PuntoGuardado(const PuntoGuardado&) = delete;
  PuntoGuardado& operator=(const PuntoGuardado&) = delete;

 private:
  QString nombre_;
  bool abierto_ = true;
};
