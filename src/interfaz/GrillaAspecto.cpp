/*
 * Sets up and colours Grilla grids through free functions: layouts with a header row
 * (TitularGrilla, DimensionarGrilla) or without one, clearing, merging of equal cells, six
 * whole-grid looks, the selection colours and the colouring of single rows and cells. Row 0 is
 * treated as the header, so data begins at row 1 and a grid counts as having data only with more
 * than one row. The row and cell routines work by moving the grid's current row and column, so
 * they leave the current cell where they stopped unless volverPrimera puts the row back at 1.
 * Colours can be given as ColorVb or as text, which LeerColor parses; text it rejects changes
 * nothing.
 */
#include "interfaz/GrillaAspecto.h"

#include <QCheckBox>
#include <QList>
#include <QPair>
#include <algorithm>
#include <optional>

#include "plataforma/Grilla.h"

namespace {

// The titling and preparing routines serve at most 35 columns.
constexpr int kColumnasMaximas = 35;

// Whole-row selection on (a click selects the row and makes it the current
// row), column resizing off.
void FijarOpcionesLista(Grilla& grilla) {
  grilla.SetSeleccionPorFila(true);
  grilla.SetRedimensionarColumnas(false);
}

// Columns 0 … min(n, 34) − 1, and column 34 only when n is exactly 35.
bool ColumnaEnRango(int columna, int columnas) {
  // With 35 columns, 0 to 34 are served; with 40, only 0 to 33 (the loops stop at 34); with 10,
  // all of 0 to 9.
  return columna < columnas && (columna < kColumnasMaximas - 1 || columnas == kColumnasMaximas);
}

bool TieneDatos(const Grilla& grilla) { return grilla.Rows() > 1; }

// "49407" → 49407; "&HC0FF" is read too. Anything else is no colour.
std::optional<ColorVb> LeerColor(const QString& texto) {
  const QString limpio = texto.trimmed();
  bool ok = false;
  ColorVb valor = 0;
  if (limpio.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    QString cifras = limpio.mid(2);
    // A trailing "&" after the hex digits is dropped before parsing.
    if (cifras.endsWith(QLatin1Char('&'))) cifras.chop(1);
    valor = cifras.toLongLong(&ok, 16);
  } else {
    valor = limpio.toLongLong(&ok, 10);
  }
  // Unparsable text or a value outside 0…0xFFFFFFFF gives no colour, so the text overloads leave
  // the grid as it is.
  if (!ok || valor < 0 || valor > 0xFFFFFFFFLL) return std::nullopt;
  return valor;
}

void FijarAspecto(Grilla& grilla, ColorVb fondo, ColorVb fijo, ColorVb fondoSeleccion, ColorVb textoSeleccion,
                  std::optional<ColorVb> area) {
  grilla.SetBackColor(fondo);
  grilla.SetBackColorFixed(fijo);
  grilla.SetBackColorSel(fondoSeleccion);
  grilla.SetForeColorSel(textoSeleccion);
  // Only some looks set the area colour; the others keep whatever it was.
  if (area) grilla.SetColoresArea(*area);
}

}  // namespace

void TitularGrilla(Grilla& grilla, int columnas, const QStringList& titulos) {
  // A row first, so that the grid has one before the fixed row is set.
  grilla.AddItem(QString());
  // One fixed row makes row 0 the header; after SetRows(1) the grid holds only that header.
  grilla.SetFixedCols(0);
  grilla.SetFixedRows(1);
  grilla.SetCols(columnas);
  grilla.SetRows(1);
  FijarOpcionesLista(grilla);
  for (int c = 0; c < columnas && ColumnaEnRango(c, columnas); ++c) {
    // Each title gets a leading space; a missing title leaves just the space.
    grilla.SetTextMatrix(0, c, QLatin1Char(' ') + titulos.value(c));
  }
}

void DimensionarGrilla(Grilla& grilla, int columnas, const QList<int>& anchos) {
  for (int c = 0; c < columnas && ColumnaEnRango(c, columnas); ++c) {
    // A missing width gives 0, which hides that column.
    grilla.SetColWidth(c, anchos.value(c, 0));
  }
}

