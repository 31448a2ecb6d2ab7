/*
 * Builds the emergency-transfer window's controls, wires their signals and key and mouse
 * reactions, and handles the header, representative and patient fields. The constructor creates
 * the controls, connects them and installs the focus colours, the grid menu and cell help and the
 * locked-grid guard. Form_Load then titles the window by mode and applies the locked look. Mode
 * comes from OpcionVentana alone. The pick lists hand back through CargarRepresentante and
 * CargarPaciente. The patient's data is kept in members so the age is computed again when the date
 * changes.
 */
#include "dispensacion/FrmUsoPreTra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaRepresentantes.h"
#include "datos/Fechas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "dispensacion/GuardadoTraslado.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

// The OpcionVentana value of register mode. Modificacion treats any other value as modification,
// an empty one included.
const QString kRegistro = QStringLiteral("UsoPreTra");
const QString kTituloRegistro = QStringLiteral("Uso Racional > Servicios Complementarios > Traslados de Emergencia");
const QString kTituloModificacion =
    QStringLiteral("Administración > Modificaciones > Servicios Complementarios > Traslados de Emergencia");

// The places (twips) of the window's rows and columns.
constexpr int kAltoCaja = 315;
constexpr int kEtiqueta = 120;
constexpr int kCampo = 2040;
// Right column: labels start at kDerecha, boxes at kCampoDerecha. With kAnchoDerecha the boxes end
// at 13560 + 1530 = 15090 twips, the same right edge the representative and patient boxes reach.
constexpr int kDerecha = 12660;
constexpr int kCampoDerecha = 13560;
constexpr int kAnchoDerecha = 1530;
// The longest document number and amount a box takes.
constexpr int kLargoDocumento = 10;
constexpr int kLargoMonto = 10;
constexpr int kLargoObservacion = 95;

}  // namespace

QWidget* FrmUsoPreTra::Abrir() { return AbrirVentanaUnica<FrmUsoPreTra>(); }

// Order matters: the controls must exist before ConectarControles and the installers that take
// VfxTra. Form_Load comes last because AspectoBloqueado touches every control.
FrmUsoPreTra::FrmUsoPreTra(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmUsoPreTra"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9435));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxTra);
  InstalarAyudaCeldas(VfxTra);
  // Locked (no transfer under way), the grid takes no line back and removes
  // none.
  ProtegerGrillaBloqueada(VfxTra);
  Form_Load();
}

// Register mode only when OpcionVentana equals kRegistro exactly; every other key opens the
// saved-transfer list from "&Nuevo".
bool FrmUsoPreTra::Modificacion() const { return OpcionVentana != kRegistro; }

