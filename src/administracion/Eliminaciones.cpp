/*
 * Lists the stock documents and kit distributions that can be deleted, works out what forbids
 * deleting one, and deletes it together with its audit rows. Stock documents come from one union
 * over the four kinds of header, limited to a period found from the latest ledger date of the
 * working year. A chosen row becomes a Documento, whose single positive key decides its class.
 * Each deletion opens a Transaccion, runs its refusal check again inside it, deletes ledger rows
 * before their header, audits and confirms last. An output that is an internal consumption also
 * takes away its automatic kit distribution, which is recognised by matching kit rows.
 */
#include "administracion/Eliminaciones.h"

#include <QDateTime>
#include <QSqlQuery>

#include "administracion/BackUpSistema.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/GuardadoBotiquin.h"
#include "distribucion/MovimientosBotiquin.h"
#include "listas/PiezasConsulta.h"

namespace eliminaciones {

namespace {

const QString kEliminacion = QStringLiteral("Eliminación");
const QString kAuditoriaDistribucionVariable = QStringLiteral("Distribución (Saldo Variable)");

// One Select of the list: the ledger rows of one kind of header, grouped by
// document.
QString SelectMovimientos(const QString& cabecera, const QString& clave, const QString& documento) {
  return QStringLiteral(
             "SELECT a.EntId, a.PosId, a.SalId, a.NegId, strftime('%d/%m/%Y', substr(a.MovFch, 1, 10)), b.MvsNom, "
             "b.MvsCla, b.MvsTip, b.MvsSgs, c.FinNom || ' ' || d.PrgSgs, %3, '0', Max(a.MovId) "
             "FROM TblMovimiento AS a "
             "JOIN TblMovimientos AS b ON a.MvsId = b.MvsId "
             "JOIN TblFinanciamiento AS c ON a.FinId = c.FinId "
             "JOIN TblProgramas AS d ON a.PrgId = d.PrgId "
             "JOIN %1 AS e ON a.%2 = e.%2 "
             "WHERE a.%2 > 0 AND a.MvsId <> 20 AND a.MvsId <> 33 AND a.MovFch >= ? AND a.MovFch < ? "
             "GROUP BY a.EntId, a.PosId, a.SalId, a.NegId, a.MovFch, b.MvsNom, b.MvsCla, b.MvsTip, b.MvsSgs, "
             "c.FinNom, d.PrgSgs, %3 ")
      .arg(cabecera, clave, documento);
}

// The first day of month `mes` of `anio`, as stored; month 13 is January of
// the next year.
QString PrimerDia(int anio, int mes) {
  // PrimerDia(y, 13) is the exclusive end of year y; it closes both a December period and the
  // whole year.
  return FormatearFechaSql(mes > 12 ? QDate(anio + 1, 1, 1) : QDate(anio, mes, 1));
}

// Whether a lot of the document (by its key column) has a later output in
// the pharmacy's ledger or a later row in the kits' ledger.
//
// The two ledgers share no key, so a kit row is placed against the
// document's row by the lot's history and the dates: when the document's row
// is the lot's first ledger row, the lot came with it and every kit row of
// the lot is later, whatever its date; otherwise (a lot received again) a kit
// row dated before the document's date was written before it (a document is
// never dated before the last recorded movement), and one of the same day or
// after, or without a date, counts as later.
bool ConSalidasPosteriores(const QString& columna, long long clave) {
  // The first EXISTS looks for a later ledger row of the same lot that is neither an entry nor a
  // positive adjustment. In the kit test, a NULL date makes the IFNULL 0, so that kit row counts
  // as later. For example, when the lot has an earlier ledger row, a kit row dated the day before
  // the document is ignored, but one dated the same day counts.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.%1 = ? AND ("
                                 "EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.LotId = a.LotId "
                                 "AND b.MovId > a.MovId AND b.EntId = 0 AND b.PosId = 0) "
                                 "OR EXISTS (SELECT 1 FROM TblMovimientoBot AS k WHERE k.LotId = a.LotId AND NOT ("
                                 "IFNULL(substr(k.MvbFch, 1, 10) < substr(a.MovFch, 1, 10), 0) "
                                 "AND EXISTS (SELECT 1 FROM TblMovimiento AS p WHERE p.LotId = a.LotId "
                                 "AND p.MovId < a.MovId)))) LIMIT 1")
                      .arg(columna),
                  {clave})
      .isValid();
}

