#include "datos/AvisoErrorBase.h"

#include "datos/Conexion.h"
#include "plataforma/Mensajes.h"

QString TextoErrorVentana(const ErrorBaseDatos& e, const QString& mensaje) {
  // Descripcion also writes the technical text to the log.
  const QString causa = e.Descripcion();
  const QString texto = TextoMostradoError(mensaje);
  if (!e.FallaDelEntorno() || causa.isEmpty() || texto.contains(causa)) return texto;
  return texto + QStringLiteral("\r\r") + causa;
}

void MostrarErrorBase(const ErrorBaseDatos& e, const QString& mensaje) {
  // A damaged database in use is no error of the window: its restore path
  // comes instead.
  AtenderDanoBase();
  MostrarError(TextoErrorVentana(e, mensaje));
}

void MostrarDescripcionBase(const ErrorBaseDatos& e) {
  AtenderDanoBase();
  MostrarError(e.Descripcion());
}
