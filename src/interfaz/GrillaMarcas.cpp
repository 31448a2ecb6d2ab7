/*
 * Colour rules, lookups and check-box drawing over a loaded grid. The routines work through the
 * grid's current cell: reads use TextMatrix, while formatting and text writes first move the
 * current row and column with SetRow/SetCol and then act on that cell. Numbers are read either
 * leniently (LeerNumeroFlexible) or strictly (LeerNumeroEstricto), both from GrillaSumas.
 * Colouring goes through GrillaAspecto's row and cell routines. Nothing is kept between calls, and
 * only ColorearSuministrosSinMovimiento reaches the database, with one batched balance query.
 */
#include "interfaz/GrillaMarcas.h"

#include <cmath>
#include <optional>

#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"

namespace {

bool ColumnaValida(const Grilla& grilla, int columna) { return columna >= 0 && columna < grilla.Cols(); }

// Lenient read, so an empty or non-numeric cell counts as 0 in every rule that uses this helper.
double Flexible(const Grilla& grilla, int fila, int columna) {
  return LeerNumeroFlexible(grilla.TextMatrix(fila, columna));
}

// Whole-row colouring always passes volverPrimera true, so after each coloured row the current row
// is 1 again.
void ColorearFila(Grilla& grilla, int fila, ColorVb color) { ColorearFilaGrilla(grilla, fila, color, true); }

// The colour the stock-level tests give a months-of-stock cell, if any; each
// test that holds overrides the ones before it.
std::optional<ColorVb> ColorNivelStock(const QString& texto, double maximo, double minimo, bool cotizacion) {
  std::optional<ColorVb> color;
  const double meses = LeerNumeroFlexible(texto);
  // With maximum 6 and minimum 2, "0" reads 0 and turns orange from the minimum test, then red
  // from the text test. "00" goes orange, then light yellow. "3" gets no colour.
  if (meses > maximo) color = colores::AmarilloClaro;
  if (minimo > meses) color = colores::Naranja;
  if (texto == QLatin1String("0")) color = colores::Rojo;
  if (texto == QLatin1String("00")) color = colores::AmarilloClaro;
  // ColorVb(0) is still a returned colour, so a "-" cell in the quotation variant is not skipped
  // but has its own background removed.
  if (cotizacion && texto == QLatin1String("-")) color = ColorVb(0);
  return color;
}

void ColorearNiveles(Grilla& grilla, int columna, bool cotizacion) {
  if (!ColumnaValida(grilla, columna)) return;
  // Both limits are read once per call from the globals, leniently, so an empty limit reads 0.
  const double maximo = LeerNumeroFlexible(NivelMaximoStock);
  const double minimo = LeerNumeroFlexible(NivelMinimoStock);
  for (int f = 1; f < grilla.Rows(); ++f) {
    const auto color = ColorNivelStock(grilla.TextMatrix(f, columna), maximo, minimo, cotizacion);
    if (!color) continue;
    // Quotation lists colour only the cell and leave the current row where it is; stock lists
    // colour the whole row through ColorearFila.
    if (cotizacion) {
      ColorearCeldaGrilla(grilla, columna, f, *color, false);
    } else {
      ColorearFila(grilla, f, *color);
    }
  }
}

// A date cell: dd/mm/yyyy, or with the day and month unpadded.
QDate LeerFechaCelda(const QString& texto) {
  QDate fecha = LeerFechaTexto(texto);
  // Fallback for a day and month written with a single digit each, which the padded reader does
  // not accept.
  if (!fecha.isValid()) fecha = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
  return fecha;
}

// A supply key cell: a whole number.
std::optional<int> LeerClave(const QString& texto) {
  const auto valor = LeerNumeroEstricto(texto);
  // Fractions and values beyond the int range give no key, so the int conversion never leaves its
  // range; "12.5" or an empty cell is not a key.
  if (!valor || *valor != std::trunc(*valor) || std::fabs(*valor) > 2147483647.0) return std::nullopt;
  return int(*valor);
}

void FormatoCasilla(Grilla& grilla) {
  // Font, size and centring (alignment 4) apply to the current cell, so callers set the row and
  // column first; together they make the stored character draw as a box.
  grilla.SetCellFontName(ModeloGrilla::kFuenteCasillas);
  grilla.SetCellFontSize(11);
  grilla.SetCellAlignment(4);
}

bool EsCasilla(const QString& texto) {
  return texto.size() == 1 &&
         (texto.at(0) == ModeloGrilla::kCasillaMarcada || texto.at(0) == ModeloGrilla::kCasillaVacia);
}

}  // namespace

