/*
 * Appends kit-ledger rows and kit document headers for the windows that move stock through a kit.
 * RegistrarMovimientosBotiquin checks the whole document first. Inside its own savepoint it then
 * reads the highest movement key once and numbers each line's row from it. It reads the supply's
 * balance again before each insert. ObtenerNuevoIdBotiquin and ExisteDocumentoBotiquin give and
 * re-check the header key, and RegistrarBotiquin then writes the header under that key.
 */
#include "distribucion/MovimientosBotiquin.h"

#include <stdexcept>

#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// Every refusal is a std::invalid_argument whose what() is the message shown.
[[noreturn]] void Rechazar(const QString& motivo) { throw std::invalid_argument(motivo.toStdString()); }

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

void Comprobar(const MovimientosBotiquin& m) {
  if (m.botiquin <= 0) Rechazar(QStringLiteral("El movimiento de botiquín no tiene botiquín."));
  if (!m.fecha.isValid()) Rechazar(QStringLiteral("El movimiento de botiquín no tiene una fecha válida."));
  for (qsizetype i = 0; i < m.lineas.size(); ++i) {
    const LineaBotiquin& l = m.lineas.at(i);
    if (l.suministro <= 0 || l.lote <= 0 || l.cantidad <= 0) {
      // i + 1 numbers the rows from 1, as the user counts them.
      Rechazar(QStringLiteral("La línea %1 del documento no tiene suministro, lote o cantidad válidos.").arg(i + 1));
    }
  }
}

}  // namespace

void RegistrarMovimientosBotiquin(const MovimientosBotiquin& m) {
  // Every line is checked before any insert, so a bad third line leaves the first two unwritten as
  // well.
  Comprobar(m);
  const QString fecha = FormatearFechaSql(m.fecha);
  const bool entrada = m.sentido == SentidoBotiquin::Entrada;

  PuntoGuardado punto;
  // The key is read once and the loop adds 1 per line: with highest MvbId 40 and three lines, the
  // rows take 41, 42 and 43.
  long long mvbId = ObtenerUltimoIdMovimientoBot();
  for (const LineaBotiquin& l : m.lineas) {
    ++mvbId;
    // The balance is read after the previous row was inserted. Two entries of one supply, of 5 and
    // 3, on a balance of 10 therefore store 15 and then 18.
    const long long antes = ObtenerSaldoBotiquines(l.suministro, false);
    // Salida and Baja both subtract; only Entrada adds.
    const long long saldo = entrada ? antes + l.cantidad : antes - l.cantidad;
    const QString costo = ConPunto(l.unitario);
    // Exactly one of MvbBot, MvbSal and MvbNeg carries the quantity, chosen by sentido. MvbVal is
    // the new balance times the unit cost, not the quantity times it: balance 18 at cost "2,50"
    // gives 45, as TextoReal writes it, with any "," turned to ".".
    InsertarFila(QStringLiteral("TblMovimientoBot"),
                 {{QStringLiteral("MvbId"), mvbId},
                  {QStringLiteral("MvsId"), m.tipo},
                  {QStringLiteral("SelId"), l.suministro},
                  {QStringLiteral("FinId"), m.fuente},
                  {QStringLiteral("PrgId"), m.programa},
                  {QStringLiteral("BqsId"), m.botiquin},
                  {QStringLiteral("BotId"), m.distribucion},
                  {QStringLiteral("SalId"), m.salida},
                  {QStringLiteral("PosId"), 0},
                  {QStringLiteral("NegId"), m.negativo},
                  {QStringLiteral("MvbBot"), entrada ? l.cantidad : 0},
                  {QStringLiteral("MvbSal"), m.sentido == SentidoBotiquin::Salida ? l.cantidad : 0},
                  {QStringLiteral("MvbPos"), 0},
                  {QStringLiteral("MvbNeg"), m.sentido == SentidoBotiquin::Baja ? l.cantidad : 0},
                  {QStringLiteral("MvbSdo"), double(saldo)},
                  {QStringLiteral("MvbCos"), costo},
                  {QStringLiteral("MvbVal"), ConPunto(TextoReal(double(saldo) * LeerCosto(costo)))},
                  {QStringLiteral("LotId"), l.lote},
                  {QStringLiteral("MvbRec"), l.recetado},
                  {QStringLiteral("MvbFch"), fecha},
                  {QStringLiteral("UsuId"), UsuarioActual}});
  }
  // Confirmar ends this document's savepoint. A throw before it undoes only this document's rows
  // and leaves the caller's transaction to decide.
  punto.Confirmar();
}

long long ObtenerNuevoIdBotiquin() {
  // UltimoId holds the highest BotId after this call. LIMIT 1 reads only the top row of the
  // descending order.
  ObtenerUltimoId(QStringLiteral("SELECT a.BotId AS Id FROM TblBotiquin AS a ORDER BY 1 DESC LIMIT 1"));
  return UltimoId + 1;
}

bool ExisteDocumentoBotiquin(long long distribucion) {
  // COUNT(*) always returns one row, so the test is a count above zero.
  return ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblBotiquin WHERE BotId = ?"), {distribucion}).toInt() > 0;
}

void RegistrarBotiquin(long long distribucion, int botiquin, long long representante, long long observacion) {
  // Only the key and the kit are checked. The representative and the observation key go in as
  // given.
  if (distribucion <= 0 || botiquin <= 0)
    Rechazar(QStringLiteral("El documento de botiquín no tiene clave o botiquín."));
  InsertarFila(QStringLiteral("TblBotiquin"), {{QStringLiteral("BotId"), distribucion},
                                               {QStringLiteral("BqsId"), botiquin},
                                               {QStringLiteral("RepId"), representante},
                                               {QStringLiteral("ObsId"), observacion}});
}
