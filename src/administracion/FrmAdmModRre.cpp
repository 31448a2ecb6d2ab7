/*
 * Runs the correction of one stored prescription or receipt, identified by its exit key. The
 * constructor builds the shared prescription layout, hands the diagnosis grid, its number combo
 * and its count box to a DiagnosticosReceta helper, and locks the window. Nuevo opens the
 * OtrLisRre list modally, and the list calls back CargarRecetarioAdmMod, which reads the whole
 * record in one database pass, remembers the loaded type, source and programme, and unlocks the
 * fields. Changes to those three are confirmed against the loaded values, and a new source or
 * programme empties the diagnosis grid. Aceptar checks the screen in order and saves a
 * CorreccionRecetario.
 */
#include "administracion/FrmAdmModRre.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "administracion/ModificacionRecetario.h"
#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaDispensadores.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaPrescriptores.h"
#include "catalogos/ListaPrestaciones.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ControlesReceta.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/DiagnosticosReceta.h"
#include "dispensacion/ReglasReceta.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Banner.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cd = columnas_diagnostico;

using namespace lugares_receta;

// This is the base title; a load appends the source's name and, under P, the programme.
const QString kTitulo = QStringLiteral("Administración > Modificaciones > Recetario/Recibo");
// Key of the list window that Nuevo opens modally; the list calls back CargarRecetarioAdmMod.
const QString kListaRecetarios = QStringLiteral("OtrLisRre");

// The sources (FinId); P takes a programme.
constexpr int kFuenteS = 1;
// NombreFuenteCargada and the load's title and banner know only these three sources; any other
// FinId gives an empty name, which Aceptar refuses.
constexpr int kFuenteP = 2;
constexpr int kFuenteV = 3;

// The dispensed lines' columns that the window reads: "C./Total".
constexpr int kColumnasSuministros = 8;
// Index 7 is the eighth column; the load sums it into TxtTot.
constexpr int kColTotal = 7;

const QString kSinFuente = QStringLiteral("Seleccionar la fuente de reposición.");

}  // namespace

FrmAdmModRre::FrmAdmModRre(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmModRre"));
  setWindowTitle(kTitulo);
  resize(Pixeles(kAncho), Pixeles(kAlto));
  // The controls are created first, because the banner, the diagnosis helper and the connections
  // all refer to them.
  CrearControles();
  BannerVentana = CargarBanner(PicTit, QStringLiteral("AdmModRre"));
  // The helper works the diagnosis grid, the hidden number combo and the count box, and shares
  // ListaNumeroAbierta with the window.
  diagnosticos_ = new DiagnosticosReceta(this, VfxDia, CboNro, TxtDia, CmdDiagnostico, &ListaNumeroAbierta);
  diagnosticos_->FocoBotonTrasSuprimir(true);
  diagnosticos_->EscribirNumeroAlSalir(true);
  diagnosticos_->Conectar();
  ConectarControles();
  AspectoBloqueado();
  // Opened, the dates and the grids keep their design state (enabled).
  for (QWidget* w : QList<QWidget*>{DtpAte, DtpAlt, VfxDia, VfxSum}) w->setEnabled(true);
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxDia);
  InstalarMenuGrilla(VfxSum);
  InstalarAyudaCeldas(VfxSum);
  ProtegerGrillaBloqueada(VfxDia);
  ProtegerGrillaBloqueada(VfxSum);
  CmdNuevo->setFocus();
}