void FrmUsoPreTra::CrearControles() {
  // Each row's top in twips. Rows step 480 (120, 600, 1080, 1560, 2040, 2520), the grid fills 3000
  // to 8000 and the observation row sits at 8130.
  int arriba = 120;
  EtiquetaCampo(this, QStringLiteral("Nº Doc:"), kEtiqueta, arriba, 1800);
  // Up to 10 characters under the number filter. Return on it runs TxtDoc_Enter, the duplicate
  // check.
  TxtDoc = NuevaCaja(this, "TxtDoc", kLargoDocumento, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 2400, kAltoCaja));
  NuevaEtiqueta(this, QStringLiteral("Traslados de Emergencia"), LugarTwips(5000, arriba, 5000, 315), 1.3)
      ->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Nº:"), kDerecha, arriba, 800);
  // Shows the sequence number: the count of transfers plus one in CmdNuevo_Click, or the saved
  // number when a transfer is loaded.
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(kCampoDerecha, arriba, kAnchoDerecha, kAltoCaja));

  arriba = 600;
  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), kEtiqueta, arriba, 1900);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 3600, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), 5900, arriba, 1700);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7650, arriba, 3600, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), kDerecha, arriba, 800);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setGeometry(LugarTwips(kCampoDerecha, arriba, kAnchoDerecha, kAltoCaja));

  arriba = 1080;
  EtiquetaCampo(this, QStringLiteral("Representante:"), kEtiqueta, arriba, 1800);
  CmdRepresentante =
      NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(kCampo, arriba, 420, kAltoCaja));
  // Starts 465 twips right of kCampo, past the 420-wide button and a 45 gap. Its width is computed
  // so the box ends at 15090.
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(kCampo + 465, arriba, 15090 - kCampo - 465, kAltoCaja));

  arriba = 1560;
  EtiquetaCampo(this, QStringLiteral("Paciente:"), kEtiqueta, arriba, 1800);
  CmdPaciente = NuevoBoton(this, "CmdPaciente", QStringLiteral("..."), LugarTwips(kCampo, arriba, 420, kAltoCaja));
  TxtPac = NuevaCajaLectura(this, "TxtPac", LugarTwips(kCampo + 465, arriba, 15090 - kCampo - 465, kAltoCaja));

  arriba = 2040;
  EtiquetaCampo(this, QStringLiteral("Prestación:"), kEtiqueta, arriba, 1800);
  CmdPrestacion = NuevoBoton(this, "CmdPrestacion", QStringLiteral("..."), LugarTwips(kCampo, arriba, 420, kAltoCaja));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(kCampo + 465, arriba, 1100, kAltoCaja));
  // Starts after TxtCod (kCampo + 465 + 1100 + 40 = kCampo + 1605) and stops 120 twips short of
  // the right column: width 12660 − 120 − 2040 − 1605 = 8895, ending at 12540.
  TxtPre =
      NuevaCajaLectura(this, "TxtPre", LugarTwips(kCampo + 1605, arriba, kDerecha - 120 - kCampo - 1605, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Costo:"), kDerecha, arriba, 800);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(kCampoDerecha, arriba, kAnchoDerecha, kAltoCaja));
  TxtCos->setAlignment(Qt::AlignRight);

  arriba = 2520;
  EtiquetaCampo(this, QStringLiteral("Costo Unitario:"), kEtiqueta, arriba, 1800);
  // The one typed box of the detail: HabilitarDetalle enables only this box, with the decimal
  // filter and up to 10 characters.
  TxtUni = NuevaCaja(this, "TxtUni", kLargoMonto, TipoFiltro::Decimal, LugarTwips(kCampo, arriba, 1500, kAltoCaja));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 3800, arriba, 1200);
  TxtCto = NuevaCajaLectura(this, "TxtCto", LugarTwips(5040, arriba, 1500, kAltoCaja));
  TxtCto->setAlignment(Qt::AlignRight);
  // Raised 30 twips and 375 high so it is centred on the 315-high boxes: 2490–2865 against
  // 2520–2835.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(6700, arriba - 30, 1460, 375));

  VfxTra = NuevaGrilla(this, "VfxTra", LugarTwips(75, 3000, 15060, 5000));

  arriba = 8130;
  EtiquetaCampo(this, QStringLiteral("Observaciones:"), kEtiqueta, arriba, 1400);
  TxtObs = NuevaCaja(this, "TxtObs", kLargoObservacion, TipoFiltro::Texto, LugarTwips(1560, arriba, 10900, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Total:"), kDerecha, arriba, 800);
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(kCampoDerecha, arriba, kAnchoDerecha, kAltoCaja));
  TxtTot->setAlignment(Qt::AlignRight);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8880, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8880, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8880, 1460, 375));

  // The tab chain follows the entry path and leaves out the display boxes, so Tab never stops on
  // them.
  setTabOrder(TxtDoc, CboFin);
  setTabOrder(CboFin, CboPrg);
  setTabOrder(CboPrg, DtpFch);
  setTabOrder(DtpFch, CmdRepresentante);
  setTabOrder(CmdRepresentante, CmdPaciente);
  setTabOrder(CmdPaciente, CmdPrestacion);
  setTabOrder(CmdPrestacion, TxtUni);
  setTabOrder(TxtUni, CmdAgregar);
  setTabOrder(CmdAgregar, VfxTra);
  setTabOrder(VfxTra, TxtObs);
  setTabOrder(TxtObs, CmdAceptar);
  setTabOrder(CmdAceptar, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void FrmUsoPreTra::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmUsoPreTra::CmdNuevo_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmUsoPreTra::CmdCancelar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmUsoPreTra::CmdAceptar_Click);
  connect(CmdRepresentante, &QPushButton::clicked, this, &FrmUsoPreTra::CmdRepresentante_Click);
  connect(CmdPaciente, &QPushButton::clicked, this, &FrmUsoPreTra::CmdPaciente_Click);
  connect(CmdPrestacion, &QPushButton::clicked, this, &FrmUsoPreTra::CmdPrestacion_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmUsoPreTra::CmdAgregar_Click);
  // activated fires only on a person's choice, not on setCurrentIndex or clear.
  // CargarPrestacionesComTra therefore calls CboFin_Click itself after selecting the source.
  connect(CboFin, &QComboBox::activated, this, &FrmUsoPreTra::CboFin_Click);
  // dateChanged also fires on setDate from code, which is why LimpiarCabecera and the loading of a
  // saved transfer block signals around it.
  connect(DtpFch, &QDateEdit::dateChanged, this, &FrmUsoPreTra::DtpFch_Change);
  // A double click on a grid row takes that line back into the detail boxes for correction.
  connect(VfxTra, &QAbstractItemView::doubleClicked, this, [this] { CorregirPrestacionGrilla(); });
  // The amount is the line's total as typed.
  connect(TxtUni, &QLineEdit::textChanged, this, [this](const QString& texto) { TxtCto->setText(texto); });

  AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { TxtDoc_Enter(); });
  EnterFuentePrograma(*CboFin, *CboPrg, CmdRepresentante);
  EnterHacia(DtpFch, CmdPaciente);
  EnterHacia(TxtObs, CmdAceptar);
  // The programme asks for the source first.
  AlEvento(CboPrg, QEvent::FocusIn, [this] {
    if (CboFin->isEnabled() && CboFin->currentIndex() < 0)
      ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
  });

  // These controls' events pass first through this window's eventFilter, which handles their keys
  // before the controls see them.
  for (QWidget* control : {static_cast<QWidget*>(TxtUni), static_cast<QWidget*>(CmdAgregar),
                           static_cast<QWidget*>(CmdPrestacion), static_cast<QWidget*>(VfxTra)}) {
    control->installEventFilter(this);
  }
  // The header gives F5 on these two buttons the saved transfer in the viewer; the filter is how
  // this window sees that key.
  for (QPushButton* boton : {CmdNuevo, CmdCancelar}) boton->installEventFilter(this);

  AlEvento(CmdRepresentante, QEvent::MouseMove,
           [this] { MostrarAyudaBoton(CmdRepresentante, QStringLiteral("Seleccionar el representante.")); });
  AlEvento(CmdPaciente, QEvent::MouseMove,
           [this] { MostrarAyudaBoton(CmdPaciente, QStringLiteral("Seleccionar el paciente.")); });
  AlEvento(CmdPrestacion, QEvent::MouseMove,
           [this] { MostrarAyudaBoton(CmdPrestacion, QStringLiteral("Seleccionar la prestaión.")); });
  AlEvento(CmdAgregar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdAgregar, QStringLiteral("AG1")); });
  AlEvento(CmdAceptar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdAceptar, QStringLiteral("AC1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU1")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });
}