// ---- Colour rules ------------------------------------------------------------------------

void MarcarFilasEnCero(Grilla& grilla, int columna) {
  if (!ColumnaValida(grilla, columna)) return;
  for (int f = 1; f < grilla.Rows(); ++f) {
    if (Flexible(grilla, f, columna) == 0) ColorearFila(grilla, f, colores::Rojo);
  }
}

void MarcarFilasDosColumnas(Grilla& grilla, int columna1, int columna2) {
  if (!ColumnaValida(grilla, columna1) || !ColumnaValida(grilla, columna2)) return;
  for (int f = 1; f < grilla.Rows(); ++f) {
    const double primera = Flexible(grilla, f, columna1);
    // A zero first column takes precedence, so the row is red even when the second column is
    // larger.
    if (primera == 0) {
      ColorearFila(grilla, f, colores::Rojo);
    } else if (Flexible(grilla, f, columna2) > primera) {
      ColorearFila(grilla, f, colores::Naranja);
    }
  }
}

void MarcarFilasAdministracion(Grilla& grilla, int columna) {
  if (!ColumnaValida(grilla, columna)) return;
  for (int f = 1; f < grilla.Rows(); ++f) {
    const double diferencia = Flexible(grilla, f, columna);
    if (diferencia > 0) {
      ColorearFila(grilla, f, colores::AmarilloClaro);
    } else if (diferencia < 0) {
      ColorearFila(grilla, f, colores::Naranja);
    }
  }
}

void MarcarFilasSinValor(Grilla& grilla, int columna) {
  if (!ColumnaValida(grilla, columna)) return;
  for (int f = 1; f < grilla.Rows(); ++f) {
    const auto valor = LeerNumeroEstricto(grilla.TextMatrix(f, columna));
    // Strict read: an empty or textual cell gives no value, so only a real zero such as "0" or
    // "0.00" marks the row pink.
    if (valor && *valor == 0) ColorearFila(grilla, f, colores::Rosado);
  }
}

void ColorearNivelesStock(Grilla& grilla, int columna) { ColorearNiveles(grilla, columna, false); }

void ColorearNivelesStockCotizacion(Grilla& grilla, int columna) { ColorearNiveles(grilla, columna, true); }

void ColorearVencimientos(Grilla& grilla, int columna, const QDate& referencia) {
  if (!ColumnaValida(grilla, columna) || !referencia.isValid()) return;
  // Thresholds are computed once per call. An expiry exactly at D + 12 months is left alone, and
  // one exactly at D + 6 is green. An expiry 4 months after D falls between en3 and en6 and turns
  // light yellow.
  const QDate en3 = SumarAFecha(referencia, 0, 3, 0);
  const QDate en6 = SumarAFecha(referencia, 0, 6, 0);
  const QDate en12 = SumarAFecha(referencia, 0, 12, 0);
  for (int f = 1; f < grilla.Rows(); ++f) {
    const QDate vence = LeerFechaCelda(grilla.TextMatrix(f, columna));
    if (!vence.isValid() || vence >= en12) continue;
    if (vence >= en6) {
      ColorearFila(grilla, f, colores::Verde);
    } else if (vence >= en3) {
      ColorearFila(grilla, f, colores::AmarilloClaro);
    } else if (vence >= referencia) {
      ColorearFila(grilla, f, colores::Naranja);
    } else {
      ColorearFila(grilla, f, colores::Rojo);
    }
  }
}