QWidget* FrmAdmModRre::Abrir() { return AbrirVentanaUnica<FrmAdmModRre>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmAdmModRre::CrearControles() {
  PicTit = new QLabel(this);
  PicTit->setObjectName(QStringLiteral("PicTit"));
  PicTit->setGeometry(LugarTwips(0, 0, kAncho, kAltoBanner));
  PicTit->setScaledContents(true);

  // Rows are laid out in twips from just below the banner, mostly 420 twips apart.
  int arriba = kAltoBanner + 90;
  EtiquetaCampo(this, QStringLiteral("Nº Doc:"), 120, arriba, 1300);
  // The type combo and the document box share the Nº Doc line.
  CboRre = NuevoCombo(this, "CboRre", LugarTwips(kCampo, arriba, 1000, kAltoCaja));
  TxtDoc = NuevaCaja(this, "TxtDoc", 10, TipoFiltro::Numero, LugarTwips(kCampo + 1060, arriba, 1500, kAltoCaja));
  TxtDoc->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("F. / Reposición:"), 4320, arriba, 1650);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(5990, arriba, 2400, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Programa:"), 8550, arriba, 1050);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(9620, arriba, kDerecha - 120 - 9620, kAltoCaja));
  CrearNumeroReceta(this, arriba);
  arriba += 420;

  CrearPacienteReceta(this, arriba);
  arriba += 420;

  EtiquetaCampo(this, QStringLiteral("Diagnósticos:"), 120, arriba, 1400);
  CmdDiagnostico = NuevoBoton(this, "CmdDiagnostico", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, kAltoCaja),
                              QStringLiteral("Seleccionar diagnóstico."));
  EtiquetaCampo(this, QStringLiteral("Nº:"), kDerecha, arriba, 600);
  TxtDia = NuevaCajaLectura(this, "TxtDia", LugarTwips(kCampoDerecha, arriba, 480, kAltoCaja));
  TxtDia->setAlignment(Qt::AlignCenter);
  arriba += 390;

  VfxDia = new Grilla(this);
  VfxDia->setObjectName(QStringLiteral("VfxDia"));
  VfxDia->setGeometry(LugarTwips(120, arriba, kDerecha - 240, 1440));
  // CboNro starts hidden at the grid's top-left corner; AspectoBloqueado and AspectoGuardado hide
  // it again.
  CboNro = NuevoCombo(this, "CboNro", LugarTwips(120, arriba, 750, kAltoCaja));
  CboNro->hide();
  EtiquetaCampo(this, QStringLiteral("Fech/Ate:"), kDerecha, arriba, 900);
  DtpAte = NuevaFecha(this, "DtpAte", LugarTwips(kCampoDerecha, arriba, kAncho - 120 - kCampoDerecha, kAltoCaja));
  EtiquetaCampo(this, QStringLiteral("Fech/Alt:"), kDerecha, arriba + 420, 900);
  DtpAlt = NuevaFecha(this, "DtpAlt", LugarTwips(kCampoDerecha, arriba + 420, kAncho - 120 - kCampoDerecha, kAltoCaja));
  // This step is 1440 for the diagnosis grid plus a 90-twip gap.
  arriba += 1530;

  CrearGrillaSuministros(this, arriba);

  CrearPieReceta(this, QStringLiteral("AC2"), QStringLiteral("NU2"));

  const QList<QWidget*> orden{CboRre,         TxtDoc,     CboFin,   CboPrg,     CmdPaciente, CmdDiagnostico,
                              VfxDia,         DtpAte,     DtpAlt,   VfxSum,     TxtObs,      CmdPrescriptor,
                              CmdDispensador, CmdAceptar, CmdNuevo, CmdCancelar};
  // Chains each pair of neighbours: sixteen widgets give fifteen calls.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
}

void FrmAdmModRre::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmModRre::CmdNuevo_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmModRre::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmModRre::CmdCancelar_Click);
  connect(CmdPaciente, &QPushButton::clicked, this, &FrmAdmModRre::CmdPaciente_Click);
  connect(CmdPrescriptor, &QPushButton::clicked, this, &FrmAdmModRre::CmdPrescriptor_Click);
  connect(CmdDispensador, &QPushButton::clicked, this, &FrmAdmModRre::CmdDispensador_Click);
  connect(CmdDiagnostico, &QPushButton::clicked, this, &FrmAdmModRre::CmdDiagnostico_Click);
  // Only the user's choices run the combos' rules, never the load's own.
  connect(CboRre, qOverload<int>(&QComboBox::activated), this, [this](int) { CboRre_Click(); });
  connect(CboFin, qOverload<int>(&QComboBox::activated), this, [this](int) { CboFin_Click(); });
  connect(CboPrg, qOverload<int>(&QComboBox::activated), this, [this](int) { CboPrg_Click(); });
  // Entering the programme combo runs a check on the source combo first.
  AlEvento(CboPrg, QEvent::FocusIn, [this] { ExigirFuenteAntesPrograma(*CboFin); });
  connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate&) { CorregirFechaFutura(*DtpFch); });
  connect(DtpAte, &QDateEdit::dateChanged, this, [this](const QDate&) { DtpAte_Change(); });
  connect(DtpAlt, &QDateEdit::dateChanged, this, [this](const QDate&) { DtpAlt_Change(); });
  // Entering the discharge date with no type chosen warns, but only while the window is unlocked.
  AlEvento(DtpAlt, QEvent::FocusIn, [this] {
    if (!VentanaBloqueada && CboRre->currentText().isEmpty())
      ValidarComboVacio(*CboRre, QStringLiteral("Seleccionar el tipo de recetario/recibo."));
  });
  AlEvento(VfxSum, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxSum); });
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });

  // Enter moves along the screen.
  AlPresionarTecla(CboRre, Qt::Key_Return, [this] { TxtDoc->setFocus(); });
  AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { CboFin->setFocus(); });
  // Enter skips a disabled programme combo and goes to the patient button.
  AlPresionarTecla(CboFin, Qt::Key_Return, [this] {
    if (CboPrg->isEnabled())
      CboPrg->setFocus();
    else if (CmdPaciente->isEnabled())
      CmdPaciente->setFocus();
  });
  AlPresionarTecla(CboPrg, Qt::Key_Return, [this] { CmdPaciente->setFocus(); });
  AlPresionarTecla(DtpAte, Qt::Key_Return, [this] {
    // Only kRecetaInternacion moves on to the discharge date; the other types go to the
    // observation.
    if (TipoElegido() == kRecetaInternacion)
      DtpAlt->setFocus();
    else if (TxtObs->isEnabled())
      TxtObs->setFocus();
  });
  AlPresionarTecla(DtpAlt, Qt::Key_Return, [this] {
    if (TxtObs->isEnabled()) TxtObs->setFocus();
  });
  AlPresionarTecla(VfxSum, Qt::Key_Return, [this] {
    if (TxtObs->isEnabled()) TxtObs->setFocus();
  });
  AlPresionarTecla(TxtObs, Qt::Key_Return, [this] { CmdPrescriptor->setFocus(); });
}

