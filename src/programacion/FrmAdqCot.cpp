/*
 * Runs the quotation request window, a single instance that moves through fixed states. Load
 * leaves it locked with only "&Nuevo" live; "&Nuevo" takes the next request number and fills the
 * filters; "&Generar" fixes the source and programme in FuenteSolicitud and ProgramaSolicitud,
 * fills the request grid VfxCot and locks the filters. Enter or a double click on a row opens an
 * entry: the supply's figures go to VfxDat and the boxes, and TxtCan takes the quantity that
 * "&Agregar" writes back into the row. "&Aceptar" checks the state, saves through
 * GuardarCotizacion and locks the window again. The request grid's selection colour tells the
 * handlers which state applies: yellow while an entry is open, Cian after the save.
 */
#include "programacion/FrmAdqCot.h"

#include <QScopedValueRollback>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

#include "datos/Consultas.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/GrillaExportar.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "programacion/Cotizacion.h"
#include "programacion/FiltrosProgramacion.h"
#include "programacion/FrmAdqRep.h"

namespace pg = programacion;

namespace {

// Colour of the code cell of a row holding a requested quantity.
constexpr ColorVb kAzulSolicitado = 0xC07000;
// The window's fixed size in twips, turned into pixels by Pixeles.
constexpr int kAncho = 15225;
constexpr int kAlto = 9300;
constexpr int kTipoSuministros = 1;
const QString kListaCpt = QStringLiteral("Lista (CPT)");
const QString kListaSeleccion = QStringLiteral("Lista Selección");

// A modal showing of the progress window ends by its timer, which a pace
// of 1 (one step at once, no timer) would never start.
int Ritmo(int maximo) { return maximo == 1 ? 2 : maximo; }

// A box with its label painted before it (twips).
QLineEdit* CajaDato(QWidget* padre, const char* nombre, const QString& etiqueta, int izquierda, int arriba, int ancho,
                    int desdeEtiqueta) {
  // The label runs from `desdeEtiqueta` to 30 twips before the box and 15 twips lower; for TxtRef
  // that is 12975 − 10770 − 30 = 2175 twips wide.
  NuevaEtiqueta(padre, etiqueta, LugarTwips(desdeEtiqueta, arriba + 15, izquierda - desdeEtiqueta - 30, 255));
  QLineEdit* caja = NuevaCajaLectura(padre, nombre, LugarTwips(izquierda, arriba, ancho, 285));
  caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return caja;
}

// The add button's picture: a blue triangle pointing down, 16 × 16.
QIcon FlechaAgregar() {
  QPixmap flecha(16, 16);
  flecha.fill(Qt::transparent);
  QPainter pintor(&flecha);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(QColor(0, 112, 192));
  pintor.drawPolygon(QPolygon{QPoint(2, 4), QPoint(14, 4), QPoint(8, 12)});
  return QIcon(flecha);
}

}  // namespace

// The controls must exist before they are connected, and Form_Load runs last to put them in the
// locked starting state.
FrmAdqCot::FrmAdqCot(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdqCot"));
  CrearControles();
  ConectarControles();
  // Only these boxes get the focus colours; TxtCan, the editable quantity box, is not among them.
  InstalarColoresFocoHijos({TxtNro, TxtSol, TxtTot, TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtUni, TxtTtl});
  InstalarAyudaCeldas(VfxCot);
  ProtegerGrillaBloqueada(VfxCot);
  ProtegerGrillaBloqueada(VfxDat);
  Form_Load();
}

QWidget* FrmAdqCot::Abrir() { return AbrirVentanaUnica<FrmAdqCot>(); }

// ---- Controls ---------------------------------------------------------------------------------------

