#include "datos/GeneralSaldos.h"

#include <QComboBox>
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "datos/UnidadTrabajo.h"

namespace {

// Each column's sum with Null as 0: a column that is Null in every row
// would otherwise make the whole balance Null.
QString SumaColumnas(const QString& tabla, const char* const (&columnas)[4]) {
  const auto suma = [&](int i) {
    return QStringLiteral("IFNULL(Sum(%1.%2), 0)").arg(tabla, QLatin1String(columnas[i]));
  };
  return QStringLiteral("(%1 + %2 - %3 - %4)").arg(suma(0), suma(1), suma(2), suma(3));
}

// A balance query's one value: Null (no rows) reads as 0.
int LeerSaldo(const QString& sql, const QVariantList& valores) {
  return static_cast<int>(ValorSql(sql, valores).toLongLong());
}

// Stock exists when the balance is neither Null nor 0.
bool HaySaldo(const QString& sql, const QVariantList& valores) {
  const QVariant saldo = ValorSql(sql, valores);
  return !saldo.isNull() && saldo.toLongLong() != 0;
}

// The expiry handed to BuscarLote as the yyyy-MM-dd text the column keeps.
QString VencimientoSql(const QString& texto) {
  const QString limpio = texto.trimmed();
  QDate fecha = QDate::fromString(limpio, QStringLiteral("dd/MM/yyyy"));
  if (!fecha.isValid()) fecha = QDate::fromString(limpio.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!fecha.isValid()) {
    throw std::invalid_argument(
        QStringLiteral("BuscarLote: la fecha de vencimiento \"%1\" no es una fecha.").arg(texto).toStdString());
  }
  return fecha.toString(QStringLiteral("yyyy-MM-dd"));
}

// A stored expiry as the combos show it (dd/mm/yyyy).
QString VencimientoTexto(const QVariant& valor) {
  const QString texto = valor.toString();
  const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

}  // namespace

// ---- The balance expression ----------------------------------------------------------

QString SumaSaldoMovimiento(const QString& tabla) {
  static const char* const columnas[4] = {"MovEnt", "MovPos", "MovSal", "MovNeg"};
  return SumaColumnas(tabla, columnas);
}

QString SumaSaldoBotiquin(const QString& tabla) {
  static const char* const columnas[4] = {"MvbBot", "MvbPos", "MvbSal", "MvbNeg"};
  return SumaColumnas(tabla, columnas);
}

QString SumaSaldoMes(const QString& tabla) {
  static const char* const columnas[4] = {"KmsEnt", "KmsPos", "KmsSal", "KmsNeg"};
  return SumaColumnas(tabla, columnas);
}

// ---- Balance readers ----------------------------------------------------------------

int ObtenerSaldoSuministro(int suministro, bool abrir) {
  UnidadTrabajo u(abrir);
  return LeerSaldo(QStringLiteral("SELECT a.SsuSdo AS Sdo FROM TblSaldoSuministro AS a WHERE a.SelId = ?"),
                   {suministro});
}

int ObtenerSaldoAFecha(int suministro, const QDate& fecha) {
  // The whole months before the date's month from the kept monthly sums,
  // then the ledger rows from the start of that month to before the next
  // day (so that a stamp of the day counts too): a few dozen kept rows a
  // year and one month of the ledger, whatever the years of history.
  //
  // The kept month is the first seven characters of the stored date, and
  // for texts "substr(d, 1, 7) < m" holds exactly when "d < m" does (m
  // being seven characters long): the months below the date's month and the
  // rows from that month's text on split the rows below the next day with
  // none counted twice or lost, whatever follows the day in the stored
  // text. The month '' holds the rows without a date, which no date
  // reaches. The month is compared with "+" so that only the table's own
  // key (the supply first) serves the read, never the index by month of
  // every supply.
  const QString mes = fecha.toString(QStringLiteral("yyyy-MM"));
  return LeerSaldo(
      QStringLiteral("SELECT (SELECT ") + SumaSaldoMes() +
          QStringLiteral(" FROM TblKardexMes AS k WHERE k.SelId = ? AND +k.KmsMes > '' AND +k.KmsMes < ?) + "
                         "(SELECT ") +
          SumaSaldoMovimiento() +
          QStringLiteral(" FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MovFch >= ? AND a.MovFch < ?) AS Sdo"),
      {suministro, mes, suministro, mes, fecha.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
}

QHash<long long, SaldoSuministro> ObtenerSaldosSuministros(const QList<long long>& suministros) {
  // One statement per block of keys, each supply's kept balance read by its
  // key.
  constexpr qsizetype kBloque = 500;
  QHash<long long, SaldoSuministro> saldos;
  for (qsizetype inicio = 0; inicio < suministros.size(); inicio += kBloque) {
    const QList<long long> bloque = suministros.mid(inicio, kBloque);
    QStringList marcas;
    QVariantList valores;
    for (long long id : bloque) {
      marcas << QStringLiteral("?");
      valores << id;
    }
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, a.SsuSdo, a.SsuFil FROM TblSaldoSuministro AS a "
                                             "WHERE a.SelId IN (%1)")
                                  .arg(marcas.join(QStringLiteral(", "))),
                              valores);
    while (q.next()) saldos.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toLongLong()});
  }
  return saldos;
}