// These are the read-only boxes, cleared and coloured together. Campos lists the editable ones for
// colouring, while HabilitarCampos enables its own list, which adds two dates and leaves out the
// record date DtpFch.
QList<QWidget*> FrmAdmModRre::Textos() const { return {TxtNro, TxtPac, TxtDia, TxtPsr, TxtDsr, TxtTot}; }
QList<QWidget*> FrmAdmModRre::Campos() const { return {TxtDoc, CboRre, CboFin, CboPrg, TxtObs}; }
QList<QPushButton*> FrmAdmModRre::BotonesPuntos() const {
  return {CmdPaciente, CmdDiagnostico, CmdPrescriptor, CmdDispensador};
}

// ---- The window's routines --------------------------------------------------------------------

void FrmAdmModRre::ConfigurarGrillaDiagnosticos() { diagnosticos_->Configurar(); }

void FrmAdmModRre::ConfigurarGrillaSuministros() {
  TitularGrilla(*VfxSum, kColumnasSuministros,
                {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Lote"),
                 QStringLiteral("Fecha Vto."), QStringLiteral("Recetado"), QStringLiteral("Dispensado"),
                 QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
  DimensionarGrilla(*VfxSum, kColumnasSuministros, {900, 7000, 1250, 1000, 1100, 1100, 1100, 1300});
}

void FrmAdmModRre::LimpiarTextos() {
  // Every widget in Textos is treated as a QLineEdit.
  for (QWidget* w : Textos()) static_cast<QLineEdit*>(w)->clear();
  TxtPac->setEnabled(false);
}

void FrmAdmModRre::LimpiarCampos() {
  TxtDoc->clear();
  TxtObs->clear();
  for (QComboBox* combo : {CboRre, CboFin, CboPrg, CboNro}) combo->clear();
  // Clearing sets the three dates to today rather than to an empty date.
  for (QDateEdit* fecha : {DtpFch, DtpAte, DtpAlt}) FijarFechaReceta(fecha, QDate::currentDate());
}

void FrmAdmModRre::ColorearTextos(ColorVb color) {
  for (QWidget* w : Textos()) PintarFondo(w, color);
}

void FrmAdmModRre::ColorearCampos(ColorVb color) {
  for (QWidget* w : Campos()) PintarFondo(w, color);
}

void FrmAdmModRre::HabilitarCampos(bool habilitar) {
  for (QWidget* w : QList<QWidget*>{TxtDoc, CboRre, CboFin, CboPrg, DtpAte, DtpAlt, TxtObs}) w->setEnabled(habilitar);
}

bool FrmAdmModRre::ExisteIdEnGrilla(long long id) const { return diagnosticos_->Existe(id); }

// No selection gives 0; otherwise the item's data as an int. The source and programme combos work
// the same way.
int FrmAdmModRre::TipoElegido() const { return CboRre->currentIndex() < 0 ? 0 : CboRre->currentData().toInt(); }
int FrmAdmModRre::FuenteElegida() const { return CboFin->currentIndex() < 0 ? 0 : CboFin->currentData().toInt(); }
int FrmAdmModRre::ProgramaElegido() const { return CboPrg->currentIndex() < 0 ? 0 : CboPrg->currentData().toInt(); }

// Names the source as loaded, not as chosen; an unknown loaded FinId gives an empty name.
QString FrmAdmModRre::NombreFuenteCargada() const {
  switch (IdFinanciamientoCargado) {
    case kFuenteS:
      return FinanciamientoS;
    case kFuenteP:
      return FinanciamientoP;
    case kFuenteV:
      return FinanciamientoV;
    default:
      return QString();
  }
}

// Empties and retitles the diagnosis grid and sets the count to 0, without asking.
void FrmAdmModRre::VaciarDiagnosticos() {
  LimpiarGrilla(*VfxDia, true);
  ConfigurarGrillaDiagnosticos();
  ColorearGrillaNormal(*VfxDia);
  TxtDia->setText(QStringLiteral("0"));
}

// True only while the supplies grid is enabled and has a line under its title row; Cancelar and
// closing ask only then.
bool FrmAdmModRre::ModificacionConLineas() const { return VfxSum->isEnabled() && VfxSum->Rows() > 1; }

// ---- Looks ----------------------------------------------------------------------------------

void FrmAdmModRre::AspectoBloqueado() {
  LimpiarTextos();
  LimpiarCampos();
  LimpiarGrilla(*VfxDia, false);
  LimpiarGrilla(*VfxSum, false);
  CboNro->hide();
  ColorearTextos(colores::SombraBoton);
  ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxDia);
  ColorearGrillaBloqueada(*VfxSum);
  for (QPushButton* boton : BotonesPuntos()) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // Cancelar is highlighted, since pressing it now closes the window.
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  HabilitarCampos(false);
  for (QWidget* w : QList<QWidget*>{VfxDia, VfxSum, CmdAceptar}) w->setEnabled(false);
  for (QPushButton* boton : BotonesPuntos()) boton->setEnabled(false);
  // The record date is disabled here and HabilitarCampos never enables it, so it is shown but
  // never edited.
  DtpFch->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// Keeps the saved values on screen in cyan and locks everything but Nuevo.
void FrmAdmModRre::AspectoGuardado() {
  QuitarColoresGrilla(*VfxDia);
  ColorearTextos(colores::Cian);
  ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxDia);
  ColorearGrillaSeleccion(*VfxSum);
  VentanaBloqueada = true;
  HabilitarCampos(false);
  for (QWidget* w : QList<QWidget*>{VfxDia, VfxSum, CmdAceptar}) w->setEnabled(false);
  for (QPushButton* boton : BotonesPuntos()) boton->setEnabled(false);
  CboNro->hide();
  CmdNuevo->setEnabled(true);
}

// ---- "&Nuevo" and the load --------------------------------------------------------------------

void FrmAdmModRre::CmdNuevo_Click() {
  // Nothing may be corrected while a closed year is consulted.
  const QString soloConsulta = MotivoSoloConsulta(QStringLiteral("La modificación"));
  if (!soloConsulta.isEmpty()) {
    MostrarAdvertencia(soloConsulta);
    return;
  }
  // The list reads its mode from the window key, and hands the row back to
  // the window open under it.
  OpcionActual = OpcionVentana;
  AbrirVentanaModal(kListaRecetarios);
  // Set again after the modal list returns, whatever the list or its callbacks left in the global
  // key.
  OpcionActual = OpcionVentana;
}

// This is the list's callback. Dates arrive as text and are parsed here; finId, prgId and salId
// are kept even if the read below fails.
void FrmAdmModRre::CargarRecetarioAdmMod(long long salId, const QString& numero, const QString& documento,
                                         const QString& programa, const QString& registro, const QString& atencion,
                                         const QString& alta, int finId, int prgId, int tipo) {
  QString banner;
  if (finId == kFuenteS) {
    setWindowTitle(kTitulo + QLatin1Char(' ') + FinanciamientoS);
    banner = QStringLiteral("AdmModRrs");
  } else if (finId == kFuenteV) {
    setWindowTitle(kTitulo + QLatin1Char(' ') + FinanciamientoV);
    banner = QStringLiteral("AdmModRrv");
  } else if (finId == kFuenteP) {
    // Under P the title adds the programme name in parentheses; an unknown finId leaves the title
    // and banner as they were.
    setWindowTitle(kTitulo + QLatin1Char(' ') + FinanciamientoP + QLatin1Char('(') + programa + QLatin1Char(')'));
    banner = QStringLiteral("AdmModRrp");
  }
  if (!banner.isEmpty()) BannerVentana = CargarBanner(PicTit, banner);
  IdFinanciamientoCargado = finId;
  IdProgramaCargado = prgId;
  IdSalida = salId;

  LimpiarTextos();
  LimpiarCampos();
  LimpiarGrilla(*VfxDia, true);
  LimpiarGrilla(*VfxSum, true);
  // The grids are retitled after clearing, so the reads below fill titled grids.
  ConfigurarGrillaDiagnosticos();
  ConfigurarGrillaSuministros();
  // The record date is kept in registro_ as well as shown in DtpFch.
  registro_ = LeerFechaTexto(registro);
  FijarFechaReceta(DtpFch, registro_);
  FijarFechaReceta(DtpAte, LeerFechaTexto(atencion));
  FijarFechaReceta(DtpAlt, LeerFechaTexto(alta));
  TxtNro->setText(numero);
  TxtDoc->setText(documento);
  ColorearTextos(colores::Blanco);
  ColorearCampos(colores::Blanco);

  modificacion_rre::PacienteSalida paciente;
  modificacion_rre::PersonaSalida prescriptor;
  modificacion_rre::PersonaSalida dispensador;
  QString observacion;
  // Every read runs in one EnBaseLocal call. An error is described through MostrarDescripcionBase,
  // and the window goes back to the locked look.
  const ResultadoBase lectura = EnBaseLocal(
      [&] {
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
        paciente = modificacion_rre::LeerPacienteSalida(salId);
        // The loaded source and programme decide whether VfxDia is filled with services or with
        // diagnoses, each read by its own query.
        if (modificacion_rre::CargaConPrestaciones(finId, prgId))
          CargarGrilla(*VfxDia, modificacion_rre::ConsultaPrestacionesSalida(), cd::kColumnas, QString(), false,
                       modificacion_rre::ValoresPrestacionesSalida(salId, finId, prgId));
        else
          CargarGrilla(*VfxDia, modificacion_rre::ConsultaDiagnosticosSalida(), cd::kColumnas, QString(), false,
                       {salId});
        CargarGrilla(*VfxSum, modificacion_rre::ConsultaSuministrosSalida(), kColumnasSuministros, QString(), false,
                     {salId});
        observacion = modificacion_rre::LeerObservacionSalida(salId);
        prescriptor = modificacion_rre::LeerPrescriptorSalida(salId);
        dispensador = modificacion_rre::LeerDispensadorSalida(salId);
      },
      MostrarDescripcionBase);
  if (!lectura) {
    AspectoBloqueado();
    return;
  }

  // The patient's fields are stored even when no patient was found; the box is filled only for a
  // patient who was found.
  IdPaciente = paciente.id;
  NombrePaciente = paciente.nombre;
  SexoPaciente = paciente.sexo;
  FechaNacimiento = paciente.nacimiento;
  EstadoPaciente = paciente.estado;
  EdadAnios = paciente.anios;
  EdadMeses = paciente.meses;
  EdadDias = paciente.dias;
  if (paciente.hallado) {
    // The age text is built from the read's parts: 34, 2 and 15 give "34a. 2m. 15d.".
    TxtPac->setText(TextoPacienteReceta(paciente.nombre, paciente.nacimiento,
                                        QStringLiteral("%1a. %2m. %3d.").arg(EdadAnios).arg(EdadMeses).arg(EdadDias),
                                        paciente.sexo));
    BloquearTexto(TxtPac, EstadoPaciente);
  }
  IdPrescriptor = prescriptor.id;
  TxtPsr->setText(prescriptor.nombre);
  BloquearTexto(TxtPsr, prescriptor.estado);
  IdDispensador = dispensador.id;
  TxtDsr->setText(dispensador.nombre);
  BloquearTexto(TxtDsr, dispensador.estado);
  // A stored observation of "0" is shown as an empty box.
  TxtObs->setText(observacion == QLatin1String("0") ? QString() : observacion);

  TxtTot->setText(SumarColumnaGrilla(*VfxSum, kColTotal));
  diagnosticos_->Contar();
  DibujarCasillasGrilla(*VfxDia, cd::kNueva);
  DibujarCasillasGrilla(*VfxDia, cd::kRepetida);
  // The type combo is filled from kTiposReceta with no selection, after the database pass.
  CargarOpcionesCombo(*CboRre, int(kTiposReceta.size()), kTiposReceta, -1);
  diagnosticos_->LlenarNumeros();
  SeleccionarDatoCombo(*CboFin, IdFinanciamientoCargado);
  SeleccionarDatoCombo(*CboPrg, IdProgramaCargado);
  // tipo is 1-based: tipo 2 selects index 1, while 0 or a value above the item count leaves no
  // selection.
  CboRre->setCurrentIndex(tipo >= 1 && tipo <= CboRre->count() ? tipo - 1 : -1);
  ColorearGrillaNormal(*VfxDia);
  ColorearGrillaNormal(*VfxSum);
  // These texts, read after the combos are set, are what the type, source and programme questions
  // compare against until the next load.
  TipoCargado = CboRre->currentText();
  FinanciamientoCargado = CboFin->currentText();
  ProgramaCargado = CboPrg->currentText();
  // fuenteMostrada_ and programaMostrado_ name the source and programme the diagnosis grid
  // currently belongs to.
  fuenteMostrada_ = FuenteElegida();
  programaMostrado_ = ProgramaElegido();

  // The load's own date settings ran while VentanaBloqueada was still true, so the date rules did
  // not fire on them.
  VentanaBloqueada = false;
  HabilitarCampos(true);
  // The programme combo stays disabled and grey unless the loaded source is P.
  if (IdFinanciamientoCargado != kFuenteP) {
    CboPrg->setEnabled(false);
    PintarFondo(CboPrg, colores::SombraBoton);
  }
  for (QWidget* w : QList<QWidget*>{VfxDia, VfxSum, CmdAceptar}) w->setEnabled(true);
  for (QPushButton* boton : BotonesPuntos()) boton->setEnabled(true);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  CmdNuevo->setEnabled(false);
  CboRre->setFocus();
}

// ---- The fields ---------------------------------------------------------------------------------

void FrmAdmModRre::CboRre_Click() {
  // Choosing the loaded type again asks nothing, and answering No puts the loaded type back. A
  // changed type empties nothing.
  if (CboRre->currentText() == TipoCargado) return;
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cambiar el tipo de recetario/recibo de: ") +
                            TipoCargado + QStringLiteral(" a: ") + CboRre->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc")))
    SeleccionarTextoCombo(*CboRre, TipoCargado);
}

// A change of source asks, then empties the grid and sets the programme
// combo by the source. Going back to the loaded source asks nothing; when
// another source was chosen meanwhile, the rows added under it go too.
void FrmAdmModRre::CboFin_Click() {
  const int fuente = FuenteElegida();
  if (fuente == fuenteMostrada_) return;
  if (CboFin->currentText() != FinanciamientoCargado &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cambiar la fuente de reposición de: ") +
                            FinanciamientoCargado + QStringLiteral(" a: ") + CboFin->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc"))) {
    SeleccionarTextoCombo(*CboFin, FinanciamientoCargado);
    // For example: S is loaded, V is chosen and confirmed, then P is refused. S is put back, but
    // the grid belonged to V, so it is still emptied.
    if (FuenteElegida() == fuenteMostrada_) return;
  }
  fuenteMostrada_ = FuenteElegida();
  // The programme combo follows the new source before the shown programme is recorded.
  HabilitarProgramaFuente(*CboFin, *CboPrg);
  programaMostrado_ = ProgramaElegido();
  VaciarDiagnosticos();
}

// A change of a loaded programme asks, then empties the grid. Without a
// loaded programme, or going back to it, nothing is asked; the rows added
// under another programme go all the same.
void FrmAdmModRre::CboPrg_Click() {
  const int programa = ProgramaElegido();
  if (programa == programaMostrado_) return;
  if (!ProgramaCargado.isEmpty() && CboPrg->currentText() != ProgramaCargado &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cambiar el programa de salud de: ") + ProgramaCargado +
                            QStringLiteral(" a: ") + CboPrg->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc"))) {
    SeleccionarTextoCombo(*CboPrg, ProgramaCargado);
    if (ProgramaElegido() == programaMostrado_) return;
  }
  programaMostrado_ = ProgramaElegido();
  VaciarDiagnosticos();
}

void FrmAdmModRre::DtpAte_Change() {
  // Skipped while locked, which covers the load's own date settings, and while no type is chosen.
  if (VentanaBloqueada || CboRre->currentText().isEmpty()) return;
  AplicarReglaAtencion(TipoElegido(), DtpFch->date(), DtpAte, DtpAlt);
  // The age follows the attention date.
  if (!TxtPac->text().isEmpty())
    CargarPaciente(IdPaciente, NombrePaciente, SexoPaciente, FechaNacimiento, EstadoPaciente);
}

void FrmAdmModRre::DtpAlt_Change() {
  if (VentanaBloqueada || CboRre->currentText().isEmpty()) return;
  AplicarReglaAlta(TipoElegido(), CboRre->currentText(), DtpFch->date(), DtpAte, DtpAlt);
}

// ---- People ---------------------------------------------------------------------------------

void FrmAdmModRre::CmdPaciente_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaPacientes(this);
}

