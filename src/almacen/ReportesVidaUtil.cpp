/*
 * Fills the storage report window's two consumption analyses. Each family builds a parameterised
 * query that loads rows ending in empty columns, and its completion step then writes those columns
 * from each supply's average monthly consumption. Consumos reads all consumptions in one call when
 * a calculation begins. Every figure a calculation compares is read back from the text it has just
 * written, so the rounding of the shown format carries into the comparisons and the colours. Each
 * family is built once, on first use, and shared afterwards.
 */
#include "almacen/ReportesVidaUtil.h"

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"

#include <QHash>

#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

// Every supply's average monthly consumption, read at once per calculation.
class Consumos {
 public:
  // The first grid column holds the supply's key as text. A text that is not a number, or a supply
  // with no consumption, gives 0.
  int De(const QString& suministro) const { return leidos_.value(suministro.toLongLong()); }

 private:
  // Filled when the object is made, so each CalcularVidaUtil or CalcularDisponibilidad call reads
  // consumptions once, not once per row.
  QHash<long long, int> leidos_ = ObtenerConsumosCptTodos();
};

// A cell's figure as shown: the number its text begins with, empty as 0.
double Cifra(const Grilla& grilla, int fila, int columna) { return ValorNumerico(grilla.TextMatrix(fila, columna)); }

ConsultaReporte ConsultaVidaUtil(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  // Today, taken once as the statement is built.
  const QDate hoy = QDate::currentDate();
  // Only ledger rows with both a supply and a lot; the search conditions below are appended after
  // these.
  QStringList condiciones{QStringLiteral("a.SelId > 0"), QStringLiteral("a.LotId > 0")};
  QVariantList valores;
  // The lot, expiry and cost columns are tried only when CondicionSuministro returns false. A
  // search on any other column adds nothing.
  if (b && !CondicionSuministro(*b, QStringLiteral("b"), condiciones, valores)) {
    const auto prefijo = [&](const QString& campo, const QString& texto) {
      AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
    };
    if (b->columna == kColLote) {
      prefijo(QStringLiteral("c.LotNro"), b->texto);
    } else if (b->columna == kColVencimiento) {
      // The expiry search brings three texts (day, month and year), each matched as a prefix of
      // its part of the date.
      prefijo(DiaSql(QStringLiteral("c.LotVto")), b->textos[0]);
      prefijo(MesSql(QStringLiteral("c.LotVto")), b->textos[1]);
      prefijo(AnioSql(QStringLiteral("c.LotVto")), b->textos[2]);
    } else if (b->columna == kColCostoUnitario) {
      CondicionSegunCasilla(QStringLiteral("c.LotCos"), *b, condiciones, valores);
    }
  }
  // Active lots of active supplies, expiring after today, with the rows up
  // to today (their kept balance less the rows after today).
  const QString manana = FormatearFechaSql(hoy.addDays(1));
  // The expiry test is strict, so a lot that expires today is left out.
  condiciones << QStringLiteral("c.LotAct = 1") << QStringLiteral("b.SelAct = 1")
              << QStringLiteral("substr(c.LotVto, 1, 10) > ?") << LoteConFilasAntesDe();
  valores << FormatearFechaSql(hoy) << manana;
  // Positional ? values bind in the order of the statement text. The FROM part built by
  // SaldosLoteAntesDe comes before the WHERE, so its tomorrow goes in front. After the search
  // values, today serves the expiry test and tomorrow serves LoteConFilasAntesDe, in the order the
  // conditions were appended. Changing either order shifts every bound value.
  valores.prepend(manana);
  // Columns 0 to 7 are the supply's key, code, name, form, concentration, lot number, shown expiry
  // and summed balance. Columns 8 to 11 are filled by CalcularVidaUtil.
  return {QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, ") +
              FechaVisibleSql(QStringLiteral("c.LotVto")) +
              // The four computed columns start empty.
              QStringLiteral(", SUM(a.Sdo), '', '', '', '' FROM ") + SaldosLoteAntesDe() +
              QStringLiteral(" JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblLotes AS c ON a.LotId = c.LotId") +
              Donde(condiciones) +
              QStringLiteral(" GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, b.SelTip "
                             "ORDER BY ") +
              OrdenSuministros(QStringLiteral("b")) + QStringLiteral(", c.LotVto"),
          valores};
}