QString SaldosCostosSuministros() {
  // A kept row holds the balance and the number of ledger rows of one
  // supply, source, programme and lot: the rows' mean cost is the mean of
  // the lots' costs weighed by those numbers.
  return QStringLiteral("(SELECT k.SelId AS SelId, SUM(k.SkrSdo) AS Sdo, SUM(k.SkrFil * ") +
         LeerCostoSql(QStringLiteral("l.LotCos")) +
         QStringLiteral(
             ") / SUM(k.SkrFil) AS Cos "
             "FROM TblSaldoKardex AS k, TblLotes AS l WHERE k.LotId = l.LotId GROUP BY k.SelId)");
}

QVariant LeerSaldoLoteCelda(const QVariant& suministro, const QVariant& lote) {
  // A Null key is kept as -1: a key below 0 must not find those rows.
  return ValorSql(QStringLiteral("SELECT SUM(a.SkrSdo) AS Sdo FROM TblSaldoKardex AS a "
                                 "WHERE a.SelId = ? AND a.LotId = ? AND a.SelId >= 0 AND a.LotId >= 0"),
                  {suministro, lote});
}

long long ObtenerMovimientoAnio(int suministro, int fuente, int programa, int anio) {
  // The months "yyyy-01" to "yyyy-12": a row without a date is kept under
  // the month '', which sorts before every year.
  return ValorSql(
             QStringLiteral("SELECT ") + SumaSaldoMes(QStringLiteral("a")) +
                 QStringLiteral(" AS Sdo FROM TblKardexMes AS a "
                                "WHERE a.SelId = ? AND a.FinId = ? AND a.PrgId = ? AND a.KmsMes >= ? AND a.KmsMes < ?"),
             {suministro, fuente, programa, QStringLiteral("%1-01").arg(anio, 4, 10, QLatin1Char('0')),
              QStringLiteral("%1-01").arg(anio + 1, 4, 10, QLatin1Char('0'))})
      .toLongLong();
}

int ObtenerSaldoLote(int suministro, int lote, bool abrir) {
  UnidadTrabajo u(abrir);
  return LeerSaldo(
      QStringLiteral("SELECT SUM(a.SkrSdo) AS Sdo FROM TblSaldoKardex AS a WHERE a.SelId = ? AND a.LotId = ?"),
      {suministro, lote});
}

int ObtenerSaldoBotiquines(int suministro, bool abrir) {
  UnidadTrabajo u(abrir);
  return LeerSaldo(QStringLiteral("SELECT SUM(a.SkbSdo) AS Sdo FROM TblSaldoKardexBot AS a WHERE a.SelId = ?"),
                   {suministro});
}

