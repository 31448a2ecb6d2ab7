#pragma once
// The `abrir` flag of the shared queries: with true the routine opens the
// shared connection on the live database before its first statement and
// closes it after its last (also when a statement throws); with false it
// runs on the connection its caller holds open.

#include "datos/Conexion.h"
#include "datos/Sql.h"

class UnidadTrabajo {
 public:
  explicit UnidadTrabajo(bool abrir) : abrir_(abrir) {
    if (abrir_ && !AbrirBaseLocal()) {
      abrir_ = false;
      throw ErrorBaseDatos(QSqlError(QStringLiteral("No se pudo abrir la base de datos."), QString(),
                                     QSqlError::ConnectionError),
                           QString());
    }
  }
  ~UnidadTrabajo() {
    if (abrir_) CerrarConexion();
  }
  UnidadTrabajo(const UnidadTrabajo&) = delete;
  UnidadTrabajo& operator=(const UnidadTrabajo&) = delete;

 private:
  bool abrir_;
};
