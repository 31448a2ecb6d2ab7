/*
 * Builds, runs and completes the valued stock card of one supply. ElegirPeriodoKardex picks the
 * opening months from the latest movement date. ArmarConsultaKardex joins one SELECT per movement
 * class with UNION ALL, binding the supply and the date range once per branch.
 * ConsultaImpresionKardex wraps that statement for printing, and CargarKardex titles the grid,
 * runs the statement, then appends the totals row and, in the lot ledger, recomputes the balances.
 * The grid's column positions come from the kar and kvb indexes, so the select lists, titles and
 * widths must keep that order.
 */
#include "informes/Kardex.h"

#include <QDate>
#include <QStringList>

#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/FechasConsulta.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace informes {

namespace {

// The totals row: white bold text on blue.
constexpr ColorVb kAzulTotales = 0xC07000;

// ISO day text ("2024-03-01") sorts in calendar order, so the bound range bounds compare correctly
// with the date column.
QString Dia(const QDate& fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

// One class of movement of a ledger: its class number, the document column
// shown after the movement type, the header table and the join on it.
struct ClaseMovimiento {
  // Compared with b.ClaNro; `documento` fills the %1 of the field list and `union_` joins ledger
  // alias a to header alias c.
  int clase;
  QString documento;
  QString tabla;
  QString union_;
};

// The date range [inicio, fin) of months `desde` to `hasta` of `anio`, or
// for the lot ledger's January alone, from 31 December of the year before.
struct Rango {
  QString inicio;
  QString fin;
};
// The end is exclusive, the first day of the month after `hasta`: months 3 to 5 of 2023 give
// "2023-03-01" to "2023-06-01", and `hasta` 12 rolls over to 1 January of the next year.
Rango RangoMeses(ModoKardex modo, int desde, int hasta, int anio) {
  const QDate primero(anio, desde, 1);
  const QDate siguiente = QDate(anio, hasta, 1).addMonths(1);
  // Only the lot ledger's January alone starts at "2022-12-31" (for 2023), so the balances carried
  // into the year are listed.
  if (modo == ModoKardex::Lotes && desde == 1 && hasta == 1) return {Dia(QDate(anio - 1, 12, 31)), Dia(siguiente)};
  return {Dia(primero), Dia(siguiente)};
}

// Year bounds are bound values; only the table and column names are spliced in. MAX over no rows
// is NULL, which gives 0; otherwise the first ten characters are read as yyyy-MM-dd and their
// month is returned.
int MesUltimoMovimiento(const QString& tabla, const QString& fecha, long long suministro, int anio) {
  const QVariant ultima = ValorSql(QStringLiteral("SELECT MAX(a.%2) FROM %1 AS a WHERE a.SelId = ? AND a.%2 >= ? "
                                                  "AND a.%2 < ?")
                                       .arg(tabla, fecha),
                                   {suministro, Dia(QDate(anio, 1, 1)), Dia(QDate(anio + 1, 1, 1))});
  if (ultima.isNull()) return 0;
  return QDate::fromString(ultima.toString().left(10), QStringLiteral("yyyy-MM-dd")).month();
}

}  // namespace

PeriodoKardex ElegirPeriodoKardex(ModoKardex modo, long long suministro, int anio) {
  // The kits' ledger has no fallback to the year before: a year without movements yields {0, 0},
  // which Vacio reports as empty.
  if (modo == ModoKardex::Botiquines) {
    const int mes = MesUltimoMovimiento(QStringLiteral("TblMovimientoBot"), QStringLiteral("MvbFch"), suministro, anio);
    return {mes, mes};
  }
  const QString tabla = QStringLiteral("TblMovimiento");
  const QString fecha = QStringLiteral("MovFch");
  const int mes = MesUltimoMovimiento(tabla, fecha, suministro, anio);
  if (mes > 0) return {mes, mes};
  // Only whether the year before has any movement matters here; January is chosen so the 31
  // December carry-over rows show.
  if (MesUltimoMovimiento(tabla, fecha, suministro, anio - 1) > 0) return {1, 1};
  return {};
}

ConsultaKardex ArmarConsultaKardex(ModoKardex modo, long long suministro, int desde, int hasta, int anio) {
  const Rango rango = RangoMeses(modo, desde, hasta, anio);
  const bool lotes = modo == ModoKardex::Lotes;
  // One SELECT per class because each class joins a different header table. The kits' ledger has
  // no class 2, so it has three branches against the lot ledger's four.
  const QList<ClaseMovimiento> clases =
      lotes ? QList<ClaseMovimiento>{{1, QStringLiteral("c.EntDoc"), QStringLiteral("TblEntradas"),
                                      QStringLiteral("a.EntId = c.EntId")},
                                     {2, QStringLiteral("c.PosDoc"), QStringLiteral("TblPositivos"),
                                      QStringLiteral("a.PosId = c.PosId")},
                                     {3, QStringLiteral("c.SalDoc"), QStringLiteral("TblSalidas"),
                                      QStringLiteral("a.SalId = c.SalId")},
                                     {4, QStringLiteral("c.NegId"), QStringLiteral("TblNegativos"),
                                      QStringLiteral("a.NegId = c.NegId")}}
            : QList<ClaseMovimiento>{
                  {1, QStringLiteral("c.BotId"), QStringLiteral("TblBotiquin"), QStringLiteral("a.BotId = c.BotId")},
                  {3, QStringLiteral("c.SalDoc"), QStringLiteral("TblSalidas"), QStringLiteral("a.SalId = c.SalId")},
                  {4, QStringLiteral("c.NegId"), QStringLiteral("TblNegativos"), QStringLiteral("a.NegId = c.NegId")}};
  // The %1 becomes the class's document expression, giving "movement type-document"; the order of
  // these fields is the order of the kar and kvb column indexes.
  const QString campos = lotes
                             ? QStringLiteral(
                                   "a.MovId, a.MovFch, a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.MovSdo, "
                                   "ifnull(b.MvsSgs, '') || '-' || ifnull(%1, ''), "
                                   "ifnull(d.FinSgs, '') || ' ' || ifnull(e.PrgSgs, ''), a.MovCos, a.MovVal, f.LotVto, "
                                   "f.LotNro, a.SalId, a.EntId, a.PosId, a.NegId")
                             : QStringLiteral(
                                   "a.MvbId, a.MvbFch, a.MvbBot, a.MvbSal, a.MvbNeg, a.MvbSdo, "
                                   "ifnull(b.MvsSgs, '') || '-' || ifnull(%1, ''), "
                                   "ifnull(d.FinSgs, '') || ' ' || ifnull(e.PrgSgs, ''), a.MvbCos, a.MvbVal, f.BqsNom, "
                                   "a.BotId, a.SalId, a.NegId, a.MvsId");
  const QString libro = lotes ? QStringLiteral("TblMovimiento") : QStringLiteral("TblMovimientoBot");
  const QString fecha = lotes ? QStringLiteral("a.MovFch") : QStringLiteral("a.MvbFch");
  const QString ultima = lotes ? QStringLiteral("TblLotes AS f") : QStringLiteral("TblBotiquines AS f");
  const QString unionUltima = lotes ? QStringLiteral("a.LotId = f.LotId") : QStringLiteral("a.BqsId = f.BqsId");
  QStringList selects;
  ConsultaKardex consulta;
  for (const ClaseMovimiento& c : clases) {
    selects << QStringLiteral("SELECT ") + campos.arg(c.documento) + QStringLiteral(" FROM ") + libro +
                   QStringLiteral(" AS a, TblMovimientos AS b, ") + c.tabla +
                   QStringLiteral(" AS c, TblFinanciamiento AS d, TblProgramas AS e, ") + ultima +
                   QStringLiteral(" WHERE a.MvsId = b.MvsId AND b.ClaNro = %1 AND a.SelId = ? AND ").arg(c.clase) +
                   fecha + QStringLiteral(" >= ? AND ") + fecha + QStringLiteral(" < ? AND ") + c.union_ +
                   QStringLiteral(" AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND ") + unionUltima;
    // Each branch has three placeholders, so the values repeat per branch in the same order: 12
    // values for the lot ledger, 9 for the kits' ledger.
    consulta.valores << suministro << rango.inicio << rango.fin;
  }
  // ORDER BY 1 sorts the union by its first column, the ledger row id.
  consulta.sql = selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
  return consulta;
}

// The inner statement keeps its placeholders, so the same bound values serve the wrapper. Columns
// are named c0, c1, and so on in the CTE, and only the columns before the first document key are
// selected: c0 to c12 for lots, with c1 and c11 formatted as dates; c0 to c10 for kits, with c1
// formatted.
ConsultaKardex ConsultaImpresionKardex(ModoKardex modo, const ConsultaKardex& consulta) {
  const bool lotes = modo == ModoKardex::Lotes;
  const int columnas = lotes ? kar::kColumnas : kvb::kColumnas;
  // The document keys come last in both ledgers.
  const int impresas = lotes ? kar::kSalId : kvb::kBotId;
  const QList<int> fechas = lotes ? QList<int>{kar::kFecha, kar::kVencimiento} : QList<int>{kvb::kFecha};
  QStringList nombres;
  for (int c = 0; c < columnas; ++c) nombres << QStringLiteral("c%1").arg(c);
  QStringList campos;
  for (int c = 0; c < impresas; ++c) campos << (fechas.contains(c) ? FechaMostradaSql(nombres.at(c)) : nombres.at(c));
  return {QStringLiteral("WITH k(%1) AS (%2) SELECT %3 FROM k ORDER BY 1")
              .arg(nombres.join(QStringLiteral(", ")), consulta.sql, campos.join(QStringLiteral(", "))),
          consulta.valores};
}

void TitularKardex(Grilla& grilla, ModoKardex modo) {
  if (modo == ModoKardex::Lotes) {
    // Each title and width list must have exactly kColumnas entries (17 or 15); width 0 hides the
    // Id and the document keys.
    TitularGrilla(grilla, kar::kColumnas,
                  {QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Entradas"), QStringLiteral("Salidas"),
                   QStringLiteral("Ajustes (+)"), QStringLiteral("Ajustes (-)"), QStringLiteral("Saldo"),
                   QStringLiteral("Nº de Doc."), QStringLiteral("Recib./Exped."), QStringLiteral("C./Unit."),
                   QStringLiteral("S./Val."), QStringLiteral("Fecha Vto."), QStringLiteral("Nº de Lote"),
                   QStringLiteral("SalId"), QStringLiteral("EntId"), QStringLiteral("PosId"), QStringLiteral("NegId")});
    DimensionarGrilla(grilla, kar::kColumnas,
                      {0, 1000, 1000, 1000, 1000, 1000, 1000, 2200, 2000, 1000, 1000, 1000, 1500, 0, 0, 0, 0});
  } else {
    TitularGrilla(grilla, kvb::kColumnas,
                  {QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Distribución"),
                   QStringLiteral("Salidas"), QStringLiteral("Ajustes (-)"), QStringLiteral("Saldo"),
                   QStringLiteral("Nº de Doc."), QStringLiteral("Recib./Exped."), QStringLiteral("C./Unit."),
                   QStringLiteral("S./Val."), QStringLiteral("Botiquín"), QStringLiteral("BotId"),
                   QStringLiteral("SalId"), QStringLiteral("NegId"), QStringLiteral("MvsId")});
    DimensionarGrilla(grilla, kvb::kColumnas,
                      {0, 1000, 1050, 1000, 1000, 1000, 1500, 2700, 1000, 1000, 3450, 0, 0, 0, 0});
  }
}

QString CargarKardex(Grilla& grilla, ModoKardex modo, long long suministro, int desde, int hasta, int anio,
                     bool auditable, const QString& saldo, const QString& mensajeVacio, ConsultaKardex& consulta) {
  TitularKardex(grilla, modo);
  const bool lotes = modo == ModoKardex::Lotes;
  // The statement is stored in the caller's `consulta` before running, so printing repeats exactly
  // these rows.
  consulta = ArmarConsultaKardex(modo, suministro, desde, hasta, anio);
  CargarGrilla(grilla, consulta.sql, lotes ? kar::kColumnas : kvb::kColumnas, mensajeVacio, true, consulta.valores);
  if (!lotes) {
    // The kits' ledger always has its totals row, with the kits' balance.
    AgregarFilaTotales(grilla, modo, saldo);
    return saldo;
  }
  // One row means only the title row is present: the lot ledger then gets no totals row and the
  // incoming balance is returned.
  if (grilla.Rows() <= 1) return saldo;
  // The balance at the date of the last row listed (in the order of
  // recording), counting every row of that day.
  const QDate ultima = LeerFechaTexto(grilla.TextMatrix(grilla.Rows() - 1, kar::kFecha).left(10));
  const QString nuevo = QString::number(ObtenerSaldoAFecha(int(suministro), ultima));
  AgregarFilaTotales(grilla, modo, nuevo);
  // Recalculation depends on the totals row just appended, since it treats the row above it as the
  // last movement.
  if (!auditable) RecalcularSaldosKardex(grilla, nuevo);
  return nuevo;
}

void AgregarFilaTotales(Grilla& grilla, ModoKardex modo, const QString& saldo) {
  grilla.AddItem();
  const int fila = grilla.Rows() - 1;
  // Columns 2 to 4 are receipts, outputs and positive adjustments in the lot ledger, and
  // distributions, outputs and write-offs in the kits' ledger; the lot ledger also sums column 5
  // below.
  for (int columna : {2, 3, 4}) grilla.SetTextMatrix(fila, columna, SumarColumnaGrillaTexto(grilla, columna));
  if (modo == ModoKardex::Lotes) {
    grilla.SetTextMatrix(fila, kar::kNegativos, SumarColumnaGrillaTexto(grilla, kar::kNegativos));
    grilla.SetTextMatrix(fila, kar::kSaldo, saldo);
  } else {
    grilla.SetTextMatrix(fila, kvb::kSaldo, saldo);
  }
  ResaltarFilaGrilla(grilla, fila, colores::Blanco);
  ColorearFilaGrilla(grilla, fila, kAzulTotales, true);
}

// Works bottom-up from the known final balance. For example, if the row below shows saldo 100 with
// 30 received and 5 issued, this row gets 100 - 30 + 5 = 75.
void RecalcularSaldosKardex(Grilla& grilla, const QString& saldo) {
  // Rows 1 to the one above the totals row.
  const int ultima = grilla.Rows() - 2;
  // With fewer than one movement row above the totals row, there is nothing to recompute.
  if (ultima < 1) return;
  grilla.SetTextMatrix(ultima, kar::kSaldo, saldo);
  auto numero = [&grilla](int fila, int columna) { return grilla.TextMatrix(fila, columna).toDouble(); };
  for (int fila = ultima - 1; fila >= 1; --fila) {
    const int abajo = fila + 1;
    const double valor = numero(abajo, kar::kSaldo) - numero(abajo, kar::kEntradas) + numero(abajo, kar::kSalidas) -
                         numero(abajo, kar::kPositivos) + numero(abajo, kar::kNegativos);
    grilla.SetTextMatrix(fila, kar::kSaldo, TextoReal(valor));
  }
}

}  // namespace informes
