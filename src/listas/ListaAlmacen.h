#pragma once
// What the list of stock documents (FrmOtrLisAlm) lists under each key of
// the stock-document viewer that opens it: receipts ("AlmRepEnt"), positive
// adjustments but the initial inventory ("AlmRepPos"), negative adjustments
// of the pharmacy ("AlmRepNeg", kind 1) and of the community kits
// ("DisRepNeg", kind 2). One row per distinct source, programme, movement
// type and date of a document's ledger rows, the 50 highest numbers first.
// "&Aceptar" hands the row to the viewer through CargaAlmacen.h.
//
// The queries run on the live database (or the closed year's file); every
// search text and kind is bound.

#include <QString>

#include "listas/PlantillaListas.h"

namespace listas {

inline const QString kAlmEntradas = QStringLiteral("AlmRepEnt");
inline const QString kAlmPositivos = QStringLiteral("AlmRepPos");
inline const QString kAlmNegativos = QStringLiteral("AlmRepNeg");
inline const QString kDisNegativos = QStringLiteral("DisRepNeg");

// The list FrmOtrLisAlm: its four modes, the key read from OpcionActual.
ListaDocumentos ListaAlmacen();

}  // namespace listas
