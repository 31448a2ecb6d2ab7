#pragma once
// The cost report of the storage report window ("AlmRepCos") in its four
// kinds, chosen at each load:
//
// - "Lote": each lot number and cost of each active supply, with or without
//   stock;
// - "Promedio": the plain mean of each supply's distinct lot costs (costs
//   compared as numbers, so "10", "10.0" and "10,00" count once; quantities
//   do not weigh);
// - "Valorizado": each active supply whose valued cost (SelCos) is not "0";
// - "Venta": each distinct cost among the supply's lots with stock, with its
//   sale price, cost + cost / 100 × SelPor.
//
// A supply's lots are those its ledger rows name, read from the kept
// balances per lot (one row per supply, source, programme and lot) rather
// than from the whole ledger. The first load takes the first 50 lines.

#include <QString>

#include "almacen/ReportesAlmacen.h"

namespace almacen {

inline const QString kCostoLote = QStringLiteral("Lote");
inline const QString kCostoPromedio = QStringLiteral("Promedio");
inline const QString kCostoValorizado = QStringLiteral("Valorizado");
inline const QString kCostoVenta = QStringLiteral("Venta");

// The kind's report; nullptr for a kind that is none of the four.
const FamiliaReporte* FamiliaCostos(const QString& tipo);

}  // namespace almacen
