/*
 * Sets a register window to one of three looks. Each public function recolours the entry fields
 * and the grid its own way, then hands the on/off state of the controls to one shared helper.
 */
#include "catalogos/EstadoRegistro.h"

#include <QPushButton>

#include "plataforma/Aspecto.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"

namespace {

// Which of the grid and the two buttons act.
void Habilitar(const ControlesRegistro& c, bool edicion) {
  // VentanaBloqueada is the inverse of edicion, so it is false only in the editing look. "&Nuevo"
  // always takes the opposite state of the grid and "&Aceptar", so exactly one way forward acts at
  // a time.
  c.ventana->VentanaBloqueada = !edicion;
  c.grilla->setEnabled(edicion);
  c.aceptar->setEnabled(edicion);
  c.nuevo->setEnabled(!edicion);
}

}  // namespace

void MostrarRegistroBloqueado(const ControlesRegistro& c) {
  AplicarAspectoCampos(c.campos, AspectoCampo::Bloqueado);
  ColorearGrillaBloqueada(*c.grilla);
  Habilitar(c, false);
}

void MostrarRegistroEdicion(const ControlesRegistro& c) {
  AplicarAspectoCampos(c.campos, AspectoCampo::Edicion);
  ColorearGrillaNormal(*c.grilla);
  Habilitar(c, true);
}

void MostrarRegistroGuardado(const ControlesRegistro& c) {
  AplicarAspectoCampos(c.campos, AspectoCampo::Guardado);
  ColorearGrillaSeleccion(*c.grilla);
  PintarFondo(c.aceptar, colores::CaraBoton);
  Habilitar(c, false);
}
