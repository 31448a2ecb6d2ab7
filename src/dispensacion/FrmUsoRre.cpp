/*
 * Runs the prescription/receipt (R/R) entry window for one source, chosen by the window key.
 * ModoDeClave turns the key into a mode that fixes the source, whether a health programme and a
 * kit are asked for, the title and the banner. The window opens locked and blank. CmdNuevo_Click
 * gathers the programme and kit choices and may hand over to pending imported prescriptions;
 * otherwise ConfigurarReceta clears everything, reads the document count and the dispenser, and
 * unlocks the header, diagnoses and grids. AspectoBloqueado returns to the locked look, and
 * AbrirVisor passes the saved document to a viewer found through the registry.
 */
#include "dispensacion/FrmUsoRre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ControlesReceta.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/DiagnosticosReceta.h"
#include "interfaz/Banner.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

namespace {

using namespace lugares_receta;

const QString kTituloFarmacia = QStringLiteral("Uso Racional > Recetario/Recibo ");
const QString kTituloBotiquin = QStringLiteral("Distribución > Descargos > Recetario/Recibo ");

// The kit chooser "&Nuevo" asks at the kit keys, and the viewer F5 opens
// in the saved look, both reached through the window registry.
const QString kSelectorBotiquin = QStringLiteral("OtrSelBqs");
const QString kVisorReceta = QStringLiteral("DudRepRre");

}  // namespace

// Valid keys are 'UsoRr' plus one letter (6 characters) or 'DisDesRr' plus one letter (9
// characters). Any other key, length or final letter returns m with only its title set. The letter
// picks the source: s gives 1, p gives 2, v gives 3, and only p asks for a programme. For example,
// 'DisDesRrp' gives source 2, programa and botiquin true, tipoSalida 2 and the kit title ending in
// FinanciamientoP, while 'UsoRrs1' is rejected by its length.
ModoReceta ModoDeClave(const QString& clave) {
  ModoReceta m;
  m.titulo = QStringLiteral("Uso Racional");
  const bool farmacia = clave.startsWith(QLatin1String("UsoRr"));
  const bool botiquin = clave.startsWith(QLatin1String("DisDesRr"));
  if ((!farmacia && !botiquin) || clave.size() != (farmacia ? 6 : 9)) return m;
  const QChar letra = clave.back();
  const QString* nombre = nullptr;
  if (letra == QLatin1Char('s')) {
    m.fuente = 1;
    nombre = &FinanciamientoS;
  } else if (letra == QLatin1Char('p')) {
    m.fuente = 2;
    nombre = &FinanciamientoP;
  } else if (letra == QLatin1Char('v')) {
    m.fuente = 3;
    nombre = &FinanciamientoV;
  } else {
    return m;
  }
  m.programa = m.fuente == 2;
  m.botiquin = botiquin;
  m.tipoSalida = botiquin ? 2 : 1;
  m.titulo = (botiquin ? kTituloBotiquin : kTituloFarmacia) + *nombre;
  // The kit keys show the pharmacy key's picture of the same source.
  m.banner = QStringLiteral("UsoRr") + letra;
  return m;
}

// modo_ is read from OpcionVentana once, at construction, so the window keeps the mode of the key
// it was opened with.
FrmUsoRre::FrmUsoRre(QWidget* padre) : VentanaTrabajo(padre), modo_(ModoDeClave(OpcionVentana)) {
  setObjectName(QStringLiteral("FrmUsoRre"));
  setWindowTitle(modo_.titulo);
  resize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  if (!modo_.banner.isEmpty()) BannerVentana = CargarBanner(PicTit, modo_.banner);
  // ConfigurarReceta later reads the dispenser by this id.
  IdDispensador = OpcionDispensador;
  // The supply grid takes part in the tab order by the user's related
  // supplies option as it was when the window opened.
  ChkRel->setChecked(OpcionRelacion == 1);
  VfxSum->setFocusPolicy(ChkRel->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  ConectarControles();
  ConectarCabecera();
  ConectarDiagnosticos();
  ConectarSuministros();
  // The window starts in the locked, blank look, with '&Nuevo' enabled and every editing button
  // off.
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxDia);
  InstalarAyudaCeldas(VfxSum);
  ProtegerGrillaBloqueada(VfxDia);
  ProtegerGrillaBloqueada(VfxSum);
  CmdNuevo->setFocus();
}

