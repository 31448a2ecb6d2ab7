#include "informes/VisorInformes.h"

#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaTrabajo.h"

VisorInformesGuardados* TraerVisorInformes(const QString& clave) {
  if (VisorInformesGuardados* visor = VisorInformesAbierto()) {
    if (auto* ventana = dynamic_cast<VentanaTrabajo*>(visor)) ventana->TraerAlFrente();
    return visor;
  }
  if (auto* visor = dynamic_cast<VisorInformesGuardados*>(AbrirVentana(clave))) return visor;
  return VisorInformesAbierto();
}

void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar) {
  CargandoRegistro = true;
  VisorInformesGuardados* visor = TraerVisorInformes(clave);
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  cargar(*visor);
}
