#include "interfaz/EnlacesShell.h"

#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuLog.h"

namespace {
std::function<void()>& Desactivar() {
  static std::function<void()> f;
  return f;
}
std::function<bool()>& Verificacion() {
  static std::function<bool()> f;
  return f;
}
}  // namespace

void FijarDesactivarPrincipal(std::function<void()> desactivar) { Desactivar() = std::move(desactivar); }

void DesactivarPrincipal() {
  if (Desactivar()) {
    Desactivar()();
    return;
  }
  if (FrmMdi* principal = FrmMdi::Existente()) principal->Desactivar();
}

void FijarVerificacionConfiguracion(std::function<bool()> verificar) { Verificacion() = std::move(verificar); }

bool VerificarConfiguracionComputadora() {
  if (Verificacion()) return Verificacion()();
  // The check lives on the login's hidden menu window; it is closed again
  // when it was not open before.
  const bool cargada = FrmOtrMnuLog::Cargada();
  FrmOtrMnuLog* ventana = FrmOtrMnuLog::Instancia();
  bool ok = false;
  ventana->VerificarConfiguracionComputadora(ok);
  if (!cargada) ventana->CerrarMenu();
  return ok;
}

void DevolverFocoPrincipal() {
  if (FrmMdi* principal = FrmMdi::Existente(); principal && principal->PicSho) principal->PicSho->setFocus();
}

int EstadoVentanaPrincipal() {
  FrmMdi* principal = FrmMdi::Existente();
  return principal ? principal->WindowState() : 0;
}

void AplicarPerfilActualizacion() {
  if (FrmMdi* principal = FrmMdi::Existente()) principal->Actualizacion();
}
