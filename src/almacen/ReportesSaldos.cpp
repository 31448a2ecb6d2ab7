/*
 * Builds three stock reports: the kept balance per supply, each ledger row with its lot, and a
 * physical inventory of lot balances on a chosen date. Each report family turns the search row
 * into SQL conditions with bound values, and its completion colours the filled grid. The balances
 * report also serves its source and programme columns on the grid alone: it rewrites the balance
 * cell of each shown row and colours the rows again. The inventory's start refreshes the lots in a
 * transaction and sets both dates to the last ledger date; its load sums the lot balances before
 * the next day.
 */
#include "almacen/ReportesSaldos.h"

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

// Search columns only this file serves; the shared ones (kColCodigo, kColSaldo …) come from the
// included headers.
const QString kSaldoMenor = QStringLiteral("Saldo menor a:");
const QString kSaldoMayor = QStringLiteral("Saldo mayor a:");
const QString kColFechaInventario = QStringLiteral("Fecha de Inventario");
const QString kColValorizado = QStringLiteral("Valorizado");
const QString kColSinCantidad = QStringLiteral("Sin Cantidad (0)");

// ---- "AlmRepSdo" -------------------------------------------------------------------------

ConsultaReporte ConsultaSaldos(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  // The kept balance of each supply that has ledger rows (SsuFil counts
  // them): the same figure as the sum over its whole ledger.
  QStringList condiciones{QStringLiteral("s.SsuFil > 0"), QStringLiteral("b.SelId > 0"),
                          QStringLiteral("b.SelAct = 1")};
  QVariantList valores;
  // A search under a supply column has its condition added by CondicionSuministro; every other
  // column is handled below. Unlike the lots and cost reports, the first load here has no row
  // limit.
  if (b && !CondicionSuministro(*b, QStringLiteral("b"), condiciones, valores)) {
    // The balance columns compare a number we read ourselves; a text that
    // is not one narrows nothing.
    const std::optional<double> numero = NumeroBusqueda(b->texto);
    // Matches the balance by its beginning or whole, as ChkBus says.
    if (b->columna == kColSaldo) {
      CondicionNumeroSegunCasilla(QStringLiteral("s.SsuSdo"), *b, condiciones, valores);
    } else if (numero && b->columna == kSaldoMenor) {
      condiciones << QStringLiteral("s.SsuSdo < ?");
      valores << *numero;
    } else if (numero && b->columna == kSaldoMayor) {
      condiciones << QStringLiteral("s.SsuSdo > ?");
      valores << *numero;
    }
  }
  // The column order is what the grid code reads: 0 the supply key, 5 the balance, 6 the minimum
  // (SelSal). MarcarSaldos and RecalcularSaldosFuente use these indexes, and the layout hides
  // columns 0 and 6.
  return {QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, s.SsuSdo AS Saldo, b.SelSal "
                         "FROM TblSaldoSuministro AS s JOIN TblSeleccion AS b ON b.SelId = s.SelId") +
              Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenSuministros(QStringLiteral("b")),
          valores};
}

// Under the source and programme columns a search recomputes the rows shown;
// with no entry of the list chosen there is nothing to recompute with, and
// nothing happens.
bool BuscarSaldosEnGrilla(Grilla& grilla, const EstadoReporteAlmacen&, const BusquedaReporte& b) {
  // False sends any other column to the normal query search.
  if (b.columna != kColFuente && b.columna != kColPrograma) return false;
  // True even here, so the window does not run a query for these columns.
  if (!b.dato.isValid()) return true;
  // A source keeps programme 0. A programme is looked up under source 2, the only source
  // RecalcularSaldosFuente passes a programme for.
  if (b.columna == kColFuente)
    RecalcularSaldosFuente(grilla, b.dato.toInt(), 0);
  else
    RecalcularSaldosFuente(grilla, 2, b.dato.toInt());
  return true;
}

// ---- "AlmRepLot" -------------------------------------------------------------------------

