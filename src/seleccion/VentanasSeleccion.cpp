#include "seleccion/VentanasSeleccion.h"

#include "interfaz/RegistroVentanas.h"
#include "seleccion/FrmSelGra.h"
#include "seleccion/FrmSelRep.h"

void RegistrarVentanasSeleccion() {
  // The selection of medicines, supplies and reagents.


  // The selection of services, programmes and kits.


  // The selection reports and chart.
  for (const char* clave : {"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmSelRep::Abrir(); });
  RegistrarVentana(QStringLiteral("SelGra"), [] { return FrmSelGra::Abrir(); });

}
