/*
 * Enters a fixed-balance distribution document. Its header holds the source, programme, date, kit,
 * revision date and representative; below come a supply line with its quantity and costs, a grid
 * of lines, and an observation and total footer. The constructor builds and wires the controls,
 * then puts the window in the locked look. "&Nuevo" takes a new document number, fills the lists
 * from the local base and opens the header for entry. The locked and saved looks both end in
 * BloquearEntrada; they differ in colours and in whether the fields are emptied. VentanaBloqueada
 * is the flag that the closing check reads.
 */
#include "distribucion/FrmDisDsf.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaRepresentantes.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRepCarga.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The window's client area (twips): the size a child of the maximised main
// window takes.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// The vertical step between rows of controls; rows that close a group add 60 more.
constexpr int kFila = 420;

}  // namespace

// The keys a control of the supply line or the grid answers, and the grid's
// menu with its colour legend (FrmDisDsfLineas.cpp).
void InstalarTeclasSaldoFijo(QWidget* control, std::function<bool(int)> accion);
void InstalarMenuSaldoFijo(Grilla* grilla);

QWidget* FrmDisDsf::Abrir() { return AbrirVentanaUnica<FrmDisDsf>(); }

FrmDisDsf::FrmDisDsf(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDisDsf"));
  setWindowTitle(QStringLiteral("Distribución > Distribución Interna (Saldo Fijo)"));
  // The twips sizes are converted to pixels for the screen in use.
  resize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  ConectarControles();
  // The window starts empty and grey, with "&Nuevo" as the only button BloquearEntrada enables.
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuSaldoFijo(VfxDis);
  InstalarAyudaCeldas(VfxDis);
  ProtegerGrillaBloqueada(VfxDis);
  // "&Nuevo" takes the focus because it is the one entry button enabled in the locked look.
  CmdNuevo->setFocus();
}

// ---- Controls ------------------------------------------------------------------------------

void FrmDisDsf::CrearControles() {
  // Layout runs top to bottom in twips; arriba is advanced after each row.
  int arriba = 120;
  NuevaEtiqueta(this, QStringLiteral("Distribución Interna (Saldo Fijo)"), LugarTwips(120, arriba, 7000, 360), 1.3);
  EtiquetaCampo(this, QStringLiteral("Nº:"), 12900, arriba, 500);
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(13500, arriba, 1590, 315));
  TxtNro->setAlignment(Qt::AlignCenter);
  arriba += kFila + 60;

  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), 120, arriba, 2200);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(2340, arriba, 3000, 315));
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), 5520, arriba, 1900);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7440, arriba, 4400, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 12000, arriba, 800);
  DtpFch = NuevaFecha(this, "DtpFch", LugarTwips(13500, arriba, 1590, 315));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Botiquín:"), 120, arriba, 2200);
  CboBqs = NuevoCombo(this, "CboBqs", LugarTwips(2340, arriba, 9500, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha de Revisión:"), 11880, arriba, 1600);
  DtpRev = NuevaFecha(this, "DtpRev", LugarTwips(13500, arriba, 1590, 315));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Representante:"), 120, arriba, 2200);
  CmdRepresentante = NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(2340, arriba, 390, 315),
                                QStringLiteral("Seleccionar el representante."));
  // The representative box stretches to 120 twips from the right edge: 15210 - 120 - 2760 = 12330
  // wide.
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(2760, arriba, kAncho - 120 - 2760, 315));
  arriba += kFila + 60;

  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, arriba, 2200);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(2340, arriba, 390, 315),
                             QStringLiteral("SSU"));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(2760, arriba, 1100, 315));
  TxtCod->setAlignment(Qt::AlignCenter);
  TxtSel = NuevaCajaLectura(this, "TxtSel", LugarTwips(3900, arriba, 6000, 315));
  EtiquetaCampo(this, QStringLiteral("Costo Valorado:"), 10020, arriba, 1500);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(11520, arriba, 1100, 315));
  TxtCos->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Saldo:"), 12720, arriba, 700);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13500, arriba, 1590, 315));
  TxtSal->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Cantidad:"), 120, arriba, 2200);
  // The quantity is the line's only editable box: seven characters through the numeric filter.
  TxtCan = NuevaCaja(this, "TxtCan", 7, TipoFiltro::Numero, LugarTwips(2340, arriba, 1500, 315));
  TxtCan->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Costo Unitario:"), 4080, arriba, 1500);
  TxtUni = NuevaCajaLectura(this, "TxtUni", LugarTwips(5640, arriba, 1400, 315));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 7260, arriba, 1300);
  TxtTtl = NuevaCajaLectura(this, "TxtTtl", LugarTwips(8580, arriba, 1500, 315));
  TxtTtl->setAlignment(Qt::AlignRight);
  // The button is 375 tall against the boxes' 315, and raised by 30 so it stays centred on the
  // row: (375 - 315) / 2 = 30.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
  arriba += kFila + 60;

  VfxDis = new Grilla(this);
  VfxDis->setObjectName(QStringLiteral("VfxDis"));
  // The grid's bottom sits at 8520 twips whatever the rows above take; here arriba reaches 2820,
  // leaving a height of 5700.
  VfxDis->setGeometry(LugarTwips(120, arriba, kAncho - 240, 8520 - arriba));

  // The footer supplies the observation box, the total box and the three document buttons that the
  // rest of the window uses.
  const PieDocumento pie =
      NuevoPieDocumento(this, {QStringLiteral("Observaciones:"), 1500, 5600, 95, QStringLiteral("Total:"), 7440, 700});
  TxtObs = pie.observacion;
  TxtTot = pie.total;
  CmdAceptar = pie.botones.aceptar;
  CmdNuevo = pie.botones.nuevo;
  CmdCancelar = pie.botones.cancelar;

  // Tab order follows the layout; each control is linked to the one before it, so the loop starts
  // at 1.
  const QList<QWidget*> orden{CmdNuevo,      CboFin, CboPrg,     DtpFch, CboBqs, DtpRev,     CmdRepresentante,
                              CmdSuministro, TxtCan, CmdAgregar, VfxDis, TxtObs, CmdAceptar, CmdCancelar};
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton : {CmdNuevo, CmdAceptar, CmdCancelar, CmdRepresentante, CmdSuministro, CmdAgregar})
    PintarFondo(boton, colores::CaraBoton);
}

