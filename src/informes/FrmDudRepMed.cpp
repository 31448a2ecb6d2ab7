/*
 * Runs the months-of-stock (MED) report window. Form_Load leaves the window locked. CmdNuevo_Click
 * reads the month of the latest saved IMM and the ledger's last date, then fills the combos. The
 * combo handlers enable or force the programme and balance choices. CmdGenerar_Click checks the
 * choices, builds an OpcionesMed and fills the grid from GenerarMesesExistencia. CmdImprimir_Click
 * exports that grid with the texts saved at generation. State passes through globals such as
 * OpcionActual, TextosReporte and the progress values. The llenando_ flag keeps programmatic combo
 * changes from reaching the handlers. Enabling and disabling the buttons enforces the order Nuevo,
 * then Generar, then Imprimir.
 */
#include "informes/FrmDudRepMed.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "informes/MesesExistencia.h"
#include "interfaz/EstadoCombos.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace med = informes::med;

namespace {

// The report template that CmdImprimir_Click hands to ExportarGrillaReporte, with kFilaInicial as
// the first row it writes on.
const QString kPlantilla = QStringLiteral("\\Reportes\\DudRepMed.kvx");
constexpr int kFilaInicial = 10;
// The kind of supplies of the classification combo and their marks.
constexpr int kTipoSuministros = 1;
// Passed with the chosen classification's data to MarcarSoloGrupo.
const QString kMarcas = QStringLiteral("SUM");
// The source combo's entry that asks for a programme (source P).
constexpr int kPosicionFuenteP = 1;
const QString kTodas = QStringLiteral("TODAS");
const QString kTodos = QStringLiteral("TODOS");
const QString kGeneral = QStringLiteral("General");

// The window's width and the right edge its grid and buttons line up to, in twips.
constexpr int kAncho = 15300;
constexpr int kDerecha = 15180;

// Gives the lower-case Spanish month name used in the printed months text, for example 5 gives
// "mayo".
QString NombreMesMinusculas(int mes) { return QLocale(QLocale::Spanish).monthName(mes).toLower(); }

}  // namespace

FrmDudRepMed::FrmDudRepMed(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudRepMed"));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  Form_Load();
}

QWidget* FrmDudRepMed::Abrir() { return AbrirVentanaUnica<FrmDudRepMed>(); }

QList<QComboBox*> FrmDudRepMed::Combos() const { return {CboFue, CboPrg, CboSal, CboMes, CboCla}; }

// ---- Controls ---------------------------------------------------------------------------------------

