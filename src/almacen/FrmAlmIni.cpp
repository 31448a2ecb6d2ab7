/*
 * Builds and drives the initial physical inventory window: eight lot rows for one supply, totals
 * under them, a search row and the list of counts already saved. The window opens locked, and in
 * that state "&Cancelar" closes it. "&Nuevo" clears the entry, loads the list and enables the
 * supply button. CargarSuministro then takes a supply with no movements and opens row 1. A row's
 * mark opens or closes its controls, and every quantity or cost edit recomputes the row total, the
 * running balances, the per-source sums and the highest cost. Each combo reads its list the first
 * time it gets focus while empty.
 */
#include "almacen/FrmAlmIni.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "almacen/InventarioInicial.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "exportar/GrillaExportar.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The window's client area (twips), as the other stock windows.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// The eight rows: the top of the first and the step between them.
constexpr int kPrimeraFila = 1290;
// Row n's top is kPrimeraFila + (n - 1) * kPasoFila, so row 8 starts at 1290 + 7 * 360 = 3810
// twips.
constexpr int kPasoFila = 360;
// Left edges and widths of a row's columns, left to right.
constexpr int kXChk = 150, kXCa = 480, kXFi = 1620, kXPr = 3180, kXLo = 4740, kXGe = 7200, kXNa = 8160, kXVt = 9120,
              kXCo = 10500, kXTo = 11880;
constexpr int kAnchoCa = 1100, kAnchoFi = 1520, kAnchoPr = 1520, kAnchoLo = 2420, kAnchoGe = 920, kAnchoNa = 920,
              kAnchoVt = 1340, kAnchoCo = 1340, kAnchoTo = 1500;
// One height for every box, combo and picker, so that a row's controls line up.
constexpr int kAltoCaja = 315;
// Every quantity box takes at most seven digits: eight of them cannot sum
// beyond the range of a whole number.
constexpr int kDigitosCantidad = 7;
// Maximum lengths handed to NuevaCaja for the lot number and the unit cost.
constexpr int kLargoLote = 20;
constexpr int kLargoCosto = 8;
// The empty expiry: a row opened or closed shows it until a month is chosen.
const QDate kFechaVacia(1900, 1, 1);

// NuevaCajaLectura takes the name as Latin-1 bytes, so it is converted here, and the alignment is
// applied afterwards.
QLineEdit* CajaLectura(QWidget* padre, const QString& nombre, const QRect& lugar, Qt::Alignment alineacion) {
  const QByteArray n = nombre.toLatin1();
  QLineEdit* caja = NuevaCajaLectura(padre, n.constData(), lugar);
  caja->setAlignment(alineacion);
  return caja;
}

// Which list a row's combo loads on entry.
enum ListaCombo { kFuentes, kProgramas, kOpciones };

}  // namespace

// Controls must exist before they are connected and coloured. The window then starts locked, with
// grey rows, a locked grid and VentanaBloqueada true, so "&Cancelar" closes it until "&Nuevo" is
// pressed.
FrmAlmIni::FrmAlmIni(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAlmIni"));
  // The option current at creation; the handlers copy it back into OpcionActual before they act,
  // so that they run under this window's option.
  OpcionVentana = OpcionActual;
  setWindowTitle(QStringLiteral("Almacenamiento > Inventario Físico Inicial"));
  resize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  ConectarControles();
  ColorearSuministro(colores::SombraBoton);
  for (int n = 1; n <= kFilas; ++n) ColorearFila(n, colores::SombraBoton);
  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxIni);
  VentanaBloqueada = true;
  // The expiry pickers keep their own look: painted yellow by the focus,
  // a picker would leave the saved look white where it was last entered.
  QList<QWidget*> vencimientos;
  for (const FilaInventarioControles& f : Filas) vencimientos << f.DtpVt;
  InstalarColoresFocoHijos(vencimientos);
  InstalarMenuGrilla(VfxIni);
  ProtegerGrillaBloqueada(VfxIni);
  // Focus starts on "&Nuevo", which with "&Cancelar" is all that is enabled on creation.
  CmdNuevo->setFocus();
}

