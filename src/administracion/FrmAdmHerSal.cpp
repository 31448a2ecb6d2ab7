/*
 * Runs the balance-control window: "&Nuevo" reads the next control number and the system balances
 * into VfxSal, and the user then picks the kind in CboTip and the people through their pick lists.
 * The physical balances are typed through the floating editor TxtRes, which writes into column
 * kColFisico, recolours the row and refreshes the totals and the "registered/rows" count.
 * "&Aceptar" checks every field and that every row has a physical balance, then hands a header and
 * one line per row to GuardarControlSaldos in one UnidadTrabajo. The members numero_,
 * responsable_, representante_ and guardado_ carry the state between these steps; guardado_ gates
 * both the editor and the F5 report.
 */
#include "administracion/FrmAdmHerSal.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "administracion/HerramientaSaldos.h"
#include "catalogos/ListaDispensadores.h"
#include "catalogos/ListaRepresentantes.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Columns SelId through Diferencia, as TitularGrillaSaldos names them.
constexpr int kColumnas = 9;
// Height in twips of every one-line box, combo and label row.
constexpr int kAlto = 315;
// Key of the report window that MostrarControl opens and feeds after a save.
const QString kClaveReporte = QStringLiteral("AdmRepSal");

// The row colours of the comparison.
constexpr ColorVb kExcedente = 6750207;    // light yellow (255, 255, 102)
constexpr ColorVb kFaltante = 49407;       // orange (255, 192, 0)
constexpr ColorVb kRegistrado = 12611584;  // blue (0, 112, 192), the code cell

// Money as the totals boxes show it, with two decimals.
QString Monto(double valor) { return FormatearNumero(valor, 2); }

void Rotulo(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho) {
  // The label starts 30 twips lower and is 30 shorter than a box at the same top, so both end on
  // the same line: at top 700 the label spans 730 to 1015, the box 700 to 1015.
  NuevaEtiqueta(padre, texto, LugarTwips(izquierda, arriba + 30, ancho, kAlto - 30));
}

}  // namespace