void FrmDudRepMed::CrearControles() {
  // Layout is in twips, and arriba moves down one row of controls at a time, 420 or 450 twips per
  // row.
  NuevaEtiqueta(this, QStringLiteral("Meses de Existencia Disponible (MED)"), LugarTwips(120, 90, 9000, 360), 1.3);
  int arriba = 540;
  NuevaEtiqueta(this, QStringLiteral("Fuente de Reposición:"), LugarTwips(120, arriba + 30, 2100, 255));
  CboFue = NuevoCombo(this, "CboFue", LugarTwips(2250, arriba, 3000, 315));
  NuevaEtiqueta(this, QStringLiteral("Programa de Salud:"), LugarTwips(5500, arriba + 30, 1900, 255));
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7450, arriba, 2600, 315));
  arriba += 420;
  NuevaEtiqueta(this, QStringLiteral("Saldo:"), LugarTwips(120, arriba + 30, 700, 255));
  CboSal = NuevoCombo(this, "CboSal", LugarTwips(850, arriba, 1900, 315));
  NuevaEtiqueta(this, QStringLiteral("Consumo:"), LugarTwips(2950, arriba + 30, 950, 255));
  CboMes = NuevoCombo(this, "CboMes", LugarTwips(3950, arriba, 1300, 315));
  NuevaEtiqueta(this, QStringLiteral("Clasificación:"), LugarTwips(5500, arriba + 30, 1400, 255));
  CboCla = NuevoCombo(this, "CboCla", LugarTwips(6950, arriba, 3100, 315));
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(10250, arriba - 30, 1455, 375));
  CmdGenerar->setToolTip(QStringLiteral("Generar información de meses de existencia disponible."));
  arriba += 450;
  VfxMed = new Grilla(this);
  VfxMed->setObjectName(QStringLiteral("VfxMed"));
  VfxMed->setGeometry(LugarTwips(120, arriba, kDerecha - 120, 6900));
  VfxMed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  arriba += 6900 + 105;
  // With kDerecha 15180 this is 15180 - 4365 - 60 = 10755. The three 1455-wide buttons start at
  // 10755, 12240 and 13725, so the last one ends exactly at 15180.
  const int x = kDerecha - 3 * 1455 - 60;
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(x, arriba, 1455, 375),
                           QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(x + 1485, arriba, 1455, 375),
                        QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(x + 2970, arriba, 1455, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // The height is the button row plus its 375 twips plus a 120-twip margin.
  setFixedSize(Pixeles(kAncho), Pixeles(arriba + 375 + 120));
  QWidget* orden[] = {CmdNuevo, CboFue, CboPrg, CboSal, CboMes, CboCla, CmdGenerar, VfxMed, CmdImprimir, CmdCancelar};
  // Each widget is chained after the one before it, so tab follows the array's order.
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmDudRepMed::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmDudRepMed::CmdNuevo_Click);
  connect(CmdGenerar, &QPushButton::clicked, this, &FrmDudRepMed::CmdGenerar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmDudRepMed::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmDudRepMed::CmdCancelar_Click);
  // A choice of the user (not the filling of the combos) applies the
  // dependencies and the classification marks.
  connect(CboFue, &QComboBox::currentIndexChanged, this, [this](int i) {
    // clear(), addItem() and setCurrentIndex(-1) also emit currentIndexChanged. The flag and the i
    // >= 0 test keep those programmatic changes from running the handlers.
    if (!llenando_ && i >= 0) CboFue_Click();
  });
  connect(CboPrg, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!llenando_ && i >= 0) CboPrg_Click();
  });
  connect(CboCla, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!llenando_ && i >= 0) CboCla_Click();
  });
  AlPresionarTecla(CboFue, Qt::Key_Return, [this] {
    // Focus goes to the first of programme, balance and months that is enabled, since the source
    // handler may have disabled the first two.
    for (QWidget* w : {static_cast<QWidget*>(CboPrg), static_cast<QWidget*>(CboSal), static_cast<QWidget*>(CboMes)})
      if (w->isEnabled()) return w->setFocus();
  });
  AlPresionarTecla(CboPrg, Qt::Key_Return, [this] { (CboSal->isEnabled() ? CboSal : CboMes)->setFocus(); });
  AlPresionarTecla(CboSal, Qt::Key_Return, [this] { CboMes->setFocus(); });
  AlPresionarTecla(CboMes, Qt::Key_Return, [this] {
    if (CboCla->isEnabled())
      CboCla->setFocus();
    else
      CmdGenerar->setFocus();
  });
  AlPresionarTecla(CboCla, Qt::Key_Return, [this] { CmdGenerar->setFocus(); });
  AlEvento(VfxMed, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxMed); });
  // Double click: the lots of the row clicked.
  MarcoInforme::InstalarDobleClic(VfxMed, [this](int) { MostrarLotes(VfxMed->Row()); });
  // The supply under the pointer: code, name, form, concentration.
  InstalarAyudaGrilla(VfxMed, [this](int fila, int columna) {
    // Row 0 is the header. Columns 1 to 4 hold code, name, form and concentration, as TitularMed
    // titles them.
    if (fila < 1 || columna < 0) return QString();
    QStringList partes;
    for (int c = 1; c <= 4; ++c) partes << VfxMed->TextMatrix(fila, c);
    return partes.join(QStringLiteral(", "));
  });
  // The counts, the colour legend and the one double-click entry.
  MarcoInforme::InstalarMenu(VfxMed, {{3, QStringLiteral("CuatroColores")},
                                      {4, QStringLiteral("Blanco: (MED Adecuado)")},
                                      {5, QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)")},
                                      {6, QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)")},
                                      {7, QStringLiteral("Rojo: (Sin saldo y Sin consumo)")},
                                      {11, QStringLiteral("DobleClic")},
                                      {12, QStringLiteral("UnaColumna")},
                                      {13, QStringLiteral("Cualquiera")}});
  AlPresionarTecla(VfxMed, Qt::Key_Return, [this] {
    // Rows() > 1 means at least one data row beyond the header.
    if (VfxMed->Rows() > 1 && CmdImprimir->isEnabled()) CmdImprimir->setFocus();
  });
}