QWidget* FrmUsoRre::Abrir() { return AbrirVentanaUnica<FrmUsoRre>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmUsoRre::CrearControles() {
  PicTit = NuevoBanner(this, LugarTwips(0, 0, kAncho, kAltoBanner));
  CrearCabecera();
  CrearDiagnosticos();
  CrearLineaSuministro();
  CrearPie();

  // The tab order runs down the window: header, services or diagnoses,
  // the supply line, its grid, the observation, the people and the buttons.
  const QList<QWidget*> orden{CboRre,         TxtDoc,     DtpFch,     CmdPaciente,   DtpAte, DtpAlt,
                              CmdDiagnostico, VfxDia,     ChkRel,     CmdSuministro, CboLot, TxtRec,
                              TxtDis,         TxtUni,     CmdAgregar, VfxSum,        TxtObs, CmdPrescriptor,
                              CmdDispensador, CmdAceptar, CmdNuevo,   CmdCancelar};
  // Each widget is chained to the next, so Tab follows the list order.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton : BotonesEdicion()) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::CaraBoton);
}

void FrmUsoRre::CrearCabecera() {
  int arriba = kAltoBanner + 90;
  EtiquetaCampo(this, QStringLiteral("Nº Doc:"), 120, arriba, 1300);
  CboRre = NuevoCombo(this, "CboRre", LugarTwips(kCampo, arriba, 1200, kAltoCaja));
  TxtDoc = NuevaCaja(this, "TxtDoc", 20, TipoFiltro::Numero, LugarTwips(kCampo + 1260, arriba, 2400, kAltoCaja));
  TxtDoc->setAlignment(Qt::AlignCenter);
  CrearNumeroReceta(this, arriba);
  arriba += 420;

  CrearPacienteReceta(this, arriba);
}

void FrmUsoRre::CrearDiagnosticos() {
  int arriba = kAltoBanner + 930;
  EtiquetaCampo(this, QStringLiteral("Diagnósticos:"), 120, arriba, 1400);
  CmdDiagnostico = NuevoBoton(this, "CmdDiagnostico", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                              QStringLiteral("Seleccionar diagnóstico."));
  // The count and the related supplies, right of the button row.
  const int izquierda = kDerecha;
  const int campo = kCampoDerecha;
  EtiquetaCampo(this, QStringLiteral("Nº:"), izquierda, arriba, 600);
  TxtDia = NuevaCajaLectura(this, "TxtDia", LugarTwips(campo, arriba, 480, kAltoCaja));
  TxtDia->setAlignment(Qt::AlignCenter);
  ChkRel = new QCheckBox(QStringLiteral("Sum/Rel:"), this);
  ChkRel->setObjectName(QStringLiteral("ChkRel"));
  // RightToLeft puts the box to the right of its 'Sum/Rel:' text.
  ChkRel->setLayoutDirection(Qt::RightToLeft);
  ChkRel->setGeometry(LugarTwips(14070, arriba, 1020, kAltoCaja));
  arriba += 390;

  // The grid takes the widths of its columns; the dates of the attention
  // stand in the box beside it.
  VfxDia = new Grilla(this);
  VfxDia->setObjectName(QStringLiteral("VfxDia"));
  VfxDia->setGeometry(LugarTwips(120, arriba, izquierda - 240, 1440));
  // Kept hidden at the grid's top-left corner; LimpiarDocumento clears it along with the rest of
  // the document.
  CboNro = NuevoCombo(this, "CboNro", LugarTwips(120, arriba, 750, kAltoCaja));
  CboNro->hide();
  EtiquetaCampo(this, QStringLiteral("Fech/Ate:"), izquierda, arriba, 900);
  DtpAte = NuevaFecha(this, "DtpAte", LugarTwips(campo, arriba, kAncho - 120 - campo, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Fech/Alt:"), izquierda, arriba + 420, 900);
  DtpAlt = NuevaFecha(this, "DtpAlt", LugarTwips(campo, arriba + 420, kAncho - 120 - campo, kAltoCaja));
}

void FrmUsoRre::CrearLineaSuministro() {
  int arriba = kAltoBanner + 2850;
  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, arriba, 1400);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                             QStringLiteral("SSU"));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(kCampo + 420, arriba, 1100, kAltoCaja));
  TxtCod->setAlignment(Qt::AlignCenter);
  TxtSel = NuevaCajaLectura(this, "TxtSel", LugarTwips(kCampo + 1560, arriba, 6900, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Costo Valorado:"), 10140, arriba, 1650);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(11790, arriba, 1110, kAltoCaja));
  TxtCos->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Saldo:"), 13020, arriba, 700);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13740, arriba, 1350, kAltoCaja));
  TxtSal->setAlignment(Qt::AlignCenter);
  arriba += 420;

  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 1400);
  CboLot = NuevoCombo(this, "CboLot", LugarTwips(kCampo, arriba, 3000, kAltoCaja));
  // Sits hidden in the same place as CboLot; LimpiarLineaSuministro clears both together.
  CboVto = NuevoCombo(this, "CboVto", LugarTwips(kCampo, arriba, 3000, kAltoCaja));
  CboVto->hide();
  EtiquetaCampo(this, QStringLiteral("Fecha de Vencimiento:"), 4800, arriba, 2250);
  TxtVto = NuevaCajaLectura(this, "TxtVto", LugarTwips(7080, arriba, 1400, kAltoCaja));
  TxtVto->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Saldo en Lote:"), 8700, arriba, 1500);
  TxtCan = NuevaCajaLectura(this, "TxtCan", LugarTwips(10230, arriba, 1300, kAltoCaja));
  TxtCan->setAlignment(Qt::AlignCenter);
  arriba += 420;

  EtiquetaCampo(this, QStringLiteral("Recetado:"), 120, arriba, 1400);
  TxtRec = NuevaCaja(this, "TxtRec", 4, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 1000, kAltoCaja));
  TxtRec->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Dispensado:"), 2760, arriba, 1250);
  TxtDis = NuevaCaja(this, "TxtDis", 4, TipoFiltro::Numero, LugarTwips(4020, arriba, 1000, kAltoCaja));
  TxtDis->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Costo Unitario:"), 5220, arriba, 1600);
  TxtPor = NuevaCajaLectura(this, "TxtPor", LugarTwips(6840, arriba, 1100, kAltoCaja));
  TxtPor->setAlignment(Qt::AlignRight);
  // ConfigurarReceta gives this box tab focus only in source V; in other sources it can only be
  // reached by clicking.
  TxtUni = NuevaCaja(this, "TxtUni", 8, TipoFiltro::Decimal, LugarTwips(7980, arriba, 1100, kAltoCaja));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 9300, arriba, 1300);
  TxtTtl = NuevaCajaLectura(this, "TxtTtl", LugarTwips(10620, arriba, 1300, kAltoCaja));
  TxtTtl->setAlignment(Qt::AlignRight);
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
  arriba += 450;

  CrearGrillaSuministros(this, arriba);
}

