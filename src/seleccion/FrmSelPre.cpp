/*
 * Runs the selection window for four keys, mapped to pane classes through kClaves: services of
 * source S, services of source P, health programmes and kits. The window opens locked. Nuevo opens
 * the local base, asks for a programme from a popup first when the source is P, loads both panes
 * and unlocks them. The panes write each addition and removal as it happens, so Aceptar only
 * advances the workflow from stage 2 to stage 3 and relocks the window. VentanaBloqueada tells
 * Cancelar whether to close the window or to empty and relock it.
 */
#include "seleccion/FrmSelPre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "plataforma/MenuEmergente.h"

using seleccion::ClaseSeleccion;

namespace {

const QString kTitulo = QStringLiteral("Selección > Servicios");
const QString kTituloServicios = QStringLiteral("Selección > Servicios > Servicios ");

// The workflow stage that the first selection closes, and the one it opens.
constexpr int kEtapaSeleccion = 2;
constexpr int kEtapaEntradas = 3;

// The window's four keys and their lists.
struct Clave {
  const char* clave;
  ClaseSeleccion clase;
};
// OpcionVentana must match one of these keys exactly. Any other key leaves the plain title, no
// banner and a Nuevo that does nothing.
constexpr Clave kClaves[] = {
    {"SelPrePrs", ClaseSeleccion::ServiciosS},
    {"SelPrePrp", ClaseSeleccion::ServiciosP},
    {"SelPrg", ClaseSeleccion::Programas},
    {"SelBqs", ClaseSeleccion::Botiquines},
};

// A linear scan by exact text that returns nullptr for an unknown key; both Form_Load and
// ClaveConocida rely on that.
const Clave* BuscarClave(const QString& clave) {
  for (const Clave& c : kClaves) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

// The panes' places in the window (twips of its design).
LugaresPaneles Lugares() {
  LugaresPaneles l;
  l.cboPre = LugarTwips(1050, 790, 2280, 315);
  l.txtPre = LugarTwips(3340, 790, 3150, 315);
  // Three boxes of 1050 sit end to end from 3340 to 6490, the same span as the long name box (3340
  // + 3150).
  l.txtPr = {LugarTwips(3340, 790, 1050, 315), LugarTwips(4390, 790, 1050, 315), LugarTwips(5440, 790, 1050, 315)};
  l.cmdPre = LugarTwips(6510, 790, 495, 315);
  l.vfxPre = LugarTwips(75, 1185, 6930, 7440);
  l.cmdAgregar = LugarTwips(7050, 4080, 1110, 375);
  l.txtNro = LugarTwips(7040, 4560, 1140, 285);
  l.cmdQuitar = LugarTwips(7050, 4950, 1110, 375);
  l.cboSel = LugarTwips(9180, 790, 2280, 315);
  l.txtSel = LugarTwips(11470, 790, 3150, 315);
  l.txtSe = {LugarTwips(11470, 790, 1050, 315), LugarTwips(12520, 790, 1050, 315), LugarTwips(13570, 790, 1050, 315)};
  l.cmdSel = LugarTwips(14640, 790, 495, 315);
  l.vfxSel = LugarTwips(8205, 1185, 6930, 7440);
  l.chkBus = LugarTwips(140, 8880, 2595, 255);
  l.textoChkBus = QStringLiteral("Búsqueda Automática (F2)");
  return l;
}

}  // namespace

QWidget* FrmSelPre::Abrir() { return AbrirVentanaUnica<FrmSelPre>(); }

FrmSelPre::FrmSelPre(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmSelPre"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9465));

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15210, 765));

  paneles_ = std::make_unique<PanelesSeleccionPre>(this, Lugares(), false);
  // The window's own names for the panes' controls.
  static_cast<ControlesPanelesPre&>(*this) = *paneles_;

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                          QStringLiteral("AC1"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  const QList<QWidget*> orden{CmdNuevo,    CboPre, TxtPre, TxtPr1,     TxtPr2,    TxtPr3, CboSel,
                              TxtSel,      TxtSe1, TxtSe2, TxtSe3,     VfxPre,    VfxSel, CmdAceptar,
                              CmdCancelar, CmdPre, CmdSel, CmdAgregar, CmdQuitar, ChkBus};
  // The tab order starts at Nuevo, the only usable button while the window is locked, and goes
  // through both panes' boxes before their grids.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));

  // "&Aceptar" taking the focus leaves nothing to move.
  AlEvento(CmdAceptar, QEvent::FocusIn, [this] { paneles_->DesactivarMovimientos(); });
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmSelPre::CmdNuevo_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmSelPre::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmSelPre::CmdCancelar_Click);

  InstalarColoresFocoHijos();
  Form_Load();
}

