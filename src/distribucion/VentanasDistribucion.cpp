/*
 * Maps each distribution window key to the function that opens its window, so the registry can
 * open any of these windows by its key alone.
 */
#include "distribucion/VentanasDistribucion.h"

#include "distribucion/FrmDisDesFra.h"
#include "distribucion/FrmDisDsv.h"
#include "distribucion/FrmDisDsf.h"
#include "distribucion/FrmDisRe1.h"
#include "distribucion/FrmDisRep.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasDistribucion() {
  // Variable-balance distribution and a kit's internal consumption.
  RegistrarVentana(QStringLiteral("DisDsv"), &FrmDisDsv::Abrir);
  // Both lot windows register their own Abrir directly, while the others go through a lambda.
  RegistrarVentana(QStringLiteral("DisDesFra"), &FrmDisDesFra::Abrir);

  // Fixed-balance lists, the distribution viewer and the kits' balances.
  RegistrarVentana(QStringLiteral("DisDsf"), [] { return FrmDisDsf::Abrir(); });
  RegistrarVentana(QStringLiteral("DisRepSdo"), [] { return FrmDisRe1::Abrir(); });
  // The three viewer keys all open the same FrmDisRep window.
  for (const QString& clave : {kClaveVisorVariable, kClaveVisorFija, kClaveVisorFraccionables})
    RegistrarVentana(clave, [] { return FrmDisRep::Abrir(); });
}
