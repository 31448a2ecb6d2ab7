#include "seleccion/VentanasSeleccion.h"

#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasSeleccion() {
  // The selection of medicines, supplies and reagents.


  // The selection of services, programmes and kits.


  // The selection reports and chart.

}
