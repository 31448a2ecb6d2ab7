#include "shell/VentanasSistema.h"

#include "interfaz/RegistroVentanas.h"
#include "interfaz/FrmOtrUsb.h"
#include "shell/FrmAyuMod.h"

void RegistrarVentanasSistema() {
  // Each area adds here the windows it serves, one line per window key:
  // RegistrarVentana("AlmEnt", [] { return new FrmAlmEnt; });
  // A key without a line shows that its option is not available yet.

  // The help window, a window of its own with one shared instance.
  RegistrarVentana(QStringLiteral("AyuMod"), [] { return FrmAyuMod::Mostrar(); });

  // The removable-drive tool of the status menu.
  RegistrarVentana(QStringLiteral("OtrUsb"), [] { return new FrmOtrUsb; });
}
