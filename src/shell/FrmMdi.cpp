#include "shell/FrmMdi.h"

#include "interfaz/EstiloMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Globales.h"
#include "datos/BackUp.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Mensajes.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/TextosError.h"
#include "shell/Atajos.h"
#include "shell/FrmAyuMod.h"
#include "shell/MenuArbol.h"
#include "shell/VentanasSistema.h"

namespace {

QPointer<FrmMdi> gInstancia;

constexpr int kTwipsPorPixel = 15;
int Pixeles(int twips) { return (twips + kTwipsPorPixel / 2) / kTwipsPorPixel; }

// Sets a window's outer size (its frame included), as the sizes of the
// frame are given.
void FijarTamanoExterior(QWidget* ventana, const QSize& exterior) {
  const QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
  const QSize interior = exterior - marco;
  if (ventana->size() != interior) ventana->resize(interior);
}

// The buttons of the window whose Alt letter is the key, that a person can
// press now (shown and enabled), in the window's order.
QList<QAbstractButton*> BotonesDeLetra(QWidget* ventana, int tecla) {
  QList<QAbstractButton*> botones;
  for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>()) {
    if (!boton->isVisible() || !boton->isEnabled()) continue;
    const QKeySequence letra = QKeySequence::mnemonic(boton->text());
    if (!letra.isEmpty() && letra[0].key() == tecla) botones << boton;
  }
  return botones;
}

// Alt+letter while the keyboard is in the active working window: the
// letters of that window's own buttons come before the menu bar's, as on the
// platform the windows were designed for ("&Aceptar" against
// "&Almacenamiento"). The letter presses its button, which takes the focus
// first as under a click; when several buttons share it, the focus moves to
// the next of them. A letter no button of the window has is left to the menu
// bar.
class FiltroLetrasHija : public QObject {
 public:
  explicit FiltroLetrasHija(FrmMdi* mdi) : QObject(mdi), mdi_(mdi) {}

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    auto* receptor = qobject_cast<QWidget*>(objeto);
    QMdiSubWindow* hija = mdi_->Area->activeSubWindow();
    if (!receptor || !hija || !hija->widget() || !hija->widget()->isAncestorOf(receptor)) return false;
    const QList<QAbstractButton*> botones = BotonesDeLetra(hija->widget(), tecla->key());
    if (botones.isEmpty()) return false;
    // The override keeps the key from the menu bar's shortcut; the press
    // that follows it acts.
    evento->accept();
    if (tipo == QEvent::KeyPress) Presionar(botones);
    return true;
  }

 private:
  static void Presionar(const QList<QAbstractButton*>& botones) {
    if (botones.size() > 1) {
      const qsizetype actual = botones.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
      botones.at((actual + 1) % botones.size())->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    QPointer<QAbstractButton> boton = botones.first();
    if (boton->focusPolicy() & Qt::ClickFocus) boton->setFocus(Qt::ShortcutFocusReason);
    // Leaving the field may have run a check that changed the window.
    if (boton && boton->isVisible() && boton->isEnabled()) boton->click();
  }

  FrmMdi* mdi_;
};

// Runs a statement block with a flag raised, so that the resize rule does
// not run again inside itself.
struct Bandera {
  bool& b;
  explicit Bandera(bool& bandera) : b(bandera) { b = true; }
  ~Bandera() { b = false; }
};

}  // namespace

// ---- Key strip ------------------------------------------------------------

TiraTeclas::TiraTeclas(QWidget* padre) : QWidget(padre) {
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(1);
}

void TiraTeclas::keyPressEvent(QKeyEvent* evento) {
  const int codigo = CodigoTeclaVirtual(evento->key());
  if (codigo == 0) {
    QWidget::keyPressEvent(evento);
    return;
  }
  evento->accept();
  emit TeclaPulsada(codigo, MascaraModificadores(evento->modifiers()));
}

// ---- The frame ------------------------------------------------------------------

FrmMdi* FrmMdi::Instancia() {
  if (!gInstancia) gInstancia = new FrmMdi;
  return gInstancia;
}

