/*
 * Builds and runs the frame of a list window: a banner, a search row, a grid, an "Agrupar" check
 * and the "&Imprimir", "&Nuevo" and "&Cancelar" buttons. The window moves between two states. In
 * the locked state only "&Nuevo" acts; in the loaded state the search, the grid and printing act.
 * VentanaBloqueada records which state holds, and "&Cancelar" and the grid guard read it. The
 * "&Nuevo" popups open just above that button and leave their choice in shared globals such as
 * ContextoMenu, CodigoMenu and IdPrograma. The grid's own filter sends F2 back to the search row
 * and Enter on to "&Imprimir".
 */
#include "interfaz/Banner.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VentanaListaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/CriteriosBusqueda.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

VentanaListaReporte::VentanaListaReporte(QWidget* padre) : VentanaTrabajo(padre) {
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
}

// The order matters: InstalarColoresFocoHijos only reaches the children that exist when it runs,
// so the controls are created and wired first. A window that adds period pickers calls the steps
// itself, with CrearFechasLista placed between creation and wiring.
Grilla* VentanaListaReporte::MontarLista(const char* nombreGrilla) {
  Grilla* grilla = CrearControlesLista(nombreGrilla);
  ConectarControlesLista();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(grilla);
  InstalarAyudaCeldas(grilla);
  return grilla;
}

Grilla* VentanaListaReporte::CrearControlesLista(const char* nombreGrilla) {
  // The banner spans the full 15210-twip width that the constructor gives the window.
  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15210, 405));

  FilaBusqueda::Lugares lugares;
  // All places are in twips. The one box, the group combo and the three boxes share the span
  // 5790–12240: 5790+6450 = 12240, and the three boxes run 5790–7940, 7930–10080 and 10080–12240.
  // MostrarControlBusqueda shows only one of them at a time.
  lugares.columna = LugarTwips(1035, 450, 4740, 315);
  lugares.una = LugarTwips(5790, 450, 6450, 315);
  lugares.tres = {LugarTwips(5790, 450, 2150, 315), LugarTwips(7930, 450, 2150, 315),
                  LugarTwips(10080, 450, 2160, 315)};
  lugares.grupo = LugarTwips(5790, 450, 6450, 315);
  lugares.buscar = LugarTwips(12255, 450, 495, 315);
  lugares.opcion = LugarTwips(12885, 510, 195, 195);
  lugares.ayudaBuscar = QStringLiteral("BUS");
  filaBusqueda_ = new FilaBusqueda(this, *this, lugares, FilaBusqueda::MarcaTecleo::EnterMarca);

  grillaLista_ = NuevaGrilla(this, nombreGrilla, LugarTwips(75, 840, 15060, 7780));

  ChkAgr = new QCheckBox(QStringLiteral("Agrupar"), this);
  ChkAgr->setObjectName(QStringLiteral("ChkAgr"));
  ChkAgr->setGeometry(LugarTwips(120, 8880, 1500, 255));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8800, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375));

  // The search row's controls must already exist, so the FilaBusqueda is built first.
  // CrearFechasLista later inserts DtpIni and DtpFin between CboBus and CmdBuscar.
  setTabOrder(CboCol, TxtBus);
  setTabOrder(TxtBus, TxtBu1);
  setTabOrder(TxtBu1, TxtBu2);
  setTabOrder(TxtBu2, TxtBu3);
  setTabOrder(TxtBu3, CboBus);
  setTabOrder(CboBus, CmdBuscar);
  setTabOrder(CmdBuscar, ChkBus);
  setTabOrder(ChkBus, grillaLista_);
  setTabOrder(grillaLista_, ChkAgr);
  setTabOrder(ChkAgr, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
  return grillaLista_;
}

void VentanaListaReporte::ConectarControlesLista() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaListaReporte::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &VentanaListaReporte::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaListaReporte::CmdCancelar_Click);
  connect(ChkAgr, &QCheckBox::toggled, this, &VentanaListaReporte::ChkAgr_Click);
  // The search row calls back into the window's pure virtual handlers, so the concrete window
  // supplies the search and the column change.
  filaBusqueda_->buscar = [this] { CmdBuscar_Click(); };
  filaBusqueda_->elegirColumna = [this] { CboCol_Click(); };
  filaBusqueda_->grilla = grillaLista_;
  // When focus enters any search entry, the grid's colouring goes back to normal.
  for (QWidget* control : filaBusqueda_->Entradas())
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*grillaLista_); });
  // This routes the grid's key presses and focus-ins to eventFilter below, which handles F2, Enter
  // and selection of the first row.
  grillaLista_->installEventFilter(this);

  // The codes passed here pick each button's hover hint.
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void VentanaListaReporte::MostrarBanner(const QString& nombre) {
  // The banner is cleared before loading, so when no picture is found it stays empty rather than
  // keeping the old one. BannerVentana holds the picture that CargarBanner returned.
  PicTit->clear();
  BannerVentana = CargarBanner(PicTit, nombre);
}

