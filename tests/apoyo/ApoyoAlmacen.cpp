/*
 * Fakes the kit chooser: its registered factory builds a dialog that, once its event loop runs,
 * sets the chosen kit globals and closes itself.
 */
#include "apoyo/ApoyoAlmacen.h"

#include <QDialog>
#include <QTimer>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"

namespace apoyo {

void RegistrarSelectorBotiquin(int id, const QString& nombre) {
  RegistrarVentana(QStringLiteral("OtrSelBqs"), [id, nombre] {
    auto* selector = new QDialog;
    selector->setObjectName(QStringLiteral("FrmOtrSelBqs"));
    // The zero delay lets the caller's exec() start first; id 0 rejects and leaves the globals
    // untouched.
    QTimer::singleShot(0, selector, [selector, id, nombre] {
      if (id != 0) {
        BotiquinSeleccionado = id;
        NombreBotiquin = nombre;
      }
      if (id != 0)
        selector->accept();
      else
        selector->reject();
    });
    return selector;
  });
}

}  // namespace apoyo