ConsultaReporte ConsultaLotes(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.SelId > 0")};
  QVariantList valores;
  // Supply columns are read on alias c, the TblSeleccion join of this query.
  if (b && !CondicionSuministro(*b, QStringLiteral("c"), condiciones, valores)) {
    const QString& col = b->columna;
    const auto prefijo = [&](const QString& campo, const QString& texto) {
      AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
    };
    if (col == kColLote) {
      prefijo(QStringLiteral("b.LotNro"), b->texto);
    } else if (col == kColVencimiento) {
      // Month and year; the third box is not read.
      prefijo(MesSql(QStringLiteral("b.LotVto")), b->textos[0]);
      // The second box holds the year.
      prefijo(AnioSql(QStringLiteral("b.LotVto")), b->textos[1]);
    } else if (col == kColCostoUnitario) {
      CondicionSegunCasilla(QStringLiteral("b.LotCos"), *b, condiciones, valores);
    } else if (col == QStringLiteral("Genérico")) {
      // The marks are cast to text so that they can match by their beginning.
      prefijo(QStringLiteral("CAST(b.LotGen AS TEXT)"), b->texto);
    } else if (col == QStringLiteral("Nacional")) {
      prefijo(QStringLiteral("CAST(b.LotNac AS TEXT)"), b->texto);
    } else if (col == QStringLiteral("Costo Valorizado")) {
      CondicionSegunCasilla(QStringLiteral("c.SelCos"), *b, condiciones, valores);
    } else if (col == QStringLiteral("Entradas")) {
      CondicionNumeroSegunCasilla(QStringLiteral("a.MovEnt"), *b, condiciones, valores);
    } else if (col == QStringLiteral("Salidas")) {
      CondicionNumeroSegunCasilla(QStringLiteral("a.MovSal"), *b, condiciones, valores);
    } else if (col == QStringLiteral("Ajustes (+)")) {
      CondicionNumeroSegunCasilla(QStringLiteral("a.MovPos"), *b, condiciones, valores);
    } else if (col == QStringLiteral("Ajustes (-)")) {
      CondicionNumeroSegunCasilla(QStringLiteral("a.MovNeg"), *b, condiciones, valores);
    }
  }
  // The first load and the lot columns read the lots first, in key order,
  // and each lot's rows by the ledger's lot index (the first 50 lines read
  // no more rows than that; a lot number finds its few lots first); the
  // other columns let the database choose. No condition on the supply's
  // active mark: an inactive supply's rows are listed too.
  static const QStringList columnasLote{kColLote, kColVencimiento, kColCostoUnitario, QStringLiteral("Genérico"),
                                        QStringLiteral("Nacional")};
  // In SQLite a CROSS JOIN keeps its left table as the outer loop, which is how the lots are read
  // first. A plain JOIN lets the planner pick the order.
  const QString desde = !b || columnasLote.contains(b->columna)
                            ? QStringLiteral("TblLotes AS b CROSS JOIN TblMovimiento AS a ON a.LotId = b.LotId ")
                            : QStringLiteral("TblMovimiento AS a JOIN TblLotes AS b ON a.LotId = b.LotId ");
  // Twenty-one columns in the order of FamiliaLotes' titles: the key at 0, the four document keys
  // at 17–20 (hidden by width 0).
  QString sql = QStringLiteral("SELECT a.LotId, ") + FechaVisibleSql(QStringLiteral("a.MovFch")) +
                QStringLiteral(", b.LotNro, ") + FechaVisibleSql(QStringLiteral("b.LotVto")) +
                QStringLiteral(
                    ", b.LotCos, b.LotGen, b.LotNac, d.FinSgs || ' ' || e.PrgSgs, c.SelCod, c.SelNom, "
                    "c.SelFof, c.SelCon, c.SelCos, a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.EntId, "
                    "a.SalId, a.PosId, a.NegId FROM ") +
                desde +
                QStringLiteral(
                    "JOIN TblSeleccion AS c ON a.SelId = c.SelId "
                    "JOIN TblFinanciamiento AS d ON a.FinId = d.FinId "
                    "JOIN TblProgramas AS e ON a.PrgId = e.PrgId") +
                Donde(condiciones) + QStringLiteral(" ORDER BY b.LotId, a.MovId");
  // Only the first load is capped; a search reads every matching row.
  if (!b) sql += QStringLiteral(" LIMIT 50");
  return {sql, valores};
}

