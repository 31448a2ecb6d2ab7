/*
 * Builds the services document window and moves it between three looks, each setting every
 * control's colour and enabled state: locked (everything cleared, "&Nuevo" enabled), editing, and
 * saved (contents kept on show in cyan). The constructor takes the window's kind into clase_ from
 * its opening key. That kind then decides the title, the banner, whether saved documents are
 * modified, and the document type its queries filter by. "&Nuevo" either starts a blank document
 * or, under a modification key, opens the saved documents' list, which hands one back to load.
 * VentanaBloqueada follows the looks and makes the grid's line handlers return while the window is
 * locked or saved.
 */
#include "dispensacion/FrmUsoPre.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "catalogos/ListaRepresentantes.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/CabeceraDocumento.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Banner.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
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
// The banner strip at the top.
constexpr int kAltoBanner = 765;
// The column of fields after the labels, wide enough for "Fuente de
// Reposición:".
constexpr int kCampo = 2400;
// Every box and combo is this high; rows step by kFila, leaving 105 twips between them.
constexpr int kAltoCaja = 315;
constexpr int kFila = 420;
// The column of labels and fields at the right edge (number, date, cost,
// total).
constexpr int kDerecha = 12660;
// Right-column fields start 900 twips after their labels and end 120 twips inside the window, the
// same margin the labels keep on the left.
constexpr int kCampoDerecha = 13560;
constexpr int kFinDerecha = kAncho - 120;

// Lengths of the typed boxes.
constexpr int kLargoDocumento = 10;
constexpr int kLargoObservacion = 95;
constexpr int kLargoCantidad = 4;
constexpr int kLargoUnitario = 10;

// The saved documents' list that "&Nuevo" opens under a modification key.
const QString kListaDocumentos = QStringLiteral("OtrLisPrc");

}  // namespace

// clase_ comes from OpcionVentana, the key the window was opened under. A salRre of 0 means no
// known kind: the title falls back to the generic one, and "&Nuevo" and "&Aceptar" later refuse to
// proceed.
FrmUsoPre::FrmUsoPre(QWidget* padre) : VentanaTrabajo(padre), clase_(ClaseServiciosDeClave(OpcionVentana)) {
  setObjectName(QStringLiteral("FrmUsoPre"));
  setWindowTitle(clase_.salRre != 0 ? clase_.titulo : QStringLiteral("Uso Racional > Servicios"));
  resize(Pixeles(kAncho), Pixeles(kAlto));
  // Controls must exist before the banner, the wiring and the looks touch them; the locked look
  // comes last so the window opens cleared.
  CrearControles();
  if (!clase_.banner.isEmpty()) BannerVentana = CargarBanner(PicTit, clase_.banner);
  ConectarControles();
  ConectarLineas();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxPre);
  InstalarAyudaCeldas(VfxPre);
  ProtegerGrillaBloqueada(VfxPre);
  // AspectoBloqueado enables "&Nuevo" explicitly, so it takes the first focus.
  CmdNuevo->setFocus();
}