void FrmDisDsf::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmDisDsf::CmdNuevo_Click);
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmDisDsf::CmdAceptar_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmDisDsf::CmdAgregar_Click);
  connect(CmdSuministro, &QPushButton::clicked, this, &FrmDisDsf::CmdSuministro_Click);
  // The header helper receives the controls it governs, plus the action that opens the
  // representative list.
  cabecera_ = new CabeceraDocumento(this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante},
                                    [this] { MostrarListaRepresentantes(this); });

  // Enter moves through the header.
  auto enter = [this](QWidget* control, std::function<QWidget*()> siguiente) {
    AlPresionarTecla(control, Qt::Key_Return, [siguiente] {
      if (QWidget* w = siguiente()) w->setFocus();
    });
  };
  // From the source, Enter skips a disabled programme list and goes to the kit list, or nowhere
  // when that list is disabled too.
  enter(CboFin, [this]() -> QWidget* {
    if (CboPrg->isEnabled()) return CboPrg;
    return CboBqs->isEnabled() ? CboBqs : nullptr;
  });
  enter(CboPrg, [this] { return CboBqs; });
  // The date jumps straight to the kit, like the programme list.
  enter(DtpFch, [this] { return CboBqs; });
  enter(CboBqs, [this] { return DtpRev; });
  enter(DtpRev, [this] { return CmdRepresentante; });
  enter(TxtObs, [this] { return CmdAceptar; });
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });
  AlEvento(TxtCod, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCod, QStringLiteral("Codigo")); });
  AlEvento(TxtCos, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCos, QStringLiteral("CostoVal")); });
  AlEvento(TxtSal, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtSal, QStringLiteral("Saldo")); });
  AlEvento(TxtUni, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtUni, QStringLiteral("CostoUni")); });

  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the list.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *VfxDis, [this] { MostrarListaGuardada(); });
  // The line total is recomputed from the unit cost and quantity texts on every change of the
  // quantity, including the clearing in LimpiarLinea.
  connect(TxtCan, &QLineEdit::textChanged, this,
          [this] { TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCan->text())); });
  // The three line controls share one key handler; each passes itself so TeclaLinea knows where
  // the key came from.
  for (QWidget* control :
       {static_cast<QWidget*>(TxtCan), static_cast<QWidget*>(CmdAgregar), static_cast<QWidget*>(CmdSuministro)})
    InstalarTeclasSaldoFijo(control, [this, control](int tecla) { return TeclaLinea(control, tecla); });
  AlEvento(VfxDis, QEvent::FocusIn, [this] { AlEntrarGrilla(); });
  // The double click is caught on the viewport, which receives the grid's mouse events.
  AlEvento(VfxDis->viewport(), QEvent::MouseButtonDblClick, [this] { CorregirSuministroGrilla(); });
  InstalarTeclasSaldoFijo(VfxDis, [this](int tecla) { return TeclaGrilla(tecla); });
}

// LimpiarCabecera clears these with a cast to QLineEdit, so only line edits may be listed here.
QList<QWidget*> FrmDisDsf::CajasCabecera() const { return {TxtNro, TxtRep, TxtTot}; }

QList<QWidget*> FrmDisDsf::CamposCabecera() const { return {CboFin, CboPrg, DtpFch, CboBqs, DtpRev, TxtObs}; }

// TxtCan is listed with the read-only boxes so that it is cleared and coloured along with them.
QList<QWidget*> FrmDisDsf::CajasLinea() const { return {TxtCod, TxtSel, TxtCos, TxtSal, TxtUni, TxtTtl, TxtCan}; }

// ---- Looks -------------------------------------------------------------------------------------

