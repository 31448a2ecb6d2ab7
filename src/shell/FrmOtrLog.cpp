/*
 * Asks for a password before a guarded action runs, then runs that action. The constructor picks
 * the user, reads the account inside a work unit and shows its name. Mostrar opens the dialog
 * modally, or only warns when no account was found. Aceptar checks the typed password against the
 * stored account, hides the dialog and calls LlamarVentana. LlamarVentana sends OpcionActual's
 * action to the first open window that implements the matching receptor interface.
 */
#include "shell/FrmOtrLog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Filtros.h"
#include "plataforma/Mensajes.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/Validadores.h"
#include "shell/ColoresFoco.h"
#include "shell/MenuArbol.h"

namespace {

constexpr int kTwipsPorPixel = 15;
const QString kSinUsuario = QStringLiteral("Este usuario no esta registrado en el Sistema TALVO.");

// The open windows that may be guarding the action of `clave`: the one open
// under that key, those open under the other keys of the same window class,
// then the dialog's owner and its ancestors.
QList<QWidget*> Candidatas(const QString& clave, QWidget* dueno) {
  // Order matters because Receptor takes the first match: the key's own window first, then its
  // sibling windows of the same class, then the owner chain. The contains checks keep any window
  // from being listed twice.
  QList<QWidget*> lista;
  if (QWidget* w = VentanaAbierta(clave)) lista << w;
  if (const EntradaMenu* propia = BuscarEntradaMenu(EntradaDeClave(clave))) {
    const QString clase = QString::fromUtf8(propia->ventana);
    for (const EntradaMenu& e : EntradasMenu()) {
      // An entry with no window class adds no siblings; only the key's own window and the owner
      // chain remain.
      if (clase.isEmpty() || QString::fromUtf8(e.ventana) != clase) continue;
      if (QWidget* w = VentanaAbierta(QString::fromUtf8(e.clave)); w && !lista.contains(w)) lista << w;
    }
  }
  for (QWidget* w = dueno; w; w = w->parentWidget()) {
    if (!lista.contains(w)) lista << w;
  }
  return lista;
}

// The first candidate that implements the interface R.
template <typename R>
R* Receptor(const QString& clave, QWidget* dueno) {
  for (QWidget* w : Candidatas(clave, dueno)) {
    // Gives nullptr when no candidate implements R, and llamar in LlamarVentana then shows an
    // error instead of acting.
    if (auto* r = dynamic_cast<R*>(w)) return r;
  }
  return nullptr;
}

}  // namespace

FrmOtrLog::FrmOtrLog(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmOtrLog"));
  setWindowTitle(QStringLiteral("Registrar Contraseña"));
  setModal(true);

  auto* etiquetaUsu = new QLabel(QStringLiteral("Usuario:"), this);
  auto* etiquetaCon = new QLabel(QStringLiteral("Contraseña:"), this);

  TxtUsu = new QLineEdit(this);
  TxtUsu->setObjectName(QStringLiteral("TxtUsu"));
  // The name box only displays the account's name; focus always starts on the password box.
  TxtUsu->setReadOnly(true);
  TxtUsu->setFocusPolicy(Qt::NoFocus);

  TxtCon = new QLineEdit(this);
  TxtCon->setObjectName(QStringLiteral("TxtCon"));
  TxtCon->setEchoMode(QLineEdit::Password);
  InstalarFiltro(TxtCon, TipoFiltro::Alfanumerica);
  InstalarColoresFoco(TxtCon);

  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  // With autoDefault off, Enter never presses a button by itself; keyPressEvent decides what Enter
  // does.
  CmdAceptar->setAutoDefault(false);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setAutoDefault(false);
  for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
    InstalarColoresFoco(b);
    b->setMouseTracking(true);
    // The filter refreshes the hover help text while the mouse is over either button.
    b->installEventFilter(this);
  }
  MostrarAyudaBoton(CmdAceptar, QStringLiteral("Acceder al proceso solicitado."));
  MostrarAyudaBoton(CmdCancelar, QStringLiteral("Cancelar ventana."));
  TxtCon->installEventFilter(this);

  auto* filaUsu = new QHBoxLayout;
  filaUsu->addWidget(etiquetaUsu);
  filaUsu->addWidget(TxtUsu, 1);
  auto* filaCon = new QHBoxLayout;
  filaCon->addWidget(etiquetaCon);
  filaCon->addWidget(TxtCon, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAceptar);
  botones->addWidget(CmdCancelar);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filaUsu);
  principal->addLayout(filaCon);
  principal->addLayout(botones);
  etiquetaUsu->setMinimumWidth(etiquetaCon->sizeHint().width());

  setTabOrder(TxtCon, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  // Twips to pixels by integer division: 6000/15 = 400 wide, 1905/15 = 127 high.
  setFixedSize(6000 / kTwipsPorPixel, 1905 / kTwipsPorPixel);

  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrLog::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrLog::Cancelar);

  // Inactivating a user asks for that user's password; everything else for
  // the logged-in user's.
  CargarContrasena(OpcionActual == QLatin1String("AdmRegUsu") ? IdRegistro : UsuarioActual);
  TxtCon->setFocus();
}