void FrmAdmModRre::CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                                  int estado) {
  IdPaciente = id;
  NombrePaciente = nombre;
  SexoPaciente = sexo;
  FechaNacimiento = nacimiento;
  EstadoPaciente = estado;
  // The age is counted up to the attention date; the years, months and days are then taken from
  // TextosReporte, read right after that call.
  const QString edad = CalcularAniosMesesDias(nacimiento, DtpAte->date());
  TxtPac->setText(TextoPacienteReceta(nombre, nacimiento, edad, sexo));
  EdadAnios = TextosReporte[0].toInt();
  EdadMeses = TextosReporte[1].toInt();
  EdadDias = TextosReporte[2].toInt();
  BloquearTexto(TxtPac, estado);
  // Under P the chosen programme's ranges (programme 0 while none is
  // chosen); under S and V the source's.
  const int fuente = FuenteElegida();
  // A patient outside the coverage is cleared, and the patient list reopens at once.
  if (!AceptarCoberturaPaciente(fuente, fuente == kFuenteP ? ProgramaElegido() : 0, EdadAnios)) {
    TxtPac->clear();
    BloquearTexto(TxtPac, 1);
    CmdPaciente_Click();
    return;
  }
  CmdDiagnostico->setFocus();
}

void FrmAdmModRre::CmdPrescriptor_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaPrescriptores(this);
}

