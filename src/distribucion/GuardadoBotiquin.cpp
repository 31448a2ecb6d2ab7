/*
 * Turns the grid rows of a kit document into lines, checks the balances they need, and saves kit
 * distributions and internal consumptions. A window reads its rows with LeerLineasBotiquin, runs
 * the matching Revisar function (an empty text means every supply fits), then calls the Guardar
 * function. Each save runs inside one Transaccion and confirms only at its end. If the document's
 * key is already in use it throws ClaveDocumentoTomada. The saves share the global
 * UltimoIdObservacion: GuardarObservacion sets it, and the registering steps read it, so the
 * observation must always be saved first.
 */
#include "distribucion/GuardadoBotiquin.h"

#include <QHash>

#include "almacen/GuardadoAlmacen.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Grilla.h"

namespace {

namespace cb = columnas_botiquin;

const QString CR = QStringLiteral("\r");

// For example, "1,50" becomes "1.50".
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

// A whole number above 0 written plainly ("12", not "12.0" or "-3").
int LeerEntero(const QString& texto, bool& bien) {
  const int valor = texto.trimmed().toInt(&bien);
  bien = bien && valor > 0;
  return valor;
}

// The quantities of each supply, with the first grid row that names it.
struct CantidadSuministro {
  long long cantidad = 0;
  int fila = 0;
};
// Groups the lines by supply in the order each supply first appears. For example, supply 7 with 3,
// supply 9 with 1, then supply 7 with 2 gives (7: 5, row 1) and (9: 1, row 2). The row is i + 1
// because LeerLineasBotiquin reads the grid from row 1, so line i came from grid row i + 1.
QList<QPair<int, CantidadSuministro>> CantidadesPorSuministro(const QList<LineaBotiquin>& lineas) {
  QList<QPair<int, CantidadSuministro>> cantidades;
  QHash<int, qsizetype> lugar;
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    const LineaBotiquin& l = lineas.at(i);
    if (!lugar.contains(l.suministro)) {
      lugar.insert(l.suministro, cantidades.size());
      cantidades.append({l.suministro, CantidadSuministro{0, int(i) + 1}});
    }
    cantidades[lugar.value(l.suministro)].second.cantidad += l.cantidad;
  }
  return cantidades;
}

// Copies the document's header fields and lines; the caller then sets either distribucion or
// salida for the kind of movement.
MovimientosBotiquin Movimientos(const DocumentoBotiquin& d, int tipo, SentidoBotiquin sentido) {
  MovimientosBotiquin m;
  m.tipo = tipo;
  m.sentido = sentido;
  m.fuente = d.fuente;
  m.programa = d.programa;
  m.botiquin = d.botiquin;
  m.fecha = d.fecha;
  m.lineas = d.lineas;
  return m;
}

// The output document of an internal consumption.
void RegistrarSalida(const DocumentoBotiquin& d) {
  const QString fecha = FormatearFechaSql(d.fecha);
  // SalId and SalNro both take the document key. ObsId takes UltimoIdObservacion, so
  // GuardarObservacion must already have run.
  InsertarFila(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), d.clave},
                                              {QStringLiteral("SalRre"), kSalidaConsumoInterno},
                                              {QStringLiteral("SalNro"), d.clave},
                                              {QStringLiteral("SalTip"), kTipoSalidaConsumoInterno},
                                              {QStringLiteral("FinId"), d.fuente},
                                              {QStringLiteral("PrgId"), d.programa},
                                              {QStringLiteral("BqsId"), d.botiquin},
                                              {QStringLiteral("PacId"), 0},
                                              {QStringLiteral("DsrId"), 0},
                                              {QStringLiteral("PsrId"), 0},
                                              {QStringLiteral("RepId"), d.representante},
                                              {QStringLiteral("SalAno"), 0},
                                              {QStringLiteral("SalMes"), 0},
                                              {QStringLiteral("SalDia"), 0},
                                              {QStringLiteral("SalTot"), TotalSinSeparador(d.total)},
                                              {QStringLiteral("SalCos"), QStringLiteral("0")},
                                              {QStringLiteral("SalDoc"), d.numero},
                                              {QStringLiteral("ObsId"), UltimoIdObservacion},
                                              {QStringLiteral("SalFch"), fecha},
                                              {QStringLiteral("SalAte"), fecha},
                                              {QStringLiteral("SalAlt"), fecha}});
}

