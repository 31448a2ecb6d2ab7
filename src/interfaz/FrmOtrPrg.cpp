#include "interfaz/FrmOtrPrg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "datos/AvisoAvance.h"
#include "datos/EsperaVisible.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"

namespace {

// The designed interval of the timer (ms), kept by static showings.
constexpr int kIntervaloDisenado = 30;
// The client area: 3285 × 825 twips.
constexpr int kAncho = 219;
constexpr int kAlto = 55;
// Colours of the labels.
constexpr ColorVb kGrisBarra = 8421504;
constexpr ColorVb kAzulMarino = 8388608;
constexpr ColorVb kAzulOscuro = 4194304;

QLabel* NuevaEtiqueta(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar,
                      ColorVb colorTexto) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setObjectName(QLatin1String(nombre));
  etiqueta->setGeometry(lugar);
  QPalette paleta = etiqueta->palette();
  paleta.setColor(QPalette::WindowText, ColorDesdeVb(colorTexto));
  etiqueta->setPalette(paleta);
  return etiqueta;
}

QPointer<FrmOtrPrg>& Unica() {
  static QPointer<FrmOtrPrg> ventana;
  return ventana;
}

// The ProgresoArchivo objects alive: the task and its parts.
int& Retenciones() {
  static int retenciones = 0;
  return retenciones;
}

// What a held window does at a notice of its task: one step, then the
// events that wait are handled (paint, the desktop's questions, timers);
// those of the keyboard and the mouse are dropped (EntradaRetenida).
void AvisoRetenida() {
  FrmOtrPrg::Instancia().Paso();
  QCoreApplication::processEvents();
}

// What the user types, clicks or drops, in every form Qt hands it to a
// window.
bool EsEntradaUsuario(QEvent::Type tipo) {
  switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The window an event's receiver belongs to: a widget's window, a native
// window, or the window of the widget that owns a shortcut.
const QObject* VentanaReceptora(const QObject* objeto) {
  for (; objeto; objeto = objeto->parent()) {
    if (objeto->isWidgetType()) return static_cast<const QWidget*>(objeto)->window();
    if (objeto->isWindowType()) return objeto;
  }
  return nullptr;
}

}  // namespace

// While the progress window is up, what the user types or clicks reaches no
// window of the program (shortcuts and Alt keys included, which Qt would
// hand the active window even past a modal one): it is dropped, not kept for
// later, so that no other work starts in the middle of the task nor once it
// is over. Only a box or a menu raised over the progress window (modal, or a
// popup, shown after it) still takes its answer: a modal window already up
// when the task started (a pick list or a dialog the task was started from)
// is under the progress window like any other and takes nothing, although
// Qt names it the active modal window.
class EntradaRetenida : public QObject {
 public:
  using QObject::QObject;

  // The windows shown now are those under the progress window about to
  // come up.
  void TomarVentanasDebajo() {
    debajo_.clear();
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
      if (ventana != parent() && ventana->isVisible()) debajo_.append(ventana);
    }
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (!EsEntradaUsuario(evento->type())) return false;
    const QObject* ventana = VentanaReceptora(objeto);
    for (const QWidget* encima : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
      if (encima && encima != parent() && encima->isVisible() && !debajo_.contains(encima) &&
          (ventana == encima || ventana == encima->windowHandle()))
        return false;
    }
    return true;
  }

 private:
  // Guarded: a window deleted during the task leaves no address behind for
  // a box made later to be taken for it.
  QList<QPointer<QWidget>> debajo_;
};

namespace {

// A wait of the data layer on the outside (EsperaVisible.h) shows this
// window, held and captioned for the wait, as a long task does; in every
// program that has the window, from its start.
[[maybe_unused]] const bool kEsperasConVentana = [] {
  FijarPresentacionEspera([](const QString& titulo) -> std::function<void()> {
    auto progreso = std::make_shared<ProgresoArchivo>(titulo);
    return [progreso] { progreso->Terminar(); };
  });
  return true;
}();

}  // namespace