QWidget* FrmAlmIni::Abrir() { return AbrirVentanaUnica<FrmAlmIni>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmAlmIni::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Inventario Físico Inicial"), LugarTwips(120, 90, 6000, 360), 1.3);
  constexpr int ySuministro = 540;
  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, ySuministro, 1200);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(1320, ySuministro, 390, 315),
                             QStringLiteral("SSU"));
  // Code and description of the chosen supply, filled by CargarSuministro.
  TxtCod = CajaLectura(this, QStringLiteral("TxtCod"), LugarTwips(1740, ySuministro, 1100, kAltoCaja), Qt::AlignCenter);
  TxtSel = CajaLectura(this, QStringLiteral("TxtSel"), LugarTwips(2880, ySuministro, 8700, kAltoCaja), Qt::AlignLeft);
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 11880, ySuministro, 800);
  // The registration date: limited to 2000–2050, disabled until "&Nuevo", and reset to today by
  // "&Nuevo" and by each loaded supply.
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  DtpFch->setGeometry(LugarTwips(12720, ySuministro, 1500, kAltoCaja));
  DtpFch->setEnabled(false);

  constexpr int yTitulos = 960;
  // The headings use the same x and width as the row controls, so each caption sits over its
  // column; the mark column has no heading.
  const struct {
    const char* texto;
    int x, ancho;
  } titulos[] = {
      {"Cantidad", kXCa, kAnchoCa},       {"F. / Reposición", kXFi, kAnchoFi}, {"Programa de Salud", kXPr, kAnchoPr},
      {"Número de Lote", kXLo, kAnchoLo}, {"Lote Gen.", kXGe, kAnchoGe},       {"Lote Nac.", kXNa, kAnchoNa},
      {"Fecha Vto.", kXVt, kAnchoVt},     {"C./Unitario", kXCo, kAnchoCo},     {"C./Total", kXTo, kAnchoTo}};
  for (const auto& t : titulos) {
    QLabel* e = EtiquetaCampo(this, QString::fromUtf8(t.texto), t.x, yTitulos, t.ancho);
    e->setAlignment(Qt::AlignCenter);
  }
  for (int n = 1; n <= kFilas; ++n) CrearFila(n, kPrimeraFila + (n - 1) * kPasoFila);

  // The totals sit 90 twips under the last row: 1290 + 8 * 360 + 90 = 4260.
  const int yTotales = kPrimeraFila + kFilas * kPasoFila + 90;
  EtiquetaCampo(this, QStringLiteral("S:"), 480, yTotales, 300);
  // S, P and V show the quantities of checked rows whose source is the first, second or third
  // entry (CalcularCantidades). Total adds every row.
  TxtSeg = CajaLectura(this, QStringLiteral("TxtSeg"), LugarTwips(780, yTotales, 1000, kAltoCaja), Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("P:"), 1920, yTotales, 300);
  TxtPro = CajaLectura(this, QStringLiteral("TxtPro"), LugarTwips(2220, yTotales, 1000, kAltoCaja), Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("V:"), 3360, yTotales, 300);
  TxtVen = CajaLectura(this, QStringLiteral("TxtVen"), LugarTwips(3660, yTotales, 1000, kAltoCaja), Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Total:"), 4860, yTotales, 700);
  TxtSal = CajaLectura(this, QStringLiteral("TxtSal"), LugarTwips(5580, yTotales, 1100, kAltoCaja), Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Costo Valorizado:"), 6900, yTotales, 1900);
  TxtCos = CajaLectura(this, QStringLiteral("TxtCos"), LugarTwips(8820, yTotales, 1100, kAltoCaja), Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 10200, yTotales, 1400);
  TxtTot = CajaLectura(this, QStringLiteral("TxtTot"), LugarTwips(11640, yTotales, 1740, kAltoCaja), Qt::AlignRight);

  const int yBusqueda = yTotales + 480;
  EtiquetaCampo(this, QStringLiteral("Buscar:"), 120, yBusqueda, 900);
  // The search row has places for a single box and for three boxes over the same span; it starts
  // showing the single box.
  FilaBusqueda::Lugares lugares;
  lugares.columna = LugarTwips(1020, yBusqueda, 2600, kAltoCaja);
  lugares.una = LugarTwips(3660, yBusqueda, 6000, kAltoCaja);
  lugares.tres = {LugarTwips(3660, yBusqueda, 1960, kAltoCaja), LugarTwips(5680, yBusqueda, 1960, kAltoCaja),
                  LugarTwips(7700, yBusqueda, 1960, kAltoCaja)};
  lugares.buscar = LugarTwips(9720, yBusqueda, 390, kAltoCaja);
  lugares.opcion = LugarTwips(10260, yBusqueda, 3200, kAltoCaja);
  lugares.textoOpcion = QStringLiteral("Búsqueda Automática (F2)");
  lugares.ayudaBuscar = QStringLiteral("BUS");
  filaBusqueda_ = new FilaBusqueda(this, *this, lugares, FilaBusqueda::MarcaTecleo::TodaTecla);
  filaBusqueda_->Mostrar(FilaBusqueda::Control::Una);

  // The grid starts 420 twips under the search row and ends at 8520 twips: from 5160 it is 3360
  // twips high.
  const int yGrilla = yBusqueda + 420;
  VfxIni = new Grilla(this);
  VfxIni->setObjectName(QStringLiteral("VfxIni"));
  VfxIni->setGeometry(LugarTwips(120, yGrilla, kAncho - 240, 8520 - yGrilla));

  const BotonesPie botones = NuevosBotonesPie(this);
  CmdAceptar = botones.aceptar;
  CmdNuevo = botones.nuevo;
  CmdCancelar = botones.cancelar;

  // Disabled on creation: everything but "&Nuevo" and "&Cancelar".
  for (QWidget* w : std::initializer_list<QWidget*>{CmdSuministro, CmdAceptar, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3,
                                                    CmdBuscar, ChkBus, VfxIni})
    w->setEnabled(false);
  // All buttons start with the face colour; CmdCancelar_Click later paints "&Cancelar" yellow.
  for (QPushButton* b : {CmdSuministro, CmdAceptar, CmdNuevo, CmdCancelar, CmdBuscar})
    PintarFondo(b, colores::CaraBoton);

  // The tab order follows the rows, then the search, the list and the buttons.
  QList<QWidget*> orden{CmdNuevo, CmdSuministro, DtpFch};
  for (const FilaInventarioControles& f : Filas)
    orden << f.Chk << f.TxtCa << f.CboFi << f.CboPr << f.TxtLo << f.CboGe << f.CboNa << f.DtpVt << f.TxtCo;
  orden << CboCol << TxtBus << TxtBu1 << TxtBu2 << TxtBu3 << CmdBuscar << ChkBus << VfxIni << CmdAceptar << CmdCancelar;
  // Chains each control to the next, so Tab follows the list in order. TxtTo is left out because
  // it is read-only.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
}

// Builds row n at the given top. Each control is named by its family and the row number, so row 3
// gets Chk3, TxtCa3 … TxtTo3.
void FrmAlmIni::CrearFila(int n, int arriba) {
  FilaInventarioControles& f = Fila(n);
  auto nombre = [n](const char* familia) {
    return QStringLiteral("%1%2").arg(QLatin1String(familia)).arg(n).toLatin1();
  };
  f.Chk = new QCheckBox(this);
  f.Chk->setObjectName(QString::fromLatin1(nombre("Chk")));
  f.Chk->setGeometry(LugarTwips(kXChk, arriba + 30, 300, 255));
  // The mark stays disabled until a supply is loaded (HabilitarMarcas).
  f.Chk->setEnabled(false);
  f.TxtCa = NuevaCaja(this, nombre("TxtCa").constData(), kDigitosCantidad, TipoFiltro::Numero,
                      LugarTwips(kXCa, arriba, kAnchoCa, kAltoCaja));
  f.TxtCa->setAlignment(Qt::AlignCenter);
  f.CboFi = NuevoCombo(this, nombre("CboFi").constData(), LugarTwips(kXFi, arriba, kAnchoFi, kAltoCaja));
  f.CboPr = NuevoCombo(this, nombre("CboPr").constData(), LugarTwips(kXPr, arriba, kAnchoPr, kAltoCaja));
  f.TxtLo = NuevaCaja(this, nombre("TxtLo").constData(), kLargoLote, TipoFiltro::Lote,
                      LugarTwips(kXLo, arriba, kAnchoLo, kAltoCaja));
  f.CboGe = NuevoCombo(this, nombre("CboGe").constData(), LugarTwips(kXGe, arriba, kAnchoGe, kAltoCaja));
  f.CboNa = NuevoCombo(this, nombre("CboNa").constData(), LugarTwips(kXNa, arriba, kAnchoNa, kAltoCaja));
  f.DtpVt = new QDateEdit(this);
  f.DtpVt->setObjectName(QString::fromLatin1(nombre("DtpVt")));
  PrepararSelectorMes(*f.DtpVt);
  // The range starts at kFechaVacia, so the empty date is a valid value the picker can show.
  f.DtpVt->setDateRange(kFechaVacia, QDate(2050, 12, 31));
  f.DtpVt->setDate(kFechaVacia);
  f.DtpVt->setGeometry(LugarTwips(kXVt, arriba, kAnchoVt, kAltoCaja));
  f.TxtCo = NuevaCaja(this, nombre("TxtCo").constData(), kLargoCosto, TipoFiltro::Decimal,
                      LugarTwips(kXCo, arriba, kAnchoCo, kAltoCaja));
  f.TxtCo->setAlignment(Qt::AlignRight);
  f.TxtCo->setText(QStringLiteral("0"));
  f.TxtTo = NuevaCajaLectura(this, nombre("TxtTo").constData(), LugarTwips(kXTo, arriba, kAnchoTo, kAltoCaja));
  f.TxtTo->setAlignment(Qt::AlignRight);
  // A closed row, the expiry picker included, cannot be used until its mark
  // opens it.
  HabilitarFila(n, false);
  // HabilitarFila does not touch the programme combo or the total, so both are disabled here. Only
  // CboFi_Click enables the programme combo.
  f.CboPr->setEnabled(false);
  f.TxtTo->setEnabled(false);
}

void FrmAlmIni::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAlmIni::CmdNuevo_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAlmIni::CmdCancelar_Click);
  connect(CmdSuministro, &QPushButton::clicked, this, &FrmAlmIni::CmdSuministro_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAlmIni::CmdAceptar_Click);
  // A date after today is put back by ValidarFechaRegistro. The blocker keeps that correction from
  // running this handler again.
  connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate&) {
    if (DtpFch->date() > QDate::currentDate()) {
      const QSignalBlocker bloqueo(DtpFch);
      ValidarFechaRegistro(*DtpFch);
    }
  });
  for (int n = 1; n <= kFilas; ++n) ConectarFila(n);

  // The search row; its changes search while the option is on only once the
  // list has its columns.
  filaBusqueda_->buscar = [this] { CmdBuscar_Click(); };
  filaBusqueda_->elegirColumna = [this] { CboCol_Click(); };
  filaBusqueda_->buscarAlEscribir = [this] {
    if (CboCol->count() > 0) CmdBuscar_Click();
  };
  filaBusqueda_->grilla = VfxIni;
  // Entering any search box gives the grid its normal look.
  for (QWidget* control : filaBusqueda_->Entradas())
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*VfxIni); });
  // The list: Delete removes a supply's count, F2 goes back to the search,
  // F5 exports it.
  AlEvento(VfxIni, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxIni); });
  AlPresionarTecla(VfxIni, Qt::Key_Delete, [this] { EliminarInventario(); });
  AlPresionarTecla(VfxIni, Qt::Key_F5, [this] { ExportarGrillaExcel(*VfxIni, windowTitle()); });
  AlPresionarTecla(VfxIni, Qt::Key_F2, [this] { filaBusqueda_->Enfocar(); });
  // Hovering a list row shows its columns 2 to 5 joined by commas. The tooltip is cleared over the
  // heading row, over an empty list (fewer than 2 rows), and outside any row, where rowAt gives
  // -1.
  AlEvento(VfxIni->viewport(), QEvent::MouseMove, [this] {
    const QPoint punto = VfxIni->viewport()->mapFromGlobal(QCursor::pos());
    const int fila = VfxIni->rowAt(punto.y());
    if (VfxIni->Rows() < 2 || fila < 1) {
      VfxIni->setToolTip(QString());
      return;
    }
    VfxIni->setToolTip(QStringList{VfxIni->TextMatrix(fila, 2), VfxIni->TextMatrix(fila, 3),
                                   VfxIni->TextMatrix(fila, 4), VfxIni->TextMatrix(fila, 5)}
                           .join(QStringLiteral(", ")));
  });
}