FrmSelPre::~FrmSelPre() = default;

bool FrmSelPre::ClaveConocida() const { return BuscarClave(OpcionVentana) != nullptr; }

void FrmSelPre::Form_Load() {
  setWindowTitle(kTitulo);
  // Ambito.clase is set only for a known key. The programme of source P is assigned only later, in
  // Nuevo.
  if (const Clave* c = BuscarClave(OpcionVentana)) {
    paneles_->Ambito.clase = c->clase;
    switch (c->clase) {
      case ClaseSeleccion::ServiciosS:
        setWindowTitle(kTituloServicios + FinanciamientoS);
        BannerVentana = CargarBanner(PicTit, BannerFuenteS(QStringLiteral("SelPrePrs")));
        break;
      case ClaseSeleccion::ServiciosP:
        setWindowTitle(kTituloServicios + FinanciamientoP);
        BannerVentana = CargarBanner(PicTit, QStringLiteral("SelPrePrp"));
        break;
      case ClaseSeleccion::Programas:
        setWindowTitle(QStringLiteral("Selección > Programas de Salud"));
        BannerVentana = CargarBanner(PicTit, QStringLiteral("SelPrg"));
        break;
      case ClaseSeleccion::Botiquines:
        setWindowTitle(QStringLiteral("Selección > Botiquines"));
        BannerVentana = CargarBanner(PicTit, QStringLiteral("SelBqs"));
        break;
    }
  }

  // Locked, and nothing read until "&Nuevo".
  paneles_->ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxPre);
  ColorearGrillaBloqueada(*VfxSel);
  // With VentanaBloqueada true, Cancelar closes the window instead of clearing it.
  VentanaBloqueada = true;
  paneles_->HabilitarCampos(false);
  paneles_->HabilitarBusquedaAutomatica(false);
  paneles_->HabilitarGrillas(false);
  for (QPushButton* boton : {CmdPre, CmdSel, CmdAceptar}) boton->setEnabled(false);
  CmdNuevo->setFocus();
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QPoint FrmSelPre::PosicionMenu(int elementos) const {
  // The button's top in pixels is multiplied by 15 (586 px gives 8790) and passed to
  // CalcularPosicionMenu with the item count. Pixeles then turns the answer back into a screen
  // position.
  const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, elementos);
  return mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba)));
}

