#include "exportar/CopiasGrafica.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <cmath>

#include "plataforma/Grilla.h"
#include "plataforma/Hoja.h"
#include "plataforma/HojaGrafico.h"

namespace exportar {

namespace {

using Columnas = QList<QPair<int, int>>;  // grid column -> sheet column

// The selection and storage-use charts: the kind in A, its three counts in
// D to F; B and C stay as the template has them.
Columnas ColumnasConteo() { return {{1, 1}, {2, 4}, {3, 5}, {4, 6}}; }

// The trend chart: the short code and the twelve months, each grid column to
// the sheet column of the same number (grid column 0 is not read).
Columnas ColumnasTendencia() {
  Columnas columnas;
  for (int c = 1; c <= 13; ++c) columnas.append({c, c});
  return columnas;
}

// The lot charts: the mark, the total and the twelve months, one column to
// the right of the grid's.
Columnas ColumnasLotes() {
  Columnas columnas;
  for (int c = 0; c <= 13; ++c) columnas.append({c, c + 1});
  return columnas;
}

void CopiarColumnas(Hoja& hoja, const Grilla& grilla, int& fila, const Columnas& columnas) {
  for (int i = 1; i < grilla.Rows(); ++i) {
    for (const auto& [columna, hojaColumna] : columnas)
      hoja.EscribirCelda(fila, hojaColumna, ValorCeldaGrafica(grilla.TextMatrix(i, columna)));
    ++fila;
  }
}

// The rational-use charts: the rows past the second go in between the two
// prepared rows (so the chart's ranges take them in); then each row's label
// in A and, of its selected items, the share used in B and unused in C.
void CopiarUso(Hoja& hoja, const Grilla& grilla, int& fila) {
  const int datos = grilla.Rows() - 1;
  if (datos > 2) hoja.InsertarFilas(fila + 1, datos - 2);
  for (int i = 1; i < grilla.Rows(); ++i) {
    hoja.EscribirCelda(fila, 1, ValorCeldaGrafica(grilla.TextMatrix(i, 1)));
    const double seleccionados = NumeroInicial(grilla.TextMatrix(i, 2));
    if (seleccionados == 0) {
      hoja.EscribirCelda(fila, 2, 0);
      hoja.EscribirCelda(fila, 3, 0);
    } else {
      hoja.EscribirCelda(fila, 2, CocienteGrafica(NumeroInicial(grilla.TextMatrix(i, 3)), seleccionados));
      hoja.EscribirCelda(fila, 3, CocienteGrafica(NumeroInicial(grilla.TextMatrix(i, 4)), seleccionados));
    }
    ++fila;
  }
}

}  // namespace

void CopiarGrillaGrafica(Hoja& hoja, const Grilla& grilla, int& fila, const QString& claveGrafica) {
  if (claveGrafica == QLatin1String("SelGraSel") || claveGrafica == QLatin1String("AlmGraUso")) {
    CopiarColumnas(hoja, grilla, fila, ColumnasConteo());
  } else if (claveGrafica == QLatin1String("AlmGraTus")) {
    CopiarColumnas(hoja, grilla, fila, ColumnasTendencia());
  } else if (claveGrafica == QLatin1String("AlmGraLot")) {
    CopiarColumnas(hoja, grilla, fila, ColumnasLotes());
  } else if (claveGrafica == QLatin1String("UsoGraUso")) {
    CopiarUso(hoja, grilla, fila);
  }
}

QVariant ValorCeldaGrafica(const QString& texto) {
  if (const auto numero = plataforma::NumeroCelda(texto)) return *numero;
  return texto;
}

double NumeroInicial(const QString& texto) {
  static const QRegularExpression blancos(QStringLiteral("[ \\t\\r\\n]"));
  static const QRegularExpression inicio(QStringLiteral(R"(^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
  QString limpio = texto;
  limpio.remove(blancos);
  const auto m = inicio.match(limpio);
  if (!m.hasMatch()) return 0;
  const double x = m.captured(0).toDouble();
  return std::isfinite(x) ? x : 0;
}

double CocienteGrafica(double dividendo, double divisor) {
  const double cociente = dividendo / divisor;
  if (!std::isfinite(cociente)) return 0;
  return QString::number(cociente, 'f', 3).toDouble();
}

}  // namespace exportar
