#include "shell/VentanasSistema.h"

#include "interfaz/RegistroVentanas.h"
#include "administracion/VentanasAdministracion.h"
#include "almacen/VentanasAlmacen.h"
#include "catalogos/FrmAdmAce.h"
#include "catalogos/FrmAdmAct.h"
#include "catalogos/FrmAdmRef.h"
#include "catalogos/FrmAdmRegAdm.h"
#include "catalogos/FrmAdmRegIns.h"
#include "catalogos/FrmAdmRegMed.h"
#include "catalogos/FrmAdmRegPrg.h"
#include "catalogos/FrmAdmRegRea.h"
#include "catalogos/FrmAdmRegUsu.h"
#include "catalogos/VentanasRegistros.h"
#include "dispensacion/VentanasDispensacion.h"
#include "distribucion/VentanasDistribucion.h"
#include "informes/VentanasInformes.h"
#include "programacion/VentanasProgramacion.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/FrmOtrUsb.h"
#include "listas/VentanasListas.h"
#include "listas/ListasInformes.h"
#include "listas/VentanasListasDocumentos.h"
#include "seleccion/VentanasSeleccion.h"
#include "shell/FrmAyuMod.h"

void RegistrarVentanasSistema() {
  // Each area adds here the windows it serves, one line per window key:
  // RegistrarVentana("AlmEnt", [] { return new FrmAlmEnt; });
  // A key without a line shows that its option is not available yet.

  // The help window, a window of its own with one shared instance.
  RegistrarVentana(QStringLiteral("AyuMod"), [] { return FrmAyuMod::Mostrar(); });

  // The removable-drive tool of the status menu.
  RegistrarVentana(QStringLiteral("OtrUsb"), [] { return new FrmOtrUsb; });

  // The register of medicines outside the national list.
  RegistrarVentana(QStringLiteral("AdmRegMed"), [] { return new FrmAdmRegMed; });
  // The register of medical supplies outside the national list.
  RegistrarVentana(QStringLiteral("AdmRegIns"), [] { return new FrmAdmRegIns; });
  // The register of laboratory reagents outside the national list.
  RegistrarVentana(QStringLiteral("AdmRegRea"), [] { return new FrmAdmRegRea; });
  // The users register.
  RegistrarVentana(QStringLiteral("AdmRegUsu"), [] { return new FrmAdmRegUsu; });
  // The register of the facility's own health programmes.
  RegistrarVentana(QStringLiteral("AdmRegPrg"), [] { return new FrmAdmRegPrg; });

  // The catalogue update window: one window for the ten kinds of update.
  RegistrarVentana(QStringLiteral("AdmActPar"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActMed"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActIns"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActRea"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActPre"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActPrp"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActDia"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActRed"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActEqu"), [] { return FrmAdmAct::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmActSup"), [] { return FrmAdmAct::Abrir(); });

  // The facility's data and its responsible person.
  RegistrarVentana(QStringLiteral("AdmRegAdm"), [] { return new FrmAdmRegAdm; });

  // The about window: versions, update status and the data maintenance.
  RegistrarVentana(QStringLiteral("AdmAce"), [] { return new FrmAdmAce; });

  // The national reference lists: one window for the twelve lists.
  RegistrarVentana(QStringLiteral("AdmRefMed"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefIns"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefRea"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefPrs"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefPrp"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefDia"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefPrg"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefBqs"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefEst"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefMun"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefCoo"), [] { return FrmAdmRef::Abrir(); });
  RegistrarVentana(QStringLiteral("AdmRefEqu"), [] { return FrmAdmRef::Abrir(); });

  // The registers of people, parties and diagnoses that the pick lists open.
  RegistrarVentanasRegistros();

  // The selection lists, their dialogs and reports.
  RegistrarVentanasSeleccion();

  // The store's receipts and adjustments.
  RegistrarVentanasAlmacen();

  // The R/R of dispensing at the pharmacy and at the kits.
  RegistrarVentanasDispensacion();

  // The community kits' distributions, consumption, viewer and balances.
  RegistrarVentanasDistribucion();

  // The national monthly and quarterly reports.
  RegistrarVentanasInformes();

  // The programming of needs and its report.
  RegistrarVentanasProgramacion();

  // The exchange with the central server: synchronisation, daily and
  // monthly sending.
  RegistrarVentanasIntercambio();

  // The lists of stock and dispensing documents opened by key.
  RegistrarVentanasListas();
  // The lists of recorded documents their viewers and windows open.
  RegistrarListasDocumentos();
  // The lists of saved reports their viewers open.
  listas::RegistrarListasInformes();

  // The administration tools: backup and the consolidation export.
  RegistrarVentanasAdministracion();
}