FrmAdmHerSal::FrmAdmHerSal(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmHerSal"));
  setWindowTitle(QStringLiteral("Administración > Herramientas > Control de Saldos (FIM/GAM)"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);
  // The menu option active when the window opened; Nuevo, ElegirResponsable and
  // ElegirRepresentante put it back into OpcionActual before they act.
  OpcionVentana = OpcionActual;

  NuevaEtiqueta(this, QStringLiteral("Control de Saldos (FIM/GAM)"), LugarTwips(300, 150, 14700, 420), 1.4);
  Rotulo(this, QStringLiteral("Nº:"), 300, 700, 500);
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(800, 700, 1000, kAlto));
  Rotulo(this, QStringLiteral("Tipo de Control de Saldos:"), 2000, 700, 2700);
  CboTip = NuevoCombo(this, "CboTip", LugarTwips(4700, 700, 5900, kAlto));
  Rotulo(this, QStringLiteral("Fecha:"), 11000, 700, 800);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  DtpFch->setDate(QDate::currentDate());
  DtpFch->setGeometry(LugarTwips(11800, 700, 1700, kAlto));

  Rotulo(this, QStringLiteral("Responsable (FIM):"), 300, 1120, 2000);
  CmdResponsable = NuevoBoton(this, "CmdResponsable", QStringLiteral("..."), LugarTwips(2300, 1120, 450, kAlto),
                              QStringLiteral("Seleccionar el responsble de la FIM."));
  TxtDsr = NuevaCajaLectura(this, "TxtDsr", LugarTwips(2800, 1120, 4700, kAlto));
  Rotulo(this, QStringLiteral("Representante (GAM):"), 7700, 1120, 2300);
  CmdRepresentante = NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(10000, 1120, 450, kAlto),
                                QStringLiteral("Seleccionar el representante."));
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(10500, 1120, 4500, kAlto));

  LblTex = new QLabel(QStringLiteral("Seleccionar el tipo de control de saldos."), this);
  LblTex->setObjectName(QStringLiteral("LblTex"));
  LblTex->setWordWrap(true);
  LblTex->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LblTex->setGeometry(LugarTwips(300, 1560, 14700, 720));

  VfxSal = new Grilla(this);
  VfxSal->setObjectName(QStringLiteral("VfxSal"));
  VfxSal->setGeometry(LugarTwips(300, 2330, 14700, 5250));
  // The hidden editor of one "Saldo Físico" cell: up to 9 characters, numbers only;
  // EditarSaldoFisico moves it over the cell.
  TxtRes = NuevaCaja(this, "TxtRes", 9, TipoFiltro::Numero, QRect(0, 0, 80, 20));
  TxtRes->setAlignment(Qt::AlignRight);
  TxtRes->hide();

  Rotulo(this, QStringLiteral("Observaciones:"), 300, 7700, 1600);
  TxtObs = NuevaCaja(this, "TxtObs", 250, TipoFiltro::Texto, LugarTwips(1900, 7700, 13100, kAlto));
  TxtObs->setToolTip(QStringLiteral("OBS"));

  Rotulo(this, QStringLiteral("Saldos:"), 300, 8200, 900);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(1200, 8200, 1400, kAlto));
  Rotulo(this, QStringLiteral("C./Total (+):"), 2900, 8200, 1500);
  TxtPos = NuevaCajaLectura(this, "TxtPos", LugarTwips(4400, 8200, 1700, kAlto));
  Rotulo(this, QStringLiteral("C./Total (-):"), 6400, 8200, 1500);
  TxtNeg = NuevaCajaLectura(this, "TxtNeg", LugarTwips(7900, 8200, 1700, kAlto));
  Rotulo(this, QStringLiteral("C./Total:"), 9900, 8200, 1200);
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(11100, 8200, 1700, kAlto));
  for (QLineEdit* t : {TxtSal, TxtPos, TxtNeg, TxtTot}) t->setAlignment(Qt::AlignRight);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10440, 8900, 1460, 375),
                          QStringLiteral("AC1"));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(11990, 8900, 1460, 375), QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13540, 8900, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* b : findChildren<QPushButton*>()) PintarFondo(b, colores::CaraBoton);

  const QList<QWidget*> orden = {CboTip, DtpFch,     CmdResponsable, CmdRepresentante, VfxSal,
                                 TxtObs, CmdAceptar, CmdNuevo,       CmdCancelar};
  // Chains each control to the next one in the list.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerSal::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmHerSal::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerSal::Cancelar);
  connect(CmdResponsable, &QPushButton::clicked, this, &FrmAdmHerSal::ElegirResponsable);
  connect(CmdRepresentante, &QPushButton::clicked, this, &FrmAdmHerSal::ElegirRepresentante);
  connect(CboTip, &QComboBox::activated, this, &FrmAdmHerSal::ElegirTipo);
  connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate& fecha) {
    // Only a date after today goes to ValidarFechaRegistro; past dates pass unchecked.
    if (fecha > QDate::currentDate()) ValidarFechaRegistro(*DtpFch);
  });
  for (QWidget* w : QList<QWidget*>{CboTip, DtpFch}) {
    AlPresionarTecla(w, Qt::Key_Return, [this] {
      // Return in the kind or the date jumps to the responsible's button only once a kind has
      // enabled it.
      if (CmdResponsable->isEnabled()) CmdResponsable->setFocus(Qt::TabFocusReason);
    });
  }
  AlPresionarTecla(TxtObs, Qt::Key_Return, [this] { CmdAceptar->setFocus(Qt::TabFocusReason); });

  // The physical balance's editor.
  connect(VfxSal, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
    // Row 0 holds the headings, so only data rows open the editor.
    if (indice.column() == kColFisico && indice.row() >= 1) EditarSaldoFisico();
  });
  AlPresionarTecla(VfxSal, Qt::Key_Return, [this] { EditarSaldoFisico(); });
  AlPresionarTecla(TxtRes, Qt::Key_Return, [this] { AplicarSaldoEscrito(); });
  // Escape only moves the focus; the FocusOut below then empties and hides the editor, so the cell
  // keeps its old value.
  AlPresionarTecla(TxtRes, Qt::Key_Escape, [this] { VfxSal->setFocus(Qt::OtherFocusReason); });
  AlEvento(TxtRes, QEvent::FocusOut, [this] {
    TxtRes->clear();
    TxtRes->hide();
  });
  // The row under the pointer became the current one at the press.
  AlEvento(VfxSal->viewport(), QEvent::MouseButtonDblClick, [this] { MostrarLotes(); });
  AlEvento(VfxSal, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxSal); });
  InstalarAyudaCeldas(VfxSal);
  AlEvento(VfxSal->viewport(), QEvent::ContextMenu, [this] { MostrarMenuGrilla(); });
  // MostrarControl does nothing until a save has set guardado_.
  for (QPushButton* b : {CmdNuevo, CmdCancelar}) AlPresionarTecla(b, Qt::Key_F5, [this] { MostrarControl(); });

  InstalarColoresFocoHijos();
  ProtegerGrillaBloqueada(VfxSal);
  TitularGrillaSaldos();
  // The window opens locked, with only "&Nuevo" and "&Cancelar" usable.
  MostrarBloqueado();
}

