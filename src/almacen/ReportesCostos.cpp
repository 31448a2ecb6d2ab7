#include "almacen/ReportesCostos.h"

#include "datos/Busqueda.h"
#include "datos/GeneralCostos.h"

namespace almacen {

namespace {

const QString kColCosto = QStringLiteral("Costo");
const QString kColPorcentaje = QStringLiteral("% Inc.");

const QString kVacio = QStringLiteral("No hay costos registrados.");
const QString kBusqueda = QStringLiteral("No hay costos con esa búsqueda.");

// The distinct lots of each supply that has ledger rows of them.
const QString kLotesSuministro = QStringLiteral(
    "(SELECT DISTINCT k.SelId, k.LotId FROM TblSaldoKardex AS k WHERE k.SkrFil > 0) AS b");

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
    if (const std::optional<double> numero = NumeroBusqueda(b->texto)) {
      if (b->mientrasEscribe) {
        condiciones << QStringLiteral("CAST(a.SelPor AS TEXT) LIKE ? ESCAPE '\\'");
        valores << EscaparComodines(QString::number(*numero, 'g', 15)) + QLatin1Char('%');
      } else {
        condiciones << QStringLiteral("a.SelPor = ?");
        valores << *numero;
      }
    }
  }
}

QString Limite(const BusquedaReporte* b) { return b ? QString() : QStringLiteral(" LIMIT 50"); }

ConsultaReporte ConsultaLote(const BusquedaReporte* b, const ContextoReporte&) {
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.SelAct = 1")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("c.LotCos"), condiciones, valores);
  return {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotCos "
                         "FROM TblSeleccion AS a JOIN ") +
              kLotesSuministro + QStringLiteral(" ON a.SelId = b.SelId JOIN TblLotes AS c ON b.LotId = c.LotId") +
              Donde(condiciones) +
              QStringLiteral(" GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, "
                             "c.LotCos ORDER BY ") +
              OrdenSuministros(QStringLiteral("a")) + QStringLiteral(", ") +
              LeerCostoSql(QStringLiteral("c.LotCos")) + Limite(b),
          valores};
}

ConsultaReporte ConsultaPromedio(const BusquedaReporte* b, const ContextoReporte&) {
  QStringList condiciones{QStringLiteral("a.SelId > 0")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("c.LotCos"), condiciones, valores);
  condiciones << QStringLiteral("a.SelAct = 1");
  // Each distinct cost once, read as a number.
  return {QStringLiteral("SELECT Id, Cod, Nom, Fof, Con, printf('%.2f', AVG(Cos)) FROM ("
                         "SELECT DISTINCT a.SelId AS Id, a.SelTip AS Tip, a.SelCod AS Cod, a.SelNom AS Nom, "
                         "a.SelFof AS Fof, a.SelCon AS Con, ") +
              LeerCostoSql(QStringLiteral("c.LotCos")) +
              QStringLiteral(" AS Cos FROM TblSeleccion AS a JOIN ") + kLotesSuministro +
              QStringLiteral(" ON a.SelId = b.SelId JOIN TblLotes AS c ON b.LotId = c.LotId") + Donde(condiciones) +
              QStringLiteral(") GROUP BY Id, Tip, Cod, Nom, Fof, Con ORDER BY Tip, ") +
              OrdenEspanol(QStringList{QStringLiteral("Nom"), QStringLiteral("Fof"), QStringLiteral("Con")}) +
              Limite(b),
          valores};
}

ConsultaReporte ConsultaValorizado(const BusquedaReporte* b, const ContextoReporte&) {
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.SelAct = 1"),
                          QStringLiteral("a.SelCos <> '0'")};
  QVariantList valores;
  CondicionesCosto(b, QStringLiteral("a.SelCos"), condiciones, valores);
  return {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos FROM TblSeleccion AS a") +
              Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenSuministros(QStringLiteral("a")) + Limite(b),
          valores};
}

ConsultaReporte ConsultaVenta(const BusquedaReporte* b, const ContextoReporte&) {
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

FamiliaReporte Costos(const char* plantilla, const QStringList& extra, const QStringList& titulos, const QList<int>& anchos,
                      std::function<ConsultaReporte(const BusquedaReporte*, const ContextoReporte&)> consulta) {
  FamiliaReporte r;
  r.columnas = QStringList{kColCodigo, kColSuministro, kColEsencial, kColNoEsencial} + extra +
               QStringList{kColClasificaciones};
  r.columnaInicial = 1;
  r.titulos = titulos;
  r.anchos = anchos;
  r.mensajeVacio = kVacio;
  r.mensajeBusqueda = kBusqueda;
  r.consulta = std::move(consulta);
  r.plantilla = QStringLiteral("\\Reportes\\%1.kvx").arg(QLatin1String(plantilla));
  r.claveImpresion = QStringLiteral("AlmRepCos");
  return r;
}

const QStringList kTitulosSuministro{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                     QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid.")};

}  // namespace

const FamiliaReporte* FamiliaCostos(const QString& tipo) {
  static const FamiliaReporte lote =
      Costos("AlmRepCosLot", {kColLote, kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("Nº de Lote"), kColCosto},
             {0, 900, 6000, 2800, 2550, 1500, 1000}, ConsultaLote);
  static const FamiliaReporte promedio =
      Costos("AlmRepCosPro", {kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("C./Promedio")},
             {0, 900, 6000, 3300, 3050, 1500}, ConsultaPromedio);
  static const FamiliaReporte valorizado =
      Costos("AlmRepCosVal", {kColCosto}, kTitulosSuministro + QStringList{QStringLiteral("C./Valorizado")},
             {0, 900, 6000, 3300, 3050, 1500}, ConsultaValorizado);
  static const FamiliaReporte venta =
      Costos("AlmRepCosVen", {kColCosto, kColPorcentaje},
             kTitulosSuministro + QStringList{kColCosto, kColPorcentaje, QStringLiteral("C./Venta")},
             {0, 900, 5000, 3300, 3050, 900, 600, 1000}, ConsultaVenta);
  if (tipo == kCostoLote) return &lote;
  if (tipo == kCostoPromedio) return &promedio;
  if (tipo == kCostoValorizado) return &valorizado;
  if (tipo == kCostoVenta) return &venta;
  return nullptr;
}

}  // namespace almacen
