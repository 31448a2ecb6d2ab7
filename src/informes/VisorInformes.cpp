/*
 * Routes a report just saved to the single viewer window, opening it through the window registry
 * when it is closed.
 */
#include "informes/VisorInformes.h"

#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaTrabajo.h"

void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar) {
  CargandoRegistro = true;
  VisorInformesGuardados* visor = VisorInformesAbierto();
  if (visor) {
    if (auto* ventana = dynamic_cast<VentanaTrabajo*>(visor)) ventana->TraerAlFrente();
  } else {
    AbrirVentana(clave);
    visor = VisorInformesAbierto();
  }
  // The registry opened nothing, so no loader will run and the flag set above is cleared again.
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  cargar(*visor);
}