void FrmAdmModRre::CmdDispensador_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaDispensadores(this);
}

void FrmAdmModRre::CargarPrescriptor(long long id, const QString& nombre, int estado) {
  IdPrescriptor = id;
  TxtPsr->setText(nombre);
  BloquearTexto(TxtPsr, estado);
  CmdAceptar->setFocus();
}

void FrmAdmModRre::CargarDispensador(long long id, const QString& nombre, int estado) {
  IdDispensador = id;
  TxtDsr->setText(nombre);
  BloquearTexto(TxtDsr, estado);
  CmdAceptar->setFocus();
}

// ---- Services or diagnoses --------------------------------------------------------------------

void FrmAdmModRre::CmdDiagnostico_Click() {
  OpcionActual = OpcionVentana;
  // The source must be chosen, and under P the programme too, before any list opens.
  if (ValidarComboVacio(*CboFin, kSinFuente)) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  const int fuente = FuenteElegida();
  // Any source other than the three known ones opens nothing.
  if (fuente != kFuenteS && fuente != kFuenteP && fuente != kFuenteV) return;
  // The lists read the source and programme just set.
  IdFinanciamiento = fuente;
  IdPrograma = fuente == kFuenteP ? ProgramaElegido() : 0;
  // S always lists services and V always lists diagnoses; under P, services are listed when the
  // database shows the programme has coded services.
  bool servicios = fuente == kFuenteS;
  if (fuente == kFuenteP) {
    try {
      servicios = ExistePrestacionProgramaCodigo(IdPrograma, true);
    } catch (const ErrorBaseDatos& e) {
      // A database error shows its description and opens no list.
      MostrarDescripcionBase(e);
      return;
    }
  }
  if (servicios)
    MostrarListaPrestaciones(this);
  else
    MostrarListaDiagnosticos(this);
  OpcionActual = OpcionVentana;
}

