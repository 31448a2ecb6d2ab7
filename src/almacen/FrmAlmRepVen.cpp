/*
 * Shows the active lots with their balances, filtered by months to expiry and by classification,
 * and prints them. The window opens locked. "&Nuevo" fills the three combos and unlocks it.
 * "&Generar" builds the statement from the positions chosen in the month boxes, loads the grid and
 * paints the expiry bands. It also keeps that statement and its texts, which "&Imprimir" later
 * exports on the template. "&Cancelar" either locks the window again and drops the kept
 * generation, or closes it if it is already locked. llenando_ is set while a combo is filled or
 * emptied, so the classification handler reacts only to the user's choices.
 */
#include "almacen/FrmAlmRepVen.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QScopeGuard>

#include "almacen/ReporteVencimientos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "exportar/DisenoAlmRepDoc.h"
#include "exportar/Exportar.h"
#include "interfaz/EstadoCombos.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

const QString kPlantilla = QStringLiteral("\\Reportes\\AlmRepVen.kvx");
const QString kClaveReporte = QStringLiteral("AlmRepVen");
constexpr int kFilaInicial = 10;
// The supplies' classifications and their marks.
constexpr int kTipoSuministros = 1;
const QString kMarcas = QStringLiteral("SUM");
// Index of "Fecha Vto." in kTitulos, counting from 0: Código 0, Suministro 1, Forma 2, Con. 3,
// Lote 4, Fecha Vto. 5.
constexpr int kColumnaVencimiento = 5;

// Also the column count passed to CargarGrilla, so the statement must yield these seven columns in
// this order, and each title needs a width in kAnchos.
const QStringList kTitulos{QStringLiteral("Código"),     QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                           QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                           QStringLiteral("Cantidad")};
const QList<int> kAnchos{900, 5000, 2850, 2500, 1500, 1000, 1000};

// The window's fixed width in twips; the grid's left edge plus its width lies inside it.
constexpr int kAncho = 15210;

}  // namespace

// Form_Load runs last, once every control exists and is connected, so the window starts locked.
FrmAlmRepVen::FrmAlmRepVen(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAlmRepVen"));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarAyudaCeldas(VfxVen);
  Form_Load();
}

QWidget* FrmAlmRepVen::Abrir() { return AbrirVentanaUnica<FrmAlmRepVen>(); }

QList<QComboBox*> FrmAlmRepVen::Combos() const { return {CboMe1, CboMe2, CboCla}; }

// ---- Controls ---------------------------------------------------------------------------------------

void FrmAlmRepVen::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Meses:"), LugarTwips(120, 480, 900, 255));
  CboMe1 = NuevoCombo(this, "CboMe1", LugarTwips(1080, 450, 1720, 315));
  CboMe2 = NuevoCombo(this, "CboMe2", LugarTwips(2820, 450, 1720, 315));
  NuevaEtiqueta(this, QStringLiteral("Clasificación:"), LugarTwips(4700, 480, 1450, 255));
  CboCla = NuevoCombo(this, "CboCla", LugarTwips(6190, 450, 7420, 315));
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(13630, 450, 1500, 315));
  CmdGenerar->setToolTip(QStringLiteral("Generar información de fechas de vencimiento."));
  VfxVen = new Grilla(this);
  VfxVen->setObjectName(QStringLiteral("VfxVen"));
  VfxVen->setGeometry(LugarTwips(75, 840, 15060, 7780));
  VfxVen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The filter on the viewport lets eventFilter catch right-clicks inside the grid's cells.
  VfxVen->viewport()->installEventFilter(this);
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8800, 1460, 375),
                           QStringLiteral("IM1"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU4"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  setFixedSize(Pixeles(kAncho), Pixeles(9420));
  QWidget* orden[] = {CmdNuevo, CboMe1, CboMe2, CboCla, CmdGenerar, VfxVen, CmdImprimir, CmdCancelar};
  // Links each control to the next one: Nuevo, the three combos, Generar, grid, Imprimir,
  // Cancelar.
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmAlmRepVen::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAlmRepVen::CmdNuevo_Click);
  connect(CmdGenerar, &QPushButton::clicked, this, &FrmAlmRepVen::CmdGenerar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmAlmRepVen::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAlmRepVen::CmdCancelar_Click);
  // A choice of the user (not the filling of the combo) marks its members.
  connect(CboCla, &QComboBox::currentIndexChanged, this, [this](int i) {
    // clear() fires the signal with index -1, which is why i >= 0 is checked as well as llenando_.
    if (!llenando_ && i >= 0) CboCla_Click();
  });
  AlPresionarTecla(CboMe1, Qt::Key_Return, [this] { CboMe2->setFocus(); });
  AlPresionarTecla(CboMe2, Qt::Key_Backspace, [this] { CboMe1->setFocus(); });
  // If the classifications are disabled, Return skips straight to "&Generar".
  AlPresionarTecla(CboMe2, Qt::Key_Return, [this] {
    if (CboCla->isEnabled())
      CboCla->setFocus();
    else if (CmdGenerar->isEnabled())
      CmdGenerar->setFocus();
  });
  AlPresionarTecla(CboCla, Qt::Key_Backspace, [this] { CboMe2->setFocus(); });
  AlPresionarTecla(CboCla, Qt::Key_Return, [this] { CmdGenerar->setFocus(); });
  AlEvento(VfxVen, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxVen); });
  AlPresionarTecla(VfxVen, Qt::Key_Return, [this] {
    // One row means only the title row, so there is nothing to print.
    if (VfxVen->Rows() > 1 && CmdImprimir->isEnabled()) CmdImprimir->setFocus();
  });
}

