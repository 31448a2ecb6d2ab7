// The report families not built yet: each gives a description without a
// statement, which the window reports as not available. A family's own file
// replaces its line here.

#include "almacen/FamiliasReporteAlmacen.h"

namespace almacen {

namespace {
const FamiliaReporte& Pendiente() {
  static const FamiliaReporte familia;
  return familia;
}
}  // namespace

const FamiliaReporte& FamiliaSaldos() { return Pendiente(); }
const FamiliaReporte& FamiliaLotes() { return Pendiente(); }
const FamiliaReporte& FamiliaInventarioFisico() { return Pendiente(); }
const FamiliaReporte& FamiliaCostoLote() { return Pendiente(); }
const FamiliaReporte& FamiliaCostoPromedio() { return Pendiente(); }
const FamiliaReporte& FamiliaCostoValorizado() { return Pendiente(); }
const FamiliaReporte& FamiliaCostoVenta() { return Pendiente(); }
const FamiliaReporte& FamiliaVidaUtil() { return Pendiente(); }
const FamiliaReporte& FamiliaDisponibilidad() { return Pendiente(); }
const FamiliaReporte& FamiliaListaProveedores() { return Pendiente(); }
const FamiliaReporte& FamiliaProveedoresEntradas() { return Pendiente(); }
const FamiliaReporte& FamiliaProveedoresPositivos() { return Pendiente(); }
const FamiliaReporte& FamiliaListaReceptores() { return Pendiente(); }
const FamiliaReporte& FamiliaReceptoresNegativos() { return Pendiente(); }
const FamiliaReporte& FamiliaListaRepresentantes() { return Pendiente(); }
const FamiliaReporte& FamiliaRepresentantesEntradas() { return Pendiente(); }
const FamiliaReporte& FamiliaRepresentantesPositivos() { return Pendiente(); }
const FamiliaReporte& FamiliaRepresentantesNegativos() { return Pendiente(); }

}  // namespace almacen
