#pragma once
// The reports on the parties named on stock documents, nine variants under
// three keys of the storage report window:
//
// - "AlmRepPro" (suppliers): "Lista", "Entradas" (quantities received per
//   supplier and supply), "Positivos" (positive adjustments);
// - "AlmRepRec" (receivers): "Lista", "Negativos";
// - "AlmRepRep" (representatives): "Lista", "Entradas", "Positivos",
//   "Negativos".
//
// The lists mark in pink the parties registered with incomplete data (their
// mark 0); the marks are removed before a list prints. The supplier and
// receiver quantity reports carry the party's key in a hidden last column,
// from which a double-click opens that party's documents. The
// representative quantity reports group by the representative (two
// namesakes are two rows) and show the names; the representative list
// keeps a representative whose department, profession or post has no row.
// The placeholder parties of key 0 are listed and counted.

#include <QString>

#include "almacen/ReportesAlmacen.h"

class Grilla;

namespace almacen {

inline const QString kVarLista = QStringLiteral("Lista");
inline const QString kVarEntradas = QStringLiteral("Entradas");
inline const QString kVarPositivos = QStringLiteral("Positivos");
inline const QString kVarNegativos = QStringLiteral("Negativos");

// The variant's report; nullptr for a variant the key does not offer.
const FamiliaReporte* FamiliaTerceros(const QString& clave, const QString& variante);

// The document list a double-click opens for the variant ("Lista..." mode
// of the document list window), empty when the variant drills into
// nothing; and the party's key on the grid row (0: nothing opens).
QString ListaDesgloseTerceros(const QString& clave, const QString& variante);
int TerceroDeFila(const Grilla& grilla, int fila);

}  // namespace almacen
