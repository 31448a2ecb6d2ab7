// "AlmRepPmo…": the ledger lines of one kind of movement between two dates
// (both included), for one source or all, with their document numbers, the
// lot's unit cost and the line's value, and a last row totalling the value.
// The period starts as the span of the year's movements of every kind of
// the source.

#include <QDate>
#include <QSqlQuery>

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

constexpr int kColumnaValor = 10;

// The document of each kind: its number and the header it is read from (a
// negative adjustment's number is its key).
struct Documento {
  QString numero;
  QString union_;
  QString clave;
};

// Each supply's place in the report's order (kind, then name, form and
// concentration in Spanish order, the key between supplies that compare
// alike), ranked once over the selection so that the ledger lines sort by a
// number. `donde`: which supplies are ranked. A condition on the rank (the
// rest of a read in parts) would lead SQLite to read the ledger supply by
// supply from the ranks; CROSS JOIN keeps the ranks the inner side, as the
// whole statement has them.
QString OrdenSuministrosPeriodo(const QString& donde = QString(), bool rangosDentro = false) {
  return (rangosDentro ? QStringLiteral(" CROSS JOIN") : QStringLiteral(" JOIN")) +
         QStringLiteral(" (SELECT s.SelId, ROW_NUMBER() OVER (ORDER BY ") + OrdenSuministrosTotal(QStringLiteral("s")) +
         QStringLiteral(") AS Orden FROM TblSeleccion AS s") + donde + QStringLiteral(") AS o ON o.SelId = a.SelId");
}

// The supplies the report reads one by one, in its order.
const QString kSuministrosLeidos = QStringLiteral(" WHERE s.SelId > 0");

Documento DocumentoDe(const QString& tipo) {
  if (tipo == QStringLiteral("Ent"))
    return {QStringLiteral("d.EntDoc"), QStringLiteral(" JOIN TblEntradas AS d ON a.EntId = d.EntId"),
            QStringLiteral("a.EntId")};
  if (tipo == QStringLiteral("Pos"))
    return {QStringLiteral("d.PosDoc"), QStringLiteral(" JOIN TblPositivos AS d ON a.PosId = d.PosId"),
            QStringLiteral("a.PosId")};
  if (tipo == QStringLiteral("Neg")) return {QStringLiteral("a.NegId"), QString(), QStringLiteral("a.NegId")};
  return {QStringLiteral("d.SalDoc"), QStringLiteral(" JOIN TblSalidas AS d ON a.SalId = d.SalId"),
          QStringLiteral("a.SalId")};
}

QStringList Columnas(const EstadoReporteAlmacen& e) {
  const QString tipo = TipoMovimientoReporte(e.clave);
  QStringList columnas{QStringLiteral("Periodo")};
  // The outputs of a source other than P offer the code before the number.
  if (tipo == QStringLiteral("Con") && e.fuente != 2)
    columnas << QStringLiteral("Código") << QStringLiteral("Nº Doc.");
  else
    columnas << QStringLiteral("Nº Doc.") << QStringLiteral("Código");
  columnas << QStringLiteral("Suministro") << QStringLiteral("Suministro Esencial")
           << QStringLiteral("Suministro NO Esencial");
  if (tipo == QStringLiteral("Pos")) columnas << QStringLiteral("Ajustes Positivos");
  if (tipo == QStringLiteral("Neg")) columnas << QStringLiteral("Ajustes Negativos");
  columnas << QStringLiteral("Clasificaciones (Sum)");
  if (e.fuente == 2) columnas << QStringLiteral("Programa de Salud");
  return columnas;
}

void Iniciar(EstadoReporteAlmacen& e) {
  QStringList condiciones{QStringLiteral("a.MovFch >= ?"), QStringLiteral("a.MovFch < ?")};
  QVariantList valores{FormatearFechaSql(QDate(e.gestion, 1, 1)), FormatearFechaSql(QDate(e.gestion + 1, 1, 1))};
  CondicionFuente(e, condiciones, valores);
  ObtenerPeriodoFechas(
      QStringLiteral("SELECT MIN(a.MovFch) AS Ini, MAX(a.MovFch) AS Fin FROM TblMovimiento AS a") + Donde(condiciones),
      valores);
  e.inicio = FechaInicioPeriodo;
  e.fin = FechaFinPeriodo;
}

// The lines' columns, tables and conditions, shared by the whole statement
// and the reading supply after supply.
struct Lineas {
  QString seleccion;  // SELECT … FROM … JOIN …
  QStringList condiciones;
  QVariantList valores;
};

