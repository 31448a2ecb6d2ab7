/*
 * Builds the quarterly consolidated supply order in one visible grid and two hidden ones, then
 * saves it, first going through a supervision window when the working year requires one. The
 * window starts locked. Nuevo loads the quarters and stock levels and unlocks it. Generar checks
 * the chosen quarter and runs the generator's load and calculation steps in a fixed order. Aceptar
 * saves through GuardarReportesCPT once an order is generated, and from 2014 on may first open the
 * supervision window; while that window lives, esperando_ blocks every action and the closing.
 * Much of the exchange with other windows goes through shared globals such as OpcionActual,
 * IdRegistro, IdCpt and the progress values.
 */
#include "informes/FrmDudCpt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GuardadoCpt.h"
#include "informes/VisorInformes.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace cc = columnas_cpt;

namespace {

// The working year from which an order is saved only after its supervision.
constexpr int kGestionSupervision = 2014;

// The four entries Nuevo loads into CboTri. The code reads the chosen quarter from the item data
// (TrimestreElegido), not from the row index.
const QStringList kTrimestres = {QStringLiteral("primer trimestre"), QStringLiteral("segundo trimestre"),
                                 QStringLiteral("tercer trimestre"), QStringLiteral("cuarto trimestre")};

// One title per grid column: 8 + 8 + 8 + 7 = 31 entries, matching the 31 widths below. Both lists
// are applied with cc::kTotal as the column count.
const QStringList kTitulosCpt = {
    "Id",         "Código",   "Suministro", "Forma F./Pres.", " Con./Unid.", "SFP  S",   "  SFP  P",  "  SFP  V",
    "    SFP  T", "    CS-1", "   CS-2",    "   CS-3",        "  CPM-S",     "   CP-1",  "   CP-2",   "   CP-3",
    "  CPM-P",    "   CV-1",  "   CV-2",    "   CV-3",        "  CPM-V",     "  CPM-T",  "  MED",     "  CM  S",
    "  CM  P",    "  CM  V",  "     CM  T", "   CS  S",       "   CS  P",    "   CS  V", "     CS  T"};
// The total balance starts at the width its toggle shows it at, which holds
// its title.
const QList<int> kAnchosCpt = {0,   700, 1700, 1700, 1300, 800, 800, 800, 1000, 800, 800,  800, 800, 800,  800, 800,
                               800, 800, 800,  800,  800,  800, 800, 800, 800,  800, 1000, 800, 800, 1000, 1000};

// Each toggle's columns and the width a column takes when shown.
struct ColumnaAlternada {
  // The grid column that the toggle shows or hides.
  int columna;
  // The width the column gets again when its box is ticked.
  int ancho;
};
// Column 2 starts at 1700 in kAnchosCpt but comes back at 2300 after being hidden and shown with
// its box.
const QList<ColumnaAlternada> kColumnasNom = {{2, 2300}};
const QList<ColumnaAlternada> kColumnasFof = {{3, 1700}};
const QList<ColumnaAlternada> kColumnasCon = {{4, 1300}};
// The columns of source S: its period balance (5), its three monthly consumptions (9 to 11), its
// monthly average (12), its maximum (23) and its quantity to order (27). The P and V lists below
// follow the same pattern.
const QList<ColumnaAlternada> kColumnasSum = {{5, 800},  {9, 800},  {10, 800}, {11, 800},
                                              {12, 800}, {23, 800}, {27, 800}};
const QList<ColumnaAlternada> kColumnasPro = {{6, 800},  {13, 800}, {14, 800}, {15, 800},
                                              {16, 800}, {24, 800}, {28, 800}};
const QList<ColumnaAlternada> kColumnasVen = {{7, 800},  {17, 800}, {18, 800}, {19, 800},
                                              {20, 800}, {25, 800}, {29, 800}};
// The totals group also carries column 22 (MED), so unticking T hides the months of stock as well.
const QList<ColumnaAlternada> kColumnasTot = {{8, 1000}, {21, 800}, {22, 800}, {26, 1000}, {30, 1000}};

// The title tooltip of each order column; S, P, V stand for the sources' names.
QString AyudaTitulo(int columna) {
  // The source names are read on every call, so a tooltip always shows the current names.
  const QString s = FinanciamientoS, p = FinanciamientoP, v = FinanciamientoV;
  switch (columna) {
    case 5:
      return "Saldo Final del Periodo " + s + ".";
    case 6:
      return "Saldo Final del Periodo " + p + ".";
    case 7:
      return "Saldo Final del Periodo " + v + ".";
    case 8:
      return QStringLiteral("Saldo Final del Periodo TOTAL.");
    case 9:
    case 10:
    case 11:
      // The month number is the column minus 8. For example, column 10 gives "Consumo <S>
      // (IMM-2).".
      return QStringLiteral("Consumo %1 (IMM-%2).").arg(s).arg(columna - 8);
    case 12:
      return "Consumo Promedio Mensual " + s + ".";
    case 13:
    case 14:
    case 15:
      // Column minus 12. For example, column 15 gives IMM-3.
      return QStringLiteral("Consumo %1 (IMM-%2).").arg(p).arg(columna - 12);
    case 16:
      return "Consumo Promedio Mensual " + p + ".";
    case 17:
    case 18:
    case 19:
      // Column minus 16. For example, column 17 gives IMM-1.
      return QStringLiteral("Consumo %1 (IMM-%2).").arg(v).arg(columna - 16);
    case 20:
      return "Consumo Promedio Mensual " + v + ".";
    case 21:
      return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    case 22:
      return QStringLiteral("Meses de Existencia Disponble.");
    case 23:
      return "Cantidad Máxima " + s + ".";
    case 24:
      return "Cantidad Máxima " + p + ".";
    case 25:
      return "Cantidad Máxima " + v + ".";
    case 26:
      return QStringLiteral("Cantidad Máxima TOTAL.");
    case 27:
      return "Cantidad a Solicitar " + s + ".";
    case 28:
      return "Cantidad a Solicitar " + p + ".";
    case 29:
      return "Cantidad a Solicitar " + v + ".";
    case 30:
      return QStringLiteral("Cantidad a Solicitar TOTAL.");
    // Columns 0 to 4 and a column of -1 (outside the cells) give no text, which clears the
    // tooltip.
    default:
      return QString();
  }
}

}  // namespace