// ---- "AlmRepInv" -------------------------------------------------------------------------

ConsultaReporte ConsultaInventario(const EstadoReporteAlmacen& estado, const BusquedaReporte* b) {
  // Rows without a supply or a lot are left out.
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.LotId > 0")};
  QVariantList valores;
  if (b && !CondicionSuministro(*b, QStringLiteral("b"), condiciones, valores)) {
    const QString& col = b->columna;
    const auto prefijo = [&](const QString& campo, const QString& texto) {
      AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
    };
    if (col == kColLote) {
      prefijo(QStringLiteral("c.LotNro"), b->texto);
    } else if (col == kColVencimiento) {
      prefijo(DiaSql(QStringLiteral("c.LotVto")), b->textos[0]);
      prefijo(MesSql(QStringLiteral("c.LotVto")), b->textos[1]);
      prefijo(AnioSql(QStringLiteral("c.LotVto")), b->textos[2]);
    } else if (col == kColCostoUnitario) {
      CondicionSegunCasilla(QStringLiteral("c.LotCos"), *b, condiciones, valores);
    }
  }
  // Carries no bound value, so adding it after the search conditions leaves their order intact.
  condiciones << QStringLiteral("b.SelAct = 1");
  // On or before the inventory date: every row before the next day, with or
  // without a time of day. Each supply's lot balance at the date is its kept
  // balance less the rows dated after it (few at a recent date), and a lot
  // is listed when it has a row up to the date.
  const QString siguiente = FormatearFechaSql(estado.inicio.addDays(1));
  condiciones << LoteConFilasAntesDe();
  // Bound values follow the order of the "?" in the final text. The FROM part (SaldosLoteAntesDe)
  // comes before the WHERE, so its date goes first. LoteConFilasAntesDe is the last condition, so
  // its date goes last.
  valores.prepend(siguiente);
  valores << siguiente;
  const QString desde = SaldosLoteAntesDe();
  // One expression shared by the quantity, the value and the HAVING clause, so all three agree.
  const QString saldo = QStringLiteral("SUM(a.Sdo)");
  // Column 7 is the expiry that CompletarInventario colours. Columns 8–10 are quantity, unit cost
  // and value (quantity × cost, two decimals); column 10 is the one the valued view totals.
  QString sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, ") +
                FechaVisibleSql(QStringLiteral("c.LotVto")) + QStringLiteral(", ") + saldo +
                QStringLiteral(" AS Sdo, c.LotCos AS Cos, printf('%.2f', ") + saldo + QStringLiteral(" * ") +
                LeerCostoSql(QStringLiteral("c.LotCos")) + QStringLiteral(") AS Val FROM ") + desde +
                QStringLiteral(" JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblLotes AS c ON a.LotId = c.LotId") +
                Donde(condiciones) +
                QStringLiteral(
                    " GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, "
                    "c.LotVto, c.LotCos, b.SelTip");
  // "Sin Cantidad (0)" leaves out the lines without stock at the inventory
  // date (not the lots empty today), so a past inventory keeps the lots that
  // had stock then.
  if (estado.soloConSaldo) sql += QStringLiteral(" HAVING ") + saldo + QStringLiteral(" <> 0");
  // Lots of one supply follow by expiry.
  sql += QStringLiteral(" ORDER BY ") + OrdenSuministros(QStringLiteral("b")) + QStringLiteral(", c.LotVto");
  return {sql, valores};
}

