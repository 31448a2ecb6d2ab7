/*
 * Data routines of the initial count: a check for any ledger row of a supply, the value of a row's
 * running balance, the save of a count, the search SQL for the counted rows and the removal of one
 * supply's count. The save and the removal each open a Transaccion and end with Confirmar once
 * every write is done. The save also puts NivelRestriccion back when any step throws.
 * ExisteMovimientoSuministro runs its query through UnidadTrabajo::Ejecutar. SqlInventarios only
 * builds the statement text and its bound values, which the caller then runs.
 */
#include "almacen/InventarioInicial.h"

#include <QSqlQuery>

#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

// A cost as the ledger stores it: the typed text with "," read as ".".
QString CostoLibro(const QString& costo) {
  // The parameter is const and replace changes its string in place, so the work is done on a copy:
  // "1,50" becomes "1.50".
  QString texto = costo;
  return texto.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Without a search the list shows the first rows recorded only; a search is
// not limited.
constexpr int kFilasSinBusqueda = 50;

}  // namespace

bool ExisteMovimientoSuministro(int suministro) {
  bool existe = false;
  UnidadTrabajo::Ejecutar([&] {
    // The flag stays false unless the query returns a row.
    existe =
        ValorSql(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = ? LIMIT 1"), {suministro}).isValid();
  });
  return existe;
}

QString ValorMovimientoInventario(int saldo, const QString& costoFila) {
  // The running balance is valued, not the row's own quantity, so each row's MovVal covers the
  // whole count up to that row.
  return TextoReal(double(saldo) * LeerCosto(costoFila));
}

void GuardarInventarioInicial(int suministro, const QDate& fecha, const QList<FilaInventario>& filas,
                              const QString& costoValorizado) {
  // Kept because RegistrarRestriccion(4) can move the stage before a later step fails; the catch
  // below restores it and rethrows.
  const int nivelPrevio = NivelRestriccion;
  try {
    Transaccion t;
    const bool cabecera =
        ValorSql(QStringLiteral("SELECT a.PosId FROM TblPositivos AS a WHERE a.PosId = ?"), {kCabeceraInventario})
            .isValid();
    // The header row is written only by the first count; later counts find it and reuse it.
    if (!cabecera) {
      InsertarFila(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), kCabeceraInventario},
                                                    {QStringLiteral("ProId"), 0},
                                                    {QStringLiteral("RepId"), 0},
                                                    {QStringLiteral("PosDoc"), QStringLiteral("1")},
                                                    {QStringLiteral("ObsId"), 0}});
    }
    // Keys are numbered here from the last one in the ledger, so the rows take consecutive MovIds
    // in the order of filas: with a last MovId of 100, three rows get 101, 102 and 103.
    long long movId = ObtenerUltimoIdMovimiento();
    const QString dia = FormatearFechaSql(fecha);
    for (const FilaInventario& f : filas) {
      ++movId;
      // The lot is settled before the row is stored: two rows of one count
      // with the same number, expiry and cost share the first one's lot.
      const int lote = BuscarLote(suministro, f.lote, f.generico, f.nacional,
                                  f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")), f.costo);
      // The counted quantity goes in MovPos, as a positive adjustment, with the other three
      // quantity columns at zero. MovSdo holds the running balance.
      InsertarFila(QStringLiteral("TblMovimiento"),
                   {{QStringLiteral("MovId"), movId},
                    {QStringLiteral("MvsId"), kMovimientoInventario},
                    {QStringLiteral("SelId"), suministro},
                    {QStringLiteral("FinId"), f.fuente},
                    {QStringLiteral("PrgId"), f.programa},
                    {QStringLiteral("EntId"), 0},
                    {QStringLiteral("SalId"), 0},
                    {QStringLiteral("PosId"), kCabeceraInventario},
                    {QStringLiteral("NegId"), 0},
                    {QStringLiteral("MovEnt"), 0},
                    {QStringLiteral("MovSal"), 0},
                    {QStringLiteral("MovPos"), f.cantidad},
                    {QStringLiteral("MovNeg"), 0},
                    {QStringLiteral("MovSdo"), f.saldo},
                    {QStringLiteral("MovCos"), CostoLibro(f.costo)},
                    {QStringLiteral("MovVal"), ValorMovimientoInventario(f.saldo, f.costoFila)},
                    {QStringLiteral("LotId"), lote},
                    {QStringLiteral("MovRec"), 0},
                    {QStringLiteral("MovFch"), dia},
                    {QStringLiteral("UsuId"), UsuarioActual}});
    }
    // Only after every row is written does the supply take the valued cost passed in by the
    // caller.
    ActualizarCostoSeleccion(suministro, costoValorizado);
    // The stage moves only from 3 to 4; any other stage is left as it is.
    if (NivelRestriccion == 3) RegistrarRestriccion(4);
    RegistrarUltimoUso();
    t.Confirmar();
  } catch (...) {
    NivelRestriccion = nivelPrevio;
    throw;
  }
}

const QStringList& NombresColumnasInventario() {
  static const QStringList nombres{QStringLiteral("Código"),
                                   QStringLiteral("Suministro"),
                                   QStringLiteral("Suministro Esencial"),
                                   QStringLiteral("Suministro NO Esencial"),
                                   QStringLiteral("F. / Reposición"),
                                   QStringLiteral("Programa"),
                                   QStringLiteral("Nº de Lote"),
                                   QStringLiteral("Fecha de Vencimiento"),
                                   QStringLiteral("Cantidad"),
                                   QStringLiteral("Costo Unitario")};
  return nombres;
}

