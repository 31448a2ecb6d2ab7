#include "almacen/CargaAlmacen.h"

#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"

void MostrarDocumentoAlmacen(const DocumentoGuardadoAlmacen& d) {
  const QString clave = d.clase == QLatin1String("Entrada")    ? QStringLiteral("AlmRepEnt")
                        : d.clase == QLatin1String("Positivo") ? QStringLiteral("AlmRepPos")
                                                               : QStringLiteral("AlmRepNeg");
  // The viewer's load sees the hand-over and keeps the entry window's key
  // (still in OpcionActual) to give it back when it closes. The one viewer
  // serves every kind, so one already open under another key is the one
  // brought forward.
  CargandoRegistro = true;
  QWidget* ventana = AbrirVentana(clave);
  for (const char* otra : {"AlmRepEnt", "AlmRepPos", "AlmRepNeg", "DisRepNeg"}) {
    if (!ventana) ventana = VentanaAbierta(QLatin1String(otra));
  }
  auto* visor = dynamic_cast<CargaAlmacen*>(ventana);
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  if (d.clase == QLatin1String("Entrada"))
    visor->CargarEntrada(d.id, d.documento, d.financiamiento, d.programa, d.parte, d.representante, d.fecha,
                         d.idObservacion);
  else if (d.clase == QLatin1String("Positivo"))
    visor->CargarPositivo(d.id, d.documento, d.financiamiento, d.programa, d.tipoAjuste, d.parte, d.representante,
                          d.fecha, d.idObservacion);
  else
    visor->CargarNegativo(d.id, d.documento, d.financiamiento, d.programa, d.tipoAjuste, d.parte, d.representante,
                          d.fecha, d.idObservacion);
}
