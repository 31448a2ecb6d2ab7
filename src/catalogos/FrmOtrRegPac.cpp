/*
 * Builds the patient register: the shared name and identity rows, then sex, birth date, address,
 * affiliation code, other-register code and the completeness combo. The affiliation code is
 * recomputed from the birth date and the three names on every change of them. In modify mode the
 * stored patient fills the boxes, and the loaded identity and other-register code are kept so that
 * Validar skips their uniqueness checks while they stay unchanged. Changes of names and identity
 * refresh the look-alike grid, and F2 takes its first row over through TomarSimilar. Validar ends
 * with three confirmation questions before Guardar writes a DatosPaciente together with hoy.
 */
#include "catalogos/FrmOtrRegPac.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace disenoPersona;

namespace {

// The look-alike grid: key (hidden), names, surnames, sex, identity and
// other-register code, in twips.
const QList<int> kAnchosSimilares{0, 2000, 3000, 300, 2000, 1500};
// Must match the six widths of kAnchosSimilares; LimpiarSimilares passes both.
constexpr int kColumnasSimilares = 6;

}  // namespace

FrmOtrRegPac::FrmOtrRegPac(QWidget* padre)
    : FrmOtrReg(QStringLiteral("FrmOtrRegPac"), QStringLiteral("Paciente"), QStringLiteral("Pac"), padre) {
  int y = CrearFilasNombres(TxtNom, TxtApe, TxtApm, TxtIde, CboExp);
  // The lambda captures y by reference, so whatever FilaPersona does to y carries over to the next
  // row. The rows thus follow on from where CrearFilasNombres stopped.
  const auto fila = [&](const QString& etiqueta) { return FilaPersona(etiqueta, y); };
  const int ySex = fila(QStringLiteral("Sexo:"));
  CboSex = Combo("CboSex", kCampo, ySex, 150);
  Etiqueta(QStringLiteral("Nacimiento:"), kCampo + 150, ySex, 100);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  // The picker starts 256 right of kCampo and is kAnchoCampo - 256 wide, so its right edge lines
  // up with the full-width boxes at kCampo + kAnchoCampo.
  DtpFch->setGeometry(kCampo + 256, ySex, kAnchoCampo - 256, 21);
  TxtDom = Caja("TxtDom", 45, TipoFiltro::Texto, kCampo, fila(QStringLiteral("Domicilio:")), kAnchoCampo);
  const int yAfi = fila(QStringLiteral("Código de Afiliación:"));
  TxtAfi = Caja("TxtAfi", 15, TipoFiltro::Alfanumerica, kCampo, yAfi, 150);
  Etiqueta(QStringLiteral("Otro Registro:"), kCampo + 150, yAfi, 100);
  TxtOtr = Caja("TxtOtr", 15, TipoFiltro::Texto, kCampo + 256, yAfi, kAnchoCampo - 256);
  CrearFilaDatos(QStringLiteral("Paciente"), y);
  // Index 0 is MASCULINO and 1 is FEMENINO. The load maps "F" to 1, and Guardar keeps the first
  // letter.
  CargarOpcionesCombo(*CboSex, 2, {QStringLiteral("MASCULINO"), QStringLiteral("FEMENINO")}, -1);
  Dimensionar(kAncho, y + 45, kAltoGrilla);
  OrdenarCampos({TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboSex, DtpFch, TxtDom, TxtAfi, TxtOtr, CboDat});
  // The date picker keeps its own look: no focus colour, no marks.
  PintarFondo(DtpFch, colores::Blanco);

  // The affiliation code follows the names and the birth date, in both
  // modes; the date opens on today.
  for (QLineEdit* caja : {TxtNom, TxtApe, TxtApm})
    connect(caja, &QLineEdit::textChanged, this, &FrmOtrRegPac::CalcularCodigoAfiliacion);
  connect(DtpFch, &QDateEdit::dateChanged, this, &FrmOtrRegPac::CalcularCodigoAfiliacion);
  // If hoy differs from the picker's date, setDate already fires the recomputation. The explicit
  // call after it sets the code even when the date did not change.
  DtpFch->setDate(hoy);
  CalcularCodigoAfiliacion();

  // The departments must be in the combo before the load, because the load selects the record's
  // department by its text.
  EnBaseLocal([&] { CargarDepartamentosCombo(*CboExp, false); });
  if (Modificando()) {
    // The affiliation connections already exist here, so setting the names and the date recomputes
    // TxtAfi. The stored affiliation is set after them and overwrites that computed value.
    CargarModificacion(
        [this] {
          const auto paciente = LeerPaciente(IdRegistroVentana());
          if (!paciente) return false;
          const DatosPaciente& p = paciente->datos;
          TxtNom->setText(p.nombres);
          TxtApe->setText(p.paterno);
          TxtApm->setText(p.materno);
          TxtIde->setText(p.identidad);
          SeleccionarTextoCombo(*CboExp, paciente->siglasDepartamento);
          CboSex->setCurrentIndex(p.sexo == QLatin1String("F") ? 1 : 0);
          // An invalid stored date leaves the picker on hoy.
          if (p.nacimiento.isValid()) DtpFch->setDate(p.nacimiento);
          TxtDom->setText(p.domicilio);
          TxtAfi->setText(p.afiliacion);
          TxtOtr->setText(p.otro);
          // Estado 1 selects index 1 and 0 selects index 0. Any other value selects -1, which
          // leaves the combo empty for Validar's combo check.
          CboDat->setCurrentIndex(p.estado == 1 ? 1 : (p.estado == 0 ? 0 : -1));
          return true;
        },
        QStringLiteral("No se puede modificar el paciente: sus datos no se encuentran o les falta el departamento."));
    // Taken after the load, so the snapshot holds the stored values.
    identidadCargada_ = TxtIde->text();
    otroCargado_ = TxtOtr->text();
  }

  // The look-alike searches (new mode only), after the code's recomputation
  // of the same change.
  connect(TxtNom, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPaciente::Nombres, 1, 1); });
  // The paternal and maternal searches both highlight column 2, the grid's single surnames column.
  // Names use column 1 and identity column 4.
  connect(TxtApe, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPaciente::Paterno, 2, 1); });
  connect(TxtApm, &QLineEdit::textChanged, this, [this] { BuscarSimilares(CampoPaciente::Materno, 2, 1); });
  connect(TxtIde, &QLineEdit::textChanged, this, [this] {
    // In modify mode identity edits neither search nor touch CboDat.
    if (Modificando()) return;
    // A patient without a document is searched by nothing and counts as
    // incomplete.
    if (TxtIde->text().startsWith(QLatin1Char('0'))) {
      LimpiarSimilares();
      // Typing "0" sets index 0. Typing "4512" searches and sets index 1, so the combo follows the
      // identity box in new mode.
      CboDat->setCurrentIndex(0);
      return;
    }
    BuscarSimilares(CampoPaciente::Identidad, 4, 4);
    CboDat->setCurrentIndex(1);
  });

  // F2 takes the first look-alike over; Esc closes as "&Cancelar" does.
  for (QWidget* control : QList<QWidget*>{TxtNom, TxtApe, TxtApm, TxtIde, CboSex, DtpFch, TxtDom, TxtAfi, TxtOtr,
                                          CboDat, CmdAceptar, CmdCancelar}) {
    // F2 is bound on every input and on both buttons, so it works wherever the focus is.
    AlPresionarTecla(control, Qt::Key_F2, [this] { TomarSimilar(); });
  }
}

