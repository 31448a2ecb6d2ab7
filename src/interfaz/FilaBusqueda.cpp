/*
 * Builds the search row's controls as children of the window and hands their pointers to the
 * window through the ControlesBusqueda reference. This one object is the event filter that answers
 * their keys. The window's steps come in through buscar, elegirColumna and buscarAlEscribir, and
 * each is checked before it is called, so they may be set after construction. The typed mark
 * BusquedaTecleada lives in the shared struct: keys in the boxes set it here, and marca_ decides
 * whether Enter and text changes may search.
 */
#include "interfaz/FilaBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "datos/GeneralEstado.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Fechas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"

// c_ is a reference, so the window's ControlesBusqueda must stay valid while this object receives
// signals and events.
FilaBusqueda::FilaBusqueda(QWidget* ventana, ControlesBusqueda& controles, const Lugares& lugares, MarcaTecleo marca)
    : QObject(ventana), ventana_(ventana), c_(controles), marca_(marca) {
  c_.CboCol = NuevoCombo(ventana, "CboCol", lugares.columna);
  c_.TxtBus = CajaBusqueda(ventana, "TxtBus", lugares.una);
  c_.TxtBu1 = CajaBusqueda(ventana, "TxtBu1", lugares.tres[0]);
  c_.TxtBu2 = CajaBusqueda(ventana, "TxtBu2", lugares.tres[1]);
  c_.TxtBu3 = CajaBusqueda(ventana, "TxtBu3", lugares.tres[2]);
  // The period's dates take the places of the first two of the three boxes. They stay hidden until
  // Mostrar(Control::Periodo), and they are filtered only for Enter.
  if (lugares.periodo) {
    c_.DtpIni = new QDateEdit(ventana);
    c_.DtpIni->setObjectName(QStringLiteral("DtpIni"));
    c_.DtpIni->setGeometry(lugares.tres[0]);
    c_.DtpFin = new QDateEdit(ventana);
    c_.DtpFin->setObjectName(QStringLiteral("DtpFin"));
    c_.DtpFin->setGeometry(lugares.tres[1]);
    for (QDateEdit* fecha : {c_.DtpIni, c_.DtpFin}) {
      PrepararSelectorFecha(*fecha);
      fecha->hide();
      fecha->installEventFilter(this);
    }
  }
  // With an empty grupo rect CboBus stays nullptr, which is why every later use checks it.
  if (!lugares.grupo.isEmpty()) c_.CboBus = NuevoCombo(ventana, "CboBus", lugares.grupo);
  c_.CmdBuscar = NuevoBoton(ventana, "CmdBuscar", QStringLiteral("?"), lugares.buscar, lugares.ayudaBuscar);
  c_.ChkBus = new QCheckBox(lugares.textoOpcion, ventana);
  c_.ChkBus->setObjectName(QStringLiteral("ChkBus"));
  c_.ChkBus->setGeometry(lugares.opcion);

  connect(c_.CmdBuscar, &QPushButton::clicked, this, [this] {
    if (buscar) buscar();
  });
  // The user's click stores the option; showing it (AplicarOpcionBusqueda)
  // does not.
  connect(c_.ChkBus, &QCheckBox::clicked, this, &FilaBusqueda::GuardarOpcion);
  // A column chosen by the user or by the window; emptying the combo leaves
  // the search controls as they were.
  connect(c_.CboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
    // clear() reports index -1, so emptying the combo does not rerun the window's choice of
    // controls.
    if (indice >= 0 && elegirColumna) elegirColumna();
  });
  const auto alEscribir = [this] {
    // Under a mark rule nothing searches until a key has marked the row. After that, a search runs
    // only while the option is checked, and buscarAlEscribir takes precedence over buscar.
    if (marca_ != MarcaTecleo::Ninguna && !c_.BusquedaTecleada) return;
    if (!c_.ChkBus->isChecked()) return;
    if (buscarAlEscribir)
      buscarAlEscribir();
    else if (buscar)
      buscar();
  };
  // All four boxes are filtered and connected whether shown or hidden, so switching columns with
  // Mostrar needs no rewiring.
  for (QLineEdit* caja : Cajas()) {
    caja->installEventFilter(this);
    // Without the typed mark only the user's own changes search; with it, any
    // change after the user typed.
    if (marca_ == MarcaTecleo::Ninguna)
      connect(caja, &QLineEdit::textEdited, this, alEscribir);
    else
      connect(caja, &QLineEdit::textChanged, this, alEscribir);
  }
  c_.CboCol->installEventFilter(this);
  if (c_.CboBus) c_.CboBus->installEventFilter(this);
}

QList<QLineEdit*> FilaBusqueda::Cajas() const { return {c_.TxtBus, c_.TxtBu1, c_.TxtBu2, c_.TxtBu3}; }

