/*
 * Maps window keys to the four kinds of stock document and reads a document's line grid into
 * `LineaAlmacen` values. Each line's supply, quantity and (for removals) lot key go through
 * `EnteroPositivo`, which throws `std::invalid_argument` naming the row. The first bad cell
 * therefore stops the read, and no partial list reaches a writer. Receipts and positive
 * adjustments take the lot's data from the entry columns; removals take the chosen lot's key from
 * the removal columns.
 */
#include "almacen/DocumentoAlmacen.h"

#include <QRegularExpression>
#include <stdexcept>

#include "plataforma/Grilla.h"

namespace {

// A key or a quantity: digits only, above 0, and small enough for the
// ledger's whole-number columns.
int EnteroPositivo(const QString& celda, int fila, const char* que) {
  // At most nine digits keeps `toInt` inside `int`, since 999,999,999 is below 2^31−1. Signs,
  // decimal points and thousands separators fail the pattern. "007" passes and reads as 7.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
  const QString texto = celda.trimmed();
  // A non-matching text and "0" both end as 0, so the single test below refuses both.
  const int valor = digitos.match(texto).hasMatch() ? texto.toInt() : 0;
  if (valor <= 0) {
    // The message quotes the cell as it was, before trimming.
    throw std::invalid_argument(QStringLiteral("La fila %1 del documento tiene %2 \"%3\", que no es un número "
                                               "entero mayor que cero.")
                                    .arg(fila)
                                    .arg(QLatin1String(que), celda)
                                    .toStdString());
  }
  return valor;
}

}  // namespace

std::optional<TipoDocumentoAlmacen> TipoDocumentoDeClave(const QString& clave) {
  if (clave == QLatin1String("AlmEnt")) return TipoDocumentoAlmacen::Entrada;
  if (clave == QLatin1String("AlmPos")) return TipoDocumentoAlmacen::Positivo;
  if (clave == QLatin1String("AlmNeg")) return TipoDocumentoAlmacen::Negativo;
  if (clave == QLatin1String("DisDesNeg")) return TipoDocumentoAlmacen::BajaBotiquin;
  return std::nullopt;
}

bool EsDocumentoEntrada(TipoDocumentoAlmacen tipo) {
  return tipo == TipoDocumentoAlmacen::Entrada || tipo == TipoDocumentoAlmacen::Positivo;
}

int TipoMovimientoDocumento(const DocumentoAlmacen& documento) {
  // Receipts always carry the fixed receipt type. Every other kind carries the type chosen in the
  // window, so `tipoAjuste` must be set for those.
  return documento.tipo == TipoDocumentoAlmacen::Entrada ? kMovimientoEntrada : documento.tipoAjuste;
}

QList<LineaAlmacen> LeerLineasGrilla(const ModeloGrilla& grilla, TipoDocumentoAlmacen tipo) {
  const bool entrada = EsDocumentoEntrada(tipo);
  QList<LineaAlmacen> lineas;
  // Row 0 is never read as a line.
  for (int fila = 1; fila < grilla.Filas(); ++fila) {
    const auto celda = [&](int columna) { return grilla.Texto(fila, columna); };
    const int columnaSuministro = entrada ? columnas_entrada::kSuministro : columnas_salida::kSuministro;
    // The emptiness test comes before any validation, so blank rows, such as an unused row at the
    // end, are skipped rather than refused.
    if (celda(columnaSuministro).trimmed().isEmpty()) continue;

    LineaAlmacen l;
    l.suministro = EnteroPositivo(celda(columnaSuministro), fila, "el suministro");
    if (entrada) {
      l.cantidad = EnteroPositivo(celda(columnas_entrada::kCantidad), fila, "la cantidad");
      l.unitario = celda(columnas_entrada::kUnitario);
      l.lote = celda(columnas_entrada::kLote);
      l.generico = celda(columnas_entrada::kGenerico);
      l.nacional = celda(columnas_entrada::kNacional);
      l.vencimiento = celda(columnas_entrada::kVencimiento);
      // Only the exact text "1", after trimming, counts as ticked; any other text leaves it false.
      l.valorizar = celda(columnas_entrada::kValorizar).trimmed() == QLatin1String("1");
      l.costo = celda(columnas_entrada::kCosto);
    } else {
      l.cantidad = EnteroPositivo(celda(columnas_salida::kCantidad), fila, "la cantidad");
      l.unitario = celda(columnas_salida::kUnitario);
      // A removal must name a lot key above 0.
      l.loteId = EnteroPositivo(celda(columnas_salida::kLoteId), fila, "el lote");
      l.agotaLote = celda(columnas_salida::kAgotaLote).trimmed() == QLatin1String("1");
    }
    // If any later row throws, the lines gathered so far are dropped with the exception.
    lineas.append(l);
  }
  return lineas;
}
