/*
 * Gives a document window's Cancel button and its close event the same question. The window's
 * callbacks decide whether the document has lines and how the locked look is restored.
 */
#include "interfaz/CierreDocumento.h"

#include <QCloseEvent>
#include <QPushButton>

#include "interfaz/DocumentoEntrada.h"
#include "interfaz/VentanaTrabajo.h"

CierreDocumento::CierreDocumento(VentanaTrabajo* ventana, QPushButton* cmdCancelar, std::function<bool()> conLineas,
                                 std::function<void()> aspectoBloqueado)
    : QObject(ventana),
      ventana_(ventana),
      cmdCancelar_(cmdCancelar),
      conLineas_(std::move(conLineas)),
      aspectoBloqueado_(std::move(aspectoBloqueado)) {
  // conLineas_ is called on each click, so the answer reflects the lines at that moment.
  connect(cmdCancelar_, &QPushButton::clicked, this,
          [this] { CancelarDocumento(*ventana_, *cmdCancelar_, conLineas_(), aspectoBloqueado_); });
  // The filter sees the window's own close event before the window handles it.
  ventana_->installEventFilter(this);
}

bool CierreDocumento::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != ventana_ || evento->type() != QEvent::Close) return false;
  // A document kept stops the close here; otherwise the window goes on
  // closing as usual.
  return !AceptarCierreDocumento(*static_cast<QCloseEvent*>(evento), conLineas_());
}
