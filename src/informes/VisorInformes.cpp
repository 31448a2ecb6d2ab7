#include "informes/VisorInformes.h"

#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"

void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar) {
  CargandoRegistro = true;
  QWidget* ventana = AbrirVentana(clave);
  auto* visor = dynamic_cast<VisorInformesGuardados*>(ventana);
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  cargar(*visor);
}
