/*
 * Lets the user build a programming of supplies from their historical consumption, save it, and
 * hand the saved result to the report window. The window opens locked, with only "&Nuevo" active.
 * "&Nuevo" takes the next programming number and fills the filters from the local database, with
 * llenando_ muting the combo signals meanwhile. "&Generar" reads the filters once, loads the
 * supply list, its average cost and twelve months of consumption, then computes averages and
 * totals while pacing a progress dialog between stages. On the grid, an increment combo or an
 * observation box is laid over the current cell, and Delete removes rows. "&Aceptar" saves the
 * header and grid and turns the look cyan, which F5 later checks before handing the programming to
 * FrmProRep.
 */
#include "programacion/FrmProCon.h"

#include <QScopedValueRollback>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

#include "datos/Globales.h"
#include "datos/GeneralCombos.h"
#include "datos/Sql.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "programacion/FiltrosProgramacion.h"
#include "programacion/FrmProRep.h"
#include "programacion/Programacion.h"

namespace pg = programacion;

namespace {

// The code cell of a supply that holds a programmed quantity.
constexpr ColorVb kAzulProgramado = 0xC07000;

// Fixed window size in twips, converted to pixels by Pixeles in CrearControles.
constexpr int kAncho = 15225;
constexpr int kAlto = 9300;

// Classification type passed to CargarClasificacionesCombo when "&Nuevo" fills CboCla.
constexpr int kTipoSuministros = 1;

// The column boxes: columns and their width when shown (twips).
struct Columnas {
  // First grid column toggled by one box (inclusive).
  int primera;
  // Last grid column toggled (inclusive); equal to primera for single-column boxes.
  int ultima;
  // Width restored on each column in the range when its box is checked again.
  int ancho;
};
constexpr Columnas kColSum{pg::kColSuministro, pg::kColSuministro, 2300};
// 1800 twips (not 1700): the title "Forma Farm./Present." needs them in the
// application's font.
constexpr Columnas kColFof{pg::kColForma, pg::kColForma, 1800};
constexpr Columnas kColCon{pg::kColConcentracion, pg::kColConcentracion, 2000};
constexpr Columnas kColCos{pg::kColCosto, pg::kColCosto, 1000};
// The twelve month columns kColMes1 to kColMes1 + 11, each 800 twips, matching the widths in
// TitularGrillaProgramacion.
constexpr Columnas kColMen{pg::kColMes1, pg::kColMes1 + 11, 800};

}  // namespace

// Controls must exist before ConectarControles wires them, and Form_Load runs last so that its
// locked state applies to the finished controls.
FrmProCon::FrmProCon(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmProCon"));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos({TxtNro, TxtPro, TxtTot, VfxCon});
  // Locked, the grid (the empty line it opens with) takes no increment,
  // observation, removal or chart.
  ProtegerGrillaBloqueada(VfxCon);
  Form_Load();
}

// Opens or reuses the single instance of this window.
QWidget* FrmProCon::Abrir() { return AbrirVentanaUnica<FrmProCon>(); }

// ---- Controls ---------------------------------------------------------------------------------------

