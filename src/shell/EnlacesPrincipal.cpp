/*
 * Fills an EnlacesShell with lambdas and hands it to InstalarEnlacesShell. They reach the main
 * window, the login's menu window and the password dialog. The main-window lambdas call
 * FrmMdi::Existente each time, so they do nothing, or report state 0, while no main window exists.
 */
#include "shell/EnlacesPrincipal.h"

#include "interfaz/EnlacesShell.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuLog.h"

void InstalarEnlacesPrincipal() {
  EnlacesShell enlaces;
  enlaces.desactivar = [] {
    if (FrmMdi* principal = FrmMdi::Existente()) principal->Desactivar();
  };
  enlaces.verificarConfiguracion = [] {
    // The check lives on the login's hidden menu window; it is closed again
    // when it was not open before.
    const bool cargada = FrmOtrMnuLog::Cargada();
    FrmOtrMnuLog* ventana = FrmOtrMnuLog::Instancia();
    bool ok = false;
    ventana->VerificarConfiguracionComputadora(ok);
    if (!cargada) ventana->CerrarMenu();
    return ok;
  };
  enlaces.devolverFoco = [] {
    if (FrmMdi* principal = FrmMdi::Existente(); principal && principal->PicSho) principal->PicSho->setFocus();
  };
  enlaces.estadoVentana = [] {
    FrmMdi* principal = FrmMdi::Existente();
    return principal ? principal->WindowState() : 0;
  };
  enlaces.perfilActualizacion = [] {
    if (FrmMdi* principal = FrmMdi::Existente()) principal->Actualizacion();
  };
  enlaces.pedirContrasena = [](QWidget* dueno) { FrmOtrLog::Mostrar(dueno); };
  InstalarEnlacesShell(std::move(enlaces));
}