void ColorearSuministrosSinMovimiento(Grilla& grilla) {
  if (grilla.Cols() < 1) return;
  QList<long long> claves;
  // The first pass only gathers keys, duplicates included, for the single query. Rows whose column
  // 0 is not a whole number are skipped in both passes.
  for (int f = 1; f < grilla.Rows(); ++f) {
    if (const auto suministro = LeerClave(grilla.TextMatrix(f, 0))) claves << *suministro;
  }
  if (claves.isEmpty()) return;
  // Every balance read at once: a selection of a thousand supplies over a
  // ledger of years.
  const QHash<long long, SaldoSuministro> saldos = ObtenerSaldosSuministros(claves);
  for (int f = 1; f < grilla.Rows(); ++f) {
    const auto suministro = LeerClave(grilla.TextMatrix(f, 0));
    if (!suministro) continue;
    // QHash::value gives a default-constructed SaldoSuministro for a key the query did not return.
    const SaldoSuministro s = saldos.value(*suministro);
    if (s.saldo != 0) continue;
    // The ledger row count separates a supply that was stocked and is now exhausted (orange) from
    // one that was never stocked (red).
    ColorearFila(grilla, f, s.filas > 0 ? colores::Naranja : colores::Rojo);
  }
}

void ResaltarColumnaGrilla(Grilla& grilla, int columna, int alineacion) {
  if (!ColumnaValida(grilla, columna)) return;
  // Starts at row 0 so the header cell is included. Each cell is made current in turn because the
  // bold and alignment setters act only on the current cell.
  for (int f = 0; f < grilla.Rows(); ++f) {
    grilla.SetRow(f);
    grilla.SetCol(columna);
    grilla.SetCellFontBold(true);
    grilla.SetCellAlignment(alineacion);
  }
  // The cursor goes back to (1, 0) only when a data row exists; with only a header it stays on the
  // header row.
  if (grilla.Rows() > 1) {
    grilla.SetRow(1);
    grilla.SetCol(0);
  }
}

// ---- Tests and helpers ---------------------------------------------------------------------

bool ExisteNumeroEnGrilla(const Grilla& grilla, int columna, long long numero) {
  if (!ColumnaValida(grilla, columna)) return false;
  for (int f = 1; f < grilla.Rows(); ++f) {
    // Lenient read, so an empty cell matches 0 and a cell reading "12 kg" matches 12.
    if (Flexible(grilla, f, columna) == double(numero)) return true;
  }
  return false;
}

bool ExisteTextoEnGrilla(const Grilla& grilla, int columna, const QString& texto) {
  if (!ColumnaValida(grilla, columna)) return false;
  for (int f = 1; f < grilla.Rows(); ++f) {
    if (grilla.TextMatrix(f, columna) == texto) return true;
  }
  return false;
}

void NumerarFilasGrilla(Grilla& grilla, int columna) {
  // Writes the row index itself, so each number equals its row position; running it again after
  // rows are removed closes the gaps.
  for (int f = 1; f < grilla.Rows(); ++f) grilla.SetTextMatrix(f, columna, QString::number(f));
}

bool ValidarGrillaVacia(const Grilla& grilla) {
  // A grid with no rows at all also counts as empty and triggers the warning.
  if (grilla.Rows() > 1) return false;
  MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
  return true;
}

// ---- Check-box cells ----------------------------------------------------------------------

void DibujarCasillasGrilla(Grilla& grilla, int columna) {
  if (!ColumnaValida(grilla, columna)) return;
  for (int f = 1; f < grilla.Rows(); ++f) {
    grilla.SetRow(f);
    grilla.SetCol(columna);
    // Formatting is applied before the test, so a cell that already holds a box still gets the
    // font, size and centring.
    FormatoCasilla(grilla);
    const QString texto = grilla.Text();
    // Run again over boxes already drawn, it keeps them as they are.
    if (EsCasilla(texto)) continue;
    const auto valor = LeerNumeroEstricto(texto);
    // Strict read: "1" or "1.0" ticks the box, while "", "2" or "x" leave it unticked.
    grilla.SetText(QString(valor && *valor == 1 ? ModeloGrilla::kCasillaMarcada : ModeloGrilla::kCasillaVacia));
  }
  if (grilla.Rows() > 1) {
    grilla.SetRow(1);
    grilla.SetCol(0);
  }
}

void DibujarCasillaCelda(Grilla& grilla, int fila, int columna, int valor) {
  if (fila < 0 || fila >= grilla.Rows() || !ColumnaValida(grilla, columna)) return;
  grilla.SetRow(fila);
  grilla.SetCol(columna);
  FormatoCasilla(grilla);
  grilla.SetText(QString(valor == 1 ? ModeloGrilla::kCasillaMarcada : ModeloGrilla::kCasillaVacia));
  // Only the column returns to 0; the current row stays on `fila`.
  grilla.SetCol(0);
}
