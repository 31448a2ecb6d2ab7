#include "seleccion/VentanasSeleccion.h"

#include "interfaz/RegistroVentanas.h"
#include "seleccion/FrmSelPre.h"

void RegistrarVentanasSeleccion() {
  // The selection of medicines, supplies and reagents.


  // The selection of services, programmes and kits.
  RegistrarVentana(QStringLiteral("SelPrePrs"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelPrePrp"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelPrg"), [] { return FrmSelPre::Abrir(); });
  RegistrarVentana(QStringLiteral("SelBqs"), [] { return FrmSelPre::Abrir(); });

  // The selection reports and chart.

}
