/*
 * Builds the balances statement of the kit report from the chosen search column. The base is a
 * join of the kit ledger with the supply catalogue. One group of conditions, picked by the column,
 * narrows it, and a bound at the day after the date cuts it. The rows are grouped per supply and,
 * under the balance columns, filtered on the summed balance. Typed texts always go in as bound
 * values. The SQL text holds only fixed field names, operators and the list-kind limit.
 * ControlDeColumnaSaldos is used here too, to pick the columns searched by three boxes.
 */
#include "distribucion/SaldosBotiquin.h"

#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralSaldos.h"
#include "interfaz/GrillaSumas.h"

namespace distribucion {

namespace {

const QString kCodigo = QStringLiteral("Código");
const QString kEsencial = QStringLiteral("Suministro Esencial");
const QString kNoEsencial = QStringLiteral("Suministro NO Esencial");
const QString kSaldo = QStringLiteral("Saldo");
const QString kSaldoMenor = QStringLiteral("Saldo menor a:");
const QString kSaldoMayor = QStringLiteral("Saldo mayor a:");

// National-list kinds (medicine, supply, reagent) are 1 to 3; the same
// outside the lists 4 to 6.
constexpr int kUltimoTipoLista = 3;

}  // namespace

const QStringList& ColumnasSaldos() {
  // The order is the combo's item data 1 to 10, so inserting a column renumbers every later item.
  static const QStringList columnas{kCodigo, kColumnaSuministro, kEsencial,   kNoEsencial,   kColumnaBotiquin,
                                    kSaldo,  kSaldoMenor,        kSaldoMayor, kColumnaFecha, kColumnaClasificaciones};
  return columnas;
}

ControlSaldos ControlDeColumnaSaldos(const QString& columna) {
  // Both list-kind columns search by the same three boxes as Suministro. The list-kind condition
  // itself is added in ArmarConsultaSaldos.
  if (columna == kColumnaSuministro || columna == kEsencial || columna == kNoEsencial) return ControlSaldos::Tres;
  if (columna == kColumnaBotiquin || columna == kColumnaClasificaciones) return ControlSaldos::Combo;
  if (columna == kColumnaFecha) return ControlSaldos::Fechas;
  // Código, the three balance columns and any name not in the list take the single box.
  return ControlSaldos::Una;
}

std::optional<double> LeerSaldoBusqueda(const QString& texto) { return LeerNumeroEstricto(texto); }

ConsultaSaldos ArmarConsultaSaldos(const BusquedaSaldos* b, const QDate& fecha) {
  // One balance expression serves both the SELECT and the HAVING, so both sum the same way.
  const QString saldo = SumaSaldoBotiquin(QStringLiteral("a"));
  // The base conditions join each ledger row to its supply, drop rows without a supply and keep
  // active supplies only.
  QStringList condiciones{QStringLiteral("a.SelId = b.SelId"), QStringLiteral("a.SelId > 0"),
                          QStringLiteral("b.SelAct = 1")};
  QVariantList valores;
  // With no search the column is empty and no branch below matches, so only the base conditions
  // and the date apply. This is why b is dereferenced only inside branches reached through a
  // column name.
  const QString columna = b ? b->columna : QString();
  // Kit 0 under "Botiquín" means every kit, so no condition is added.
  if (b && columna == kColumnaBotiquin && b->botiquin > 0) {
    condiciones << QStringLiteral("a.BqsId = ?");
    valores << b->botiquin;
  }
  if (columna == kCodigo) {
    // Código keeps the codes that begin with the typed text.
    AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelCod"), b->texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (ControlDeColumnaSaldos(columna) == ControlSaldos::Tres) {
    const char* campos[3] = {"b.SelNom", "b.SelFof", "b.SelCon"};
    // Name, form and concentration each get their own prefix condition from their own box, all
    // joined by AND.
    for (int i = 0; i < 3; ++i) {
      AgregarCondicion(CondicionBusqueda(QLatin1String(campos[i]), b->textos[i], ModoBusqueda::Prefijo), condiciones,
                       valores);
    }
    // Kinds 1 to 3 are the national-list kinds, 4 to 6 the others.
    if (columna == kEsencial) condiciones << QStringLiteral("b.SelTip <= %1").arg(kUltimoTipoLista);
    if (columna == kNoEsencial) condiciones << QStringLiteral("b.SelTip > %1").arg(kUltimoTipoLista);
  } else if (columna == kColumnaClasificaciones) {
    // This column reads no typed text: it keeps the supplies with SelCla = 1.
    condiciones << QStringLiteral("b.SelCla = 1");
  }
  // On or before the date: every row before the next day, with or without
  // a time of day.
  condiciones << QStringLiteral("a.MvbFch < ?");
  valores << FormatearFechaSql(fecha.addDays(1));

  // Grouping per supply turns the ledger rows into one balance each. SelTip is grouped so that the
  // ORDER BY can use it.
  QString sql = QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, ") + saldo +
                QStringLiteral(" AS Saldo FROM TblMovimientoBot AS a, TblSeleccion AS b WHERE ") +
                condiciones.join(QStringLiteral(" AND ")) +
                QStringLiteral(" GROUP BY b.SelId, b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon");

  // The balance conditions compare a number we read ourselves; a text that
  // is not one narrows nothing.
  if (columna == kSaldo || columna == kSaldoMenor || columna == kSaldoMayor) {
    if (const std::optional<double> numero = LeerSaldoBusqueda(b->texto)) {
      if (columna == kSaldo && b->mientrasEscribe) {
        // While typing, the balance is matched as text. The number is written by TextoReal, any
        // LIKE wildcard in that text is escaped and "%" is appended, so the balances whose text
        // begins with it are listed.
        sql += QStringLiteral(" HAVING CAST(") + saldo + QStringLiteral(" AS TEXT) LIKE ? ESCAPE '\\'");
        valores << EscaparComodines(TextoReal(*numero)) + QLatin1Char('%');
      } else {
        // Outside typing, "Saldo" tests equality and the other two test strictly. "Saldo menor a:"
        // with 10 keeps 9.5 but not 10.
        const QString operador = columna == kSaldo        ? QStringLiteral(" = ?")
                                 : columna == kSaldoMenor ? QStringLiteral(" < ?")
                                                          : QStringLiteral(" > ?");
        sql += QStringLiteral(" HAVING ") + saldo + operador;
        valores << *numero;
      }
    }
  }
  // Kind first, then name and form in the order OrdenEspanol builds.
  sql += QStringLiteral(" ORDER BY b.SelTip, ") +
         OrdenEspanol(QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof")});
  return {sql, valores};
}

}  // namespace distribucion