// Titles and widths are built in column order, so each list must hold exactly med::kColumnas
// entries to match the grid.
void FrmDudRepMed::TitularMed(int meses) {
  QStringList titulos{QStringLiteral("SelId"),
                      QStringLiteral("Código"),
                      QStringLiteral("Suministro"),
                      QStringLiteral("Forma Farm./Present."),
                      QStringLiteral("Concent./Unidad de M."),
                      QStringLiteral("Saldo")};
  // "Forma Farm./Present." needs more than 1700 twips in our font: the
  // name column gives it 400 (the pointer's hint shows a whole name).
  QList<int> anchos{0, 900, 1900, 2100, 2000, 1000};
  for (int i = 1; i <= med::kMeses; ++i) {
    // The last n month columns show, numbered from the oldest.
    const int mostrado = i - (med::kMeses - meses);
    // For example, with 24 month columns and 3 months chosen, mostrado = i - 21. Columns 22 to 24
    // become "Mes 1" to "Mes 3" at width 800. Columns 1 to 21 keep "Mes i" at width 0, so they are
    // hidden but still present.
    titulos << (mostrado >= 1 ? QStringLiteral("Mes %1").arg(mostrado) : QStringLiteral("Mes %1").arg(i));
    anchos << (mostrado >= 1 ? 800 : 0);
  }
  titulos << QStringLiteral("CPM") << QStringLiteral("MED");
  anchos << 800 << 800;
  TitularGrilla(*VfxMed, med::kColumnas, titulos);
  DimensionarGrilla(*VfxMed, med::kColumnas, anchos);
}

// ---- Load and states ---------------------------------------------------------------------------------

void FrmDudRepMed::Form_Load() {
  // The key under which the window opened. CmdNuevo_Click puts it back into OpcionActual.
  ClaveVentana = OpcionActual;
  OpcionVentana = ClaveVentana;
  setWindowTitle(QStringLiteral("ZUZU > Reportes > Meses de Existencia Disponible (MED)"));
  BloquearCombos(Combos(), false);
  ColorearGrillaBloqueada(*VfxMed);
  VfxMed->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  // While locked, Cancelar closes the window instead of resetting it.
  VentanaBloqueada = true;
}

void FrmDudRepMed::CmdNuevo_Click() {
  OpcionActual = ClaveVentana;
  llenando_ = true;
  // The guard clears the flag on every exit, including the early return when the base cannot be
  // opened. The appends after the try run while the flag is still set.
  const auto fin = qScopeGuard([this] { llenando_ = false; });
  for (QComboBox* combo : Combos()) combo->clear();
  try {
    // If the base cannot be opened, the combos stay empty and the window stays locked.
    if (!AbrirBaseLocal()) return;
    MesUltimoImm = informes::LeerMesUltimoImm(GestionActual);
    FechaCorte = ObtenerUltimaFechaMovimiento();
    // When no movement is found, a fixed date stands in as the cut date for the lot list and the
    // generation.
    if (FechaCorte.isEmpty()) FechaCorte = QStringLiteral("01/01/2000");
    CargarFuentesCombo(*CboFue, false);
    CargarProgramasCombo(*CboPrg, false);
    CargarClasificacionesCombo(*CboCla, kTipoSuministros, false);
    // The connection is closed on both the normal and the error path.
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
    return;
  }
  CboSal->addItems({kGeneral, QStringLiteral("F./Reposición")});
  // The entries run from 1 to med::kMeses. CmdGenerar_Click reads the chosen entry's data as the
  // month count.
  CargarRangoCombo(*CboMes, 1, med::kMeses, QStringLiteral("mes"), QStringLiteral("meses"), false);
  CboFue->addItem(kTodas, 0);
  CboPrg->addItem(kTodos, 0);
  AbrirCombos(Combos());
  ColorearGrillaNormal(*VfxMed);
  VentanaBloqueada = false;
  CmdGenerar->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  // The empty entry lets the classification stay unchosen. CmdGenerar_Click then sets clasificados
  // to false.
  AgregarOpcionVacia(*CboCla);
  CboFue->setFocus();
}

