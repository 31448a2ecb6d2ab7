/*
 * Keeps the shell's routines and two replaceable overrides in function-local statics. Each call
 * uses the override if one is set, otherwise the installed routine, otherwise the documented
 * default.
 */
#include "interfaz/EnlacesShell.h"

namespace {
// These statics are created on first use, so a call made before InstalarEnlacesShell finds empty
// functions instead of failing.
EnlacesShell& Instalados() {
  static EnlacesShell enlaces;
  return enlaces;
}
std::function<void()>& Desactivar() {
  static std::function<void()> f;
  return f;
}
std::function<bool()>& Verificacion() {
  static std::function<bool()> f;
  return f;
}
}  // namespace

// All six routines are replaced together; a routine left empty in `enlaces` becomes a no-op.
void InstalarEnlacesShell(EnlacesShell enlaces) { Instalados() = std::move(enlaces); }

void FijarDesactivarPrincipal(std::function<void()> desactivar) { Desactivar() = std::move(desactivar); }

// When an override is set, the installed routine is not called at all.
void DesactivarPrincipal() {
  if (Desactivar()) {
    Desactivar()();
    return;
  }
  if (Instalados().desactivar) Instalados().desactivar();
}

void FijarVerificacionConfiguracion(std::function<bool()> verificar) { Verificacion() = std::move(verificar); }

bool VerificarConfiguracionComputadora() {
  if (Verificacion()) return Verificacion()();
  return Instalados().verificarConfiguracion ? Instalados().verificarConfiguracion() : false;
}

void DevolverFocoPrincipal() {
  if (Instalados().devolverFoco) Instalados().devolverFoco();
}

int EstadoVentanaPrincipal() { return Instalados().estadoVentana ? Instalados().estadoVentana() : 0; }

void AplicarPerfilActualizacion() {
  if (Instalados().perfilActualizacion) Instalados().perfilActualizacion();
}

void PedirContrasena(QWidget* dueno) {
  if (Instalados().pedirContrasena) Instalados().pedirContrasena(dueno);
}
