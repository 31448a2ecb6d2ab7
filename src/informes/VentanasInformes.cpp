#include "informes/VentanasInformes.h"

#include "informes/FrmDudCpt.h"
#include "informes/FrmDudSup.h"
#include "informes/FrmDudImm.h"
#include "informes/FrmDudRep.h"
#include "informes/FrmDudRepKar.h"
#include "informes/FrmDudRepMed.h"
#include "informes/FrmDudRepRre.h"
#include "informes/FrmDudRps.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasInformes() {
  // The monthly movement report and the monthly services report.
  RegistrarVentana(QStringLiteral("DudImm"), [] { return new FrmDudImm; });
  RegistrarVentana(QStringLiteral("DudRps"), [] { return new FrmDudRps; });

  // The quarterly order and the automatic supervision.
  RegistrarVentana(QStringLiteral("DudCpt"), [] { return new FrmDudCpt; });
  RegistrarVentana(QStringLiteral("DudSup"), [] { return new FrmDudSup; });

  // The viewer of saved national reports: one window for its five keys.
  for (const char* clave : {"DudRepImm", "DudRepRps", "DudRepCpt", "DudRepImf", "DudRepCpf"}) {
    RegistrarVentana(QLatin1String(clave), &FrmDudRep::Abrir);
  }
  // The view of one recorded R/R, from the three report menus.
  for (const char* clave : {"DisRepRre", "UsoRepRre", "DudRepRre"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmDudRepRre::Abrir(); });

  // The valued stock card of the lot ledger and of the kits' ledger.
  for (const char* clave : {"DudRepKar", "DisRepKar"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmDudRepKar::Abrir(); });

  // The months of stock available (also the status menu's stock alerts).
  RegistrarVentana(QStringLiteral("DudRepMed"), [] { return FrmDudRepMed::Abrir(); });
}