QWidget* FrmUsoPre::Abrir() { return AbrirVentanaUnica<FrmUsoPre>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmUsoPre::CrearControles() {
  PicTit = NuevoBanner(this, LugarTwips(0, 0, kAncho, kAltoBanner));

  // Rows start 90 twips under the banner: the running top is 855, reaches 2535 after the four rows
  // of fields, and 2985 after the gap before the grid.
  int arriba = kAltoBanner + 90;
  EtiquetaCampo(this, QStringLiteral("Nº Doc:"), 120, arriba, 2200);
  TxtDoc = NuevaCaja(this, "TxtDoc", kLargoDocumento, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 2000, kAltoCaja));
  TxtDoc->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Nº:"), kDerecha, arriba, 600);
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(kCampoDerecha, arriba, kFinDerecha - kCampoDerecha, kAltoCaja));
  TxtNro->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), 120, arriba, 2250);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 2400, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), 5100, arriba, 2000);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7140, arriba, 2400, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), kDerecha, arriba, 900);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setGeometry(LugarTwips(kCampoDerecha, arriba, kFinDerecha - kCampoDerecha, kAltoCaja));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Representante:"), 120, arriba, 2200);
  CmdRepresentante =
      NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                 QStringLiteral("Seleccionar el representante."));
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(kCampo + 420, arriba, kFinDerecha - kCampo - 420, kAltoCaja));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Prestación:"), 120, arriba, 2200);
  CmdPrestacion = NuevoBoton(this, "CmdPrestacion", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                             QStringLiteral("Seleccionar la prestaión."));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(kCampo + 420, arriba, 1100, kAltoCaja));
  TxtCod->setAlignment(Qt::AlignCenter);
  TxtPre =
      NuevaCajaLectura(this, "TxtPre", LugarTwips(kCampo + 1560, arriba, kDerecha - 120 - kCampo - 1560, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Costo:"), kDerecha, arriba, 800);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(kCampoDerecha, arriba, kFinDerecha - kCampoDerecha, kAltoCaja));
  TxtCos->setAlignment(Qt::AlignRight);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Cantidad:"), 120, arriba, 2200);
  // Quantity and unit cost are the only typed line boxes; the service's tariff decides which one
  // is open.
  TxtCan = NuevaCaja(this, "TxtCan", kLargoCantidad, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 1100, kAltoCaja));
  TxtCan->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Costo Unitario:"), 3780, arriba, 1650);
  TxtUni = NuevaCaja(this, "TxtUni", kLargoUnitario, TipoFiltro::Decimal, LugarTwips(5460, arriba, 1300, kAltoCaja));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 7020, arriba, 1400);
  TxtCto = NuevaCajaLectura(this, "TxtCto", LugarTwips(8460, arriba, 1300, kAltoCaja));
  TxtCto->setAlignment(Qt::AlignRight);
  // At 375 twips the button is 60 taller than the boxes, so it starts 30 higher to sit centred on
  // the row.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
  arriba += 450;

  VfxPre = new Grilla(this);
  VfxPre->setObjectName(QStringLiteral("VfxPre"));
  // The grid fills the space down to 7800 twips: from a top of 2985 that makes it 4815 high, and
  // 14970 wide with 120-twip margins.
  VfxPre->setGeometry(LugarTwips(120, arriba, kAncho - 240, 7800 - arriba));

  arriba = 7890;
  EtiquetaCampo(this, QStringLiteral("Observaciones:"), 120, arriba, 2200);
  TxtObs = NuevaCaja(this, "TxtObs", kLargoObservacion, TipoFiltro::Texto,
                     LugarTwips(kCampo, arriba, kDerecha - 120 - kCampo, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Total:"), kDerecha, arriba, 700);
  TxtTot = NuevaCajaLectura(this, "TxtTot", LugarTwips(kCampoDerecha, arriba, kFinDerecha - kCampoDerecha, kAltoCaja));
  TxtTot->setAlignment(Qt::AlignRight);
  arriba += 480;

  // The buttons step 1485 twips apart (1455 wide plus a 30 gap); the last ends at 14985, 225
  // inside the window.
  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10560, arriba, 1455, 375),
                          QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12045, arriba, 1455, 375),
                        QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13530, arriba, 1455, 375),
                           QStringLiteral("CA1"));

  // The tab order runs down the window.
  const QList<QWidget*> orden{TxtDoc, CboFin,     CboPrg, DtpFch, CmdRepresentante, CmdPrestacion, TxtCan,
                              TxtUni, CmdAgregar, VfxPre, TxtObs, CmdAceptar,       CmdNuevo,      CmdCancelar};
  // Read-only boxes are left out of the chain, so Tab passes over them.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton : {CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar})
    PintarFondo(boton, colores::CaraBoton);
}

void FrmUsoPre::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmUsoPre::CmdNuevo_Click);
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmUsoPre::CmdAceptar_Click);
  // The source, programme, date and representative wire as every document
  // header does.
  cabecera_ = new CabeceraDocumento(this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante},
                                    [this] { MostrarListaRepresentantes(this); });
  // Return in the number box runs TxtDoc_Enter's duplicate check before focus moves on.
  AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { TxtDoc_Enter(); });
  EnterFuentePrograma(*CboFin, *CboPrg, CmdRepresentante);
  EnterHacia(DtpFch, CmdPrestacion);
  EnterHacia(TxtObs, CmdAceptar);
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });
  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the document.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *VfxPre, [this] { AbrirVisor(); });
}

// ---- Groups of fields --------------------------------------------------------------------------

void FrmUsoPre::ConfigurarGrilla() {
  // The column order matches the k constants of the lines and save code: Id 0, Código 1, Servicio
  // 2, Cantidad 3, C./Unitario 4, C./Total 5, Tarifa 6.
  TitularGrilla(*VfxPre, 7,
                {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Cantidad"),
                 QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QStringLiteral("Tarifa")});
  // Id and Tarifa are 0 wide: hidden from view, yet still read by the save and by line correction.
  DimensionarGrilla(*VfxPre, 7, {0, 1000, 10550, 1000, 1000, 1200, 0});
}

void FrmUsoPre::LimpiarDatosFijos() {
  for (QLineEdit* caja : {TxtNro, TxtRep, TxtTot}) caja->clear();
}