// generador_ receives the three grids, so they are created and assigned to VfxCpt, VfxPrg and
// VfxCpp inside its own initializer.
FrmDudCpt::FrmDudCpt(QWidget* padre)
    : VentanaTrabajo(padre),
      generador_(*(VfxCpt = new Grilla(this)), *(VfxPrg = new Grilla(this)), *(VfxCpp = new Grilla(this))) {
  setObjectName(QStringLiteral("FrmDudCpt"));
  setWindowTitle(QStringLiteral("ZUZU > Consolidado de Pedido Trimestral (CPT)"));
  // 15300 × 9890 twips.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, QStringLiteral("Consolidado de Pedido Trimestral (CPT)"), QRect(15, 6, 600, 28), 1.4);
  NuevaEtiqueta(this, QStringLiteral("Trimestre:"), QRect(15, 44, 80, 21));
  CboTri = NuevoCombo(this, "CboTri", QRect(95, 44, 170, 21));
  NuevaEtiqueta(this, QStringLiteral("Nivel Máximo:"), QRect(285, 44, 95, 21));
  TxtMax = NuevaCajaLectura(this, "TxtMax", QRect(380, 44, 50, 21));
  NuevaEtiqueta(this, QStringLiteral("Nivel Mínimo:"), QRect(445, 44, 95, 21));
  TxtMin = NuevaCajaLectura(this, "TxtMin", QRect(540, 44, 50, 21));
  for (QLineEdit* caja : {TxtMax, TxtMin}) caja->setAlignment(Qt::AlignCenter);

  struct Casilla {
    QCheckBox** destino;
    const char* nombre;
    const char* texto;
  };
  // Each entry fills a member pointer through destino, so AlternarColumnas and
  // ConfigurarGrillasCPT can refer to the boxes later.
  const Casilla casillas[] = {{&ChkNom, "ChkNom", "Nom"}, {&ChkFof, "ChkFof", "For"}, {&ChkCon, "ChkCon", "Con"},
                              {&ChkSum, "ChkSum", "S"},   {&ChkPro, "ChkPro", "P"},   {&ChkVen, "ChkVen", "V"},
                              {&ChkTot, "ChkTot", "T"}};
  MarcoInforme::Lugares lugares;
  lugares.generar = QRect(583, 612, 97, 25);
  lugares.ayudaGenerar = QStringLiteral("Generar informacion de pedido de suministros.");
  lugares.aceptar = QRect(690, 612, 97, 25);
  lugares.nuevo = QRect(797, 612, 97, 25);
  lugares.cancelar = QRect(904, 612, 97, 25);
  // The four callbacks are given in the same order as the four button places set above.
  marco_ =
      new MarcoInforme(this, *this, lugares,
                       {[this] { Generar(); }, [this] { Aceptar(); }, [this] { Nuevo(); }, [this] { Cancelar(); }});
  // The seven boxes sit 56 pixels apart from x = 620. The last one starts at 956 and ends at 1008,
  // inside the 1020-pixel window.
  int x = 620;
  for (const Casilla& c : casillas) {
    QCheckBox* casilla = marco_->NuevaCasilla(c.nombre, QString::fromLatin1(c.texto), QRect(x, 44, 52, 21));
    *c.destino = casilla;
    x += 56;
    // The box itself is passed to AlternarColumnas, which picks the column group by comparing
    // pointers.
    connect(casilla, &QCheckBox::clicked, this, [this, casilla] { AlternarColumnas(casilla); });
  }
  AlEvento(ChkNom, QEvent::MouseMove, [this] { MostrarAyudaColumna(ChkNom, QStringLiteral("SUM")); });
  AlEvento(ChkFof, QEvent::MouseMove, [this] { MostrarAyudaColumna(ChkFof, QStringLiteral("FOF")); });
  AlEvento(ChkCon, QEvent::MouseMove, [this] { MostrarAyudaColumna(ChkCon, QStringLiteral("CON")); });
  // The S, P and V tooltips are rebuilt on each mouse move so they show the current source names.
  // T has no source name, so its text is set only once below.
  AlEvento(ChkSum, QEvent::MouseMove,
           [this] { ChkSum->setToolTip("Mostrar/Ocultar Columnas (Movimientos " + FinanciamientoS + ")"); });
  AlEvento(ChkPro, QEvent::MouseMove,
           [this] { ChkPro->setToolTip("Mostrar/Ocultar Columnas (Movimientos " + FinanciamientoP + ")"); });
  AlEvento(ChkVen, QEvent::MouseMove,
           [this] { ChkVen->setToolTip("Mostrar/Ocultar Columnas (Movimientos " + FinanciamientoV + ")"); });
  ChkTot->setToolTip(QStringLiteral("Mostrar/Ocultar Columnas (Movimientos TOTAL)"));

  VfxCpt->setObjectName(QStringLiteral("VfxCpt"));
  VfxCpt->setGeometry(15, 75, 990, 525);
  VfxPrg->setObjectName(QStringLiteral("VfxPrg"));
  VfxCpp->setObjectName(QStringLiteral("VfxCpp"));
  // The two hidden grids are never shown. Generar fills them and GuardarReportesCPT hands them on
  // to the save.
  VfxPrg->hide();
  VfxCpp->hide();

  marco_->InstalarTeclas(CboTri, VfxCpt, [this] { AbrirVisor(); });
  AlEvento(VfxCpt->viewport(), QEvent::MouseMove, [this] { MostrarAyudaGrilla(); });
  // Without mouse tracking, Qt delivers mouse moves only while a button is held, and the cell
  // tooltip would not follow the pointer.
  VfxCpt->viewport()->setMouseTracking(true);
  connect(VfxCpt, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& celda) { MostrarRecetariosCelda(celda.column()); });
  MarcoInforme::InstalarMenu(VfxCpt, {{3, QStringLiteral("TresColores")},
                                      {4, QStringLiteral("Blanco: (MED Adecuado)")},
                                      {5, QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)")},
                                      {6, QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)")},
                                      {11, QStringLiteral("DobleClic")},
                                      {12, QStringLiteral("TresColumnas")},
                                      {13, QStringLiteral("CS-1, 2, 3")},
                                      {14, QStringLiteral("CP-1, 2, 3")},
                                      {15, QStringLiteral("CV-1, 2, 3")}});

  InstalarColoresFocoHijos();

  // Load: the locked state.
  OpcionVentana = OpcionActual;
  // The window opens locked: grey fields, no quarter to choose, and VentanaBloqueada makes Generar
  // and Aceptar return at once until Nuevo runs.
  ConfigurarGrillasCPT();
  ColorearNiveles(colores::SombraBoton);
  ColorearTrimestre(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxCpt);
  VentanaBloqueada = true;
  HabilitarTrimestre(false);
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(false);
}