bool FrmAlmRepVen::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxVen->viewport() && evento->type() == QEvent::ContextMenu) {
    // The counts and the legend of the five expiry bands.
    TextosMenu.fill(QString());
    // Rows() - 1 leaves out the title row.
    TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(VfxVen->Rows() - 1);
    TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxVen->Cols() - 1);
    TextosMenu[3] = QStringLiteral("CincoColores");
    TextosMenu[4] = QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)");
    TextosMenu[5] = QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)");
    TextosMenu[6] = QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)");
    TextosMenu[7] = QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)");
    TextosMenu[8] = QStringLiteral("Rojo: (Vencido)");
    FrmOtrMnuVar::MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
    // Returning true consumes the event, so the grid shows no menu of its own.
    return true;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

void FrmAlmRepVen::TitularVencimientos() {
  TitularGrilla(*VfxVen, int(kTitulos.size()), kTitulos);
  DimensionarGrilla(*VfxVen, int(kAnchos.size()), kAnchos);
}

// ---- Load and states ---------------------------------------------------------------------------------

void FrmAlmRepVen::Form_Load() {
  // Remembers the option the window was opened under; "&Nuevo" restores OpcionActual from it.
  OpcionVentana = OpcionActual;
  setWindowTitle(QStringLiteral("Almacenamiento > Reportes > Fechas de Vencimiento"));
  BloquearCombos(Combos(), false);
  ColorearGrillaBloqueada(*VfxVen);
  VfxVen->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  VentanaBloqueada = true;
}

void FrmAlmRepVen::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  llenando_ = true;
  // The guard clears llenando_ on every way out, including the early return when the base can't be
  // opened.
  const auto fin = qScopeGuard([this] { llenando_ = false; });
  LimpiarGrilla(*VfxVen, true);
  for (QComboBox* combo : Combos()) combo->clear();
  TitularVencimientos();
  const ResultadoBase uso = EnBaseLocal([&] { CargarClasificacionesCombo(*CboCla, kTipoSuministros, false); });
  // If the local base can't be opened, the combos stay empty and the window stays locked.
  if (uso.SinAbrir()) return;
  for (QComboBox* combo : {CboMe1, CboMe2}) {
    // Both boxes hold the same months, then "Vencido", so an item's index is the month position
    // that ArmarConsultaVencimientos receives.
    CargarRangoCombo(*combo, 1, almacen::kUltimoMesVencimiento, QStringLiteral("mes"), QStringLiteral("meses"), true);
    combo->addItem(QStringLiteral("Vencido"), almacen::kPosicionVencido);
  }
  AbrirCombos(Combos());
  ColorearGrillaNormal(*VfxVen);
  VentanaBloqueada = false;
  VfxVen->setEnabled(true);
  CmdGenerar->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  // llenando_ is still true here, because the guard only ends with the method, so adding the empty
  // item doesn't mark anything.
  AgregarOpcionVacia(*CboCla);
  CboMe1->setFocus();
}

void FrmAlmRepVen::CboCla_Click() {
  const long long dato = CboCla->currentData().toLongLong();
  // The separator and the empty item mark nothing.
  if (dato == 0) return;
  EnBaseLocal([&] { MarcarSoloGrupo(dato, kMarcas); });
}