void FrmAdqCot::CrearControles() {
  const pg::FiltrosFuente filtros =
      pg::CrearFiltrosFuente(this, QStringLiteral("Solicitud de Cotización"), 13305, 100, 1850, 3750);
  TxtNro = filtros.TxtNro;
  CboFin = filtros.CboFin;
  CboPrg = filtros.CboPrg;
  DtpFch = filtros.DtpFch;
  NuevaEtiqueta(this, QStringLiteral("Tipo:"), LugarTwips(75, 810, 600, 255));
  CboTip = NuevoCombo(this, "CboTip", LugarTwips(690, 780, 1890, 315));
  NuevaEtiqueta(this, QStringLiteral("Suministros:"), LugarTwips(2640, 810, 1460, 255));
  CboSum = NuevoCombo(this, "CboSum", LugarTwips(4120, 780, 2310, 315));
  NuevaEtiqueta(this, QStringLiteral("Clasificación:"), LugarTwips(6490, 810, 1550, 255));
  CboCla = NuevoCombo(this, "CboCla", LugarTwips(8060, 780, 4780, 315));
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(12855, 780, 2280, 315),
                          QStringLiteral("Generar información de consumo histórico."));

  VfxDat = new Grilla(this);
  VfxDat->setObjectName(QStringLiteral("VfxDat"));
  VfxDat->setGeometry(LugarTwips(75, 1170, 10620, 2535));
  // Its ten rows fit the grid's height without a scroll bar.
  VfxDat->verticalHeader()->setDefaultSectionSize(16);
  const int izquierdaEtiquetas = 10770;
  TxtRef = CajaDato(this, "TxtRef", QStringLiteral("Precio Referencial:"), 12975, 1160, 2175, izquierdaEtiquetas);
  TxtPro = CajaDato(this, "TxtPro", QStringLiteral("Costo Promedio Compras:"), 13850, 1430, 1300, izquierdaEtiquetas);
  TxtMax = CajaDato(this, "TxtMax", QStringLiteral("Nivel Máximo:"), 12420, 1700, 2730, izquierdaEtiquetas);
  TxtSge = CajaDato(this, "TxtSge", QStringLiteral("Saldo General:"), 12510, 1970, 2640, izquierdaEtiquetas);
  TxtSfu =
      CajaDato(this, "TxtSfu", QStringLiteral("Saldo Fuente de Reposición:"), 14070, 2240, 1080, izquierdaEtiquetas);
  NuevaEtiqueta(this, QStringLiteral("Cantidad Solicitada:"), LugarTwips(izquierdaEtiquetas, 2565, 2340, 255));
  TxtCan = NuevaCaja(this, "TxtCan", pg::kLargoCantidad, TipoFiltro::Numero, LugarTwips(13140, 2550, 1995, 285));
  TxtCan->setAlignment(Qt::AlignCenter);
  TxtUni = CajaDato(this, "TxtUni", QStringLiteral("C./Unitario:"), 12130, 2840, 3010, izquierdaEtiquetas);
  TxtTtl = CajaDato(this, "TxtTtl", QStringLiteral("C./Total:"), 11810, 3110, 3340, izquierdaEtiquetas);
  // The button has no text, only the arrow icon from FlechaAgregar.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QString(), LugarTwips(10770, 3390, 4370, 315), QStringLiteral("AG1"));
  CmdAgregar->setIcon(FlechaAgregar());

  VfxCot = new Grilla(this);
  VfxCot->setObjectName(QStringLiteral("VfxCot"));
  VfxCot->setGeometry(LugarTwips(75, 3750, 15060, 4540));
  NuevaEtiqueta(this, QStringLiteral("Nº de Suministros solicitados:"), LugarTwips(75, 8365, 3400, 255));
  TxtSol = NuevaCajaLectura(this, "TxtSol", LugarTwips(3510, 8350, 8625, 285));
  TxtSol->setAlignment(Qt::AlignCenter);
  NuevaEtiqueta(this, QStringLiteral("Total:"), LugarTwips(12200, 8365, 650, 255));
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(12880, 8350, 2270, 285));
  TxtTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                          QStringLiteral("AC1"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
  const QList<QWidget*> orden{CmdNuevo,   CboFin, CboPrg, DtpFch, CboTip,     CboSum,     CboCla,
                              CmdGenerar, VfxCot, TxtCan, VfxDat, CmdAgregar, CmdAceptar, CmdCancelar};
  // Chains each control to the next, so Tab runs from "&Nuevo" through the filters and grids to
  // "&Cancelar" in this order.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmAdqCot::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdqCot::CmdNuevo_Click);
  connect(CmdGenerar, &QPushButton::clicked, this, &FrmAdqCot::CmdGenerar_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdqCot::CmdAgregar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdqCot::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdqCot::CmdCancelar_Click);
  // llenando_ is true while "&Nuevo" refills the combos, and clearing or unselecting a combo
  // reports index -1; neither case runs the handler.
  connect(CboFin, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!llenando_ && i >= 0) CboFin_Click();
  });
  connect(CboCla, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!llenando_ && i >= 0) CboCla_Click();
  });
  connect(DtpFch, &QDateEdit::dateChanged, this, [this] { ValidarFechaRegistro(*DtpFch); });
  // Going to the programme before a source is chosen gives the empty-source warning at once.
  AlEvento(CboPrg, QEvent::FocusIn, [this] {
    if (CboFin->currentText().isEmpty())
      ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
  });
  // Enter moves along the filters, past the date.
  AlPresionarTecla(CboFin, Qt::Key_Return, pg::PasarFoco(CboPrg, CboTip));
  AlPresionarTecla(CboPrg, Qt::Key_Return, pg::PasarFoco(CboTip));
  AlPresionarTecla(DtpFch, Qt::Key_Return, pg::PasarFoco(CboTip));
  AlPresionarTecla(CboTip, Qt::Key_Return, pg::PasarFoco(CboSum));
  AlPresionarTecla(CboSum, Qt::Key_Return, pg::PasarFoco(CboCla, CmdGenerar));
  AlPresionarTecla(CboCla, Qt::Key_Return, pg::PasarFoco(CmdGenerar));
  // F5 on "&Nuevo" or "&Cancelar" opens the saved request's report; MostrarEnReporte does nothing
  // before a save.
  AlPresionarTecla(CmdNuevo, Qt::Key_F5, [this] { MostrarEnReporte(); });
  AlPresionarTecla(CmdCancelar, Qt::Key_F5, [this] { MostrarEnReporte(); });

  // The request grid.
  AlEvento(VfxCot, QEvent::FocusIn, [this] {
    // A yellow selection means a quantity entry is open; coming back to the request grid abandons
    // it.
    if (VfxCot->BackColorSel() == colores::Amarillo) CancelarRegistroCantidad();
    SeleccionarPrimeraFila(*VfxCot);
  });
  connect(VfxCot, &QAbstractItemView::doubleClicked, this, [this] { MostrarDatosSuministro(); });
  AlPresionarTecla(VfxCot, Qt::Key_Return, [this] {
    // Enter opens the figures only while the selection colour is GrisClaro; with yellow or any
    // other colour it does nothing.
    if (VfxCot->BackColorSel() == colores::GrisClaro) MostrarDatosSuministro();
  });
  AlPresionarTecla(VfxCot, Qt::Key_Delete, [this] { QuitarSuministroSolicitado(); });
  AlPresionarTecla(VfxCot, Qt::Key_F5, [this] { ExportarGrillaExcel(*VfxCot, windowTitle()); });
  // The filter catches right clicks on both grids' viewports and shows their menus in eventFilter.
  VfxCot->viewport()->installEventFilter(this);

  // The data grid.
  AlEvento(VfxDat, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxDat); });
  // The data grid's highlight is dropped as soon as it loses focus.
  AlEvento(VfxDat, QEvent::FocusOut, [this] { ColorearGrillaNormal(*VfxDat); });
  connect(VfxDat, &QAbstractItemView::doubleClicked, this, [this] { MostrarGrafica(); });
  AlPresionarTecla(VfxDat, Qt::Key_Return, [this] { MostrarGrafica(); });
  AlPresionarTecla(VfxDat, Qt::Key_Escape, [this] { CancelarRegistroCantidad(); });
  AlPresionarTecla(VfxDat, Qt::Key_F2, [this] {
    if (TxtCan->isEnabled()) TxtCan->setFocus();
  });
  // F5 exports even an abandoned entry's empty grid.
  AlPresionarTecla(VfxDat, Qt::Key_F5, [this] {
    if (TxtCan->isEnabled()) TxtCan->setFocus();
    ExportarGrillaExcel(*VfxDat, windowTitle());
  });
  VfxDat->viewport()->installEventFilter(this);

  // The quantity and the add button.
  connect(TxtCan, &QLineEdit::textChanged, this,
          [this] { TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCan->text())); });
  AlEvento(TxtCan, QEvent::FocusIn, [this] { SeleccionarTextoCompleto(TxtCan); });
  AlPresionarTecla(TxtCan, Qt::Key_Return, [this] { CmdAgregar->setFocus(); });
  for (int tecla : {int(Qt::Key_Escape), int(Qt::Key_Up), int(Qt::Key_Down)})
    AlPresionarTecla(TxtCan, tecla, [this] { CancelarRegistroCantidad(); });
  AlPresionarTecla(TxtCan, Qt::Key_F2, [this] {
    if (VfxDat->isEnabled()) VfxDat->setFocus();
  });
  AlPresionarTecla(CmdAgregar, Qt::Key_Escape, [this] { CancelarRegistroCantidad(); });
  AlPresionarTecla(CmdAgregar, Qt::Key_Delete, [this] {
    // Delete on the add button removes the row only while an entry is open.
    if (VfxCot->BackColorSel() == colores::Amarillo) QuitarSuministroSolicitado();
  });
  AlEvento(TxtPro, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtPro, QStringLiteral("CostoPro")); });
  AlEvento(TxtSge, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtSge, QStringLiteral("Saldo")); });
}