// ---- Small pieces --------------------------------------------------------------------------

void FrmDudCpt::ConfigurarGrillasCPT() {
  // Rebuilding titles and widths restores every column to its kAnchosCpt width. Ticking all boxes
  // matches that, since setChecked does not emit clicked and so does not run the toggles. Clearing
  // generado_ leaves nothing to save.
  LimpiarGrilla(*VfxCpt, true);
  LimpiarGrilla(*VfxPrg, true);
  LimpiarGrilla(*VfxCpp, true);
  TitularGrilla(*VfxCpt, cc::kTotal, kTitulosCpt);
  DimensionarGrilla(*VfxCpt, cc::kTotal, kAnchosCpt);
  TitularGrilla(*VfxPrg, 2, {QStringLiteral("CppId"), QStringLiteral("PrgId")});
  DimensionarGrilla(*VfxPrg, 2, {800, 800});
  TitularGrilla(*VfxCpp, columnas_cpp::kTotal,
                {"CppId", "SelId", "CppSFP", "CppCP1", "CppCP2", "CppCP3", "CppCPM", "CppMED", "CppCMP"});
  DimensionarGrilla(*VfxCpp, columnas_cpp::kTotal, {800, 800, 800, 800, 800, 800, 800, 800, 800});
  for (QCheckBox* c : {ChkNom, ChkFof, ChkCon, ChkSum, ChkPro, ChkVen, ChkTot}) c->setChecked(true);
  generado_ = false;
}