// One row of the kits' ledger as a discharge and its automatic distribution
// must match: supply, lot, quantity, kit, source, programme and day.
struct FilaBotiquin {
  long long mvb = 0;
  // SelId, LotId, quantity, BqsId, FinId, PrgId and day, compared as one whole list.
  QVariantList valores;
};

QList<FilaBotiquin> FilasBotiquin(const QString& columna, const QString& cantidad, long long clave) {
  // The caller names the quantity column (MvbSal for exits, MvbBot for receipts) so that exits and
  // receipts line up. The MvbId order lets two lists be compared position by position.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.MvbId, a.SelId, a.LotId, a.%2, a.BqsId, a.FinId, a.PrgId, "
                                           "substr(a.MvbFch, 1, 10) FROM TblMovimientoBot AS a WHERE a.%1 = ? "
                                           "ORDER BY a.MvbId")
                                .arg(columna, cantidad),
                            {clave});
  QList<FilaBotiquin> filas;
  while (q.next()) {
    FilaBotiquin f;
    f.mvb = q.value(0).toLongLong();
    for (int c = 1; c < 8; ++c) f.valores << q.value(c);
    filas << f;
  }
  return filas;
}

// What stops the deletion of an internal consumption because of its
// automatic distribution: a later row in the kits' ledger of one of its lots
// (the consumption's own exits aside), of any kit.
QString RechazoConsumoDirecto(long long salId, long long botId) {
  // Takes the distribution's last kit row. Any later row on one of its lots that is not one of
  // this consumption's exits means the kit has gone on using them. With no rows, Max is NULL, read
  // as 0, and no lot matches.
  const QVariant ultimo =
      ValorSql(QStringLiteral("SELECT Max(a.MvbId) FROM TblMovimientoBot AS a WHERE a.BotId = ?"), {botId});
  const bool posterior =
      ValorSql(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.MvbId > ? AND IFNULL(a.SalId, 0) <> ? "
                              "AND a.LotId IN (SELECT b.LotId FROM TblMovimientoBot AS b WHERE b.BotId = ?) LIMIT 1"),
               {ultimo.toLongLong(), salId, botId})
          .isValid();
  if (!posterior) return QString();
  const QString botiquin =
      ValorSql(QStringLiteral("SELECT b.BqsNom FROM TblBotiquin AS a JOIN TblBotiquines AS b ON a.BqsId = b.BqsId "
                              "WHERE a.BotId = ?"),
               {botId})
          .toString();
  // The refusal names the distribution's number and its kit.
  return QStringLiteral("El Consumo Interno no puede eliminarse porque la distribución interna automática Nº ") +
         QString::number(botId) + QStringLiteral(" del botiquín (") + botiquin +
         QStringLiteral(") ya tiene movimientos posteriores registrados.");
}

void Borrar(const QString& tabla, const QString& columna, long long clave) {
  // Table and column come only from literals in this file; the key is bound as a value.
  EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, columna), {clave});
}

void Auditar(const QString& nombre, long long clave) {
  // Writes an audit row with the given name, "Eliminación" and the key narrowed to int.
  RegistrarModificacion(static_cast<int>(ObtenerNuevoIdModificacion()), nombre, kEliminacion, static_cast<int>(clave));
}

}  // namespace

// Any key other than the two distribution keys lists stock documents.
Modo ModoDeClave(const QString& clave) {
  if (clave == kClaveVariable) return Modo::DistribucionVariable;
  if (clave == kClaveFijo) return Modo::DistribucionFijo;
  return Modo::Movimientos;
}

// ---- Stock documents ------------------------------------------------------------------------

QStringList TitulosMovimiento() {
  return {QStringLiteral("EntId"),          QStringLiteral("PosId"),
          QStringLiteral("SalId"),          QStringLiteral("NegId"),
          QStringLiteral("Fecha"),          QStringLiteral("Movimiento"),
          QStringLiteral("Sub-Movimiento"), QStringLiteral("Tipo de Movimiento"),
          QStringLiteral("Siglas"),         QStringLiteral("F. / Reposición"),
          QStringLiteral("Nº Doc."),        QStringLiteral("Sts")};
}

