/*
 * Builds the modal services dialog around the shared two-pane helper PanelesSeleccionPre. The
 * constructor places the panes at this dialog's twip positions, copies the helper's control
 * pointers into the window's own names and adds the two closing buttons. Form_Load then sets the
 * pane scope from the financing source, loads both lists and opens every pane for entry. Adding
 * and removing belong to the helper, and Aceptar here only changes the look before closing.
 */
#include "seleccion/FrmOtrSelPre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using seleccion::ClaseSeleccion;

namespace {

const QString kTituloServicios = QStringLiteral("Seleccionar > Servicios ");

// The panes' places in the dialog (twips of its design).
LugaresPaneles Lugares() {
  LugaresPaneles l;
  l.cboPre = LugarTwips(1050, 720, 2250, 315);
  l.txtPre = LugarTwips(3310, 720, 2700, 315);
  // The three short code boxes share a row with the long name box. Each is 900 wide, so they run
  // end to end from 3310 to 6010, the same span as 3310 + 2700.
  l.txtPr = {LugarTwips(3310, 720, 900, 315), LugarTwips(4210, 720, 900, 315), LugarTwips(5110, 720, 900, 315)};
  l.cmdPre = LugarTwips(6030, 720, 495, 315);
  l.vfxPre = LugarTwips(75, 1110, 6450, 4070);
  l.cmdAgregar = LugarTwips(6570, 2100, 1110, 375);
  l.txtNro = LugarTwips(6550, 2580, 1140, 285);
  l.cmdQuitar = LugarTwips(6570, 2970, 1110, 375);
  l.cboSel = LugarTwips(8700, 720, 2250, 315);
  l.txtSel = LugarTwips(10960, 720, 2700, 315);
  l.txtSe = {LugarTwips(10960, 720, 900, 315), LugarTwips(11860, 720, 900, 315), LugarTwips(12760, 720, 900, 315)};
  l.cmdSel = LugarTwips(13680, 720, 495, 315);
  l.vfxSel = LugarTwips(7725, 1110, 6450, 4070);
  l.chkBus = LugarTwips(140, 5430, 2235, 255);
  l.textoChkBus = QStringLiteral("Búsqueda Automática");
  return l;
}

}  // namespace

FrmOtrSelPre::FrmOtrSelPre(QWidget* padre) : DialogoEstado(padre) {
  setObjectName(QStringLiteral("FrmOtrSelPre"));
  setWindowTitle(QStringLiteral("Selección de Prestaciones"));
  // 14250 × 6000 twips inside its frame.
  setFixedSize(Pixeles(14250), Pixeles(6000));

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 14250, 675));

  // The helper must exist before the next line copies its control pointers into this window's
  // names.
  paneles_ = std::make_unique<PanelesSeleccionPre>(this, Lugares(), true);
  // The window's own names for the panes' controls.
  static_cast<ControlesPanelesPre&>(*this) = *paneles_;

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(11130, 5360, 1460, 375),
                          QStringLiteral("AC1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(12690, 5360, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // The tab order runs through the catalogue pane, then the selection pane, then the two closing
  // buttons, with the small command buttons and the check box last. Each control is chained to the
  // one before it.
  const QList<QWidget*> orden{CboPre, TxtPre, TxtPr1,     TxtPr2,    TxtPr3, VfxPre,     CboSel,
                              TxtSel, TxtSe1, TxtSe2,     TxtSe3,    VfxSel, CmdAceptar, CmdCancelar,
                              CmdPre, CmdSel, CmdAgregar, CmdQuitar, ChkBus};
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));

  // The focus colours of the fields and buttons, as in the working windows.
  for (QWidget* control :
       std::initializer_list<QWidget*>{CboPre, TxtPre, TxtPr1, TxtPr2, TxtPr3, CmdPre, CmdAgregar, CmdQuitar, CboSel,
                                       TxtSel, TxtSe1, TxtSe2, TxtSe3, CmdSel, CmdAceptar, CmdCancelar}) {
    InstalarColorFoco(control);
  }
  // Whenever the focus reaches Aceptar, DesactivarMovimientos is called on the panes, the same
  // hook the selection window installs.
  AlEvento(CmdAceptar, QEvent::FocusIn, [this] { paneles_->DesactivarMovimientos(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrSelPre::CmdAceptar_Click);
  // Closes at once: what was added or removed is already written.
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

  SinBotonPredeterminado();
  Form_Load();
}

FrmOtrSelPre::~FrmOtrSelPre() = default;

void FrmOtrSelPre::Form_Load() {
  // The source and programme of the document that opened the pick list.
  PanelesSeleccionPre& p = *paneles_;
  if (IdFinanciamiento == 1) {
    p.Ambito = {ClaseSeleccion::ServiciosS, 0};
    setWindowTitle(kTituloServicios + FinanciamientoS);
    BannerVentana = CargarBanner(PicTit, BannerFuenteS(QStringLiteral("OtrSelPrePrs")));
  } else if (IdFinanciamiento == 2) {
    p.Ambito = {ClaseSeleccion::ServiciosP, IdPrograma};
    setWindowTitle(kTituloServicios + FinanciamientoP);
    BannerVentana = CargarBanner(PicTit, QStringLiteral("OtrSelPrePrp"));
  } else {
    // Another source: the panes laid out, empty, and no search reads.
    p.Ambito = {ClaseSeleccion::ServiciosS, 0};
    // The title and banner keep their constructor values, so BannerVentana stays empty.
    p.Lectura = false;
  }

  // The load goes through EnBaseLocal, and its result is not checked here, so the panes open for
  // entry either way.
  EnBaseLocal([&] { p.Cargar(); });

  p.ColorearCampos(colores::Blanco);
  p.AplicarOpcion();
  ColorearGrillaNormal(*VfxPre);
  ColorearGrillaNormal(*VfxSel);
  p.HabilitarCampos(true);
  p.HabilitarBusquedaAutomatica(true);
  p.HabilitarGrillas(true);
  CmdAceptar->setEnabled(true);
  // The focus is set last, after every control has been enabled, because a disabled box cannot
  // take it.
  p.EnfocarBusquedaCatalogo();
}

void FrmOtrSelPre::CmdAceptar_Click() {
  // Nothing is written here, and no workflow stage.
  paneles_->ColorearCampos(colores::Cian);
  // This gives the saved look: cyan fields and selection-coloured grids. Everything is then
  // disabled, so that look stays until the dialog closes.
  ColorearGrillaSeleccion(*VfxPre);
  ColorearGrillaSeleccion(*VfxSel);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar}) PintarFondo(boton, colores::CaraBoton);
  paneles_->HabilitarCampos(false);
  paneles_->HabilitarBusquedaAutomatica(false);
  paneles_->HabilitarGrillas(false);
  for (QPushButton* boton : {CmdPre, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
  // exec's caller receives Accepted, but no value is handed back with it.
  accept();
}