// `indice`: how the ledger is read (" INDEXED BY …"), or "" to leave it to
// SQLite.
Lineas LineasPeriodo(const EstadoReporteAlmacen& e, const BusquedaReporte* b, const QString& indice = QString()) {
  const QString tipo = TipoMovimientoReporte(e.clave);
  const Documento d = DocumentoDe(tipo);
  const QString q = QStringLiteral("a.") + ColumnaCantidadReporte(e.clave);
  Lineas l;
  l.condiciones = QStringList{d.clave + QStringLiteral(" > 0"), QStringLiteral("b.SelId > 0")};
  CondicionFuente(e, l.condiciones, l.valores);
  if (b && b->columna == QStringLiteral("Nº Doc.")) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("CAST(") + d.numero + QStringLiteral(" AS TEXT)"), b->texto,
                                       ModoBusqueda::Prefijo),
                     l.condiciones, l.valores);
  } else if (b) {
    CondicionBusquedaMovimiento(*b, l.condiciones, l.valores);
  }
  // Both ends of the period included: up to the day after the end.
  l.condiciones << QStringLiteral("a.MovFch >= ?") << QStringLiteral("a.MovFch < ?");
  l.valores << FormatearFechaSql(e.inicio) << FormatearFechaSql(e.fin.addDays(1));
  l.seleccion = QStringLiteral("SELECT strftime('%d/%m/%Y', a.MovFch), ") + d.numero +
                QStringLiteral(", b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, strftime('%d/%m/%Y', c.LotVto), ") +
                q + QStringLiteral(", c.LotCos, ") + q + QStringLiteral(" * ") +
                LeerCostoSql(QStringLiteral("c.LotCos")) + QStringLiteral(" FROM TblMovimiento AS a") + indice +
                QStringLiteral(" JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblLotes AS c ON a.LotId = c.LotId") +
                d.union_;
  return l;
}

// The adjustments are a small part of the ledger: their own index (which
// starts with the document and holds the supply and the date) finds the
// period's adjustments without reading any other row, where the supply's
// or the date's index would read every movement of the supply or the period
// to keep the few adjustments among them. "" for the other kinds.
QString IndiceAjustes(const EstadoReporteAlmacen& e) {
  const QString tipo = TipoMovimientoReporte(e.clave);
  if (tipo == QStringLiteral("Pos")) return QStringLiteral(" INDEXED BY IxMovimientoPositivo");
  if (tipo == QStringLiteral("Neg")) return QStringLiteral(" INDEXED BY IxMovimientoNegativo");
  return QString();
}

ConsultaReporte Consultar(const EstadoReporteAlmacen& e, const BusquedaReporte* b) {
  const Lineas l = LineasPeriodo(e, b, IndiceAjustes(e));
  return {l.seleccion + OrdenSuministrosPeriodo() + Donde(l.condiciones) +
              QStringLiteral(" ORDER BY o.Orden, a.MovFch, a.MovId"),
          l.valores};
}

// The same lines read supply after supply in the report's order: the
// supplies are ranked first (a short list), then each one's lines of the
// period are read in date order. The first lines come after the first
// supplies' reads, not after the whole period is sorted. The adjustments
// come in one statement through their own index instead: reading supply
// after supply would read each supply's every movement to find its few
// adjustments.
PartesReporte Partes(const EstadoReporteAlmacen& e, const BusquedaReporte* b) {
  if (!IndiceAjustes(e).isEmpty()) {
    const ConsultaReporte todo = Consultar(e, b);
    PartesReporte p;
    p.sql = todo.sql;
    p.valores = {todo.valores};
    return p;
  }
  // The supply's rows by the index that holds the date too, so that only
  // the period's rows are read from the table.
  Lineas l = LineasPeriodo(e, b, QStringLiteral(" INDEXED BY IxMovimientoSaldo"));
  l.condiciones << QStringLiteral("a.SelId = ?");
  PartesReporte p;
  p.sql = l.seleccion + Donde(l.condiciones) + QStringLiteral(" ORDER BY a.MovFch, a.MovId");
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT s.SelId FROM TblSeleccion AS s") + kSuministrosLeidos +
                            QStringLiteral(" ORDER BY ") + OrdenSuministrosTotal(QStringLiteral("s")));
  while (q.next()) {
    QVariantList valores = l.valores;
    valores << q.value(0);
    p.valores << valores;
  }
  // The supplies from the n-th on (ranked over the same supplies in the
  // same order, from 1) in the whole statement.
  const Lineas todas = LineasPeriodo(e, b);
  p.resto.sql = todas.seleccion + OrdenSuministrosPeriodo(kSuministrosLeidos, true) + Donde(todas.condiciones) +
                QStringLiteral(" AND o.Orden > ? ORDER BY o.Orden, a.MovFch, a.MovId");
  p.resto.valores = [valores = todas.valores](qsizetype siguiente) {
    QVariantList v = valores;
    v << siguiente;
    return v;
  };
  return p;
}

}  // namespace

const FamiliaReporte& FamiliaPeriodoMovimientos() {
  static const FamiliaReporte familia = [] {
    FamiliaReporte f;
    f.columnas = &Columnas;
    f.columnaInicial = 0;
    f.iniciar = &Iniciar;
    f.titular = [](const EstadoReporteAlmacen&) {
      return DisenoGrillaReporte{
          {QStringLiteral("Fecha"), QStringLiteral("Nº Doc."), QStringLiteral("Código"), QStringLiteral("Suministro"),
           QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Lote"),
           QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"),
           QStringLiteral("C./Total")},
          {1000, 1000, 900, 2600, 1700, 1500, 1750, 1000, 900, 1000, 1400}};
    };
    f.consultar = &Consultar;
    f.partes = &Partes;
    f.mensajeVacio = QStringLiteral("No hay suministros registrados.");
    f.mensajeVacioBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
    f.completar = [](Grilla& grilla, EstadoReporteAlmacen&, const BusquedaReporte*) {
      AgregarFilaTotal(grilla, {kColumnaValor});
    };
    return f;
  }();
  return familia;
}

}  // namespace almacen
