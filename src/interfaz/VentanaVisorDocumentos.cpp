/*
 * Builds the read-only frame that shows one saved document and prints it, and moves it between a
 * locked look and a shown look. The constructor lays out the controls, wires them, and installs
 * the focus colours, grid menus and cell tooltips; Form_Load and BloquearVisor give the locked
 * look, and a derived viewer's load goes through IniciarCargaDocumento, AgregarFilaCabecera and
 * MostrarDocumento to reach the shown look. The search row calls back into CmdBuscar_Click and
 * CboCol_Click, and the window filters the key and focus events of both grids itself.
 * CargandoRegistro, OpcionActual and OpcionOrigen are shared with the entry window whose F5 hands
 * a document over, and closeEvent ends that hand-over.
 */
#include "interfaz/VentanaVisorDocumentos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

// The header grid: a label column and a value column, in twips.
constexpr int kAnchoEtiquetaCabecera = 3000;
// The two widths add up to 14750 twips, 310 less than the 15060 twips VfxCab is given in
// CrearControles.
constexpr int kAnchoValorCabecera = 11750;

// The columns that every viewer searches by three boxes (a supply's name,
// form and strength).
const QStringList kColumnasTresCajas{QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
                                     QStringLiteral("Suministro NO Esencial")};

}  // namespace

VentanaVisorDocumentos::VentanaVisorDocumentos(DescripcionVisor descripcion, QWidget* padre)
    : VentanaTrabajo(padre), descripcion_(std::move(descripcion)) {
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  // CrearControles must come first: the wiring, the focus colours, the grid menus and the tooltips
  // all use the pointers it fills.
  CrearControles();
  ConectarControles();
  // Installed after both grids and the search row exist, since it only reaches the children
  // present when it runs.
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxCab);
  InstalarMenuGrilla(VfxRep);
  InstalarAyudaCeldas(VfxCab);
  InstalarAyudaCeldas(VfxRep);
}

