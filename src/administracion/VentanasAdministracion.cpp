#include "administracion/VentanasAdministracion.h"

#include "administracion/FrmAdmHerBac.h"
#include "administracion/FrmAdmHerExp.h"
#include "administracion/FrmAdmHerGes.h"
#include "administracion/FrmAdmHerCon.h"
#include "administracion/FrmAdmHerSal.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasAdministracion() {
  // Saving and restoring a backup of the live database.
  RegistrarVentana(QStringLiteral("AdmHerBac"), [] { return new FrmAdmHerBac; });
  // The monthly consolidation file for the supplying level.
  RegistrarVentana(QStringLiteral("AdmHerExp"), [] { return new FrmAdmHerExp; });
  // The working year: opening the next one, and the closed years.
  RegistrarVentana(QStringLiteral("AdmHerGesAbr"), [] { return AbrirVentanaUnica<FrmAdmHerGes>(); });
  RegistrarVentana(QStringLiteral("AdmHerGesCer"), [] { return AbrirVentanaUnica<FrmAdmHerGes>(); });
  // The settings, age ranges and data corrections.
  RegistrarVentana(QStringLiteral("AdmHerCon"), [] { return new FrmAdmHerCon; });
  // The balance control: a physical count against the ledger.
  RegistrarVentana(QStringLiteral("AdmHerSal"), [] { return new FrmAdmHerSal; });
}