QStringList FrmAdmHerSal::Leyenda() {
  // MostrarMenuGrilla places these four texts at menu slots 4 to 7, in this order.
  return {QStringLiteral("Blanco: (Saldos Iguales)"), QStringLiteral("Amarillo: (Exedente)"),
          QStringLiteral("Naranja: (Faltante)"), QStringLiteral("Azul: (Saldo Físico Registrado)")};
}

// The read-only boxes that are cleared and painted together; TxtObs and CboTip are handled next to
// them by each caller.
QList<QLineEdit*> FrmAdmHerSal::Cajas() const { return {TxtNro, TxtDsr, TxtRep, TxtSal, TxtPos, TxtNeg, TxtTot}; }

void FrmAdmHerSal::PintarCajas(ColorVb color) {
  for (QLineEdit* t : Cajas()) PintarFondo(t, color);
  PintarFondo(CboTip, color);
  PintarFondo(TxtObs, color);
}

// 0 stands for "no kind chosen"; otherwise the item's data as CargarOptionsCombo stored it.
int FrmAdmHerSal::TipoElegido() const { return CboTip->currentIndex() < 0 ? 0 : CboTip->currentData().toInt(); }

// ---- Looks ----------------------------------------------------------------------------------------

void FrmAdmHerSal::MostrarBloqueado() {
  for (QLineEdit* t : Cajas()) t->clear();
  TxtObs->clear();
  CboTip->clear();
  DtpFch->setDate(QDate::currentDate());
  LimpiarGrilla(*VfxSal, false);
  PintarCajas(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxSal);
  VfxSal->setEnabled(false);
  for (QPushButton* b : findChildren<QPushButton*>()) PintarFondo(b, colores::CaraBoton);
  VentanaBloqueada = true;
  guardado_ = false;
  for (QWidget* w :
       QList<QWidget*>{TxtDsr, TxtRep, CboTip, DtpFch, TxtObs, CmdResponsable, CmdRepresentante, CmdAceptar}) {
    w->setEnabled(false);
  }
  CmdNuevo->setEnabled(true);
}

// Keeps the saved data on screen but makes it read-only; VentanaBloqueada stays false, so
// "&Cancelar" first returns to the locked look without asking, because "&Aceptar" is disabled.
void FrmAdmHerSal::MostrarGuardado() {
  QuitarColoresGrilla(*VfxSal);
  PintarCajas(colores::Cian);
  ColorearGrillaSeleccion(*VfxSal);
  VfxSal->setEnabled(false);
  for (QWidget* w :
       QList<QWidget*>{CboTip, DtpFch, TxtObs, TxtDsr, TxtRep, CmdResponsable, CmdRepresentante, CmdAceptar}) {
    w->setEnabled(false);
  }
  CmdNuevo->setEnabled(true);
  guardado_ = true;
}

// ---- "&Nuevo", "&Cancelar" ------------------------------------------------------------------------

void FrmAdmHerSal::TitularGrillaSaldos() {
  // SelId and Diferencia get width 0, so they hold data but never show.
  TitularGrilla(
      *VfxSal, kColumnas,
      {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
       QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"), QStringLiteral("C./Pro."),
       QStringLiteral("Saldo Sistema"), QStringLiteral("Saldo Físico"), QStringLiteral("Diferencia")});
  // The name column is 450 twips narrower than planned, so that every
  // column shows inside the grid beside its scroll bar.
  DimensionarGrilla(*VfxSal, kColumnas, {0, 900, 4600, 2600, 2600, 1000, 1300, 1300, 0});
}

