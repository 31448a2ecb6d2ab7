#include "administracion/VentanasAdministracion.h"

#include "administracion/FrmAdmHerBac.h"
#include "administracion/FrmAdmHerExp.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasAdministracion() {
  // Saving and restoring a backup of the live database.
  RegistrarVentana(QStringLiteral("AdmHerBac"), [] { return new FrmAdmHerBac; });
  // The monthly consolidation file for the supplying level.
  RegistrarVentana(QStringLiteral("AdmHerExp"), [] { return new FrmAdmHerExp; });
}
