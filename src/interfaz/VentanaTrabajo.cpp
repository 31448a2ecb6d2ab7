#include "interfaz/VentanaTrabajo.h"

#include "interfaz/MenuGrillaTotales.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Grilla.h"

namespace {

bool EsCampo(const QWidget* control) {
  return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
         qobject_cast<const QAbstractSpinBox*>(control);
}

void SeleccionarTodo(QWidget* control) {
  if (auto* caja = qobject_cast<QLineEdit*>(control)) {
    caja->setCursorPosition(0);
    caja->selectAll();
  } else if (qobject_cast<QDateTimeEdit*>(control)) {
    // A date picker selects its first part itself (PrepararSelectorFecha):
    // with all its text selected the first digits typed would be refused.
  } else if (auto* numero = qobject_cast<QAbstractSpinBox*>(control)) {
    numero->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
}

bool EsBoton(const QWidget* control) {
  return qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QCheckBox*>(control);
}

// The look of a control that no longer has the focus: a button back to the
// button face, a yellow field back to white (grey when disabled); any other
// colour (a check's mark) stays.
void QuitarColorFoco(QWidget* control) {
  if (EsBoton(control)) {
    PintarFondo(control, colores::CaraBoton);
  } else if (ColorFondo(control) == colores::Amarillo) {
    PintarFondo(control, control->isEnabled() ? colores::Blanco : colores::SombraBoton);
  }
}

// The mark a refusal left on a field that is still to receive the focus: the
// focus colour gives way to it once.
const char kMarcaPendiente[] = "talvoMarcaPendiente";

class FiltroColorFoco : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut) return false;
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control || (!EsBoton(control) && !EsCampo(control))) return false;
    const bool entra = evento->type() == QEvent::FocusIn;
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (!entra) {
      // A popup (a combo's list, a menu), a message box or another
      // application taking the keyboard for a while does not move the focus
      // away from the control: it keeps its colour until the keyboard comes
      // back to its window, and loses it then if the focus went elsewhere
      // meanwhile (a check that focused another field behind a box).
      if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) {
        VigilarRegreso(control);
      } else {
        control->setProperty(kMarcaPendiente, QVariant());
        QuitarColorFoco(control);
      }
      return false;
    }
    disconnect(regreso_);
    if (EsBoton(control)) {
      PintarFondo(control, colores::Amarillo);
      return false;
    }
    const QVariant marca = control->property(kMarcaPendiente);
    control->setProperty(kMarcaPendiente, QVariant());
    PintarFondo(control, marca.isValid() ? ColorVb(marca.toLongLong()) : colores::Amarillo);
    if (motivo == Qt::PopupFocusReason) return false;
    SeleccionarTodo(control);
    // A mouse click places the cursor after the focus arrives.
    QTimer::singleShot(0, control, [control] {
      if (control->hasFocus()) SeleccionarTodo(control);
    });
    return false;
  }

 private:
  // Waits for the focus to come back into the control's window; when it
  // lands on another control, this one takes its colour off.
  void VigilarRegreso(QWidget* control) {
    disconnect(regreso_);
    regreso_ = connect(qApp, &QApplication::focusChanged, this, [this, control](QWidget*, QWidget* ahora) {
      if (!ahora || ahora->window() != control->window()) return;
      disconnect(regreso_);
      if (ahora != control) QuitarColorFoco(control);
    });
  }

  QMetaObject::Connection regreso_;
};

class FiltroMenuGrilla : public QObject {
 public:
  FiltroMenuGrilla(Grilla* grilla, bool leyendaTotales)
      : QObject(grilla), grilla_(grilla), leyendaTotales_(leyendaTotales) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::ContextMenu) return false;
    TextosMenu.fill(QString());
    TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Rows() - 1);
    TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Cols() - 1);
    if (leyendaTotales_) {
      TextosMenu[3] = QStringLiteral("UnColor");
      TextosMenu[4] = QStringLiteral("Azul: (Totales)");
    }
    TextosMenu[10] = QStringLiteral("Exportar");
    FrmOtrMnuVar::MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
  }

 private:
  Grilla* grilla_;
  bool leyendaTotales_;
};

