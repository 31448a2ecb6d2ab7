#include "distribucion/FrmDisRepCarga.h"

#include "datos/Globales.h"
#include <QWidget>

#include "interfaz/RegistroVentanas.h"

namespace {

// The viewer of the key, opened (or brought forward) through the registry;
// the one viewer serves the three keys, so one already open under another
// of them is the one brought forward. nullptr when the key has no viewer
// yet (the registry has said so).
CargaDistribucion* AbrirVisor(const QString& clave) {
  // The viewer's load sees the hand-over, and keeps the entry window's key
  // (still in OpcionActual) to give it back when it closes.
  CargandoRegistro = true;
  QWidget* ventana = AbrirVentana(clave);
  for (const QString& otra : {kClaveVisorVariable, kClaveVisorFija, kClaveVisorFraccionables}) {
    if (!ventana) ventana = VentanaAbierta(otra);
  }
  auto* visor = dynamic_cast<CargaDistribucion*>(ventana);
  if (!visor) CargandoRegistro = false;
  return visor;
}

}  // namespace

void MostrarDistribucionVariable(long long id, const QString& documento, const QString& financiamiento,
                                 const QString& programa, const QString& botiquin, const QString& representante,
                                 const QString& fecha, long long idObservacion) {
  CargaDistribucion* visor = AbrirVisor(kClaveVisorVariable);
  if (!visor) return;
  visor->CargarDistribucionVariable(id, documento, financiamiento, programa, botiquin, representante, fecha,
                                    idObservacion);
}

void MostrarDistribucionFija(long long id, const QString& documento, const QString& financiamiento,
                             const QString& programa, const QString& botiquin, const QString& representante,
                             const QString& fechaRevision, const QString& fecha, const QString& observacion) {
  CargaDistribucion* visor = AbrirVisor(kClaveVisorFija);
  if (!visor) return;
  visor->CargarDistribucionFija(id, documento, financiamiento, programa, botiquin, representante, fechaRevision, fecha,
                                observacion);
}

void MostrarFraccionables(long long id, const QString& documento, const QString& financiamiento,
                          const QString& programa, const QString& botiquin, const QString& representante,
                          const QString& fecha, long long idObservacion) {
  CargaDistribucion* visor = AbrirVisor(kClaveVisorFraccionables);
  if (!visor) return;
  visor->CargarFraccionables(id, documento, financiamiento, programa, botiquin, representante, fecha, idObservacion);
}