void FrmDudCpt::LimpiarNiveles() {
  TxtMax->clear();
  TxtMin->clear();
}

void FrmDudCpt::LimpiarTrimestres() { CboTri->clear(); }

void FrmDudCpt::ColorearNiveles(ColorVb color) {
  PintarFondo(TxtMax, color);
  PintarFondo(TxtMin, color);
}

void FrmDudCpt::ColorearTrimestre(ColorVb color) { PintarFondo(CboTri, color); }

void FrmDudCpt::HabilitarTrimestre(bool habilitar) { CboTri->setEnabled(habilitar); }

// A box not in the list changes nothing.
void FrmDudCpt::AlternarColumnas(QCheckBox* casilla) {
  const QList<ColumnaAlternada>* columnas = nullptr;
  if (casilla == ChkNom)
    columnas = &kColumnasNom;
  else if (casilla == ChkFof)
    columnas = &kColumnasFof;
  else if (casilla == ChkCon)
    columnas = &kColumnasCon;
  else if (casilla == ChkSum)
    columnas = &kColumnasSum;
  else if (casilla == ChkPro)
    columnas = &kColumnasPro;
  else if (casilla == ChkVen)
    columnas = &kColumnasVen;
  else if (casilla == ChkTot)
    columnas = &kColumnasTot;
  if (!columnas) return;
  for (const ColumnaAlternada& c : *columnas) MostrarOcultarColumna(*casilla, *VfxCpt, c.columna, c.ancho);
}

// True only for an unsaved generation in an unlocked window with a quarter chosen.
// GuardarReportesCPT clears generado_ after a save.
bool FrmDudCpt::PedidoGenerado() const { return generado_ && !VentanaBloqueada && CboTri->currentIndex() >= 0; }

// 0 when no quarter is chosen.
int FrmDudCpt::TrimestreElegido() const { return CboTri->currentIndex() >= 0 ? CboTri->currentData().toInt() : 0; }

QString FrmDudCpt::NombreTrimestre() const { return CboTri->currentIndex() >= 0 ? CboTri->currentText() : QString(); }

// Any position other than 1 or 2 gives Mes3.
int FrmDudCpt::Mes(int posicion) const {
  return posicion == 1 ? generador_.Mes1 : (posicion == 2 ? generador_.Mes2 : generador_.Mes3);
}

