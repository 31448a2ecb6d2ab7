/*
 * Builds the parameterised query for the lines of one saved distribution document. The fixed kind
 * reads TblDistribucion joined to TblSeleccion. The two lot kinds read the kit ledger
 * TblMovimientoBot joined to the supply and lot tables, and the kind decides both the quantity
 * column and the key column. The document id is always the first bound value. An optional search
 * adds its conditions through AgregarBusqueda, which handles the fixed quantity itself and hands
 * every other column to the lot-line search.
 */
#include "distribucion/DetalleDistribucion.h"

#include "almacen/BusquedaLineasLote.h"
#include "datos/Busqueda.h"
#include "datos/FechasConsulta.h"
#include "datos/GeneralCostos.h"

namespace distribucion {

namespace {

// The column name for which the fixed kind builds its own condition; the fixed column list ends
// with this same value.
const QString kCantidad = QStringLiteral("Cantidad");

// A fixed-balance list's quantity that begins with the text (an empty text
// narrows nothing); every other column as the stock documents search it.
void AgregarBusqueda(ClaseDistribucion clase, const BusquedaDetalle& b, QStringList& condiciones,
                     QVariantList& valores) {
  // Only the fixed list's quantity is handled here. DisCan is cast to text so that a typed "12"
  // matches 12, 120 and 1250.
  if (clase == ClaseDistribucion::Fija && b.columna == kCantidad) {
    // An empty text adds neither a condition nor a value, so every line of the document stays.
    if (b.texto.isEmpty()) return;
    condiciones << QStringLiteral("CAST(a.DisCan AS TEXT) LIKE ? ESCAPE '\\'");
    // Wildcards in the typed text are escaped before the trailing % makes the match a prefix
    // match.
    valores << EscaparComodines(b.texto) + QLatin1Char('%');
    return;
  }
  // The flag is false only for the fixed kind's other columns and true for both lot kinds.
  almacen::AgregarBusquedaLineas(b, clase != ClaseDistribucion::Fija, condiciones, valores);
}

}  // namespace

const QStringList& ColumnasDetalle(ClaseDistribucion clase) {
  // Built once on first use; static so the returned reference stays valid. It keeps the first four
  // lot-line columns and then kCantidad.
  static const QStringList fijo = almacen::ColumnasLineasLote().mid(0, 4) << kCantidad;
  return clase == ClaseDistribucion::Fija ? fijo : almacen::ColumnasLineasLote();
}

const QStringList& ColumnasTresCajasDetalle() { return almacen::ColumnasTresCajasLote(); }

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
    const QString cantidad =
        clase == ClaseDistribucion::Variable ? QStringLiteral("a.MvbBot") : QStringLiteral("a.MvbSal");
    sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, ") +
          FechaMostradaSql(QStringLiteral("c.LotVto")) + QStringLiteral(" AS Vto, ") + cantidad +
          QStringLiteral(", a.MvbCos, ") + cantidad + QStringLiteral(" * ") + LeerCostoSql(QStringLiteral("a.MvbCos")) +
          QStringLiteral(" AS Total FROM TblMovimientoBot AS a, TblSeleccion AS b, TblLotes AS c WHERE ");
    // Variable keys on BotId and Fraccionables on SalId, which pairs them with the MvbBot and
    // MvbSal quantities chosen above.
    condiciones << (clase == ClaseDistribucion::Variable ? QStringLiteral("a.BotId = ?")
                                                         : QStringLiteral("a.SalId = ?"))
                << QStringLiteral("a.SelId = b.SelId") << QStringLiteral("a.LotId = c.LotId");
  }
  // The id binds the first "?", the document key, so it must precede any search value, which
  // AgregarBusqueda appends after it in the order of its conditions.
  valores << id;
  if (busqueda) AgregarBusqueda(clase, *busqueda, condiciones, valores);
  // Lines come by supply kind, then by name, form and concentration under the Spanish ordering.
  sql += condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY b.SelTip, ") +
         OrdenEspanol(QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")});
  return {sql, valores};
}

}  // namespace distribucion