void FrmOtrLog::CargarContrasena(long long usuId) {
  // Reset first, so a failed work unit or an unknown id leaves no account and an empty name box.
  cuenta_.reset();
  if (!UnidadTrabajo::Ejecutar([&] { cuenta_ = LeerCuenta(usuId); })) return;
  if (cuenta_) TxtUsu->setText(cuenta_->nombre);
}

void FrmOtrLog::Mostrar(QWidget* padre) {
  auto* dialogo = new FrmOtrLog(padre);
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  // With no account the dialog is never shown; it is deleted directly after the warning.
  if (!dialogo->UsuarioEncontrado()) {
    MostrarAdvertencia(kSinUsuario);
    delete dialogo;
    return;
  }
  dialogo->exec();
}

void FrmOtrLog::Aceptar() {
  // Clears any red left on the box by an earlier wrong password.
  PintarFondo(TxtCon, colores::Blanco);
  // An empty password stops here, and the account is not checked.
  if (ValidarTextoVacio(TxtCon, QStringLiteral("Registrar la contraseña."))) return;
  if (!cuenta_) {
    MostrarAdvertencia(kSinUsuario);
    reject();
    return;
  }
  if (!ContrasenaCorrecta(*cuenta_, TxtCon->text())) {
    // Red on the screen while the warning is up; the focus colour covers it
    // once the box is closed.
    PintarFondo(TxtCon, colores::Rojo);
    // Repaint at once, so the red shows before the modal warning blocks normal painting.
    TxtCon->repaint();
    MostrarAdvertencia(QStringLiteral("La contraseña no es correcta."));
    TxtCon->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Hidden, still loaded, while the guarded action runs.
  hide();
  // The guarded action may close or delete this dialog. The guard stops accept() from running on a
  // destroyed object.
  QPointer<FrmOtrLog> vigilado(this);
  LlamarVentana();
  if (vigilado) accept();
}

void FrmOtrLog::Cancelar() { reject(); }

void FrmOtrLog::LlamarVentana() {
  const QString clave = OpcionActual;
  QWidget* dueno = parentWidget();
  // The action of each key and the interface that offers it.
  auto llamar = [&](auto* receptor, const std::function<void()>& accion) {
    if (!receptor) {
      MostrarError(QStringLiteral("ACError"));
      return;
    }
    accion();
  };
  if (clave == QLatin1String("AdmRegUsu")) {
    auto* r = Receptor<ReceptorInactivarUsuarios>(clave, dueno);
    llamar(r, [r] { r->InactivarUsuarios(); });
  } else if (clave == QLatin1String("AdmHerBac")) {
    auto* r = Receptor<ReceptorAbrirBackUp>(clave, dueno);
    llamar(r, [r] { r->AbrirBackUp(); });
  } else if (clave == QLatin1String("AdmHerGesAbr")) {
    auto* r = Receptor<ReceptorGestion>(clave, dueno);
    llamar(r, [r] { r->AbrirGestion(); });
  } else if (clave == QLatin1String("AdmHerGesCer")) {
    auto* r = Receptor<ReceptorGestion>(clave, dueno);
    llamar(r, [r] { r->EliminarBaseDatos(); });
  } else if (clave == QLatin1String("AdmEliMov")) {
    auto* r = Receptor<ReceptorCargarMovimiento>(clave, dueno);
    llamar(r, [r] { r->CargarMovimiento(); });
  } else if (clave == QLatin1String("AdmHerCon")) {
    auto* r = Receptor<ReceptorCargarConfiguraciones>(clave, dueno);
    llamar(r, [r] { r->CargarConfiguraciones(); });
  } else if (clave == QLatin1String("DudSup")) {
    auto* r = Receptor<ReceptorCargarSupervision>(clave, dueno);
    llamar(r, [r] { r->CargarSupervision(); });
  }
}

bool FrmOtrLog::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == TxtCon && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter in the password box only moves focus to Aceptar. A second Enter then reaches
    // keyPressEvent, which clicks the focused button.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      CmdAceptar->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
      Cancelar();
      return true;
    }
  }
  if ((objeto == CmdAceptar || objeto == CmdCancelar) &&
      (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove)) {
    MostrarAyudaBoton(static_cast<QWidget*>(objeto), objeto == CmdAceptar
                                                         ? QStringLiteral("Acceder al proceso solicitado.")
                                                         : QStringLiteral("Cancelar ventana."));
  }
  return QDialog::eventFilter(objeto, evento);
}

void FrmOtrLog::keyPressEvent(QKeyEvent* evento) {
  // Escape on the buttons cancels as well; Enter never accepts by itself.
  if (evento->key() == Qt::Key_Escape) {
    Cancelar();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    // Enter clicks whichever button has focus, for example Cancelar after a Tab; it does nothing
    // when no button has focus.
    if (auto* boton = qobject_cast<QPushButton*>(focusWidget())) boton->click();
    return;
  }
  QDialog::keyPressEvent(evento);
}