// ---- The states ----------------------------------------------------------------------------------

void VentanaListaReporte::BloquearLista() {
  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*grillaLista_);
  // CmdCancelar_Click reads this flag, and so do the grid guard and TomarTeclado in
  // VentanaTrabajo.
  VentanaBloqueada = true;
  ChkAgr->hide();
  HabilitarBusqueda(false);
  HabilitarOpcionesBusqueda(false);
  grillaLista_->setEnabled(false);
  CmdBuscar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void VentanaListaReporte::EntrarEstadoCargado() {
  // The connection used to fill the list is closed before the controls open up again.
  CerrarConexion();
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  ColorearGrillaNormal(*grillaLista_);
  ColorearBusqueda(colores::Blanco);
  VentanaBloqueada = false;
  HabilitarBusqueda(true);
  HabilitarOpcionesBusqueda(true);
  grillaLista_->setEnabled(true);
  CmdImprimir->setEnabled(true);
  // "&Nuevo" stays off while a list is loaded; only "&Cancelar" leads back to it through the
  // locked state.
  CmdNuevo->setEnabled(false);
}

// ---- The four routines of the search controls ---------------------------------------------------

void VentanaListaReporte::LimpiarBusqueda() { filaBusqueda_->Limpiar(); }

void VentanaListaReporte::ColorearBusqueda(ColorVb color) { filaBusqueda_->Colorear(color); }

void VentanaListaReporte::HabilitarBusqueda(bool habilitar) {
  filaBusqueda_->Habilitar(habilitar);
  // The pickers are null unless CrearFechasLista ran, hence the check.
  for (QDateEdit* fecha : {DtpIni, DtpFin}) {
    if (fecha) fecha->setEnabled(habilitar);
  }
}

void VentanaListaReporte::HabilitarOpcionesBusqueda(bool habilitar) {
  ChkBus->setEnabled(habilitar);
  ChkAgr->setEnabled(habilitar);
}

void VentanaListaReporte::MostrarControlBusqueda(ControlColumna control) {
  switch (control) {
    // A column that searches by dates shows the row's Periodo control.
    case ControlColumna::Fechas:
      filaBusqueda_->Mostrar(FilaBusqueda::Control::Periodo);
      break;
    case ControlColumna::Combo:
      filaBusqueda_->Mostrar(FilaBusqueda::Control::Grupo);
      break;
    case ControlColumna::Tres:
      filaBusqueda_->Mostrar(FilaBusqueda::Control::Tres);
      break;
    case ControlColumna::Una:
      filaBusqueda_->Mostrar(FilaBusqueda::Control::Una);
      break;
  }
}

void VentanaListaReporte::MostrarControlBusqueda(ControlColumna control, const std::function<void()>& cargarGrupos) {
  MostrarControlBusqueda(control);
  // Only the combo needs groups. A database error is shown to the user and not rethrown; any other
  // exception passes on to the caller.
  if (control != ControlColumna::Combo) return;
  try {
    cargarGrupos();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
}

void VentanaListaReporte::LeerBusqueda(TextosBusqueda& b) const {
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
}

bool VentanaListaReporte::FaltaGrupoBusqueda(bool porGrupo, const QString& aviso) {
  // currentIndex is -1 when no group is chosen. With porGrupo true and index -1, the user is
  // warned and the result is true; with index 2 or porGrupo false, the result is false at once.
  if (!porGrupo || CboBus->currentIndex() >= 0) return false;
  MostrarAdvertencia(aviso);
  if (CboBus->isEnabled()) CboBus->setFocus();
  return true;
}

void VentanaListaReporte::ListarConConexion(const std::function<void()>& listar) { EnBaseLocal(listar); }

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QPoint VentanaListaReporte::PosicionMenu(int elementos) const {
  // The button's pixel top is turned into twips at 15 a pixel for CalcularPosicionMenu, and
  // Pixeles turns the result back into pixels.
  const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, elementos);
  return mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba)));
}