void FrmAdmHerSal::CargarSaldosSistema() {
  // The system balances fill the grid in one pass; the text given is the message for a query with
  // no rows.
  CargarGrilla(*VfxSal, ConsultaSaldosSistema(), 7, QStringLiteral("No hay saldos registrados."), true);
}

// Starts a control: the number and the balances are read inside one UnidadTrabajo, and a database
// error leaves the window locked with nothing loaded.
void FrmAdmHerSal::Nuevo() {
  OpcionActual = OpcionVentana;
  for (QLineEdit* t : Cajas()) t->clear();
  TxtObs->clear();
  CboTip->clear();
  DtpFch->setDate(QDate::currentDate());
  LimpiarGrilla(*VfxSal, true);
  TitularGrillaSaldos();
  try {
    UnidadTrabajo unidad(true);
    numero_ = ObtenerNumeroControl();
    CargarSaldosSistema();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    MostrarBloqueado();
    return;
  }
  TxtNro->setText(QString::number(numero_));
  // The people chosen for an earlier control are forgotten.
  responsable_ = 0;
  representante_ = 0;
  CargarOpcionesCombo(*CboTip, 3, TiposControlSaldos(), -1);
  // Shows "0/N", N being the number of loaded rows.
  MostrarProgreso(0);
  PintarCajas(colores::Blanco);
  ColorearGrillaNormal(*VfxSal);
  VentanaBloqueada = false;
  guardado_ = false;
  for (QWidget* w : QList<QWidget*>{CboTip, DtpFch, TxtObs, VfxSal, CmdResponsable, CmdRepresentante, CmdAceptar}) {
    w->setEnabled(true);
  }
  // "&Nuevo" stays disabled until the window is locked again by "&Cancelar" or a failing load, or
  // is reenabled by a save.
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  CboTip->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerSal::Cancelar() {
  // A second "&Cancelar" in the locked look closes the window.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // The question only appears while the control can still be saved and the grid has data rows;
  // after a save, "&Aceptar" is disabled, so it returns to the locked look directly.
  if (CmdAceptar->isEnabled() && VfxSal->Rows() > 1 &&
      !PreguntarUsuario(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc"))) {
    return;
  }
  MostrarBloqueado();
  // A further "&Cancelar" would close the window, so that button is marked as the next step.
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}

// ---- Kind and people ---------------------------------------------------------------------------------

void FrmAdmHerSal::ElegirTipo() {
  // A new kind discards the people typed for the previous one.
  for (QLineEdit* t : {TxtDsr, TxtRep}) {
    t->clear();
    BloquearTexto(t, 1);
  }
  const int tipo = TipoElegido();
  // Only one starting-point control may exist, so choosing that kind asks the database first; on
  // an error the kind stays selected but the buttons keep their state.
  if (tipo == kControlPuntoPartida) {
    bool existe = false;
    try {
      UnidadTrabajo unidad(true);
      existe = ExisteControlPuntoPartida();
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
      return;
    }
    if (existe) {
      MostrarAdvertencia(QStringLiteral("El control de saldos (") + CboTip->currentText() +
                         QStringLiteral(") ya se encuentra registrado."));
      CboTip->setCurrentIndex(-1);
      CmdResponsable->setEnabled(false);
      CmdRepresentante->setEnabled(false);
      return;
    }
  }
  // An unselected combo reaches here as 0 and leaves the buttons as they are.
  if (tipo == 0) return;
  LblTex->setText(ExplicacionTipoControl(tipo));
  CmdResponsable->setEnabled(true);
  CmdRepresentante->setEnabled(tipo != kControlPersonal);
  // The personal kind needs no representative; the text "No necesita" fills TxtRep so that
  // Aceptar's check for an empty representative passes, and representante_ is saved as 0.
  if (tipo == kControlPersonal) {
    TxtRep->setText(QStringLiteral("No necesita"));
    representante_ = 0;
  }
  const QString ayuda[] = {QStringLiteral("Seleccionar el responsble ACTUAL de la FIM."),
                           QStringLiteral("Seleccionar el responsble ANTERIOR de la FIM."),
                           QStringLiteral("Seleccionar el responsble de la FIM.")};
  // The hint is chosen by kind number: kind 1 takes the first text, 2 the second, 3 the third.
  CmdResponsable->setToolTip(ayuda[tipo - 1]);
}

void FrmAdmHerSal::ElegirResponsable() {
  OpcionActual = OpcionVentana;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccionar el tipo de control de saldos."))) return;
  const int tipo = TipoElegido();
  // The two kinds that hinge on a particular responsible say which one before the list opens.
  if (tipo == kControlPuntoPartida || tipo == kControlCambioResponsable) {
    MostrarInformacion(QStringLiteral("El control de saldos (") + CboTip->currentText() +
                       (tipo == kControlPuntoPartida
                            ? QStringLiteral(") necesita que registre el responsable ACTUAL de la FIM.")
                            : QStringLiteral(") necesita que registre el responsable ANTERIOR de la FIM.")));
  }
  // The list answers through CargarResponsable on this window.
  MostrarListaDispensadores(this);
}

void FrmAdmHerSal::ElegirRepresentante() {
  OpcionActual = OpcionVentana;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccionar el tipo de control de saldos."))) return;
  MostrarListaRepresentantes(this);
}

// Called back by the responsible's pick list with the chosen id, its text and a state that
// BloquearTexto applies to the box.
void FrmAdmHerSal::CargarResponsable(long long id, const QString& descripcion, int estado) {
  const int tipo = TipoElegido();
  // For the starting-point and change-of-responsible kinds the user confirms the choice; a "no"
  // empties the box and opens the list again.
  if (tipo == kControlPuntoPartida || tipo == kControlCambioResponsable) {
    const QString cual = tipo == kControlPuntoPartida ? QStringLiteral("ACTUAL") : QStringLiteral("ANTERIOR");
    if (!PreguntarUsuario(QStringLiteral("¿Es (") + descripcion + QStringLiteral(") el responsable ") + cual +
                              QStringLiteral(" de la (FIM)?"),
                          QStringLiteral("Exc"))) {
      TxtDsr->clear();
      BloquearTexto(TxtDsr, 1);
      // The list again, after it has closed.
      QMetaObject::invokeMethod(this, &FrmAdmHerSal::ElegirResponsable, Qt::QueuedConnection);
      return;
    }
  }
  responsable_ = id;
  TxtDsr->setText(descripcion);
  BloquearTexto(TxtDsr, estado);
  // The focus goes to the next step: the representative's button, or the grid when the kind needs
  // no representative.
  if (CmdRepresentante->isEnabled()) {
    CmdRepresentante->setFocus(Qt::OtherFocusReason);
  } else if (VfxSal->isEnabled()) {
    VfxSal->setFocus(Qt::OtherFocusReason);
  }
}

// Called back by the representative's pick list; the id is saved as given.
void FrmAdmHerSal::CargarRepresentante(long long id, const QString& texto, int estado) {
  representante_ = id;
  TxtRep->setText(texto);
  BloquearTexto(TxtRep, estado);
  if (VfxSal->isEnabled()) VfxSal->setFocus(Qt::OtherFocusReason);
}

// ---- The physical balances ------------------------------------------------------------------------------

void FrmAdmHerSal::EditarSaldoFisico() {
  // Editing needs data rows, an enabled grid, an unlocked window and an unsaved control.
  if (VfxSal->Rows() <= 1 || !VfxSal->isEnabled() || VentanaBloqueada || guardado_) return;
  const int fila = VfxSal->Row();
  if (fila < 1) return;
  VfxSal->SetCol(kColFisico);
  // The cell's rectangle is in viewport coordinates; TxtRes belongs to the window, so its top-left
  // is mapped from the viewport to the window.
  const QRect celda = VfxSal->visualRect(VfxSal->model()->index(fila, kColFisico));
  TxtRes->setGeometry(QRect(VfxSal->viewport()->mapTo(this, celda.topLeft()), celda.size()));
  TxtRes->setText(VfxSal->TextMatrix(fila, kColFisico));
  TxtRes->show();
  TxtRes->raise();
  TxtRes->setFocus(Qt::OtherFocusReason);
  // The current value is selected so that typing replaces it.
  TxtRes->selectAll();
  ResaltarSeleccionAmarillo(*VfxSal);
}

void FrmAdmHerSal::ColorearFila(int fila) {
  const QString fisico = VfxSal->TextMatrix(fila, kColFisico);
  // A row with no physical balance, or one equal to the system balance, keeps colour 0; e.g.
  // system 10 and physical 7 gives kFaltante, 12 gives kExcedente.
  ColorVb color = 0;
  if (!fisico.isEmpty()) {
    const double s = ValorNumerico(VfxSal->TextMatrix(fila, kColSistema));
    const double f = ValorNumerico(fisico);
    if (f < s) color = kFaltante;
    if (f > s) color = kExcedente;
  }
  ColorearFilaGrilla(*VfxSal, fila, color, false);
  // The code cell marks any row whose physical balance was typed, even one equal to the system
  // balance.
  ColorearCeldaGrilla(*VfxSal, kColCodigo, fila, fisico.isEmpty() ? ColorVb(0) : kRegistrado, false);
}

void FrmAdmHerSal::AplicarSaldoEscrito() {
  const int fila = VfxSal->Row();
  // The current row must be a data row; row 0 or a stale row past the end is ignored.
  if (fila < 1 || fila >= VfxSal->Rows()) return;
  // An empty editor clears the cell, which takes the row out of the count and its colours away.
  VfxSal->SetTextMatrix(fila, kColFisico, TxtRes->text());
  ColorearFila(fila);
  MostrarProgreso(CalcularTotalesSaldos());
  SeleccionarPrimeraFila(*VfxSal);
  // The cursor moves one row down so the next Return edits the next supply; on the last row it
  // stays there.
  VfxSal->SetRow(fila < VfxSal->Rows() - 1 ? fila + 1 : fila);
  VfxSal->SetCol(kColFisico);
  // Giving the grid the focus fires TxtRes's FocusOut, which empties and hides the editor.
  VfxSal->setFocus(Qt::OtherFocusReason);
}

// Hands the cost, system and physical texts of each data row to the free function of the same
// name, hence the "::" below, and writes its three totals.
int FrmAdmHerSal::CalcularTotalesSaldos() {
  QList<FilaSaldo> filas;
  for (int f = 1; f < VfxSal->Rows(); ++f) {
    filas.append(
        {VfxSal->TextMatrix(f, kColCosto), VfxSal->TextMatrix(f, kColSistema), VfxSal->TextMatrix(f, kColFisico)});
  }
  const TotalesSaldos t = ::CalcularTotalesSaldos(filas);
  TxtPos->setText(Monto(t.exceso));
  TxtNeg->setText(Monto(t.faltante));
  TxtTot->setText(Monto(t.neto()));
  return t.registrados;
}

void FrmAdmHerSal::MostrarProgreso(int registrados) {
  // Shows registered over data rows, e.g. "3/40"; with only the heading row, or no rows at all,
  // the divisor is 0.
  TxtSal->setText(QString::number(registrados) + QLatin1Char('/') + QString::number(qMax(0, VfxSal->Rows() - 1)));
}

// ---- Saving ------------------------------------------------------------------------------------------------

void FrmAdmHerSal::Aceptar() {
  RestaurarColorCombo(*CboTip);
  for (QPushButton* b : findChildren<QPushButton*>()) PintarFondo(b, colores::CaraBoton);
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccione el tipo de control de saldos."))) return;
  if (TxtDsr->text().isEmpty()) {
    MostrarAdvertencia(QStringLiteral("Seleccione el responsable de la FIM."));
    CmdResponsable->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (TxtRep->text().isEmpty()) {
    MostrarAdvertencia(QStringLiteral("Seleccione el respresentante del Gobierno Municipal Autónomo (GMA)."));
    CmdRepresentante->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int filas = qMax(0, VfxSal->Rows() - 1);
  const int registrados = CalcularTotalesSaldos();
  MostrarProgreso(registrados);
  // With no data rows both counts are 0 and this check passes.
  if (registrados != filas) {
    MostrarAdvertencia(
        QStringLiteral("No se puede guardar el control de saldos sin antes registrar todos los saldos físicos."));
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (ValidarObservacion(TxtObs)) return;
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el control de saldos?"), QStringLiteral("Que"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus(Qt::OtherFocusReason);
    return;
  }
  CabeceraSaldos cabecera;
  cabecera.tipo = TipoElegido();
  cabecera.nombre = CboTip->currentText();
  cabecera.responsable = responsable_;
  // The personal kind always stores representative 0, whatever representante_ holds.
  cabecera.representante = cabecera.tipo == kControlPersonal ? 0 : representante_;
  cabecera.fecha = DtpFch->date();
  cabecera.observacion = TxtObs->text();
  QList<LineaSaldo> lineas;
  lineas.reserve(filas);
  // One line per data row: id, system balance, physical balance and cost, in grid order.
  for (int f = 1; f <= filas; ++f) {
    lineas.append({VfxSal->TextMatrix(f, kColSelId).toLongLong(), VfxSal->TextMatrix(f, kColSistema),
                   VfxSal->TextMatrix(f, kColFisico), VfxSal->TextMatrix(f, kColCosto)});
  }
  VentanaOcupada ocupada(this);
  ResultadoControlSaldos resultado;
  long long numero = 0;
  try {
    UnidadTrabajo unidad(true);
    resultado = GuardarControlSaldos(cabecera, lineas, &numero);
  } catch (const ErrorBaseDatos& e) {
    // The busy state ends before any message box is shown.
    ocupada.Terminar();
    MostrarErrorBase(e, QStringLiteral("No se pudo guardar el control de saldos: no se guardó nada."));
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus(Qt::OtherFocusReason);
    return;
  }
  ocupada.Terminar();
  // Another starting-point control was saved after the kind was chosen; the kind is cleared so
  // another must be picked.
  if (resultado == ResultadoControlSaldos::PuntoPartidaExistente) {
    MostrarAdvertencia(QStringLiteral("El control de saldos (") + cabecera.nombre +
                       QStringLiteral(") ya se encuentra registrado."));
    CboTip->setCurrentIndex(-1);
    CboTip->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The number given back by the save replaces the one read at "&Nuevo".
  numero_ = numero;
  TxtNro->setText(QString::number(numero_));
  MostrarGuardado();
  MostrarInformacion(QStringLiteral("El control de saldos se guardó correctamente."));
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}

// ---- The saved control, the lots, the grid menu --------------------------------------------------------------

void FrmAdmHerSal::MostrarControl() {
  // Only a saved control can be shown; F5 before that does nothing.
  if (!guardado_) return;
  if (!AbrirVentana(kClaveReporte)) return;
  auto* reporte = ReceptorDeClave<ReceptorControlSaldos>(kClaveReporte);
  if (!reporte) return;
  // Raised before the report receives the control's data.
  CargandoRegistro = true;
  reporte->CargarControlSaldos(numero_, CboTip->currentText(), TxtDsr->text(), TxtRep->text(), TxtObs->text(),
                               DtpFch->date().toString(QStringLiteral("dd/MM/yyyy")), TipoElegido());
}

void FrmAdmHerSal::MostrarLotes() {
  const int fila = VfxSal->Row();
  if (fila < 1 || fila >= VfxSal->Rows()) return;
  // Only a supply with a positive system balance has lots to list.
  if (ValorNumerico(VfxSal->TextMatrix(fila, kColSistema)) <= 0) return;
  // The list window "OtrLisDoc" reads these globals: the list name, the supply's id, its code and
  // a text joining name, form and concentration with ", ".
  ListaReferencia = QStringLiteral("ListaLotesFechasSaldo");
  IdRegistro = VfxSal->TextMatrix(fila, kColSelId).toLongLong();
  TextosReporte[0] = VfxSal->TextMatrix(fila, kColCodigo);
  TextosReporte[1] = VfxSal->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxSal->TextMatrix(fila, 3) +
                     QStringLiteral(", ") + VfxSal->TextMatrix(fila, 4);
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

void FrmAdmHerSal::MostrarMenuGrilla() {
  ContextoMenu = QStringLiteral("Grilla");
  // Slots not set below stay empty, slot 2 among them.
  TextosMenu.fill(QString());
  // The row count leaves out the heading row, the column count column 0.
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(qMax(0, VfxSal->Rows() - 1));
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxSal->Cols() - 1);
  TextosMenu[3] = QStringLiteral("CuatroColores");
  const QStringList leyenda = Leyenda();
  for (int i = 0; i < leyenda.size(); ++i) TextosMenu[4 + i] = leyenda[i];
  TextosMenu[10] = QStringLiteral("Exportar");
  FrmOtrMnuVar::MostrarMenuGrilla(QCursor::pos());
}