// Each lambda captures n, so the shared handlers know which row fired.
void FrmAlmIni::ConectarFila(int n) {
  FilaInventarioControles& f = Fila(n);
  // toggled also fires when code calls setChecked. DesmarcarFilas, CargarSuministro and Space in
  // the previous row therefore all run Chk_Click.
  connect(f.Chk, &QCheckBox::toggled, this, [this, n](bool) { Chk_Click(n); });
  // activated fires only on a person's choice, not on clear or setCurrentIndex, so loading the
  // list does not open the programme combo.
  connect(f.CboFi, qOverload<int>(&QComboBox::activated), this, [this, n](int) { CboFi_Click(n); });
  connect(f.TxtCa, &QLineEdit::textChanged, this, [this, n] { CambioCantidad(n); });
  connect(f.TxtCo, &QLineEdit::textChanged, this, [this, n] { CambioCosto(n); });
  // Keys in the quantity and lot boxes mark the entry as typed.
  AlEvento(f.TxtCa, QEvent::KeyPress, [this] { BusquedaTecleada = true; });
  AlEvento(f.TxtLo, QEvent::KeyPress, [this] { BusquedaTecleada = true; });
  AlEvento(f.CboFi, QEvent::FocusIn, [this, c = f.CboFi] { AlEntrarCombo(c, kFuentes); });
  AlEvento(f.CboPr, QEvent::FocusIn, [this, c = f.CboPr] { AlEntrarCombo(c, kProgramas); });
  AlEvento(f.CboGe, QEvent::FocusIn, [this, c = f.CboGe] { AlEntrarCombo(c, kOpciones); });
  AlEvento(f.CboNa, QEvent::FocusIn, [this, c = f.CboNa] { AlEntrarCombo(c, kOpciones); });

  // Enter moves along the row, to "&Aceptar" from the unit cost.
  auto enter = [](QWidget* control, std::function<QWidget*()> siguiente) {
    AlPresionarTecla(control, Qt::Key_Return, [siguiente] {
      QWidget* w = siguiente();
      if (w && w->isEnabled()) w->setFocus();
    });
  };
  enter(f.TxtCa, [c = f.CboFi] { return c; });
  // When no programme applies (CboPr disabled), Enter in the source goes straight to the lot
  // number.
  enter(f.CboFi, [pr = f.CboPr, lo = f.TxtLo]() -> QWidget* {
    if (pr->isEnabled()) return pr;
    return lo;
  });
  enter(f.CboPr, [c = f.TxtLo] { return c; });
  enter(f.TxtLo, [c = f.CboGe] { return c; });
  enter(f.CboGe, [c = f.CboNa] { return c; });
  enter(f.CboNa, [c = f.DtpVt] { return c; });
  enter(f.DtpVt, [c = f.TxtCo] { return c; });
  enter(f.TxtCo, [this] { return CmdAceptar; });
  // Space in the unit cost opens the next row (the last row has none).
  if (n < kFilas) {
    // Checking the next row runs its Chk_Click, which opens that row and focuses its quantity.
    AlPresionarTecla(f.TxtCo, Qt::Key_Space, [this, n] {
      QCheckBox* siguiente = Fila(n + 1).Chk;
      if (siguiente->isEnabled() && !siguiente->isChecked()) siguiente->setChecked(true);
    });
  } else {
    AlPresionarTecla(f.TxtCo, Qt::Key_Space, [] {});
  }
}

