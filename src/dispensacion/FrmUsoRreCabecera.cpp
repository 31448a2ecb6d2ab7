// The R/R window's header (kind, numbers, the three dates, the patient with
// the age and the coverage check) and its people (prescriber, dispenser).

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "catalogos/ListaDispensadores.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaPrescriptores.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/ReglasReceta.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Mensajes.h"

namespace {

const QString kSinTipo = QStringLiteral("Seleccionar el tipo de recetario/recibo.");

}  // namespace

void FrmUsoRre::ConectarCabecera() {
  // Only a choice the user makes in the list renumbers the R/R; setting the index from code does
  // not, since only the activated signal is connected.
  connect(CboRre, qOverload<int>(&QComboBox::activated), this, [this](int) { CboRre_Click(); });
  // When OpcionesEstablecimiento[1] is 1, NumerarReceta has already put the number into the
  // document field, so Return on the kind skips straight to the patient button.
  AlPresionarTecla(CboRre, Qt::Key_Return, [this] {
    if (OpcionesEstablecimiento[1] == 1)
      CmdPaciente->setFocus();
    else
      TxtDoc->setFocus();
  });
  // Entering the document number, attention date or discharge date before a kind is chosen asks
  // for the kind; the registration date is not guarded this way.
  AlEvento(TxtDoc, QEvent::FocusIn, [this] { SinTipo(); });
  AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { TxtDoc_Enter(); });
  connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate&) { DtpFch_Change(); });
  AlPresionarTecla(DtpFch, Qt::Key_Return, [this] { DtpFch_Enter(); });
  AlEvento(DtpAte, QEvent::FocusIn, [this] { SinTipo(); });
  connect(DtpAte, &QDateEdit::dateChanged, this, [this](const QDate&) { DtpAte_Change(); });
  AlPresionarTecla(DtpAte, Qt::Key_Return, [this] { DtpAte_Enter(); });
  AlEvento(DtpAlt, QEvent::FocusIn, [this] { SinTipo(); });
  connect(DtpAlt, &QDateEdit::dateChanged, this, [this](const QDate&) { DtpAlt_Change(); });
  AlPresionarTecla(DtpAlt, Qt::Key_Return, [this] { DtpAlt_Enter(); });
  AlPresionarTecla(TxtObs, Qt::Key_Return, [this] { CmdPrescriptor->setFocus(); });
  // Hovering over the observation shows its help text.
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });
}

// ---- Kind and numbers ---------------------------------------------------------------------------

int FrmUsoRre::TipoElegido() const { return CboRre->currentIndex() < 0 ? 0 : CboRre->currentData().toInt(); }

// A field of the header entered before the kind: the kind is asked for.
bool FrmUsoRre::SinTipo() {
  // A locked window (the kind list disabled) or a chosen kind gives false with no message;
  // otherwise the result is ValidarComboVacio's, which the callers treat as true when the kind is
  // missing.
  if (!CboRre->isEnabled() || !CboRre->currentText().isEmpty()) return false;
  return ValidarComboVacio(*CboRre, kSinTipo);
}

void FrmUsoRre::CboRre_Click() {
  // With no item chosen there is nothing to number; the count runs through EnBaseLocal, and any
  // database error is shown with MostrarDescripcionBase.
  if (CboRre->currentIndex() < 0) return;
  EnBaseLocal([&] { NumerarReceta(); }, MostrarDescripcionBase);
}

// The kind's next R/R number; with automatic numbering the document number
// too (it can still be typed over).
void FrmUsoRre::NumerarReceta() {
  // The kind's count plus one: a count of 41 gives "42".
  const QString numero = QString::number(ContarSalidasTipo(TipoElegido()) + 1);
  TxtNro->setText(numero);
  // With automatic numbering, the document number starts equal to the R/R number, and the user can
  // still type over it.
  if (OpcionesEstablecimiento[1] == 1) TxtDoc->setText(numero);
}

void FrmUsoRre::TxtDoc_Enter() {
  // Clears the colour a previous rejected number left on the field.
  ColorearDocumento(colores::Blanco);
  const QString numero = TxtDoc->text();
  // An empty number lets the user move on; the save refuses it later with its own message.
  if (numero.isEmpty()) {
    CmdPaciente->setFocus();
    return;
  }
  // A missing kind stops here, because the duplicate check needs the kind.
  if (SinTipo()) return;
  bool existe = false;
  try {
    existe = ExisteDocumentoReceta(TipoElegido(), numero, true);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return;
  }
  // A number already registered for the same kind is refused, and the focus does not move on to
  // the patient.
  if (existe) {
    RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + numero +
                              QStringLiteral(") ya fue registrado para un recetario/recibo ") + CboRre->currentText() +
                              QLatin1Char('.'));
    return;
  }
  CmdPaciente->setFocus();
}

// ---- Dates ------------------------------------------------------------------------------------------

