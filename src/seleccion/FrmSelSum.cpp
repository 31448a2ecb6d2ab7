/*
 * Shows the window where the facility picks supplies: a catalogue pane (VfxSum) on the left and
 * the selection pane (VfxSel) on the right, placed by Diseno in twips. The window key, through
 * suministros::ClasePorClave, sets the caption, TipoSeleccion and the banner. The window opens
 * locked. "&Nuevo" fills both panes inside the local base and unlocks them. "&Aceptar" and
 * "&Cancelar" both return to the locked look. VentanaBloqueada is the shared flag that decides
 * whether "&Cancelar" closes the window or only locks it.
 */
#include "seleccion/FrmSelSum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "seleccion/SeleccionSuministros.h"

namespace {

// The caption of the window's design, kept for a key that is none of the six.
const QString kTitulo = QStringLiteral("Selección > Medicamentos");

// Every rectangle is left, top, width, height in twips. The three catalogue boxes split TxtSum's
// span: 3340, 4390 and 5440 plus 1050 each end at 6490, which is 3340+3150. The selection boxes
// split 11470..14620 the same way.
DisenoPaneles Diseno() {
  DisenoPaneles d;
  d.buscarSum = QRect(120, 840, 900, 255);
  d.cboSum = QRect(1050, 790, 2280, 315);
  d.txtSum = QRect(3340, 790, 3150, 315);
  d.txtSu1 = QRect(3340, 790, 1050, 315);
  d.txtSu2 = QRect(4390, 790, 1050, 315);
  d.txtSu3 = QRect(5440, 790, 1050, 315);
  d.cmdSum = QRect(6510, 790, 495, 315);
  d.vfxSum = QRect(75, 1185, 6930, 7440);
  d.buscarSel = QRect(8250, 840, 900, 255);
  d.cboSel = QRect(9180, 790, 2280, 315);
  d.txtSel = QRect(11470, 790, 3150, 315);
  d.txtSe1 = QRect(11470, 790, 1050, 315);
  d.txtSe2 = QRect(12520, 790, 1050, 315);
  d.txtSe3 = QRect(13570, 790, 1050, 315);
  d.cmdSel = QRect(14640, 790, 495, 315);
  d.vfxSel = QRect(8205, 1185, 6930, 7440);
  // The move buttons sit in the gap between the catalogue pane, which ends at 75+6930=7005, and
  // the selection pane, which starts at 8205.
  d.cmdAgregar = QRect(7050, 4080, 1110, 375);
  d.txtNro = QRect(7050, 4560, 1110, 285);
  d.cmdQuitar = QRect(7050, 4950, 1110, 375);
  d.chkBus = QRect(140, 8900, 2595, 195);
  d.cmdAceptar = QRect(10530, 8800, 1460, 375);
  d.nombreMedicamentos = QStringLiteral("Nombre Genérico");
  d.anchoCodigo = 900;
  d.anchoNombre = 2700;
  d.textoBusquedaAutomatica = QStringLiteral("Búsqueda Automática (F2)");
  d.dialogo = false;
  return d;
}

}  // namespace

QWidget* FrmSelSum::Abrir() { return AbrirVentanaUnica<FrmSelSum>(); }

FrmSelSum::FrmSelSum(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmSelSum"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9450));

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15210, 765));
  CrearPaneles(this, Diseno());
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));

  const QList<QWidget*> orden{CmdNuevo,    CboSum, TxtSum, TxtSu1,     TxtSu2,    TxtSu3, CboSel,
                              TxtSel,      TxtSe1, TxtSe2, TxtSe3,     VfxSum,    VfxSel, CmdAceptar,
                              CmdCancelar, CmdSum, CmdSel, CmdAgregar, CmdQuitar, ChkBus};
  // Chains each control to the next, from "&Nuevo" to the search check box.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmSelSum::CmdNuevo_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmSelSum::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmSelSum::CmdCancelar_Click);
  // Runs after every child exists, so all of them get the focus colours.
  InstalarColoresFocoHijos();
  Form_Load();
}

void FrmSelSum::Form_Load() {
  setWindowTitle(kTitulo);
  // A key outside the table keeps kTitulo and leaves TipoSeleccion and the banner untouched.
  if (const suministros::ClaseSuministro* clase = suministros::ClasePorClave(OpcionVentana)) {
    setWindowTitle(QString::fromUtf8(clase->titulo));
    TipoSeleccion = clase->tipo;
    BannerVentana = CargarBanner(PicTit, OpcionVentana);
  }
  Bloquear();
}

void FrmSelSum::Bloquear() {
  ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxSum);
  ColorearGrillaBloqueada(*VfxSel);
  VentanaBloqueada = true;
  HabilitarCampos(false);
  HabilitarBusquedaAutomatica(false);
  VfxSum->setEnabled(false);
  VfxSel->setEnabled(false);
  // Only "&Nuevo" is left active.
  for (QPushButton* boton : {CmdSum, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmSelSum::CmdNuevo_Click() {
  // The popup menus read the window's own key.
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // If loading fails, the window stays locked.
  const ResultadoBase uso = EnBaseLocal([&] { CargarPaneles(); });
  if (!uso) return;

  AbrirPaneles();
  VentanaBloqueada = false;
  CmdNuevo->setEnabled(false);
  EnfocarBusquedaCatalogo();
}

void FrmSelSum::CmdAceptar_Click() {
  // Gives the saved look. The additions and removals were already written when they were made.
  ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxSum);
  ColorearGrillaSeleccion(*VfxSel);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar, CmdNuevo, CmdCancelar})
    PintarFondo(boton, colores::CaraBoton);
  // The selection is made: stock entry may begin, even when nothing was
  // added now.
  if (NivelRestriccion == 2) EnBaseLocal([] { RegistrarRestriccion(3); });
  VentanaBloqueada = true;
  HabilitarCampos(false);
  HabilitarBusquedaAutomatica(false);
  VfxSum->setEnabled(false);
  VfxSel->setEnabled(false);
  for (QPushButton* boton : {CmdSum, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
  MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmSelSum::CmdCancelar_Click() {
  // From the locked look, "&Cancelar" closes the window under the stage's menu profile.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Back to the locked look without a question; what "Agregar >>" and
  // "<< Quitar" wrote stays.
  TextoEscrito = false;
  // Empties the search boxes and both grids, then marks "&Cancelar" and locks again.
  LimpiarCampos();
  LimpiarGrilla(*VfxSum, false);
  LimpiarGrilla(*VfxSel, false);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  Bloquear();
}