FrmMdi* FrmMdi::Existente() { return gInstancia; }

FrmMdi::FrmMdi() {
  setObjectName(QStringLiteral("FrmMdi"));
  setWindowTitle(QStringLiteral("TALVO"));

  auto* centro = new QWidget(this);
  auto* capas = new QVBoxLayout(centro);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  auto* tira = new TiraTeclas(centro);
  tira->setObjectName(QStringLiteral("PicSho"));
  PicSho = tira;
  Area = new QMdiArea(centro);
  Area->setObjectName(QStringLiteral("Area"));
  // A child larger than the work area (a small screen) is reached by
  // scrolling.
  Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  capas->addWidget(PicSho);
  capas->addWidget(Area, 1);
  setCentralWidget(centro);

  CrearMenus();
  AplicarEstiloMenus();

  connect(tira, &TiraTeclas::TeclaPulsada, this, &FrmMdi::PicSho_KeyDown);
  Area->viewport()->installEventFilter(this);
  qApp->installEventFilter(new FiltroLetrasHija(this));

  FijarVentanaPrincipal(this);
  FijarLectorEstadoVentana([this] { return WindowState(); });
  FijarPresentacionVentanas([this](QWidget* ventana) { PresentarVentana(ventana); });
  RegistrarVentanasSistema();
  FijarTamanoExterior(this, TamanoNormal());
}

FrmMdi::~FrmMdi() {
  // The child windows outlive this body (the base class deletes them) and
  // change state as they go: nothing of theirs may reach this window then.
  for (QMdiSubWindow* hija : Area->subWindowList()) disconnect(hija, nullptr, this, nullptr);
  FijarVentanaPrincipal(nullptr);
  FijarLectorEstadoVentana({});
  FijarPresentacionVentanas({});
}

int FrmMdi::WindowState() const {
  if (isMinimized()) return 1;
  if (isMaximized()) return 2;
  return 0;
}

QSize FrmMdi::TamanoNormal() {
  return WindowsReciente ? QSize(Pixeles(15450), Pixeles(10350)) : QSize(Pixeles(15330), Pixeles(10280));
}

QSize FrmMdi::TamanoHija() { return QSize(Pixeles(15300), Pixeles(9890)); }

QAction* FrmMdi::Accion(const QString& nombre) const { return acciones_.value(nombre); }

QMenu* FrmMdi::Menu(const QString& nombre) const { return menus_.value(nombre); }

// ---- Menus ------------------------------------------------------------------------