// The title follows the mode, then the locked look leaves only "&Nuevo" (and "&Cancelar") usable.
void FrmUsoPreTra::Form_Load() {
  setWindowTitle(Modificacion() ? kTituloModificacion : kTituloRegistro);
  AspectoBloqueado();
}

// ---- The field groups ---------------------------------------------------------------------

void FrmUsoPreTra::LimpiarDatosFijos() {
  // The boxes filled from lists or computed, never typed.
  for (QLineEdit* caja : {TxtNro, TxtPac, TxtRep, TxtTot}) caja->clear();
}

// The combos are emptied, not just deselected; CmdNuevo_Click and the load fill them again.
void FrmUsoPreTra::LimpiarCabecera() {
  TxtDoc->clear();
  TxtObs->clear();
  CboFin->clear();
  CboPrg->clear();
  // Blocked so resetting to today neither runs the date validation nor recomputes the age of a
  // patient about to be cleared.
  const QSignalBlocker bloqueo(DtpFch);
  DtpFch->setDate(QDate::currentDate());
}

void FrmUsoPreTra::LimpiarDetalle() {
  for (QLineEdit* caja : {TxtCod, TxtPre, TxtCos, TxtUni, TxtCto}) caja->clear();
}

void FrmUsoPreTra::ColorearDatosFijos(ColorVb color) {
  for (QLineEdit* caja : {TxtNro, TxtPac, TxtRep, TxtTot}) PintarFondo(caja, color);
}

void FrmUsoPreTra::ColorearCabecera(ColorVb color) {
  // The date is left out: it is enabled with the header but never painted.
  for (QWidget* campo : {static_cast<QWidget*>(TxtDoc), static_cast<QWidget*>(CboFin), static_cast<QWidget*>(CboPrg),
                         static_cast<QWidget*>(TxtObs)}) {
    PintarFondo(campo, color);
  }
}

void FrmUsoPreTra::ColorearDetalle(ColorVb color) {
  for (QLineEdit* caja : {TxtCod, TxtPre, TxtCos, TxtUni, TxtCto}) PintarFondo(caja, color);
}

// Only the representative and patient display boxes; their "..." buttons are enabled by the looks.
void FrmUsoPreTra::HabilitarRepresentante(bool habilitar) {
  TxtRep->setEnabled(habilitar);
  TxtPac->setEnabled(habilitar);
}

