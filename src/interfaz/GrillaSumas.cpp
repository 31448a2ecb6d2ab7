/*
 * Parses grid cells as numbers and builds the column sums on top of that. TotalColumna adds every
 * data row leniently for the displayed totals. SumarSi adds only the rows a key test accepts, and
 * the keys are compared through strict reads. The three keyed sums differ only in the lambda they
 * hand to SumarSi, and no state is kept between calls.
 */
#include "interfaz/GrillaSumas.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>

#include "datos/GeneralCostos.h"
#include "plataforma/Grilla.h"

namespace {

double TotalColumna(const Grilla& grilla, int columna) {
  double total = 0;
  for (int f = 1; f < grilla.Rows(); ++f) total += LeerNumeroFlexible(grilla.TextMatrix(f, columna));
  return total;
}

bool CeldaIgual(const Grilla& grilla, int fila, int columna, long long clave) {
  const auto valor = LeerNumeroEstricto(grilla.TextMatrix(fila, columna));
  return valor && *valor == double(clave);
}

// Sums the column over the rows the condition accepts, rounding the running
// total to a whole number (halves to even) after each row.
template <typename Condicion>
int SumarSi(const Grilla& grilla, int columnaSuma, Condicion acepta) {
  double total = 0;
  for (int f = 1; f < grilla.Rows(); ++f) {
    if (!acepta(f)) continue;
    // The total is rounded after each row, not once at the end: 2.5 then 1 gives nearbyint(2.5) =
    // 2 and then 3, whereas rounding the exact 3.5 would give 4.
    total = std::nearbyint(total + LeerNumeroFlexible(grilla.TextMatrix(f, columnaSuma)));
  }
  // A document's quantities stay far inside the range of the result.
  return int(std::clamp(total, double(INT_MIN), double(INT_MAX)));
}

}  // namespace

double LeerNumeroFlexible(const QString& texto) {
  QString limpio;
  limpio.reserve(texto.size());
  for (const QChar c : texto) {
    // Only these four blanks are dropped, wherever they stand: "1 234" becomes "1234" before
    // ValorNumerico reads it.
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
      limpio.append(c);
    }
  }
  return ValorNumerico(limpio);
}

std::optional<double> LeerNumeroEstricto(const QString& texto) {
  bool ok = false;
  // The C locale fixes "." as the decimal point whatever the system locale is. Infinities and NaN
  // are refused.
  const double valor = QLocale::c().toDouble(texto.trimmed(), &ok);
  if (!ok || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

QString SumarColumnaGrilla(const Grilla& grilla, int columna) {
  const double total = TotalColumna(grilla, columna);
  QString texto = FormatearNumero(total, 2);
  if (total > 999) {
    // Thousands separators in the whole part.
    const int inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Inserting from the right keeps the earlier positions valid: "1234567.50" gets a comma at
    // index 4 and then at index 1, giving "1,234,567.50".
    for (int i = int(texto.indexOf(QLatin1Char('.'))) - 3; i > inicio; i -= 3) texto.insert(i, QLatin1Char(','));
  }
  return texto;
}

QString SumarColumnaGrillaTexto(const Grilla& grilla, int columna) {
  const double total = TotalColumna(grilla, columna);
  // A zero total answers "0" directly. Otherwise 'g' drops trailing zeros (1234.50 gives
  // "1234.5"), and toUpper only changes an exponent's "e" to "E".
  if (total == 0) return QStringLiteral("0");
  // Fifteen significant digits, as a number is written as plain text.
  return QString::number(total, 'g', 15).toUpper();
}

int SumarColumnaSiIgual(const Grilla& grilla, int columnaSuma, long long clave, int columnaClave) {
  return SumarSi(grilla, columnaSuma, [&](int f) { return CeldaIgual(grilla, f, columnaClave, clave); });
}

int SumarColumnaSiIgualDos(const Grilla& grilla, int columnaSuma, long long clave1, int columnaClave1, long long clave2,
                           int columnaClave2) {
  return SumarSi(grilla, columnaSuma, [&](int f) {
    return CeldaIgual(grilla, f, columnaClave1, clave1) && CeldaIgual(grilla, f, columnaClave2, clave2);
  });
}

int SumarColumnaSiIgualYDistinto(const Grilla& grilla, int columnaSuma, long long clave1, int columnaClave1,
                                 long long clave2, int columnaClave2) {
  return SumarSi(grilla, columnaSuma, [&](int f) {
    // A row whose second key cell cannot be read fails CeldaIgual, so it is counted here.
    return CeldaIgual(grilla, f, columnaClave1, clave1) && !CeldaIgual(grilla, f, columnaClave2, clave2);
  });
}