// A combo that already has entries is left alone, so its list is read once. Clearing it
// (LimpiarFila, CboFi_Click) makes the next focus load it again.
void FrmAlmIni::AlEntrarCombo(QComboBox* combo, int tipo) {
  if (combo->count() > 0) return;
  try {
    if (tipo == kFuentes) {
      CargarFuentesCombo(*combo, true);
    } else if (tipo == kProgramas) {
      CargarProgramasCombo(*combo, true);
    } else {
      CargarOpcionesCombo(*combo, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
    }
    // No entry stays chosen after loading, so the person must pick one.
    combo->setCurrentIndex(-1);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

// ---- Row-state operations ----------------------------------------------------------------------

void FrmAlmIni::LimpiarSuministro() {
  // S, P and V are not cleared here; they change only when CalcularCantidades runs.
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtSal, TxtCos, TxtTot}) caja->clear();
}

void FrmAlmIni::DesmarcarFilas() {
  // Each uncheck runs that row's Chk_Click, which clears, greys and closes the row.
  for (FilaInventarioControles& f : Filas) f.Chk->setChecked(false);
}

// Clearing the quantity and cost boxes fires CambioCantidad and CambioCosto, so the totals follow.
// Clearing the combos drops their lists, so they reload on the next focus. Chk_Click resets the
// expiry; this method does not.
void FrmAlmIni::LimpiarFila(int n) {
  FilaInventarioControles& f = Fila(n);
  f.TxtCa->clear();
  f.TxtLo->clear();
  f.TxtCo->clear();
  for (QComboBox* c : {f.CboFi, f.CboPr, f.CboGe, f.CboNa}) c->clear();
}

void FrmAlmIni::LimpiarBusqueda() { filaBusqueda_->LimpiarCajas(); }

void FrmAlmIni::ColorearSuministro(ColorVb color) {
  for (QWidget* w : std::initializer_list<QWidget*>{TxtCod, TxtSel, TxtSeg, TxtPro, TxtVen, TxtSal, TxtCos, TxtTot})
    PintarFondo(w, color);
}

void FrmAlmIni::ColorearFila(int n, ColorVb color) {
  const FilaInventarioControles& f = Fila(n);
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.TxtCa, f.CboFi, f.CboPr, f.TxtLo, f.CboGe, f.CboNa, f.TxtCo, f.TxtTo})
    PintarFondo(w, color);
}

