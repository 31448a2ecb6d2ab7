#pragma once
// The `abrir` flag of the shared queries: with true the routine opens the
// shared connection on the live database before its first statement and
// closes it after its last (also when a statement throws); with false it
// runs on the connection its caller holds open.
//
// Ejecutar is the one way a window's work reaches the live database: it
// opens it, runs the work and closes it again whatever happens.

#include <functional>

#include "datos/Conexion.h"
#include "datos/Sql.h"

class UnidadTrabajo {
 public:
  explicit UnidadTrabajo(bool abrir) : abrir_(abrir) {
    if (abrir_ && !AbrirBaseLocal()) {
      abrir_ = false;
      throw ErrorBaseDatos(
          QSqlError(QStringLiteral("No se pudo abrir la base de datos."), QString(), QSqlError::ConnectionError),
          QString());
    }
  }
  ~UnidadTrabajo() {
    if (abrir_) CerrarConexion();
  }
  // Opens the live database, runs `trabajo` and closes the connection, also
  // when `trabajo` throws (the exception then goes on to the caller, with the
  // connection already closed). False, with `trabajo` not run, when the
  // database did not open: AbrirBaseLocal has already told the user why.
  static bool Ejecutar(const std::function<void()>& trabajo) {
    if (!AbrirBaseLocal()) return false;
    struct Cierre {
      ~Cierre() { CerrarConexion(); }
    } cierre;
    trabajo();
    return true;
  }

  UnidadTrabajo(const UnidadTrabajo&) = delete;
  UnidadTrabajo& operator=(const UnidadTrabajo&) = delete;

 private:
  bool abrir_;
};