void FrmAdqCot::ConfigurarGrillaSolicitud() {
  TitularGrilla(*VfxCot, pg::kColumnasCotizacion,
                {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                 QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"),
                 QStringLiteral("Cantidad Sol."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
  // The SelId column is 0 wide: hidden, yet it holds the id MostrarDatosSuministro and the save
  // read from each row.
  DimensionarGrilla(*VfxCot, pg::kColumnasCotizacion, {0, 900, 4250, 3000, 3000, 1200, 1000, 1400});
}

void FrmAdqCot::ConfigurarGrillaDatos() {
  TitularGrilla(*VfxDat, 4,
                {QString(), QStringLiteral("Consumo Promedio Mensual (CPM)"),
                 QStringLiteral("Meses de Existencia Disponible (MED)"), QStringLiteral("Cantidad a Solicitar")});
  // Column 0 holds the row labels of the figures.
  VfxDat->SetFixedCols(1);
  DimensionarGrilla(*VfxDat, 4, {3000, 2800, 3000, 1650});
  VfxDat->SetColAlignment(0, 7);
  for (int c = 1; c <= 3; ++c) VfxDat->SetColAlignment(c, 4);
}

QList<QWidget*> FrmAdqCot::Filtros() const { return {CboFin, CboPrg, CboTip, CboSum, CboCla}; }

QList<QLineEdit*> FrmAdqCot::DatosSuministro() const {
  return {TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl};
}

void FrmAdqCot::ColorearFiltros(ColorVb color) {
  for (QWidget* filtro : Filtros()) PintarFondo(filtro, color);
}

void FrmAdqCot::ColorearTotales(ColorVb color) {
  for (QWidget* caja : {TxtNro, TxtSol, TxtTot}) PintarFondo(caja, color);
}

void FrmAdqCot::ColorearDatosSuministro(ColorVb color) {
  for (QLineEdit* caja : DatosSuministro()) PintarFondo(caja, color);
}

void FrmAdqCot::LimpiarDatosSuministro() {
  for (QLineEdit* caja : DatosSuministro()) caja->clear();
  TxtPro->setEnabled(false);
  TxtSge->setEnabled(false);
}

void FrmAdqCot::LimpiarFiltros() {
  for (QComboBox* combo : {CboFin, CboPrg, CboTip, CboSum, CboCla}) combo->clear();
  DtpFch->setDate(QDate::currentDate());
}

void FrmAdqCot::HabilitarFiltros(bool habilitar) {
  for (QWidget* filtro : Filtros()) filtro->setEnabled(habilitar);
  DtpFch->setEnabled(habilitar);
}

int FrmAdqCot::ContarSuministrosSolicitados() const { return pg::ContarSuministrosSolicitados(*VfxCot->Modelo()); }

void FrmAdqCot::ActualizarTotales() {
  // Requested rows over all data rows, the header left out: 3 rows with a quantity out of 40 reads
  // "3/40".
  TxtSol->setText(QStringLiteral("%1/%2").arg(ContarSuministrosSolicitados()).arg(VfxCot->Rows() - 1));
  TxtTot->setText(SumarColumnaGrilla(*VfxCot, pg::kColCotTotal));
}

// ---- Load, "&Nuevo", "&Cancelar" ------------------------------------------------------------------------

void FrmAdqCot::Form_Load() {
  // Keeps the menu option that opened this window; "&Nuevo" puts it back in the shared
  // OpcionActual and "&Aceptar" checks it before saving.
  OpcionVentana = OpcionActual;
  setWindowTitle(QStringLiteral("Adquisición > Solicitud de Cotización"));
  ColorearTotales(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  ColorearDatosSuministro(colores::SombraBoton);
  HabilitarFiltros(false);
  for (Grilla* g : {VfxCot, VfxDat}) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setEnabled(false);
  }
  ColorearGrillaBloqueada(*VfxCot);
  TxtCan->setEnabled(false);
  // The locked state: "&Cancelar" closes the window instead of clearing it.
  VentanaBloqueada = true;
  for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar}) b->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmAdqCot::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // Keeps combo handlers quiet until this method returns, through every clear, load and index
  // change below.
  const QScopedValueRollback<bool> llenado(llenando_, true);
  for (QLineEdit* caja : {TxtNro, TxtSol, TxtTot}) caja->clear();
  LimpiarFiltros();
  LimpiarDatosSuministro();
  LimpiarGrilla(*VfxCot, true);
  ConfigurarGrillaSolicitud();
  // When the number or a combo cannot be loaded the window stays locked, with its boxes and grid
  // already cleared.
  if (!EnBaseLocal([&] {
        // The number is taken now, not at the save, and is shown in TxtNro below.
        NumeroSolicitud = pg::SiguienteNumeroCotizacion();
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
        CargarClasificacionesCombo(*CboCla, kTipoSuministros, false);
      }))
    return;
  CargarOpcionesCombo(*CboTip, 2, {QStringLiteral("Trimestral"), QStringLiteral("Emergencia")}, -1);
  CargarOpcionesCombo(*CboSum, 2, {kListaCpt, kListaSeleccion}, -1);
  TxtNro->setText(QString::number(NumeroSolicitud));
  ColorearTotales(colores::Blanco);
  ColorearFiltros(colores::Blanco);
  ColorearDatosSuministro(colores::SombraBoton);
  ColorearGrillaNormal(*VfxCot);
  VentanaBloqueada = false;
  HabilitarFiltros(true);
  CmdGenerar->setEnabled(true);
  CmdAceptar->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  AgregarOpcionVacia(*CboCla);
  // Leaves source, programme and class unchosen, so "&Generar" asks for the source first.
  for (QComboBox* combo : {CboFin, CboPrg, CboCla}) combo->setCurrentIndex(-1);
}

void FrmAdqCot::CmdCancelar_Click() {
  // A locked window, before "&Nuevo" or after a save, just closes.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Asks only while rows exist and the request is unsaved; after a save "&Aceptar" is disabled and
  // nothing is asked.
  if (VfxCot->Rows() > 1 && CmdAceptar->isEnabled() &&
      !PreguntarUsuario(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
    return;
  for (QLineEdit* caja : {TxtNro, TxtSol, TxtTot}) caja->clear();
  LimpiarFiltros();
  LimpiarDatosSuministro();
  LimpiarGrilla(*VfxDat, false);
  LimpiarGrilla(*VfxCot, false);
  ColorearTotales(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  ColorearDatosSuministro(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxCot);
  for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar, CmdNuevo}) PintarFondo(b, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  HabilitarFiltros(false);
  TxtCan->setEnabled(false);
  VfxDat->setEnabled(false);
  VfxCot->setEnabled(false);
  for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar}) b->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdCancelar->setFocus();
}

// ---- Filters ----------------------------------------------------------------------------------------

void FrmAdqCot::CboFin_Click() { HabilitarProgramaFuente(*CboFin, *CboPrg); }

// Marks the class as soon as it is chosen; "&Generar" marks it again right before loading the
// list.
void FrmAdqCot::CboCla_Click() { pg::MarcarClaseElegida(*CboCla); }

// ---- "&Generar" -----------------------------------------------------------------------------------------

void FrmAdqCot::CmdGenerar_Click() {
  PintarFondo(CmdGenerar, colores::CaraBoton);
  // Each check shows its own message and stops at the first one that fails, in the filters' order.
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccionar el tipo de solicitud."))) return;
  if (ValidarComboVacio(*CboSum, QStringLiteral("Seleccionar la lista de suministros."))) return;

  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Generando...");
  FrmOtrPrg::Pausar(100, 45);
  // What the request is generated for, kept by the window from now on.
  FuenteSolicitud = CboFin->currentData().toInt();
  // 0 when no programme is chosen.
  ProgramaSolicitud = CboPrg->currentText().isEmpty() ? 0 : CboPrg->currentData().toInt();
  const pg::TipoClase clase = pg::TipoEntradaClase(*CboCla);
  const long long dato = CboCla->currentData().toLongLong();
  const QString lista = CboSum->currentText();
  // Marking and listing share one local connection; any database error leaves `hecho` false and
  // the grid unloaded.
  const ResultadoBase hecho = EnBaseLocal([&] {
    // The marks of the entry shown, rebuilt right before the list.
    if (clase != pg::TipoClase::Ninguna) pg::MarcarClase(clase, dato);
    const bool conClase = clase != pg::TipoClase::Ninguna;
    // A list text other than the two known ones loads nothing and still goes on to lock the
    // filters.
    if (lista == kListaCpt)
      pg::CargarListaCpt(*VfxCot, FuenteSolicitud, ProgramaSolicitud, conClase);
    else if (lista == kListaSeleccion)
      pg::CargarListaSeleccion(*VfxCot, conClase);
  });
  progreso.Cerrar();
  // On failure the filters stay open so the user can try again.
  if (!hecho) return;
  FrmOtrPrg::Pausar(Ritmo(NumeroRegistros), 45);
  ActualizarTotales();
  // The total box starts empty rather than showing the sum of a grid with no quantities yet.
  TxtTot->clear();
  HabilitarFiltros(false);
  CmdGenerar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  CmdAceptar->setEnabled(true);
  VfxCot->setEnabled(true);
  progreso.Cerrar();
  ProgresoMaximo = Ritmo(NumeroRegistros);
  ProgresoCierre = 30;
  // A modal progress at the pace of NumeroRegistros; per Ritmo, its own timer ends it.
  progreso.exec();
  SeleccionarPrimeraFila(*VfxCot);
  VfxCot->setFocus();
}

// ---- Figures and the quantity entry -----------------------------------------------------------------------

void FrmAdqCot::MostrarDatosSuministro() {
  // Needs a data row selected; row 0 is the header.
  if (VfxCot->Rows() <= 1 || VfxCot->Row() < 1) return;
  ColorearGrillaNormal(*VfxDat);
  // The figures are rebuilt for each entry, so nothing of the previous supply remains.
  LimpiarGrilla(*VfxDat, true);
  ConfigurarGrillaDatos();
  ColorearDatosSuministro(colores::Blanco);
  const int fila = VfxCot->Row();
  SuministroActual = VfxCot->TextMatrix(fila, pg::kColCotSelId).toInt();
  TxtMax->setText(NivelMaximoStock);
  // The row's current quantity, if any, is shown for editing; "&Agregar" overwrites it.
  TxtCan->setText(VfxCot->TextMatrix(fila, pg::kColCantidad));
  QString rechazo;
  const ResultadoBase hecho = EnBaseLocal([&] {
    TxtRef->setText(ObtenerCostoReferencial(SuministroActual, false));
    TxtPro->setText(ObtenerCostoPromedioLotes(SuministroActual, false));
    TxtSge->setText(QString::number(ObtenerSaldoSuministro(SuministroActual, false)));
    // Only this balance's failure is caught here; it ends the lambda early, so the figures are not
    // loaded and the entry stays shut.
    try {
      TxtSfu->setText(
          QString::number(ObtenerSaldoInformeAnterior(SuministroActual, FuenteSolicitud, ProgramaSolicitud)));
    } catch (const std::invalid_argument&) {
      // No working year or a source without its own balance: no figures
      // to decide on.
      rechazo = QStringLiteral("No se pudo obtener el saldo del suministro en la fuente de reposición.");
      return;
    }
    const pg::FigurasSuministro figuras = pg::CargarFigurasSuministro(
        SuministroActual, FuenteSolicitud, ProgramaSolicitud, TxtSfu->text(), TxtMax->text());
    for (const pg::FilaFiguras& f : figuras)
      VfxDat->AddItem(QStringList{f.etiqueta, f.cpm, f.med, f.cantidad}.join(QLatin1Char('\t')));
    TxtUni->setText(pg::CostoUnitarioSolicitud(TxtRef->text(), TxtPro->text()));
    TxtTtl->setText(CalcularCostoTotal(TxtCan->text(), TxtUni->text()));
    // Colours the MED column of the figures.
    ColorearNivelesStockCotizacion(*VfxDat, 2);
    if (OpcionCosto == 1) MostrarCostoSuministro(TxtPro, SuministroActual, QStringLiteral("Promedio"), false);
    if (OpcionDisponible == 1) MostrarConsumoSuministro(TxtSge, SuministroActual, false);
  });
  // A database error and a refused balance both close the entry; only the refusal shows a warning
  // of its own here.
  if (!hecho || !rechazo.isEmpty()) {
    // The entry does not open.
    CerrarEntrada();
    if (!rechazo.isEmpty()) MostrarAdvertencia(rechazo);
    VfxCot->setFocus();
    return;
  }
  // Yellow marks the open entry, the state the grid's FocusIn and the add button's Delete test
  // for.
  ResaltarSeleccionAmarillo(*VfxCot);
  TxtCan->setEnabled(true);
  CmdAgregar->setEnabled(true);
  VfxDat->setEnabled(true);
  TxtCan->setFocus();
}

// Leaves the row's quantity as it was.
void FrmAdqCot::CerrarEntrada() {
  LimpiarGrilla(*VfxDat, false);
  LimpiarDatosSuministro();
  ColorearDatosSuministro(colores::SombraBoton);
  ColorearGrillaNormal(*VfxCot);
  SeleccionarPrimeraFila(*VfxCot);
  TxtCan->setEnabled(false);
  CmdAgregar->setEnabled(false);
}

void FrmAdqCot::CancelarRegistroCantidad() {
  // Nothing to cancel when the grid has no rows at all.
  if (VfxCot->Rows() == 0) return;
  CerrarEntrada();
  VfxCot->setFocus();
}

void FrmAdqCot::QuitarSuministroSolicitado() {
  if (VfxCot->Rows() <= 1) return;
  // Red marks the row while the question is up.
  ResaltarSeleccionRojo(*VfxCot);
  const int fila = VfxCot->Row();
  // The header row gets no question.
  if (fila >= 1 &&
      PreguntarUsuario(
          QStringLiteral("¿Desea eliminar (%1) de la grilla?").arg(VfxCot->TextMatrix(fila, pg::kColCotSuministro)),
          QStringLiteral("Que"))) {
    VfxCot->RemoveItem(fila);
    ActualizarTotales();
  }
  // The entry under way, if any, is closed either way.
  CerrarEntrada();
  VfxCot->setFocus();
}

void FrmAdqCot::CmdAgregar_Click() {
  PintarFondo(CmdAgregar, colores::CaraBoton);
  RestaurarColorTexto(TxtCan);
  if (ValidarTextoVacio(TxtCan, QStringLiteral("Registrar la cantidad."))) return;
  const int fila = VfxCot->Row();
  if (fila < 1) return;
  // A quantity of exactly "0" empties the three cells, taking the supply off the request.
  if (TxtCan->text() != QStringLiteral("0")) {
    VfxCot->SetTextMatrix(fila, pg::kColCantidad, TxtCan->text());
    // Unit cost and total are stored as TextoReal renders their numeric values, not as the boxes
    // show them.
    VfxCot->SetTextMatrix(fila, pg::kColUnitario, TextoReal(ValorNumerico(TxtUni->text())));
    VfxCot->SetTextMatrix(fila, pg::kColCotTotal, TextoReal(ValorNumerico(TxtTtl->text())));
  } else {
    for (int c : {pg::kColCantidad, pg::kColUnitario, pg::kColCotTotal}) VfxCot->SetTextMatrix(fila, c, {});
  }
  const bool solicitado = !VfxCot->TextMatrix(fila, pg::kColCantidad).isEmpty();
  // The code cell turns blue for a requested row and back to colour 0 for one taken off.
  ColorearCeldaGrilla(*VfxCot, pg::kColCotCodigo, fila, solicitado ? kAzulSolicitado : ColorVb(0), false);
  ActualizarTotales();
  CerrarEntrada();
  VfxDat->setEnabled(false);
  // Moves to the next row for the next entry; on the last data row it stays put.
  VfxCot->SetRow(fila < VfxCot->Rows() - 1 ? fila + 1 : fila);
  VfxCot->setFocus();
}

void FrmAdqCot::MostrarGrafica() {
  // Nothing opens before an entry has set SuministroActual.
  if (SuministroActual > 0) pg::MostrarGraficaSuministro(this, SuministroActual, FuenteSolicitud, ProgramaSolicitud);
}

bool FrmAdqCot::eventFilter(QObject* objeto, QEvent* evento) {
  // Only right clicks on the two grids' viewports are handled here; every other event goes to the
  // base class.
  if (evento->type() != QEvent::ContextMenu || (objeto != VfxCot->viewport() && objeto != VfxDat->viewport()))
    return VentanaTrabajo::eventFilter(objeto, evento);
  const QPoint posicion = static_cast<QContextMenuEvent*>(evento)->globalPos();
  if (objeto == VfxCot->viewport()) {
    pg::MostrarMenuGrillaCon(*VfxCot, posicion,
                             {{3, QStringLiteral("UnColor")}, {4, QStringLiteral("Azul: (Suministro Programado)")}});
  } else {
    // The legend of the months of stock, and the chart from any column.
    pg::MostrarMenuGrillaCon(*VfxDat, posicion,
                             {{3, QStringLiteral("TresColores")},
                              {4, QStringLiteral("Blanco: (MED Adecuado)")},
                              {5, QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)")},
                              {6, QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)")},
                              {11, QStringLiteral("DobleClic")},
                              {12, QStringLiteral("UnaColumna")},
                              {13, QStringLiteral("Cualquiera")}});
  }
  // True consumes the right click, so no other handler sees it.
  return true;
}

// ---- "&Aceptar" and the report ----------------------------------------------------------------------------

void FrmAdqCot::CmdAceptar_Click() {
  for (QComboBox* combo : {CboFin, CboPrg, CboTip, CboSum, CboCla}) RestaurarColorCombo(*combo);
  for (QPushButton* b : {CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  // Checks run in this order and stop at the first failure, each moving the focus where the user
  // can act.
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccione el tipo de solicitud."))) return;
  if (ValidarComboVacio(*CboSum, QStringLiteral("Seleccionar la lista de suministros."))) return;
  // "&Generar" still enabled means the list was never generated.
  if (CmdGenerar->isEnabled()) {
    MostrarAdvertencia(QStringLiteral("Falta generar información para la solicitud."));
    CmdGenerar->setFocus();
    return;
  }
  if (VfxCot->Rows() <= 1) {
    MostrarAdvertencia(QStringLiteral("No hay suministros registrados."));
    if (CboFin->isEnabled()) {
      CboFin->setFocus();
    } else if (CmdAceptar->isEnabled()) {
      PintarFondo(CmdAceptar, colores::Amarillo);
      CmdAceptar->setFocus();
    }
    return;
  }
  // The add button is enabled only while an entry is open.
  if (CmdAgregar->isEnabled()) {
    MostrarAdvertencia(QStringLiteral(
        "¡Hay un suministro en proceso de registro de cantidad requerida!\r\rRegistre la cantidad y presiones el "
        "botón agregar o presione (ESCAPE) para cancelarlo."));
    if (TxtCan->isEnabled())
      TxtCan->setFocus();
    else
      CmdAgregar->setFocus();
    return;
  }
  if (ContarSuministrosSolicitados() == 0) {
    MostrarAdvertencia(QStringLiteral("No hay suministros solicitados."));
    if (CboFin->isEnabled())
      CboFin->setFocus();
    else if (VfxCot->isEnabled())
      VfxCot->setFocus();
    return;
  }
  // Saves only when the window was opened for the "AdqCot" option.
  if (OpcionVentana != QStringLiteral("AdqCot")) {
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  if (!PreguntarUsuario(
          QStringLiteral("¿Desea guardar los registros de la solicitud de cotización Nº: %1?").arg(TxtNro->text()),
          QStringLiteral("Que"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  pg::CabeceraCotizacion cabecera;
  // Source and programme come from the window's state fixed at "&Generar", not from the combos'
  // current texts.
  cabecera.numero = NumeroSolicitud;
  cabecera.fuente = FuenteSolicitud;
  cabecera.programa = ProgramaSolicitud;
  cabecera.tipo = CboTip->currentText();
  cabecera.lista = CboSum->currentText();
  cabecera.solicitados = TxtSol->text();
  // The separator and the empty entry mean no class ("0").
  cabecera.clasificacion = pg::TipoEntradaClase(*CboCla) == pg::TipoClase::Ninguna ? QString() : CboCla->currentText();
  // The saved date is the day of the save, not the date box.
  cabecera.fecha = QDate::currentDate();
  {
    GuardadoVentana guardado(this);
    // Guard returns false when the save fails, and the window stays as it was, editable.
    if (!guardado.Guardar([&] { pg::GuardarCotizacion(cabecera, *VfxCot->Modelo()); },
                          QStringLiteral("No se guardó la solicitud de cotización Nº: %1.").arg(TxtNro->text())))
      return;
  }
  // From here the window is locked in its saved state; Cian on the grid lets F5 open the report.
  QuitarColoresGrilla(*VfxCot);
  ColorearTotales(colores::Cian);
  ColorearFiltros(colores::Cian);
  ColorearDatosSuministro(colores::Cian);
  ColorearGrillaSeleccion(*VfxCot);
  VentanaBloqueada = true;
  HabilitarFiltros(false);
  TxtCan->setEnabled(false);
  VfxDat->setEnabled(false);
  VfxCot->setEnabled(false);
  for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar}) b->setEnabled(false);
  CmdNuevo->setEnabled(true);
  MostrarInformacion(QStringLiteral("Los registros de la solicitud de cotización Nº: %1 se guardaron correctamente.")
                         .arg(TxtNro->text()));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmAdqCot::MostrarEnReporte() {
  // The report opens only for a saved request, shown in Cian.
  if (VfxCot->BackColorSel() != colores::Cian) return;
  FrmAdqRep::MostrarGuardado(OpcionVentana, TxtNro->text().toLongLong(), CboFin->currentText(), CboPrg->currentText(),
                             DtpFch->date().toString(QStringLiteral("dd/MM/yyyy")), CboTip->currentText(),
                             CboSum->currentText(), TxtSol->text(), CboCla->currentText());
}