// ---- Existence tests ----------------------------------------------------------------

bool ExisteSaldoPrograma(int programa, bool abrir) {
  UnidadTrabajo u(abrir);
  return HaySaldo(QStringLiteral("SELECT SUM(a.SkrSdo) AS Sdo FROM TblSaldoKardex AS a WHERE a.PrgId = ?"), {programa});
}

bool ExisteSaldoBotiquinSuministro(int botiquin, int suministro, bool abrir) {
  UnidadTrabajo u(abrir);
  return HaySaldo(
      QStringLiteral("SELECT SUM(a.SkbSdo) AS Sdo FROM TblSaldoKardexBot AS a WHERE a.BqsId = ? AND a.SelId = ?"),
      {botiquin, suministro});
}

bool ExisteSaldoBotiquin(int botiquin) {
  UnidadTrabajo u(true);
  return HaySaldo(QStringLiteral("SELECT SUM(a.SkbSdo) AS Sdo FROM TblSaldoKardexBot AS a WHERE a.BqsId = ?"),
                  {botiquin});
}

bool ExisteSaldoNegativoLote() {
  UnidadTrabajo u(true);
  return ValorSql(QStringLiteral("SELECT 1 FROM TblSaldoKardex AS a WHERE a.SelId > 0 "
                                 "GROUP BY a.SelId, a.LotId HAVING SUM(a.SkrSdo) < 0 LIMIT 1"))
      .isValid();
}

bool ExisteMovimientoBotiquinPosterior(int distribucion, bool abrir) {
  UnidadTrabajo u(abrir);
  const QVariant ultimo = ValorSql(
      QStringLiteral("SELECT Max(a.MvbId) AS Ultimo FROM TblMovimientoBot AS a WHERE a.BotId = ?"), {distribucion});
  if (ultimo.isNull()) return false;
  return ValorSql(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.MvbId > ? LIMIT 1"),
                  {ultimo.toLongLong()})
      .isValid();
}

// ---- The last ledger row --------------------------------------------------------------

bool ObtenerUltimoSaldoMovimiento(int suministro) {
  // The highest key is found in the supply index alone; only that one row
  // is read from the table.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.MovSdo AS Sdo FROM TblMovimiento AS a "
                                           "WHERE a.MovId = (SELECT Max(b.MovId) FROM TblMovimiento AS b "
                                           "WHERE b.SelId = ?)"),
                            {suministro});
  if (!q.next()) {
    UltimoSaldo = 0;
    return false;
  }
  UltimoSaldo = static_cast<int>(q.value(0).toLongLong());
  return true;
}

// ---- Lots -------------------------------------------------------------------------------

void CargarLotesCombo(int suministro, QComboBox& lotes, QComboBox& vencimientos, bool abrir) {
  struct Lote {
    int id;
    QString numero;
    QString vencimiento;
    QString vencimientoGuardado;
    double costo;
  };
  QList<Lote> filas;
  {
    UnidadTrabajo u(abrir);
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.LotId, a.LotNro, a.LotVto, a.LotCos FROM TblLotes AS a "
                                             "WHERE a.LotAct = 1 AND a.LotId IN "
                                             "(SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?) "
                                             "ORDER BY a.LotVto ASC, a.LotId ASC"),
                              {suministro});
    while (q.next()) {
      filas.append({q.value(0).toInt(), q.value(1).toString(), VencimientoTexto(q.value(2)), q.value(2).toString(),
                    LeerCosto(q.value(3).toString())});
    }
  }
  // Earliest expiry first (as the query gave them); for one expiry the
  // dearest lot first, the cost read as every cost is read; the key keeps
  // the order fixed for equal costs.
  for (auto inicio = filas.begin(); inicio != filas.end();) {
    auto fin = std::find_if(inicio, filas.end(),
                            [&](const Lote& l) { return l.vencimientoGuardado != inicio->vencimientoGuardado; });
    std::stable_sort(inicio, fin, [](const Lote& a, const Lote& b) { return a.costo > b.costo; });
    inicio = fin;
  }
  lotes.clear();
  vencimientos.clear();
  for (const Lote& l : filas) {
    lotes.addItem(l.numero, l.id);
    vencimientos.addItem(l.vencimiento);
  }
}