// Reads the kept per-supply balance table, not the ledger rows. Columns 6 to 9 stay empty for
// CalcularDisponibilidad.
ConsultaReporte ConsultaDisponibilidad(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  // The kept balance of each supply with ledger rows.
  QStringList condiciones{QStringLiteral("s.SsuFil > 0"), QStringLiteral("b.SelId > 0"),
                          QStringLiteral("b.SelAct = 1")};
  QVariantList valores;
  // The balance column takes a numeric condition; a search on any other non-supply column adds
  // nothing.
  if (b && !CondicionSuministro(*b, QStringLiteral("b"), condiciones, valores) && b->columna == kColSaldo)
    CondicionNumeroSegunCasilla(QStringLiteral("s.SsuSdo"), *b, condiciones, valores);
  return {QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, s.SsuSdo, '', '', '', '' "
                         "FROM TblSaldoSuministro AS s JOIN TblSeleccion AS b ON b.SelId = s.SelId") +
              Donde(condiciones) + QStringLiteral(" ORDER BY ") + OrdenSuministros(QStringLiteral("b")),
          valores};
}

}  // namespace

const FamiliaReporte& FamiliaVidaUtil() {
  // The lambda runs once, the first time the function is called, and the same object is returned
  // by reference after that.
  static const FamiliaReporte f = [] {
    FamiliaReporte r;
    r.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{kColCodigo, kColSuministro,  kColEsencial,      kColNoEsencial,
                         kColLote,   kColVencimiento, kColCostoUnitario, kColClasificaciones};
    };
    r.columnaInicial = 1;
    r.titular = [](const EstadoReporteAlmacen&) {
      // Width 0 hides the SelId column, which the calculation still reads as the supply's key.
      return DisenoGrillaReporte{
          {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
           QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"),
           QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"), QStringLiteral("Co./Pro."), QStringLiteral("MED"),
           QStringLiteral("Vida Utl."), QStringLiteral("(%) Per.")},
          {0, 900, 3450, 2000, 2000, 1500, 1000, 900, 800, 600, 800, 800}};
    };
    r.consultar = ConsultaVidaUtil;
    r.mensajeVacio = QStringLiteral("No hay suministros registrados.");
    r.mensajeVacioBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
    // Takes today's date again at completion, separately from the date the query used.
    r.completar = [](Grilla& g, EstadoReporteAlmacen&, const BusquedaReporte*) {
      CalcularVidaUtil(g, QDate::currentDate());
    };
    return r;
  }();
  return f;
}

const FamiliaReporte& FamiliaDisponibilidad() {
  static const FamiliaReporte f = [] {
    FamiliaReporte r;
    r.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{kColCodigo, kColSuministro, kColEsencial, kColNoEsencial, kColSaldo, kColClasificaciones};
    };
    r.columnaInicial = 1;
    // "Ca./Máx." a little wider than "Ca./Mín." (830 twips), so that its
    // title shows whole.
    r.titular = [](const EstadoReporteAlmacen&) {
      return DisenoGrillaReporte{{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                  QStringLiteral("Forma F./Presentación"), QStringLiteral("Con./Unid."),
                                  QStringLiteral("Saldo"), QStringLiteral("Co./Pro."), QStringLiteral("Ca./Mín."),
                                  QStringLiteral("Ca./Máx."), QStringLiteral("(%) Abas.")},
                                 {0, 900, 4100, 2500, 2500, 1000, 1000, 800, 830, 1150}};
    };
    r.consultar = ConsultaDisponibilidad;
    r.mensajeVacio = QStringLiteral("No hay saldos registrados.");
    r.mensajeVacioBusqueda = QStringLiteral("No hay saldos con esa búsqueda.");
    r.completar = [](Grilla& g, EstadoReporteAlmacen&, const BusquedaReporte*) { CalcularDisponibilidad(g); };
    return r;
  }();
  return f;
}