void FrmAdmModRre::CargarPrestacion(long long id, const QString& codigo, const QString& nombre) {
  IdPrestacionElegida = id;
  // If the helper refuses the row, nothing else changes; otherwise the new last row is selected
  // and the count is redone.
  if (!diagnosticos_->Agregar(id, codigo, nombre)) return;
  VfxDia->SetRow(VfxDia->Rows() - 1);
  diagnosticos_->Contar();
  ColorearGrillaNormal(*VfxDia);
}

// ---- "&Cancelar" ------------------------------------------------------------------------------

void FrmAdmModRre::CmdCancelar_Click() {
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // When unlocked, Cancelar asks only if the supplies grid has lines; otherwise the edits are
  // dropped without asking.
  if (ModificacionConLineas() &&
      !PreguntarUsuario(QStringLiteral("¿Desea cancelar la modificación?"), QStringLiteral("Exc")))
    return;
  AspectoBloqueado();
  CmdCancelar->setFocus();
}

void FrmAdmModRre::closeEvent(QCloseEvent* evento) {
  // Closing an unlocked window that has supply lines asks the same question; No keeps the window
  // open.
  if (!VentanaBloqueada && ModificacionConLineas() &&
      !PreguntarUsuario(QStringLiteral("¿Desea cancelar la modificación?"), QStringLiteral("Exc"))) {
    evento->ignore();
    return;
  }
  VentanaTrabajo::closeEvent(evento);
}

