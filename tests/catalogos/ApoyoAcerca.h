#pragma once
// The about window opened as the menu opens it, for the tests of the window
// and of the data maintenance and lot correction it starts.

#include "catalogos/FrmAdmAce.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"

namespace prueba_ace {

// The window shown under its key, the live database closed first: the
// window opens and closes it itself.
inline FrmAdmAce* AbrirAcerca() {
  CerrarConexion();
  OpcionActual = QStringLiteral("AdmAce");
  auto* v = new FrmAdmAce;
  v->show();
  return v;
}

}  // namespace prueba_ace
