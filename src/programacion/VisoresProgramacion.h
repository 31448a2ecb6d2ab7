#pragma once
// What the two report windows of the programming area share: one instance
// each, opened by key or brought forward; the hand-over of a document just
// saved by its entry window's F5; and the document-number box of the viewer
// frame, which neither of their documents has.

#include <QPointer>
#include <QString>
#include <functional>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"

class VentanaVisorDocumentos;

namespace programacion {

// Hides the frame's document-number box and its label.
void OcultarNumeroDocumento(VentanaVisorDocumentos& visor);

// The one window of class V.
template <class V>
QPointer<V>& VisorAbierto() {
  static QPointer<V> abierto;
  return abierto;
}

// A new window of class V, or nullptr after bringing forward the one open.
template <class V>
QWidget* AbrirVisor() {
  if (V* abierto = VisorAbierto<V>()) {
    abierto->TraerAlFrente();
    return nullptr;
  }
  VisorAbierto<V>() = new V;
  return VisorAbierto<V>().data();
}

// An entry window's F5 right after a save: with the entry window's key
// current and CargandoRegistro set, the viewer (opened by `clave` when it is
// not open) receives the document through `cargar`.
template <class V>
void MostrarGuardadoEn(const QString& clave, const QString& claveEntrada, const std::function<void(V&)>& cargar) {
  OpcionActual = claveEntrada;
  CargandoRegistro = true;
  V* visor = VisorAbierto<V>();
  if (visor) {
    visor->TraerAlFrente();
  } else {
    AbrirVentana(clave);
    OpcionActual = claveEntrada;
    visor = VisorAbierto<V>();
  }
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  cargar(*visor);
}

}  // namespace programacion
