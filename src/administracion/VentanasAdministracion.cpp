#include "administracion/VentanasAdministracion.h"

#include "administracion/FrmAdmHerBac.h"
#include "administracion/FrmAdmHerExp.h"
#include "administracion/FrmAdmHerGes.h"
#include "administracion/ClasesModificacion.h"
#include "administracion/ClaseCuentaPropia.h"
#include "administracion/FrmAdmMod.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasAdministracion() {
  // Saving and restoring a backup of the live database.
  RegistrarVentana(QStringLiteral("AdmHerBac"), [] { return new FrmAdmHerBac; });
  // The monthly consolidation file for the supplying level.
  RegistrarVentana(QStringLiteral("AdmHerExp"), [] { return new FrmAdmHerExp; });
  // The working year: opening the next one, and the closed years.
  RegistrarVentana(QStringLiteral("AdmHerGesAbr"), [] { return AbrirVentanaUnica<FrmAdmHerGes>(); });
  RegistrarVentana(QStringLiteral("AdmHerGesCer"), [] { return AbrirVentanaUnica<FrmAdmHerGes>(); });
  // The modification of stored records: one window for every kind.
  RegistrarClasesModificacion();
  RegistrarCuentaPropia();
  for (const char* clave : {"AdmModUsu", "AdmModPac", "AdmModPsr", "AdmModDsr", "AdmModRep", "AdmModDia", "AdmModPrg",
                            "AdmModPro", "AdmModRec", "AdmModSum", "AdmModLot"}) {
    RegistrarVentana(QString::fromLatin1(clave), [] { return AbrirVentanaUnica<FrmAdmMod>(); });
  }
}
