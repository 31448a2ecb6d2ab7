#include "dispensacion/VentanasDispensacion.h"

#include "dispensacion/FrmUsoGra.h"
#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/FrmUsoRepRaa.h"
#include "dispensacion/FrmUsoRepRar.h"
#include "dispensacion/FrmUsoRepTra.h"
#include "dispensacion/FrmUsoRe1.h"
#include "dispensacion/ReportesUso.h"
#include "dispensacion/FrmOtrRre.h"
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

  // The viewer of one saved complementary-services document or transfer.
  for (const char* clave : {"UsoRepPreLab", "UsoRepPreIma", "UsoRepPreSer", "UsoRepPrePro", "UsoRepPreTra"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmUsoRep::Abrir(); });

  // The emergency transfer, recorded and modified.
  for (const char* clave : {"UsoPreTra", "AdmModPreTra"})
    RegistrarVentana(QLatin1String(clave), [] { return FrmUsoPreTra::Abrir(); });

  // One recorded R/R, read-only, for the SalId in IdRegistro.
  RegistrarVentana(QStringLiteral("OtrRre"), [] { return FrmOtrRre::Abrir(); });

  // The reports of grouped attentions, attentions performed and transactions.
  RegistrarVentana(QStringLiteral("UsoRepRaa"), [] { return FrmUsoRepRaa::Abrir(); });
  RegistrarVentana(QStringLiteral("UsoRepRar"), [] { return FrmUsoRepRar::Abrir(); });
  RegistrarVentana(QStringLiteral("UsoRepTra"), [] { return FrmUsoRepTra::Abrir(); });
  // The rational-use reports: one window for the fifteen keys.
  for (const uso::ClaveUso& c : uso::ClavesUso()) RegistrarVentana(c.clave, [] { return FrmUsoRe1::Abrir(); });
  // The rational-use charts.
  RegistrarVentana(QStringLiteral("UsoGra"), [] { return FrmUsoGra::Abrir(); });
}