void VentanaVisorDocumentos::CrearControles() {
  // The banner spans the whole 15210-twip width, 405 twips high, above the document and system
  // numbers.
  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15210, 405));

  NuevaEtiqueta(this, QStringLiteral("Nº Doc:"), LugarTwips(120, 510, 900, 255));
  TxtDoc = NuevaCajaLectura(this, "TxtDoc", LugarTwips(1035, 480, 3000, 315));
  NuevaEtiqueta(this, QStringLiteral("Nº:"), LugarTwips(11700, 510, 450, 255));
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(12255, 480, 2880, 315));

  VfxCab = NuevaGrilla(this, "VfxCab", LugarTwips(75, 885, 15060, 2235));

  NuevaEtiqueta(this, QStringLiteral("Buscar:"), LugarTwips(120, 3255, 900, 255));
  // The single box and the three boxes share one spot: the single box runs from 5790 to 11850, and
  // the three 2010-wide boxes start at 5790, 7815 and 9840 with 15 twips between them, so the last
  // also ends at 11850, just left of "?" at 11865.
  FilaBusqueda::Lugares lugares;
  lugares.columna = LugarTwips(1035, 3225, 4740, 315);
  lugares.una = LugarTwips(5790, 3225, 6060, 315);
  lugares.tres = {LugarTwips(5790, 3225, 2010, 315), LugarTwips(7815, 3225, 2010, 315),
                  LugarTwips(9840, 3225, 2010, 315)};
  lugares.buscar = LugarTwips(11865, 3225, 495, 315);
  lugares.opcion = LugarTwips(12480, 3285, 195, 195);
  lugares.ayudaBuscar = QStringLiteral("BUS");
  // The window passes itself as the ControlesBusqueda; the tab order below relies on CboCol,
  // TxtBus, TxtBu1 to TxtBu3, CmdBuscar and ChkBus being set by the time this constructor returns.
  filaBusqueda_ = new FilaBusqueda(this, *this, lugares, FilaBusqueda::MarcaTecleo::EnterMarca);
  NuevaEtiqueta(this, QStringLiteral("Búsqueda Automática (F2)"), LugarTwips(12720, 3255, 2415, 255));

  VfxRep = NuevaGrilla(this, "VfxRep", LugarTwips(75, 3615, 15060, 4500));

  NuevaEtiqueta(this, QStringLiteral("Observaciones:"), LugarTwips(120, 8265, 1350, 255));
  TxtObs = NuevaCajaLectura(this, "TxtObs", LugarTwips(1500, 8235, 8700, 315));
  NuevaEtiqueta(this, QStringLiteral("Total:"), LugarTwips(11700, 8265, 540, 255));
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(12255, 8235, 2880, 315));
  TxtTot->setAlignment(Qt::AlignRight);

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8880, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8880, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8880, 1460, 375));

  // The chain runs header grid, search row, line grid, then the three buttons; the four read-only
  // boxes are not placed in it.
  setTabOrder(VfxCab, CboCol);
  setTabOrder(CboCol, TxtBus);
  setTabOrder(TxtBus, TxtBu1);
  setTabOrder(TxtBu1, TxtBu2);
  setTabOrder(TxtBu2, TxtBu3);
  setTabOrder(TxtBu3, CmdBuscar);
  setTabOrder(CmdBuscar, ChkBus);
  setTabOrder(ChkBus, VfxRep);
  setTabOrder(VfxRep, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void VentanaVisorDocumentos::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaVisorDocumentos::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &VentanaVisorDocumentos::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaVisorDocumentos::CmdCancelar_Click);
  // "?" and a change of column call back into the window, and VfxRep is the grid the row searches.
  filaBusqueda_->buscar = [this] { CmdBuscar_Click(); };
  filaBusqueda_->elegirColumna = [this] { CboCol_Click(); };
  filaBusqueda_->grilla = VfxRep;
  // A search control taking the focus ends the line grid's activity.
  for (QWidget* control : filaBusqueda_->Entradas())
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*VfxRep); });
  // Both grids' events pass through this window's eventFilter first, for the F2 and Enter moves
  // and the first-row selection on focus.
  VfxCab->installEventFilter(this);
  VfxRep->installEventFilter(this);

  // The help of each button is looked up by its code and shown on every pointer move over it.
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

// ---- Keys of the description ------------------------------------------------------------------

const VentanaVisorDocumentos::ClaveVisor* VentanaVisorDocumentos::BuscarClave(const QString& clave) const {
  // A linear scan where the first matching key wins; the pointer points into descripcion_.claves
  // and stays valid while that list is left unchanged.
  for (const ClaveVisor& c : descripcion_.claves) {
    if (c.clave == clave) return &c;
  }
  return nullptr;
}

QString VentanaVisorDocumentos::ClaveDeEntrada(const QString& claveEntrada) const {
  // The first viewer key whose entradas list the entry key; an empty result makes
  // IniciarCargaDocumento leave OpcionActual as it is.
  for (const ClaveVisor& c : descripcion_.claves) {
    if (c.entradas.contains(claveEntrada)) return c.clave;
  }
  return QString();
}

// ---- The load and the two looks -------------------------------------------------------------------

void VentanaVisorDocumentos::Form_Load() {
  OpcionVentana = OpcionActual;
  // The general caption and an empty banner come first, so a key with no description keeps that
  // caption and shows no picture.
  setWindowTitle(descripcion_.tituloGeneral);
  PicTit->clear();
  BannerVentana.clear();
  if (const ClaveVisor* clave = BuscarClave(OpcionVentana)) {
    setWindowTitle(clave->titulo);
    BannerVentana = CargarBanner(PicTit, clave->banner);
  }
  // The locked look: grey boxes and search row, both grids painted locked, then the controls
  // disabled.
  ColorearCajas(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxCab);
  ColorearGrillaBloqueada(*VfxRep);
  BloquearVisor();
}

void VentanaVisorDocumentos::ColorearCajas(ColorVb color) {
  for (QLineEdit* caja : {TxtDoc, TxtNro, TxtObs, TxtTot}) PintarFondo(caja, color);
  filaBusqueda_->Colorear(color);
}