// The expiry colours against the first day of the inventory date's month,
// and the totals row of the valued view (also when nothing was found).
void CompletarInventario(Grilla& grilla, EstadoReporteAlmacen& estado, const BusquedaReporte*) {
  // Rewritten on every load, since a "Fecha de Inventario" search changes the start date.
  estado.fechaPropia = EscribirFechaTexto(estado.inicio);
  // Example: an inventory dated 15 March compares expiries against 1 March of the same year.
  ColorearVencimientos(grilla, 7, QDate(estado.inicio.year(), estado.inicio.month(), 1));
  ColorearGrillaNormal(grilla);
  // The totals row is added only in the valued view, because the cost columns are hidden
  // otherwise.
  if (estado.vistaValorizada) AgregarFilaTotal(grilla, {10});
}

DisenoGrillaReporte Disenar(const QStringList& titulos, const QList<int>& anchos) { return {titulos, anchos}; }

}  // namespace

// Built on the first call and kept for the program's life; every later call returns the same
// object.
const FamiliaReporte& FamiliaSaldos() {
  static const FamiliaReporte f = [] {
    FamiliaReporte r;
    r.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{kColCodigo,  kColSuministro, kColEsencial, kColNoEsencial, kColSaldo,
                         kSaldoMenor, kSaldoMayor,    kColFuente,   kColPrograma,   kColClasificaciones};
    };
    // Index 1 of the list, "Suministro".
    r.columnaInicial = 1;
    r.titular = [](const EstadoReporteAlmacen&) {
      return Disenar({QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                      QStringLiteral("Forma F./Presentación"), QStringLiteral("Concentración/Unidad de M."),
                      QStringLiteral("Saldo"), QStringLiteral("SelSal")},
                     {0, 900, 6000, 3500, 3350, 1000, 0});
    };
    r.consultar = ConsultaSaldos;
    r.mensajeVacio = QStringLiteral("No hay saldos registrados.");
    r.mensajeVacioBusqueda = QStringLiteral("No hay saldos con esa búsqueda.");
    // Runs after the first load and after each query search, so the colours always match the
    // balances shown.
    r.completar = [](Grilla& g, EstadoReporteAlmacen&, const BusquedaReporte*) { MarcarSaldos(g); };
    r.buscarEnGrilla = BuscarSaldosEnGrilla;
    return r;
  }();
  return f;
}

const FamiliaReporte& FamiliaLotes() {
  static const FamiliaReporte f = [] {
    FamiliaReporte r;
    r.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{kColLote,
                         kColVencimiento,
                         kColCostoUnitario,
                         QStringLiteral("Genérico"),
                         QStringLiteral("Nacional"),
                         kColCodigo,
                         kColSuministro,
                         kColEsencial,
                         kColNoEsencial,
                         QStringLiteral("Costo Valorizado"),
                         QStringLiteral("Entradas"),
                         QStringLiteral("Salidas"),
                         QStringLiteral("Ajustes (+)"),
                         QStringLiteral("Ajustes (-)"),
                         kColClasificaciones};
    };
    // Starts on "Nº de Lote", the first entry.
    r.columnaInicial = 0;
    r.titular = [](const EstadoReporteAlmacen&) {
      return Disenar(
          {QStringLiteral("LotId"),      QStringLiteral("Fecha"),          QStringLiteral("Nº de Lote"),
           QStringLiteral("Fecha Vto."), QStringLiteral("C./Unit."),       QStringLiteral("G"),
           QStringLiteral("N"),          QStringLiteral(" Recib./Exped."), QStringLiteral("Código"),
           QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
           QStringLiteral("C./Val."),    QStringLiteral("Entradas"),       QStringLiteral("Salidas"),
           QStringLiteral("Ajuste (+)"), QStringLiteral("Ajuste (-)"),     QStringLiteral("EntId"),
           QStringLiteral("SalId"),      QStringLiteral("PosId"),          QStringLiteral("NegId")},
          {0, 1000, 1200, 1000, 750, 320, 320, 1350, 900, 1800, 1480, 1400, 750, 850, 850, 850, 850, 0, 0, 0, 0});
    };
    r.consultar = ConsultaLotes;
    r.mensajeVacio = QStringLiteral("No hay lotes registrados.");
    r.mensajeVacioBusqueda = QStringLiteral("No hay lotes con esa búsqueda.");
    return r;
  }();
  return f;
}

