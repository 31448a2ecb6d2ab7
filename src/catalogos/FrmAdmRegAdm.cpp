/*
 * Lets the user enter the facility's own administrative record and its responsible person, then
 * save it. The constructor builds the controls and leaves the window locked. Nuevo fills the fixed
 * combos, then CargarDatos reads the stored facility inside a UnidadTrabajo, then
 * LeerDatosComputadora reads the machine; only after all that does it unlock the fields. Aceptar
 * trims the text boxes, runs VerificarCampos, asks the user, and Guardar writes the data and locks
 * the window again. The shared flag VentanaBloqueada decides whether edits to the PI code query
 * the look-alike grid, and whether Cancelar clears an entry or closes the window.
 */
#include "catalogos/FrmAdmRegAdm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "catalogos/RegistroAdministrativo.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/Validadores.h"
#include "plataforma/Computadora.h"
#include "plataforma/Grilla.h"

namespace {

// Carriage return that splits the lines of the messages built below.
const QString CR = QStringLiteral("\r");

// Width of the look-alike grid's one column, in twips.
constexpr int kAnchoSimilares = 14750;
// From this caret position on, typing in the PI code no longer refreshes
// the look-alike grid.
constexpr int kPosicionSinBusqueda = 7;

// Choices of CboCla, offered by Nuevo in this order; CargarDatos can only select a stored class
// that appears here.
const QStringList kClases = {QStringLiteral("P.S."),  QStringLiteral("C.S."), QStringLiteral("H.B."),
                             QStringLiteral("H.G."),  QStringLiteral("I.E."), QStringLiteral("CDVIR"),
                             QStringLiteral("CRVIR"), QStringLiteral("POL"),  QStringLiteral("INS"),
                             QStringLiteral("CLI"),   QStringLiteral("B.M."), QStringLiteral("LAB")};
// Choices of CboTip, loaded by Nuevo before CargarDatos so that the stored pharmacy kind can be
// selected.
const QStringList kTiposFarmacia = {QStringLiteral("FIM"), QStringLiteral("FIM-R"), QStringLiteral("FI")};
// Choices of CboNiv, loaded the same way as the two lists above.
const QStringList kNivelesAtencion = {QStringLiteral("Primer Nivel"), QStringLiteral("Segundo Nivel"),
                                      QStringLiteral("Tercer Nivel")};

// Extra hint shown by VerificarCampos when one of the three computer boxes is empty.
const QString kDondeEncontrarDato =
    QStringLiteral("Este dato lo podrá encontrar en:") + CR +
    QStringLiteral("Clic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades.");

// The PI code box takes the digits and the capital L only; every other
// character (a lower-case l too) is dropped, also from pasted text.
class FiltroCodigoPi : public QValidator {
 public:
  using QValidator::QValidator;

  // Never refuses input: it rebuilds the text from the allowed characters and returns Acceptable.
  // Pasted text is therefore filtered rather than rejected.
  State validate(QString& texto, int& posicion) const override {
    QString resultado;
    // The caret position before filtering, used to tell which dropped characters lay in front of
    // it.
    const int original = posicion;
    for (int i = 0; i < texto.size(); ++i) {
      const QChar c = texto.at(i);
      if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('L')) {
        resultado.append(c);
      } else if (i < original) {
        // Only a dropped character in front of the caret moves it back. Example: "12a3" with the
        // caret at 4 becomes "123" with the caret at 3; "123a" with the caret at 3 keeps it at 3.
        --posicion;
      }
    }
    texto = resultado;
    return Acceptable;
  }
};

// The labels of this window are in the regular weight.
QLabel* Etiqueta(QWidget* padre, const QString& texto, const QRect& lugar) {
  // Takes its font from the parent frame, unlike the bold title.
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setGeometry(lugar);
  return etiqueta;
}

QGroupBox* NuevoMarco(QWidget* padre, const QString& titulo, const QRect& lugar) {
  auto* marco = new QGroupBox(titulo, padre);
  marco->setGeometry(lugar);
  return marco;
}