void VentanaListaReporte::ElegirClaseServicios(bool fuenteS, const QString& siglas) {
  // This is set before the popup opens, so the shared menu handlers know a button opened it.
  ContextoMenu = QStringLiteral("Boton");
  FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
  QMenu* menu = menus.MnuPre();
  // Each source hides the other source's two items. Source P also renames its items after the
  // acronym.
  if (fuenteS) {
    menus.Elemento(QStringLiteral("MnuPreLip"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setVisible(false);
  } else {
    menus.Elemento(QStringLiteral("MnuPreLis"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePre"))->setVisible(false);
    const QString servicios = QStringLiteral("Servicios ") + TextoMenu(siglas);
    menus.Elemento(QStringLiteral("MnuPreLip"))->setText(servicios);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setText(servicios + QStringLiteral(" Relacionados"));
  }
  // Two items stay visible, so the popup is placed for two.
  plataforma::MostrarMenu(menu, PosicionMenu(2));
  menus.CerrarMenu();
}

void VentanaListaReporte::SalidaTemprana() {
  CerrarConexion();
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

bool VentanaListaReporte::ElegirProgramaServicios() {
  // With no active programme there is nothing to offer, and the window stays locked.
  if (ContarProgramas(QStringLiteral("Pre"), false) == 0) {
    SalidaTemprana();
    return false;
  }
  ContextoMenu = QStringLiteral("Boton");
  FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
  // The popup's height, and so its place, comes from NumeroProgramas.
  plataforma::MostrarMenu(menus.MnuPrg(), PosicionMenu(NumeroProgramas));
  menus.CerrarMenu();
  // A CodigoMenu of 0 means the popup closed with no choice.
  if (CodigoMenu == 0) {
    SalidaTemprana();
    return false;
  }
  IdPrograma = CodigoMenu;
  return true;
}

// ---- Options, grouping, printing and cancelling --------------------------------------------------

void VentanaListaReporte::ChkBus_Click() { filaBusqueda_->GuardarOpcion(); }

void VentanaListaReporte::ChkAgr_Click() { AplicarAgrupacion(); }

// Cells of the first three columns merge only while "Agrupar" is ticked.
void VentanaListaReporte::AplicarAgrupacion() { AgruparColumnasGrilla(*grillaLista_, 3, ChkAgr->isChecked()); }

void VentanaListaReporte::CmdImprimir_Click() {
  // With an empty grid, the button is marked and nothing is exported.
  if (ValidarGrillaVacia(*grillaLista_)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  // Disabling "&Nuevo" on its own keeps it off once setEnabled(true) re-enables the window.
  CmdNuevo->setEnabled(false);
  ExportarLista();
  unsetCursor();
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void VentanaListaReporte::CmdCancelar_Click() {
  // The first press from the loaded state resets to the locked state. A press while already locked
  // closes the window, so two presses close a loaded window.
  if (!VentanaBloqueada) {
    BusquedaTecleada = false;
    LimpiarBusqueda();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*grillaLista_, false);
    OlvidarLista();
    BloquearLista();
    return;
  }
  CerrarConPerfilMenu();
}

// ---- Keys and focus --------------------------------------------------------------

bool VentanaListaReporte::TeclaGrilla(int tecla) {
  // F2 and Enter are both consumed, even when "&Imprimir" is disabled and Enter moves nothing;
  // other keys reach the grid.
  if (tecla == Qt::Key_F2) {
    filaBusqueda_->Enfocar();
    return true;
  }
  if (EsEnter(tecla)) {
    if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
    return true;
  }
  return false;
}

bool VentanaListaReporte::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress) {
    // Key presses on any other watched object pass on untouched and skip the base filter.
    if (objeto == grillaLista_) return TeclaGrilla(static_cast<QKeyEvent*>(evento)->key());
    return false;
  }
  if (objeto == grillaLista_ && tipo == QEvent::FocusIn) {
    // The focus-in still reaches the grid after the first row is selected.
    SeleccionarPrimeraFila(*grillaLista_);
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---- The date pickers ------------------------------------------------------------------------

void VentanaListaReporte::CrearFechasLista(int izquierdaFin, int ancho) {
  const auto fecha = [this, ancho](const char* nombre, int izquierda) {
    auto* selector = new QDateEdit(this);
    selector->setObjectName(QLatin1String(nombre));
    PrepararSelectorFecha(*selector);
    // Dates outside 2000–2050 cannot be entered.
    selector->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
    // The pickers use the same top (450) and height (315) as the search boxes.
    selector->setGeometry(LugarTwips(izquierda, 450, ancho, 315));
    // They stay hidden until MostrarControlBusqueda shows the Fechas control.
    selector->hide();
    AlEvento(selector, QEvent::FocusIn, [this] { ColorearGrillaNormal(*grillaLista_); });
    AlPresionarTecla(selector, Qt::Key_Return, [this] {
      // Only a valid period searches; the search itself does not check it.
      if (!ValidarPeriodo(*DtpIni, *DtpFin)) CmdBuscar_Click();
    });
    return selector;
  };
  // With the defaults, DtpIni spans 5790–7590 and DtpFin starts at 7650, leaving a 60-twip gap.
  DtpIni = fecha("DtpIni", 5790);
  DtpFin = fecha("DtpFin", izquierdaFin);
  setTabOrder(CboBus, DtpIni);
  setTabOrder(DtpIni, DtpFin);
  setTabOrder(DtpFin, CmdBuscar);
  // Backspace walks back through the row: from DtpFin to DtpIni, and from DtpIni to the column
  // combo.
  AlPresionarTecla(DtpIni, Qt::Key_Backspace, [this] { CboCol->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Backspace, [this] { DtpIni->setFocus(); });
}