// One stock-ledger exit per line; MovSdo the supply's whole stock balance
// read just before the row, less the quantity.
void RegistrarMovimientosConsumo(const DocumentoBotiquin& d) {
  const QString fecha = FormatearFechaSql(d.fecha);
  // The movement ids continue from the last stored one, one per line. The rows are kept only if
  // punto.Confirmar is reached after the last line.
  PuntoGuardado punto;
  long long movId = ObtenerUltimoIdMovimiento();
  for (const LineaBotiquin& l : d.lineas) {
    ++movId;
    const long long saldo = ObtenerSaldoSuministro(l.suministro, false) - l.cantidad;
    const QString costo = ConPunto(l.unitario);
    // MovVal is the remaining balance times the unit cost: a balance of 40 at "2,5" gives "100".
    InsertarFila(QStringLiteral("TblMovimiento"),
                 {{QStringLiteral("MovId"), movId},
                  {QStringLiteral("MvsId"), kMovimientoConsumoInterno},
                  {QStringLiteral("SelId"), l.suministro},
                  {QStringLiteral("FinId"), d.fuente},
                  {QStringLiteral("PrgId"), d.programa},
                  {QStringLiteral("EntId"), 0},
                  {QStringLiteral("PosId"), 0},
                  {QStringLiteral("SalId"), d.clave},
                  {QStringLiteral("NegId"), 0},
                  {QStringLiteral("MovEnt"), 0},
                  {QStringLiteral("MovPos"), 0},
                  {QStringLiteral("MovSal"), l.cantidad},
                  {QStringLiteral("MovNeg"), 0},
                  {QStringLiteral("MovSdo"), saldo},
                  {QStringLiteral("MovCos"), costo},
                  {QStringLiteral("MovVal"), ConPunto(TextoReal(double(saldo) * LeerCosto(costo)))},
                  {QStringLiteral("LotId"), l.lote},
                  {QStringLiteral("MovRec"), 0},
                  {QStringLiteral("MovFch"), fecha},
                  {QStringLiteral("UsuId"), UsuarioActual}});
  }
  punto.Confirmar();
}

}  // namespace

QList<LineaBotiquin> LeerLineasBotiquin(const ModeloGrilla& grilla) {
  QList<LineaBotiquin> lineas;
  // Row 0 holds the titles. A row missing a supply, a lot or a quantity stops the whole read, and
  // the exception names its grid row.
  for (int fila = 1; fila < grilla.Filas(); ++fila) {
    LineaBotiquin l;
    bool suministro = false, lote = false, cantidad = false;
    l.suministro = LeerEntero(grilla.Texto(fila, cb::kSuministro), suministro);
    l.lote = LeerEntero(grilla.Texto(fila, cb::kLoteId), lote);
    l.cantidad = LeerEntero(grilla.Texto(fila, cb::kCantidad), cantidad);
    if (!suministro || !lote || !cantidad) {
      throw std::invalid_argument(
          QStringLiteral("La fila %1 del documento no tiene suministro, lote o cantidad válidos.")
              .arg(fila)
              .toStdString());
    }
    l.unitario = ConPunto(grilla.Texto(fila, cb::kUnitario));
    // The lot is marked to be exhausted only when the column's value is exactly 1.
    l.agotaLote = ValorNumerico(grilla.Texto(fila, cb::kAgotaLote)) == 1;
    lineas.append(l);
  }
  return lineas;
}

QString TextoClaveTomada(long long clave) {
  return QStringLiteral("¡El registro Nº %1 ya fue guardado!").arg(clave) + CR + CR +
         QStringLiteral(
             "No podrá guardar este registro, posiblemente esta utilizando múltiples sistemas abiertos "
             "que podrían generar datos duplicados.") +
         CR + QStringLiteral("Por favor cancele la ventana y vuelva a intentarlo.");
}

ClaveDocumentoTomada::ClaveDocumentoTomada(long long clave)
    : std::invalid_argument(TextoClaveTomada(clave).toStdString()), clave(clave) {}

// ---- Variable-balance distribution ---------------------------------------------------------

int EtapaDistribucion(int nivel) {
  // For example, level 4 gives stage 5, level 9 gives stage 10, and every other level gives 0,
  // which records no restriction.
  if (nivel == 4) return 5;
  if (nivel == 9) return 10;
  return 0;
}

int ObtenerSaldoDistribuible(int suministro, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // RevisarSaldoDistribucion passes abrir false, having opened its own UnidadTrabajo.
  return ObtenerSaldoSuministro(suministro, false) - ObtenerSaldoBotiquines(suministro, false);
}

QString RevisarSaldoDistribucion(const QList<LineaBotiquin>& lineas, const ModeloGrilla& grilla) {
  UnidadTrabajo unidad(true);
  // The summed quantity of each supply is compared, not each line. With a balance of 4, lines of 3
  // and 2 of the same supply make 5 and are refused. The first short supply returns its message,
  // and an empty text means every supply fits.
  for (const auto& [suministro, c] : CantidadesPorSuministro(lineas)) {
    const int saldo = ObtenerSaldoDistribuible(suministro, false);
    if (c.cantidad > saldo) {
      return QStringLiteral("¡El suministro (") + grilla.Texto(c.fila, cb::kDescripcion) +
             QStringLiteral(") ya no tiene saldo suficiente para distribuir!") + CR + CR +
             QStringLiteral("Su saldo en Kárdex Valorado, descontado lo que tienen los botiquines, es ") +
             QString::number(saldo) + QStringLiteral(".");
    }
  }
  return QString();
}

