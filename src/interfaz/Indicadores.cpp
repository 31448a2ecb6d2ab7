/*
 * Colours the lot indicator boxes of the stock-issuing windows and warns about lots with a
 * negative balance. Dates are read with LeerFechaTexto, months are stepped with SumarAFecha, and
 * boxes are painted through PintarCajaIndicador. The risk routine also works through the global
 * TextosIndicador: it reads the monthly consumption from slot 5 and writes the expiring percentage
 * into slot 7.
 */
#include "interfaz/Indicadores.h"

#include <QLineEdit>
#include <cmath>

#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Fechas.h"
#include "plataforma/Mensajes.h"

namespace {
// The month count stops after this many steps.
constexpr int kMesesMaximos = 24;
}  // namespace

QString ColorearVencimientoTexto(QLineEdit* vencimiento, const QDate& fechaDocumento) {
  using namespace colores;
  // A null box or an unreadable text gives an invalid date, which keeps the starting red.
  const QDate e = vencimiento ? LeerFechaTexto(vencimiento->text()) : QDate();
  const QDate& d = fechaDocumento;
  ColorVb color = Rojo;
  if (e.isValid() && d.isValid()) {
    if (e >= SumarAFecha(d, 0, 12, 0)) {
      color = Blanco;
    } else if (e >= SumarAFecha(d, 0, 6, 0)) {
      color = Verde;
    } else if (e >= SumarAFecha(d, 0, 3, 0)) {
      color = AmarilloClaro;
    } else if (e >= d) {
      color = Naranja;
    }
  }
  PintarCajaIndicador(vencimiento, color);
  return QString::number(color);
}

void CalcularRiesgoVencimientoLote(QLineEdit* saldo, const QString& vencimiento, QDate& referencia) {
  if (!saldo) return;
  using namespace colores;
  const QDate e = LeerFechaTexto(vencimiento);
  int meses = 0;
  // An expiry 2 months and 10 days after the reference counts 3 steps (the reference, +1 and +2
  // months are all not after it). An expiry equal to the reference counts 1. The cap stops the
  // count at 25.
  while (meses <= kMesesMaximos && e.isValid() && referencia.isValid() && e >= referencia) {
    referencia = SumarAFecha(referencia, 0, 1, 0);
    ++meses;
  }
  // Halves go to the even number (std::nearbyint in the default rounding mode).
  const double uso = std::nearbyint(meses * ValorNumerico(TextosIndicador[5]));
  const double balance = ValorNumerico(saldo->text());

  ColorVb color = Blanco;
  if (balance > uso) {
    // With 3 months and a consumption of 40, use is 120; a balance of 300 leaves 100 − 40 =
    // "60.00", which is red. The colour follows the two-decimal text that is read back.
    TextosIndicador[7] = FormatearNumero(100.0 - uso * 100.0 / balance, 2);
    const double porcentaje = ValorNumerico(TextosIndicador[7]);
    if (porcentaje > 50) {
      color = Rojo;
    } else if (porcentaje > 20) {
      color = Naranja;
    } else if (porcentaje > 0) {
      color = AmarilloClaro;
    } else {
      // A percentage that formats to 0.00 returns before painting, so the box keeps its previous
      // colour.
      return;
    }
  }
  PintarCajaIndicador(saldo, color);
}

void AvisarLoteNegativo(const QLineEdit* saldo) {
  if (!saldo || ValorNumerico(saldo->text()) >= 0) return;
  const QString CR = QStringLiteral("\r");
  MostrarAdvertencia(QStringLiteral("¡Este suministro registro un lote con saldo negativo!") + CR + CR +
                     QStringLiteral("Para corregir este lote ir a:") + CR +
                     QStringLiteral("Administración > Acerca del Sistema TALVO o presione (F11)."));
}
