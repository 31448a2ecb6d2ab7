#include "administracion/VentanasAdministracion.h"

#include "administracion/FrmAdmEli.h"
#include "administracion/FrmAdmHerBac.h"
#include "administracion/FrmAdmHerExp.h"
#include "administracion/FrmAdmHerGes.h"
#include "administracion/FrmAdmCla.h"
#include "administracion/FrmAdmRe1.h"
#include "administracion/FrmAdmInd.h"
#include "administracion/FrmAdmRep.h"
#include "administracion/FrmAdmRepAdm.h"
#include "administracion/ClasesModificacion.h"
#include "administracion/ClaseCuentaPropia.h"
#include "administracion/FrmAdmMod.h"
#include "administracion/FrmAdmModRre.h"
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
  // Classifications of supplies, services, diagnoses and patients: new and existing.
  for (const char* clave : {"AdmClaSum", "AdmClaPre", "AdmClaDia", "AdmClaPac", "AdmModClaSum", "AdmModClaPre",
                            "AdmModClaDia", "AdmModClaPac"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmAdmCla::Abrir(); });
  // Deleting a recent stock document or a distribution to a community kit.
  RegistrarVentana(QStringLiteral("AdmEliMov"), [] { return AbrirVentanaUnica<FrmAdmEli>(); });
  RegistrarVentana(QStringLiteral("AdmEliDsv"), [] { return AbrirVentanaUnica<FrmAdmEli>(); });
  RegistrarVentana(QStringLiteral("AdmEliDsf"), [] { return AbrirVentanaUnica<FrmAdmEli>(); });
  // A saved balance control, from its list or from the balance-control tool.
  RegistrarVentana(QStringLiteral("AdmRepSal"), [] { return FrmAdmRe1::Abrir(); });
  // The administration lists: programmes, off-list supplies, closed years and
  // the log of modifications.
  for (const char* clave : {"AdmRepPrg", "AdmRepSum", "AdmRepGes", "AdmRepMod"})
    RegistrarVentana(QString::fromLatin1(clave), [] { return FrmAdmRep::Abrir(); });
  // The administrative summary of the installation.
  RegistrarVentana(QStringLiteral("AdmRepAdm"), [] { return FrmAdmRepAdm::Abrir(); });
  // The monthly usage indicators of the working year.
  RegistrarVentana(QStringLiteral("AdmInd"), [] { return FrmAdmInd::Abrir(); });
  // The modification of stored records: one window for every kind.
  RegistrarClasesModificacion();
  RegistrarCuentaPropia();
  for (const char* clave : {"AdmModUsu", "AdmModPac", "AdmModPsr", "AdmModDsr", "AdmModRep", "AdmModDia", "AdmModPrg",
                            "AdmModPro", "AdmModRec", "AdmModSum", "AdmModLot"}) {
    RegistrarVentana(QString::fromLatin1(clave), [] { return AbrirVentanaUnica<FrmAdmMod>(); });
  }
  // The settings, age ranges and data corrections.
  RegistrarVentana(QStringLiteral("AdmHerCon"), [] { return new FrmAdmHerCon; });
  // The balance control: a physical count against the ledger.
  RegistrarVentana(QStringLiteral("AdmHerSal"), [] { return new FrmAdmHerSal; });
  // The correction of a recorded R/R.
  RegistrarVentana(QStringLiteral("AdmModRre"), [] { return FrmAdmModRre::Abrir(); });
}