void FrmMdi::CrearMenus() {
  // The menu open at each level while the table is walked.
  std::array<QMenu*, 4> abiertos{};
  for (const EntradaMenu& e : EntradasMenu()) {
    const QString nombre = QString::fromUtf8(e.nombre);
    const QString titulo = QString::fromUtf8(e.titulo);
    QAction* accion = nullptr;
    if (EsSubmenu(e)) {
      QMenu* menu = e.nivel == 0 ? menuBar()->addMenu(titulo) : abiertos[e.nivel - 1]->addMenu(titulo);
      menu->setObjectName(nombre);
      menus_.insert(nombre, menu);
      abiertos[e.nivel] = menu;
      accion = menu->menuAction();
    } else if (EsSeparador(e)) {
      accion = abiertos[e.nivel - 1]->addSeparator();
    } else {
      accion = e.nivel == 0 ? menuBar()->addAction(titulo) : abiertos[e.nivel - 1]->addAction(titulo);
      if (*e.atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
      if (nombre == QLatin1String("MnuAyuAyu")) {
        connect(accion, &QAction::triggered, this, &FrmMdi::MnuAyuAyu_Click);
      } else if (nombre == QLatin1String("MnuSal")) {
        connect(accion, &QAction::triggered, this, &FrmMdi::MnuSal_Click);
      } else {
        connect(accion, &QAction::triggered, this, [this, nombre] { EjecutarEntrada(nombre); });
      }
    }
    accion->setObjectName(nombre);
    acciones_.insert(nombre, accion);
  }
}

void FrmMdi::AplicarEstiloMenus() {
  // The same look as the popup menus, from the one shared style sheet.
  ::AplicarEstiloMenus(this);
}

// ---- Profiles ---------------------------------------------------------------------

void FrmMdi::Bloqueado() { AplicarPerfil(Perfil::Bloqueado); }
void FrmMdi::Actualizacion() { AplicarPerfil(Perfil::Actualizacion); }
void FrmMdi::Primera() { AplicarPerfil(Perfil::Primera); }
void FrmMdi::Segunda() { AplicarPerfil(Perfil::Segunda); }
void FrmMdi::Tercera() { AplicarPerfil(Perfil::Tercera); }
void FrmMdi::Cuarta() { AplicarPerfil(Perfil::Cuarta); }
void FrmMdi::Quinta() { AplicarPerfil(Perfil::Quinta); }
void FrmMdi::Sexta() { AplicarPerfil(Perfil::Sexta); }
void FrmMdi::Septima() { AplicarPerfil(Perfil::Septima); }
void FrmMdi::Octava() { AplicarPerfil(Perfil::Octava); }
void FrmMdi::Novena() { AplicarPerfil(Perfil::Novena); }
void FrmMdi::Decima() { AplicarPerfil(Perfil::Decima); }
void FrmMdi::Decimaprimera() { AplicarPerfil(Perfil::Decimaprimera); }
void FrmMdi::Decimasegunda() { AplicarPerfil(Perfil::Decimasegunda); }

void FrmMdi::AplicarPerfil(Perfil perfil) {
  DatosPerfil datos;
  datos.usuario = NombreUsuario;
  datos.financiamientoS = FinanciamientoS;
  datos.financiamientoP = FinanciamientoP;
  datos.financiamientoV = FinanciamientoV;
  datos.gestion = GestionActual;
  datos.consumoDirecto = OpcionesEstablecimiento[4] == 1;
  datos.existeProgramaServicios = ExisteProgramaServicios;

  setWindowTitle(TituloVentanaPerfil(perfil, datos));
  const QHash<QString, bool> estados = EstadosPerfil(perfil, datos);
  for (auto it = estados.cbegin(); it != estados.cend(); ++it) Habilitar(it.key(), it.value());
  ActualizarTitulosMenu(datos);
}

void FrmMdi::ActualizarTitulosMenu(const DatosPerfil& datos) {
  const QHash<QString, QString> titulos = TitulosPerfil(datos);
  for (auto it = titulos.cbegin(); it != titulos.cend(); ++it) {
    if (QAction* accion = acciones_.value(it.key())) accion->setText(it.value());
  }
  for (const QString& nombre : EntradasProgramaServicios()) {
    if (QAction* accion = acciones_.value(nombre)) accion->setVisible(datos.existeProgramaServicios);
  }
}

void FrmMdi::Habilitar(const QString& nombre, bool habilitada) {
  QAction* accion = acciones_.value(nombre);
  if (!accion) return;
  accion->setEnabled(habilitada);
  accion->setProperty("habilitada", habilitada);
}

bool FrmMdi::Habilitada(const QString& nombre) const {
  const QAction* accion = acciones_.value(nombre);
  if (!accion) return false;
  const QVariant fijada = accion->property("habilitada");
  return fijada.isValid() ? fijada.toBool() : accion->isEnabled();
}

void FrmMdi::Desactivar() {
  setWindowTitle(QStringLiteral("TALVO"));
  for (const QString& nombre : MenusSuperiores()) Habilitar(nombre, false);
}

void FrmMdi::DesactivarEnVentanaNormal() {
  if (WindowState() == 0) Desactivar();
}

// ---- Command entries ------------------------------------------------------------------

void FrmMdi::EjecutarEntrada(const QString& nombre) {
  const EntradaMenu* entrada = BuscarEntradaMenu(nombre);
  if (!entrada || !*entrada->clave) return;
  const QString clave = QString::fromUtf8(entrada->clave);
  // A key whose window is not part of the system yet only warns: the top
  // menus are then left alone, since no window would come to give them back.
  const bool existe = VentanaRegistrada(clave) || VentanaAbierta(clave);
  const bool desactivado = existe && WindowState() == 0;
  if (existe) DesactivarEnVentanaNormal();
  OpcionActual = clave;
  QWidget* ventana = AbrirVentana(clave);
  if (desactivado && !ventana) AplicarPerfilMenu();
  // A window already open in the work area comes to the front there.
  if (ventana) {
    for (QMdiSubWindow* hija : Area->subWindowList()) {
      if (hija->widget() == ventana) Area->setActiveSubWindow(hija);
    }
  }
}

void FrmMdi::PresentarVentana(QWidget* ventana) {
  // A window of its own (the help) stays outside the work area.
  if (ventana->property("ventanaPropia").toBool()) {
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    return;
  }
  QMdiSubWindow* hija = Area->addSubWindow(ventana);
  hija->setAttribute(Qt::WA_DeleteOnClose);
  // A child maximised by the user inside a maximised frame returns to its
  // normal size.
  connect(hija, &QMdiSubWindow::windowStateChanged, this, [this, hija](Qt::WindowStates, Qt::WindowStates nuevo) {
    if (WindowState() == 2 && (nuevo & Qt::WindowMaximized)) AjustarHijaEnMaximizada(hija);
  });
  if (WindowState() == 2) {
    hija->show();
    AjustarHijaEnMaximizada(hija);
  } else {
    // At normal size the one working window fills the frame.
    hija->showMaximized();
  }
  Area->setActiveSubWindow(hija);
}

void FrmMdi::AjustarHijaEnMaximizada(QMdiSubWindow* hija) {
  if (hija->isMaximized() || hija->isMinimized()) hija->showNormal();
  const QWidget* ventana = hija->widget();
  if (ventana && ventana->minimumSize() == ventana->maximumSize()) {
    // A window of fixed size keeps all of it: its frame goes around it.
    hija->resize(hija->sizeHint().expandedTo(hija->minimumSizeHint()));
  } else {
    const QSize tamano = TamanoHija();
    hija->resize(hija->width(), tamano.height());
    hija->resize(tamano.width(), hija->height());
  }
  // The area places a new child by its size before this one is given, so
  // the frame is brought wholly inside the work area (from its top left
  // corner when the area is smaller, the scroll bars reaching the rest).
  const QSize area = Area->viewport()->size();
  const int x = std::clamp(hija->x(), 0, std::max(0, area.width() - hija->width()));
  const int y = std::clamp(hija->y(), 0, std::max(0, area.height() - hija->height()));
  hija->move(x, y);
}

// ---- Resize rule, close refusal, background menu ---------------------------------------------

void FrmMdi::resizeEvent(QResizeEvent* evento) {
  QMainWindow::resizeEvent(evento);
  ReglaTamano();
}

void FrmMdi::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  if (evento->type() == QEvent::WindowStateChange) ReglaTamano();
}