// One width per title; the four keys and Sts get width 0.
QList<int> AnchosMovimiento() { return {0, 0, 0, 0, 1000, 2200, 2800, 4450, 750, 2500, 1000, 0}; }

Periodo BuscarPeriodoEliminacion(int gestion, const Periodo& previo) {
  // The working year read as a range of dates, so that the date index serves.
  const QVariant maximo =
      ValorSql(QStringLiteral("SELECT Max(a.MovFch) FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ?"),
               {PrimerDia(gestion, 1), PrimerDia(gestion, 13)});
  // When the year has no ledger date, the previous period is kept.
  if (maximo.isNull()) return previo;
  // An unreadable date gives month 0, so the previous period is kept as well.
  const int mes = QDate::fromString(maximo.toString().left(10), QStringLiteral("yyyy-MM-dd")).month();
  if (mes < 1) return previo;
  // The latest month and the one before it; January stays alone. A latest date in March gives {2,
  // 3}, one in January gives {1, 1}.
  return Periodo{mes > 1 ? mes - 1 : mes, mes};
}

QString ConsultaMovimientos() {
  // Four Selects for entries, positives, outputs and negatives, in the order ValoresMovimientos
  // supplies their bounds. ORDER BY 13 DESC puts the highest MovId first.
  return SelectMovimientos(QStringLiteral("TblEntradas"), QStringLiteral("EntId"), QStringLiteral("e.EntDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblPositivos"), QStringLiteral("PosId"), QStringLiteral("e.PosDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblSalidas"), QStringLiteral("SalId"), QStringLiteral("e.SalDoc")) +
         QStringLiteral("UNION ALL ") +
         SelectMovimientos(QStringLiteral("TblNegativos"), QStringLiteral("NegId"), QStringLiteral("e.NegId")) +
         QStringLiteral("ORDER BY 13 DESC");
}

QVariantList ValoresMovimientos(int gestion, const Periodo& periodo) {
  // A first month below 1 is read as January. The end is the first day after the last month: {2,
  // 3} runs from the 1st of February up to, but not including, the 1st of April, and {12, 12} ends
  // at the next year's January 1st.
  const QString desde = PrimerDia(gestion, qMax(1, periodo.primero));
  // With no period found yet, nothing is listed.
  const QString hasta = periodo.ultimo < 1 ? desde : PrimerDia(gestion, periodo.ultimo + 1);
  QVariantList valores;
  // Two values per Select, repeated four times.
  for (int i = 0; i < 4; ++i) valores << desde << hasta;
  return valores;
}

Clase Documento::ClaseDocumento() const {
  // Exactly one key above 0 and the other three exactly 0. ent 5 with the rest 0 is an entry; two
  // keys above 0, or any negative key, give Ninguna.
  const int mayores = (ent > 0) + (pos > 0) + (sal > 0) + (neg > 0);
  const int ceros = (ent == 0) + (pos == 0) + (sal == 0) + (neg == 0);
  if (mayores != 1 || ceros != 3) return Clase::Ninguna;
  if (ent > 0) return Clase::Entrada;
  if (pos > 0) return Clase::Positivo;
  if (sal > 0) return Clase::Salida;
  return Clase::Negativo;
}

long long Documento::Clave() const {
  // Returns the key of the document's class, or 0 when it has none.
  switch (ClaseDocumento()) {
    case Clase::Entrada:
      return ent;
    case Clase::Positivo:
      return pos;
    case Clase::Salida:
      return sal;
    case Clase::Negativo:
      return neg;
    case Clase::Ninguna:
      break;
  }
  return 0;
}

bool BuscarEntradasConSalidas(long long entId) { return ConSalidasPosteriores(QStringLiteral("EntId"), entId); }
bool BuscarPositivosConSalidas(long long posId) { return ConSalidasPosteriores(QStringLiteral("PosId"), posId); }

