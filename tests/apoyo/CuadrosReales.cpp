#include "apoyo/CuadrosReales.h"

#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "plataforma/Cuadros.h"

namespace apoyo {

namespace respuestas = plataforma::respuestas;

QStringList ConCuadrosReales(const std::function<void()>& accion, const std::function<void(QMessageBox*)>& alMostrar) {
  QStringList textos;
  QPointer<QMessageBox> visto;
  // Looks for a new box every few milliseconds while the action waits on it.
  QTimer vigia;
  vigia.setInterval(5);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || caja == visto || !caja->isVisible()) return;
    visto = caja;
    // As a person reads it: without the word joiners that keep a path on
    // one line.
    textos << QString(caja->text()).remove(QChar(0x2060));
    if (alMostrar) alMostrar(caja);
    QAbstractButton* boton = caja->defaultButton();
    if (!boton && !caja->buttons().isEmpty()) boton = caja->buttons().first();
    if (boton) boton->click();
  });
  vigia.start();
  respuestas::Desactivar();
  accion();
  respuestas::Activar();
  vigia.stop();
  return textos;
}

QImage EnPantalla(const QWidget* control) {
  const QWidget* ventana = control->window();
  const QPoint origen = control->mapTo(ventana, QPoint(0, 0));
  QScreen* pantalla = ventana->screen();
  return pantalla->grabWindow(ventana->winId(), origen.x(), origen.y(), control->width(), control->height()).toImage();
}

}  // namespace apoyo
