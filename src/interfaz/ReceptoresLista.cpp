/*
 * Handles the two failures of handing data between windows found by key in the window registry.
 * One is a pick list's row with no window to take it; the other is a register window opened from a
 * list that cannot take the list back. Each failure writes a technical detail to the log, naming
 * the key and either the window's class or the interface. The user sees only a fixed error box.
 */
#include "interfaz/ReceptoresLista.h"

#include <QDialog>
#include <QMetaObject>
#include <QWidget>

#include "interfaz/RegistroVentanas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

const QString kSinReceptor = QStringLiteral(
    "No se pudo entregar el registro seleccionado: la ventana que abrió la lista ya no lo puede recibir.");
const QString kSinRegistro = QStringLiteral("La ventana de registro no puede devolver el registro a esta lista.");

}  // namespace

// The log tells the two cases apart: no window under the key, or a window whose class lacks the
// interface. The user sees the same text in both cases.
void AvisarSinReceptor(const QString& clave, const char* interfaz) {
  const QWidget* ventana = VentanaAbierta(clave);
  plataforma::RegistrarDetalleTecnico(
      QStringLiteral("ReceptoresLista"),
      ventana ? QStringLiteral("la ventana de la clave %1 (%2) no implementa %3")
                    .arg(clave, QLatin1String(ventana->metaObject()->className()), QLatin1String(interfaz))
              : QStringLiteral("ninguna ventana abierta con la clave %1 para %2").arg(clave, QLatin1String(interfaz)));
  MostrarError(kSinReceptor);
}

QWidget* VentanaReceptora(const QString& clave) { return VentanaAbierta(clave); }

void AbrirRegistroLista(const QString& clave, ReceptorNuevoRegistro& lista) {
  // The callback receives the window before it shows. A register is given its origin list here;
  // any other window is reported and then closed.
  AbrirVentanaModal(clave, [&lista, clave](QWidget* ventana) {
    if (auto* registro = dynamic_cast<VentanaRegistroLista*>(ventana)) {
      registro->FijarListaOrigen(lista);
      return;
    }
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ReceptoresLista"),
                                        QStringLiteral("la ventana de la clave %1 (%2) no es un registro de lista")
                                            .arg(clave, QLatin1String(ventana->metaObject()->className())));
    MostrarError(kSinRegistro);
    // Nothing may be saved through it: it closes as soon as it shows.
    if (qobject_cast<QDialog*>(ventana))
      QMetaObject::invokeMethod(ventana, "reject", Qt::QueuedConnection);
    else
      QMetaObject::invokeMethod(ventana, "close", Qt::QueuedConnection);
  });
}