long long DistribucionAutomatica(long long salId) {
  // Only an internal consumption can carry an automatic distribution.
  if (ValorSql(QStringLiteral("SELECT a.SalTip FROM TblSalidas AS a WHERE a.SalId = ?"), {salId}).toInt() !=
      kTipoSalidaConsumoInterno) {
    return 0;
  }
  // The consumption's exits in the kits' ledger; with none there is no distribution to find.
  const QList<FilaBotiquin> salidas = FilasBotiquin(QStringLiteral("SalId"), QStringLiteral("MvbSal"), salId);
  if (salidas.isEmpty()) return 0;
  // The kit-ledger row just before the consumption's first exit.
  QSqlQuery previa = EjecutarSql(QStringLiteral("SELECT a.BotId, a.MvsId FROM TblMovimientoBot AS a "
                                                "WHERE a.MvbId < ? ORDER BY a.MvbId DESC LIMIT 1"),
                                 {salidas.first().mvb});
  // The row just before the first exit must belong to a kit distribution.
  if (!previa.next() || previa.value(1).toInt() != kMovimientoDistribucionBotiquin) return 0;
  const long long botId = previa.value(0).toLongLong();
  // The query is finished before the next statement runs on the same connection.
  previa.finish();
  if (botId <= 0) return 0;
  // Only its observation sets an automatic distribution apart from one
  // typed by hand.
  const QVariant observacion =
      ValorSql(QStringLiteral("SELECT b.ObsTxt FROM TblBotiquin AS a JOIN TblObservaciones AS b ON a.ObsId = b.ObsId "
                              "WHERE a.BotId = ?"),
               {botId});
  if (observacion.toString() != kObservacionDistribucionAutomatica) return 0;
  // The distribution's receipts must equal the exits in number, all be written before the first
  // exit, and match them pair by pair, e.g. three receipts against three exits with the same lots,
  // quantities, kit, source, programme and day. Because the sizes are equal and the exits are not
  // empty, last() has a row to read. Any difference means this is not the consumption's
  // distribution, and 0 is returned.
  const QList<FilaBotiquin> entradas = FilasBotiquin(QStringLiteral("BotId"), QStringLiteral("MvbBot"), botId);
  if (entradas.size() != salidas.size() || entradas.last().mvb >= salidas.first().mvb) return 0;
  for (qsizetype i = 0; i < entradas.size(); ++i) {
    if (entradas.at(i).valores != salidas.at(i).valores) return 0;
  }
  return botId;
}

QString RechazoMovimiento(const Documento& d) {
  const int mes = d.fecha.month();
  const QString nombreMes = listas::NombreMes(mes);
  // Checked in order and the first hit is returned: an IMM of the document's month, then a REPES,
  // then later outputs of an entry or positive adjustment, then later kit rows after an output's
  // automatic distribution.
  if (ExisteInformeImm(mes, false)) {
    return QStringLiteral("Antes de eliminar el movimiento debe eliminar el (IMM) de ") + nombreMes +
           QStringLiteral(".");
  }
  if (ExisteInformeFopo(mes, false)) {
    return QStringLiteral("Antes de eliminar el movimiento debe eliminar el (REPES) de ") + nombreMes +
           QStringLiteral(".");
  }
  if (d.ClaseDocumento() == Clase::Entrada && BuscarEntradasConSalidas(d.ent)) {
    return QStringLiteral("La Entrada no puede eliminarse por que ya tiene salidas registradas.");
  }
  if (d.ClaseDocumento() == Clase::Positivo && BuscarPositivosConSalidas(d.pos)) {
    return QStringLiteral("El Ajuste Positivo no puede eliminarse por que ya tiene salidas registradas.");
  }
  if (d.ClaseDocumento() == Clase::Salida) {
    const long long distribucion = DistribucionAutomatica(d.sal);
    if (distribucion > 0) return RechazoConsumoDirecto(d.sal, distribucion);
  }
  return QString();
}

QString NombreAuditoria(Clase clase) {
  switch (clase) {
    case Clase::Entrada:
      return QStringLiteral("Entradas");
    case Clase::Positivo:
      return QStringLiteral("Ajustes Positivos");
    case Clase::Salida:
      return QStringLiteral("Salidas (Recetario/Recibo)");
    case Clase::Negativo:
      return QStringLiteral("Ajustes Negativos");
    case Clase::Ninguna:
      break;
  }
  // Ninguna has no audit name.
  return QString();
}

