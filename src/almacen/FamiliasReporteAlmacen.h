#pragma once
// The report families of FrmAlmRe1, one function per family returning its
// description (ReportesAlmacen.h). Each family lives in a file of its own;
// FamiliaDeReporte (ReportesAlmacen.cpp) maps the keys, kinds and variants to
// them.

#include "almacen/ReportesAlmacen.h"

namespace almacen {

// "AlmRepIni": the opening physical inventory (InformeInventarioInicial.cpp).
const FamiliaReporte& FamiliaInventarioInicial();
// "AlmRepGmoEnt" … "AlmRepGmoCon" and "AlmRepGcoEnt" … "AlmRepGcoCon": the
// working year by month, quantities and values (InformesGestion.cpp).
const FamiliaReporte& FamiliaMovimientosGestion();
const FamiliaReporte& FamiliaCostosGestion();
// "AlmRepPmoEnt" … "AlmRepPmoCon": the ledger lines of a period
// (InformePeriodo.cpp).
const FamiliaReporte& FamiliaPeriodoMovimientos();

// The kind of movement of a month or period key ("Ent", "Pos", "Neg",
// "Con") and its quantity column (MovEnt, MovPos, MovNeg, MovSal).
QString TipoMovimientoReporte(const QString& clave);
QString ColumnaCantidadReporte(const QString& clave);
// The source condition of a report by source (1 to 3; none for 4 or 0).
void CondicionFuente(const EstadoReporteAlmacen& e, QStringList& condiciones, QVariantList& valores);
// The condition of the movement reports' search columns: the supply
// columns, "Ajustes Positivos"/"Ajustes Negativos" by MvsId, "Programa de
// Salud" by PrgId (a list with nothing chosen narrows nothing).
void CondicionBusquedaMovimiento(const BusquedaReporte& b, QStringList& condiciones, QVariantList& valores);

// "AlmRepSdo", "AlmRepLot", "AlmRepInv": balances, lots, physical inventory.
const FamiliaReporte& FamiliaSaldos();
const FamiliaReporte& FamiliaLotes();
const FamiliaReporte& FamiliaInventarioFisico();
// "AlmRepCos" by cost kind.
const FamiliaReporte& FamiliaCostoLote();
const FamiliaReporte& FamiliaCostoPromedio();
const FamiliaReporte& FamiliaCostoValorizado();
const FamiliaReporte& FamiliaCostoVenta();
// "AlmRepVid", "AlmRepDis": useful life and availability.
const FamiliaReporte& FamiliaVidaUtil();
const FamiliaReporte& FamiliaDisponibilidad();
// "AlmRepPro", "AlmRepRec", "AlmRepRep" by variant.
const FamiliaReporte& FamiliaListaProveedores();
const FamiliaReporte& FamiliaProveedoresEntradas();
const FamiliaReporte& FamiliaProveedoresPositivos();
const FamiliaReporte& FamiliaListaReceptores();
const FamiliaReporte& FamiliaReceptoresNegativos();
const FamiliaReporte& FamiliaListaRepresentantes();
const FamiliaReporte& FamiliaRepresentantesEntradas();
const FamiliaReporte& FamiliaRepresentantesPositivos();
const FamiliaReporte& FamiliaRepresentantesNegativos();

}  // namespace almacen
