#include "almacen/VentanasAlmacen.h"

#include "almacen/DocumentoMovimiento.h"
#include "almacen/FrmAlmGra.h"
#include "almacen/FrmAlmIni.h"
#include "almacen/FrmAlmRe1.h"
#include "almacen/ReportesAlmacen.h"
#include "almacen/FrmAlmRep.h"
#include "almacen/FrmAlmRepVen.h"
#include "almacen/FrmOtrMov.h"
#include "almacen/VentanaAlmacen.h"
#include "interfaz/RegistroVentanas.h"

void RegistrarVentanasAlmacen() {
  // The receipt, the positive adjustment, and the negative adjustment that
  // also writes off a community kit's stock (one window for both keys).
  RegistrarVentana(QStringLiteral("AlmEnt"), [] { return FrmAlmEnt::Abrir(); });
  RegistrarVentana(QStringLiteral("AlmPos"), [] { return FrmAlmPos::Abrir(); });
  RegistrarVentana(QStringLiteral("AlmNeg"), [] { return FrmAlmNeg::Abrir(); });
  RegistrarVentana(QStringLiteral("DisDesNeg"), [] { return FrmAlmNeg::Abrir(); });
  // The initial physical inventory.
  RegistrarVentana(QStringLiteral("AlmIni"), [] { return FrmAlmIni::Abrir(); });
  // The stock reports: one window for their 22 keys.
  for (const almacen::ClaveReporteAlmacen& c : almacen::ClavesReporteAlmacen())
    RegistrarVentana(c.clave, [] { return FrmAlmRe1::Abrir(); });
  // The viewer of saved receipts and adjustments, and of kit write-offs.
  for (const char* clave : {"AlmRepEnt", "AlmRepPos", "AlmRepNeg", "DisRepNeg"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmAlmRep::Abrir(); });
  // The expiry report.
  RegistrarVentana(QStringLiteral("AlmRepVen"), [] { return FrmAlmRepVen::Abrir(); });
  // The movement viewer, under the viewer key of each kind of document.
  for (const QString& clave : almacen::ClavesMovimiento()) RegistrarVentana(clave, [] { return FrmOtrMov::Abrir(); });
  // The storage charts.
  RegistrarVentana(QStringLiteral("AlmGra"), [] { return FrmAlmGra::Abrir(); });
}