// The window's own changes of a date run none of the date rules.
void FrmUsoRre::FijarFecha(QDateEdit* fecha, const QDate& valor) { FijarFechaReceta(fecha, valor); }

// Every change of the registration date, including the user's own, goes through
// CorregirFechaFutura.
void FrmUsoRre::DtpFch_Change() { CorregirFechaFutura(*DtpFch); }

void FrmUsoRre::DtpFch_Enter() {
  // Once a patient is chosen, Return on the registration date jumps ahead to the services or
  // diagnoses.
  if (!TxtPac->text().isEmpty())
    CmdDiagnostico->setFocus();
  else
    CmdPaciente->setFocus();
}

void FrmUsoRre::DtpAte_Change() {
  const QDate registro = DtpFch->date();
  // With no kind, the attention date falls back to the registration date, because the attention
  // rule depends on the kind.
  if (CboRre->currentText().isEmpty()) {
    FijarFecha(DtpAte, registro);
    return;
  }
  // The rule receives both date boxes, so it may change the discharge date as well as the
  // attention date.
  AplicarReglaAtencion(TipoElegido(), registro, DtpAte, DtpAlt);
  // The age follows the attention date.
  if (!TxtPac->text().isEmpty())
    CargarPaciente(IdPaciente, NombrePaciente, SexoPaciente, NacimientoPaciente, EstadoPaciente);
}

void FrmUsoRre::DtpAte_Enter() {
  // Only the hospitalisation kind continues to the discharge date; the other kinds go to the
  // supply button when it is enabled.
  if (TipoElegido() == kRecetaInternacion)
    DtpAlt->setFocus();
  else if (CmdSuministro->isEnabled())
    CmdSuministro->setFocus();
}

void FrmUsoRre::DtpAlt_Change() {
  const QDate registro = DtpFch->date();
  if (CboRre->currentText().isEmpty()) {
    FijarFecha(DtpAlt, registro);
    return;
  }
  // The discharge rule also receives the kind's caption besides its key.
  AplicarReglaAlta(TipoElegido(), CboRre->currentText(), registro, DtpAte, DtpAlt);
}

void FrmUsoRre::DtpAlt_Enter() {
  if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

// ---- Patient ----------------------------------------------------------------------------------------

void FrmUsoRre::CmdPaciente_Click() {
  // Each pick list here is opened with OpcionActual set to OpcionVentana.
  OpcionActual = OpcionVentana;
  MostrarListaPacientes(this);
}

void FrmUsoRre::CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                               int estado) {
  IdPaciente = id;
  NombrePaciente = nombre;
  SexoPaciente = sexo;
  NacimientoPaciente = nacimiento;
  EstadoPaciente = estado;
  // The age is measured up to the attention date, not the registration date.
  const QString edad = CalcularAniosMesesDias(nacimiento, DtpAte->date());
  TxtPac->setText(TextoPacienteReceta(nombre, nacimiento, edad, sexo));
  // Years, months and days are read from TextosReporte entries 0 to 2 right after the age is
  // computed, before any other call can change them.
  AniosPaciente = TextosReporte[0].toInt();
  MesesPaciente = TextosReporte[1].toInt();
  DiasPaciente = TextosReporte[2].toInt();
  BloquearTexto(TxtPac, estado);

  // Only source P passes a programme to the coverage check. A refused age empties and disables the
  // patient box, so the save will refuse it, and the patient list opens again.
  if (!AceptarCoberturaPaciente(modo_.fuente, modo_.programa ? IdProgramaReceta : 0, AniosPaciente)) {
    // The patient box emptied is what the save refuses; the list again.
    TxtPac->clear();
    PintarFondo(TxtPac, colores::Blanco);
    TxtPac->setEnabled(false);
    CmdPaciente_Click();
    return;
  }
  CmdDiagnostico->setFocus();
}

// ---- Prescriber and dispenser ---------------------------------------------------------------------

void FrmUsoRre::CmdPrescriptor_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaPrescriptores(this);
}

void FrmUsoRre::CmdDispensador_Click() {
  OpcionActual = OpcionVentana;
  MostrarListaDispensadores(this);
}

void FrmUsoRre::CargarPrescriptor(long long id, const QString& nombre, int estado) {
  IdPrescriptor = id;
  TxtPsr->setText(nombre);
  BloquearTexto(TxtPsr, estado);
  // After the prescriber is chosen, the focus goes to "&Aceptar".
  CmdAceptar->setFocus();
}

void FrmUsoRre::CargarDispensador(long long id, const QString& nombre, int estado) {
  IdDispensador = id;
  TxtDsr->setText(nombre);
  // The dispenser chosen becomes the user's default at once.
  try {
    // The error is caught here, so a failure to store the default is shown while the chosen
    // dispenser stays on the R/R.
    GuardarOpcionDispensadorUsuario(id);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
  }
  BloquearTexto(TxtDsr, estado);
  CmdAceptar->setFocus();
}
