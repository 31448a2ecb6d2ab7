/*
 * Wires a document window's header controls to their checks once, at construction. The object is a
 * child of the window, so its connections and the captured representatives callback live as long
 * as the window does.
 */
#include "interfaz/CabeceraDocumento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/Globales.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"

CabeceraDocumento::CabeceraDocumento(VentanaTrabajo* ventana, const Controles& controles,
                                     std::function<void()> listaRepresentantes, bool restaurarOpcion)
    : QObject(ventana), ventana_(ventana), c_(controles) {
  // activated fires only on the user's choice, not on a selection made in code.
  connect(c_.fuente, qOverload<int>(&QComboBox::activated), this,
          [this](int) { HabilitarProgramaFuente(*c_.fuente, *c_.programa); });
  connect(c_.fecha, &QDateEdit::dateChanged, this, [this](const QDate&) { CorregirFechaFutura(*c_.fecha); });
  AlEvento(c_.programa, QEvent::FocusIn, [this] { ExigirFuenteAntesPrograma(*c_.fuente); });
  connect(c_.botonRepresentante, &QPushButton::clicked, this,
          [this, lista = std::move(listaRepresentantes), restaurarOpcion] {
            // OpcionActual holds this window's key while the list is open; with restaurarOpcion it
            // is written again after `lista` returns, whatever the list left in it.
            OpcionActual = ventana_->OpcionVentana;
            lista();
            if (restaurarOpcion) OpcionActual = ventana_->OpcionVentana;
          });
}

void CabeceraDocumento::MostrarRepresentante(const QString& nombre, int estado, QWidget* siguiente) {
  c_.representante->setText(nombre);
  BloquearTexto(c_.representante, estado);
  // A null or disabled `siguiente` leaves the focus where it is.
  if (siguiente && siguiente->isEnabled()) siguiente->setFocus();
}
