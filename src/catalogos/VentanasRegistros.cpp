/*
 * Binds seven text keys to factories that each build a new register form of its own class when
 * called.
 */
#include "catalogos/VentanasRegistros.h"

#include "catalogos/FrmOtrRegDia.h"
#include "catalogos/FrmOtrRegPac.h"
#include "catalogos/FrmOtrRegParte.h"
#include "catalogos/FrmOtrRegPersona.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasRegistros() {
  // Modal, one new window at each opening; none has a menu key of its own.
  RegistrarVentana(QStringLiteral("OtrRegPsr"), [] { return new FrmOtrRegPsr; });
  RegistrarVentana(QStringLiteral("OtrRegRep"), [] { return new FrmOtrRegRep; });
  RegistrarVentana(QStringLiteral("OtrRegDsr"), [] { return new FrmOtrRegDsr; });
  RegistrarVentana(QStringLiteral("OtrRegRec"), [] { return new FrmOtrRegRec; });
  RegistrarVentana(QStringLiteral("OtrRegPro"), [] { return new FrmOtrRegPro; });
  RegistrarVentana(QStringLiteral("OtrRegPac"), [] { return new FrmOtrRegPac; });
  RegistrarVentana(QStringLiteral("OtrRegDia"), [] { return new FrmOtrRegDia; });
}
