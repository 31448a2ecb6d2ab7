#include "intercambio/VentanasIntercambio.h"

#include "intercambio/FrmAdmHerEid.h"
#include "intercambio/FrmAdmHerEim.h"
#include "intercambio/FrmAdmHerImp.h"
#include "intercambio/FrmOtrSin.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasIntercambio() {
  // A new dialog for every run: the saves and the status menu show it modal.
  RegistrarVentana(QStringLiteral("OtrSin"), [] { return new FrmOtrSin; });
  // One daily sending window for both keys; it keeps the key it opened with.
  RegistrarVentana(QStringLiteral("AdmHerEid"), [] { return AbrirVentanaUnica<FrmAdmHerEid>(); });
  RegistrarVentana(QStringLiteral("AdmHerEnv"), [] { return AbrirVentanaUnica<FrmAdmHerEid>(); });
  RegistrarVentana(QStringLiteral("AdmHerEim"), [] { return new FrmAdmHerEim; });
  // One import window for both keys; it keeps the key it opened with.
  RegistrarVentana(QStringLiteral("AdmHerImpPre"), [] { return AbrirVentanaUnica<FrmAdmHerImp>(); });
  RegistrarVentana(QStringLiteral("AdmHerImpLis"), [] { return AbrirVentanaUnica<FrmAdmHerImp>(); });
}