void FrmAlmIni::ColorearBusqueda(ColorVb color) { filaBusqueda_->Colorear(color); }

void FrmAlmIni::HabilitarMarcas(bool habilitar) {
  for (FilaInventarioControles& f : Filas) f.Chk->setEnabled(habilitar);
}

// The expiry picker opens and closes with the row, although ColorearFila does not paint it.
void FrmAlmIni::HabilitarFila(int n, bool habilitar) {
  const FilaInventarioControles& f = Fila(n);
  for (QWidget* w : std::initializer_list<QWidget*>{f.TxtCa, f.CboFi, f.TxtLo, f.CboGe, f.CboNa, f.DtpVt, f.TxtCo})
    w->setEnabled(habilitar);
}

void FrmAlmIni::HabilitarProgramas(bool habilitar) {
  for (FilaInventarioControles& f : Filas) f.CboPr->setEnabled(habilitar);
}

// The registration date is enabled and disabled together with the search row.
void FrmAlmIni::HabilitarBusqueda(bool habilitar) {
  DtpFch->setEnabled(habilitar);
  filaBusqueda_->Habilitar(habilitar);
}

void FrmAlmIni::HabilitarOpcionBusqueda(bool habilitar) { ChkBus->setEnabled(habilitar); }

// ---- The rows ----------------------------------------------------------------------------------

