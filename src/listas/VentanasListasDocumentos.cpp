/*
 * Registers five document-list windows in the window registry, each under its own key. Each entry
 * is a factory lambda that calls listas::CrearListaDocumentos with a list description built anew
 * at that call, so every opening gets a new list.
 */
#include "listas/VentanasListasDocumentos.h"

#include "interfaz/RegistroVentanas.h"
#include "listas/ListaAlmacen.h"
#include "listas/ListaDistribuciones.h"
#include "listas/ListaPrescripcionesSoaps.h"
#include "listas/ListaRecetarios.h"
#include "listas/ListaServicios.h"
#include "listas/PlantillaListas.h"

void RegistrarListasDocumentos() {
  // The ListaAlmacen description is built inside the lambda, so one is made at each opening rather
  // than once at registration.
  RegistrarVentana(QStringLiteral("OtrLisAlm"), [] { return listas::CrearListaDocumentos(listas::ListaAlmacen()); });
  RegistrarVentana(QStringLiteral("OtrLisDis"),
                   [] { return listas::CrearListaDocumentos(listas::ListaDistribuciones()); });
  RegistrarVentana(QStringLiteral("OtrLisPrc"), [] { return listas::CrearListaDocumentos(listas::ListaServicios()); });
  RegistrarVentana(QStringLiteral("OtrLisSoa"),
                   [] { return listas::CrearListaDocumentos(listas::ListaPrescripcionesSoaps()); });
  RegistrarVentana(QStringLiteral("OtrLisRre"), [] { return listas::CrearListaDocumentos(listas::ListaRecetarios()); });
}
