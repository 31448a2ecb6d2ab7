// The cost report of the storage report window ("AlmRepCos") in its four
// kinds, chosen at each load:
//
// - "Lote": each lot number and cost of each active supply, with or without
//   stock;
// - "Promedio": the plain mean of each supply's distinct lot costs (costs
//   compared as numbers, so "10", "10.0" and "10,00" count once; quantities
//   do not weigh);
// - "Valorizado": each active supply whose valued cost (SelCos) is not "0";
// - "Venta": each distinct cost among the supply's lots with stock, with its
//   sale price, cost + cost / 100 × SelPor.
//
// A supply's lots are those its ledger rows name, read from the kept
// balances per lot (one row per supply, source, programme and lot) rather
// than from the whole ledger. The first load takes the first 50 lines.
// Families: FamiliaCostoLote, FamiliaCostoPromedio, FamiliaCostoValorizado,
// FamiliaCostoVenta (FamiliasReporteAlmacen.h).

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"

#include "datos/Busqueda.h"
#include "datos/GeneralCostos.h"

namespace almacen {

namespace {

const QString kColCosto = QStringLiteral("Costo");
const QString kColPorcentaje = QStringLiteral("% Inc.");

const QString kVacio = QStringLiteral("No hay costos registrados.");
const QString kBusqueda = QStringLiteral("No hay costos con esa búsqueda.");

// The distinct lots of each supply that has ledger rows of them.
const QString kLotesSuministro =
    QStringLiteral("(SELECT DISTINCT k.SelId, k.LotId FROM TblSaldoKardex AS k WHERE k.SkrFil > 0) AS b");

// The conditions of a search of any kind: the supply columns, the lot
// number (Lote), the cost (of the lot, or the supply's for Valorizado) and
// the sale percentage (Venta).
void CondicionesCosto(const BusquedaReporte* b, const QString& campoCosto, QStringList& condiciones,
                      QVariantList& valores) {
  if (!b || CondicionSuministro(*b, QStringLiteral("a"), condiciones, valores)) return;
  if (b->columna == kColLote) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("c.LotNro"), b->texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (b->columna == kColCosto) {
    CondicionSegunCasilla(campoCosto, *b, condiciones, valores);
  } else if (b->columna == kColPorcentaje) {
    CondicionNumeroSegunCasilla(QStringLiteral("a.SelPor"), *b, condiciones, valores);
  }
}

QString Limite(const BusquedaReporte* b) { return b ? QString() : QStringLiteral(" LIMIT 50"); }

ConsultaReporte ConsultaLote(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.SelAct = 1")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("c.LotCos"), condiciones, valores);
  return {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotCos "
                         "FROM TblSeleccion AS a JOIN ") +
              kLotesSuministro + QStringLiteral(" ON a.SelId = b.SelId JOIN TblLotes AS c ON b.LotId = c.LotId") +
              Donde(condiciones) +
              QStringLiteral(" GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, "
                             "c.LotCos ORDER BY ") +
              OrdenSuministros(QStringLiteral("a")) + QStringLiteral(", ") + LeerCostoSql(QStringLiteral("c.LotCos")) +
              Limite(b),
          valores};
}

ConsultaReporte ConsultaPromedio(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.SelId > 0")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("c.LotCos"), condiciones, valores);
  condiciones << QStringLiteral("a.SelAct = 1");
  // Each distinct cost once, read as a number.
  return {QStringLiteral("SELECT Id, Cod, Nom, Fof, Con, printf('%.2f', AVG(Cos)) FROM ("
                         "SELECT DISTINCT a.SelId AS Id, a.SelTip AS Tip, a.SelCod AS Cod, a.SelNom AS Nom, "
                         "a.SelFof AS Fof, a.SelCon AS Con, ") +
              LeerCostoSql(QStringLiteral("c.LotCos")) + QStringLiteral(" AS Cos FROM TblSeleccion AS a JOIN ") +
              kLotesSuministro + QStringLiteral(" ON a.SelId = b.SelId JOIN TblLotes AS c ON b.LotId = c.LotId") +
              Donde(condiciones) + QStringLiteral(") GROUP BY Id, Tip, Cod, Nom, Fof, Con ORDER BY Tip, ") +
              OrdenEspanol(QStringList{QStringLiteral("Nom"), QStringLiteral("Fof"), QStringLiteral("Con")}) +
              Limite(b),
          valores};
}

ConsultaReporte ConsultaValorizado(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.SelAct = 1"),
                          QStringLiteral("a.SelCos <> '0'")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("a.SelCos"), condiciones, valores);
  return {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos FROM TblSeleccion AS a") +
              Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenSuministros(QStringLiteral("a")) + Limite(b),
          valores};
}

ConsultaReporte ConsultaVenta(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.SelAct = 1"),
                          QStringLiteral("c.LotAct = 1")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("c.LotCos"), condiciones, valores);
  const QString costo = LeerCostoSql(QStringLiteral("c.LotCos"));
  return {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotCos, a.SelPor || '%', "
                         "printf('%.2f', (") +
              costo + QStringLiteral(" / 100.0) * a.SelPor + ") + costo +
              QStringLiteral(") FROM TblSeleccion AS a JOIN ") + kLotesSuministro +
              QStringLiteral(" ON a.SelId = b.SelId JOIN TblLotes AS c ON b.LotId = c.LotId") + Donde(condiciones) +
              QStringLiteral(" GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotCos, "
                             "a.SelPor ORDER BY ") +
              OrdenSuministros(QStringLiteral("a")) + QStringLiteral(", ") + costo + Limite(b),
          valores};
}

FamiliaReporte Costos(const QStringList& extra, const QStringList& titulos, const QList<int>& anchos,
                      std::function<ConsultaReporte(const EstadoReporteAlmacen&, const BusquedaReporte*)> consulta) {
  FamiliaReporte r;
  const QStringList columnas =
      QStringList{kColCodigo, kColSuministro, kColEsencial, kColNoEsencial} + extra + QStringList{kColClasificaciones};
  r.columnas = [columnas](const EstadoReporteAlmacen&) { return columnas; };
  r.columnaInicial = 1;
  r.titular = [titulos, anchos](const EstadoReporteAlmacen&) { return DisenoGrillaReporte{titulos, anchos}; };
  r.consultar = std::move(consulta);
  r.mensajeVacio = kVacio;
  r.mensajeVacioBusqueda = kBusqueda;
  return r;
}

const QStringList kTitulosSuministro{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                     QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid.")};

}  // namespace

const FamiliaReporte& FamiliaCostoLote() {
  static const FamiliaReporte f =
      Costos({kColLote, kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("Nº de Lote"), kColCosto},
             {0, 900, 6000, 2800, 2550, 1500, 1000}, ConsultaLote);
  return f;
}

const FamiliaReporte& FamiliaCostoPromedio() {
  static const FamiliaReporte f = Costos({kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("C./Promedio")},
                                         {0, 900, 6000, 3300, 3050, 1500}, ConsultaPromedio);
  return f;
}

const FamiliaReporte& FamiliaCostoValorizado() {
  static const FamiliaReporte f = Costos({kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("C./Valorizado")},
                                         {0, 900, 6000, 3300, 3050, 1500}, ConsultaValorizado);
  return f;
}

const FamiliaReporte& FamiliaCostoVenta() {
  static const FamiliaReporte f =
      Costos({kColCosto, kColPorcentaje},
             kTitulosSuministro + QStringList{kColCosto, kColPorcentaje, QStringLiteral("C./Venta")},
             {0, 900, 5000, 3300, 3050, 900, 600, 1000}, ConsultaVenta);
  return f;
}

}  // namespace almacen