void FrmUsoPreTra::HabilitarCabecera(bool habilitar) {
  for (QWidget* campo : {static_cast<QWidget*>(TxtDoc), static_cast<QWidget*>(CboFin), static_cast<QWidget*>(CboPrg),
                         static_cast<QWidget*>(DtpFch), static_cast<QWidget*>(TxtObs)}) {
    campo->setEnabled(habilitar);
  }
}

void FrmUsoPreTra::HabilitarDetalle(bool habilitar) { TxtUni->setEnabled(habilitar); }

// ---- The header ---------------------------------------------------------------------------

void FrmUsoPreTra::TxtDoc_Enter() {
  // Turns the header white again before the check.
  ColorearCabecera(colores::Blanco);
  // Only register mode checks here. Modification checks in Verificar, and only when the number
  // differs from DocumentoOriginal, so the transfer's own row never counts as a duplicate. An
  // empty number skips the check and just moves focus.
  if (!TxtDoc->text().isEmpty() && !Modificacion()) {
    // Looks for a SalDoc row in TblSalidas with the given number and SalRre equal to the transfer
    // kind.
    if (ExisteRegistro(QStringLiteral("TblSalidas"), 1, QStringLiteral("SalDoc"), TxtDoc->text(), {}, {}, {}, {}, 1,
                       QStringLiteral("SalRre"), dispensacion::kSalRreTraslado, {}, 0, {}, 0, true)) {
      RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() +
                                QStringLiteral(") ya fue registrado para servicios complementarios de traslados de "
                                               "emergencia."));
      return;
    }
  }
  // In modification the source is disabled, so focus goes to the representative button instead.
  if (CboFin->isEnabled())
    CboFin->setFocus();
  else if (CmdRepresentante->isEnabled())
    CmdRepresentante->setFocus();
}

// A source change rebuilds the programme combo's state and throws away any service picked but not
// yet added.
void FrmUsoPreTra::CboFin_Click() {
  HabilitarProgramaFuente(*CboFin, *CboPrg);
  // A service taken but not added is dropped with the source.
  LimpiarDetalle();
  // The detail goes back to shaded and disabled; a new service must be picked with CmdPrestacion.
  ColorearDetalle(colores::SombraBoton);
  TxtUni->setEnabled(false);
  CmdAgregar->setEnabled(false);
}

void FrmUsoPreTra::DtpFch_Change() {
  ValidarFechaRegistro(*DtpFch);
  // The stored age is the age at the document's date: it follows the date.
  if (IdPaciente != 0 && nacimientoPaciente_.isValid()) MostrarPaciente();
}

void FrmUsoPreTra::CmdRepresentante_Click() {
  // The window's key is copied to OpcionActual before the list opens, as in every list this window
  // opens.
  OpcionActual = OpcionVentana;
  MostrarListaRepresentantes(this);
}

void FrmUsoPreTra::CargarRepresentante(long long id, const QString& nombre, int estado) {
  IdRepresentante = id;
  TxtRep->setText(nombre);
  BloquearTexto(TxtRep, estado);
  // CmdPrestacion is enabled only in the editing look, so focus moves on only while a transfer is
  // being edited.
  if (CmdPrestacion->isEnabled()) CmdPaciente->setFocus();
}

// ---- The patient --------------------------------------------------------------------------

void FrmUsoPreTra::CmdPaciente_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaPacientes(this);
}

// The two unnamed strings (affiliation and other register) are ignored. Name, sex, birth date and
// state are kept so MostrarPaciente can rebuild the text when the date changes.
void FrmUsoPreTra::CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QString&,
                                  const QString&, const QDate& nacimiento, int estado) {
  IdPaciente = id;
  nombrePaciente_ = nombre;
  sexoPaciente_ = sexo;
  nacimientoPaciente_ = nacimiento;
  estadoPaciente_ = estado;
  MostrarPaciente();
  if (CmdPrestacion->isEnabled()) CmdPrestacion->setFocus();
}

void FrmUsoPreTra::MostrarPaciente() {
  // The age is counted up to the document's date, not today. Years, months and days are read from
  // TextosReporte right after the call, in that order, so nothing may run in between.
  const QString edad = CalcularAniosMesesDias(nacimientoPaciente_, DtpFch->date());
  AniosPaciente = TextosReporte[0].toInt();
  MesesPaciente = TextosReporte[1].toInt();
  DiasPaciente = TextosReporte[2].toInt();
  // For example "Name, <birth date>, <age text> (F)", then coloured by the patient's state.
  TxtPac->setText(nombrePaciente_ + QStringLiteral(", ") + EscribirFechaTexto(nacimientoPaciente_) +
                  QStringLiteral(", ") + edad + QStringLiteral(" (") + sexoPaciente_ + QLatin1Char(')'));
  BloquearTexto(TxtPac, estadoPaciente_);
}
