// "AlmRepPmo…": the ledger lines of one kind of movement between two dates
// (both included), for one source or all, with their document numbers, the
// lot's unit cost and the line's value, and a last row totalling the value.
// The period starts as the span of the year's movements of every kind of
// the source.

#include <QDate>

#include "almacen/FamiliasReporteAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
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

// The supplies' place in the report's order (kind, then name, form and
// concentration in Spanish order), ranked once over the selection so that
// the ledger lines sort by a number: the first lines come without the
// collation compared for every pair of lines.
QString OrdenSuministros() {
  return QStringLiteral(" JOIN (SELECT SelId, ROW_NUMBER() OVER (ORDER BY SelTip, ") +
         OrdenEspanol({QStringLiteral("SelNom"), QStringLiteral("SelFof"), QStringLiteral("SelCon")}) +
         QStringLiteral(") AS Orden FROM TblSeleccion) AS o ON o.SelId = a.SelId");
}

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

ConsultaReporte Consultar(const EstadoReporteAlmacen& e, const BusquedaReporte* b) {
  const QString tipo = TipoMovimientoReporte(e.clave);
  const Documento d = DocumentoDe(tipo);
  const QString q = QStringLiteral("a.") + ColumnaCantidadReporte(e.clave);
  QStringList condiciones{d.clave + QStringLiteral(" > 0"), QStringLiteral("b.SelId > 0")};
  QVariantList valores;
  CondicionFuente(e, condiciones, valores);
  if (b && b->columna == QStringLiteral("Nº Doc.")) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("CAST(") + d.numero + QStringLiteral(" AS TEXT)"), b->texto,
                     ModoBusqueda::Prefijo),
                     condiciones, valores);
  } else if (b) {
    CondicionBusquedaMovimiento(*b, condiciones, valores);
  }
  // Both ends of the period included: up to the day after the end.
  condiciones << QStringLiteral("a.MovFch >= ?") << QStringLiteral("a.MovFch < ?");
  valores << FormatearFechaSql(e.inicio) << FormatearFechaSql(e.fin.addDays(1));
  const QString sql =
      QStringLiteral("SELECT strftime('%d/%m/%Y', a.MovFch), ") + d.numero +
      QStringLiteral(", b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, strftime('%d/%m/%Y', c.LotVto), ") + q +
      QStringLiteral(", c.LotCos, ") + q + QStringLiteral(" * ") + LeerCostoSql(QStringLiteral("c.LotCos")) +
      QStringLiteral(" FROM TblMovimiento AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId"
                     " JOIN TblLotes AS c ON a.LotId = c.LotId") +
      d.union_ + OrdenSuministros() + Donde(condiciones) + QStringLiteral(" ORDER BY o.Orden, a.MovFch, a.MovId");
  return {sql, valores};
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