const FamiliaReporte& FamiliaInventarioFisico() {
  static const FamiliaReporte f = [] {
    FamiliaReporte r;
    r.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{kColCodigo,          kColSuministro, kColEsencial,    kColNoEsencial,
                         kColFechaInventario, kColLote,       kColVencimiento, kColCostoUnitario,
                         kColClasificaciones, kColValorizado, kColSinCantidad};
    };
    r.columnaInicial = 1;
    // Each start clears both switches, and puts both pickers on the last ledger date.
    r.iniciar = [](EstadoReporteAlmacen& estado) {
      estado.soloConSaldo = false;
      estado.vistaValorizada = false;
      estado.inicio = estado.fin = PrepararInventario();
      estado.fechaPropia = EscribirFechaTexto(estado.inicio);
    };
    r.titular = [](const EstadoReporteAlmacen& estado) {
      // The two cost columns show only in the valued view.
      const int unitario = estado.vistaValorizada ? 1000 : 0;
      const int total = estado.vistaValorizada ? 1400 : 0;
      return Disenar({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Forma F./Pres."),
                      QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"), QStringLiteral("G"),
                      QStringLiteral("N"), QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"),
                      QStringLiteral("C./Unit."), QStringLiteral("C./Total")},
                     {900, 4250, 3000, 2500, 1500, 300, 300, 1000, 1000, unitario, total});
    };
    r.consultar = ConsultaInventario;
    r.mensajeVacio = QStringLiteral("No hay suministros registrados.");
    r.mensajeVacioBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
    r.completar = CompletarInventario;
    return r;
  }();
  return f;
}

// Starts at row 1, past the title row. Example: balance 3 with minimum 5 turns orange; balance 0
// turns red whatever the minimum.
void MarcarSaldos(Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const double saldo = LeerNumeroFlexible(grilla.TextMatrix(fila, 5));
    const double minimo = LeerNumeroFlexible(grilla.TextMatrix(fila, 6));
    // A supply without a minimum (0) is never under it, not even with a
    // negative balance.
    if (saldo == 0)
      ColorearFilaGrilla(grilla, fila, colores::Rojo, true);
    else if (minimo > 0 && minimo > saldo)
      ColorearFilaGrilla(grilla, fila, colores::Naranja, true);
  }
}

void RecalcularSaldosFuente(Grilla& grilla, int fuente, int programa) {
  // A grid holding only its title row has nothing to recompute.
  if (grilla.Rows() < 2) return;
  // The old marks are removed first, because the recomputed balances get new ones below.
  QuitarColoresGrilla(grilla);
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const int suministro = int(LeerNumeroFlexible(grilla.TextMatrix(fila, 0)));
    // Rows without a supply key in column 0 are left as they are.
    if (suministro <= 0) continue;
    // The programme counts only under source 2; every other source asks with programme 0.
    const int saldo = ObtenerSaldoInformeAnterior(suministro, fuente, fuente == 2 ? programa : 0);
    // The balance is written as a whole number, and MarcarSaldos then reads it back.
    grilla.SetTextMatrix(fila, 5, QString::number(saldo));
  }
  MarcarSaldos(grilla);
}

// The lot refresh runs in its own scope, so its transaction is confirmed before the last date is
// read.
QDate PrepararInventario() {
  {
    Transaccion transaccion;
    ActualizarEstadoLotes();
    transaccion.Confirmar();
  }
  const QString ultima = ObtenerUltimaFechaTabla(QStringLiteral("TblMovimiento AS a"), QStringLiteral("a.MovFch"));
  const QDate fecha = LeerFechaTexto(ultima);
  // With no readable last date (such as an empty ledger), the inventory starts at 1 January 2000.
  return fecha.isValid() ? fecha : QDate(2000, 1, 1);
}

}  // namespace almacen