// The combos lose their items, not just the selection, so each new or loaded document must reload
// them; the date goes back to today.
void FrmUsoPre::LimpiarCabecera() {
  TxtDoc->clear();
  TxtObs->clear();
  CboFin->clear();
  CboPrg->clear();
  FijarFecha(QDate::currentDate());
}

void FrmUsoPre::LimpiarDetalle() {
  for (QLineEdit* caja : {TxtCod, TxtPre, TxtCos, TxtCan, TxtUni, TxtCto}) caja->clear();
}

void FrmUsoPre::ColorearDatosFijos(ColorVb color) {
  for (QWidget* w : {TxtNro, TxtRep, TxtTot}) PintarFondo(w, color);
}

void FrmUsoPre::ColorearCabecera(ColorVb color) {
  // The explicit QList<QWidget*> is needed because the list mixes line edits and combos, which a
  // bare braced list cannot deduce to one type.
  for (QWidget* w : QList<QWidget*>{TxtDoc, CboFin, CboPrg, TxtObs}) PintarFondo(w, color);
}

void FrmUsoPre::ColorearDetalle(ColorVb color) {
  for (QWidget* w : {TxtCod, TxtPre, TxtCos, TxtCan, TxtUni, TxtCto}) PintarFondo(w, color);
}

void FrmUsoPre::HabilitarRepresentante(bool habilitar) { TxtRep->setEnabled(habilitar); }

void FrmUsoPre::HabilitarCabecera(bool habilitar) {
  // The date is enabled with the header but is not painted, since the colour groups leave it out.
  for (QWidget* w : QList<QWidget*>{TxtDoc, CboFin, CboPrg, DtpFch, TxtObs}) w->setEnabled(habilitar);
}

void FrmUsoPre::HabilitarDetalle(bool habilitar) {
  TxtCan->setEnabled(habilitar);
  TxtUni->setEnabled(habilitar);
}

// ---- Looks ---------------------------------------------------------------------------------------

// The locked look: the window just opened, or a document dropped.
void FrmUsoPre::AspectoBloqueado() {
  // All typed or loaded data goes: the boxes, the combo items and the grid lines.
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  LimpiarGrilla(*VfxPre, false);
  ColorearDatosFijos(colores::SombraBoton);
  ColorearCabecera(colores::SombraBoton);
  ColorearDetalle(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxPre);
  VfxPre->setEnabled(false);
  for (QPushButton* boton : {CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo})
    PintarFondo(boton, colores::CaraBoton);
  // With VentanaBloqueada set, DocumentoConLineas is false, so closing asks nothing, and the
  // grid's correct and delete handlers return at once.
  VentanaBloqueada = true;
  HabilitarRepresentante(false);
  HabilitarCabecera(false);
  HabilitarDetalle(false);
  for (QPushButton* boton : {CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar}) boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// The editing look: a blank document, or a saved one loaded to modify (its
// source, programme and date then stay as saved).
void FrmUsoPre::AspectoEdicion() {
  // Nothing is cleared here; callers fill or clear the fields first, and this look only colours
  // and enables them.
  ColorearDatosFijos(colores::Blanco);
  ColorearCabecera(colores::Blanco);
  // The line boxes stay grey and shut until CargarPrestacion or a grid correction opens one of
  // them.
  ColorearDetalle(colores::SombraBoton);
  ColorearGrillaNormal(*VfxPre);
  VfxPre->setEnabled(true);
  VentanaBloqueada = false;
  HabilitarCabecera(true);
  if (clase_.modificacion) {
    CboFin->setEnabled(false);
    CboPrg->setEnabled(false);
    DtpFch->setEnabled(false);
    // The combos are greyed again because ColorearCabecera has just whitened them.
    PintarFondo(CboFin, colores::SombraBoton);
    PintarFondo(CboPrg, colores::SombraBoton);
  }
  HabilitarDetalle(false);
  for (QPushButton* boton : {CmdRepresentante, CmdPrestacion, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
}

void FrmUsoPre::AspectoGuardado() {
  // The header and grid keep their contents, so the saved document stays on show for F5; only the
  // line boxes are cleared.
  LimpiarDetalle();
  ColorearDatosFijos(colores::Cian);
  ColorearCabecera(colores::Cian);
  ColorearDetalle(colores::Cian);
  ColorearGrillaSeleccion(*VfxPre);
  VfxPre->setEnabled(false);
  VentanaBloqueada = true;
  HabilitarRepresentante(false);
  HabilitarCabecera(false);
  HabilitarDetalle(false);
  ApagarBotones({CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar});
  CmdNuevo->setEnabled(true);
}

// ---- Header --------------------------------------------------------------------------------------

// The window's own changes of the date run no date rule.
void FrmUsoPre::FijarFecha(const QDate& fecha) {
  // The blocker silences DtpFch's signals until it leaves scope, so no dateChanged reaction sees
  // this change.
  const QSignalBlocker bloqueo(DtpFch);
  DtpFch->setDate(fecha);
}

void FrmUsoPre::TxtDoc_Enter() {
  ColorearCabecera(colores::Blanco);
  if (clase_.modificacion) {
    // The source and programme of a loaded document stay grey.
    PintarFondo(CboFin, colores::SombraBoton);
    PintarFondo(CboPrg, colores::SombraBoton);
  }
  const QString numero = TxtDoc->text();
  // Only a new document's number is checked here. A modified one is checked on save, and only when
  // it differs from DocumentoOriginal.
  if (!numero.isEmpty() && !clase_.modificacion) {
    bool existe = false;
    try {
      // The check is per kind: number 120 is refused if a document 120 with the same salRre
      // exists, while a 120 of another kind does not block it.
      existe = ExisteDocumentoClase(clase_.salRre, numero, true);
    } catch (const ErrorBaseDatos& e) {
      MostrarDescripcionBase(e);
      return;
    }
    if (existe) {
      RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + numero +
                                QStringLiteral(") ya fue registrado para servicios complementarios de ") +
                                clase_.nombre + QLatin1Char('.'));
      return;
    }
  }
  // Under a modification key the source combo is disabled, so focus stays on the number.
  if (CboFin->isEnabled()) CboFin->setFocus();
}

void FrmUsoPre::CargarRepresentante(long long id, const QString& nombre, int estado) {
  IdRepresentante = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdPrestacion);
}

// ---- "&Nuevo" and "&Cancelar" ----------------------------------------------------------------------

void FrmUsoPre::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // A key with salRre 0 makes the button do nothing.
  if (clase_.salRre == 0) return;
  if (clase_.modificacion) {
    // The list hands the chosen document back through
    // CargarPrestacionesCom; nothing changes here until it does.
    IdRegistro = 0;
    AbrirVentanaModal(kListaDocumentos);
    OpcionActual = OpcionVentana;
    return;
  }
  HabilitarNuevoDocumento();
}