// The keys that act on a grid's line: Enter, Delete, Insert, Backspace and
// those that type (space, letters, digits, signs).
bool EsTeclaDeLinea(int tecla) {
  switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Backspace:
      return true;
    default:
      return tecla >= Qt::Key_Space && tecla <= Qt::Key_ydiaeresis;
  }
}

// The guard of a lines grid (ProtegerGrillaBloqueada): while the window is
// locked, the grid and its cells area drop the keys that act on a line and
// the left button, before any reaction of the window sees them.
class GuardaGrillaBloqueada : public QObject {
 public:
  GuardaGrillaBloqueada(const VentanaTrabajo* ventana, Grilla* grilla) : QObject(grilla), ventana_(ventana) {}

  // On the grid and its cells area; put first again among their filters
  // when already there.
  void Instalar() {
    auto* grilla = static_cast<Grilla*>(parent());
    grilla->installEventFilter(this);
    grilla->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* evento) override {
    if (!ventana_->VentanaBloqueada) return false;
    switch (evento->type()) {
      case QEvent::KeyPress:
        return EsTeclaDeLinea(static_cast<QKeyEvent*>(evento)->key());
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
      default:
        return false;
    }
  }

 private:
  const VentanaTrabajo* ventana_;
};

}  // namespace

void AplicarAspectoCampos(const QList<QWidget*>& campos, AspectoCampo aspecto) {
  for (QWidget* campo : campos) {
    if (!campo) continue;
    campo->setEnabled(aspecto == AspectoCampo::Edicion);
    if (qobject_cast<Grilla*>(campo)) continue;
    switch (aspecto) {
      case AspectoCampo::Bloqueado:
        PintarFondo(campo, colores::SombraBoton);
        break;
      case AspectoCampo::Edicion:
        PintarFondo(campo, colores::Blanco);
        break;
      case AspectoCampo::Guardado:
        PintarFondo(campo, colores::Cian);
        break;
    }
  }
}

void InstalarColorFoco(QWidget* control) {
  if (control) control->installEventFilter(new FiltroColorFoco(control));
}

bool RechazarCampo(QWidget* campo, const QString& mensaje, ColorVb color) {
  if (campo) {
    // The mark is on the screen before the box: while the user reads the
    // warning, the field it speaks of is already marked.
    PintarFondo(campo, color);
    if (campo->isVisible()) campo->repaint();
  }
  if (!mensaje.isEmpty()) MostrarAdvertencia(mensaje);
  if (campo && campo->isEnabled()) {
    // The focus colour must not turn a red mark back to yellow, whether the
    // focus arrives now or once the window has the keyboard back from the
    // box.
    if (color != colores::Amarillo) campo->setProperty(kMarcaPendiente, qlonglong(color));
    campo->setFocus(Qt::OtherFocusReason);
    if (campo->hasFocus()) {
      campo->setProperty(kMarcaPendiente, QVariant());
      PintarFondo(campo, color);
    }
  }
  return true;
}

VentanaTrabajo::VentanaTrabajo(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_DeleteOnClose);
  OpcionVentana = OpcionActual;
}

VentanaTrabajo::~VentanaTrabajo() {
  for (const QPointer<QObject>& guarda : guardasGrilla_) delete guarda.data();
}

void VentanaTrabajo::InstalarColoresFocoHijos(const QList<QWidget*>& sinColor) {
  for (QWidget* hijo : findChildren<QWidget*>()) {
    if ((EsCampo(hijo) || EsBoton(hijo)) && !sinColor.contains(hijo)) InstalarColorFoco(hijo);
  }
}

namespace {

void InstalarFiltroMenuGrilla(Grilla* grilla, bool leyendaTotales) {
  if (!grilla) return;
  auto* filtro = new FiltroMenuGrilla(grilla, leyendaTotales);
  grilla->installEventFilter(filtro);
  if (grilla->viewport()) grilla->viewport()->installEventFilter(filtro);
}

}  // namespace

