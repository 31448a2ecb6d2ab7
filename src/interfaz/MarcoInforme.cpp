/*
 * Creates the buttons of a report window into its BotonesInforme, connects each button to the
 * window's step, and arranges the keyboard, popup and double click around the period combo and
 * grid. InstalarTeclas stores the combo and the grid, and NuevaCasilla adds to casillas_. Bloquear
 * and Abrir then switch all these controls together, so they reach only controls that were
 * installed before the call. The static helpers act on the grid or button they are given and use
 * no instance state.
 */
#include "interfaz/MarcoInforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

#include "datos/Globales.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

MarcoInforme::MarcoInforme(VentanaTrabajo* ventana, BotonesInforme& botones, const Lugares& lugares, const Pasos& pasos)
    : QObject(ventana), ventana_(ventana), b_(botones) {
  // An empty rect leaves CmdGenerar as nullptr. The loop below, Bloquear and Abrir each test for
  // that before they touch it.
  if (!lugares.generar.isEmpty())
    b_.CmdGenerar =
        NuevoBoton(ventana, "CmdGenerar", QStringLiteral("&Generar"), lugares.generar, lugares.ayudaGenerar);
  b_.CmdAceptar = NuevoBoton(ventana, "CmdAceptar", QStringLiteral("&Aceptar"), lugares.aceptar, QStringLiteral("AC1"));
  b_.CmdNuevo = NuevoBoton(ventana, "CmdNuevo", QStringLiteral("&Nuevo"), lugares.nuevo, lugares.ayudaNuevo);
  b_.CmdCancelar =
      NuevoBoton(ventana, "CmdCancelar", QStringLiteral("&Cancelar"), lugares.cancelar, QStringLiteral("CA1"));
  // Pairing each button with its step lets one loop paint and connect all of them. An empty step
  // leaves its button painted but not connected.
  const std::pair<QPushButton*, std::function<void()>> conexiones[] = {{b_.CmdNuevo, pasos.nuevo},
                                                                       {b_.CmdGenerar, pasos.generar},
                                                                       {b_.CmdAceptar, pasos.aceptar},
                                                                       {b_.CmdCancelar, pasos.cancelar}};
  for (const auto& [boton, paso] : conexiones) {
    if (!boton) continue;
    PintarFondo(boton, colores::CaraBoton);
    // With the window as context object, the connection ends when the window is destroyed.
    if (paso) connect(boton, &QPushButton::clicked, ventana, paso);
  }
}

void MarcoInforme::InstalarTeclas(QComboBox* periodo, Grilla* grilla, std::function<void()> abrirGuardado) {
  periodo_ = periodo;
  grilla_ = grilla;
  // Each call puts its second widget right after its first, so the five calls form one chain:
  // Nuevo, period, Generar, grid, Aceptar, Cancelar.
  QWidget::setTabOrder(b_.CmdNuevo, periodo);
  QWidget::setTabOrder(periodo, b_.CmdGenerar);
  QWidget::setTabOrder(b_.CmdGenerar, grilla);
  QWidget::setTabOrder(grilla, b_.CmdAceptar);
  QWidget::setTabOrder(b_.CmdAceptar, b_.CmdCancelar);

  // The lambdas capture the pointer values taken now, not the reference b_.
  QPushButton* generar = b_.CmdGenerar;
  QPushButton* aceptar = b_.CmdAceptar;
  AlPresionarTecla(periodo, Qt::Key_Return, [generar] { generar->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(grilla, Qt::Key_Return, [aceptar] { aceptar->setFocus(Qt::TabFocusReason); });
  AlEvento(grilla, QEvent::FocusIn, [grilla] { SeleccionarPrimeraFila(*grilla); });
  AlPresionarTecla(b_.CmdNuevo, Qt::Key_F5, abrirGuardado);
  AlPresionarTecla(b_.CmdCancelar, Qt::Key_F5, abrirGuardado);
}

// The box starts ticked and is parented to the window. Listing it in casillas_ is what lets
// HabilitarCasillas, Bloquear and Abrir reach it.
QCheckBox* MarcoInforme::NuevaCasilla(const char* nombre, const QString& texto, const QRect& lugar) {
  auto* casilla = new QCheckBox(texto, ventana_);
  casilla->setObjectName(QLatin1String(nombre));
  casilla->setGeometry(lugar);
  casilla->setChecked(true);
  casillas_ << casilla;
  return casilla;
}

void MarcoInforme::HabilitarCasillas(bool habilitar) {
  for (QCheckBox* casilla : casillas_) casilla->setEnabled(habilitar);
}

void MarcoInforme::InstalarMenu(Grilla* grilla, std::map<int, QString> leyenda) {
  InstalarMenuSegun(grilla, [leyenda] { return leyenda; });
}

void MarcoInforme::InstalarMenuSegun(Grilla* grilla, std::function<std::map<int, QString>()> leyenda) {
  // This policy makes the grid emit customContextMenuRequested instead of showing a default menu.
  grilla->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grilla, &QWidget::customContextMenuRequested, grilla, [grilla, leyenda](const QPoint& punto) {
    ContextoMenu = QStringLiteral("Grilla");
    // TextosMenu and ContextoMenu are shared, so every popup clears and refills them. Each entry
    // is rebuilt from the grid's size at that moment, so a grid of 11 rows shows "Número de Filas:
    // 10".
    TextosMenu.fill(QString());
    TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Rows() - 1);
    TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Cols() - 1);
    for (const auto& [linea, texto] : leyenda()) TextosMenu[size_t(linea)] = texto;
    FrmOtrMnuVar::MostrarMenuGrilla(grilla->viewport()->mapToGlobal(punto));
  });
}