void FrmUsoRre::CrearPie() { CrearPieReceta(this, QStringLiteral("AC1"), QStringLiteral("NU1")); }

void FrmUsoRre::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmUsoRre::CmdNuevo_Click);
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdPaciente, &QPushButton::clicked, this, &FrmUsoRre::CmdPaciente_Click);
  connect(CmdPrescriptor, &QPushButton::clicked, this, &FrmUsoRre::CmdPrescriptor_Click);
  connect(CmdDispensador, &QPushButton::clicked, this, &FrmUsoRre::CmdDispensador_Click);
  connect(CmdDiagnostico, &QPushButton::clicked, this, &FrmUsoRre::CmdDiagnostico_Click);
  connect(CmdSuministro, &QPushButton::clicked, this, &FrmUsoRre::CmdSuministro_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmUsoRre::CmdAgregar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmUsoRre::CmdAceptar_Click);
  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the R/R.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *VfxSum, [this] { AbrirVisor(); });
}

// Every member must be a QLineEdit, since LimpiarCamposLectura casts each one statically. The same
// list drives ColorearCamposLectura.
QList<QWidget*> FrmUsoRre::CamposLectura() const { return {TxtNro, TxtPac, TxtDia, TxtPsr, TxtDsr, TxtTot}; }

// Mixes line edits with CboLot, so it is only used where any QWidget will do, as in
// ColorearLineaSuministro.
QList<QWidget*> FrmUsoRre::CamposLinea() const {
  return {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, CboLot, TxtRec, TxtDis, TxtPor, TxtUni, TxtTtl};
}

