#include "dispensacion/VentanasDispensacion.h"

#include "dispensacion/FrmOtrRre.h"
#include "dispensacion/FrmUsoRre.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasDispensacion() {
  // The R/R: one window for the three sources at the pharmacy and the three
  // discharged at a community kit.
  for (const char* clave : {"UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp", "DisDesRrv"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmUsoRre::Abrir(); });
  // One recorded R/R, read-only, for the SalId in IdRegistro.
  RegistrarVentana(QStringLiteral("OtrRre"), [] { return FrmOtrRre::Abrir(); });
}
