#include "distribucion/VentanasDistribucion.h"

#include "distribucion/FrmDisDesFra.h"
#include "distribucion/FrmDisDsv.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasDistribucion() {
  // Variable-balance distribution and a kit's internal consumption.
  RegistrarVentana(QStringLiteral("DisDsv"), &FrmDisDsv::Abrir);
  RegistrarVentana(QStringLiteral("DisDesFra"), &FrmDisDesFra::Abrir);

  // Fixed-balance lists, the distribution viewer and the kits' balances.
}
