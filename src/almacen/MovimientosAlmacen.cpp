/*
 * Writes a store document into the stock ledgers: GuardarCabecera inserts the header row of the
 * document's kind, GuardarMovimientos and GuardarMovimientosBotiquin insert one row per line, and
 * InactivarLotesAgotados deactivates the lots a removal used up. The helpers in the anonymous
 * namespace check the date and lines and throw std::invalid_argument before any savepoint opens.
 * They also pick the header and quantity columns by kind, where every kind other than Entrada and
 * Positivo maps to the negative columns. Each writer opens a PuntoGuardado and reaches Confirmar
 * only after every insert of its loop succeeded.
 */
#include "almacen/MovimientosAlmacen.h"

#include <stdexcept>

#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// Marked noreturn, so a refusal can end a branch without a return value; the message reaches the
// caller as the exception's what() text.
[[noreturn]] void Rechazar(const QString& motivo) { throw std::invalid_argument(motivo.toStdString()); }

// Takes the text by value so the replace changes only the copy: "1,25" becomes "1.25", and every
// comma is replaced, not just the first.
QString CostoConPunto(QString costo) { return costo.replace(QLatin1Char(','), QLatin1Char('.')); }

// A balance times a cost, as the ledgers keep values.
QString TextoValor(long long saldo, const QString& costo) {
  // The product of balance and cost is formatted by TextoReal, then passed through CostoConPunto
  // so any comma in the result becomes a point.
  return CostoConPunto(TextoReal(static_cast<double>(saldo) * LeerCosto(costo)));
}

QString FechaDocumento(const DocumentoAlmacen& d) {
  // Checked before any savepoint opens, so a document without a valid date writes nothing.
  if (!d.fecha.isValid()) Rechazar(QStringLiteral("El documento no tiene una fecha válida."));
  return FormatearFechaSql(d.fecha);
}

// Every line must move a positive whole quantity of a real supply and, in a
// removal, of a real lot.
void ComprobarLineas(const DocumentoAlmacen& d) {
  const bool entrada = EsDocumentoEntrada(d.tipo);
  for (qsizetype i = 0; i < d.lineas.size(); ++i) {
    const LineaAlmacen& l = d.lineas.at(i);
    // An entry line needs no lot key because GuardarMovimientos finds or creates its lot; a
    // removal line must name one.
    if (l.suministro <= 0 || l.cantidad <= 0 || (!entrada && l.loteId <= 0)) {
      // The message counts from 1, so the first line (i = 0) is reported as "La línea 1".
      Rechazar(QStringLiteral("La línea %1 del documento no tiene suministro, lote o cantidad válidos.").arg(i + 1));
    }
  }
}

// The header key in the ledger column of the document's kind.
QString ColumnaCabecera(TipoDocumentoAlmacen tipo) {
  switch (tipo) {
    case TipoDocumentoAlmacen::Entrada:
      return QStringLiteral("EntId");
    case TipoDocumentoAlmacen::Positivo:
      return QStringLiteral("PosId");
    default:
      // Negativo and BajaBotiquin both fall here, so a kit write-off's ledger rows carry its key
      // in NegId.
      return QStringLiteral("NegId");
  }
}

// The quantity column of the document's kind.
QString ColumnaCantidad(TipoDocumentoAlmacen tipo) {
  switch (tipo) {
    case TipoDocumentoAlmacen::Entrada:
      return QStringLiteral("MovEnt");
    case TipoDocumentoAlmacen::Positivo:
      return QStringLiteral("MovPos");
    default:
      return QStringLiteral("MovNeg");
  }
}

}  // namespace

void GuardarCabecera(const DocumentoAlmacen& d) {
  // For a positive adjustment every key up to kPositivoInventarioInicial is refused; the other
  // kinds only need a key of at least 1.
  const long long minima = d.tipo == TipoDocumentoAlmacen::Positivo ? kPositivoInventarioInicial + 1 : 1;
  if (d.clave < minima) Rechazar(QStringLiteral("El documento no tiene una clave válida (%1).").arg(d.clave));
  switch (d.tipo) {
    case TipoDocumentoAlmacen::Entrada:
      InsertarFila(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), d.clave},
                                                   {QStringLiteral("ProId"), d.parte},
                                                   {QStringLiteral("RepId"), d.representante},
                                                   {QStringLiteral("EntDoc"), d.numero},
                                                   {QStringLiteral("ObsId"), UltimoIdObservacion}});
      break;
    case TipoDocumentoAlmacen::Positivo:
      InsertarFila(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), d.clave},
                                                    {QStringLiteral("ProId"), d.parte},
                                                    {QStringLiteral("RepId"), d.representante},
                                                    {QStringLiteral("PosDoc"), d.numero},
                                                    {QStringLiteral("ObsId"), UltimoIdObservacion}});
      break;
    case TipoDocumentoAlmacen::Negativo:
    // A kit write-off shares TblNegativos with the negative adjustment, told apart only by the
    // NegTip value.
    case TipoDocumentoAlmacen::BajaBotiquin:
      InsertarFila(
          QStringLiteral("TblNegativos"),
          {{QStringLiteral("NegId"), d.clave},
           {QStringLiteral("NegTip"), d.tipo == TipoDocumentoAlmacen::Negativo ? kNegativoFarmacia : kNegativoBotiquin},
           {QStringLiteral("RecId"), d.parte},
           {QStringLiteral("RepId"), d.representante},
           {QStringLiteral("ObsId"), UltimoIdObservacion}});
      break;
  }
}

