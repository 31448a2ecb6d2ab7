/*
 * Registers users and inactivates them. The constructor lays out twelve entry controls in rows 30
 * pixels apart, masks the two password boxes, and chains Tab and Enter through one ordered list.
 * "&Nuevo" loads the three combos and the user grid in one local-base pass. "&Aceptar" trims some
 * boxes, runs the checks in screen order (one of them queries the user name), asks, and has
 * Guardar insert the user; in a new installation, Guardar also makes the new user the current one.
 * Delete on the grid asks twice before inactivating, sets IdRegistro and OpcionActual, and opens
 * the password dialog. InactivarUsuarios then does the write using IdRegistro.
 */
#include "catalogos/FrmAdmRegUsu.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>

#include "catalogos/EstadoRegistro.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"
#include "interfaz/Validadores.h"
#include "plataforma/Grilla.h"

namespace {

// Grid columns read here: the row key, the user name, column 5 shown in the inactivation question,
// and the active box.
constexpr int kColumnaClave = 0;
constexpr int kColumnaUsuario = 4;
constexpr int kColumnaContrasena = 5;
constexpr int kColumnaActivo = 6;

// Set as OpcionActual just before the password dialog opens.
const QString kClave = QStringLiteral("AdmRegUsu");

// Password boxes show each character as "?".
class EstiloContrasena : public QProxyStyle {
 public:
  // Answers '?' for the password-character hint and defers every other hint to the base style.
  int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* control,
                QStyleHintReturn* retorno) const override {
    if (pista == SH_LineEdit_PasswordCharacter) return '?';
    return QProxyStyle::styleHint(pista, opcion, control, retorno);
  }
};

}  // namespace