void FrmProCon::CrearControles() {
  // The number box, source and program combos and the date come from the shared programming
  // builder; this window only keeps pointers to them.
  const pg::FiltrosFuente filtros =
      pg::CrearFiltrosFuente(this, QStringLiteral("Consumo Histórico"), 13210, 110, 1930, 3730);
  TxtNro = filtros.TxtNro;
  CboFin = filtros.CboFin;
  CboPrg = filtros.CboPrg;
  DtpFch = filtros.DtpFch;

  NuevaEtiqueta(this, QStringLiteral("Año:"), LugarTwips(75, 810, 580, 255));
  CboAno = NuevoCombo(this, "CboAno", LugarTwips(675, 780, 1215, 315));
  NuevaEtiqueta(this, QStringLiteral("Periodo:"), LugarTwips(1950, 810, 1000, 255));
  CboPer = NuevoCombo(this, "CboPer", LugarTwips(2970, 780, 2590, 315));
  NuevaEtiqueta(this, QStringLiteral("Clasificación:"), LugarTwips(5650, 810, 1540, 255));
  CboCla = NuevoCombo(this, "CboCla", LugarTwips(7210, 780, 6400, 315));
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(13640, 780, 1500, 315),
                          QStringLiteral("Generar información de consumo histórico."));

  VfxCon = new Grilla(this);
  VfxCon->setObjectName(QStringLiteral("VfxCon"));
  VfxCon->setGeometry(LugarTwips(75, 1170, 15060, 7130));

  NuevaEtiqueta(this, QStringLiteral("Nº de Suministros programados:"), LugarTwips(75, 8375, 3700, 255));
  TxtPro = NuevaCajaLectura(this, "TxtPro", LugarTwips(3810, 8360, 8320, 285));
  TxtPro->setAlignment(Qt::AlignCenter);
  NuevaEtiqueta(this, QStringLiteral("Total:"), LugarTwips(12200, 8375, 700, 255));
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(12920, 8360, 2230, 285));
  TxtTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Each column box starts checked, since every column is shown, and disabled until "&Nuevo" calls
  // HabilitarColumnas(true).
  auto casilla = [this](const char* nombre, const QString& texto, const QRect& lugar, const QString& ayuda) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QLatin1String(nombre));
    c->setGeometry(lugar);
    c->setChecked(true);
    c->setEnabled(false);
    MostrarAyudaColumna(c, ayuda);
    return c;
  };
  ChkSum = casilla("ChkSum", QStringLiteral("Sum"), LugarTwips(140, 8900, 720, 195), QStringLiteral("SUM"));
  ChkFof = casilla("ChkFof", QStringLiteral("For"), LugarTwips(1050, 8900, 720, 195), QStringLiteral("FOF"));
  ChkCon = casilla("ChkCon", QStringLiteral("Con"), LugarTwips(1860, 8900, 735, 195), QStringLiteral("CON"));
  ChkCos = casilla("ChkCos", QStringLiteral("Cos"), LugarTwips(2730, 8900, 735, 195), QStringLiteral("UNI"));
  ChkMen = casilla("ChkMen", QStringLiteral("Men"), LugarTwips(3590, 8900, 735, 195),
                   QStringLiteral("Mostrar/Ocultar Columnas (Consumo Mensual)"));
  for (QCheckBox* c : {ChkSum, ChkFof, ChkCon, ChkCos, ChkMen}) c->setFixedHeight(Pixeles(255));

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                          QStringLiteral("AC1"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);

  // The two editors laid over the grid's cells.
  CboInc = NuevoCombo(this, "CboInc", LugarTwips(0, 0, 900, 315));
  CboInc->hide();
  // The observation text is limited to pg::kLargoObservacion characters, the length the grid
  // column is meant to hold.
  TxtObs = NuevaCaja(this, "TxtObs", pg::kLargoObservacion, TipoFiltro::Texto, LugarTwips(0, 0, 3000, 285));
  TxtObs->hide();

  setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
  // Tab runs from "&Nuevo" through the filters to "&Generar", the grid, "&Aceptar" and
  // "&Cancelar".
  setTabOrder(CmdNuevo, CboFin);
  setTabOrder(CboFin, CboPrg);
  setTabOrder(CboPrg, DtpFch);
  setTabOrder(DtpFch, CboAno);
  setTabOrder(CboAno, CboPer);
  setTabOrder(CboPer, CboCla);
  setTabOrder(CboCla, CmdGenerar);
  setTabOrder(CmdGenerar, VfxCon);
  setTabOrder(VfxCon, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
}