void FrmAlmRepVen::CmdGenerar_Click() {
  // Clears the red that an earlier rejected choice of months left behind.
  BlanquearCombosHabilitados(Combos());
  PintarFondo(CmdGenerar, colores::CaraBoton);
  // The list position of each month box: 0 for none or the empty item.
  const auto posicion = [](const QComboBox* combo) { return qMax(0, combo->currentIndex()); };
  const int desde = posicion(CboMe1);
  const int hasta = posicion(CboMe2);
  // The separator and the empty item of the classifications filter nothing.
  const bool clasificados = CboCla->currentIndex() >= 0 && CboCla->currentData().toLongLong() != 0;
  // A set Hoy fixes the reference day; otherwise the clock is read anew on each generation.
  const QDate hoy = Hoy.isValid() ? Hoy : QDate::currentDate();
  const std::optional<almacen::ConsultaVencimientos> consulta =
      almacen::ArmarConsultaVencimientos(desde, hasta, clasificados, hoy);
  // The builder rejected this pair of months, so both month boxes turn red and nothing is loaded.
  if (!consulta) {
    PintarFondo(CboMe1, colores::Rojo);
    PintarFondo(CboMe2, colores::Rojo);
    MostrarAdvertencia(QStringLiteral("La selección de meses es incorrecta."));
    CboMe1->setFocus();
    return;
  }

  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Generando...");
  FrmOtrPrg::Pausar(50, 10);
  LimpiarGrilla(*VfxVen, true);
  TitularVencimientos();
  FrmOtrPrg::Pausar(50, 20);
  const ResultadoBase uso = EnBaseLocal([&] {
    FrmOtrPrg::Pausar(100, 20);
    CargarGrilla(*VfxVen, consulta->sql, int(kTitulos.size()), QString(), false, consulta->valores);
  });
  // If the base fails, the grid stays cleared and the earlier kept statement and texts are left as
  // they were; the empty grid then stops the print.
  if (!uso) {
    progreso.Cerrar();
    return;
  }
  ConsultaReporte = consulta->sql;
  ValoresReporte = consulta->valores;
  // The texts are taken now, so the print carries the choice that produced the rows, even if the
  // combos change later.
  TextosGenerados = {CboMe1->currentText() + QStringLiteral(" - ") + CboMe2->currentText(), CboCla->currentText()};
  // The reference day is the first of the current month, so every day of a month falls in the same
  // band.
  if (consulta->pintar) ColorearVencimientos(*VfxVen, kColumnaVencimiento, QDate(hoy.year(), hoy.month(), 1));
  // Rows() - 1 is the number of data rows loaded.
  FrmOtrPrg::Pausar(VfxVen->Rows() - 1, 20);
  ColorearGrillaNormal(*VfxVen);
  CmdNuevo->setEnabled(false);
  progreso.Cerrar();
  VfxVen->setFocus();
}

void FrmAlmRepVen::CmdImprimir_Click() {
  for (QPushButton* boton : {CmdGenerar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // An empty grid stops the print; the button is still painted yellow.
  if (ValidarGrillaVacia(*VfxVen)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  {
    // The busy state ends with this block, before the button is painted.
    VentanaOcupada ocupada(this);
    CmdNuevo->setEnabled(false);
    // The texts of the last generation go with its rows.
    TextosReporte[0] = TextosGenerados.value(0);
    TextosReporte[1] = TextosGenerados.value(1);
    // The template designs are registered before the export that uses them.
    exportar::RegistrarDisenosAlmacenDocumentos();
    EnBaseLocal([&] {
      ExportarConsultaExcel(ConsultaReporte, ValoresReporte, kPlantilla, kFilaInicial, true, true, kClaveReporte, true);
    });
  }
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmAlmRepVen::CmdCancelar_Click() {
  // When the window is already locked, "&Cancelar" closes it; otherwise it goes back to the locked
  // state.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Keeps any index change from locking the combos from marking a classification.
  llenando_ = true;
  BloquearCombos(Combos(), true);
  llenando_ = false;
  LimpiarGrilla(*VfxVen, false);
  ColorearGrillaBloqueada(*VfxVen);
  VfxVen->setEnabled(false);
  // Drops the kept generation, so a later print can't pick up rows that are no longer shown.
  ConsultaReporte.clear();
  ValoresReporte.clear();
  TextosGenerados.clear();
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}