// A machine text as a box of the computer holds it: its typing filter
// turns it to upper case and drops what the filter does not take.
QString ComoCaja(const QLineEdit* caja, const QString& texto) {
  // Filters first, then cuts to the box's maximum length. A 300-character processor name becomes
  // 250 characters for TxtCpu, so the comparison in LeerDatosComputadora sees exactly what the box
  // would hold.
  return FiltrarTexto(TipoFiltro::Texto, texto).left(caja->maxLength());
}

}  // namespace

FrmAdmRegAdm::FrmAdmRegAdm(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRegAdm"));
  setWindowTitle(QStringLiteral("Administración > Registros > Administrativos"));
  // 15300 × 9890 twips, a fixed single border.
  setFixedSize(1020, 659);
  // Controls must exist before the aspect, grid and focus helpers below touch them.
  CrearControles();

  AplicarAspectoCampos(Campos(), AspectoCampo::Bloqueado);
  PrepararGrillaSimilares();
  ColorearGrillaInactiva(*VfxSim);
  // Locked from the start, so no text change reaches the look-alike query until Nuevo unlocks the
  // window.
  VentanaBloqueada = true;
  // Nothing can be saved until Nuevo has loaded an entry.
  CmdAceptar->setEnabled(false);

  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxSim);
}

void FrmAdmRegAdm::CrearControles() {
  auto* titulo = new QLabel(QStringLiteral("Administrativos"), this);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  QFont grande = titulo->font();
  grande.setBold(true);
  grande.setPointSize(16);
  titulo->setFont(grande);
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setGeometry(0, 0, 1020, 44);

  // Facility: two columns of label and field.
  QGroupBox* est = NuevoMarco(this, QStringLiteral("Datos del Establecimiento de Salud"), QRect(10, 50, 1000, 250));
  // Rows are 31 pixels apart from y 24; row 6 lands at 210, which still fits inside the 250-high
  // frame.
  const auto fila = [](int i) { return 24 + i * 31; };
  const auto izq = [&](int i) { return QRect(280, fila(i), 215, 22); };
  const auto der = [&](int i) { return QRect(725, fila(i), 265, 22); };
  const auto etiquetaIzq = [&](int i, const QString& t) { Etiqueta(est, t, QRect(12, fila(i), 266, 22)); };
  const auto etiquetaDer = [&](int i, const QString& t) { Etiqueta(est, t, QRect(510, fila(i), 212, 22)); };

  etiquetaIzq(0, QStringLiteral("Servicio Departamental de Salud (SEDES):"));
  CboDep = NuevoCombo(est, "CboDep", izq(0));
  etiquetaIzq(1, QStringLiteral("Coordinación de Red (CR):"));
  TxtCoo = NuevaCaja(est, "TxtCoo", 40, TipoFiltro::Texto, izq(1));
  etiquetaIzq(2, QStringLiteral("Municipio (MU):"));
  TxtMun = NuevaCaja(est, "TxtMun", 40, TipoFiltro::Texto, izq(2));
  etiquetaIzq(3, QStringLiteral("Establecimiento de Salud (ES):"));
  // Class combo and name box share row 3, side by side, in place of the single left field.
  CboCla = NuevoCombo(est, "CboCla", QRect(280, fila(3), 75, 22));
  TxtEst = NuevaCaja(est, "TxtEst", 30, TipoFiltro::Texto, QRect(360, fila(3), 135, 22));
  etiquetaIzq(4, QStringLiteral("Dirección:"));
  TxtDir = NuevaCaja(est, "TxtDir", 80, TipoFiltro::Texto, izq(4));
  etiquetaIzq(5, QStringLiteral("Teléfono/Celular:"));
  TxtTel = NuevaCaja(est, "TxtTel", 20, TipoFiltro::Telefono, izq(5));
  etiquetaIzq(6, QStringLiteral("Tipo de Farmacia:"));
  CboTip = NuevoCombo(est, "CboTip", izq(6));

  etiquetaDer(0, QStringLiteral("Nivel de Atención:"));
  CboNiv = NuevoCombo(est, "CboNiv", der(0));
  etiquetaDer(1, QStringLiteral("Nivel de Abastecimiento Máximo (Meses):"));
  TxtMax = NuevaCaja(est, "TxtMax", 30, TipoFiltro::Decimal, der(1));
  etiquetaDer(2, QStringLiteral("Nivel de Abastecimiento Mínimo (Meses):"));
  TxtMin = NuevaCaja(est, "TxtMin", 40, TipoFiltro::Decimal, der(2));
  etiquetaDer(3, QStringLiteral("CPU:"));
  TxtCpu = NuevaCaja(est, "TxtCpu", 250, TipoFiltro::Texto, der(3));
  etiquetaDer(4, QStringLiteral("RAM:"));
  TxtRam = NuevaCaja(est, "TxtRam", 250, TipoFiltro::Texto, der(4));
  etiquetaDer(5, QStringLiteral("SO:"));
  TxtWin = NuevaCaja(est, "TxtWin", 250, TipoFiltro::Texto, der(5));

  // PI code and its look-alikes across the whole width.
  QGroupBox* pi = NuevoMarco(this, QStringLiteral("Código PI (Punto de Informción)"), QRect(10, 305, 1000, 170));
  Etiqueta(pi, QStringLiteral("Código PI:"), QRect(12, 24, 80, 22));
  TxtCod = new QLineEdit(pi);
  TxtCod->setObjectName(QStringLiteral("TxtCod"));
  TxtCod->setMaxLength(10);
  TxtCod->setGeometry(95, 24, 130, 22);
  // The validator is parented to the box, so it is destroyed along with it.
  TxtCod->setValidator(new FiltroCodigoPi(TxtCod));
  VfxSim = new Grilla(pi);
  VfxSim->setObjectName(QStringLiteral("VfxSim"));
  // Twips converted at 15 per pixel: 14750 / 15 = 983, plus 4, gives 987 pixels, inside the
  // 1000-wide frame from x 8.
  VfxSim->setGeometry(8, 52, kAnchoSimilares / 15 + 4, 110);

  // Responsible person: three columns.
  QGroupBox* res =
      NuevoMarco(this, QStringLiteral("Datos del Responsable del Establecimiento de Salud"), QRect(10, 480, 1000, 125));
  const auto filaRes = [](int i) { return 24 + i * 31; };
  const auto campoRes = [&](int columna, int i) {
    // Static arrays give each of the three columns its own x and width. Example: column 1, row 2
    // gives QRect(403, 86, 215, 22).
    static const int x[] = {116, 403, 730};
    static const int ancho[] = {150, 215, 260};
    return QRect(x[columna], filaRes(i), ancho[columna], 22);
  };
  const auto etiquetaRes = [&](int columna, int i, const QString& t) {
    static const int x[] = {12, 274, 626};
    static const int ancho[] = {100, 125, 100};
    Etiqueta(res, t, QRect(x[columna], filaRes(i), ancho[columna], 22));
  };
  etiquetaRes(0, 0, QStringLiteral("Nombres:"));
  TxtNom = NuevaCaja(res, "TxtNom", 30, TipoFiltro::Letras, campoRes(0, 0));
  etiquetaRes(0, 1, QStringLiteral("Apellido Paterno:"));
  TxtApe = NuevaCaja(res, "TxtApe", 40, TipoFiltro::Letras, campoRes(0, 1));
  etiquetaRes(0, 2, QStringLiteral("Apellido Materno:"));
  TxtApm = NuevaCaja(res, "TxtApm", 40, TipoFiltro::Letras, campoRes(0, 2));
  etiquetaRes(1, 0, QStringLiteral("Documento de Identidad:"));
  TxtIde = NuevaCaja(res, "TxtIde", 10, TipoFiltro::Numero, campoRes(1, 0));
  etiquetaRes(1, 1, QStringLiteral("Lugar de Expedición:"));
  CboExp = NuevoCombo(res, "CboExp", campoRes(1, 1));
  etiquetaRes(1, 2, QStringLiteral("Profesión:"));
  CboPro = NuevoCombo(res, "CboPro", campoRes(1, 2));
  etiquetaRes(2, 0, QStringLiteral("Cargo:"));
  CboCar = NuevoCombo(res, "CboCar", campoRes(2, 0));
  etiquetaRes(2, 1, QStringLiteral("Teléfono/Celular:"));
  TxtCel = NuevaCaja(res, "TxtCel", 20, TipoFiltro::Telefono, campoRes(2, 1));
  etiquetaRes(2, 2, QStringLiteral("Correo Electrónico:"));
  TxtCor = NuevaCaja(res, "TxtCor", 50, TipoFiltro::Correo, campoRes(2, 2));

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(700, 617, 100, 30));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(805, 617, 100, 30));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(910, 617, 100, 30));

  // Tab order: "&Nuevo", the fields in screen order, "&Aceptar", "&Cancelar".
  // Enter moves from each field to the next, and from the last to "&Aceptar".
  const QList<QWidget*> campos = Campos();
  // Chains the tab order from "&Nuevo" through every field in the order Campos returns.
  QWidget* anterior = CmdNuevo;
  for (QWidget* campo : campos) {
    setTabOrder(anterior, campo);
    anterior = campo;
  }
  setTabOrder(anterior, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  for (int i = 0; i < campos.size(); ++i) {
    // The last field, TxtCor, hands Enter on to "&Aceptar"; every other field hands it to the next
    // field in Campos.
    QWidget* siguiente = i + 1 < campos.size() ? campos[i + 1] : static_cast<QWidget*>(CmdAceptar);
    // The target is captured by value, so each key handler keeps its own next control.
    AlPresionarTecla(campos[i], Qt::Key_Return, [siguiente] { siguiente->setFocus(Qt::TabFocusReason); });
  }

  // Hovering shows the help text stored under each key.
  AlEvento(CmdAceptar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdAceptar, QStringLiteral("AC1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU1")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });

  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegAdm::Aceptar);
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegAdm::Nuevo);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegAdm::Cancelar);
  // Also fires on setText and clear; AlCambiarCodigo ignores those while the window is locked.
  connect(TxtCod, &QLineEdit::textChanged, this, &FrmAdmRegAdm::AlCambiarCodigo);
}