void FrmProCon::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmProCon::CmdNuevo_Click);
  connect(CmdGenerar, &QPushButton::clicked, this, &FrmProCon::CmdGenerar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmProCon::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmProCon::CmdCancelar_Click);
  // A choice of the user (not the filling of the combos) acts.
  connect(CboFin, &QComboBox::currentIndexChanged, this, [this](int i) {
    // i >= 0 skips the -1 that clear() and setCurrentIndex(-1) emit.
    if (!llenando_ && i >= 0) CboFin_Click();
  });
  connect(CboCla, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!llenando_ && i >= 0) CboCla_Click();
  });
  // Every date change is checked as a registration date.
  connect(DtpFch, &QDateEdit::dateChanged, this, [this] { ValidarFechaRegistro(*DtpFch); });

  // Enter moves along the filters.
  AlPresionarTecla(CboFin, Qt::Key_Return, pg::PasarFoco(CboPrg, CboAno));
  AlPresionarTecla(CboPrg, Qt::Key_Return, pg::PasarFoco(CboAno));
  AlPresionarTecla(DtpFch, Qt::Key_Return, pg::PasarFoco(CboAno));
  AlPresionarTecla(CboAno, Qt::Key_Return, pg::PasarFoco(CboPer));
  AlPresionarTecla(CboPer, Qt::Key_Return, pg::PasarFoco(CboCla, CmdGenerar));
  AlPresionarTecla(CboCla, Qt::Key_Return, pg::PasarFoco(CmdGenerar));

  // F5 on "&Nuevo" or "&Cancelar" after a save.
  AlPresionarTecla(CmdNuevo, Qt::Key_F5, [this] { MostrarEnReporte(); });
  AlPresionarTecla(CmdCancelar, Qt::Key_F5, [this] { MostrarEnReporte(); });

  // The grid.
  AlEvento(VfxCon, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxCon); });
  // Row 0 is the title row, so Delete only acts when data rows exist.
  AlPresionarTecla(VfxCon, Qt::Key_Delete, [this] {
    if (VfxCon->Rows() > 1) QuitarSuministroProgramado();
  });
  // Opening by key passes porTecla = true, which clears ListaIncrementoAbierta, so only Return,
  // and not the activated signal, applies a value chosen without opening the list.
  for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_I)})
    AlPresionarTecla(VfxCon, tecla, [this] { ColocarEditor(pg::kColIncremento, true); });
  AlPresionarTecla(VfxCon, Qt::Key_O, [this] { ColocarEditor(pg::kColObservacion, true); });
  // A click on the increment or observation cell opens that editor over it; clicks on other cells
  // call SeleccionarPrimeraFila instead.
  connect(VfxCon, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
    if (VfxCon->Rows() <= 1) return;
    if (indice.column() == pg::kColIncremento || indice.column() == pg::kColObservacion) {
      ColocarEditor(indice.column(), false);
    } else {
      SeleccionarPrimeraFila(*VfxCon);
    }
  });
  // A double click charts the current row's supply.
  connect(VfxCon, &QAbstractItemView::doubleClicked, this, [this] { MostrarGrafica(); });
  // The viewport's context menu and tooltip events are handled in eventFilter.
  VfxCon->viewport()->installEventFilter(this);

  // The increment editor.
  CboInc->view()->installEventFilter(this);
  // Applies only when the popup was really opened and the editor is still shown, then returns to
  // the same row.
  connect(CboInc, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!ListaIncrementoAbierta || !CboInc->isVisible()) return;
    AplicarIncremento();
    VolverAGrilla(false);
  });
  // Return applies the shown value and moves to the next row.
  AlPresionarTecla(CboInc, Qt::Key_Return, [this] {
    AplicarIncremento();
    CerrarEditorIncremento(true);
  });
  AlPresionarTecla(CboInc, Qt::Key_Escape, [this] { CerrarEditorIncremento(false); });
  // Losing focus to its own popup keeps the editor; any other loss resets it to the first entry
  // and hides it without applying anything.
  AlEvento(CboInc, QEvent::FocusOut, [this] {
    if (CboInc->view() && CboInc->view()->isVisible()) return;  // its own list open
    ListaIncrementoAbierta = false;
    CboInc->setCurrentIndex(CboInc->count() > 0 ? 0 : -1);
    CboInc->hide();
  });

  // The observation editor.
  AlPresionarTecla(TxtObs, Qt::Key_Return, [this] { GuardarObservacion(); });
  AlPresionarTecla(TxtObs, Qt::Key_Escape, [this] { VolverAGrilla(false); });
  AlEvento(TxtObs, QEvent::FocusIn, [this] { SeleccionarTextoCompleto(TxtObs); });
  // Losing focus clears the box, so text not confirmed with Return is dropped.
  AlEvento(TxtObs, QEvent::FocusOut, [this] {
    TxtObs->clear();
    TxtObs->hide();
  });

  // The column boxes.
  const QList<std::pair<QCheckBox*, Columnas>> casillas{
      {ChkSum, kColSum}, {ChkFof, kColFof}, {ChkCon, kColCon}, {ChkCos, kColCos}, {ChkMen, kColMen}};
  for (const auto& [casilla, columnas] : casillas) {
    connect(casilla, &QCheckBox::clicked, this, [this, casilla = casilla, columnas = columnas] {
      for (int c = columnas.primera; c <= columnas.ultima; ++c)
        MostrarOcultarColumna(*casilla, *VfxCon, c, columnas.ancho);
    });
  }
}