void GuardarDistribucionVariable(const DocumentoBotiquin& d, const QString& observacion) {
  // If any step throws, the transaction is not confirmed and NivelRestriccion is put back as it
  // was before the save, then the error is rethrown.
  const int nivelPrevio = NivelRestriccion;
  try {
    Transaccion t;
    // The key is checked inside the transaction, so a document saved meanwhile by another window
    // is refused before anything is written.
    if (ExisteDocumentoBotiquin(d.clave)) throw ClaveDocumentoTomada(d.clave);
    GuardarObservacion(observacion);
    RegistrarBotiquin(d.clave, d.botiquin, d.representante, UltimoIdObservacion);
    MovimientosBotiquin m = Movimientos(d, kMovimientoDistribucionBotiquin, SentidoBotiquin::Entrada);
    m.distribucion = d.clave;
    RegistrarMovimientosBotiquin(m);
    const int etapa = EtapaDistribucion(NivelRestriccion);
    if (etapa != 0) RegistrarRestriccion(etapa);
    RegistrarUltimoUso();
    t.Confirmar();
  } catch (...) {
    NivelRestriccion = nivelPrevio;
    throw;
  }
}

// ---- Internal consumption -------------------------------------------------------------------

bool ExisteConsumoInterno(const QString& numero) {
  UnidadTrabajo unidad(true);
  // Counts the internal-consumption outputs that already carry that document number.
  return ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblSalidas AS a WHERE a.SalRre = ? AND a.SalDoc = ?"),
                  {kSalidaConsumoInterno, numero})
             .toInt() > 0;
}

QString RevisarSaldoBotiquinConsumo(const QList<LineaBotiquin>& lineas, int botiquin, const QString& nombreBotiquin,
                                    const ModeloGrilla& grilla) {
  UnidadTrabajo unidad(true);
  // Checks the chosen kit's own balance of each supply against that supply's summed quantity.
  for (const auto& [suministro, c] : CantidadesPorSuministro(lineas)) {
    const int saldo = ObtenerSaldoBotiquinSuministro(botiquin, suministro, false);
    if (c.cantidad > saldo) {
      return QStringLiteral("El botiquín (") + nombreBotiquin +
             QStringLiteral(") no tiene saldo suficiente del suministro (") + grilla.Texto(c.fila, cb::kDescripcion) +
             QStringLiteral("): su saldo es ") + QString::number(saldo) + QStringLiteral(".");
    }
  }
  return QString();
}

QString TotalSinSeparador(const QString& total) {
  QString texto = total.trimmed();
  // "0,0.00" shows thousands with ","; a total shown with "," as its decimal
  // point (no "." at all, two digits after the comma) keeps it as ".".
  if (!texto.contains(QLatin1Char('.'))) {
    const qsizetype coma = texto.lastIndexOf(QLatin1Char(','));
    if (coma >= 0 && texto.size() - coma - 1 != 3) texto[coma] = QLatin1Char('.');
  }
  texto.remove(QLatin1Char(','));
  return texto;
}

void GuardarConsumoInterno(const DocumentoBotiquin& d, const QString& observacion, bool directo) {
  Transaccion t;
  const long long existe =
      ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblSalidas WHERE SalId = ?"), {d.clave}).toLongLong();
  if (existe > 0) throw ClaveDocumentoTomada(d.clave);
  GuardarObservacion(observacion);
  // The document's observation id is kept here because the direct branch saves a second
  // observation, which overwrites UltimoIdObservacion.
  const long long observacionDocumento = UltimoIdObservacion;
  RegistrarSalida(d);
  RegistrarMovimientosConsumo(d);
  for (const LineaBotiquin& l : d.lineas) {
    if (l.agotaLote) InactivarLote(l.lote);
  }
  // A direct consumption first enters the same lines into the kit as an automatic distribution, so
  // the exits that follow have balance to draw from.
  if (directo) {
    GuardarObservacion(kObservacionDistribucionAutomatica);
    const long long distribucion = ObtenerNuevoIdBotiquin();
    RegistrarBotiquin(distribucion, d.botiquin, d.representante, UltimoIdObservacion);
    MovimientosBotiquin entradas = Movimientos(d, kMovimientoDistribucionBotiquin, SentidoBotiquin::Entrada);
    entradas.distribucion = distribucion;
    RegistrarMovimientosBotiquin(entradas);
  }
  MovimientosBotiquin salidas = Movimientos(d, kMovimientoConsumoInterno, SentidoBotiquin::Salida);
  salidas.salida = d.clave;
  RegistrarMovimientosBotiquin(salidas);
  for (const LineaBotiquin& l : d.lineas) MarcarSincronizacionPendiente(l.suministro);
  RegistrarUltimoUso();
  t.Confirmar();
  // Only after a confirmed save does UltimoIdObservacion point back to the document's own
  // observation.
  UltimoIdObservacion = observacionDocumento;
}