void GuardarMovimientos(const DocumentoAlmacen& d) {
  // The date and line checks run before the savepoint opens, so a refused document leaves no
  // partial rows behind.
  const QString fecha = FechaDocumento(d);
  ComprobarLineas(d);
  const bool entrada = EsDocumentoEntrada(d.tipo);
  const QString cabecera = ColumnaCabecera(d.tipo);
  const QString cantidad = ColumnaCantidad(d.tipo);
  const int movimiento = TipoMovimientoDocumento(d);

  PuntoGuardado punto;
  // Read once; each line then pre-increments it, so highest key 40 and three lines give 41, 42 and
  // 43.
  long long movId = ObtenerUltimoIdMovimiento();
  for (const LineaAlmacen& l : d.lineas) {
    ++movId;
    // Read again for every line, so two removals of 10 and 5 from a balance of 50 store 40, then
    // 35.
    const long long antes = ObtenerSaldoSuministro(l.suministro, false);
    const long long saldo = entrada ? antes + l.cantidad : antes - l.cantidad;
    const int lote =
        entrada ? BuscarLote(l.suministro, l.lote, l.generico, l.nacional, l.vencimiento, l.unitario) : l.loteId;
    CamposSql campos{{QStringLiteral("MovId"), movId},
                     {QStringLiteral("MvsId"), movimiento},
                     {QStringLiteral("SelId"), l.suministro},
                     {QStringLiteral("FinId"), d.fuente},
                     {QStringLiteral("PrgId"), d.programa}};
    // ColumnaCabecera never returns "SalId", so SalId is always 0 here, and only the kind's own
    // column carries the key.
    for (const char* columna : {"EntId", "PosId", "SalId", "NegId"}) {
      campos.append({QLatin1String(columna), QLatin1String(columna) == cabecera ? d.clave : 0});
    }
    // Likewise MovSal is always 0, and the quantity lands only in the kind's own column.
    for (const char* columna : {"MovEnt", "MovPos", "MovSal", "MovNeg"}) {
      campos.append({QLatin1String(columna), QLatin1String(columna) == cantidad ? l.cantidad : 0});
    }
    campos.append({QStringLiteral("MovSdo"), saldo});
    campos.append({QStringLiteral("MovCos"), CostoConPunto(l.unitario)});
    // MovCos always stores the unit cost, but an entry's value uses the line's "Costo" text
    // instead.
    campos.append({QStringLiteral("MovVal"), TextoValor(saldo, entrada ? l.costo : l.unitario)});
    campos.append({QStringLiteral("LotId"), lote});
    campos.append({QStringLiteral("MovRec"), 0});
    campos.append({QStringLiteral("MovFch"), fecha});
    campos.append({QStringLiteral("UsuId"), UsuarioActual});
    InsertarFila(QStringLiteral("TblMovimiento"), campos);
  }
  // Reached only when every line was inserted; an exception from any insert skips it.
  punto.Confirmar();
}

void GuardarMovimientosBotiquin(const DocumentoAlmacen& d) {
  if (d.tipo != TipoDocumentoAlmacen::BajaBotiquin) {
    Rechazar(QStringLiteral("Solo una baja de botiquín escribe filas del kardex de botiquines."));
  }
  if (d.botiquin <= 0) Rechazar(QStringLiteral("La baja de botiquín no tiene botiquín."));
  const QString fecha = FechaDocumento(d);
  ComprobarLineas(d);

  PuntoGuardado punto;
  long long mvbId = ObtenerUltimoIdMovimientoBot();
  for (const LineaAlmacen& l : d.lineas) {
    ++mvbId;
    // The balance is read over every kit before each row, so repeated lines of one supply chain as
    // in GuardarMovimientos.
    const long long saldo = ObtenerSaldoBotiquines(l.suministro, false) - l.cantidad;
    InsertarFila(QStringLiteral("TblMovimientoBot"), {{QStringLiteral("MvbId"), mvbId},
                                                      {QStringLiteral("MvsId"), d.tipoAjuste},
                                                      {QStringLiteral("SelId"), l.suministro},
                                                      {QStringLiteral("FinId"), d.fuente},
                                                      {QStringLiteral("PrgId"), d.programa},
                                                      {QStringLiteral("BqsId"), d.botiquin},
                                                      {QStringLiteral("BotId"), 0},
                                                      {QStringLiteral("SalId"), 0},
                                                      {QStringLiteral("PosId"), 0},
                                                      {QStringLiteral("NegId"), d.clave},
                                                      {QStringLiteral("MvbBot"), 0},
                                                      {QStringLiteral("MvbSal"), 0},
                                                      {QStringLiteral("MvbPos"), 0},
                                                      {QStringLiteral("MvbNeg"), l.cantidad},
                                                      {QStringLiteral("MvbSdo"), saldo},
                                                      {QStringLiteral("MvbCos"), CostoConPunto(l.unitario)},
                                                      {QStringLiteral("MvbVal"), TextoValor(saldo, l.unitario)},
                                                      {QStringLiteral("LotId"), l.loteId},
                                                      {QStringLiteral("MvbRec"), 0},
                                                      {QStringLiteral("MvbFch"), fecha},
                                                      {QStringLiteral("UsuId"), UsuarioActual}});
  }
  punto.Confirmar();
}

void InactivarLotesAgotados(const DocumentoAlmacen& d) {
  // Entries return before a savepoint is opened at all.
  if (EsDocumentoEntrada(d.tipo)) return;
  PuntoGuardado punto;
  for (const LineaAlmacen& l : d.lineas) {
    // Only lines flagged agotaLote deactivate their lot; other lots of the document stay active.
    if (l.agotaLote) InactivarLote(l.loteId);
  }
  punto.Confirmar();
}