// ---- "&Aceptar" -------------------------------------------------------------------------------

// The checks in screen order; true when one refused (the user was told and
// the field to mend has the focus). The programme question answered No
// puts the loaded programme back and goes on.
bool FrmAdmModRre::ValidarCorreccion() {
  // The document, source and programme are checked before any question is asked.
  if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return true;
  if (ValidarComboVacio(*CboFin, kSinFuente)) return true;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return true;
  // A type or source that differs from the loaded one is confirmed again here; No returns the
  // focus to that combo.
  if (CboRre->currentText() != TipoCargado &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea modificar el tipo de recetario/recibo de: ") +
                            TipoCargado + QStringLiteral(" a: ") + CboRre->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc"))) {
    CboRre->setFocus();
    return true;
  }
  if (CboFin->currentText() != FinanciamientoCargado &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea modificar la fuente de reposición de: ") +
                            FinanciamientoCargado + QStringLiteral(" a: ") + CboFin->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc"))) {
    CboFin->setFocus();
    return true;
  }
  if (!ProgramaCargado.isEmpty() && CboPrg->currentText() != ProgramaCargado &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cambiar el programa de salud de: ") + ProgramaCargado +
                            QStringLiteral(" a: ") + CboPrg->currentText() + QLatin1Char('?'),
                        QStringLiteral("Exc"))) {
    SeleccionarTextoCombo(*CboPrg, ProgramaCargado);
    programaMostrado_ = ProgramaElegido();
  }
  if (TxtPac->text().isEmpty()) {
    MostrarAdvertencia(QStringLiteral("Seleccione el paciente de la lista de pacientes."));
    PintarFondo(TxtPac, colores::Amarillo);
    CmdPaciente->setFocus();
    return true;
  }
  // An empty diagnosis grid asks first; Yes saves without diagnoses.
  if (VfxDia->Rows() <= 1 &&
      !PreguntarUsuario(QStringLiteral("¡No hay diagnósticos registrados!\r"
                                       "¿Desea guardar las modificaciones sin el registro de diagnósticos?"),
                        QStringLiteral("Exc"))) {
    CmdDiagnostico->setFocus();
    return true;
  }
  if (ValidarFechaGestion(*DtpAlt)) return true;
  if (ValidarObservacion(TxtObs)) return true;
  if (TxtPsr->text().isEmpty()) {
    MostrarAdvertencia(QStringLiteral("Seleccionar el prescriptor de la lista de prescriptores."));
    PintarFondo(TxtPsr, colores::Amarillo);
    CmdPrescriptor->setFocus();
    return true;
  }
  if (TxtDsr->text().isEmpty()) {
    MostrarAdvertencia(QStringLiteral("Seleccionar el dispensador de la lista de dispensadores."));
    PintarFondo(TxtDsr, colores::Amarillo);
    CmdDispensador->setFocus();
    return true;
  }
  return false;
}