int BuscarLote(int suministro, const QString& lote, const QString& generico, const QString& nacional,
               const QString& vencimiento, const QString& costo) {
  const QString vto = VencimientoSql(vencimiento);
  QString cos = costo.trimmed();
  cos.replace(QLatin1Char(','), QLatin1Char('.'));
  const double valor = LeerCosto(cos);

  PuntoGuardado punto;
  // The cost is matched as a number, read as every cost is read, so that
  // "10.5", "10.50" and "10,50" find the same lot.
  QSqlQuery candidatos = EjecutarSql(
      QStringLiteral("SELECT a.LotId, a.LotCos FROM TblLotes AS a "
                     "WHERE a.LotNro = ? AND substr(a.LotVto, 1, 10) = ? "
                     "AND a.LotAct = 1 "
                     "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = ? AND b.LotId = a.LotId) "
                     "ORDER BY a.LotId"),
      {lote, vto, suministro});
  while (candidatos.next()) {
    if (LeerCosto(candidatos.value(1).toString()) == valor) {
      const int existente = candidatos.value(0).toInt();
      candidatos.finish();
      punto.Confirmar();
      return existente;
    }
  }
  candidatos.finish();

  const int nuevo = ValorSql(QStringLiteral("SELECT IFNULL(Max(a.LotId), 0) + 1 FROM TblLotes AS a")).toInt();
  InsertarFila(QStringLiteral("TblLotes"), {{QStringLiteral("LotId"), nuevo},
                                            {QStringLiteral("LotNro"), lote},
                                            {QStringLiteral("LotVto"), vto},
                                            {QStringLiteral("LotCos"), cos},
                                            {QStringLiteral("LotAct"), 1},
                                            {QStringLiteral("LotGen"), generico == QLatin1String("SI") ? 1 : 0},
                                            {QStringLiteral("LotNac"), nacional == QLatin1String("SI") ? 1 : 0}});
  punto.Confirmar();
  return nuevo;
}

void InactivarLote(int lote) {
  ActualizarFilas(QStringLiteral("TblLotes"), {{QStringLiteral("LotAct"), 0}}, QStringLiteral("LotId = ?"), {lote});
}

void ActualizarEstadoLotesSuministro(int suministro) { AjustarEstadoLotes(ConexionActiva, suministro); }

void ActualizarEstadoLotes() { AjustarEstadoLotes(ConexionActiva); }

void CorregirVencimientosLotes() {
  // The last day by the month text: 31, 30, or 28 for February and for a
  // month text that is not a month.
  const auto ultimoDia = [](const QString& mes) {
    return QStringLiteral(
               "CASE WHEN %1 IN ('01','03','05','07','08','10','12') THEN '31' "
               "WHEN %1 IN ('04','06','09','11') THEN '30' ELSE '28' END")
        .arg(mes);
  };
  EjecutarSql(QStringLiteral("UPDATE TblLotes SET LotVto = CASE "
                             "WHEN LotVto LIKE '____-__-__%' THEN substr(LotVto, 1, 8) || ") +
              ultimoDia(QStringLiteral("substr(LotVto, 6, 2)")) +
              QStringLiteral(" WHEN LotVto LIKE '__/__/____%' THEN "
                             "substr(LotVto, 7, 4) || '-' || substr(LotVto, 4, 2) || '-' || ") +
              ultimoDia(QStringLiteral("substr(LotVto, 4, 2)")) + QStringLiteral(" ELSE LotVto END WHERE LotId >= 0"));
}