// This order drives the tab chain, the Enter chain, clearing and every aspect change. Reordering
// it changes all four.
QList<QWidget*> FrmAdmRegAdm::Campos() const {
  return {CboDep, TxtCoo, TxtMun, CboCla, TxtEst, TxtDir, TxtTel, CboTip, CboNiv, TxtMax, TxtMin, TxtCpu,
          TxtRam, TxtWin, TxtCod, TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel, TxtCor};
}

// ---- Fields and grid --------------------------------------------------------------------------

void FrmAdmRegAdm::LimpiarCampos() {
  for (QWidget* campo : Campos()) {
    // A line edit loses its text.
    if (auto* caja = qobject_cast<QLineEdit*>(campo)) caja->clear();
    // Combos lose their items entirely, not just the selection; Nuevo reloads them before use.
    if (auto* combo = qobject_cast<QComboBox*>(campo)) combo->clear();
  }
}

// Resets the grid to its single column of fixed width, dropping any earlier rows.
void FrmAdmRegAdm::PrepararGrillaSimilares() { PrepararGrillaUnaColumna(*VfxSim, kAnchoSimilares); }

void FrmAdmRegAdm::BuscarSimilares() {
  PrepararGrillaSimilares();
  // Prefix match on the typed code. An empty code gives an empty condition, so the query has no
  // WHERE clause and lists the first 50 establishments.
  const CondicionSql codigo = CondicionBusqueda(QStringLiteral("a.EstCod"), TxtCod->text(), ModoBusqueda::Prefijo);
  CargarListaGrilla(*VfxSim,
                    QStringLiteral("SELECT 'Código: ' || IFNULL(a.EstCod, '') || ',  Nombre: ' || IFNULL(a.EstNom, '') "
                                   "FROM TblEstablecimientos AS a ") +
                        (codigo.Vacia() ? QString() : QStringLiteral("WHERE ") + codigo.sql) +
                        QStringLiteral(" LIMIT 50"),
                    codigo.valores);
}