// The way out when the programme menu closes with CodigoMenu 0. It closes the connection Nuevo
// opened and puts the yellow highlight back on Nuevo.
void FrmSelPre::SalidaTemprana() {
  CerrarConexion();
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmSelPre::CmdNuevo_Click() {
  // The popup window loads its programme items by the current key.
  OpcionActual = OpcionVentana;
  // An unknown key does nothing, and it returns before any connection is opened.
  if (!ClaveConocida()) return;
  // From here on, every exit closes the connection: the early returns, the error handler and the
  // normal end each call CerrarConexion.
  if (!AbrirBaseLocal()) return;
  try {
    if (paneles_->Ambito.clase == ClaseSeleccion::ServiciosP) {
      // Without an active programme of services nothing happens.
      if (ContarProgramas(QStringLiteral("Pre"), false) == 0) {
        CerrarConexion();
        return;
      }
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      // The popup is placed according to NumeroProgramas and answers through CodigoMenu, where 0
      // means no programme was chosen.
      plataforma::MostrarMenu(menus.MnuPrg(), PosicionMenu(NumeroProgramas));
      menus.CerrarMenu();
      if (CodigoMenu == 0) return SalidaTemprana();
      // The programme stays the window's until the next "&Nuevo", whatever
      // another popup leaves in CodigoMenu meanwhile.
      paneles_->Ambito.programa = CodigoMenu;
      setWindowTitle(kTituloServicios + FinanciamientoP + QStringLiteral(" (") + NombrePrograma + QStringLiteral(")"));
    }
    // Both panes load for the current Ambito on the open connection. An ErrorBaseDatos from here
    // or from the count above is shown only after the connection is closed.
    paneles_->Cargar();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  CerrarConexion();

  paneles_->ColorearCampos(colores::Blanco);
  paneles_->AplicarOpcion();
  ColorearGrillaNormal(*VfxPre);
  ColorearGrillaNormal(*VfxSel);
  VentanaBloqueada = false;
  paneles_->HabilitarCampos(true);
  paneles_->HabilitarBusquedaAutomatica(true);
  paneles_->HabilitarGrillas(true);
  paneles_->DesactivarMovimientos();
  // Nuevo stays disabled while the panes are open, so a second load cannot swap the programme in
  // the middle of editing. Aceptar or Cancelar enables it again.
  CmdNuevo->setEnabled(false);
  CmdAceptar->setEnabled(true);
  paneles_->EnfocarBusquedaCatalogo();
}

// ---- "&Aceptar" --------------------------------------------------------------------------------

void FrmSelPre::CmdAceptar_Click() {
  // Nothing of the selection is written here: each addition and removal
  // was written when it was made. Only a stage 2 advances.
  if (NivelRestriccion == kEtapaSeleccion) {
    // At stage 2 the write of stage 3 must succeed, or the window stays open for entry. At any
    // other stage the window only relocks.
    const ResultadoBase uso = EnBaseLocal([&] { RegistrarRestriccion(kEtapaEntradas); });
    if (!uso) return;
  }

  paneles_->ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxPre);
  ColorearGrillaSeleccion(*VfxSel);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar, CmdNuevo, CmdCancelar}) {
    PintarFondo(boton, colores::CaraBoton);
  }
  // This relock mirrors Form_Load, but the lists stay on screen in the selection colours instead
  // of being shaded.
  VentanaBloqueada = true;
  paneles_->HabilitarCampos(false);
  paneles_->HabilitarBusquedaAutomatica(false);
  paneles_->HabilitarGrillas(false);
  for (QPushButton* boton : {CmdPre, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  // Nuevo, enabled again and highlighted, is the way to load once more, for example another
  // programme of source P.
  CmdNuevo->setEnabled(true);
  MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// ---- "&Cancelar" -------------------------------------------------------------------------------

void FrmSelPre::CmdCancelar_Click() {
  // A locked window, whether fresh or just accepted, closes with the menu profile. An open one is
  // reset to the locked state instead.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // No question: what was added or removed is already written. The flag
  // goes first, so that emptying the boxes starts no search.
  paneles_->TextoEscrito = false;
  paneles_->LimpiarCampos();
  LimpiarGrilla(*VfxPre, false);
  LimpiarGrilla(*VfxSel, false);
  paneles_->ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxPre);
  ColorearGrillaBloqueada(*VfxSel);
  for (QPushButton* boton : {CmdAgregar, CmdQuitar, CmdAceptar, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  // The yellow highlight stays on Cancelar, while Nuevo is enabled again without colour.
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  paneles_->HabilitarCampos(false);
  paneles_->HabilitarBusquedaAutomatica(false);
  paneles_->HabilitarGrillas(false);
  for (QPushButton* boton : {CmdPre, CmdSel, CmdAgregar, CmdQuitar, CmdAceptar}) boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}
