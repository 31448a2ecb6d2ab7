/*
 * This is the shared base of the line-by-line document entry windows: it builds the common
 * controls at twip positions, wires the buttons and the header, and switches among the locked,
 * editing and saved looks. Subclasses supply their control groups through the pure virtual lists
 * (CajasFijas, CamposCabecera, CamposLinea, EntradasLinea, Selectores), and every clearing,
 * colouring, enabling and tab-order step walks those lists, so a control left out of a list is
 * skipped by all of them. The Crear* builders and TomarPie must set the members before
 * OrdenarControles and ConectarDocumento read them. VentanaBloqueada, set by BloquearEntrada and
 * cleared by AspectoEdicion, decides whether closing asks first.
 */
#include "interfaz/VentanaDocumento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Ayudas.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/Combos.h"
#include "interfaz/Indicadores.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

// The window's client area (twips): the size a child of the maximised main
// window takes.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// The right column of the header: the document's number and the date.
constexpr int kColumnaDerecha = 13500;
// kColumnaDerecha + kAnchoDerecha = 15090, which leaves 120 twips to the right edge of kAncho, the
// same margin the left edge keeps at 120.
constexpr int kAnchoDerecha = 1590;
// The top of the foot.
constexpr int kPie = 8520;

}  // namespace

VentanaDocumento::VentanaDocumento(const char* nombre, const QString& titulo, QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QLatin1String(nombre));
  setWindowTitle(titulo);
  resize(Pixeles(kAncho), Pixeles(kAlto));
}

// ---- Controls ------------------------------------------------------------------------------

void VentanaDocumento::CrearNumero(const QString& etiqueta, int izquierda, int ancho, int arriba) {
  EtiquetaCampo(this, etiqueta, izquierda, arriba, ancho);
  // Only the label uses `izquierda` and `ancho`; the number box always sits in the right column,
  // in the same row as the date.
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(kColumnaDerecha, arriba, kAnchoDerecha, 315));
  TxtNro->setAlignment(Qt::AlignCenter);
}

void VentanaDocumento::CrearFecha(int arriba) {
  DtpFch = NuevaFecha(this, "DtpFch", LugarTwips(kColumnaDerecha, arriba, kAnchoDerecha, 315));
}

VentanaDocumento::Selector VentanaDocumento::CrearSelector(const QString& etiqueta, int anchoEtiqueta, int campo,
                                                           int arriba, const char* boton, const QString& ayuda,
                                                           const char* caja) {
  EtiquetaCampo(this, etiqueta, 120, arriba, anchoEtiqueta);
  Selector s;
  s.boton = NuevoBoton(this, boton, QStringLiteral("..."), LugarTwips(campo, arriba, 390, 315), ayuda);
  // The box starts 420 twips after the button (390 wide plus a 30-twip gap) and runs to 120 twips
  // from the right edge. With campo 1500, it starts at 1920 and is 15210 − 120 − 1500 − 420 =
  // 13170 twips wide, ending at 15090.
  s.caja = NuevaCajaLectura(this, caja, LugarTwips(campo + 420, arriba, kAncho - 120 - campo - 420, 315));
  return s;
}

void VentanaDocumento::CrearSuministro(int anchoEtiqueta, int campo, int arriba, int anchoNombre) {
  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, arriba, anchoEtiqueta);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(campo, arriba, 390, 315),
                             QStringLiteral("SSU"));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(campo + 420, arriba, 1100, 315));
  TxtCod->setAlignment(Qt::AlignCenter);
  // The code box spans campo+420 to campo+1520, so the description starts 40 twips after it.
  TxtSel = NuevaCajaLectura(this, "TxtSel", LugarTwips(campo + 1560, arriba, anchoNombre, 315));
}

void VentanaDocumento::CrearAgregar(int arriba) {
  // The button is raised 30 twips and is 60 twips taller than the 315-twip boxes, so it is centred
  // on the row. Its right edge, 13635 + 1455 = 15090, matches the right margin.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
}

void VentanaDocumento::CrearGrilla(const QString& nombre, int arriba) {
  Vfx = new Grilla(this);
  Vfx->setObjectName(nombre);
  // The grid fills from `arriba` down to the foot's top, kPie, with a 120-twip margin on each side
  // (width kAncho − 240).
  Vfx->setGeometry(LugarTwips(120, arriba, kAncho - 240, kPie - arriba));
}

void VentanaDocumento::TomarPie(const PieDocumento& pie) {
  // These members must be set before OrdenarControles and ConectarDocumento, which use them
  // unchecked.
  TxtObs = pie.observacion;
  TxtTot = pie.total;
  CmdAceptar = pie.botones.aceptar;
  CmdNuevo = pie.botones.nuevo;
  CmdCancelar = pie.botones.cancelar;
}