// ---- "&Nuevo" and "&Cancelar" -----------------------------------------------------------------

void FrmDudCpt::Nuevo() {
  // Puts back the option saved in the constructor, because AbrirSupervision sets OpcionActual to
  // "DudSup".
  OpcionActual = OpcionVentana;
  LimpiarNiveles();
  LimpiarTrimestres();
  ConfigurarGrillasCPT();
  // Reloaded with no selection (-1), so Generar's check forces a choice.
  CargarOpcionesCombo(*CboTri, 4, kTrimestres, -1);
  // When the facility data fails to load, the method stops here. The quarters are then loaded, but
  // the levels stay empty and the window stays locked.
  if (EnBaseLocal([] { CargarDatosEstablecimiento(); }).Fallo()) return;
  TxtMax->setText(NivelMaximoStock);
  TxtMin->setText(NivelMinimoStock);
  ColorearNiveles(colores::Blanco);
  ColorearTrimestre(colores::Blanco);
  ColorearGrillaNormal(*VfxCpt);
  VentanaBloqueada = false;
  HabilitarTrimestre(true);
  marco_->HabilitarCasillas(true);
  VfxCpt->setEnabled(true);
  CmdGenerar->setEnabled(true);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  CboTri->setFocus(Qt::TabFocusReason);
}

void FrmDudCpt::MostrarBloqueado() {
  LimpiarNiveles();
  LimpiarTrimestres();
  ConfigurarGrillasCPT();
  ColorearNiveles(colores::SombraBoton);
  ColorearTrimestre(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxCpt);
  for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo}) PintarFondo(b, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  marco_->Bloquear();
}

// The first Cancelar on an unlocked window locks it again. A second one, on the locked window,
// closes it.
void FrmDudCpt::Cancelar() {
  // The order waits for the supervision: it stays until the supervision
  // window is saved or cancelled.
  if (esperando_) return;
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  MostrarBloqueado();
}

// While the supervision window is open the close is ignored, so TerminarEspera still has a window
// to run in when the supervision window is destroyed.
void FrmDudCpt::closeEvent(QCloseEvent* evento) {
  if (esperando_) {
    evento->ignore();
    return;
  }
  VentanaTrabajo::closeEvent(evento);
}

// ---- "&Generar" -----------------------------------------------------------------------------

void FrmDudCpt::RechazarTrimestre() {
  ColorearTrimestre(colores::Amarillo);
  CboTri->setCurrentIndex(-1);
  CboTri->setFocus(Qt::OtherFocusReason);
}

