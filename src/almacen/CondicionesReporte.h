#pragma once
// Pieces of the stock reports' statements beyond the supply columns
// (ReportesAlmacen.h): the columns the search-option box decides, numbers
// typed into a search box, the parts of a stored date, the shown date and
// the supplies' order. Every typed text is bound and folded by the shared
// search routine (Busqueda.h).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace almacen {

struct BusquedaReporte;

// The search columns that more than one of these reports offers.
inline const QString kColCodigo = QStringLiteral("Código");
inline const QString kColSuministro = QStringLiteral("Suministro");
inline const QString kColEsencial = QStringLiteral("Suministro Esencial");
inline const QString kColNoEsencial = QStringLiteral("Suministro NO Esencial");
inline const QString kColClasificaciones = QStringLiteral("Clasificaciones (Sum)");
inline const QString kColLote = QStringLiteral("Nº de Lote");
inline const QString kColVencimiento = QStringLiteral("Fecha de Vencimiento");
inline const QString kColCostoUnitario = QStringLiteral("Costo Unitario");
inline const QString kColSaldo = QStringLiteral("Saldo");

// A number typed into a search box ("1,000" included); nothing when the
// text is not one.
std::optional<double> NumeroBusqueda(const QString& texto);

// The column begins with the typed text (search-option box ticked) or is
// the text (cleared).
void CondicionSegunCasilla(const QString& columna, const BusquedaReporte& b, QStringList& condiciones,
                           QVariantList& valores);

// A whole-number column against a number typed in the box: its digits begin
// with the number's (ticked) or it equals the number (cleared). A text that
// is not a number adds nothing.
void CondicionNumeroSegunCasilla(const QString& columna, const BusquedaReporte& b, QStringList& condiciones,
                                 QVariantList& valores);

// The day, month and year of a stored date column as the whole numbers a
// person types ("3", not "03"), as text for a search that begins with them:
// month 1 finds January, October, November and December.
QString DiaSql(const QString& columna);
QString MesSql(const QString& columna);
QString AnioSql(const QString& columna);
// A stored date column shown as dd/mm/yyyy.
QString FechaVisibleSql(const QString& columna);

// The balance of each supply's lot at the end of the day before `siguiente`
// (yyyy-MM-dd, bound as the first value of the statement): the kept balance
// less the rows dated on or after it, as the derived table "a" (SelId,
// LotId, Sdo; a lot may have two rows, to be summed). With it, the
// condition that the lot has a row before `siguiente` (its value bound in
// the condition's place), so that a lot first moved later is not listed.
QString SaldosLoteAntesDe();
QString LoteConFilasAntesDe();

// The supplies' order: their kind, then name, form and concentration in
// Spanish order, on the alias `b`.
QString OrdenSuministros(const QString& b);
// The same order made total: the key decides between supplies that compare
// alike, so that two statements list them the same way.
QString OrdenSuministrosTotal(const QString& b);

}  // namespace almacen