// 25 titles: six leading columns, twelve months and seven trailing ones, each with its own width.
void FrmProCon::TitularGrillaProgramacion() {
  QStringList titulos{QStringLiteral("SelId"),
                      QStringLiteral("Código"),
                      QStringLiteral("Suministro"),
                      QStringLiteral("Forma Farm./Present."),
                      QStringLiteral("Concent./Unidad de M."),
                      QStringLiteral("Costo/Pro.")};
  // Width 0 hides SelId; kColFof.ancho is reused so the title and its column box agree.
  QList<int> anchos{0, 900, 2300, kColFof.ancho, 2000, 1000};
  for (int m = 1; m <= 12; ++m) {
    titulos << QStringLiteral("Mes %1").arg(m);
    anchos << 800;
  }
  titulos << QStringLiteral("CPM") << QStringLiteral("Total") << QStringLiteral("% de Inc.") << QStringLiteral("Inc")
          << QStringLiteral("Programado") << QStringLiteral("Costo") << QStringLiteral("Observaciones");
  // The "Inc" column also gets width 0 and stays hidden.
  anchos << 800 << 1100 << 900 << 0 << 1100 << 1100 << 3000;
  TitularGrilla(*VfxCon, pg::kColumnasProgramacion, titulos);
  DimensionarGrilla(*VfxCon, pg::kColumnasProgramacion, anchos);
}

// The six filter controls; TxtNro is a total box, not a filter.
QList<QWidget*> FrmProCon::Filtros() const { return {CboFin, CboPrg, DtpFch, CboAno, CboPer, CboCla}; }

void FrmProCon::ColorearFiltros(ColorVb color) {
  for (QWidget* filtro : Filtros()) PintarFondo(filtro, color);
}

void FrmProCon::ColorearTotales(ColorVb color) {
  for (QWidget* caja : {TxtNro, TxtPro, TxtTot}) PintarFondo(caja, color);
}

void FrmProCon::HabilitarFiltros(bool habilitar) {
  for (QWidget* filtro : Filtros()) filtro->setEnabled(habilitar);
}

void FrmProCon::HabilitarColumnas(bool habilitar) {
  for (QCheckBox* c : {ChkSum, ChkFof, ChkCon, ChkCos, ChkMen}) c->setEnabled(habilitar);
}

// CboInc is cleared too, so "&Nuevo" must refill it.
void FrmProCon::LimpiarFiltros() {
  for (QComboBox* combo : {CboFin, CboPrg, CboAno, CboPer, CboCla, CboInc}) combo->clear();
  DtpFch->setDate(QDate::currentDate());
}

// Shows programmed rows over data rows: 3 programmed among 40 data rows (Rows() = 41) gives
// "3/40". The total is the sum of the programmed-cost column.
void FrmProCon::ActualizarTotales() {
  TxtPro->setText(QStringLiteral("%1/%2").arg(ContarSuministrosProgramados()).arg(VfxCon->Rows() - 1));
  TxtTot->setText(SumarColumnaGrilla(*VfxCon, pg::kColCostoProgramado));
}

// ---- Load, "&Nuevo", "&Cancelar" ------------------------------------------------------------------------