void FrmDudCpt::Generar() {
  if (esperando_ || VentanaBloqueada) return;
  ColorearTrimestre(colores::Blanco);
  PintarFondo(CmdGenerar, colores::CaraBoton);
  // ValidarComboVacio returns true when no quarter is chosen, and Generar stops.
  if (ValidarComboVacio(*CboTri, QStringLiteral("Seleccione el trimestre a reportar."))) return;
  const int trimestre = CboTri->currentData().toInt();
  // The quarter is set before any step below reads generador_.Mes1 to Mes3.
  generador_.FijarTrimestre(trimestre);
  if (!AbrirBaseLocal()) return;
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  try {
    // A refused quarter closes the connection before any warning. An empty message refuses without
    // warning.
    const DecisionTrimestreCpt decision = ValidarTrimestreCpt(trimestre);
    if (!decision.permitido) {
      CerrarConexion();
      if (!decision.mensaje.isEmpty()) MostrarAdvertencia(decision.mensaje);
      RechazarTrimestre();
      return;
    }
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Generando...");
    ProgresoMaximo = 100;
    ProgresoCierre = 5;
    progreso.exec();
    ProgresoMaximo = 1;
    progreso.show();
    const int gestion = GestionActual;
    // Between steps the dialog is given the grid's current row count and a closing value.
    auto pausa = [this](int cierre) { FrmOtrPrg::Pausar(VfxCpt->Rows(), cierre); };
    // Supplies and programmes are loaded, and the programme rows numbered from the last stored id,
    // before any balance or consumption is read.
    generador_.CargarSuministrosCpt();
    generador_.CargarProgramasCpt();
    generador_.ObtenerUltimoIdCpp();
    generador_.NumerarProgramasCpp();
    pausa(5);
    // The period balance is taken at the quarter's last month. The consumptions are then loaded
    // month by month, first for the supplies and then per programme.
    generador_.CargarSaldoFinalPeriodo(generador_.Mes3, gestion);
    pausa(5);
    generador_.CargarConsumoMes(generador_.Mes1, gestion, 1);
    pausa(10);
    generador_.CargarConsumoMes(generador_.Mes2, gestion, 2);
    pausa(10);
    generador_.CargarConsumoMes(generador_.Mes3, gestion, 3);
    pausa(10);
    generador_.CargarSaldoFinalPrograma(generador_.Mes3, gestion);
    pausa(10);
    generador_.CargarConsumoMesPrograma(generador_.Mes1, gestion, 1);
    pausa(10);
    generador_.CargarConsumoMesPrograma(generador_.Mes2, gestion, 2);
    pausa(10);
    generador_.CargarConsumoMesPrograma(generador_.Mes3, gestion, 3);
    // Every read from the database comes before this point. The averages, months of stock and
    // quantities run after the connection is closed.
    CerrarConexion();
    pausa(4);
    generador_.CalcularConsumoPromedio();
    generador_.CalcularConsumoPromedioPrograma();
    pausa(4);
    generador_.CalcularMesesExistencia();
    generador_.CalcularMesesExistenciaPrograma();
    pausa(4);
    // The maximum level is passed as the text shown in TxtMax.
    generador_.CalcularCantidadMaxima(TxtMax->text());
    generador_.CalcularCantidadMaximaPrograma(TxtMax->text());
    generador_.CalcularCantidadSolicitar();
    pausa(3);
  } catch (const ErrorBaseDatos& e) {
    progreso.Cerrar();
    CerrarConexion();
    ConfigurarGrillasCPT();
    MostrarErrorBase(e);
    return;
  }
  // Rows are coloured by the MED column, matching the colour meanings listed in the grid menu.
  ColorearNivelesStock(*VfxCpt, cc::kMed);
  generado_ = true;
  HabilitarTrimestre(false);
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  progreso.Cerrar();
  // The dialog is shown once more, now with the row count as its maximum.
  ProgresoMaximo = VfxCpt->Rows();
  ProgresoCierre = 30;
  progreso.exec();
  CmdAceptar->setFocus(Qt::OtherFocusReason);
  PintarFondo(CmdAceptar, colores::Amarillo);
}

// ---- "&Aceptar" and the supervision gate -------------------------------------------------------