FrmOtrPrg::FrmOtrPrg(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), entrada_(new EntradaRetenida(this)) {
  setObjectName(QStringLiteral("FrmOtrPrg"));
  setWindowTitle(QStringLiteral("Cargando..."));
  setFixedSize(kAncho, kAlto);
  QFont fuente = font();
  fuente.setPointSizeF(8);
  setFont(fuente);

  TmrPrg = new QTimer(this);
  TmrPrg->setObjectName(QStringLiteral("TmrPrg"));
  TmrPrg->setInterval(kIntervaloDisenado);
  connect(TmrPrg, &QTimer::timeout, this, &FrmOtrPrg::TmrPrg_Timer);

  // Positions from twips (15 to a pixel).
  LblPrg = NuevaEtiqueta(this, "LblPrg", QString(), QRect(9, 9, 201, 14), colores::Blanco);
  LblPrg->setAutoFillBackground(true);
  {
    QPalette paleta = LblPrg->palette();
    paleta.setColor(QPalette::Window, ColorDesdeVb(kGrisBarra));
    LblPrg->setPalette(paleta);
  }
  LblCar = NuevaEtiqueta(this, "LblCar", QStringLiteral("Cargado: "), QRect(13, 33, 49, 17), kAzulMarino);
  LblNro = NuevaEtiqueta(this, "LblNro", QStringLiteral("0"), QRect(53, 34, 24, 17), kAzulMarino);
  LblNro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4 = NuevaEtiqueta(this, "Label4", QStringLiteral("%"), QRect(79, 34, 17, 17), kAzulOscuro);
}

FrmOtrPrg& FrmOtrPrg::Instancia() {
  if (!Unica()) {
    Unica() = new FrmOtrPrg;
    qAddPostRoutine([] { delete Unica().data(); });
  }
  return *Unica();
}

int FrmOtrPrg::IntervaloProgreso(int maximo) {
  if (maximo <= 50) return 5;
  // Up to 1000 in bands of 50, up to 1600 in bands of 100: a tenth of the
  // band's upper bound.
  if (maximo <= 1000) return (maximo + 49) / 50 * 5;
  if (maximo <= 1600) return (maximo + 99) / 100 * 10;
  return 200;
}

void FrmOtrPrg::setVisible(bool visible) {
  if (visible && !isVisible()) {
    entrada_->TomarVentanasDebajo();
    qApp->installEventFilter(entrada_);
    Acompanar();
    Cargar();
  }
  QDialog::setVisible(visible);
  if (!visible) qApp->removeEventFilter(entrada_);
}

void FrmOtrPrg::DescartarEntrada() {
  // Handled while the window is up: the filter drops what the user did.
  if (isVisible()) QCoreApplication::processEvents();
}

QWidget* FrmOtrPrg::VentanaDeLaTarea() {
  QWidget* ventana = plataforma::VentanaDelUsuario();
  while (ventana && (ventana == Unica().data() || !ventana->isVisible())) {
    QWidget* padre = ventana->parentWidget();
    ventana = padre ? padre->window() : nullptr;
  }
  // None: the window of the last showing, while it is shown (the progress
  // window itself was left active by a platform that activates every window
  // it shows).
  if (!ventana && Unica() && Unica()->dueno_ && Unica()->dueno_->isVisible()) ventana = Unica()->dueno_;
  return ventana;
}

void FrmOtrPrg::Acompanar() {
  dueno_ = VentanaDeLaTarea();
  // A window of the program's own is shown, so it has its native window.
  QWindow* padre = dueno_ ? dueno_->windowHandle() : nullptr;
  // The transient parent is handed to the window manager when the window
  // is mapped, so it is set before each showing.
  winId();
  windowHandle()->setTransientParent(padre);
}

void FrmOtrPrg::Cargar() {
  Titular();
  LblPrg->setText(ProgresoDetalle);
  LblNro->setText(QString::number(ProgresoValor));
  TmrPrg->setInterval(kIntervaloDisenado);
  if (ProgresoMaximo == 1) {
    AvanzarProgreso();
  } else {
    TmrPrg->setInterval(IntervaloProgreso(ProgresoMaximo));
  }
  TmrPrg->start();
}