void VentanaDocumento::OrdenarControles(const QList<QWidget*>& cabecera) {
  // The display boxes take no focus.
  QList<QWidget*> orden{CmdNuevo};
  orden << cabecera;
  // This is the list of buttons repainted at the end, not the tab order. The pickers' buttons, the
  // supply button and "A&gregar" are appended to it below.
  QList<QPushButton*> botones{CmdNuevo, CmdAceptar, CmdCancelar};
  for (const Selector& s : Selectores()) {
    orden << s.boton;
    botones << s.boton;
  }
  orden << CmdSuministro << EntradasLinea() << CmdAgregar << Vfx << TxtObs << CmdAceptar << CmdCancelar;
  botones << CmdSuministro << CmdAgregar;
  // Each widget is chained after the one before it, so Tab runs from "&Nuevo" down to "&Cancelar".
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton : botones) PintarFondo(boton, colores::CaraBoton);
}

// ---- Wiring ------------------------------------------------------------------------------------

void VentanaDocumento::ConectarDocumento(std::function<void()> listaRepresentantes, bool restaurarOpcion) {
  connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdSuministro, &QPushButton::clicked, this, [this] { CmdSuministro_Click(); });
  // The header takes the source, programme, date and representative controls, so all five must
  // exist before this call.
  cabecera_ = new CabeceraDocumento(this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante},
                                    std::move(listaRepresentantes), restaurarOpcion);

  EnterHacia(TxtObs, CmdAceptar);
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });
  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the document.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *Vfx, [this] { AbrirVisor(); });

  // TxtCod, TxtCos and TxtSal are used here without a check, so every window must create them.
  AlEvento(TxtCod, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCod, QStringLiteral("Codigo")); });
  AlEvento(TxtCos, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCos, QStringLiteral("CostoVal")); });
  AlEvento(TxtSal, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtSal, QStringLiteral("Saldo")); });
  // Only windows that built TxtVto get the last three hints. TxtCan and TxtUni are used without
  // their own check, so they must exist whenever TxtVto does.
  if (TxtVto) {
    AlEvento(TxtVto, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtVto, QStringLiteral("Vencimiento")); });
    AlEvento(TxtCan, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCan, QStringLiteral("VencimientoLote")); });
    AlEvento(TxtUni, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtUni, QStringLiteral("CostoUni")); });
  }
}

// ---- Looks -------------------------------------------------------------------------------------

void VentanaDocumento::LimpiarCajasFijas() {
  // Each entry is cast to QLineEdit unchecked, so CajasFijas may hold only text boxes.
  for (QWidget* w : CajasFijas()) static_cast<QLineEdit*>(w)->clear();
}

void VentanaDocumento::LimpiarCabecera() {
  // Header fields can be text boxes or combo boxes; any other widget in the list is left as it is.
  for (QWidget* w : CamposCabecera()) {
    if (auto* caja = qobject_cast<QLineEdit*>(w))
      caja->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      combo->clear();
  }
  // The blocker keeps DtpFch's change signals quiet while the date is reset to today; the block
  // lifts when the function returns.
  const QSignalBlocker bloqueo(DtpFch);
  DtpFch->setDate(QDate::currentDate());
}

void VentanaDocumento::ColorearCajasFijas(ColorVb color) {
  for (QWidget* w : CajasFijas()) PintarFondo(w, color);
}

void VentanaDocumento::ColorearCabecera(ColorVb color) {
  for (QWidget* w : CamposCabecera()) PintarFondo(w, color);
}

void VentanaDocumento::ColorearLinea(ColorVb color) {
  for (QWidget* w : CamposLinea()) PintarFondo(w, color);
}

void VentanaDocumento::HabilitarCabecera(bool habilitar) {
  for (QWidget* w : CamposCabecera()) w->setEnabled(habilitar);
  // The date is enabled apart from the loop because CamposCabecera leaves it out.
  DtpFch->setEnabled(habilitar);
}

void VentanaDocumento::HabilitarLinea(bool habilitar) {
  for (QWidget* w : EntradasLinea()) w->setEnabled(habilitar);
}

void VentanaDocumento::BloquearEntrada() {
  VentanaBloqueada = true;
  const QList<Selector> selectores = Selectores();
  for (const Selector& s : selectores) s.caja->setEnabled(false);
  HabilitarCabecera(false);
  HabilitarLinea(false);
  Vfx->setEnabled(false);
  for (const Selector& s : selectores) ApagarBotones({s.boton});
  ApagarBotones({CmdSuministro, CmdAgregar, CmdAceptar});
  // "&Nuevo" is enabled after every other button is turned off, so starting a document is the one
  // action left.
  CmdNuevo->setEnabled(true);
}