void VentanaTrabajo::InstalarMenuGrilla(Grilla* grilla) { InstalarFiltroMenuGrilla(grilla, false); }

void InstalarMenuGrillaTotales(Grilla* grilla) { InstalarFiltroMenuGrilla(grilla, true); }

void VentanaTrabajo::InstalarAyudaCeldas(Grilla* grilla) {
  if (!grilla || !grilla->viewport()) return;
  // The text of the data cell under the pointer.
  InstalarAyudaGrilla(grilla, [grilla](int fila, int columna) {
    return fila >= grilla->FixedRows() && columna >= 0 ? grilla->TextMatrix(fila, columna) : QString();
  });
}

void VentanaTrabajo::CerrarVentana() {
  if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    marco->close();
    return;
  }
  close();
}

void VentanaTrabajo::TraerAlFrente() {
  if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
  }
  show();
  raise();
  activateWindow();
  TomarTeclado();
}

void VentanaTrabajo::TomarTeclado() {
  // A locked window's grid takes no edit and shows no focus mark: the
  // keyboard goes on to the first control the user can act with.
  const auto grillaBloqueada = [this](const QWidget* w) { return VentanaBloqueada && qobject_cast<const Grilla*>(w); };
  const QWidget* foco = QApplication::focusWidget();
  if (foco && isAncestorOf(foco) && !grillaBloqueada(foco)) return;
  const auto puede = [this, &grillaBloqueada](QWidget* w) {
    return w && w != this && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !grillaBloqueada(w);
  };
  QWidget* elegido = focusWidget();
  if (!puede(elegido)) {
    elegido = nullptr;
    // The focus chain runs through every widget of the program: at most as
    // many steps as the window has children.
    const qsizetype pasos = findChildren<QWidget*>().size();
    QWidget* w = nextInFocusChain();
    for (qsizetype i = 0; i < pasos && w && w != this; ++i, w = w->nextInFocusChain()) {
      if (puede(w)) {
        elegido = w;
        break;
      }
    }
  }
  if (elegido) elegido->setFocus(Qt::TabFocusReason);
}

void VentanaTrabajo::ProtegerGrillaBloqueada(Grilla* grilla) {
  if (!grilla) return;
  auto* guarda = new GuardaGrillaBloqueada(this, grilla);
  guarda->Instalar();
  guardasGrilla_ << guarda;
}

void VentanaTrabajo::CerrarConPerfilMenu() {
  AplicarPerfilMenu();
  CerrarVentana();
}

void VentanaTrabajo::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::RightButton) {
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(evento);
}

void VentanaTrabajo::closeEvent(QCloseEvent* evento) {
  QWidget::closeEvent(evento);
  if (evento->isAccepted()) DevolverFocoPrincipal();
}

void VentanaTrabajo::showEvent(QShowEvent* evento) {
  // A working window opens at normal size even when the main window is
  // maximised.
  if (EstadoVentanaPrincipal() == 2 && isMaximized()) showNormal();
  QWidget::showEvent(evento);
  if (!mostrada_) {
    mostrada_ = true;
    // The reactions wired on a lines grid after its guard come after it.
    for (const QPointer<QObject>& guarda : guardasGrilla_) {
      if (guarda) static_cast<GuardaGrillaBloqueada*>(guarda.data())->Instalar();
    }
    // Now: the frame in the work area, as it shows, gives the focus to the
    // first control of the chain, whatever it is; and once the frame is
    // shown and active too.
    TomarTeclado();
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) TomarTeclado();
    });
  }
}

VentanaOcupada::VentanaOcupada(QWidget* ventana) : ventana_(ventana) {
  ventana_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

VentanaOcupada::~VentanaOcupada() { Terminar(); }

void VentanaOcupada::Terminar() {
  if (!activa_) return;
  activa_ = false;
  QApplication::restoreOverrideCursor();
  ventana_->setEnabled(true);
}
