#include "programacion/VentanasProgramacion.h"

#include "interfaz/RegistroVentanas.h"
#include "programacion/FrmAdqCot.h"
#include "programacion/FrmAdqRep.h"
#include "programacion/FrmProCon.h"
#include "programacion/FrmProRep.h"

void RegistrarVentanasProgramacion() {
  // The programming from consumption history and its report.
  RegistrarVentana(QStringLiteral("ProCon"), [] { return FrmProCon::Abrir(); });
  RegistrarVentana(QStringLiteral("ProRepCon"), [] { return FrmProRep::Abrir(); });
  // The report of a saved quotation request.
  RegistrarVentana(QStringLiteral("AdqRepCot"), [] { return FrmAdqRep::Abrir(); });
  // The quotation request.
  RegistrarVentana(QStringLiteral("AdqCot"), [] { return FrmAdqCot::Abrir(); });
}