// These are the buttons that BloquearEntrada disables and the locked look repaints. '&Nuevo' and
// '&Cancelar' are left out and handled separately.
QList<QPushButton*> FrmUsoRre::BotonesEdicion() const {
  return {CmdPaciente, CmdDiagnostico, CmdSuministro, CmdAgregar, CmdPrescriptor, CmdDispensador, CmdAceptar};
}

// ---- Grids and groups of fields ----------------------------------------------------------------

void FrmUsoRre::ConfigurarGrillaDiagnosticos() { diagnosticos_->Configurar(); }

// Eleven columns. SelId, Costo, LotId, LotSts and LotIndex get width 0, so only the code, name,
// two counts and two costs take space.
void FrmUsoRre::ConfigurarGrillaSuministros() {
  TitularGrilla(
      *VfxSum, 11,
      {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Recetado"),
       QStringLiteral("Dispensado"), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QStringLiteral("Costo"),
       QStringLiteral("LotId"), QStringLiteral("LotSts"), QStringLiteral("LotIndex")});
  DimensionarGrilla(*VfxSum, 11, {0, 900, 9350, 1100, 1100, 1100, 1200, 0, 0, 0, 0});
}

void FrmUsoRre::LimpiarCamposLectura() {
  for (QWidget* w : CamposLectura()) static_cast<QLineEdit*>(w)->clear();
}

void FrmUsoRre::LimpiarDocumento() {
  TxtDoc->clear();
  TxtObs->clear();
  CboRre->clear();
  CboNro->clear();
  for (QDateEdit* fecha : {DtpFch, DtpAte, DtpAlt}) FijarFecha(fecha, QDate::currentDate());
}

// Every line box is emptied, then the six that only show stock and cost data are disabled. TxtSel
// stays enabled, and the typed boxes are left to HabilitarLineaSuministro.
void FrmUsoRre::LimpiarLineaSuministro() {
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtRec, TxtDis, TxtPor, TxtUni, TxtTtl})
    caja->clear();
  CboLot->clear();
  CboVto->clear();
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal, TxtVto, TxtCan, TxtPor}) caja->setEnabled(false);
}

void FrmUsoRre::ColorearCamposLectura(ColorVb color) {
  for (QWidget* w : CamposLectura()) PintarFondo(w, color);
}

void FrmUsoRre::ColorearDocumento(ColorVb color) {
  // The casts give the braced list one element type, since the three pointers are of different
  // classes.
  for (QWidget* w : {static_cast<QWidget*>(TxtDoc), static_cast<QWidget*>(CboRre), static_cast<QWidget*>(TxtObs)})
    PintarFondo(w, color);
}

void FrmUsoRre::ColorearLineaSuministro(ColorVb color) {
  for (QWidget* w : CamposLinea()) PintarFondo(w, color);
}

void FrmUsoRre::HabilitarPersonas(bool habilitar) {
  for (QLineEdit* caja : {TxtPac, TxtPsr, TxtDsr}) caja->setEnabled(habilitar);
}

void FrmUsoRre::HabilitarDocumento(bool habilitar) {
  for (QWidget* w : QList<QWidget*>{TxtDoc, CboRre, DtpFch, DtpAte, DtpAlt, TxtObs}) w->setEnabled(habilitar);
}

void FrmUsoRre::HabilitarLineaSuministro(bool habilitar) {
  for (QWidget* w : QList<QWidget*>{CboLot, TxtRec, TxtDis, TxtUni}) w->setEnabled(habilitar);
}

void FrmUsoRre::HabilitarRelacionados(bool habilitar) { ChkRel->setEnabled(habilitar); }

