#pragma once
// What the list of kit documents (FrmOtrLisDis) lists under each key of the
// distribution viewer that opens it: distributions by lot ("DisRepDsv", the
// TblBotiquin headers with their kit-ledger rows), fixed-balance lists
// ("DisRepDsf", TblDistribuciones) and discharges of a kit's internal
// consumption ("DisRepFra", outputs of kind 3), highest number first. Each
// key is described as data: caption, banner, search columns, query, grid and
// the viewer's load method its "&Aceptar" calls.
//
// The queries run on the live database (or the closed year's file); every
// search text is bound through the shared search condition.

#include <QString>
#include <QStringList>

#include "listas/PlantillaListas.h"

namespace listas {

inline const QString kDisVariable = QStringLiteral("DisRepDsv");
inline const QString kDisFija = QStringLiteral("DisRepDsf");
inline const QString kDisFraccionables = QStringLiteral("DisRepFra");

// The list FrmOtrLisDis: its three modes, the key read from OpcionActual.
// The distributions by lot keep the limit of 50 rows; the other two kinds
// list every document.
ListaDocumentos ListaDistribuciones();

}  // namespace listas