void FrmAdmRegAdm::AlCambiarCodigo() {
  // Skips the lookup while locked, which covers the loading in CargarDatos and the clearing in
  // Cancelar. It also skips once the caret sits at position 7 or beyond, so typing at the end only
  // searches up to the sixth character.
  if (VentanaBloqueada || TxtCod->cursorPosition() >= kPosicionSinBusqueda) return;
  try {
    // Each lookup runs in its own UnidadTrabajo; a database error is shown and not passed on.
    UnidadTrabajo unidad(true);
    BuscarSimilares();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void FrmAdmRegAdm::Nuevo() {
  OpcionActual = OpcionVentana;
  LimpiarCampos();
  PrepararGrillaSimilares();
  ColorearGrillaActiva(*VfxSim);
  VfxSim->setEnabled(true);
  // Fixed lists are loaded before CargarDatos, which selects stored values among them by text.
  CargarOpcionesCombo(*CboCla, int(kClases.size()), kClases, -1);
  CargarOpcionesCombo(*CboTip, int(kTiposFarmacia.size()), kTiposFarmacia, -1);
  CargarOpcionesCombo(*CboNiv, int(kNivelesAtencion.size()), kNivelesAtencion, -1);

  // On failure CargarDatos has already emptied the window, and it stays locked.
  if (!CargarDatos()) return;

  // "0" in TxtCpu is the placeholder that CargarDatos sets for an unregistered facility; the
  // machine's values then go in without a question. Otherwise they are only offered as an update.
  LeerDatosComputadora(TxtCpu->text() == QLatin1String("0") ? ModoComputadora::Cargar : ModoComputadora::Actualizar);

  AplicarAspectoCampos(Campos(), AspectoCampo::Edicion);
  // Unlocked only now, so the setText calls made while loading triggered no lookups.
  VentanaBloqueada = false;
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  CboDep->setFocus(Qt::OtherFocusReason);
}

bool FrmAdmRegAdm::CargarDatos() {
  try {
    UnidadTrabajo unidad(true);
    CargarDepartamentos(*CboDep);
    CargarDepartamentosCombo(*CboExp, false);
    CargarProfesionesCombo(*CboPro, false);
    CargarCargosCombo(*CboCar, false);
    // An unregistered facility gets default stock limits and "0" computer boxes. The other fields
    // stay empty from LimpiarCampos.
    if (EstablecimientoNoRegistrado()) {
      TxtMax->setText(QStringLiteral("4.5"));
      TxtMin->setText(QStringLiteral("1.5"));
      TxtCpu->setText(QStringLiteral("0"));
      TxtRam->setText(QStringLiteral("0"));
      TxtWin->setText(QStringLiteral("0"));
      return true;
    }
    CargarDatosEstablecimiento();
    SeleccionarTextoCombo(*CboDep, DepartamentoEstablecimiento);
    TxtCoo->setText(RedEstablecimiento);
    TxtMun->setText(MunicipioEstablecimiento);
    SeleccionarTextoCombo(*CboCla, ClaseEstablecimiento);
    TxtEst->setText(NombreEstablecimiento);
    TxtDir->setText(DireccionEstablecimiento);
    TxtTel->setText(TelefonoEstablecimiento);
    SeleccionarTextoCombo(*CboTip, TipoEstablecimiento);
    SeleccionarTextoCombo(*CboNiv, NivelEstablecimiento);
    TxtMax->setText(NivelMaximoStock);
    TxtMin->setText(NivelMinimoStock);
    TxtCod->setText(CodigoEstablecimiento);
    // Called directly, because the TxtCod change above was ignored while the window was locked.
    BuscarSimilares();
    // With no stored responsable, the person's fields stay empty.
    if (const auto responsable = CargarDatosResponsable()) {
      TxtNom->setText(responsable->nombres);
      TxtApe->setText(responsable->paterno);
      TxtApm->setText(responsable->materno);
      TxtIde->setText(responsable->identidad);
      SeleccionarTextoCombo(*CboExp, responsable->departamento);
      SeleccionarTextoCombo(*CboPro, responsable->profesion);
      SeleccionarTextoCombo(*CboCar, responsable->cargo);
      TxtCel->setText(responsable->celular);
      TxtCor->setText(responsable->correo);
    }
    const DescripcionComputadora computadora = CargarDatosComputadora();
    TxtCpu->setText(computadora.cpu);
    TxtRam->setText(computadora.ram);
    TxtWin->setText(computadora.sistema);
    return true;
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    // Back to the locked, empty window: nothing half-read stays on it.
    LimpiarCampos();
    PrepararGrillaSimilares();
    ColorearGrillaInactiva(*VfxSim);
    return false;
  }
}

void FrmAdmRegAdm::LeerDatosComputadora(ModoComputadora modo) {
  // A nonzero result from ConectarRegistro leaves the computer boxes as they are; for a new
  // facility they keep "0".
  if (ConectarRegistro(ObtenerNombreComputadora()) != 0) return;
  ObtenerVersionSistemaOperativo();
  ObtenerProcesador(EquipoTexto1, EquipoTexto2);
  // Builds the CPU text as the processor name followed by its speed in parentheses.
  const QString cpu = ComoCaja(
      TxtCpu, EquipoTexto2.trimmed() + QStringLiteral(" (") + ObtenerVelocidadProcesador() + QStringLiteral(")"));
  const QString ram = ComoCaja(TxtRam, ObtenerMemoria());
  const QString sistema = ComoCaja(TxtWin, EquipoTexto1.trimmed());

  if (modo == ModoComputadora::Actualizar) {
    // Nothing changed on the machine: no question, and the boxes stay as loaded.
    if (cpu == TxtCpu->text() && ram == TxtRam->text() && sistema == TxtWin->text()) return;
    if (!PreguntarUsuario(QStringLiteral("Las propiedades de su computadora (CPU, RAM y SO) han cambiado.") + CR +
                              QStringLiteral("¿Desea actualizar estos datos?"),
                          QStringLiteral("Que"))) {
      return;
    }
  }
  TxtCpu->setText(cpu);
  TxtRam->setText(ram);
  TxtWin->setText(sistema);
}

// ---- "&Aceptar" ---------------------------------------------------------------------------------

void FrmAdmRegAdm::Aceptar() {
  // Puts the fields back in the editing look before the checks, which may paint one field as
  // refused.
  AplicarAspectoCampos(Campos(), AspectoCampo::Edicion);
  // These twelve boxes are trimmed. TxtIde, TxtMax, TxtMin, TxtCod and TxtCor are left as typed.
  for (QLineEdit* caja :
       {TxtCoo, TxtMun, TxtEst, TxtDir, TxtTel, TxtCpu, TxtRam, TxtWin, TxtNom, TxtApe, TxtApm, TxtCel}) {
    const QString recortado = caja->text().trimmed();
    // A box is rewritten only when trimming changes its text.
    if (recortado != caja->text()) caja->setText(recortado);
  }
  if (!VerificarCampos()) return;
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el registro de datos administrativos?"), QStringLiteral("Que")))
    return;
  Guardar();
}

// Each Validar helper returns true when it refuses, so every refusal ends the checks at that
// field.
bool FrmAdmRegAdm::VerificarCampos() {
  if (ValidarComboVacio(*CboDep, QStringLiteral("Seleccionar el servicio departamental de salud (SEDES).")))
    return false;
  if (ValidarTextoVacio(TxtCoo, QStringLiteral("Resgistrar la coordinación de red (CR)."))) return false;
  if (ValidarSignosTexto(TxtCoo)) return false;
  if (ValidarTextoVacio(TxtMun, QStringLiteral("Registrar el municipio (MUN)."))) return false;
  if (ValidarSignosTexto(TxtMun)) return false;
  if (ValidarComboVacio(*CboCla, QStringLiteral("Seleccionar el tipo de establecimiento de salud."))) return false;
  if (ValidarTextoVacio(TxtEst, QStringLiteral("Registrar el nombre del establecimiento de salud."))) return false;
  if (ValidarSignosTexto(TxtEst)) return false;
  if (ValidarTextoVacio(TxtDir, QStringLiteral("Registrar la dirección del establecimiento de salud."))) return false;
  if (ValidarSignosTexto(TxtDir)) return false;
  if (ValidarTextoVacio(TxtTel,
                        QStringLiteral("Registrar el número de teléfono o celular del establecimiento de salud, "
                                       "si no lo tuviera registrar el número de cualquier otro teléfono o "
                                       "celular que sirva como referencia.")))
    return false;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccionar el tipo de farmacia."))) return false;
  if (ValidarComboVacio(*CboNiv, QStringLiteral("Seleccionar el nivel de atención."))) return false;

  // Stock limits: one decimal point at most, neither first nor last; the
  // maximum strictly above the minimum.
  if (ValidarTextoVacio(TxtMax, QStringLiteral("Registrar el nivel máximo."))) return false;
  if (!NivelStockCorrecto(TxtMax->text())) {
    RechazarCampo(TxtMax, QStringLiteral("El nivel máximo es incorrecto."), colores::Rojo);
    return false;
  }
  if (ValidarTextoVacio(TxtMin, QStringLiteral("Registrar el nivel mínimo."))) return false;
  if (!NivelStockCorrecto(TxtMin->text())) {
    RechazarCampo(TxtMin, QStringLiteral("El nivel mínimo es incorrecto."), colores::Rojo);
    return false;
  }
  // Equal limits are refused too: a maximum of 2 with a minimum of 2 fails, even though the
  // message only speaks of a greater minimum.
  if (ValorNumerico(TxtMax->text()) <= ValorNumerico(TxtMin->text())) {
    RechazarCampo(TxtMin, QStringLiteral("El nivel mínimo no puede ser mayor al nivel máximo."), colores::Rojo);
    return false;
  }

  const struct {
    QLineEdit* caja;
    QString mensaje;
  } computadora[] = {
      {TxtCpu, QStringLiteral("Registrar la velocidad del CPU de su computadora.")},
      {TxtRam, QStringLiteral("Registrar la capacidad de la menoria RAM de su computadora.")},
      {TxtWin, QStringLiteral("Registrar el sistema operativo de su computadora.")},
  };
  for (const auto& [caja, mensaje] : computadora) {
    // An empty computer box is refused and also shows where to find the data on the machine.
    if (ValidarTextoVacio(caja, mensaje)) {
      MostrarInformacion(kDondeEncontrarDato);
      return false;
    }
  }

  if (ValidarTextoVacio(TxtCod, QStringLiteral("Registrar el código de punto de información (PI)."))) return false;
  // A code missing from the national list only warns: it is saved as typed.
  try {
    // Only a database error stops the checks here. An unknown code paints the box red, warns, and
    // lets the remaining checks go on.
    if (!ExisteRegistro(QStringLiteral("TblEstablecimientos As a"), 1, QStringLiteral("a.EstCod"), TxtCod->text(),
                        QString(), QString(), QString(), QString(), 0, QString(), 0, QString(), 0, QString(), 0,
                        true)) {
      PintarFondo(TxtCod, colores::Rojo);
      MostrarAdvertencia(
          QStringLiteral("EL código PI (") + TxtCod->text() +
          QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del SNIS-VE.") + CR + CR +
          QStringLiteral("NOTA:") + CR +
          QStringLiteral("Si está seguro que el código registrado es correcto, ignore el mensaje de "
                         "advertencia.") +
          CR + QStringLiteral(" Este registro no impedirá el correcto funcionamiento del sistema.") + CR +
          QStringLiteral("Este mensaje se mostrará hasta que se obtenga la última actualización de "
                         "Redes de Salud."));
    }
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return false;
  }

  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el o los nombres del responsable del establecimiento de "
                                               "salud.")))
    return false;
  if (ValidarTextoVacio(TxtApe, QStringLiteral("Registrar el apellido paterno del responsable del establecimiento de "
                                               "salud.")))
    return false;
  if (ValidarTextoVacio(TxtApm, QStringLiteral("Registrar el apellido materno del responsable del establecimiento de "
                                               "salud.")))
    return false;
  if (ValidarTextoVacio(TxtIde, QStringLiteral("Registrar el número de documento de identidad."))) return false;
  if (ValidarComboVacio(*CboExp, QStringLiteral("Seleccionar donde fue expedido el documento de identidad.")))
    return false;
  if (ValidarComboVacio(*CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
  if (ValidarComboVacio(*CboCar, QStringLiteral("Seleccionar el cargo."))) return false;
  if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de teléfono o celular del responsable del "
                                               "establecimiento de salud.")))
    return false;
  if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico del responsable del "
                                               "establecimiento de salud.")))
    return false;
  return true;
}