void FrmDudCpt::Aceptar() {
  if (esperando_ || VentanaBloqueada) return;
  ColorearTrimestre(colores::Blanco);
  for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  if (ValidarComboVacio(*CboTri, QStringLiteral("Seleccione el trimestre a reportar."))) return;
  // An enabled Generar button means the current quarter has not been generated, even when
  // generado_ is set.
  if (CmdGenerar->isEnabled() || !generado_) {
    MostrarAdvertencia(QStringLiteral("Falta generar la información."));
    CmdGenerar->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Before 2014 no supervision is asked for.
  if (GestionActual < kGestionSupervision) {
    GuardarReportesCPT();
    return;
  }
  const int trimestre = TrimestreElegido();
  bool siguiente = false;
  bool propia = false;
  long long supId = 0;
  // Both checks run in one use of the local database. A supervision of the next quarter allows a
  // direct save; quarter 4 has no next one to check. Otherwise the quarter's own supervision is
  // looked up, and supId is read from IdRegistro right after that check.
  const ResultadoBase uso = EnBaseLocal([&] {
    siguiente = trimestre < 4 && ExisteSupervisionTrimestre(trimestre + 1);
    if (!siguiente) {
      propia = ExisteSupervisionTrimestre(trimestre);
      supId = IdRegistro;
    }
  });
  // A failed database use stops here, with nothing saved.
  if (!uso) return;
  if (siguiente) {
    GuardarReportesCPT();
    return;
  }
  auto aceptarAmarillo = [this] {
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus(Qt::OtherFocusReason);
  };
  // Only No to keeping the supervision, then Yes and Yes to deleting it, deletes it and opens a
  // new supervision. Any other answer saves the order directly.
  if (propia) {
    if (PreguntarUsuario(QStringLiteral("Ya se encuentra registrada una SUPERVISIÓN AUTOMÁTICA para este trimestre.\r"
                                        "¿Desea conservarla y guardar el (CPT) directamente?"),
                         QStringLiteral("Exc")) ||
        !PreguntarUsuario(QStringLiteral("¿Desea ELIMINAR la supervisión automática y registrarla nuevamente?"),
                          QStringLiteral("Exc")) ||
        !PreguntarUsuario(
            QStringLiteral("¿Esta seguro que desea ELIMINAR la supervisión automática y registrarla nuevamente?"),
            QStringLiteral("Cri"))) {
      GuardarReportesCPT();
      return;
    }
    // The deletion uses the id read during the check above.
    const ResultadoBase uso = EnBaseLocal([&] { EliminarSupervision(supId); });
    if (!uso) return;
    MostrarInformacion(QStringLiteral("La supervisión se eliminó correctamente."));
    AbrirSupervision();
    return;
  }
  // Without its own supervision the order cannot be saved: declining either question leaves
  // Aceptar marked yellow with nothing saved.
  if (!PreguntarUsuario("Antes de guardar el (CPT) del " + NombreTrimestre() +
                            " es necesario iniciar el proceso de SUPERVISIÓN AUTOMÁTICA trimestral.\r"
                            "¿Desea iniciar la supervisión automática?",
                        QStringLiteral("Exc"))) {
    aceptarAmarillo();
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("El proceso de SUPERVISIÓN AUTOMÁTICA trimestral puede durar entre 20 y 30 "
                                       "minutos.\r¿Desea iniciar la supervisión automática ahora?"),
                        QStringLiteral("Exc"))) {
    aceptarAmarillo();
    return;
  }
  AbrirSupervision();
}

void FrmDudCpt::AbrirSupervision() {
  // OpcionActual is set before the window opens and put back if it does not open.
  OpcionActual = QStringLiteral("DudSup");
  QWidget* supervision = AbrirVentana(QStringLiteral("DudSup"));
  if (!supervision) {
    OpcionActual = OpcionVentana;
    return;
  }
  // Locked while the supervision is open; free again when it closes,
  // saved (the call-back has run by then) or cancelled.
  esperando_ = true;
  CmdAceptar->setEnabled(false);
  CmdCancelar->setEnabled(false);
  // The supervision window's destruction ends the wait. UniqueConnection keeps the same slot from
  // being connected twice.
  connect(supervision, &QObject::destroyed, this, &FrmDudCpt::TerminarEspera, Qt::UniqueConnection);
}

// Aceptar comes back only if an unsaved order remains. After a save generado_ is false, so it
// stays disabled.
void FrmDudCpt::TerminarEspera() {
  if (!esperando_) return;
  esperando_ = false;
  CmdCancelar->setEnabled(true);
  if (PedidoGenerado()) CmdAceptar->setEnabled(true);
}

// ---- The save --------------------------------------------------------------------------------

