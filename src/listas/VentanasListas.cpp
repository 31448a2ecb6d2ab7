#include "listas/VentanasListas.h"

#include "interfaz/RegistroVentanas.h"
#include "listas/FrmOtrLisDoc.h"

void RegistrarVentanasListas() {
  // The documents behind a report's cell or row, opened modal by the
  // report windows.
  RegistrarVentana(QStringLiteral("OtrLisDoc"), [] { return CrearFrmOtrLisDoc(); });
}