void FrmAdmModRre::CmdAceptar_Click() {
  OpcionActual = OpcionVentana;
  // Nothing is checked or saved while the window is locked.
  if (VentanaBloqueada) return;
  ColorearCampos(colores::Blanco);
  // The disabled programme combo is repainted grey after the fields are painted white.
  if (!CboPrg->isEnabled()) PintarFondo(CboPrg, colores::SombraBoton);
  for (QPushButton* boton : BotonesPuntos()) PintarFondo(boton, colores::CaraBoton);
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  if (ValidarCorreccion()) return;
  // An empty total is saved as "0".
  if (TxtTot->text().isEmpty()) TxtTot->setText(QStringLiteral("0"));
  // The question names the source as loaded; an empty name stops the save with an error.
  const QString fuente = NombreFuenteCargada();
  if (fuente.isEmpty()) {
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar las modificaciones del recetario/recibo ") + fuente +
                            QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QLatin1Char('?'),
                        QStringLiteral("Que")))
    return;

  // A closed year consulted is never written (the save refuses it too).
  const QString soloConsulta = MotivoSoloConsulta(QStringLiteral("La modificación"));
  if (!soloConsulta.isEmpty()) {
    MostrarError(soloConsulta);
    return;
  }

  // Carries both the loaded and the chosen source and programme, so the save can tell whether
  // either changed.
  modificacion_rre::CorreccionRecetario c;
  c.salida = IdSalida;
  c.fuenteCargada = IdFinanciamientoCargado;
  c.programaCargado = IdProgramaCargado;
  c.tipo = TipoElegido();
  c.fuente = FuenteElegida();
  c.programa = ProgramaElegido();
  c.paciente = IdPaciente;
  c.dispensador = IdDispensador;
  c.prescriptor = IdPrescriptor;
  c.anios = EdadAnios;
  c.meses = EdadMeses;
  c.dias = EdadDias;
  c.documento = TxtDoc->text();
  c.observacion = TxtObs->text();
  c.atencion = DtpAte->date();
  c.alta = DtpAlt->date();
  c.total = TxtTot->text();
  // The diagnosis or service rows are read from the grid's model as they stand.
  c.relaciones = LeerRelacionesReceta(*VfxDia->Modelo());

  QString rechazo;
  {
    // VentanaOcupada lasts only for the save, so it has ended before any message is shown.
    VentanaOcupada ocupada(this);
    const ResultadoBase guardado = EnBaseLocal(
        [&] { rechazo = modificacion_rre::GuardarCorreccionRecetario(c); },
        [](const ErrorBaseDatos& e) {
          MostrarErrorBase(e, QStringLiteral("No se guardó la modificación del recetario/recibo; la información del "
                                             "Sistema TALVO no se modificó.\r") +
                                  e.Descripcion());
        });
    // The handler above has already shown the database error; the window stays unlocked with the
    // edits.
    if (!guardado) return;
  }
  // A non-empty text from the save is its refusal, shown as an error with the window still
  // unlocked.
  if (!rechazo.isEmpty()) {
    MostrarError(rechazo);
    return;
  }
  // Once saved, the values stay on screen in cyan and Nuevo takes the focus.
  AspectoGuardado();
  MostrarInformacion(QStringLiteral("El Recetario/Recibo ") + fuente + QStringLiteral(" Nº Doc: ") + TxtDoc->text() +
                     QStringLiteral(" se modifico correctamente."));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}