namespace {

// The pointer's double click on the grid's cells, taken before the view
// sees it: the view reports a double click only when the press that began it
// reached it on the same cell, which the grid's own handling of presses does
// not always let happen.
class DobleClicCelda : public QObject {
 public:
  DobleClicCelda(Grilla* grilla, std::function<void(const QModelIndex&)> accion)
      : QObject(grilla->viewport()), grilla_(grilla), accion_(std::move(accion)) {
    grilla->viewport()->installEventFilter(this);
  }

 protected:
  // Only double clicks are consumed: returning true keeps the view from seeing them, and every
  // other event passes on unchanged.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(objeto, evento);
    // indexAt gives an invalid index outside the cells, and the action passed in ignores it.
    accion_(grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()));
    return true;
  }

 private:
  Grilla* grilla_;
  std::function<void(const QModelIndex&)> accion_;
};

}  // namespace

void MarcoInforme::InstalarDobleClic(Grilla* grilla, std::function<void(int columna)> accion) {
  auto celda = [grilla, accion = std::move(accion)](const QModelIndex& indice) {
    if (!indice.isValid()) return;
    // The row is made current before the action runs, so the action can read it as the current
    // row.
    grilla->SetRow(indice.row());
    accion(indice.column());
  };
  // The grid's signal still answers (a double click the grid reports itself).
  connect(grilla, &QAbstractItemView::doubleClicked, grilla, celda);
  // The filter is parented to the viewport, so it is deleted with it and needs no stored pointer.
  new DobleClicCelda(grilla, celda);
}

void MarcoInforme::MarcarBoton(QPushButton* boton) {
  PintarFondo(boton, colores::Amarillo);
  boton->setFocus(Qt::OtherFocusReason);
}

// Cancelar is left as it is, and Nuevo becomes the only other button enabled.
void MarcoInforme::Bloquear() {
  ventana_->VentanaBloqueada = true;
  if (periodo_) periodo_->setEnabled(false);
  HabilitarCasillas(false);
  if (grilla_) grilla_->setEnabled(false);
  if (b_.CmdGenerar) b_.CmdGenerar->setEnabled(false);
  b_.CmdAceptar->setEnabled(false);
  b_.CmdNuevo->setEnabled(true);
}

void MarcoInforme::Abrir() {
  ventana_->VentanaBloqueada = false;
  if (periodo_) periodo_->setEnabled(true);
  HabilitarCasillas(true);
  if (grilla_) grilla_->setEnabled(true);
  if (b_.CmdGenerar) b_.CmdGenerar->setEnabled(true);
  b_.CmdAceptar->setEnabled(true);
  // Focus is read before disabling, because disabling the focused button moves the focus away.
  const bool teniaFoco = b_.CmdNuevo->hasFocus();
  b_.CmdNuevo->setEnabled(false);
  // Undoes the yellow that MarcarBoton may have given Nuevo.
  PintarFondo(b_.CmdNuevo, colores::CaraBoton);
  if (teniaFoco && periodo_) periodo_->setFocus(Qt::TabFocusReason);
}