// The dates, the button and the check box are left out, so Colorear and Habilitar never touch
// them.
QList<QWidget*> FilaBusqueda::Entradas() const {
  QList<QWidget*> entradas{c_.CboCol};
  if (c_.CboBus) entradas << c_.CboBus;
  for (QLineEdit* caja : Cajas()) entradas << caja;
  return entradas;
}

void FilaBusqueda::Colorear(ColorVb color) {
  for (QWidget* control : Entradas()) PintarFondo(control, color);
}

void FilaBusqueda::Habilitar(bool habilitar) {
  for (QWidget* control : Entradas()) control->setEnabled(habilitar);
}

void FilaBusqueda::Limpiar() {
  c_.CboCol->clear();
  if (c_.CboBus) c_.CboBus->clear();
  LimpiarCajas();
}

void FilaBusqueda::LimpiarCajas() {
  for (QLineEdit* caja : Cajas()) caja->clear();
}

void FilaBusqueda::Mostrar(Control control) {
  c_.TxtBus->setVisible(control == Control::Una);
  for (QLineEdit* caja : {c_.TxtBu1, c_.TxtBu2, c_.TxtBu3}) caja->setVisible(control == Control::Tres);
  if (c_.CboBus) c_.CboBus->setVisible(control == Control::Grupo);
  for (QDateEdit* fecha : {c_.DtpIni, c_.DtpFin}) {
    if (fecha) fecha->setVisible(control == Control::Periodo);
  }
}

// isVisibleTo(ventana_) asks whether Mostrar left the control shown, so this also works before the
// window itself appears. When no control qualifies, the focus stays where it is.
void FilaBusqueda::Enfocar() {
  if (c_.TxtBus->isVisibleTo(ventana_))
    c_.TxtBus->setFocus();
  else if (c_.TxtBu1->isVisibleTo(ventana_))
    c_.TxtBu1->setFocus();
  else if (c_.CboBus && c_.CboBus->isVisibleTo(ventana_))
    c_.CboBus->setFocus();
  else if (c_.DtpIni && c_.DtpIni->isVisibleTo(ventana_))
    c_.DtpIni->setFocus();
}

void FilaBusqueda::GuardarOpcion() {
  // Before the row has its columns the click stores nothing.
  if (c_.CboCol->count() < 1) return;
  // The option is stored as 1 or 0 along with the button and the single box.
  EnBaseLocal([&] { GuardarOpcionBusqueda(c_.ChkBus->isChecked() ? 1 : 0, c_.CmdBuscar, c_.TxtBus); });
}

bool FilaBusqueda::TeclaCaja(int tecla) {
  if (EsEnter(tecla)) {
    // Under EnterMarca, the first Enter on an unmarked row does not search and only sets the mark;
    // the second Enter searches. Under TodaTecla, Enter searches only after another key has set
    // the mark.
    if (marca_ == MarcaTecleo::Ninguna || c_.BusquedaTecleada) {
      if (buscar) buscar();
    }
    // Before any key reached a box, Enter only counts as typed.
    if (marca_ == MarcaTecleo::EnterMarca) c_.BusquedaTecleada = true;
    // Enter is consumed even when it does not search, so it never reaches the window.
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      c_.CboCol->setFocus();
      return true;
    case Qt::Key_Down:
      // Down is consumed even when no grid was given.
      if (grilla) grilla->setFocus();
      return true;
    case Qt::Key_F2:
      // setChecked does not emit clicked, so the option is stored explicitly here.
      c_.ChkBus->setChecked(!c_.ChkBus->isChecked());
      GuardarOpcion();
      return true;
    default:
      return false;
  }
}

bool FilaBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const int codigo = tecla->key();
  if (qobject_cast<QLineEdit*>(objeto)) {
    // The row's own keys are handled before the marking, so Up, Down, F2 and Enter never mark the
    // row by themselves.
    if (TeclaCaja(codigo)) return true;
    // Any other key that puts a character in the box (Backspace and a paste
    // by keyboard included) counts as typed; with TodaTecla, any key at all.
    if (marca_ == MarcaTecleo::TodaTecla || !tecla->text().isEmpty() || codigo == Qt::Key_Backspace)
      c_.BusquedaTecleada = true;
    return false;
  }
  if (objeto == c_.CboBus) {
    if (codigo == Qt::Key_Backspace) {
      c_.CboCol->setFocus();
      return true;
    }
    if (EsEnter(codigo)) {
      if (grilla) grilla->setFocus();
      return true;
    }
    return false;
  }
  // Only Enter searches from a date. Other keys go on to the picker's own typing handling.
  if (qobject_cast<QDateEdit*>(objeto)) {
    if (!EsEnter(codigo)) return false;
    if (buscar) buscar();
    return true;
  }
  // Enter on the column combo goes to the search control the column shows.
  if (objeto == c_.CboCol && EsEnter(codigo)) {
    Enfocar();
    return true;
  }
  return false;
}
