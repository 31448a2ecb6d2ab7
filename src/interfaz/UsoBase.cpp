/*
 * Turns the outcome of UnidadTrabajo::Ejecutar into a ResultadoBase. A false return gives SinBase,
 * an ErrorBaseDatos is reported and gives Fallido, and a normal end gives Hecho.
 */
#include "interfaz/UsoBase.h"

#include <stdexcept>

#include "datos/AvisoErrorBase.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Mensajes.h"

ResultadoBase EnBaseLocal(const std::function<void()>& trabajo,
                          const std::function<void(const ErrorBaseDatos&)>& avisar) {
  try {
    if (!UnidadTrabajo::Ejecutar(trabajo)) return ResultadoBase(ResultadoBase::SinBase);
  } catch (const ErrorBaseDatos& e) {
    avisar(e);
    return ResultadoBase(ResultadoBase::Fallido);
  }
  return ResultadoBase(ResultadoBase::Hecho);
}

ResultadoBase EnBaseLocal(const std::function<void()>& trabajo, const QString& mensaje) {
  return EnBaseLocal(trabajo, [&](const ErrorBaseDatos& e) { MostrarErrorBase(e, mensaje); });
}

// Every failure path frees the window before any box, so the user can use it again. On success it
// stays busy until Terminar or the end of the object.
ResultadoBase GuardadoVentana::Guardar(const std::function<void()>& guardar, const QString& mensaje) {
  try {
    if (!UnidadTrabajo::Ejecutar(guardar)) {
      ocupada_.Terminar();
      return ResultadoBase(ResultadoBase::SinBase);
    }
  } catch (const ErrorBaseDatos& e) {
    ocupada_.Terminar();
    MostrarErrorBase(e, mensaje);
    return ResultadoBase(ResultadoBase::Fallido);
  } catch (const std::invalid_argument& e) {
    ocupada_.Terminar();
    MostrarError(QString::fromStdString(e.what()));
    return ResultadoBase(ResultadoBase::Fallido);
  }
  return ResultadoBase(ResultadoBase::Hecho);
}