void FrmProCon::Form_Load() {
  // Remembers the global option at load; "&Nuevo" puts it back into OpcionActual.
  OpcionVentana = OpcionActual;
  setWindowTitle(QStringLiteral("Programación > Consumo Histórico"));
  ColorearTotales(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  HabilitarFiltros(false);
  // Cells are never edited in place, only through CboInc and TxtObs.
  VfxCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ColorearGrillaBloqueada(*VfxCon);
  // While locked, "&Cancelar" closes the window instead of clearing it.
  VentanaBloqueada = true;
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmProCon::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // llenando_ stays true until this method returns, early return included, so clearing and filling
  // the combos never runs CboFin_Click or CboCla_Click.
  const QScopedValueRollback<bool> llenado(llenando_, true);
  LimpiarFiltros();
  TxtTot->clear();
  LimpiarGrilla(*VfxCon, true);
  TitularGrillaProgramacion();
  // On a database failure, hecho is false and the window keeps its locked state, with filters
  // cleared and the grid titled.
  const ResultadoBase hecho = EnBaseLocal([&] {
    // The number is taken now, shown in TxtNro, and used by "&Aceptar" as the saved number.
    NumeroProgramacion = pg::SiguienteNumeroProgramacion();
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
    CargarClasificacionesCombo(*CboCla, kTipoSuministros, false);
    // The last three working years, newest first.
    CargarComboConsulta(*CboAno, QStringLiteral("Ano"), QStringLiteral("Ano"),
                        QStringLiteral("SELECT a.GesNro AS Ano FROM TblGestion AS a ORDER BY 1 DESC LIMIT 3"), -1);
  });
  if (!hecho) return;
  // An empty year list only warns; the window still opens for editing.
  if (CboAno->count() == 0) MostrarAdvertencia(QStringLiteral("No hay información de consumo."));
  TxtNro->setText(QString::number(NumeroProgramacion));
  CboFin->addItem(QStringLiteral("TODAS"), 0);
  CboPrg->addItem(QStringLiteral("TODOS"), 0);
  CboPer->addItems(pg::Periodos());
  CargarRangoCombo(*CboInc, 0, 300, QStringLiteral("%"), QStringLiteral("%"), true);
  // Nothing is preselected, so each filter must be chosen before "&Generar" passes its checks.
  for (QComboBox* combo : {CboFin, CboPrg, CboAno, CboPer, CboCla, CboInc}) combo->setCurrentIndex(-1);
  TxtPro->setText(QStringLiteral("0/0"));
  ColorearTotales(colores::Blanco);
  ColorearFiltros(colores::Blanco);
  ColorearGrillaNormal(*VfxCon);
  VfxCon->setEnabled(true);
  VentanaBloqueada = false;
  HabilitarFiltros(true);
  HabilitarColumnas(true);
  CmdGenerar->setEnabled(true);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  // The classification combo gets an empty option, then is left without a selection again.
  AgregarOpcionVacia(*CboCla);
  CboCla->setCurrentIndex(-1);
  CboFin->setFocus();
}

void FrmProCon::CmdCancelar_Click() {
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // The question appears only when rows exist and nothing has been saved, since a save disables
  // "&Aceptar".
  if (VfxCon->Rows() > 1 && CmdAceptar->isEnabled() &&
      !PreguntarUsuario(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
    return;
  TxtNro->clear();
  TxtPro->clear();
  TxtTot->clear();
  LimpiarFiltros();
  LimpiarGrilla(*VfxCon, false);
  ColorearTotales(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxCon);
  for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo}) PintarFondo(b, colores::CaraBoton);
  // Yellow marks "&Cancelar" as the button that receives focus next.
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  HabilitarFiltros(false);
  HabilitarColumnas(false);
  VfxCon->setEnabled(false);
  CboInc->hide();
  TxtObs->hide();
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdCancelar->setFocus();
}

// ---- Filters ----------------------------------------------------------------------------------------

void FrmProCon::CboFin_Click() { HabilitarProgramaFuente(*CboFin, *CboPrg); }

// True when the classification entry maps to a class other than Ninguna.
bool FrmProCon::HayClaseElegida() const { return pg::TipoEntradaClase(*CboCla) != pg::TipoClase::Ninguna; }

void FrmProCon::CboCla_Click() { pg::MarcarClaseElegida(*CboCla); }

// ---- "&Generar" -----------------------------------------------------------------------------------------

void FrmProCon::CmdGenerar_Click() {
  // Filter backgrounds are reset first; each check below returns true when it rejected its filter,
  // which stops the generation.
  for (QWidget* filtro : {static_cast<QWidget*>(CboFin), static_cast<QWidget*>(CboPrg), static_cast<QWidget*>(CboAno),
                          static_cast<QWidget*>(CboPer), static_cast<QWidget*>(CboCla)})
    PintarFondo(filtro, colores::Blanco);
  PintarFondo(CmdGenerar, colores::CaraBoton);
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  if (ValidarComboVacio(*CboAno, QStringLiteral("Seleccionar el año."))) return;
  if (ValidarComboVacio(*CboPer, QStringLiteral("Seleccionar el periodo."))) return;

  // What the generation reads, taken once from the filters.
  const int fuente = CboFin->currentIndex() + 1;
  const int programa =
      fuente == pg::kFuenteP && CboPrg->currentText() != QStringLiteral("TODOS") ? CboPrg->currentData().toInt() : 0;
  const int anio = CboAno->currentText().toInt();
  // The period is its position in the list; MesDelPeriodo turns it, the year and a month number
  // into the month to read.
  const int periodo = CboPer->currentIndex();
  const pg::TipoClase clase = pg::TipoEntradaClase(*CboCla);
  // The data behind the chosen classification, used with its class to rebuild the marks.
  const long long dato = CboCla->currentData().toLongLong();

  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Generando...");
  // Each stage below closes the previous progress showing and starts a new one with
  // FrmOtrPrg::Pausar.
  FrmOtrPrg::Pausar(100, 5);
  // The pace of a modal showing: a task of 1 would start no timer and the
  // showing would never end, so a grid of the title row alone paces as 2.
  auto filas = [this] { return std::max(2, VfxCon->Rows()); };
  const ResultadoBase hecho = EnBaseLocal([&] {
    // The marks of the entry shown, rebuilt right before the list, so that
    // the list is that entry's whatever another window marked since.
    if (clase != pg::TipoClase::Ninguna) pg::MarcarClase(clase, dato);
    // When a class is chosen, the list is limited by the marks just rebuilt.
    pg::CargarListaSuministros(*VfxCon, clase != pg::TipoClase::Ninguna);
    progreso.Cerrar();
    FrmOtrPrg::Pausar(filas(), 5);
    // Average cost is read only when the list produced data rows.
    if (VfxCon->Rows() > 1) pg::CargarCostoPromedio(*VfxCon->Modelo());
    progreso.Cerrar();
    FrmOtrPrg::Pausar(filas(), 10);
    // With no data rows, this returns from the lambda only, so hecho stays true and the
    // computations below still run on an empty grid.
    if (VfxCon->Rows() < 2) return;
    for (int mes = 1; mes <= 12; ++mes) {
      // Month mes goes to column kColMes1 + mes - 1; month 3 lands in kColMes1 + 2.
      pg::CargarConsumoMensual(*VfxCon->Modelo(), pg::MesDelPeriodo(periodo, anio, mes), fuente, programa,
                               pg::kColMes1 + mes - 1);
      // The progress restarts after months 2, 4, 6, 8 and 10; after month 12 the stage ends
      // without a restart.
      if (mes % 2 == 0 && mes < 12) {
        progreso.Cerrar();
        FrmOtrPrg::Pausar(filas(), 10);
      }
    }
  });
  // Closed whether or not the database step succeeded.
  progreso.Cerrar();
  if (!hecho) return;
  FrmOtrPrg::Pausar(filas(), 5);
  // Averages and then totals are computed from the monthly columns just loaded.
  pg::CalcularConsumoPromedio(*VfxCon->Modelo());
  progreso.Cerrar();
  FrmOtrPrg::Pausar(filas(), 5);
  pg::CalcularConsumoTotal(*VfxCon->Modelo());
  progreso.Cerrar();
  FrmOtrPrg::Pausar(filas(), 10);
  TxtPro->setText(QStringLiteral("%1/%2").arg(ContarSuministrosProgramados()).arg(VfxCon->Rows() - 1));
  // Filters are locked so the saved header matches what was generated; only "&Aceptar" moves on.
  HabilitarFiltros(false);
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  VfxCon->setEnabled(true);
  progreso.Cerrar();
  // The final modal showing is sized by the row count and blocks until it closes.
  ProgresoMaximo = filas();
  ProgresoCierre = 30;
  progreso.exec();
  SeleccionarPrimeraFila(*VfxCon);
  VfxCon->setFocus();
}

// ---- The grid ---------------------------------------------------------------------------------------------

int FrmProCon::ContarSuministrosProgramados() const { return pg::ContarSuministrosProgramados(*VfxCon->Modelo()); }

// Walks up from the last data row so removals keep the remaining indices valid. Every row whose
// CPM is "0" goes after a single question, asked before the first removal, and a refusal removes
// nothing. Example: CPM "0" in rows 2 and 4 gives one question, then row 4 and row 2 are removed.
// With no such row, only the selected row is offered, highlighted red.
void FrmProCon::QuitarSuministroProgramado() {
  bool quitados = false;
  for (int fila = VfxCon->Rows() - 1; fila >= 1; --fila) {
    if (VfxCon->TextMatrix(fila, pg::kColCpm) != QStringLiteral("0")) continue;
    if (!quitados && !PreguntarUsuario(QStringLiteral("¿Desea eliminar todos los suministros sin consumo histórico?"),
                                       QStringLiteral("Que"))) {
      VfxCon->setFocus();
      return;
    }
    quitados = true;
    VfxCon->RemoveItem(fila);
  }
  if (!quitados) {
    ResaltarSeleccionRojo(*VfxCon);
    const int fila = VfxCon->Row();
    if (fila >= 1 &&
        PreguntarUsuario(QStringLiteral("¿Desea eliminar el suministro (%1, %2, %3)?")
                             .arg(VfxCon->TextMatrix(fila, pg::kColSuministro), VfxCon->TextMatrix(fila, pg::kColForma),
                                  VfxCon->TextMatrix(fila, pg::kColConcentracion)),
                         QStringLiteral("Que")))
      VfxCon->RemoveItem(fila);
  }
  SeleccionarPrimeraFila(*VfxCon);
  ActualizarTotales();
  // An emptied grid sends focus to "&Cancelar", the only useful next step.
  if (VfxCon->Rows() <= 1)
    CmdCancelar->setFocus();
  else
    VfxCon->setFocus();
}

// Editors are children of the window, so the cell's viewport corner is mapped into window
// coordinates. Only one editor is visible at a time.
void FrmProCon::ColocarEditor(int columna, bool porTecla) {
  if (VfxCon->Rows() <= 1 || !VfxCon->isEnabled()) return;
  const int fila = VfxCon->Row();
  if (fila < 1) return;
  VfxCon->SetCol(columna);
  const QRect celda = VfxCon->visualRect(VfxCon->model()->index(fila, columna));
  const QPoint esquina = VfxCon->viewport()->mapTo(this, celda.topLeft());
  if (columna == pg::kColIncremento) {
    if (porTecla) ListaIncrementoAbierta = false;
    TxtObs->hide();
    // The combo takes the cell's width but keeps its own height.
    CboInc->setGeometry(QRect(esquina, QSize(celda.width(), CboInc->height())));
    CboInc->show();
    CboInc->raise();
    CboInc->setFocus(Qt::OtherFocusReason);
  } else {
    CboInc->hide();
    TxtObs->setGeometry(QRect(esquina, celda.size()));
    TxtObs->setText(VfxCon->TextMatrix(fila, pg::kColObservacion));
    TxtObs->show();
    TxtObs->raise();
    TxtObs->setFocus(Qt::OtherFocusReason);
  }
  ResaltarSeleccionAmarillo(*VfxCon);
}

void FrmProCon::AplicarIncremento() {
  const int fila = VfxCon->Row();
  if (fila < 1) return;
  // No selection gives empty text, which pg::AplicarIncremento receives together with the entry's
  // data.
  const QString texto = CboInc->currentIndex() < 0 ? QString() : CboInc->currentText();
  pg::AplicarIncremento(*VfxCon->Modelo(), fila, texto, CboInc->currentData().toInt());
  // A chosen increment paints the code cell blue; an empty one resets it to color 0.
  ColorearCeldaGrilla(*VfxCon, pg::kColCodigo, fila, texto.isEmpty() ? ColorVb(0) : kAzulProgramado, false);
  ActualizarTotales();
}

// The row is read before SeleccionarPrimeraFila changes the selection. It advances only below the
// last data row: with Rows() = 10, row 8 goes to 9, and row 9 gets no SetRow.
void FrmProCon::VolverAGrilla(bool siguiente) {
  const int fila = VfxCon->Row();
  SeleccionarPrimeraFila(*VfxCon);
  if (siguiente && fila >= 1 && fila < VfxCon->Rows() - 1) VfxCon->SetRow(fila + 1);
  VfxCon->setFocus();
  CboInc->hide();
  TxtObs->hide();
}

void FrmProCon::CerrarEditorIncremento(bool siguiente) {
  // Going back to the empty entry is no choice: the list is not open.
  ListaIncrementoAbierta = false;
  CboInc->setCurrentIndex(CboInc->count() > 0 ? 0 : -1);
  VolverAGrilla(siguiente);
}

void FrmProCon::GuardarObservacion() {
  const int fila = VfxCon->Row();
  // The text is stored only for a data row; the row advances either way.
  if (fila >= 1) VfxCon->SetTextMatrix(fila, pg::kColObservacion, TxtObs->text());
  VolverAGrilla(true);
}

// The tooltip text joins code, supply, form and concentration; it is empty for the title row and
// for -1, the row indexAt gives outside the cells.
QString FrmProCon::AyudaFila(int fila) const {
  if (fila < 1 || fila >= VfxCon->Rows()) return {};
  return QStringList{VfxCon->TextMatrix(fila, pg::kColCodigo), VfxCon->TextMatrix(fila, pg::kColSuministro),
                     VfxCon->TextMatrix(fila, pg::kColForma), VfxCon->TextMatrix(fila, pg::kColConcentracion)}
      .join(QStringLiteral(", "));
}

void FrmProCon::MostrarMenuGrilla(const QPoint& posicion) {
  pg::MostrarMenuGrillaCon(*VfxCon, posicion,
                           {{3, QStringLiteral("UnColor")},
                            {4, QStringLiteral("Azul: (Suministro Programado)")},
                            {11, QStringLiteral("DobleClic")},
                            {12, QStringLiteral("UnaColumna")},
                            {13, QStringLiteral("Cualquiera")}});
}

// The supply id comes from the hidden SelId column. The source is taken from the combo's data, and
// the program is 0 when its combo shows no text.
void FrmProCon::MostrarGrafica() {
  if (VfxCon->Rows() <= 1 || VfxCon->Row() < 1) return;
  const int suministro = VfxCon->TextMatrix(VfxCon->Row(), pg::kColSelId).toInt();
  const int fuente = CboFin->currentIndex() >= 0 ? CboFin->currentData().toInt() : 0;
  const int programa = CboPrg->currentText().isEmpty() ? 0 : CboPrg->currentData().toInt();
  pg::MostrarGraficaSuministro(this, suministro, fuente, programa);
}

bool FrmProCon::eventFilter(QObject* objeto, QEvent* evento) {
  // The popup's Show event is not consumed; it only records that the list was opened.
  if (objeto == CboInc->view() && evento->type() == QEvent::Show) {
    ListaIncrementoAbierta = true;
  } else if (objeto == VfxCon->viewport()) {
    if (evento->type() == QEvent::ContextMenu) {
      MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
      return true;
    }
    if (evento->type() == QEvent::ToolTip) {
      auto* ayuda = static_cast<QHelpEvent*>(evento);
      // An empty text hides any open tooltip, and the event is consumed either way.
      const QString texto = VfxCon->Rows() > 1 ? AyudaFila(VfxCon->indexAt(ayuda->pos()).row()) : QString();
      VfxCon->setToolTip(texto);
      if (texto.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(ayuda->globalPos(), texto, VfxCon);
      return true;
    }
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---- "&Aceptar" and the report ----------------------------------------------------------------------------

void FrmProCon::CmdAceptar_Click() {
  ColorearFiltros(colores::Blanco);
  for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  // "&Generar" still enabled means nothing was generated since "&Nuevo".
  if (CmdGenerar->isEnabled()) {
    MostrarAdvertencia(QStringLiteral("Falta generar esta información."));
    CmdGenerar->setFocus();
    return;
  }
  // With zero programmed rows, the question offers a consumption-only save and uses the "Exc"
  // style.
  const int programados = ContarSuministrosProgramados();
  const QString pregunta =
      programados > 0
          ? QStringLiteral("¿Desea guardar la programación Nº %1?").arg(TxtNro->text())
          : QStringLiteral("No hay suministros programados.\r¿Desea guardar la programación Nº %1 de solo consumos?")
                .arg(TxtNro->text());
  // Refusing leaves everything editable and marks "&Aceptar" yellow.
  if (!PreguntarUsuario(pregunta, programados > 0 ? QStringLiteral("Que") : QStringLiteral("Exc"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus();
    return;
  }
  pg::CabeceraProgramacion cabecera;
  cabecera.numero = NumeroProgramacion;
  cabecera.fuente = CboFin->currentData().toInt();
  // As in the generation, a program is kept only for source kFuenteP.
  cabecera.programa = cabecera.fuente == pg::kFuenteP ? CboPrg->currentData().toInt() : 0;
  // The period is stored as its text, then ", ", then the year text.
  cabecera.periodo = CboPer->currentText() + QStringLiteral(", ") + CboAno->currentText();
  cabecera.programados = TxtPro->text();
  // An empty classification is saved when no class was chosen.
  cabecera.clasificacion = HayClaseElegida() ? CboCla->currentText() : QString();
  cabecera.fecha = QDate::currentDate();
  {
    // GuardadoVentana lives only for this block; on failure, Guardar reports the message and the
    // window stays editable.
    GuardadoVentana guardado(this);
    if (!guardado.Guardar([&] { pg::GuardarProgramacion(cabecera, *VfxCon->Modelo()); },
                          QStringLiteral("No se guardó la programación Nº %1.").arg(TxtNro->text())))
      return;
  }
  ColorearTotales(colores::Cian);
  ColorearFiltros(colores::Cian);
  // The cyan selection colour is the mark MostrarEnReporte checks before handing anything over.
  ColorearGrillaSeleccion(*VfxCon);
  HabilitarColumnas(false);
  VfxCon->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  MostrarInformacion(QStringLiteral("La programación se guardó correctamente."));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmProCon::MostrarEnReporte() {
  // Only the saved look hands the programming over.
  if (VfxCon->BackColorSel() != colores::Cian) return;
  // Hands over the option, number, source and program texts, the period with year, programmed
  // count, classification and today's date as dd/MM/yyyy.
  FrmProRep::MostrarGuardado(OpcionVentana, TxtNro->text().toLongLong(), CboFin->currentText(), CboPrg->currentText(),
                             CboPer->currentText() + QStringLiteral(", ") + CboAno->currentText(), TxtPro->text(),
                             CboCla->currentText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}