// VentanaBloqueada is set first, and DocumentoConLineas reads it. Every input and editing button
// is then turned off, and '&Nuevo' is enabled again.
void FrmUsoRre::BloquearEntrada() {
  VentanaBloqueada = true;
  HabilitarPersonas(false);
  HabilitarDocumento(false);
  HabilitarLineaSuministro(false);
  HabilitarRelacionados(false);
  VfxDia->setEnabled(false);
  VfxSum->setEnabled(false);
  for (QPushButton* boton : BotonesEdicion()) boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// The locked, blank look: the window just opened, or an R/R dropped.
void FrmUsoRre::AspectoBloqueado() {
  // The steps run in order: clear, then paint, then lock. The grids are cleared with false here
  // and with true in ConfigurarReceta.
  LimpiarCamposLectura();
  LimpiarDocumento();
  LimpiarLineaSuministro();
  LimpiarGrilla(*VfxDia, false);
  LimpiarGrilla(*VfxSum, false);
  ColorearCamposLectura(colores::SombraBoton);
  ColorearDocumento(colores::SombraBoton);
  ColorearLineaSuministro(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxDia);
  ColorearGrillaBloqueada(*VfxSum);
  for (QPushButton* boton : BotonesEdicion()) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  BloquearEntrada();
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

// The health programme of a source P key, from the programme popup above
// "&Nuevo". False when there is no active programme or none was chosen.
bool FrmUsoRre::ElegirPrograma() {
  int programas = 0;
  // The count and the menu run inside EnBaseLocal. A database failure shows its description and
  // returns false. A count of zero also returns false and skips the menu.
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        programas = ContarProgramas(QStringLiteral("Tod"), false);
        if (programas == 0) return;
        ContextoMenu = QStringLiteral("Boton");
        FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
        // The menu's top comes from the button's position and the number of programmes; its left
        // edge is the button's.
        const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, programas);
        plataforma::MostrarMenu(menus.MnuPrg(), mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba))));
        menus.CerrarMenu();
      },
      MostrarDescripcionBase);
  if (!uso || programas == 0) return false;
  // CodigoMenu 0 after the menu closes means nothing was picked: '&Nuevo' is painted yellow and
  // keeps the focus.
  if (CodigoMenu == 0) {
    PintarFondo(CmdNuevo, colores::Amarillo);
    CmdNuevo->setFocus();
    return false;
  }
  return true;
}

void FrmUsoRre::CmdNuevo_Click() {
  // Set on every press, even when the key gave no source and the press does nothing more.
  OpcionActual = OpcionVentana;
  if (modo_.fuente == 0) return;
  QString titulo = modo_.titulo;
  int programa = 0;
  QString siglas;
  // The programme is asked first, then the kit. Cancelling either ends the press before any R/R
  // global is written; for example, a programme picked with no kit chosen leaves IdProgramaReceta
  // as it was.
  if (modo_.programa) {
    if (!ElegirPrograma()) return;
    programa = IdPrograma;
    siglas = NombrePrograma;
    titulo += QStringLiteral(" - ") + siglas;
  }
  int botiquin = 0;
  QString nombreBotiquin;
  if (modo_.botiquin) {
    // Zeroed first, so a selector closed without a choice reads as none. OpcionActual is set back
    // to this window's key once the modal returns.
    BotiquinSeleccionado = 0;
    AbrirVentanaModal(kSelectorBotiquin);
    OpcionActual = OpcionVentana;
    if (BotiquinSeleccionado == 0) return;
    botiquin = BotiquinSeleccionado;
    nombreBotiquin = NombreBotiquin;
    // For example, a kit key of source P gets the base title, ' - ' and the programme acronym,
    // then the kit name in brackets.
    titulo += QStringLiteral(" (") + nombreBotiquin + QLatin1Char(')');
  }
  // Only a complete choice becomes the R/R's.
  if (modo_.programa) {
    IdProgramaReceta = programa;
    SiglasProgramaReceta = siglas;
  }
  if (modo_.botiquin) {
    IdBotiquinReceta = botiquin;
    NombreBotiquinReceta = nombreBotiquin;
  }
  setWindowTitle(titulo);
  // At the pharmacy the pending imported prescriptions of the source and
  // programme are offered first: their list takes one over or prepares a
  // blank R/R.
  if (!modo_.botiquin && OfrecerPrescripcionesSoaps()) return;
  ConfigurarReceta();
}