void FrmAlmIni::Chk_Click(int n) {
  FilaInventarioControles& f = Fila(n);
  if (f.Chk->isChecked()) {
    ColorearFila(n, colores::Blanco);
    HabilitarFila(n, true);
    if (f.TxtCa->isEnabled()) f.TxtCa->setFocus();
  } else {
    LimpiarFila(n);
    ColorearFila(n, colores::SombraBoton);
    HabilitarFila(n, false);
    f.CboPr->setEnabled(false);
  }
  // Either way the expiry goes back to kFechaVacia, so a reopened row does not keep an old month.
  f.DtpVt->setDate(kFechaVacia);
}

void FrmAlmIni::CboFi_Click(int n) {
  FilaInventarioControles& f = Fila(n);
  // Source P (the second entry) takes a programme; the others none.
  if (f.CboFi->currentIndex() == 1) {
    PintarFondo(f.CboPr, colores::Blanco);
    f.CboPr->setEnabled(true);
  } else {
    // When the source is not P, the programme combo is emptied, so no programme stays attached to
    // another source.
    f.CboPr->clear();
    PintarFondo(f.CboPr, colores::SombraBoton);
    f.CboPr->setEnabled(false);
  }
  // The source sums depend on the chosen entry, so S, P and V are recomputed.
  CalcularCantidades();
}

