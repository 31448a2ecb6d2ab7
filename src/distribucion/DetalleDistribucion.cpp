#include "distribucion/DetalleDistribucion.h"

#include "datos/Busqueda.h"
#include "datos/GeneralCostos.h"

namespace distribucion {

namespace {

const QString kCodigo = QStringLiteral("Código");
const QString kSuministro = QStringLiteral("Suministro");
const QString kEsencial = QStringLiteral("Suministro Esencial");
const QString kNoEsencial = QStringLiteral("Suministro NO Esencial");
const QString kLote = QStringLiteral("Nº de Lote");
const QString kVencimiento = QStringLiteral("Fecha de Vencimiento");
const QString kCantidad = QStringLiteral("Cantidad");

// National-list kinds are 1 to 3; the same outside the lists 4 to 6.
constexpr int kUltimoTipoLista = 3;

// The lot's expiry as the windows show it (dd/mm/yyyy), whatever form it
// was stored in.
const QString kVencimientoTexto = QStringLiteral(
    "CASE WHEN c.LotVto LIKE '____-__-__%' THEN strftime('%d/%m/%Y', substr(c.LotVto, 1, 10)) ELSE c.LotVto END");

// Day, month and year of the expiry as numbers without leading zeros, so
// that "1" under the month finds January, October, November and December.
const QString kParteVencimiento[3] = {
    QStringLiteral("CAST(CAST(substr(c.LotVto, 9, 2) AS INTEGER) AS TEXT)"),
    QStringLiteral("CAST(CAST(substr(c.LotVto, 6, 2) AS INTEGER) AS TEXT)"),
    QStringLiteral("substr(c.LotVto, 1, 4)"),
};

// A number or part of a date that begins with the text (an empty text
// narrows nothing).
void AgregarComienzo(const QString& expresion, const QString& texto, QStringList& condiciones,
                     QVariantList& valores) {
  if (texto.isEmpty()) return;
  condiciones << expresion + QStringLiteral(" LIKE ? ESCAPE '\\'");
  valores << EscaparComodines(texto) + QLatin1Char('%');
}

void AgregarBusqueda(ClaseDistribucion clase, const BusquedaDetalle& b, QStringList& condiciones,
                     QVariantList& valores) {
  if (b.columna == kCodigo) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("b.SelCod"), b.texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (b.columna == kSuministro || b.columna == kEsencial || b.columna == kNoEsencial) {
    const char* campos[3] = {"b.SelNom", "b.SelFof", "b.SelCon"};
    for (int i = 0; i < 3; ++i) {
      AgregarCondicion(CondicionBusqueda(QLatin1String(campos[i]), b.textos[i], ModoBusqueda::Prefijo), condiciones,
                       valores);
    }
    if (b.columna == kEsencial) condiciones << QStringLiteral("b.SelTip <= %1").arg(kUltimoTipoLista);
    if (b.columna == kNoEsencial) condiciones << QStringLiteral("b.SelTip > %1").arg(kUltimoTipoLista);
  } else if (clase != ClaseDistribucion::Fija && b.columna == kLote) {
    AgregarCondicion(CondicionBusqueda(QStringLiteral("c.LotNro"), b.texto, ModoBusqueda::Prefijo), condiciones,
                     valores);
  } else if (clase != ClaseDistribucion::Fija && b.columna == kVencimiento) {
    for (int i = 0; i < 3; ++i) AgregarComienzo(kParteVencimiento[i], b.textos[i], condiciones, valores);
  } else if (clase == ClaseDistribucion::Fija && b.columna == kCantidad) {
    AgregarComienzo(QStringLiteral("CAST(a.DisCan AS TEXT)"), b.texto, condiciones, valores);
  }
}

}  // namespace

const QStringList& ColumnasDetalle(ClaseDistribucion clase) {
  static const QStringList lotes{kCodigo, kSuministro, kEsencial, kNoEsencial, kLote, kVencimiento};
  static const QStringList fijo{kCodigo, kSuministro, kEsencial, kNoEsencial, kCantidad};
  return clase == ClaseDistribucion::Fija ? fijo : lotes;
}

const QStringList& ColumnasTresCajasDetalle() {
  static const QStringList columnas{kSuministro, kEsencial, kNoEsencial, kVencimiento};
  return columnas;
}

ConsultaDetalle ArmarDetalle(ClaseDistribucion clase, long long id, const BusquedaDetalle* busqueda) {
  QStringList condiciones;
  QVariantList valores;
  QString sql;
  if (clase == ClaseDistribucion::Fija) {
    sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.DisCan, a.DisCos, a.DisCan * ") +
          LeerCostoSql(QStringLiteral("a.DisCos")) +
          QStringLiteral(" AS Total FROM TblDistribucion AS a, TblSeleccion AS b WHERE ");
    condiciones << QStringLiteral("a.DisId = ?") << QStringLiteral("a.SelId = b.SelId");
  } else {
    const QString cantidad = clase == ClaseDistribucion::Variable ? QStringLiteral("a.MvbBot") : QStringLiteral("a.MvbSal");
    sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, ") + kVencimientoTexto +
          QStringLiteral(" AS Vto, ") + cantidad + QStringLiteral(", a.MvbCos, ") + cantidad + QStringLiteral(" * ") +
          LeerCostoSql(QStringLiteral("a.MvbCos")) +
          QStringLiteral(" AS Total FROM TblMovimientoBot AS a, TblSeleccion AS b, TblLotes AS c WHERE ");
    condiciones << (clase == ClaseDistribucion::Variable ? QStringLiteral("a.BotId = ?") : QStringLiteral("a.SalId = ?"))
                << QStringLiteral("a.SelId = b.SelId") << QStringLiteral("a.LotId = c.LotId");
  }
  valores << id;
  if (busqueda) AgregarBusqueda(clase, *busqueda, condiciones, valores);
  sql += condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY b.SelTip, ") +
         OrdenEspanol(QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")});
  return {sql, valores};
}

}  // namespace distribucion
