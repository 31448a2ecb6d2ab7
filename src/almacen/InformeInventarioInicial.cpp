// "AlmRepIni": the opening physical inventory lot by lot. Every ledger row
// of type 20 (the counted inventory and the balance carried into a new
// year), in the order it was recorded, with its supply, source, programme,
// lot, expiry, quantity, the lot's unit cost and the value; the rows
// coloured by expiry against the first day of the inventory's month, and a
// last row totalling the value.

#include <QDate>

#include "almacen/FamiliasReporteAlmacen.h"
#include "datos/Busqueda.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Grilla.h"

namespace almacen {

namespace {

constexpr int kColumnaVencimiento = 7;
constexpr int kColumnaValor = 10;

// The number as the ledger stores it, searched as text: by its beginning
// while the user searches as he types, else whole.
void CondicionNumero(const QString& campo, const BusquedaReporte& b, QStringList& condiciones, QVariantList& valores) {
  AgregarCondicion(CondicionBusqueda(QStringLiteral("CAST(") + campo + QStringLiteral(" AS TEXT)"), b.texto,
                                     b.prefijo ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
                   condiciones, valores);
}

// Day, month or year of the expiry as the number reads, without leading
// zeros ("5", not "05"), matched by its beginning.
QString ParteFecha(const char* formato) {
  return QStringLiteral("CAST(CAST(strftime('%1', e.LotVto) AS INTEGER) AS TEXT)").arg(QLatin1String(formato));
}

ConsultaReporte Consultar(const EstadoReporteAlmacen&, const BusquedaReporte* b) {
  QStringList condiciones{QStringLiteral("a.MvsId = 20")};
  QVariantList valores;
  if (b && !CondicionSuministro(*b, QStringLiteral("b"), condiciones, valores)) {
    const QString& c = b->columna;
    const auto prefijo = [&](const QString& campo, const QString& texto) {
      AgregarCondicion(CondicionBusqueda(campo, texto, ModoBusqueda::Prefijo), condiciones, valores);
    };
    if (c == QStringLiteral("F. / Reposición")) {
      // A source must have been chosen: with none the search narrows nothing.
      if (b->dato.isValid()) prefijo(QStringLiteral("c.FinNom"), b->textoLista);
    } else if (c == QStringLiteral("Programa")) {
      prefijo(QStringLiteral("d.PrgSgs"), b->texto);
    } else if (c == QStringLiteral("Nº de Lote")) {
      prefijo(QStringLiteral("e.LotNro"), b->texto);
    } else if (c == QStringLiteral("Fecha de Vencimiento")) {
      prefijo(ParteFecha("%d"), b->textos[0]);
      prefijo(ParteFecha("%m"), b->textos[1]);
      prefijo(ParteFecha("%Y"), b->textos[2]);
    } else if (c == QStringLiteral("Cantidad")) {
      CondicionNumero(QStringLiteral("a.MovPos"), *b, condiciones, valores);
    } else if (c == QStringLiteral("Costo Unitario")) {
      // The row's own cost is compared; the grid shows the lot's.
      AgregarCondicion(CondicionBusqueda(QStringLiteral("a.MovCos"), b->texto,
                                         b->prefijo ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto),
                       condiciones, valores);
    }
  }
  const QString sql = QStringLiteral(
                          "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.FinNom, d.PrgSgs, e.LotNro, "
                          "strftime('%d/%m/%Y', e.LotVto), a.MovPos AS Sdo, e.LotCos AS Cos, a.MovPos * %1 "
                          "FROM TblMovimiento AS a "
                          "JOIN TblSeleccion AS b ON a.SelId = b.SelId "
                          "JOIN TblFinanciamiento AS c ON a.FinId = c.FinId "
                          "JOIN TblProgramas AS d ON a.PrgId = d.PrgId "
                          "JOIN TblLotes AS e ON a.LotId = e.LotId")
                          .arg(LeerCostoSql(QStringLiteral("e.LotCos"))) +
                      Donde(condiciones) + QStringLiteral(" ORDER BY a.MovId");
  return {sql, valores};
}

void Completar(Grilla& grilla, EstadoReporteAlmacen& estado, const BusquedaReporte*) {
  FormatearColumnaValores(grilla, {kColumnaValor});
  // The colours count from the first day of the inventory's month; without
  // an opening inventory there is no such day and no row is coloured.
  estado.fechaPropia = ObtenerFechaInventarioInicial();
  const QDate inventario = LeerFechaTexto(estado.fechaPropia);
  if (inventario.isValid())
    ColorearVencimientos(grilla, kColumnaVencimiento, QDate(inventario.year(), inventario.month(), 1));
  ColorearGrillaNormal(grilla);
  AgregarFilaTotal(grilla, {kColumnaValor});
}

}  // namespace

const FamiliaReporte& FamiliaInventarioInicial() {
  static const FamiliaReporte familia = [] {
    FamiliaReporte f;
    f.columnas = [](const EstadoReporteAlmacen&) {
      return QStringList{QStringLiteral("Código"),
                         QStringLiteral("Suministro"),
                         QStringLiteral("Suministro Esencial"),
                         QStringLiteral("Suministro NO Esencial"),
                         QStringLiteral("F. / Reposición"),
                         QStringLiteral("Programa"),
                         QStringLiteral("Nº de Lote"),
                         QStringLiteral("Fecha de Vencimiento"),
                         QStringLiteral("Cantidad"),
                         QStringLiteral("Costo Unitario"),
                         QStringLiteral("Clasificaciones (Sum)")};
    };
    f.columnaInicial = 1;
    f.titular = [](const EstadoReporteAlmacen&) {
      return DisenoGrillaReporte{
          {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
           QStringLiteral("Con./Unid."), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
           QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"),
           QStringLiteral("C./Unit."), QStringLiteral("C./Total")},
          {900, 2340, 1500, 1500, 1300, 1200, 1800, 1000, 1000, 1000, 1200}};
    };
    f.consultar = &Consultar;
    f.mensajeVacio = QStringLiteral("No hay suministros registrados.");
    f.mensajeVacioBusqueda = QStringLiteral("No hay suministros con esa búsqueda.");
    f.completar = &Completar;
    return f;
  }();
  return familia;
}

}  // namespace almacen