void FrmUsoPre::HabilitarNuevoDocumento() {
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  LimpiarGrilla(*VfxPre, true);
  ConfigurarGrilla();
  IdRepresentante = 0;
  IdSalida = 0;
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        // The sequence number is the count of this salRre's documents plus one: with 41 saved, it
        // shows 42.
        TxtNro->setText(QString::number(ContarDocumentosClase(clase_.salRre) + 1));
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
      },
      MostrarDescripcionBase);
  // A failed read returns before the editing look is entered, leaving the fields already cleared.
  if (!uso) return;
  AspectoEdicion();
  TxtDoc->setFocus();
}

// Row 0 is the header, so a single line makes Rows() equal 2. A locked or saved window never
// counts as having lines.
bool FrmUsoPre::DocumentoConLineas() const { return !VentanaBloqueada && VfxPre->isEnabled() && VfxPre->Rows() > 1; }

// ---- F5: the document just saved in its viewer -------------------------------------------------

void FrmUsoPre::AbrirVisor() {
  // The viewer of the kind is reached through the registry; until it is
  // registered the registry says the option is not available yet.
  CargandoRegistro = true;
  OpcionActual = OpcionVentana;
  // When AbrirVentana returns no window, an already open viewer under that key is looked up
  // instead.
  QWidget* ventana = AbrirVentana(clase_.visor);
  if (!ventana) ventana = VentanaAbierta(clase_.visor);
  auto* visor = dynamic_cast<VisorServicios*>(ventana);
  if (!visor) {
    // A warning is given only for a window that is not a VisorServicios; with no window at all,
    // the flags are just reset.
    if (ventana) AvisarSinReceptor(clase_.visor, typeid(VisorServicios).name());
    CargandoRegistro = false;
    OpcionActual = OpcionVentana;
    return;
  }
  // The month is sent as its lower-case Spanish name: a date in March gives "marzo".
  const QString mes = QLocale(QLocale::Spanish).monthName(DtpFch->date().month(), QLocale::LongFormat).toLower();
  // Unselected combos send empty text and key 0 instead of reading index -1.
  visor->CargarPrestacionesCom(IdSalida, TxtNro->text(), TxtDoc->text(), QString(), CboFin->currentText(),
                               CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString(), mes, TxtRep->text(),
                               ObservacionGuardada, CboFin->currentIndex() >= 0 ? CboFin->currentData().toInt() : 0,
                               CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0);
}