// Resets the grid to six empty columns with the fixed widths.
void FrmOtrRegPac::LimpiarSimilares() { PrepararGrillaFormulario(*VfxSim, kColumnasSimilares, kAnchosSimilares); }

void FrmOtrRegPac::CalcularCodigoAfiliacion() {
  // The :: calls the free function of the same name, not this member.
  TxtAfi->setText(::CalcularCodigoAfiliacion(DtpFch->date(), TxtNom->text(), TxtApe->text(), TxtApm->text()));
}

void FrmOtrRegPac::BuscarSimilares(CampoPaciente campo, int columna, int alineacion) {
  Buscar([this, campo, columna, alineacion] {
    BuscarPacientesSimilares(*VfxSim, campo, TxtNom->text(), TxtApe->text(), TxtApm->text(), TxtIde->text());
    // The column is highlighted after the grid is refilled, because a refill would otherwise lose
    // the highlight.
    ResaltarColumnaGrilla(*VfxSim, columna, alineacion);
  });
}

void FrmOtrRegPac::TomarSimilar() {
  // Row 0, column 0 holds the hidden key. An empty grid or non-numeric text converts to 0 and is
  // ignored.
  const long long id = VfxSim->TextMatrix(0, 0).toLongLong();
  if (id <= 0) return;
  // IdRegistro is set before TomarRegistro, which receives the same key.
  IdRegistro = id;
  TomarRegistro(id);
}

