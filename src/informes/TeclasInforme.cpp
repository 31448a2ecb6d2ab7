/*
 * Installs the report window's keyboard handling through the shared event helpers: chained
 * setTabOrder calls fix the focus sequence, then key and focus handlers are attached to the
 * period, the grid and the two F5 buttons.
 */
#include "informes/TeclasInforme.h"

#include <QComboBox>
#include <QPushButton>

#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

void InstalarTeclasInforme(const ControlesInforme& c, std::function<void()> abrirGuardado) {
  QWidget::setTabOrder(c.nuevo, c.periodo);
  QWidget::setTabOrder(c.periodo, c.generar);
  QWidget::setTabOrder(c.generar, c.grilla);
  QWidget::setTabOrder(c.grilla, c.aceptar);
  QWidget::setTabOrder(c.aceptar, c.cancelar);

  // The handlers capture copies of these pointers rather than `c`, which is only a reference and
  // may be gone once this returns; the controls themselves must outlive their handlers.
  QPushButton* generar = c.generar;
  QPushButton* aceptar = c.aceptar;
  Grilla* grilla = c.grilla;
  AlPresionarTecla(c.periodo, Qt::Key_Return, [generar] { generar->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(c.grilla, Qt::Key_Return, [aceptar] { aceptar->setFocus(Qt::TabFocusReason); });
  AlEvento(c.grilla, QEvent::FocusIn, [grilla] { SeleccionarPrimeraFila(*grilla); });
  AlPresionarTecla(c.nuevo, Qt::Key_F5, abrirGuardado);
  AlPresionarTecla(c.cancelar, Qt::Key_F5, abrirGuardado);
}