void FrmMdi::showEvent(QShowEvent* evento) {
  if (!centrada_) {
    centrada_ = true;
    if (QScreen* pantalla = screen()) {
      const QRect zona = pantalla->availableGeometry();
      move(zona.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
  }
  QMainWindow::showEvent(evento);
}

void FrmMdi::ReglaTamano() {
  if (enRegla_) return;
  Bandera bandera(enRegla_);
  // With no child at all, the frame itself counts as the active window.
  QMdiSubWindow* hija = Area->currentSubWindow();
  switch (WindowState()) {
    case 0:
      CargarFondo(QStringLiteral("Mdi.jpg"));
      if (!hija) {
        AplicarPerfilMenu();
      } else {
        hija->showMaximized();
        Desactivar();
      }
      break;
    case 2:
      CargarFondo(QStringLiteral("MdiMax.jpg"));
      if (hija) AjustarHijaEnMaximizada(hija);
      AplicarPerfilMenu();
      break;
    default:
      break;
  }
  // At normal size the frame keeps its fixed size: a drag of its border
  // snaps back.
  if (WindowState() == 0) FijarTamanoExterior(this, TamanoNormal());
}

void FrmMdi::CargarFondo(const QString& archivo) {
  fondo_ = archivo;
  // A missing picture keeps the one shown before (or the workspace colour).
  const QPixmap imagen(QStringLiteral(":/recursos/Imagenes/") + archivo);
  if (!imagen.isNull()) Area->setBackground(imagen);
}

void FrmMdi::closeEvent(QCloseEvent* evento) {
  // The frame is never closed: the program ends only through "Sali&r" or
  // Ctrl+Shift+Delete, which end it at once.
  evento->ignore();
}

bool FrmMdi::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Area->viewport() && evento->type() == QEvent::MouseButtonPress) {
    auto* raton = static_cast<QMouseEvent*>(evento);
    if (raton->buttons() & Qt::RightButton) {
      MostrarMenuFondo(raton->globalPosition().toPoint());
      return true;
    }
  }
  return QMainWindow::eventFilter(objeto, evento);
}