FrmAdmRegUsu::FrmAdmRegUsu(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRegUsu"));
  setWindowTitle(QStringLiteral("Administración > Registros > Usuarios"));
  // 15300 × 9890 twips.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, QStringLiteral("Usuarios"), QRect(15, 6, 400, 28), 1.4);
  NuevaEtiqueta(this, QStringLiteral("Usuarios Registrados"), QRect(15, 38, 400, 18));
  VfxUsu = new Grilla(this);
  VfxUsu->setObjectName(QStringLiteral("VfxUsu"));
  VfxUsu->setGeometry(15, 58, 990, 300);

  NuevaEtiqueta(this, QStringLiteral("Datos del Usuario"), QRect(15, 366, 400, 18));
  // Up to three label and field pairs per row, at these x positions; most boxes are `ancho` pixels
  // wide.
  constexpr int x1 = 15, x2 = 135, ancho = 215;
  constexpr int x3 = 365, x4 = 485, x5 = 715, x6 = 835;
  int y = 392;
  // Returns the current row's y and advances by 30. The first call gives 392, the second 422, and
  // the seventh 572.
  const auto fila = [&y] {
    const int actual = y;
    y += 30;
    return actual;
  };

  int f = fila();
  NuevaEtiqueta(this, QStringLiteral("Nombres:"), QRect(x1, f, 115, 21));
  // Lengths: names 30, surnames 40, ID 10, phone 20, mail 50, user and both passwords 10.
  TxtNom = NuevaCaja(this, "TxtNom", 30, TipoFiltro::Letras, QRect(x2, f, ancho, 21));
  NuevaEtiqueta(this, QStringLiteral("Apellido Paterno:"), QRect(x3, f, 115, 21));
  TxtApe = NuevaCaja(this, "TxtApe", 40, TipoFiltro::Letras, QRect(x4, f, ancho, 21));
  NuevaEtiqueta(this, QStringLiteral("Apellido Materno:"), QRect(x5, f, 115, 21));
  TxtApm = NuevaCaja(this, "TxtApm", 40, TipoFiltro::Letras, QRect(x6, f, 170, 21));

  f = fila();
  NuevaEtiqueta(this, QStringLiteral("C.I.:"), QRect(x1, f, 115, 21));
  TxtIde = NuevaCaja(this, "TxtIde", 10, TipoFiltro::Numero, QRect(x2, f, ancho, 21));
  NuevaEtiqueta(this, QStringLiteral("Expedido en:"), QRect(x3, f, 115, 21));
  CboExp = NuevoCombo(this, "CboExp", QRect(x4, f, 120, 21));

  f = fila();
  NuevaEtiqueta(this, QStringLiteral("Profesión:"), QRect(x1, f, 115, 21));
  CboPro = NuevoCombo(this, "CboPro", QRect(x2, f, 450, 21));
  f = fila();
  NuevaEtiqueta(this, QStringLiteral("Cargo:"), QRect(x1, f, 115, 21));
  CboCar = NuevoCombo(this, "CboCar", QRect(x2, f, 450, 21));
  f = fila();
  NuevaEtiqueta(this, QStringLiteral("Teléfono/Celular:"), QRect(x1, f, 115, 21));
  TxtCel = NuevaCaja(this, "TxtCel", 20, TipoFiltro::Telefono, QRect(x2, f, ancho, 21));
  f = fila();
  NuevaEtiqueta(this, QStringLiteral("Correo Electrónico:"), QRect(x1, f, 120, 21));
  TxtCor = NuevaCaja(this, "TxtCor", 50, TipoFiltro::Correo, QRect(x2, f, 450, 21));

  f = fila();
  NuevaEtiqueta(this, QStringLiteral("Usuario:"), QRect(x1, f, 115, 21));
  TxtUsu = NuevaCaja(this, "TxtUsu", 10, TipoFiltro::Alfanumerica, QRect(x2, f, ancho, 21));
  NuevaEtiqueta(this, QStringLiteral("Contraseña:"), QRect(x3, f, 115, 21));
  TxtCo1 = NuevaCaja(this, "TxtCo1", 10, TipoFiltro::Alfanumerica, QRect(x4, f, ancho, 21));
  NuevaEtiqueta(this, QStringLiteral("Confirmar:"), QRect(x5, f, 115, 21));
  TxtCo2 = NuevaCaja(this, "TxtCo2", 10, TipoFiltro::Alfanumerica, QRect(x6, f, 170, 21));
  // Each password box gets its own style object, parented to that box so it is deleted with it.
  for (QLineEdit* clave : {TxtCo1, TxtCo2}) {
    auto* estilo = new EstiloContrasena;
    estilo->setParent(clave);
    clave->setStyle(estilo);
    clave->setEchoMode(QLineEdit::Password);
  }

  CmdAceptar =
      NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(690, 620, 97, 25), QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(797, 620, 97, 25), QStringLiteral("NU1"));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(904, 620, 97, 25), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // Tab order: "&Nuevo", the fields in the Enter order, "&Aceptar",
  // "&Cancelar", the grid.
  const QList<QWidget*> orden = {CmdNuevo, TxtNom, TxtApe, TxtApm, TxtIde, CboExp,     CboPro,      CboCar,
                                 TxtCel,   TxtCor, TxtUsu, TxtCo1, TxtCo2, CmdAceptar, CmdCancelar, VfxUsu};
  // Links each entry to the next: 15 links for 16 widgets.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
  // Enter moves on as the tab order does, from the last password box to
  // "&Aceptar".
  for (int i = 1; i <= 12; ++i) {
    QWidget* siguiente = orden[i + 1];
    AlPresionarTecla(orden[i], Qt::Key_Return, [siguiente] { siguiente->setFocus(Qt::TabFocusReason); });
  }

  AlPresionarTecla(VfxUsu, Qt::Key_Return, [this] {
    if (TxtNom->isEnabled()) TxtNom->setFocus(Qt::TabFocusReason);
  });
  // Delete on the grid starts the inactivation of the selected user.
  AlPresionarTecla(VfxUsu, Qt::Key_Delete, [this] { SolicitarInactivacion(); });
  AlEvento(VfxUsu, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxUsu); });
  InstalarMenuGrilla(VfxUsu);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegUsu::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegUsu::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegUsu::Cancelar);

  InstalarColoresFocoHijos();

  // Load: locked and empty; nothing is read until "&Nuevo".
  MostrarRegistroBloqueado(Registro());
}

// The twelve entry controls in screen order, used for the state looks and for colouring.
QList<QWidget*> FrmAdmRegUsu::Campos() const {
  return {TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel, TxtCor, TxtUsu, TxtCo1, TxtCo2};
}

ControlesRegistro FrmAdmRegUsu::Registro() { return {this, Campos(), VfxUsu, CmdAceptar, CmdNuevo}; }

// The combos lose their items, not only their selection; Nuevo loads them again.
void FrmAdmRegUsu::LimpiarCampos() {
  for (QLineEdit* caja : {TxtNom, TxtApe, TxtApm, TxtIde, TxtCel, TxtCor, TxtUsu, TxtCo1, TxtCo2}) caja->clear();
  for (QComboBox* combo : {CboExp, CboPro, CboCar}) combo->clear();
}

void FrmAdmRegUsu::ColorearCampos(ColorVb color) {
  for (QWidget* campo : Campos()) PintarFondo(campo, color);
}

// ---- "&Nuevo" ------------------------------------------------------------------------------