void FrmOtrPrg::Titular() {
  setWindowTitle(ProgresoTitulo);
  // A caption longer than the designed width leaves (a long file task says
  // what it does there) widens the window so that the title bar shows it
  // whole. The window manager draws the caption in a font of its own,
  // usually wider and spaced: half as wide again as the program's bold
  // font, and about kMargenTitulo pixels for the icon, the buttons and the
  // margins beside it.
  constexpr int kMargenTitulo = 110;
  QFont titulo = QApplication::font();
  titulo.setBold(true);
  const int ancho = std::max(kAncho, QFontMetrics(titulo).horizontalAdvance(ProgresoTitulo) * 3 / 2 + kMargenTitulo);
  setFixedSize(ancho, kAlto);
  LblPrg->setGeometry(9, 9, ancho - (kAncho - 201), 14);
  if (!parentWidget()) {
    if (QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
  }
}

void FrmOtrPrg::AvanzarProgreso() {
  ProgresoDetalle = QStringLiteral("|") + ProgresoDetalle;
  LblPrg->setText(ProgresoDetalle);
  ++ProgresoValor;
  LblNro->setText(QString::number(ProgresoValor));
}

void FrmOtrPrg::Paso() {
  if (ProgresoValor >= 99) {
    ProgresoDetalle.clear();
    ProgresoValor = 0;
  }
  AvanzarProgreso();
  repaint();
}

void FrmOtrPrg::TmrPrg_Timer() {
  ++ticks_;
  // The close tick, or one already passed (a close tick of 0 included).
  if (ticks_ >= ProgresoCierre) {
    TmrPrg->stop();
    ticks_ = 0;
    Cerrar();
    if (ProgresoValor >= 100) {
      ProgresoDetalle.clear();
      ProgresoValor = 0;
      ProgresoCierre = 0;
    }
    return;
  }
  if (ProgresoValor < 100) AvanzarProgreso();
}

void FrmOtrPrg::Cerrar() {
  // Closing ends the window's timer with it.
  TmrPrg->stop();
  if (pausa_) pausa_->quit();
  // A task holds the window up until its end.
  if (Retenida()) return;
  if (isVisible()) done(QDialog::Rejected);
}

bool FrmOtrPrg::Retenida() { return Retenciones() > 0; }

void FrmOtrPrg::AnimarRetenida() {
  Titular();
  TmrPrg->setInterval(IntervaloProgreso(ProgresoMaximo));
  QEventLoop pausa;
  pausa_ = &pausa;
  TmrPrg->start();
  // As a modal showing: only this window's timer and paint run; what the
  // user does is dropped.
  pausa.exec();
  pausa_ = nullptr;
}

void FrmOtrPrg::keyPressEvent(QKeyEvent* evento) {
  // The window is not closed from the keyboard: the task closes it.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void FrmOtrPrg::closeEvent(QCloseEvent* evento) {
  // Nor by the desktop's close request, nor while a task holds it: the task
  // closes it.
  if (evento->spontaneous() || Retenida()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

void FrmOtrPrg::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  PintarDegradadoVentana(pintor, rect());
  pintor.setPen(QColor(128, 128, 128));
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmOtrPrg::Pausar(int maximo, int cierre) {
  FrmOtrPrg& progreso = Instancia();
  progreso.Cerrar();
  ProgresoMaximo = maximo;
  ProgresoCierre = cierre;
  if (Retenida()) {
    // Held: the pause runs in the window as it stands, which then takes the
    // one step of its static form.
    progreso.AnimarRetenida();
    ProgresoMaximo = 1;
    progreso.AvanzarProgreso();
    progreso.repaint();
    return;
  }
  progreso.exec();
  ProgresoMaximo = 1;
  progreso.show();
}

ProgresoArchivo::ProgresoArchivo(const QString& titulo) : activa_(FrmOtrPrg::VentanaDeLaTarea()) {
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  if (FrmOtrPrg::Retenida()) {
    // A part of the task under way: the window stays, captioned for it.
    ++Retenciones();
    tituloAnterior_ = ProgresoTitulo;
    ProgresoTitulo = titulo;
    progreso.Titular();
    progreso.repaint();
    return;
  }
  exterior_ = true;
  progreso.Cerrar();
  ProgresoTitulo = titulo;
  ProgresoDetalle.clear();
  ProgresoValor = 0;
  ProgresoMaximo = 1;
  // The window the user works in keeps the focus.
  progreso.setAttribute(Qt::WA_ShowWithoutActivating, true);
  progreso.show();
  ++Retenciones();
  // Its steps come from the task, not from its timer.
  progreso.TmrPrg->stop();
  progreso.repaint();
  FijarAvisoAvance(AvisoRetenida);
}

ProgresoArchivo::~ProgresoArchivo() { Terminar(); }

void ProgresoArchivo::Terminar(bool devolverActivacion) {
  if (!abierto_) return;
  abierto_ = false;
  if (!exterior_) {
    // A part: the task goes on under its own caption (unless it ended first).
    if (Retenciones() <= 1) return;
    --Retenciones();
    ProgresoTitulo = tituloAnterior_;
    FrmOtrPrg::Instancia().Titular();
    FrmOtrPrg::Instancia().repaint();
    return;
  }
  // The task's end closes the window, whatever part was left open; what the
  // user did since its last notice is dropped first.
  FrmOtrPrg::Instancia().DescartarEntrada();
  Retenciones() = 0;
  FijarAvisoAvance({});
  FrmOtrPrg::Instancia().Cerrar();
  FrmOtrPrg::Instancia().setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (devolverActivacion && activa_ && activa_->isVisible()) activa_->activateWindow();
  ProgresoDetalle.clear();
  ProgresoValor = 0;
}