void FrmUsoRre::ConfigurarReceta() {
  IdRecetaSoaps = 0;
  LimpiarCamposLectura();
  LimpiarDocumento();
  LimpiarLineaSuministro();
  // The grids are cleared with true here, against false in the locked look.
  LimpiarGrilla(*VfxDia, true);
  LimpiarGrilla(*VfxSum, true);
  ConfigurarGrillaDiagnosticos();
  ConfigurarGrillaSuministros();
  DispensadorReceta dispensador;
  // The document count and the dispenser are read together. If the database fails, the method
  // stops after the clearing, before any field is unlocked.
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        TxtNro->setText(QString::number(ContarSalidas()));
        dispensador = LeerDispensadorReceta(IdDispensador);
      },
      MostrarDescripcionBase);
  if (!uso) return;
  NombreDispensador = dispensador.nombre;
  EstadoEncontrado = dispensador.estado;
  // The R/R kinds load with none chosen, so the kind must be picked.
  CargarOpcionesCombo(*CboRre, int(kTiposReceta.size()), kTiposReceta, -1);
  diagnosticos_->LlenarNumeros();
  TxtDsr->setText(NombreDispensador);
  ColorearCamposLectura(colores::Blanco);
  ColorearDocumento(colores::Blanco);
  ColorearLineaSuministro(colores::SombraBoton);
  ColorearGrillaNormal(*VfxDia);
  ColorearGrillaNormal(*VfxSum);
  // Whether TxtDsr is locked depends on the state read along with the dispenser.
  BloquearTexto(TxtDsr, EstadoEncontrado);
  // The sale price is typed in source V only.
  TxtUni->setFocusPolicy(modo_.fuente == 3 ? Qt::StrongFocus : Qt::ClickFocus);
  VentanaBloqueada = false;
  HabilitarDocumento(true);
  HabilitarRelacionados(true);
  VfxDia->setEnabled(true);
  VfxSum->setEnabled(true);
  // 'A&gregar' and the supply line's fields are not enabled here.
  for (QPushButton* boton : {CmdPaciente, CmdDiagnostico, CmdSuministro, CmdDispensador, CmdPrescriptor, CmdAceptar})
    boton->setEnabled(true);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  CboRre->setFocus();
}

// ---- "&Cancelar" and closing ----------------------------------------------------------------------

bool FrmUsoRre::DocumentoConLineas() const { return !VentanaBloqueada && VfxSum->isEnabled() && VfxSum->Rows() > 1; }

void FrmUsoRre::AbrirVisor() {
  // The R/R view is reached through the registry and handed the document
  // just saved; it keys itself for the national reports and gives this
  // window's key back when its "&Cancelar" ends the visit.
  CargandoRegistro = true;
  OpcionActual = OpcionVentana;
  QWidget* ventana = AbrirVentana(kVisorReceta);
  // When AbrirVentana gives no widget, the viewer already open under that key is looked up.
  if (!ventana) ventana = VentanaAbierta(kVisorReceta);
  auto* visor = dynamic_cast<ReceptorRecetario*>(ventana);
  if (!visor) {
    // The mismatch is reported only when a window exists but is not a ReceptorRecetario. The flags
    // are reset in either case.
    if (ventana) AvisarSinReceptor(kVisorReceta, typeid(ReceptorRecetario).name());
    CargandoRegistro = false;
    OpcionActual = OpcionVentana;
    return;
  }
  const QString formato = QStringLiteral("dd/MM/yyyy");
  // Outside source P, the acronym is sent as '.' and the programme id as 0. The three dates are
  // sent as zero-padded day/month/year text.
  visor->CargarRecetarioDudRep(IdSalida, TxtNro->text().toInt(), TxtDoc->text(), NombreFuente(),
                               modo_.programa ? SiglasProgramaReceta : QStringLiteral("."),
                               DtpFch->date().toString(formato), DtpAte->date().toString(formato),
                               DtpAlt->date().toString(formato), modo_.fuente, modo_.programa ? IdProgramaReceta : 0,
                               TipoElegido(), IdObservacionGuardada);
}
