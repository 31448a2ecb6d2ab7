#include "shell/VentanasSistema.h"

#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasSistema() {
  // Each area adds here the registration of the windows it serves, one line
  // per window key: RegistrarVentana("AlmEnt", [] { return new FrmAlmEnt; });
  // A key without a line shows that its option is not available yet.
}
