#pragma once
// The lines of one saved distribution document as the distribution viewer
// shows and prints them, with every value bound:
//  - by lot (a distribution to a kit, a discharge of its internal
//    consumption): the kit-ledger rows of the document with the supply, the
//    lot and its expiry, the quantity, the unit cost as stored and the
//    line's value;
//  - fixed (a fixed-balance list): its lines with the supply, the fixed
//    quantity, the unit cost as stored and the line's value.
// Lines come by the supply's kind (the national lists first), name, form
// and concentration. A search narrows them by the column chosen: each text
// matches the beginning of its value, an empty box matches every line.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "almacen/BusquedaLineasLote.h"

namespace distribucion {

enum class ClaseDistribucion {
  Variable,       // TblBotiquin: kit-ledger rows of the BotId, quantity MvbBot
  Fija,           // TblDistribuciones: TblDistribucion rows of the DisId
  Fraccionables,  // TblSalidas: kit-ledger rows of the SalId, quantity MvbSal
};

// The searchable columns of each kind, in the combo's order ("Suministro"
// is the second).
const QStringList& ColumnasDetalle(ClaseDistribucion clase);
// The columns searched by three boxes.
const QStringList& ColumnasTresCajasDetalle();

using BusquedaDetalle = almacen::BusquedaLineas;

struct ConsultaDetalle {
  QString sql;
  QVariantList valores;
};

// The lines of document `id` (nothing to search: busqueda nullptr). Nine
// columns by lot, seven fixed; the last is the line's value.
ConsultaDetalle ArmarDetalle(ClaseDistribucion clase, long long id, const BusquedaDetalle* busqueda);

}  // namespace distribucion
