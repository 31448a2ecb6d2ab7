/*
 * Builds the WHERE conditions and bound values for searching a document's lot lines, and holds the
 * fixed column lists, titles and widths that the viewers share. AgregarBusquedaLineas picks its
 * branch by comparing the chosen column with the same label constants that fill
 * ColumnasLineasLote, so the combo and the search always agree. Each typed text goes through
 * AgregarCondicion or AgregarComienzo, which append one condition and its value together, keeping
 * the placeholders and the values in step.
 */
#include "almacen/BusquedaLineasLote.h"

#include "datos/Busqueda.h"

namespace almacen {

namespace {

// These labels are both the combo's entries and the keys the search compares against, so renaming
// one changes both.
const QString kCodigo = QStringLiteral("Código");
const QString kSuministro = QStringLiteral("Suministro");
const QString kEsencial = QStringLiteral("Suministro Esencial");
const QString kNoEsencial = QStringLiteral("Suministro NO Esencial");
const QString kLote = QStringLiteral("Nº de Lote");
const QString kVencimiento = QStringLiteral("Fecha de Vencimiento");

// Day, month and year of the expiry as numbers without leading zeros, so
// that "1" under the month finds January, October, November and December.
const QString kParteVencimiento[3] = {
    QStringLiteral("CAST(CAST(substr(c.LotVto, 9, 2) AS INTEGER) AS TEXT)"),
    QStringLiteral("CAST(CAST(substr(c.LotVto, 6, 2) AS INTEGER) AS TEXT)"),
    QStringLiteral("substr(c.LotVto, 1, 4)"),
};

// A number or part of a date that begins with the text (an empty text
// narrows nothing).
void AgregarComienzo(const QString& expresion, const QString& texto, QStringList& condiciones, QVariantList& valores) {
  // An empty box adds neither a condition nor a value, so the two lists stay aligned.
  if (texto.isEmpty()) return;
  // The wildcards in the typed text are escaped so "%" and "_" match themselves. The trailing "%"
  // makes the search a prefix, so a month of "1" matches "1", "10", "11" and "12".
  condiciones << expresion + QStringLiteral(" LIKE ? ESCAPE '\\'");
  valores << EscaparComodines(texto) + QLatin1Char('%');
}

}  // namespace

const QStringList& ColumnasLineasLote() {
  static const QStringList columnas{kCodigo, kSuministro, kEsencial, kNoEsencial, kLote, kVencimiento};
  return columnas;
}

const QStringList& ColumnasTresCajasLote() {
  static const QStringList columnas{kSuministro, kEsencial, kNoEsencial, kVencimiento};
  return columnas;
}

const QStringList& TitulosLineasLote() {
  static const QStringList titulos{
      QStringLiteral("Código"),     QStringLiteral("Suministro"),  QStringLiteral("Forma F./Pres."),
      QStringLiteral("Con./Unid."), QStringLiteral("Lote"),        QStringLiteral("Fecha Vto."),
      QStringLiteral("Cantidad"),   QStringLiteral("C./Unitario"), QStringLiteral("C./Total")};
  return titulos;
}

const QList<int>& AnchosLineasLote() {
  // One width in twips per title, nine in all, in the same order.
  static const QList<int> anchos{900, 4350, 2000, 2000, 1500, 1000, 1000, 1000, 1000};
  return anchos;
}

void AgregarBusquedaLineas(const BusquedaLineas& b, bool conLote, QStringList& condiciones, QVariantList& valores) {
  // A column it does not know falls through every branch and adds no condition.
  if (b.columna == kCodigo) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelCod"), b.texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (b.columna == kSuministro || b.columna == kEsencial || b.columna == kNoEsencial) {
    const char* campos[3] = {"b.SelNom", "b.SelFof", "b.SelCon"};
    for (int i = 0; i < 3; ++i) {
      AgregarCondicion(CondicionBusqueda(QLatin1String(campos[i]), b.textos[i], ModoBusqueda::Prefijo), condiciones,
                       valores);
    }
    // Essential means the national-list kinds, up to kUltimoTipoLista. Non-essential means the
    // kinds above it.
    if (b.columna == kEsencial) condiciones << QStringLiteral("b.SelTip <= %1").arg(kUltimoTipoLista);
    if (b.columna == kNoEsencial) condiciones << QStringLiteral("b.SelTip > %1").arg(kUltimoTipoLista);
  } else if (conLote && b.columna == kLote) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("c.LotNro"), b.texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (conLote && b.columna == kVencimiento) {
    // Each day, month or year box adds its prefix condition only when it is not empty.
    for (int i = 0; i < 3; ++i) AgregarComienzo(kParteVencimiento[i], b.textos[i], condiciones, valores);
  }
}

}  // namespace almacen