void VentanaVisorDocumentos::HabilitarBusqueda(bool habilitar) {
  filaBusqueda_->Habilitar(habilitar);
  ChkBus->setEnabled(habilitar);
}

// Only CmdNuevo is left enabled among the buttons it touches; CmdCancelar is not touched, so it
// stays usable for closing.
void VentanaVisorDocumentos::BloquearVisor() {
  VentanaBloqueada = true;
  HabilitarBusqueda(false);
  VfxCab->setEnabled(false);
  VfxRep->setEnabled(false);
  CmdBuscar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

const VentanaVisorDocumentos::ClaveVisor* VentanaVisorDocumentos::IniciarCargaDocumento() {
  // Worked case: an entry key E listed in the entradas of viewer key V. A window just created by
  // the F5 has copied E into OpcionVentana at its load, which is no viewer key, so OpcionOrigen
  // becomes E; OpcionActual becomes V and the second Form_Load gives the window V's caption and
  // banner, and V's description is returned. If no viewer lists E, OpcionActual stays E and
  // nullptr is returned.
  if (CargandoRegistro) {
    // A window already open under one of its own keys takes the entry
    // window's key from OpcionActual, as the window the call creates does.
    OpcionOrigen = BuscarClave(OpcionVentana) ? OpcionActual : OpcionVentana;
    abiertaPorEntrada_ = true;
    const QString visor = ClaveDeEntrada(OpcionOrigen);
    if (!visor.isEmpty()) OpcionActual = visor;
    Form_Load();
  }
  // Both grids are emptied before the header layout and TitularLineas lay them out again, so
  // nothing from a previous document survives.
  LimpiarGrilla(*VfxCab, true);
  LimpiarGrilla(*VfxRep, true);
  PrepararGrillaResumen(*VfxCab, kAnchoEtiquetaCabecera, kAnchoValorCabecera);
  TitularLineas();
  for (QLineEdit* caja : {TxtDoc, TxtNro, TxtObs, TxtTot}) caja->clear();
  return BuscarClave(OpcionVentana);
}

void VentanaVisorDocumentos::AgregarFilaCabecera(const QString& etiqueta, const QString& valor) {
  // The first item goes into the row the layout left; the rows are all data
  // rows (no heading).
  const bool primera = VfxCab->Rows() == 1 && VfxCab->TextMatrix(0, 0).isEmpty() && VfxCab->TextMatrix(0, 1).isEmpty();
  if (!primera) VfxCab->AddItem();
  const int fila = VfxCab->Rows() - 1;
  VfxCab->SetTextMatrix(fila, 0, etiqueta);
  VfxCab->SetTextMatrix(fila, 1, valor);
}

// The search row is cleared before the columns are added, and VentanaBloqueada is set false before
// the controls are enabled; from here only "&Cancelar" brings the locked look back.
void VentanaVisorDocumentos::MostrarDocumento(const QStringList& columnas, int defecto) {
  filaBusqueda_->Limpiar();
  CboCol->addItems(columnas);
  CboCol->setCurrentIndex(defecto);
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  ColorearCajas(colores::Blanco);
  ColorearGrillaNormal(*VfxCab);
  ColorearGrillaNormal(*VfxRep);
  VentanaBloqueada = false;
  HabilitarBusqueda(true);
  VfxCab->setEnabled(true);
  VfxRep->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// ---- The search row ----------------------------------------------------------------------------

void VentanaVisorDocumentos::CboCol_Click() {
  const QString columna = CboCol->currentText();
  // For example, "Suministro" always gives three boxes (name, form, strength); a column counts as
  // three-box only by an exact match of its text.
  const bool tres = kColumnasTresCajas.contains(columna) || descripcion_.columnasTresCajas.contains(columna);
  filaBusqueda_->Mostrar(tres ? FilaBusqueda::Control::Tres : FilaBusqueda::Control::Una);
}

void VentanaVisorDocumentos::CmdBuscar_Click() {
  // The line grid goes back to its headings with no rows first, so a search that finds nothing
  // leaves it empty.
  TitularLineas();
  EnBaseLocal([&] { BuscarLineas(); });
}

void VentanaVisorDocumentos::ChkBus_Click() { filaBusqueda_->GuardarOpcion(); }

bool VentanaVisorDocumentos::GrillaActiva(const Grilla& grilla) const {
  // The state is read from the selection colour alone, so whatever paints a grid's selection light
  // grey makes it active for the keys below.
  return grilla.BackColorSel() == colores::GrisClaro;
}

bool VentanaVisorDocumentos::TeclaGrilla(Grilla* grilla, int tecla) {
  if (!GrillaActiva(*grilla)) return false;
  // F2 in either active grid, or Enter in the header grid, sends the focus to the search row and
  // the key is consumed; an inactive grid lets every key through.
  if (tecla == Qt::Key_F2 || (grilla == VfxCab && EsEnter(tecla))) {
    filaBusqueda_->Enfocar();
    return true;
  }
  if (grilla == VfxRep && EsEnter(tecla)) {
    // Enter in the line grid is consumed even when the print button is disabled and the focus
    // stays where it was.
    if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
    return true;
  }
  return false;
}

bool VentanaVisorDocumentos::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  // Every key press is decided here, by TeclaGrilla on either grid and let through elsewhere; only
  // the other events go on to VentanaTrabajo::eventFilter.
  if (tipo == QEvent::KeyPress) {
    const int codigo = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == VfxCab || objeto == VfxRep) return TeclaGrilla(static_cast<Grilla*>(objeto), codigo);
    return false;
  }
  if ((objeto == VfxCab || objeto == VfxRep) && tipo == QEvent::FocusIn) {
    // The first row is selected on focus, but the focus event is not consumed, so the grid still
    // handles it.
    SeleccionarPrimeraFila(*static_cast<Grilla*>(objeto));
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---- The buttons ------------------------------------------------------------------------------

void VentanaVisorDocumentos::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // The list hands the chosen document to the viewer's load method; a list
  // cancelled leaves the window as it was.
  AbrirVentanaModal(descripcion_.claveLista);
}

void VentanaVisorDocumentos::CmdImprimir_Click() {
  // A grid ValidarGrillaVacia reports leaves nothing exported; the button is only painted yellow.
  if (ValidarGrillaVacia(*VfxRep)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  // Wait cursor and disabled window for the length of the export; CmdNuevo, already disabled in
  // the shown look, stays so after the window is enabled again.
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  EnBaseLocal([&] { ExportarDocumento(); });
  unsetCursor();
  setEnabled(true);
  // The button is painted yellow before it takes the focus back, the look a focused button has.
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void VentanaVisorDocumentos::CmdCancelar_Click() {
  // A locked window and a window handed a document by F5 both close here; only the shown look of a
  // window opened from the menu goes back to the locked look below.
  if (VentanaBloqueada || CargandoRegistro) {
    // Opened by an entry window's F5, the window closes without the menu
    // profile (closeEvent gives the entry window its key back).
    if (CargandoRegistro)
      CerrarVentana();
    else
      CerrarConPerfilMenu();
    return;
  }
  // The typed-search mark, the boxes, the search row and both grids are cleared, the derived
  // viewer forgets its document, and the locked look is applied again.
  BusquedaTecleada = false;
  for (QLineEdit* caja : {TxtDoc, TxtNro, TxtObs, TxtTot}) caja->clear();
  filaBusqueda_->Limpiar();
  LimpiarGrilla(*VfxCab, false);
  LimpiarGrilla(*VfxRep, false);
  OlvidarDocumento();
  ColorearCajas(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxRep);
  BloquearVisor();
}

void VentanaVisorDocumentos::closeEvent(QCloseEvent* evento) {
  // However it closes, a window opened by F5 ends the hand-over: the entry
  // window's key comes back, and the menu stays as that window left it.
  if (abiertaPorEntrada_ && CargandoRegistro) {
    CargandoRegistro = false;
    OpcionActual = OpcionOrigen;
  }
  VentanaTrabajo::closeEvent(evento);
}