void FrmDudCpt::GuardarReportesCPT() {
  if (!PedidoGenerado()) {
    MostrarAdvertencia(QStringLiteral("No hay un (CPT) generado para guardar."));
    return;
  }
  const QString nombre = NombreTrimestre();
  // Declining marks Aceptar yellow and keeps the order.
  if (!PreguntarUsuario("¿Desea guardar el (CPT) del " + nombre + "?", QStringLiteral("Que"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  DatosPedidoCpt datos;
  datos.trimestre = TrimestreElegido();
  datos.nombre = nombre;
  datos.nivelMaximo = TxtMax->text();
  datos.nivelMinimo = TxtMin->text();
  // The grids are passed as pointers, and the save reads their contents.
  datos.cpt = VfxCpt;
  datos.prg = VfxPrg;
  datos.cpp = VfxCpp;
  {
    // The GuardadoVentana ends with this block, before the messages below are shown.
    GuardadoVentana guardado(this);
    const auto guardar = [&] {
      const PedidoGuardado pedido = GuardarPedidoCpt(datos);
      // IdCpt is kept for AbrirVisor.
      IdCpt = pedido.idCpt;
      IdGestionCpt = pedido.idGestion;
    };
    if (!guardado.Guardar(guardar)) return;
    ColorearNiveles(colores::Cian);
    ColorearTrimestre(colores::Cian);
    QuitarColoresGrilla(*VfxCpt);
    ColorearGrillaSeleccion(*VfxCpt);
    // Clears the generation, so the same order cannot be saved twice.
    generado_ = false;
    marco_->Bloquear();
  }
  MostrarInformacion("El (CPT) del " + nombre + " se guardó correctamente.");
  // Row 0 holds the titles. For example, 4 rows mean 3 programmes.
  if (VfxPrg->Rows() > 1) {
    MostrarInformacion(
        QStringLiteral("Tambien se guardaron los (CPTP) de %1 programas de salud.").arg(VfxPrg->Rows() - 1));
  }
  MarcoInforme::MarcarBoton(CmdNuevo);
}

// ---- Viewer, drill-down, grid hints and menu ------------------------------------------------------

void FrmDudCpt::AbrirVisor() {
  // The viewer opens only while the grid's selection colour is Cian.
  if (VfxCpt->BackColorSel() != colores::Cian) return;
  const long long id = IdCpt;
  const int trimestre = TrimestreElegido();
  const QString nombre = NombreTrimestre();
  const QString maximo = TxtMax->text();
  const QString minimo = TxtMin->text();
  AbrirInformeGuardado(QStringLiteral("DudRepCpt"),
                       [&](VisorInformesGuardados& visor) { visor.CargarCpt(id, trimestre, nombre, maximo, minimo); });
}

// A double click on a consumption cell opens the list window for that supply, source and month.
// For example, column kCp1 + 1 gives source 2 and position 2, so Mes2.
void FrmDudCpt::MostrarRecetariosCelda(int columna) {
  // Without a data row there is no supply to look into.
  if (VfxCpt->Rows() <= 1) return;
  const int fila = VfxCpt->Row();
  if (fila < 1) return;
  // These globals carry the supply's id, its code and its "name, form, unit" text to the list
  // window.
  IdRegistro = VfxCpt->TextMatrix(fila, cc::kId).toLongLong();
  TextosReporte[0] = VfxCpt->TextMatrix(fila, cc::kCodigo);
  TextosReporte[1] =
      QStringList{VfxCpt->TextMatrix(fila, 2), VfxCpt->TextMatrix(fila, 3), VfxCpt->TextMatrix(fila, 4)}.join(
          QStringLiteral(", "));
  int fuente = 0;
  int posicion = 0;
  if (columna >= cc::kCs1 && columna <= cc::kCs1 + 2) {
    fuente = 1;
    posicion = columna - cc::kCs1 + 1;
  } else if (columna >= cc::kCp1 && columna <= cc::kCp1 + 2) {
    fuente = 2;
    posicion = columna - cc::kCp1 + 1;
  } else if (columna >= cc::kCv1 && columna <= cc::kCv1 + 2) {
    fuente = 3;
    posicion = columna - cc::kCv1 + 1;
  }
  if (fuente == 0) return;
  // A cell of zero or less opens nothing.
  if (ValorNumerico(VfxCpt->TextMatrix(fila, columna)) <= 0) return;
  ListaReferencia = QStringLiteral("ListaRecetariosPorSuministroMes");
  MesParametro = Mes(posicion);
  IdFinanciamiento = fuente;
  IdPrograma = 0;
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

// Row 0 gives the column title's help. A data row joins columns 1 to 4. Outside the cells, or with
// only the title row, the text is empty and the tooltip is cleared.
void FrmDudCpt::MostrarAyudaGrilla() {
  const QPoint punto = VfxCpt->viewport()->mapFromGlobal(QCursor::pos());
  const int fila = VfxCpt->rowAt(punto.y());
  const int columna = VfxCpt->columnAt(punto.x());
  QString ayuda;
  if (fila == 0) {
    ayuda = AyudaTitulo(columna);
  } else if (fila > 0 && VfxCpt->Rows() > 1) {
    ayuda = QStringList{VfxCpt->TextMatrix(fila, 1), VfxCpt->TextMatrix(fila, 2), VfxCpt->TextMatrix(fila, 3),
                        VfxCpt->TextMatrix(fila, 4)}
                .join(QStringLiteral(", "));
  }
  VfxCpt->setToolTip(ayuda);
}