// The row total is unit cost times quantity: 12 units at 2.50 give 30. Only a quantity change
// touches the running balances, because CambioCosto skips CalcularSaldosFilas.
void FrmAlmIni::CambioCantidad(int n) {
  FilaInventarioControles& f = Fila(n);
  f.TxtTo->setText(TextoReal(LeerCosto(f.TxtCo->text()) * ValorNumerico(f.TxtCa->text())));
  CalcularSaldosFilas();
  CalcularCantidades();
  CalcularCostoValorizado();
}

void FrmAlmIni::CambioCosto(int n) {
  FilaInventarioControles& f = Fila(n);
  f.TxtTo->setText(TextoReal(LeerCosto(f.TxtCo->text()) * ValorNumerico(f.TxtCa->text())));
  CalcularCantidades();
  CalcularCostoValorizado();
}

// Adds the quantity text of every row, checked or not, as a 64-bit sum, and writes the running sum
// only into checked rows. Quantities 5, 3 and 2 give balances 5, 8 and 10. Unchecked rows keep the
// SaldoFila they had.
void FrmAlmIni::CalcularSaldosFilas() {
  long long suma = 0;
  for (FilaInventarioControles& f : Filas) {
    suma += static_cast<long long>(ValorNumerico(f.TxtCa->text()));
    // With seven-digit quantities, eight rows sum to at most 79,999,992, so the narrowing to int
    // keeps the value.
    if (f.Chk->isChecked()) f.SaldoFila = int(suma);
  }
}

// Total counts every row. A source sum counts only checked rows whose source is one of the first
// three entries, and index -1 (nothing chosen) adds to no source. For example, 4 units at index 0
// and 6 at index 1 give S 4, P 6 and Total 10.
void FrmAlmIni::CalcularCantidades() {
  double total = 0;
  double fuentes[3] = {0, 0, 0};
  for (const FilaInventarioControles& f : Filas) {
    const double cantidad = ValorNumerico(f.TxtCa->text());
    total += cantidad;
    const int posicion = f.CboFi->currentIndex();
    if (f.Chk->isChecked() && posicion >= 0 && posicion < 3) fuentes[posicion] += cantidad;
  }
  TxtSal->setText(TextoReal(total));
  TxtSeg->setText(TextoReal(fuentes[0]));
  TxtPro->setText(TextoReal(fuentes[1]));
  TxtVen->setText(TextoReal(fuentes[2]));
}

// A running maximum of the typed unit costs, kept as text. Each row stores the maximum of rows 1
// to itself: costs 2.5, 4 and 3 give CostoFila 2.5, 4 and 4, and TxtCos shows 4.
void FrmAlmIni::CalcularCostoValorizado() {
  CostoValorizado = QStringLiteral("0");
  for (FilaInventarioControles& f : Filas) {
    // Ties keep the earlier row's text.
    if (LeerCosto(f.TxtCo->text()) > LeerCosto(CostoValorizado)) CostoValorizado = f.TxtCo->text();
    f.CostoFila = CostoValorizado;
  }
  TxtCos->setText(CostoValorizado);
  // The whole quantity is valued at the highest cost: 10 units at 4 give 40.
  TxtTot->setText(TextoReal(ValorNumerico(TxtSal->text()) * LeerCosto(CostoValorizado)));
}

// ---- "&Nuevo", the supply, "&Cancelar" -----------------------------------------------------------