QString EliminarMovimiento(const Documento& d) {
  const Clase clase = d.ClaseDocumento();
  // Checked before the transaction: a row without exactly one key is refused before anything is
  // opened.
  if (clase == Clase::Ninguna) return QStringLiteral("No hay movimientos para eliminar.");
  Transaccion t;
  // A report or a later output written since the user chose the row refuses
  // it here, with nothing written.
  const QString rechazo = RechazoMovimiento(d);
  if (!rechazo.isEmpty()) return rechazo;
  const long long clave = d.Clave();
  // Found before the consumption's exits go: they are what ties it to it.
  const long long distribucion = clase == Clase::Salida ? DistribucionAutomatica(clave) : 0;
  switch (clase) {
    case Clase::Entrada:
      // In every case the ledger rows are deleted before the header.
      Borrar(QStringLiteral("TblMovimiento"), QStringLiteral("EntId"), clave);
      Borrar(QStringLiteral("TblEntradas"), QStringLiteral("EntId"), clave);
      break;
    case Clase::Positivo:
      Borrar(QStringLiteral("TblMovimiento"), QStringLiteral("PosId"), clave);
      Borrar(QStringLiteral("TblPositivos"), QStringLiteral("PosId"), clave);
      break;
    case Clase::Salida:
      // An output's rows are removed from both ledgers, its two relation tables and its header.
      for (const char* tabla : {"TblMovimiento", "TblMovimientoBot", "TblRelSalPre", "TblRelSalDia", "TblSalidas"}) {
        Borrar(QString::fromLatin1(tabla), QStringLiteral("SalId"), clave);
      }
      // The automatic distribution goes with its consumption: left behind,
      // the kit would hold what it never received.
      if (distribucion > 0) {
        Borrar(QStringLiteral("TblMovimientoBot"), QStringLiteral("BotId"), distribucion);
        Borrar(QStringLiteral("TblBotiquin"), QStringLiteral("BotId"), distribucion);
      }
      break;
    case Clase::Negativo:
      // A negative adjustment also has kit-ledger rows to remove.
      for (const char* tabla : {"TblMovimiento", "TblMovimientoBot", "TblNegativos"}) {
        Borrar(QString::fromLatin1(tabla), QStringLiteral("NegId"), clave);
      }
      break;
    case Clase::Ninguna:
      break;
  }
  // One audit row for the document, and a second one for the distribution that went with it.
  Auditar(NombreAuditoria(clase), clave);
  if (distribucion > 0) Auditar(kAuditoriaDistribucionVariable, distribucion);
  // Lot states are worked out again once the rows are gone, still before the commit.
  ActualizarEstadoLotes();
  RegistrarUltimoUso();
  t.Confirmar();
  return QString();
}

// ---- Kit distributions --------------------------------------------------------------------

QStringList TitulosDistribucion() {
  return {QStringLiteral("Nº"),       QStringLiteral("Nº Doc."),  QStringLiteral("F. / Reposición"),
          QStringLiteral("Programa"), QStringLiteral("Botiquín"), QStringLiteral("Representante"),
          QStringLiteral("Fecha")};
}

QList<int> AnchosDistribucion() { return {700, 1000, 2000, 2000, 3100, 4950, 1000}; }

QString ConsultaDistribucionVariable() {
  // The join with the kits' ledger gives one row per ledger row; DISTINCT folds together those of
  // one distribution that share source, programme and day. A distribution without ledger rows is
  // not listed. Only the newest kMaximoDistribucionesVariables rows appear, and the key is
  // selected twice for the two number columns.
  return QStringLiteral(
             "SELECT DISTINCT a.BotId, a.BotId, c.FinNom, d.PrgSgs, e.BqsNom, "
             "f.RepNom || ' ' || f.RepApe || ' ' || f.RepApm, strftime('%d/%m/%Y', substr(b.MvbFch, 1, 10)) "
             "FROM TblBotiquin AS a "
             "JOIN TblMovimientoBot AS b ON a.BotId = b.BotId "
             "JOIN TblFinanciamiento AS c ON b.FinId = c.FinId "
             "JOIN TblProgramas AS d ON b.PrgId = d.PrgId "
             "JOIN TblBotiquines AS e ON a.BqsId = e.BqsId "
             "JOIN TblRepresentantes AS f ON a.RepId = f.RepId "
             "WHERE a.BotId > 0 ORDER BY a.BotId DESC LIMIT %1")
      .arg(kMaximoDistribucionesVariables);
}

