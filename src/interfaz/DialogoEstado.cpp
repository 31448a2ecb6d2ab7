/*
 * Implements the dialog base: a right click on the dialog opens the status menu, hand painting
 * draws the gradient and the caption, and the buttons lose their default role.
 */
#include "interfaz/DialogoEstado.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Aspecto.h"

// Only the right button is taken here; every other button goes on to QDialog's usual handling.
void DialogoEstado::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::RightButton) {
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QDialog::mousePressEvent(evento);
}

// Opens a QPainter on the dialog itself, so it belongs inside the dialog's paintEvent.
void DialogoEstado::PintarFondoConRotulo(const QRect& lugar, const QString& texto) {
  QPainter pintor(this);
  PintarDegradadoVentana(pintor, rect());
  QFont negrita = font();
  negrita.setBold(true);
  pintor.setFont(negrita);
  pintor.setPen(QColor(0, 0, 128));
  pintor.drawText(lugar, Qt::AlignRight | Qt::AlignVCenter, texto);
}

// Buttons created after this call keep their default behaviour; Enter on a disabled button does
// nothing.
void DialogoEstado::SinBotonPredeterminado() {
  for (QPushButton* boton : findChildren<QPushButton*>()) {
    boton->setAutoDefault(false);
    boton->setDefault(false);
    AlPresionarTecla(boton, Qt::Key_Return, [boton] {
      if (boton->isEnabled()) boton->click();
    });
  }
}