void FrmDisDsf::LimpiarCabecera() {
  // The lists are emptied here, not reset, so "&Nuevo" must fill them again before the header is
  // usable.
  for (QWidget* w : CajasCabecera()) static_cast<QLineEdit*>(w)->clear();
  CboFin->clear();
  CboPrg->clear();
  CboBqs->clear();
  {
    // The document date returns to today with its change signals blocked; the revision date's
    // signals are not blocked.
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(QDate::currentDate());
  }
  DtpRev->setDate(QDate::currentDate());
  TxtObs->clear();
  // The representative id goes back to 0 together with its box, TxtRep, from CajasCabecera.
  IdRepresentante = 0;
}

void FrmDisDsf::LimpiarLinea() {
  // The quantity first: its change recomputes the line total, which is
  // emptied after it.
  TxtCan->clear();
  // The loop clears TxtCan again along with the others, after its earlier clearing has already
  // refreshed the total.
  for (QWidget* w : CajasLinea()) static_cast<QLineEdit*>(w)->clear();
  // Only these four are disabled; TxtSel, TxtTtl and TxtCan keep their enabled state.
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal, TxtUni}) caja->setEnabled(false);
  // With no supply chosen, IdSuministro is 0.
  IdSuministro = 0;
}

void FrmDisDsf::ColorearLinea(ColorVb color) {
  for (QWidget* w : CajasLinea()) PintarFondo(w, color);
}

void FrmDisDsf::HabilitarCabecera(bool habilitar) {
  for (QWidget* w : CamposCabecera()) w->setEnabled(habilitar);
}

// Of the buttons, only "&Nuevo" is enabled here; "&Cancelar" keeps whatever state it had.
void FrmDisDsf::BloquearEntrada() {
  VentanaBloqueada = true;
  TxtRep->setEnabled(false);
  HabilitarCabecera(false);
  TxtCan->setEnabled(false);
  VfxDis->setEnabled(false);
  ApagarBotones({CmdRepresentante, CmdSuministro, CmdAgregar, CmdAceptar});
  CmdNuevo->setEnabled(true);
}

// The locked look empties the header, line and grid and paints everything in the button-shadow
// grey.
void FrmDisDsf::AspectoBloqueado() {
  LimpiarCabecera();
  LimpiarLinea();
  LimpiarGrilla(*VfxDis, false);
  for (QWidget* w : CajasCabecera() + CamposCabecera()) PintarFondo(w, colores::SombraBoton);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxDis);
  BloquearEntrada();
  PintarFondo(CmdNuevo, colores::CaraBoton);
}

// The saved look keeps every value shown, paints it cyan and gives the grid its selection colours
// before locking entry.
void FrmDisDsf::AspectoGuardado() {
  QuitarColoresGrilla(*VfxDis);
  for (QWidget* w : CajasCabecera() + CamposCabecera()) PintarFondo(w, colores::Cian);
  ColorearLinea(colores::Cian);
  ColorearGrillaSeleccion(*VfxDis);
  BloquearEntrada();
}

// ---- Header -------------------------------------------------------------------------------------

void FrmDisDsf::CargarRepresentante(long long id, const QString& nombre, int estado) {
  IdRepresentante = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdSuministro);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void FrmDisDsf::CmdNuevo_Click() {
  // The header and line are cleared before the base is opened, so they stay empty if that fails.
  OpcionActual = OpcionVentana;
  LimpiarCabecera();
  LimpiarLinea();
  TitularLineas();
  // The document number and the three lists come from the local base in one use. A failure returns
  // before anything is enabled, leaving the window locked.
  const ResultadoBase uso = EnBaseLocal([&] {
    IdDistribucion = distribucion::ObtenerNuevoIdDistribucion();
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
    CargarBotiquinesCombo(*CboBqs, false);
  });
  if (!uso) return;
  // The number is shown only after the base work succeeded.
  TxtNro->setText(QString::number(IdDistribucion));
  for (QWidget* w : CajasCabecera() + CamposCabecera()) PintarFondo(w, colores::Blanco);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaNormal(*VfxDis);
  VentanaBloqueada = false;
  HabilitarCabecera(true);
  VfxDis->setEnabled(true);
  // "A&gregar" stays disabled when the header opens.
  for (QPushButton* boton : {CmdRepresentante, CmdSuministro, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  CboFin->setFocus();
}

// ---- "&Cancelar", closing and F5 --------------------------------------------------------------------

bool FrmDisDsf::DocumentoConLineas() const {
  // True only while the window is open for entry, the grid has more than its first row and
  // "&Aceptar" is still enabled.
  return !VentanaBloqueada && VfxDis->Rows() > 1 && CmdAceptar->isEnabled();
}

void FrmDisDsf::MostrarListaGuardada() {
  // The viewer receives the texts as shown on screen, with both dates rewritten by
  // EscribirFechaTexto.
  MostrarDistribucionFija(IdDistribucion, TxtNro->text(), CboFin->currentText(), CboPrg->currentText(),
                          CboBqs->currentText(), TxtRep->text(), EscribirFechaTexto(DtpRev->date()),
                          EscribirFechaTexto(DtpFch->date()), TxtObs->text());
}