void FrmDudRepMed::CboFue_Click() {
  // Only the source at combo position 1 takes a programme. Any other source clears the programme
  // to -1, which the connection skips.
  const bool fuenteP = CboFue->currentIndex() == kPosicionFuenteP;
  if (!fuenteP) CboPrg->setCurrentIndex(-1);
  CboPrg->setEnabled(fuenteP);
  PintarFondo(CboPrg, fuenteP ? colores::Blanco : colores::SombraBoton);
  // All sources force the balance to its first entry, "General", and lock it. A single source
  // leaves the balance empty for the user to choose.
  const bool todas = CboFue->currentText() == kTodas;
  CboSal->setCurrentIndex(todas ? 0 : -1);
  CboSal->setEnabled(!todas);
}

void FrmDudRepMed::CboPrg_Click() {
  const bool todos = CboPrg->currentText() == kTodos;
  CboSal->setCurrentIndex(todos ? 0 : -1);
  CboSal->setEnabled(!todos);
}

void FrmDudRepMed::CboCla_Click() {
  // The separator and the empty entry carry data 0.
  const int dato = CboCla->currentData().toInt();
  // The separator and the empty entry keep the marks of the last choice.
  if (dato == 0) return;
  try {
    if (!AbrirBaseLocal()) return;
    MarcarSoloGrupo(dato, kMarcas);
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

void FrmDudRepMed::CmdGenerar_Click() {
  // The colours of earlier failed checks are reset first. Each Validar call returns true when it
  // stops the generation, in the order source, programme, balance, months.
  BlanquearCombosHabilitados(Combos());
  PintarFondo(CmdGenerar, colores::CaraBoton);
  if (ValidarComboVacio(*CboFue, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFue)) return;
  if (ValidarComboVacio(*CboSal, QStringLiteral("Seleccionar los saldo a tomar en cuenta."))) return;
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccionar los meses de consumo."))) return;

  informes::OpcionesMed o;
  o.fuente = CboFue->currentData().toInt();
  o.todosProgramas = CboPrg->currentText() == kTodos;
  o.programa = CboPrg->currentIndex() >= 0 && !o.todosProgramas ? CboPrg->currentData().toInt() : 0;
  o.saldoGeneral = CboSal->currentText() == kGeneral;
  o.meses = CboMes->currentData().toInt();
  o.clasificados = !CboCla->currentText().isEmpty();
  // FechaCorte holds text in the form "01/01/2000" and is parsed here into the cut date.
  o.corte = LeerFechaTexto(FechaCorte);
  o.anio = GestionActual;

  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  // The progress globals are reset before the progress window is used.
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Generando...");
  QList<informes::FilaMed> filas;
  try {
    FrmOtrPrg::Pausar(100, 10);
    if (!AbrirBaseLocal()) {
      progreso.Cerrar();
      return;
    }
    // The generation runs on the connection opened just above, which is closed right after it.
    filas = informes::GenerarMesesExistencia(o, MesUltimoImm);
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    progreso.Cerrar();
    CerrarConexion();
    MostrarDescripcionBase(e);
    return;
  }
  FrmOtrPrg::Pausar(int(filas.size()), 25);

  // The old rows are dropped and the titles are rebuilt for the chosen months before the grid is
  // sized to one header row plus one row per result.
  LimpiarGrilla(*VfxMed, true);
  TitularMed(o.meses);
  VfxMed->SetRows(int(filas.size()) + 1);
  for (int i = 0; i < filas.size(); ++i) {
    const informes::FilaMed& f = filas.at(i);
    const int r = i + 1;
    VfxMed->SetTextMatrix(r, med::kSelId, QString::number(f.selId));
    VfxMed->SetTextMatrix(r, med::kCodigo, f.codigo);
    VfxMed->SetTextMatrix(r, 2, f.nombre);
    VfxMed->SetTextMatrix(r, 3, f.forma);
    VfxMed->SetTextMatrix(r, 4, f.concentracion);
    VfxMed->SetTextMatrix(r, med::kSaldo, f.saldo);
    // Every month column is filled, including those that TitularMed hides at width 0.
    for (int m = 0; m < med::kMeses; ++m) VfxMed->SetTextMatrix(r, med::kPrimerMes + m, f.meses[size_t(m)]);
    VfxMed->SetTextMatrix(r, med::kCpm, f.cpm);
    VfxMed->SetTextMatrix(r, med::kMed, f.med);
  }
  NumeroRegistros = int(filas.size());
  // Row colours are decided from the MED column against the stock limits.
  ColorearNivelesStock(*VfxMed, med::kMed);

  // The print's texts are those of this generation.
  const QString meses = MesUltimoImm > 0
                            ? QStringLiteral("%1 (%2/%3)")
                                  .arg(CboMes->currentText(), NombreMesMinusculas(MesUltimoImm))
                                  .arg(GestionActual)
                            : QStringLiteral("%1 (Diciembre/%2)").arg(CboMes->currentText()).arg(GestionActual - 1);
  // With the months text T, latest IMM month 5 and working year N, this gives "T (mayo/N)". With
  // no IMM saved it gives "T (Diciembre/N-1)". The texts are stored so that later combo changes do
  // not alter the printed header.
  TextosGenerados = {CboCla->currentText(), CboFue->currentText(), CboPrg->currentText(), meses};

  ColorearGrillaNormal(*VfxMed);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  VfxMed->setEnabled(true);
  progreso.Cerrar();
  VfxMed->setFocus();
}

// ---- Grid ---------------------------------------------------------------------------------------------

void FrmDudRepMed::MostrarLotes(int fila) {
  // Row 0 (the header) and rows past the end are ignored.
  if (fila < 1 || fila >= VfxMed->Rows()) return;
  // A supply with zero, negative or non-numeric balance has no lots to list.
  if (VfxMed->TextMatrix(fila, med::kSaldo).toDouble() <= 0) return;
  // The list reference, the record id, the report texts 0 to 2 and the cut date are set as globals
  // just before the modal list opens.
  ListaReferencia = QStringLiteral("ListaLotesFechasSaldo");
  IdRegistro = VfxMed->TextMatrix(fila, med::kSelId).toLongLong();
  TextosReporte[0] = VfxMed->TextMatrix(fila, med::kCodigo);
  TextosReporte[1] = VfxMed->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxMed->TextMatrix(fila, 3) +
                     QStringLiteral(", ") + VfxMed->TextMatrix(fila, 4);
  TextosReporte[2] = FechaCorte;
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

void FrmDudRepMed::CmdImprimir_Click() {
  for (QPushButton* boton : {CmdGenerar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // An empty grid prints nothing, and only the print button is marked.
  if (ValidarGrillaVacia(*VfxMed)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  {
    VentanaOcupada ocupada(this);
    CmdNuevo->setEnabled(false);
    // The header slots 0 to 3 come from the last generation, not from the combos as they stand
    // now.
    for (int i = 0; i < 4; ++i) TextosReporte[size_t(i)] = TextosGenerados.value(i);
    if (AbrirBaseLocal()) {
      ocupada.Terminar();
      int fila = kFilaInicial;
      // fila is passed as a variable starting at the template's first data row.
      ExportarGrillaReporte(*VfxMed, kPlantilla, fila, true, ClaveVentana, false);
      CerrarConexion();
    }
  }
  // The yellow background marks the last button used. The other buttons were reset at the top.
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmDudRepMed::CmdCancelar_Click() {
  // While locked there is nothing to reset, so Cancelar closes the window.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Locking the combos changes their contents, so the flag keeps the handlers from running.
  llenando_ = true;
  BloquearCombos(Combos(), true);
  llenando_ = false;
  LimpiarGrilla(*VfxMed, false);
  VfxMed->setEnabled(false);
  // Dropping the saved texts means a later print needs a new generation.
  TextosGenerados.clear();
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}
