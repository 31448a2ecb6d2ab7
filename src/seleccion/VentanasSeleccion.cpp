#include "seleccion/VentanasSeleccion.h"

#include "interfaz/RegistroVentanas.h"
#include "seleccion/FrmSelSum.h"

void RegistrarVentanasSeleccion() {
  // The selection of medicines, supplies and reagents: one window for the
  // six kinds. Its dialog of the supply pick list (FrmOtrSelSum) is opened
  // by the list itself, with the kind in CodigoMenu.
  for (const char* clave : {"SelMedEse", "SelMedNoe", "SelInsEse", "SelInsNoe", "SelReaEse", "SelReaNoe"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmSelSum::Abrir(); });


  // The selection of services, programmes and kits.


  // The selection reports and chart.

}