void LimpiarGrilla(Grilla& grilla, bool conservar) {
  // Keeping leaves a 2×2 grid with one fixed row and one fixed column; otherwise the grid ends
  // with no rows or columns, and a grid already without rows is left untouched.
  if (conservar) {
    grilla.SetRows(2);
    grilla.SetCols(2);
    grilla.SetFixedRows(1);
    grilla.SetFixedCols(1);
    return;
  }
  if (grilla.Rows() < 1) return;
  // The fixed counts go down before the rows and columns.
  grilla.SetFixedRows(0);
  grilla.SetFixedCols(0);
  grilla.SetRows(0);
  grilla.SetCols(0);
}

void PrepararGrillaResumen(Grilla& grilla, int ancho1, int ancho2) {
  grilla.AddItem(QString());
  grilla.SetFixedCols(1);
  grilla.SetFixedRows(0);
  grilla.SetCols(2);
  grilla.SetRows(1);
  FijarOpcionesLista(grilla);
  grilla.SetColWidth(0, ancho1);
  grilla.SetColWidth(1, ancho2);
  grilla.SetColAlignment(0, 7);
  grilla.SetColAlignment(1, 1);
}

void PrepararGrillaFormulario(Grilla& grilla, int columnas, const QList<int>& anchos) {
  grilla.SetCols(columnas);
  grilla.SetRows(1);
  grilla.SetFixedCols(0);
  grilla.SetFixedRows(0);
  FijarOpcionesLista(grilla);
  // Only the first six columns get blank text and a width.
  for (int c = 0; c < columnas && c < 6; ++c) {
    grilla.SetTextMatrix(0, c, QString());
    grilla.SetColWidth(c, anchos.value(c, 0));
  }
}

void PrepararGrillaUnaColumna(Grilla& grilla, int ancho) {
  grilla.SetCols(1);
  grilla.SetRows(1);
  grilla.SetFixedCols(0);
  grilla.SetFixedRows(0);
  FijarOpcionesLista(grilla);
  grilla.SetTextMatrix(0, 0, QString());
  grilla.SetColWidth(0, ancho);
}

void MostrarOcultarColumna(const QCheckBox& casilla, Grilla& grilla, int columna, int ancho) {
  // Any state other than checked, partially checked included, hides the column with width 0.
  grilla.SetColWidth(columna, casilla.checkState() == Qt::Checked ? ancho : 0);
}

void AgruparColumnasGrilla(Grilla& grilla, int columnas, bool agrupar) {
  // Old merges are removed first, so regrouping starts clean and agrupar false only removes them.
  grilla.clearSpans();
  if (!agrupar) return;
  const int hasta = std::min(columnas, grilla.Cols());
  // Runs of rows [inicio, fin) that merged in the columns to the left.
  QList<QPair<int, int>> grupos{{1, grilla.Rows()}};
  for (int c = 0; c < hasta; ++c) {
    QList<QPair<int, int>> tramos;
    for (const auto& [inicio, fin] : grupos) {
      for (int f = inicio; f < fin;) {
        int final = f + 1;
        while (final < fin && grilla.TextMatrix(final, c) == grilla.TextMatrix(f, c)) ++final;
        if (final - f > 1) grilla.setSpan(f, c, final - f, 1);
        tramos.append({f, final});
        f = final;
      }
    }
    grupos = tramos;
  }
}

// ---- The six looks ----------------------------------------------------------------

void ColorearGrillaInactiva(Grilla& grilla) {
  using namespace colores;
  // Selection takes the same colour as the rest, so the selected row does not stand out.
  FijarAspecto(grilla, SombraBoton, SombraBoton, SombraBoton, SombraBoton, SombraBoton);
}

void ColorearGrillaActiva(Grilla& grilla) {
  using namespace colores;
  FijarAspecto(grilla, Blanco, Blanco, Blanco, Negro, Blanco);
}

void ColorearGrillaEdicion(Grilla& grilla) {
  using namespace colores;
  FijarAspecto(grilla, Cian, Cian, Cian, Negro, Cian);
}