void FrmMdi::MostrarMenuFondo(const QPoint& posicion) {
  // Context "Fondo", the database open while the menu is up, the popup
  // window unloaded and the connection closed afterwards.
  FrmOtrMnuVar::MostrarMenuEstado(posicion);
}

// ---- Help and exit -------------------------------------------------------------------

void FrmMdi::MnuAyuAyu_Click() { FrmAyuMod::Mostrar(); }

void FrmMdi::MnuSal_Click() {
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea salir?"), QStringLiteral("Que"))) return;
  RespaldarBase();
  plataforma::TerminarPrograma();
}

bool FrmMdi::RespaldarBase() {
  QCoreApplication::processEvents();
  // The copy is taken with the database closed, so that it is consistent.
  if (ConexionActiva.isValid() && ConexionActiva.isOpen()) {
    ConexionActiva.close();
    ServidorActual = QStringLiteral("Ninguna");
  }
  QString motivo;
  bool vivaDanada = false;
  ProgresoArchivo progreso(QStringLiteral("Actualizando la copia de respaldo..."));
  const bool respaldada = RespaldarBaseViva(&motivo, &vivaDanada);
  progreso.Terminar();
  if (!respaldada) {
    MostrarError(QStringLiteral("No se pudo actualizar la copia de respaldo de la base de datos.\r\r") + motivo +
                 QStringLiteral(" La copia de respaldo anterior se conservó sin cambios."));
    // The live database found damaged: the restore questions, from the
    // copy kept.
    if (vivaDanada) AtenderDanoBase();
    return false;
  }
  // The copy, equal to the live file, was checked whole: the next start
  // need not read every page again while the file stays as it is now.
  RegistrarCierreLimpio();
  return true;
}

// ---- Key strip ------------------------------------------------------------------------

void FrmMdi::PicSho_KeyDown(int codigo, int mascara) {
  const AccionesTecla acciones = AccionesTeclaTira(codigo, mascara);
  if (acciones.entradaFuncion == QLatin1String("MnuAyuAyu")) {
    MnuAyuAyu_Click();
  } else if (!acciones.entradaFuncion.isEmpty()) {
    EjecutarAtajo(acciones.entradaFuncion);
  } else if (acciones.favorita >= 0) {
    AbrirOpcion(TeclasFavoritas[acciones.favorita]);
  }
  if (acciones.terminarPrograma) plataforma::TerminarPrograma();
  if (!acciones.entradaLetra.isEmpty()) EjecutarAtajo(acciones.entradaLetra);
}

void FrmMdi::AbrirOpcion(const QString& codigo) {
  const QString entrada = EntradaDeFavorito(codigo);
  if (!entrada.isEmpty()) EjecutarAtajo(entrada);
}

bool FrmMdi::EntradaDisponible(const QString& nombre) const {
  const QAction* accion = acciones_.value(nombre);
  return accion && accion->isEnabled() && accion->isVisible();
}

void FrmMdi::EjecutarAtajo(const QString& nombre) {
  // A key opens only what the stage's menu offers.
  if (EntradaDisponible(nombre)) EjecutarEntrada(nombre);
}
