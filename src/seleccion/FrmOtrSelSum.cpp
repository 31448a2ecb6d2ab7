/*
 * Builds the supply dialog on its base PanelesSuministros, whose CrearPaneles makes the panes,
 * their buttons and CmdAceptar from this file's design. Form_Load reads the kind from CodigoMenu
 * through ClasePorTipo. A known kind sets TipoSeleccion, the caption and the banner, and loads
 * both panes. When no kind is returned, the dialog opens with empty panes under the design
 * caption. After the first show, a queued call focuses the catalogue search, and RegistraEtapa
 * answers false to the base.
 */
#include "seleccion/FrmOtrSelSum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "seleccion/SeleccionSuministros.h"

namespace {

// The caption of the dialog's design, kept for a kind that is none of the six.
const QString kTitulo = QStringLiteral("Selección de Suministros");

DisenoPaneles Diseno() {
  DisenoPaneles d;
  // These rectangles are raw twips handed to CrearPaneles. The three short code boxes span 3310 to
  // 6010, the same span as the long box (3310 + 2700).
  d.buscarSum = QRect(120, 750, 900, 255);
  d.cboSum = QRect(1050, 720, 2250, 315);
  d.txtSum = QRect(3310, 720, 2700, 315);
  d.txtSu1 = QRect(3310, 720, 900, 315);
  d.txtSu2 = QRect(4210, 720, 900, 315);
  d.txtSu3 = QRect(5110, 720, 900, 315);
  d.cmdSum = QRect(6030, 720, 495, 315);
  d.vfxSum = QRect(75, 1110, 6450, 4070);
  d.buscarSel = QRect(7770, 750, 900, 255);
  d.cboSel = QRect(8700, 720, 2250, 315);
  d.txtSel = QRect(10960, 720, 2700, 315);
  d.txtSe1 = QRect(10960, 720, 900, 315);
  d.txtSe2 = QRect(11860, 720, 900, 315);
  d.txtSe3 = QRect(12760, 720, 900, 315);
  d.cmdSel = QRect(13680, 720, 495, 315);
  d.vfxSel = QRect(7730, 1110, 6450, 4070);
  d.cmdAgregar = QRect(6570, 2100, 1110, 375);
  d.txtNro = QRect(6550, 2580, 1140, 285);
  d.cmdQuitar = QRect(6570, 2970, 1110, 375);
  d.chkBus = QRect(140, 5450, 2235, 195);
  d.cmdAceptar = QRect(11130, 5360, 1460, 375);
  d.nombreMedicamentos = QStringLiteral("Suministro");
  d.anchoCodigo = 700;
  d.anchoNombre = 2430;
  d.textoBusquedaAutomatica = QStringLiteral("Búsqueda Automática");
  d.dialogo = true;
  return d;
}

}  // namespace

FrmOtrSelSum::FrmOtrSelSum(QWidget* padre) : DialogoEstado(padre) {
  setObjectName(QStringLiteral("FrmOtrSelSum"));
  setModal(true);
  // 14250 × 6000 twips inside its frame.
  setFixedSize(Pixeles(14250), Pixeles(6000));

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 14250, 675));
  // CrearPaneles also creates CmdAceptar, which is why it is connected below without being built
  // here. Only Cancelar is made in this file.
  CrearPaneles(this, Diseno());
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(12690, 5360, 1460, 375),
                           QStringLiteral("CA1"));

  const QList<QWidget*> orden{CboSum, TxtSum, TxtSu1,     TxtSu2,    TxtSu3, VfxSum,     CboSel,
                              TxtSel, TxtSe1, TxtSe2,     TxtSe3,    VfxSel, CmdAceptar, CmdCancelar,
                              CmdSum, CmdSel, CmdAgregar, CmdQuitar, ChkBus};
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  // The focus colours of the fields and buttons, as in the working windows.
  for (QWidget* hijo : findChildren<QWidget*>()) InstalarColorFoco(hijo);

  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrSelSum::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrSelSum::CmdCancelar_Click);
  Form_Load();
}

void FrmOtrSelSum::Form_Load() {
  setWindowTitle(kTitulo);
  // When ClasePorTipo gives nullptr, the design caption set just above stays, no banner loads and
  // the panes read nothing.
  const suministros::ClaseSuministro* clase = suministros::ClasePorTipo(CodigoMenu);
  if (clase) {
    TipoSeleccion = clase->tipo;
    setWindowTitle(QString::fromUtf8(clase->tituloDialogo));
    // "OtrSelMedEse" and the like.
    BannerVentana = CargarBanner(PicTit, QStringLiteral("Otr") + QLatin1String(clase->clave));
  }

  LimpiarGrilla(*VfxSum, true);
  LimpiarGrilla(*VfxSel, true);
  // Both grids are cleared whatever the kind, but only a known kind loads them, and it does so on
  // the local base.
  if (clase) EnBaseLocal([&] { CargarPaneles(); });
  AbrirPaneles();
  // Both move buttons start disabled, whatever AbrirPaneles has left them as.
  CmdAgregar->setEnabled(false);
  CmdQuitar->setEnabled(false);
}

void FrmOtrSelSum::showEvent(QShowEvent* evento) {
  DialogoEstado::showEvent(evento);
  // mostrada_ limits the focusing to the first show, so showing the dialog again does not move the
  // user's focus.
  if (mostrada_) return;
  mostrada_ = true;
  // Once the dialog is on the screen, the catalogue's search line.
  QTimer::singleShot(0, this, [this] {
    // This runs after the show event returns. The timer is tied to this dialog, so it is dropped
    // if the dialog is destroyed first, and a dialog hidden in the meantime is left alone.
    if (isVisible()) EnfocarBusquedaCatalogo();
  });
}

// Nothing is written here, because each Agregar and Quitar already wrote its change. The fields
// turn cyan, the grids take the selection colour and every control locks before the confirmation
// and accept.
void FrmOtrSelSum::CmdAceptar_Click() {
  ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxSum);
  ColorearGrillaSeleccion(*VfxSel);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar}) PintarFondo(boton, colores::CaraBoton);
  HabilitarCampos(false);
  HabilitarBusquedaAutomatica(false);
  VfxSum->setEnabled(false);
  VfxSel->setEnabled(false);
  for (QPushButton* boton : {CmdSum, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
  accept();
}

void FrmOtrSelSum::CmdCancelar_Click() { reject(); }