void VentanaDocumento::AspectoBloqueado() {
  LimpiarCajasFijas();
  LimpiarCabecera();
  LimpiarLinea();
  LimpiarGrilla(*Vfx, false);
  ColorearCajasFijas(colores::SombraBoton);
  ColorearCabecera(colores::SombraBoton);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaBloqueada(*Vfx);
  BloquearEntrada();
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // Clearing the representative and the supply means the next document starts with neither chosen.
  representante_ = 0;
  suministro_ = 0;
}

void VentanaDocumento::AspectoGuardado() {
  // Marks in the grid's rows are removed before the selection colouring. The window is then
  // locked, but its content stays on screen to be viewed.
  QuitarColoresGrilla(*Vfx);
  ColorearCajasFijas(colores::Cian);
  ColorearCabecera(colores::Cian);
  ColorearLinea(colores::Cian);
  ColorearGrillaSeleccion(*Vfx);
  BloquearEntrada();
}

void VentanaDocumento::AspectoEdicion() {
  // clave_ must already hold the new key. representante_ is reset here, but suministro_ is not.
  TxtNro->setText(QString::number(clave_));
  representante_ = 0;
  ColorearCajasFijas(colores::Blanco);
  ColorearCabecera(colores::Blanco);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaNormal(*Vfx);
  VentanaBloqueada = false;
  HabilitarCabecera(true);
  // The line entry and "A&gregar" stay off until a supply is taken; AbrirCantidadLote turns them
  // on.
  HabilitarLinea(false);
  Vfx->setEnabled(true);
  for (const Selector& s : Selectores()) s.boton->setEnabled(true);
  for (QPushButton* boton : {CmdSuministro, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
}

bool VentanaDocumento::DocumentoConLineas() const {
  // A locked or saved window, a grid with only its header row, or a disabled "&Aceptar" each give
  // false, so closing does not ask in those cases.
  return !VentanaBloqueada && Vfx->Rows() > 1 && CmdAceptar->isEnabled();
}

// ---- Lines ------------------------------------------------------------------------------------

void VentanaDocumento::RechazarSuministro() {
  // lineas_ must be set by the window before any supply can be refused.
  lineas_->Cancelar();
  PintarFondo(CmdSuministro, colores::Amarillo);
  CmdSuministro->setFocus();
}

void VentanaDocumento::AbrirCantidadLote() {
  HabilitarLinea(true);
  CmdAgregar->setEnabled(true);
  // A negative value in TxtCan is flagged but does not stop the entry; the focus goes to TxtCnt
  // either way.
  if (ValorNumerico(TxtCan->text()) < 0) AvisarLoteNegativo(TxtCan);
  TxtCnt->setFocus();
}

// ---- "&Aceptar" -------------------------------------------------------------------------------

bool VentanaDocumento::ComprobarGuardado(const std::function<bool()>& comprobar) {
  // The marks of an earlier refusal are cleared first: yellow header boxes and combos are
  // restored, and every button goes back to the button face, so only a new refusal shows.
  for (QWidget* w : CamposCabecera()) {
    if (auto* caja = qobject_cast<QLineEdit*>(w))
      RestaurarColorTexto(caja);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      RestaurarColorCombo(*combo);
  }
  QList<QPushButton*> botones;
  for (const Selector& s : Selectores()) botones << s.boton;
  botones << CmdSuministro << CmdAgregar << CmdAceptar << CmdNuevo << CmdCancelar;
  for (QPushButton* boton : botones) PintarFondo(boton, colores::CaraBoton);
  // Only ErrorBaseDatos is caught: the connection is closed, the error is shown and false stops
  // the save. Any other exception passes to the caller.
  try {
    return comprobar();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return false;
  }
}

void VentanaDocumento::TerminarGuardado() {
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// ---- Indicators --------------------------------------------------------------------------------

void VentanaDocumento::MostrarIndicadores(bool consumo) {
  // Balances appear only when OpcionSaldo is 1 and a source is chosen. Sources 1 and 3 ask with
  // programme 0, and source 2 asks only once a programme is chosen, passing that programme's data.
  // For example, source 2 with no programme (index −1) shows no balance, and any other source
  // shows none either.
  if (OpcionSaldo == 1 && CboFin->currentIndex() >= 0) {
    const int fuente = CboFin->currentData().toInt();
    if (fuente == 1 || fuente == 3) {
      MostrarSaldoSuministro(TxtCod, suministro_, fuente, 0, false);
    } else if (fuente == 2 && CboPrg->currentIndex() >= 0) {
      MostrarSaldoSuministro(TxtCod, suministro_, 2, CboPrg->currentData().toInt(), false);
    }
  }
  // Cost and consumption each depend on their own option. Consumption also needs `consumo`, so
  // passing false skips it even when OpcionDisponible is 1.
  if (OpcionCosto == 1) MostrarCostoSuministro(TxtCos, suministro_, QStringLiteral("Valorizado"), false);
  if (consumo && OpcionDisponible == 1) MostrarConsumoSuministro(TxtSal, suministro_, false);
}