void CalcularVidaUtil(Grilla& grilla, const QDate& hoy) {
  Consumos consumos;
  // Months counted from year 0, so the difference of two such numbers counts calendar months
  // whatever the days. An expiry in the month after the current one gives 1.
  const int mesHoy = hoy.year() * 12 + hoy.month();
  // Row 0 holds the titles.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const int consumo = consumos.De(grilla.TextMatrix(fila, 0));
    grilla.SetTextMatrix(fila, 8, QString::number(consumo));
    // Months of stock at this consumption, to one decimal: 120 units at 40 a month give 3.0. With
    // no consumption the cell stays empty.
    if (consumo > 0) grilla.SetTextMatrix(fila, 9, FormatearNumero(Cifra(grilla, fila, 7) / consumo, 1));
    const QDate vencimiento = LeerFechaTexto(grilla.TextMatrix(fila, 6));
    // When the expiry text does not read as a date, the row's life and loss stay empty.
    if (!vencimiento.isValid()) continue;
    const int vida = vencimiento.year() * 12 + vencimiento.month() - mesHoy;
    grilla.SetTextMatrix(fila, 10, QString::number(vida));
    // Read back as shown, so an empty MED (no consumption) reads as 0 and the row gets no loss.
    const double med = Cifra(grilla, fila, 9);
    // A lot expiring this month (0 months left) with stock that lasts loses
    // all of it: 100.00%, red.
    if (med > 0 && vida >= 0 && vida < med) {
      // With MED 3.0 and 2 months left, 100 − 66.67 gives 33.33%, shown orange. With 1 month left
      // the loss is 66.67%, shown red. A lot whose life reaches its MED is not coloured.
      const QString perdida = FormatearNumero(100.0 - vida * 100.0 / med, 2);
      const double valor = ValorNumerico(perdida);
      // The thresholds compare the value of the rounded text: above 50 red, above 20 orange,
      // otherwise light yellow.
      const ColorVb color = valor > 50 ? colores::Rojo : valor > 20 ? colores::Naranja : colores::AmarilloClaro;
      ColorearFilaGrilla(grilla, fila, color, true);
      grilla.SetTextMatrix(fila, 11, perdida + QLatin1Char('%'));
    }
  }
}

void CalcularDisponibilidad(Grilla& grilla) {
  Consumos consumos;
  // The facility's minimum and maximum stock levels, read once per calculation and used as
  // multipliers of the monthly consumption.
  const double nivelMinimo = NivelStock(NivelMinimoStock, 1.5);
  const double nivelMaximo = NivelStock(NivelMaximoStock, 4.5);
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const int consumo = consumos.De(grilla.TextMatrix(fila, 0));
    grilla.SetTextMatrix(fila, 6, QString::number(consumo));
    // Quantities rounded to whole units. With levels of 1.5 and 4.5, a consumption of 10 gives 15
    // and 45.
    grilla.SetTextMatrix(fila, 7, FormatearNumero(consumo * nivelMinimo, 0));
    grilla.SetTextMatrix(fila, 8, FormatearNumero(consumo * nivelMaximo, 0));
    // A consumption that is absent or not positive marks the row and skips the balance comparison,
    // which divides by the minimum or the maximum.
    if (consumo <= 0) {
      grilla.SetTextMatrix(fila, 9, QStringLiteral("Sin Consumo"));
      ColorearFilaGrilla(grilla, fila, colores::Rojo, true);
      continue;
    }
    // Balance, minimum and maximum are taken as shown, so the comparisons use the rounded
    // quantities.
    const double saldo = Cifra(grilla, fila, 5);
    const double minimo = Cifra(grilla, fila, 7);
    const double maximo = Cifra(grilla, fila, 8);
    // Over-supplied: the balance as a share of the maximum, so 60 against 45 shows 133.33%. A
    // maximum that rounded to 0 leaves the row unmarked.
    if (maximo < saldo) {
      if (maximo > 0) {
        grilla.SetTextMatrix(fila, 9, FormatearNumero(saldo * 100.0 / maximo, 2) + QLatin1Char('%'));
        ColorearFilaGrilla(grilla, fila, colores::AmarilloClaro, true);
      }
    } else if (minimo > saldo) {
      if (saldo <= 0) {
        grilla.SetTextMatrix(fila, 9, QStringLiteral("Sin Saldo"));
        ColorearFilaGrilla(grilla, fila, colores::Rojo, true);
      } else {
        // A shortfall shows as a negative share: 9 against a minimum of 15 gives −40.00%.
        grilla.SetTextMatrix(fila, 9, FormatearNumero(saldo * 100.0 / minimo - 100.0, 2) + QLatin1Char('%'));
        ColorearFilaGrilla(grilla, fila, colores::Naranja, true);
      }
    }
  }
}

}  // namespace almacen
