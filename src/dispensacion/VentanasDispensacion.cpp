#include "dispensacion/VentanasDispensacion.h"

#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoRre.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasDispensacion() {
  // The R/R: one window for the three sources at the pharmacy and the three
  // discharged at a community kit.
  for (const char* clave : {"UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp", "DisDesRrv"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmUsoRre::Abrir(); });
  // The complementary-services document: the four kinds registered and the
  // same four modified.
  for (const char* clave : {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "AdmModPreLab", "AdmModPreIma",
                            "AdmModPreSer", "AdmModPrePro"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmUsoPre::Abrir(); });
}
