#include "seleccion/VentanasSeleccion.h"

#include "interfaz/RegistroVentanas.h"
#include "seleccion/FrmOtrSelBqs.h"
#include "seleccion/FrmOtrSelPre.h"
#include "seleccion/FrmOtrSelSum.h"
#include "seleccion/FrmSelGra.h"
#include "seleccion/FrmSelPre.h"
#include "seleccion/FrmSelRep.h"
#include "seleccion/FrmSelSum.h"

void RegistrarVentanasSeleccion() {
  // The selection of medicines, supplies and reagents: one window for the
  // six kinds.
  for (const char* clave : {"SelMedEse", "SelMedNoe", "SelInsEse", "SelInsNoe", "SelReaEse", "SelReaNoe"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmSelSum::Abrir(); });
  // The selection dialogs that the pick lists of selected supplies and
  // services open modal from their "&Seleccionar" (the supplies' reads its
  // kind from CodigoMenu).
  RegistrarVentana(QStringLiteral("OtrSelSum"), [] { return new FrmOtrSelSum; });
  RegistrarVentana(QStringLiteral("OtrSelPre"), [] { return new FrmOtrSelPre; });

  // The selection of services, programmes and kits.
  RegistrarVentana(QStringLiteral("SelPrePrs"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelPrePrp"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelPrg"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelBqs"), [] { return FrmSelPre::Abrir(); });
  // The kit chooser the kits' documents ask first (modal; it hands back
  // BotiquinSeleccionado and NombreBotiquin).
  RegistrarVentana(QStringLiteral("OtrSelBqs"), [] { return new FrmOtrSelBqs; });

  // The selection reports and chart.
  for (const char* clave : {"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmSelRep::Abrir(); });
  RegistrarVentana(QStringLiteral("SelGra"), [] { return FrmSelGra::Abrir(); });
}