QString ConsultaDistribucionFijo() {
  // Every fixed distribution, newest first, with no limit; the key fills both number columns.
  return QStringLiteral(
      "SELECT a.DisId, a.DisId, b.FinNom, c.PrgSgs, d.BqsNom, e.RepNom || ' ' || e.RepApe || ' ' || e.RepApm, "
      "strftime('%d/%m/%Y', substr(a.DisFch, 1, 10)) "
      "FROM TblDistribuciones AS a "
      "JOIN TblFinanciamiento AS b ON a.FinId = b.FinId "
      "JOIN TblProgramas AS c ON a.PrgId = c.PrgId "
      "JOIN TblBotiquines AS d ON a.BqsId = d.BqsId "
      "JOIN TblRepresentantes AS e ON a.RepId = e.RepId "
      "ORDER BY a.DisId DESC");
}

QString RechazoDistribucionVariable(long long botId) {
  // Any later kit movement refuses the deletion. The check runs again inside
  // EliminarDistribucionVariable's transaction.
  if (ExisteMovimientoBotiquinPosterior(static_cast<int>(botId), false)) {
    return QStringLiteral("No puede eliminar la distribución por que ya tiene movimientos posteriores registrados.");
  }
  return QString();
}

QString EliminarDistribucionVariable(long long botId) {
  Transaccion t;
  // Checked inside the transaction, so rows written since the list was read are counted.
  const QString rechazo = RechazoDistribucionVariable(botId);
  if (!rechazo.isEmpty()) return rechazo;
  // Kit-ledger rows are deleted before their header.
  Borrar(QStringLiteral("TblMovimientoBot"), QStringLiteral("BotId"), botId);
  Borrar(QStringLiteral("TblBotiquin"), QStringLiteral("BotId"), botId);
  Auditar(kAuditoriaDistribucionVariable, botId);
  RegistrarUltimoUso();
  t.Confirmar();
  return QString();
}

void EliminarDistribucionFijo(long long disId) {
  Transaccion t;
  // No check is made: the detail rows and then the header are deleted, and no ledger row is
  // touched.
  Borrar(QStringLiteral("TblDistribucion"), QStringLiteral("DisId"), disId);
  Borrar(QStringLiteral("TblDistribuciones"), QStringLiteral("DisId"), disId);
  Auditar(QStringLiteral("Distribución (Saldo Fijo)"), disId);
  RegistrarUltimoUso();
  t.Confirmar();
}

// ---- Before any deletion ------------------------------------------------------------------

QString RechazoSoloConsulta() { return MotivoSoloConsulta(QStringLiteral("La eliminación")); }

bool CopiaSeguridadEliminacion(FallaArchivo* falla, QString* ruta) {
  // The shared connection is released before the live file is copied.
  LiberarConexion();
  const QString viva = RutaBaseLocal();
  const QString destino = RutaSeguridadRestauracion(QDateTime::currentDateTime(), CodigoEstablecimiento);
  // The path is handed back even when it is empty.
  if (ruta) *ruta = destino;
  // An empty path means the establishment code cannot form part of a file name. The failure is
  // then written into falla, which has no null test and so must be given, and nothing is copied.
  if (destino.isEmpty()) {
    *falla = {PasoArchivo::Copia, QStringLiteral("El código del establecimiento (") + CodigoEstablecimiento +
                                      QStringLiteral(") no puede formar parte del nombre de la copia de seguridad.")};
    return false;
  }
  // The version stamped on the copy is read from the live file itself.
  return EscribirCopiaSeguridad(viva, destino, VersionArchivo(viva), falla);
}

}  // namespace eliminaciones
