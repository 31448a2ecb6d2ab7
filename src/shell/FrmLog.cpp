/*
 * The login window: user and password boxes and accept and cancel buttons over a painted gradient,
 * with a right-click menu. Aceptar runs Verificar. It checks the computer's configuration,
 * requires both boxes and reads the data version and restriction level. It then either enters
 * reports mode for the reports credential, or finds the account, checks the password and passes on
 * to IniciarSistema. ingresoLimpio_ records whether anything was typed since the last clear, which
 * decides whether Cancelar closes the window or only empties the boxes.
 */
#include "shell/FrmLog.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Filtros.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/Validadores.h"
#include "plataforma/Computadora.h"
#include "plataforma/MenuEmergente.h"
#include "shell/ColoresFoco.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuLog.h"

namespace {
// Both boxes accept at most this many characters.
constexpr int kLargoMaximo = 10;
const QString kAyudaAceptar = QStringLiteral("Ingresar al sistema.");
const QString kAyudaCancelar = QStringLiteral("CA1");
}  // namespace

FrmLog::FrmLog(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("FrmLog"));
  setWindowTitle(QStringLiteral("TALVO"));
  // Deleted when closed, so the close() in Cancelar ends the window itself.
  setAttribute(Qt::WA_DeleteOnClose);

  // The labels that the window's picture carries.
  auto* titulo = new QLabel(QStringLiteral("SISTEMA TALVO"), this);
  titulo->setAlignment(Qt::AlignCenter);
  QFont fuente = titulo->font();
  fuente.setPointSizeF(fuente.pointSizeF() * 1.6);
  fuente.setBold(true);
  titulo->setFont(fuente);
  auto* subtitulo = new QLabel(QStringLiteral("Ingreso al sistema"), this);
  subtitulo->setAlignment(Qt::AlignCenter);
  for (QLabel* etiqueta : {titulo, subtitulo}) {
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, Qt::white);
    etiqueta->setPalette(paleta);
  }

  TxtUsu = new QLineEdit(this);
  TxtUsu->setObjectName(QStringLiteral("TxtUsu"));
  TxtUsu->setMaxLength(kLargoMaximo);

  TxtCon = new QLineEdit(this);
  TxtCon->setObjectName(QStringLiteral("TxtCon"));
  TxtCon->setMaxLength(kLargoMaximo);
  TxtCon->setEchoMode(QLineEdit::Password);

  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));

  for (QLineEdit* caja : {TxtUsu, TxtCon}) {
    InstalarFiltro(caja, TipoFiltro::Alfanumerica);
    InstalarColoresFoco(caja);
    // Routed through eventFilter for Esc, F1, Enter and tracking what is typed.
    caja->installEventFilter(this);
  }
  for (QPushButton* boton : {CmdAceptar, CmdCancelar}) {
    InstalarColoresFoco(boton);
    // Mouse tracking gives the buttons MouseMove events, so their help text is refreshed while the
    // pointer moves over them.
    boton->setMouseTracking(true);
    boton->installEventFilter(this);
  }
  MostrarAyudaBoton(CmdAceptar, kAyudaAceptar);
  MostrarAyudaBoton(CmdCancelar, kAyudaCancelar);

  auto* formulario = new QFormLayout;
  formulario->addRow(QStringLiteral("Usuario:"), TxtUsu);
  formulario->addRow(QStringLiteral("Contraseña:"), TxtCon);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAceptar);
  botones->addWidget(CmdCancelar);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(24, 18, 24, 18);
  principal->addWidget(titulo);
  principal->addWidget(subtitulo);
  principal->addSpacing(12);
  principal->addLayout(formulario);
  principal->addSpacing(12);
  principal->addLayout(botones);

  setTabOrder(TxtUsu, TxtCon);
  setTabOrder(TxtCon, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  connect(CmdAceptar, &QPushButton::clicked, this, &FrmLog::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmLog::Cancelar);

  // Fixed at the layout's size, but never smaller than 360 by 200.
  setFixedSize(sizeHint().expandedTo(QSize(360, 200)));

  // Load.
  versionPrograma_ =
      QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);
  ConectarEquipo();
  ingresoLimpio_ = true;
}