// Reads every field into the two records. Department and expedition place come from the combo
// data; class, pharmacy kind and level come from the combo text; profession and position come from
// the combo data as numeric keys.
void FrmAdmRegAdm::Guardar() {
  DatosEstablecimiento datos;
  datos.codigo = TxtCod->text();
  datos.departamento = CboDep->currentData().toString();
  datos.red = TxtCoo->text();
  datos.municipio = TxtMun->text();
  datos.clase = CboCla->currentText();
  datos.nombre = TxtEst->text();
  datos.direccion = TxtDir->text();
  datos.telefono = TxtTel->text();
  datos.tipo = CboTip->currentText();
  datos.nivel = CboNiv->currentText();
  datos.maximo = TxtMax->text();
  datos.minimo = TxtMin->text();
  datos.cpu = TxtCpu->text();
  datos.ram = TxtRam->text();
  datos.sistema = TxtWin->text();

  DatosResponsable responsable;
  responsable.nombres = TxtNom->text();
  responsable.paterno = TxtApe->text();
  responsable.materno = TxtApm->text();
  responsable.identidad = TxtIde->text();
  responsable.departamento = CboExp->currentData().toString();
  responsable.profesion = CboPro->currentData().toLongLong();
  responsable.cargo = CboCar->currentData().toLongLong();
  responsable.celular = TxtCel->text();
  responsable.correo = TxtCor->text();

  // Wait cursor and disabled window for the duration of the write; both are undone on the error
  // path and on the success path.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setEnabled(false);
  try {
    UnidadTrabajo unidad(true);
    // Keeps the key that the save returns for the responsable.
    IdResponsable = GuardarRegistroAdministrativo(datos, responsable);
  } catch (const ErrorBaseDatos& e) {
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Nothing was written: the entry stays as it was, to be saved again.
    MostrarErrorBase(e);
    return;
  }

  // After a successful save the window is locked again with "&Nuevo" enabled. Focus goes to a
  // yellow "&Cancelar", whose next press closes the window.
  AplicarAspectoCampos(Campos(), AspectoCampo::Guardado);
  ColorearGrillaEdicion(*VfxSim);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  VentanaBloqueada = true;
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  MostrarInformacion(QStringLiteral("ACGuardar"));
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" and closing --------------------------------------------------------------------

void FrmAdmRegAdm::Cancelar() {
  // Nothing is being entered, so "&Cancelar" closes the window.
  if (VentanaBloqueada) {
    CerrarVentana();
    return;
  }
  // Locked first, so that emptying the PI code looks nothing up.
  VentanaBloqueada = true;
  LimpiarCampos();
  PrepararGrillaSimilares();
  AplicarAspectoCampos(Campos(), AspectoCampo::Bloqueado);
  ColorearGrillaInactiva(*VfxSim);
  // The grid takes no input until the next "&Nuevo" enables it.
  VfxSim->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmAdmRegAdm::closeEvent(QCloseEvent* evento) {
  // The main menu follows the workflow stage again, however the window is
  // closed.
  AplicarPerfilMenu();
  // The base class completes the close after the menu has been updated.
  VentanaTrabajo::closeEvent(evento);
}