void FrmAlmIni::CmdNuevo_Click() {
  // Starts a session: clears the supply and the rows, whitens the supply area, reloads the list
  // and unlocks the window.
  OpcionActual = OpcionVentana;
  LimpiarSuministro();
  for (int n = 1; n <= kFilas; ++n) LimpiarFila(n);
  ColorearSuministro(colores::Blanco);
  for (int n = 1; n <= kFilas; ++n) ColorearFila(n, colores::SombraBoton);
  ColorearBusqueda(colores::SombraBoton);
  LimpiarGrilla(*VfxIni, true);
  TitularInventarios();
  DtpFch->setEnabled(true);
  {
    // The blocker keeps setting today's date from running the date check.
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(QDate::currentDate());
  }
  // The list is read inside EnBaseLocal. On failure the method returns before unlocking, so the
  // buttons and VentanaBloqueada stay as they were.
  const ResultadoBase uso = EnBaseLocal([&] { CargarInventarios(false); });
  if (!uso) return;
  // Search controls are enabled only when the list has saved rows besides its heading row.
  if (VfxIni->Rows() > 1) {
    CboCol->clear();
    const QStringList& nombres = NombresColumnasInventario();
    // CboCol gets the list's column names with data 1, 2 …, and the second name (data 2) is chosen
    // first.
    for (int i = 0; i < nombres.size(); ++i) CboCol->addItem(nombres.at(i), i + 1);
    CboCol->setCurrentIndex(1);
    CboCol_Click();
    AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
    ColorearBusqueda(colores::Blanco);
    ColorearGrillaNormal(*VfxIni);
    HabilitarBusqueda(true);
    HabilitarOpcionBusqueda(true);
    VfxIni->setEnabled(true);
  }
  VentanaBloqueada = false;
  CmdSuministro->setEnabled(true);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  CmdSuministro->setFocus();
}

void FrmAlmIni::CmdSuministro_Click() {
  OpcionActual = OpcionVentana;
  // The pick list hands the chosen supply back through CargarSuministro. OpcionActual is set to
  // this window's option both before and after, so it holds while the list is open and afterwards.
  MostrarListaSeleccion(this);
  OpcionActual = OpcionVentana;
}

// A supply that already has movements is refused with a warning, and a database error is shown. In
// both cases the current entry is kept as it was.
void FrmAlmIni::CargarSuministro(long long id, const QString& codigo, const QString& descripcion) {
  try {
    if (ExisteMovimientoSuministro(int(id))) {
      MostrarAdvertencia(QStringLiteral("Este suministro ya tiene movimientos registrados."));
      return;
    }
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  DesmarcarFilas();
  LimpiarSuministro();
  for (int n = 1; n <= kFilas; ++n) LimpiarFila(n);
  IdSuministro = int(id);
  TxtCod->setText(codigo);
  TxtSel->setText(descripcion);
  {
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(QDate::currentDate());
  }
  HabilitarMarcas(true);
  // Checking row 1 runs Chk_Click, which opens the row and moves focus to its quantity.
  Fila(1).Chk->setChecked(true);
  ColorearSuministro(colores::Blanco);
  VentanaBloqueada = false;
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

void FrmAlmIni::CmdCancelar_Click() {
  // On a locked window "&Cancelar" closes it with the menu profile. Otherwise it returns the
  // window to the locked state it had on opening.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  BusquedaTecleada = false;
  DesmarcarFilas();
  LimpiarGrilla(*VfxIni, false);
  LimpiarSuministro();
  for (int n = 1; n <= kFilas; ++n) LimpiarFila(n);
  LimpiarBusqueda();
  ColorearSuministro(colores::SombraBoton);
  for (int n = 1; n <= kFilas; ++n) ColorearFila(n, colores::SombraBoton);
  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxIni);
  for (QPushButton* b : {CmdSuministro, CmdAceptar, CmdNuevo}) PintarFondo(b, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  DtpFch->setEnabled(false);
  HabilitarMarcas(false);
  HabilitarOpcionBusqueda(false);
  for (int n = 1; n <= kFilas; ++n) HabilitarFila(n, false);
  HabilitarProgramas(false);
  HabilitarBusqueda(false);
  VfxIni->setEnabled(false);
  CmdSuministro->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdAceptar->setEnabled(false);
  CmdCancelar->setFocus();
}

void FrmAlmIni::closeEvent(QCloseEvent* evento) {
  // The menu profile is applied before the base close handling.
  AplicarPerfilMenu();
  VentanaTrabajo::closeEvent(evento);
}