void ColorearGrillaBloqueada(Grilla& grilla) {
  using namespace colores;
  // Leaves the area colour as it was.
  FijarAspecto(grilla, SombraBoton, CaraBoton, SombraBoton, Negro, std::nullopt);
}

void ColorearGrillaNormal(Grilla& grilla) {
  using namespace colores;
  FijarAspecto(grilla, Blanco, CaraBoton, Blanco, Negro, std::nullopt);
}

void ColorearGrillaSeleccion(Grilla& grilla) {
  using namespace colores;
  FijarAspecto(grilla, Cian, Cian, Cian, Negro, std::nullopt);
}

// ---- Selection colours ------------------------------------------------------------

void SeleccionarPrimeraFila(Grilla& grilla) {
  // Only with data; the current row moves to 1 only while it is on the header.
  if (!TieneDatos(grilla)) return;
  if (grilla.Row() < 1) grilla.SetRow(1);
  grilla.SetBackColorSel(colores::GrisClaro);
  grilla.SetForeColorSel(colores::Negro);
}

void ResaltarSeleccionAmarillo(Grilla& grilla) {
  grilla.SetBackColorSel(colores::Amarillo);
  grilla.SetForeColorSel(colores::Negro);
}

void ResaltarSeleccionRojo(Grilla& grilla) {
  grilla.SetBackColorSel(colores::Rojo);
  grilla.SetForeColorSel(colores::Negro);
}

// ---- Rows and cells ---------------------------------------------------------------

void ResaltarFilaGrilla(Grilla& grilla, int fila, ColorVb color) {
  // Rows out of range are ignored; the current cell ends at this row's last column.
  if (!TieneDatos(grilla) || fila < 0 || fila >= grilla.Rows()) return;
  grilla.SetRow(fila);
  for (int c = 0; c < grilla.Cols(); ++c) {
    grilla.SetCol(c);
    grilla.SetCellForeColor(color);
    grilla.SetCellFontBold(true);
  }
}

void ResaltarFilaGrilla(Grilla& grilla, int fila, const QString& color) {
  if (const auto valor = LeerColor(color)) ResaltarFilaGrilla(grilla, fila, *valor);
}

void ColorearFilaGrilla(Grilla& grilla, int fila, ColorVb color, bool volverPrimera) {
  if (!TieneDatos(grilla) || fila < 0 || fila >= grilla.Rows()) return;
  grilla.SetRow(fila);
  for (int c = 0; c < grilla.Cols(); ++c) {
    grilla.SetCol(c);
    grilla.SetCellBackColor(color);
  }
  // Only the row returns to 1; the current column stays at the last one.
  if (volverPrimera) grilla.SetRow(1);
}

void ColorearFilaGrilla(Grilla& grilla, int fila, const QString& color, bool volverPrimera) {
  if (const auto valor = LeerColor(color)) ColorearFilaGrilla(grilla, fila, *valor, volverPrimera);
}

void ColorearCeldaGrilla(Grilla& grilla, int columna, int fila, ColorVb color, bool volverPrimera) {
  if (!TieneDatos(grilla) || fila < 0 || fila >= grilla.Rows() || columna < 0 || columna >= grilla.Cols()) return;
  grilla.SetRow(fila);
  grilla.SetCol(columna);
  grilla.SetCellBackColor(color);
  if (volverPrimera) grilla.SetRow(1);
}

void ColorearCeldaGrilla(Grilla& grilla, int columna, int fila, const QString& color, bool volverPrimera) {
  if (const auto valor = LeerColor(color)) ColorearCeldaGrilla(grilla, columna, fila, *valor, volverPrimera);
}

void QuitarColoresGrilla(Grilla& grilla) {
  for (int f = 1; f < grilla.Rows(); ++f) {
    // A row counts as coloured when its column 1 background is not 0; then every cell of it gets
    // 0, leaving the current row on the last one reset.
    if (grilla.ColorFondoCelda(f, 1) != 0) ColorearFilaGrilla(grilla, f, ColorVb(0), false);
  }
}