// These are the supply columns (name, form and strength) and the expiry (day, month and year);
// every other column searches with the single text.
bool ColumnaTresTextos(int columna) {
  const auto c = ColumnaInventario(columna);
  return c == ColumnaInventario::Suministro || c == ColumnaInventario::SuministroEsencial ||
         c == ColumnaInventario::SuministroNoEsencial || c == ColumnaInventario::Vencimiento;
}

ConsultaInventarios SqlInventarios(bool buscar, int columna, const QString& texto, const QString& texto1,
                                   const QString& texto2, const QString& texto3, bool automatica) {
  // The joins are written as WHERE conditions. The literal 20 is the same value as
  // kMovimientoInventario.
  QStringList condiciones{QStringLiteral("a.MvsId = 20"), QStringLiteral("a.SelId = b.SelId"),
                          QStringLiteral("a.FinId = c.FinId"), QStringLiteral("a.PrgId = d.PrgId"),
                          QStringLiteral("a.LotId = e.LotId")};
  QVariantList valores;
  auto prefijo = [&](const QString& col, const QString& t) {
    AgregarCondicion(CondicionBusqueda(col, t, ModoBusqueda::Prefijo), condiciones, valores);
  };
  // A day or month compared as the number's text (1 finds 1 and 10 to 19).
  auto parte = [](const char* formato) {
    // The double cast drops the leading zero that strftime gives, so "5" is compared rather than
    // "05".
    return QStringLiteral("CAST(CAST(strftime('%1', e.LotVto) AS INTEGER) AS TEXT)").arg(QLatin1String(formato));
  };
  if (buscar) {
    // A column outside 1 to 10 matches no case and adds no condition, so the search then returns
    // every counted row.
    switch (ColumnaInventario(columna)) {
      case ColumnaInventario::Codigo:
        prefijo(QStringLiteral("b.SelCod"), texto);
        break;
      case ColumnaInventario::Suministro:
      case ColumnaInventario::SuministroEsencial:
      case ColumnaInventario::SuministroNoEsencial:
        prefijo(QStringLiteral("b.SelNom"), texto1);
        prefijo(QStringLiteral("b.SelFof"), texto2);
        prefijo(QStringLiteral("b.SelCon"), texto3);
        // Supplies of the national lists have the types below 4.
        if (ColumnaInventario(columna) == ColumnaInventario::SuministroEsencial)
          condiciones << QStringLiteral("b.SelTip < 4");
        if (ColumnaInventario(columna) == ColumnaInventario::SuministroNoEsencial)
          condiciones << QStringLiteral("b.SelTip > 3");
        break;
      case ColumnaInventario::Fuente:
        prefijo(QStringLiteral("c.FinNom"), texto);
        break;
      case ColumnaInventario::Programa:
        prefijo(QStringLiteral("d.PrgSgs"), texto);
        break;
      case ColumnaInventario::Lote:
        prefijo(QStringLiteral("e.LotNro"), texto);
        break;
      case ColumnaInventario::Vencimiento:
        prefijo(parte("%d"), texto1);
        prefijo(parte("%m"), texto2);
        // The year is compared as its four-digit text.
        prefijo(QStringLiteral("strftime('%Y', e.LotVto)"), texto3);
        break;
      case ColumnaInventario::Cantidad:
        // The quantity is compared as text, so "1" finds 1, 12 and 150.
        prefijo(QStringLiteral("CAST(a.MovPos AS TEXT)"), texto);
        break;
      case ColumnaInventario::Costo:
        // Searching as one types finds every cost that begins with the text;
        // otherwise only the cost stored as that very text.
        AgregarCondicion(CondicionBusqueda(QStringLiteral("a.MovCos"), texto,
                                           automatica ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
                         condiciones, valores);
        break;
    }
  }
  ConsultaInventarios c;
  c.sql = QStringLiteral(
              "SELECT a.MovId, a.SelId, b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, c.FinNom, "
              "d.PrgSgs, e.LotNro, strftime('%d/%m/%Y', e.LotVto), a.MovPos, a.MovSdo, a.MovCos "
              "FROM TblMovimiento AS a, TblSeleccion AS b, TblFinanciamiento AS c, TblProgramas AS d, "
              "TblLotes AS e WHERE ") +
          condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY a.MovId ASC");
  // The limit applies only when there is no search.
  if (!buscar) c.sql += QStringLiteral(" LIMIT %1").arg(kFilasSinBusqueda);
  c.valores = valores;
  return c;
}

bool EliminarInventarioSuministro(int suministro) {
  Transaccion t;
  // Any other row of the supply in the ledger (a receipt, an issue, even
  // ones that cancel out) keeps its count: those rows were valued on it.
  const bool otros = ValorSql(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MvsId <> ? "
                                             "LIMIT 1"),
                              {suministro, kMovimientoInventario})
                         .isValid();
  // Returning before Confirmar leaves nothing written, since no write has yet been made.
  if (otros) return false;
  // The cost reset and the delete below are confirmed together.
  ActualizarCostoSeleccion(suministro, QStringLiteral("0"));
  EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento WHERE SelId = ? AND MvsId = ?"),
              {suministro, kMovimientoInventario});
  t.Confirmar();
  return true;
}