void FrmAdmRegUsu::Nuevo() {
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*VfxUsu, true);
  LimpiarCampos();
  TitularGrillaUsuarios(*VfxUsu);
  // The combos are filled inside the same local-base pass as the grid. A failure returns before
  // the editing state.
  const bool cargado = CargarUsuarios([this] {
    CargarDepartamentosCombo(*CboExp, false);
    CargarProfesionesCombo(*CboPro, false);
    CargarCargosCombo(*CboCar, false);
  });
  if (!cargado) return;
  const bool teniaFoco = CmdNuevo->hasFocus();
  MostrarRegistroEdicion(Registro());
  if (teniaFoco) TxtNom->setFocus(Qt::TabFocusReason);
}

// Runs `paso` first, then titles and loads the grid, all inside EnBaseLocal. Boxes are drawn only
// on success. Nuevo passes the combo loads; InactivarUsuarios passes the inactivation.
bool FrmAdmRegUsu::CargarUsuarios(const std::function<void()>& paso) {
  const ResultadoBase uso = EnBaseLocal([&] {
    paso();
    TitularGrillaUsuarios(*VfxUsu);
    CargarGrillaUsuarios(*VfxUsu);
  });
  if (!uso) return false;
  DibujarCasillasGrilla(*VfxUsu, kColumnaActivo);
  return true;
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

bool FrmAdmRegUsu::Validar() {
  // Converts the UTF-8 message, which may carry accented letters, before the emptiness check.
  const auto vacia = [](QLineEdit* caja, const char* mensaje) {
    return ValidarTextoVacio(caja, QString::fromUtf8(mensaje));
  };
  // The checks follow screen order and stop at the first failure. The user name's database test
  // comes right after its emptiness test and before the passwords.
  if (vacia(TxtNom, "Registrar el o los nombres.")) return true;
  if (vacia(TxtApe, "Registrar el apellido paterno.")) return true;
  if (vacia(TxtApm, "Registrar el apellido materno.")) return true;
  if (vacia(TxtIde, "Registrar el número de documento de identidad.")) return true;
  if (ValidarComboVacio(*CboExp, QStringLiteral("Seleccionar el lugar de expedición."))) return true;
  if (ValidarComboVacio(*CboPro, QStringLiteral("Seleccionar la profesión."))) return true;
  if (ValidarComboVacio(*CboCar, QStringLiteral("Seleccionar el cargo."))) return true;
  if (vacia(TxtCel, "Registrar el número de teléfono o celular.")) return true;
  if (vacia(TxtCor, "Registrar la dirección de correo electrónico.")) return true;
  if (vacia(TxtUsu, "Registrar el nombre de usuario.")) return true;
  // This query can throw, which Aceptar catches and reports.
  if (ExisteNombreUsuario(TxtUsu->text(), true)) {
    return RechazarCampo(TxtUsu, MensajeNombreRegistrado(TxtUsu->text()), colores::Rojo);
  }
  if (vacia(TxtCo1, "Registrar la contraseña.")) return true;
  if (vacia(TxtCo2, "Registrar la confirmación de la contraseña.")) return true;
  // The two passwords must match exactly, case included.
  if (TxtCo1->text() != TxtCo2->text()) {
    return RechazarCampo(TxtCo2, QStringLiteral("La contraseña de confirmación es incorrecta."));
  }
  return false;
}

void FrmAdmRegUsu::Aceptar() {
  ColorearCampos(colores::Blanco);
  // Only the names, surnames and phone are trimmed; the ID, mail, user name and passwords are kept
  // as typed.
  for (QLineEdit* caja : {TxtNom, TxtApe, TxtApm, TxtCel}) caja->setText(caja->text().trimmed());
  try {
    if (Validar()) return;
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  // The confirmation shows the user name typed.
  if (!PreguntarUsuario(
          QStringLiteral("¿Desea guardar los registros del usuario (") + TxtUsu->text() + QStringLiteral(")?"),
          QStringLiteral("Que"))) {
    return;
  }
  Guardar();
}

// Copies the entry into UsuarioNuevo: the department as its string data, the profession and post
// as numeric keys from the combos.
void FrmAdmRegUsu::Guardar() {
  UsuarioNuevo datos;
  datos.nombres = TxtNom->text();
  datos.apellidoPaterno = TxtApe->text();
  datos.apellidoMaterno = TxtApm->text();
  datos.identidad = TxtIde->text();
  datos.departamento = CboExp->currentData().toString();
  datos.profesion = CboPro->currentData().toLongLong();
  datos.cargo = CboCar->currentData().toLongLong();
  datos.telefono = TxtCel->text();
  datos.correo = TxtCor->text();
  datos.usuario = TxtUsu->text();
  datos.contrasena = TxtCo1->text();
  // Only a new installation hands over to its first user: stage 1 with the
  // built-in first-login account at work.
  const bool instalacionNueva = NivelRestriccion == 1 && UsuarioActual < 1;

  // The busy state covers the whole save and is ended explicitly before each message box.
  VentanaOcupada ocupada(this);
  UsuarioGuardado guardado;
  // If the local base does not open, nothing is written and the entry stays as typed.
  if (!AbrirBaseLocal()) return;
  try {
    guardado = GuardarRegistroUsuario(datos);
    TitularGrillaUsuarios(*VfxUsu);
    CargarGrillaUsuarios(*VfxUsu);
  } catch (const ErrorBaseDatos& e) {
    // Nothing of the user was written: the entry stays open as typed.
    CerrarConexion();
    ocupada.Terminar();
    MostrarErrorBase(e);
    return;
  } catch (const std::exception& e) {
    // The password could not be hashed (no memory left): nothing was written.
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AdmRegUsu"), QString::fromLocal8Bit(e.what()));
    CerrarConexion();
    ocupada.Terminar();
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  CerrarConexion();
  DibujarCasillasGrilla(*VfxUsu, kColumnaActivo);
  // IdDispensador and IdUsuario take the keys this save returned, whatever the installation stage.
  IdDispensador = guardado.idDispensador;
  IdUsuario = guardado.idUsuario;
  // The current user changes only when the installation was new and the result reports
  // segundaEtapa.
  if (instalacionNueva && guardado.segundaEtapa) {
    UsuarioActual = IdUsuario;
    NombreUsuario = datos.usuario;
    OpcionDispensador = int(IdDispensador);
  }

  // The saved look is shown before the busy state ends and the message appears.
  MostrarRegistroGuardado(Registro());
  ocupada.Terminar();

  MostrarInformacion(QStringLiteral("ACGuardar"));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" ---------------------------------------------------------------------------

void FrmAdmRegUsu::Cancelar() {
  // A locked window closes; an open entry is cleared and returned to the locked state.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  LimpiarCampos();
  LimpiarGrilla(*VfxUsu, false);
  MostrarRegistroBloqueado(Registro());
}

// ---- Inactivation ------------------------------------------------------------------------

void FrmAdmRegUsu::SolicitarInactivacion() {
  // Fewer than two rows means only the title row exists, so there is nothing to inactivate.
  if (VfxUsu->Rows() < 2) return;
  // Row 0 is the title row, so a current row of 0 or below falls back to the first user, row 1.
  const int fila = std::max(1, VfxUsu->Row());
  const auto volver = [this] {
    SeleccionarPrimeraFila(*VfxUsu);
    VfxUsu->setFocus(Qt::OtherFocusReason);
  };
  // Any text other than the checked box means the user is already inactive.
  if (VfxUsu->TextMatrix(fila, kColumnaActivo) != QString(ModeloGrilla::kCasillaMarcada)) {
    MostrarInformacion(QStringLiteral("Este usuario ya fué desactivado."));
    VfxUsu->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The red selection also serves as the test, after the dialog, of whether the grid was left as
  // it was.
  ResaltarSeleccionRojo(*VfxUsu);
  const QString usuario = QStringLiteral("(") + VfxUsu->TextMatrix(fila, kColumnaUsuario) + QStringLiteral(" - ") +
                          VfxUsu->TextMatrix(fila, kColumnaContrasena) + QStringLiteral(")");
  // Two confirmations; a No to either restores the first-row selection and the grid's focus.
  if (!PreguntarUsuario(QStringLiteral("¿Desea inactivar el usuario: ") + usuario +
                            QStringLiteral("?\r\rAVISO:\rSi desactiva el usuario, este quedará inactivo "
                                           "DEFINITIVAMENTE."),
                        QStringLiteral("Que")) ||
      !PreguntarUsuario(
          QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: ") + usuario + QStringLiteral("?"),
          QStringLiteral("Exc"))) {
    volver();
    return;
  }
  // The key is read from column 0; text that is not a number gives 0.
  IdRegistro = VfxUsu->TextMatrix(fila, kColumnaClave).trimmed().toLongLong();
  // The dialog asks the password of the user in IdRegistro, and calls this
  // window back, while the key is this window's.
  OpcionActual = kClave;
  try {
    PedirContrasena(this);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  // After a cancelled dialog nothing was written; after an inactivation the
  // grid was loaded again.
  if (VfxUsu->BackColorSel() == colores::Rojo) volver();
}

// Copies IdRegistro, inactivates that user and reloads the grid in one local-base pass. On failure
// it returns without the success message.
void FrmAdmRegUsu::InactivarUsuarios() {
  // The account whose password the dialog has just checked.
  const long long usuId = IdRegistro;
  if (!CargarUsuarios([usuId] { InactivarUsuario(usuId); })) return;
  // After the reload, the first row is selected before the message is shown.
  SeleccionarPrimeraFila(*VfxUsu);
  MostrarInformacion(QStringLiteral("El usuario se inactivó correctamente."));
  VfxUsu->setFocus(Qt::OtherFocusReason);
}
