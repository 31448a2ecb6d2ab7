#pragma once
// The search over the lot lines of a saved document, shared by the viewers
// of stock and kit documents: the searchable columns and the conditions each
// adds, over the supply (alias b, TblSeleccion) and the lot (alias c,
// TblLotes) of the line, every typed text bound. Each text matches the
// beginning of its value, case and accents folded; an empty box narrows
// nothing. The expiry is searched by day, month and year, each a prefix of
// the number without leading zeros ("1" under the day finds 1 and 10 to 19,
// "20" under the year every year from 2000 to 2099).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace almacen {

// "Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
// "Nº de Lote", "Fecha de Vencimiento": the combo's order.
const QStringList& ColumnasLineasLote();
// The columns searched by three boxes.
const QStringList& ColumnasTresCajasLote();

struct BusquedaLineas {
  QString columna;
  QString texto;                  // the single box
  std::array<QString, 3> textos;  // name, form, concentration; or day, month, year
};

// Adds the conditions of the column chosen (none for a column it does not
// know; the lot and expiry columns only when `conLote`).
void AgregarBusquedaLineas(const BusquedaLineas& b, bool conLote, QStringList& condiciones, QVariantList& valores);

// The grid of a document's lot lines as the stock and distribution viewers
// show it: nine titles and their widths (twips); the last column is the
// line's value.
const QStringList& TitulosLineasLote();
const QList<int>& AnchosLineasLote();

// The national-list kinds are 1 to 3; the same outside the lists 4 to 6.
inline constexpr int kUltimoTipoLista = 3;

}  // namespace almacen