bool FrmOtrRegPac::Validar() {
  // The loaded identity and the existence query go to the shared check of the name rows.
  if (!ValidarFilasNombres(TxtNom, TxtApe, TxtApm, TxtIde, CboExp, identidadCargada_,
                           [](const QString& identidad, const QString& departamento) {
                             return ExisteIdentidadPaciente(identidad, departamento, true);
                           })) {
    return false;
  }
  if (ValidarComboVacio(*CboSex, QStringLiteral("Seleccionar el sexo."))) return false;
  if (ValidarFechaVacia(*DtpFch, QStringLiteral("Seleccionar la fecha de nacimiento."))) return false;
  const QDate nacimiento = DtpFch->date();
  // A birth date after hoy is refused outright, and the picker gets the focus.
  if (nacimiento > hoy) {
    MostrarAdvertencia(QStringLiteral("La fecha de nacimiento es incorrecta."));
    DtpFch->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // A birth date equal to hoy passes only if the user confirms it.
  if (nacimiento == hoy &&
      !PreguntarUsuario(QStringLiteral("¿El paciente nació el dia de hoy?"), QStringLiteral("Exc"))) {
    return false;
  }
  // Empty address, affiliation and other-register boxes become "0" before the checks below. An
  // emptied other-register box is therefore skipped like "0".
  for (QLineEdit* caja : {TxtDom, TxtAfi, TxtOtr}) {
    if (caja->text().isEmpty()) caja->setText(QStringLiteral("0"));
  }
  const QString otro = TxtOtr->text();
  // The query runs only for a real code: always in new mode, and in modify mode only if the code
  // differs from otroCargado_.
  if (otro != QLatin1String("0") && (!Modificando() || otro != otroCargado_)) {
    bool existe = false;
    try {
      existe = ExisteOtroRegistroPaciente(otro, true);
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
      return false;
    }
    if (existe) return !RechazarCampo(TxtOtr, QStringLiteral("Este código (Otro Registro) ya fue registrado."));
  }
  // Any row left in the look-alike grid refuses the save and points at the names and identity.
  if (HaySimilares()) {
    RechazarSimilar(QStringLiteral("Este paciente ya fué registrado."), {TxtNom, TxtApe, TxtApm, TxtIde});
    return false;
  }
  if (ValidarComboVacio(*CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."))) return false;

  // The age is counted from the birth date to hoy and shown in the first two questions.
  const QString edad = CalcularAniosMesesDias(nacimiento, hoy);
  const QString paciente = TxtNom->text() + QLatin1Char(' ') + TxtApe->text() + QLatin1Char(' ') + TxtApm->text();
  const bool nuevo = !Modificando();
  // Questions one and three are of type "Que", and the second is of type "Exc". They are asked in
  // this order.
  const QList<QPair<QString, QString>> preguntas{
      {(nuevo ? QStringLiteral("¿Esta seguro que la edad del nuevo paciente es de: (")
              : QStringLiteral("¿Esta seguro que la edad del paciente es de: (")) +
           edad + QStringLiteral(")?"),
       QStringLiteral("Que")},
      {QStringLiteral("¿Esta totalmente seguro que la edad es de: (") + edad + QStringLiteral(")?"),
       QStringLiteral("Exc")},
      {(nuevo ? QStringLiteral("¿Desea guardar los registros del paciente. (")
              : QStringLiteral("¿Desea guardar las modificaciones del paciente. (")) +
           paciente + QStringLiteral(")?"),
       QStringLiteral("Que")}};
  // The first "no" marks Aceptar and stops; later questions are not asked.
  for (const auto& [texto, tipo] : preguntas) {
    if (!PreguntarUsuario(texto, tipo)) {
      MarcarAceptar();
      return false;
    }
  }
  return true;
}

long long FrmOtrRegPac::Guardar() {
  DatosPaciente p;
  p.afiliacion = TxtAfi->text();
  p.otro = TxtOtr->text();
  p.nombres = TxtNom->text();
  p.paterno = TxtApe->text();
  p.materno = TxtApm->text();
  // "MASCULINO" is stored as "M" and "FEMENINO" as "F".
  p.sexo = CboSex->currentText().left(1);
  p.identidad = TxtIde->text();
  // The department is stored as the combo's item data, not its shown text.
  p.departamento = CboExp->currentData().toString();
  p.domicilio = TxtDom->text();
  p.nacimiento = DtpFch->date();
  // The combo index is the stored estado, the same mapping the load reads back.
  p.estado = CboDat->currentIndex();
  // Key 0 stands for a new patient; a modification passes the window's key.
  return GuardarPaciente(p, Modificando() ? IdRegistroVentana() : 0, hoy);
}