void FrmLog::ConectarEquipo() {
  // The operating-system version is checked only when ConectarRegistro returns 0.
  if (ConectarRegistro(ObtenerNombreComputadora()) == 0) VerificarVersionSistemaOperativo(WindowsReciente);
}

void FrmLog::PintarIngreso(long long color) {
  // Verificar paints both boxes white before each try, which clears a red mark left by an earlier
  // failure.
  PintarFondo(TxtUsu, color);
  PintarFondo(TxtCon, color);
}

void FrmLog::LimpiarIngreso() {
  TxtUsu->clear();
  TxtCon->clear();
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

void FrmLog::Aceptar() {
  // Only ErrorBaseDatos is caught. The connection is closed before its description is shown.
  try {
    Verificar();
  } catch (const ErrorBaseDatos& e) {
    // A damaged page read here leads straight to the restore questions.
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

void FrmLog::Verificar() {
  PintarIngreso(colores::Blanco);

  bool ok = false;
  FrmOtrMnuLog::Instancia()->VerificarConfiguracionComputadora(ok);
  // A failed configuration check stops here, before the boxes are checked.
  if (!ok) return;

  // The user box is checked before the password box, so only the first empty one is reported.
  if (ValidarTextoVacio(TxtUsu, QStringLiteral("Registrar el USUARIO."))) return;
  if (ValidarTextoVacio(TxtCon, QStringLiteral("Registrar la CONTRASEÑA."))) return;

  // Ejecutar returns false when the unit of work could not run, and the login stops there.
  const bool abierta = UnidadTrabajo::Ejecutar([] {
    LeerVersionDatos();
    LeerNivelRestriccion();
  });
  if (!abierta) return;

  // Set before the reports check; BuscarUsuario reads it from this global.
  NombreUsuario = TxtUsu->text();

  // The reports credential skips the account lookup and the password check entirely.
  if (EsCredencialModoReportes(TxtUsu->text(), TxtCon->text())) {
    OpcionActual = QStringLiteral("Mdi");
    IngresarModoReportes();
    return;
  }

  // Nothing of a user stays in the globals unless the password matches.
  LimpiarUsuarioActual();
  const std::optional<CuentaUsuario> cuenta = BuscarUsuario();
  if (!cuenta) {
    PintarFondo(TxtUsu, colores::Rojo);
    MostrarAdvertencia(QStringLiteral("Este usuario no esta registrado en el Sistema TALVO."));
    TxtUsu->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!ContrasenaCorrecta(*cuenta, TxtCon->text())) {
    PintarFondo(TxtCon, colores::Rojo);
    MostrarAdvertencia(QStringLiteral("La contraseña no es correcta."));
    TxtCon->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The globals are filled only here, after the password has matched.
  AsignarUsuarioActual(*cuenta);
  OpcionActual = QStringLiteral("Mdi");
  IniciarSistema(versionPrograma_, *this, estado_);
}

std::optional<CuentaUsuario> FrmLog::BuscarUsuario() {
  std::optional<CuentaUsuario> cuenta;
  // The lookup runs in its own unit of work. If that fails, cuenta stays empty and reads as an
  // unregistered user.
  UnidadTrabajo::Ejecutar([&] { cuenta = BuscarCuentaActiva(NombreUsuario); });
  return cuenta;
}

void FrmLog::IngresarModoReportes() {
  GestionesCerradas = false;
  ModoReportes = false;
  const bool abierta = UnidadTrabajo::Ejecutar([] {
    LeerGestionActual();
    LeerNivelRestriccion();
    LeerNombresFuentes();
    CargarDatosEstablecimiento();
  });
  if (!abierta) return;
  // Levels of 4 or less refuse reports mode, and the login window stays open.
  if (NivelRestriccion <= 4) {
    MostrarAdvertencia(QStringLiteral("El Sistema TALVO no esta disponible aun para el modo REPORTES."));
    return;
  }
  // The login window is closed before the main window shows.
  CerrarIngreso();
  // The reports profile, held in memory only.
  ModoReportes = true;
  // Replaces the restriction level just read with 12 and sets the three search columns to 1.
  // Nothing here writes them back.
  NivelRestriccion = 12;
  ColumnaBusquedaPre = 1;
  ColumnaBusquedaDia = 1;
  ColumnaBusquedaSel = 1;
  MostrarPrincipal();
  AplicarPerfilMenu();
  MostrarInformacion(QStringLiteral("¡Bienvenido! Estas ingresando al Sistema TALVO en modo REPORTES."));
  EnfocarPrincipal();
}

// ---- "&Cancelar", keys, help and the popup menu -------------------------------------------

void FrmLog::Cancelar() {
  // Pressing Cancel on a clean window closes it. After typing, the first press only clears the
  // boxes and a second press closes.
  if (ingresoLimpio_) {
    close();
    return;
  }
  LimpiarIngreso();
  ingresoLimpio_ = true;
}

void FrmLog::MostrarAyuda() {
  // Set to "Log" so the help window loads the login's page.
  OpcionActual = QStringLiteral("Log");
  FrmAyuMod::Mostrar();
}

bool FrmLog::eventFilter(QObject* objeto, QEvent* evento) {
  const bool esCaja = objeto == TxtUsu || objeto == TxtCon;
  const bool esBoton = objeto == CmdAceptar || objeto == CmdCancelar;
  // Keys are handled only for the two boxes and two buttons.
  if ((esCaja || esBoton) && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    switch (tecla->key()) {
      case Qt::Key_Escape:
        Cancelar();
        return true;
      case Qt::Key_F1:
        MostrarAyuda();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter moves from user to password to Aceptar. On a button, Enter clicks it, so on
        // Cancelar it cancels.
        if (objeto == TxtUsu) {
          TxtCon->setFocus(Qt::TabFocusReason);
        } else if (objeto == TxtCon) {
          CmdAceptar->setFocus(Qt::TabFocusReason);
        } else {
          static_cast<QPushButton*>(objeto)->click();
        }
        return true;
      default:
        // Any character typed, kept or refused by the filter.
        if (esCaja && !tecla->text().isEmpty() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab) {
          ingresoLimpio_ = false;
        }
        // Returning false lets the box and its filter still receive the key.
        return false;
    }
  }
  if (esBoton) {
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) {
      MostrarAyudaBoton(static_cast<QWidget*>(objeto), objeto == CmdAceptar ? kAyudaAceptar : kAyudaCancelar);
    }
    // A right click on a button is the button's, not the window's background.
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
      // Swallowed, so a right click on a button never reaches mousePressEvent and never opens the
      // login menu.
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void FrmLog::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::RightButton) {
    // A right click on the window's background opens the login menu at the pointer.
    MostrarMenuIngreso(evento->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(evento);
}

void FrmLog::MostrarMenuIngreso(const QPoint& posicionGlobal) {
  FrmOtrMnuLog* menu = FrmOtrMnuLog::Instancia();
  // The first-login item is refreshed before the menu shows. The menu window is closed once
  // MostrarMenu returns.
  menu->ActualizarPrimerIngreso();
  plataforma::MostrarMenu(menu->MnuIng, posicionGlobal);
  menu->CerrarMenu();
}

void FrmLog::paintEvent(QPaintEvent* evento) {
  QPainter pintor(this);
  // A vertical gradient from dark blue at the top to pale blue at the bottom.
  QLinearGradient degradado(0, 0, 0, height());
  degradado.setColorAt(0.0, QColor(0, 84, 147));
  degradado.setColorAt(0.35, QColor(70, 130, 190));
  degradado.setColorAt(1.0, QColor(215, 232, 248));
  pintor.fillRect(rect(), degradado);
  // The background is filled first, and the base painting follows on top of it.
  QWidget::paintEvent(evento);
}

// ---- What the start-up dialogue does to the windows ----------------------------------------

void FrmLog::CerrarIngreso() {
  // Hidden now and deleted once the current event is over; the program lives
  // on in the main window that follows.
  hide();
  // deleteLater, not delete, because this runs inside this window's own handlers, such as Aceptar.
  deleteLater();
}

void FrmLog::MostrarPrincipal() { FrmMdi::Instancia()->show(); }

void FrmLog::PerfilActualizacion() { FrmMdi::Instancia()->Actualizacion(); }

void FrmLog::EnfocarPrincipal() {
  FrmMdi* mdi = FrmMdi::Instancia();
  mdi->activateWindow();
  // PicSho may be null; when present, the main window's key strip takes the focus.
  if (mdi->PicSho) mdi->PicSho->setFocus(Qt::OtherFocusReason);
}
