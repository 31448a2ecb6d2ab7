#include "exportar/DisenoOtrRep.h"

#include <algorithm>

#include "datos/Globales.h"
#include "plataforma/Grilla.h"
#include "plataforma/Hoja.h"
#include "plataforma/HojaXlsx.h"

namespace exportar {

namespace {

// A grid width (twips, 15 to a pixel) as a sheet width in characters of
// 7 pixels plus 5 pixels of padding.
double AnchoCaracteres(int twips) { return std::max(1.0, (twips / 15.0 - 5.0) / 7.0); }

// The look of the last cell of the row that has one carries on to the
// columns after it, up to `hasta`.
void ExtenderAspecto(Hoja& hoja, int fila, int hasta) {
  int ultima = hoja.UltimaColumna();
  while (ultima > 0 && hoja.EstiloCelda(fila, ultima) == 0) --ultima;
  if (ultima == 0) return;
  const int estilo = hoja.EstiloCelda(fila, ultima);
  for (int c = ultima + 1; c <= hasta; ++c) hoja.FijarEstiloCelda(fila, c, estilo);
}

// The look of a cell with the text mark (added to the sheet when new).
int EstiloTexto(Hoja& hoja, int fila, int col) {
  EstiloHoja estilo = hoja.Estilo(hoja.EstiloCelda(fila, col));
  estilo.formato = QString::fromLatin1(plataforma::kFormatoTexto);
  return hoja.AgregarEstilo(estilo);
}

void CabeceraOtrRep(Hoja& hoja, const Grilla& grilla, int filaInicial) {
  hoja.EscribirCelda(2, 1, TituloReporte);
  const auto pares = ColumnasVisibles(grilla);
  const int filaTitulos = filaInicial - 1;
  for (const int fila : {filaTitulos, filaInicial, filaInicial + 1}) ExtenderAspecto(hoja, fila, int(pares.size()));
  for (const auto& [columna, hojaColumna] : pares) {
    const QString titulo = grilla.TextMatrix(0, columna);
    hoja.EscribirCelda(filaTitulos, hojaColumna, titulo);
    hoja.FijarAnchoColumna(hojaColumna, AnchoCaracteres(grilla.ColWidth(columna)));
    // The two prepared data rows; the rows inserted for the data take their look.
    if (ColumnaIdentificador(titulo)) {
      for (const int fila : {filaInicial, filaInicial + 1})
        hoja.FijarEstiloCelda(fila, hojaColumna, EstiloTexto(hoja, fila, hojaColumna));
    }
  }
}

}  // namespace

QList<QPair<int, int>> ColumnasVisibles(const Grilla& grilla) {
  QList<QPair<int, int>> pares;
  for (int c = 0; c < grilla.Cols(); ++c) {
    if (grilla.ColWidth(c) > 0) pares.append({c, int(pares.size()) + 1});
  }
  return pares;
}

bool ColumnaIdentificador(const QString& titulo) {
  static const QStringList exactos{QStringLiteral("Lote"),
                                   QStringLiteral("Nº de Lote"),
                                   QStringLiteral("Doc. de Identidad"),
                                   QStringLiteral("Doc. Identidad"),
                                   QStringLiteral("Documento de Identidad"),
                                   QStringLiteral("C.I."),
                                   QStringLiteral("Teléfono"),
                                   QStringLiteral("Teléfono/Celular"),
                                   QStringLiteral("Celular"),
                                   QStringLiteral("Registro Sanitario"),
                                   QStringLiteral("Otro Registro")};
  QString t = titulo.trimmed();
  if (t.endsWith(QLatin1Char(':'))) t = t.chopped(1).trimmed();
  // "Código de Afiliación" and its misspelt form "Códifo de Afiliación" too.
  return exactos.contains(t) || t.startsWith(QStringLiteral("Código")) || t.startsWith(QStringLiteral("Códifo")) ||
         t.startsWith(QStringLiteral("Cód."));
}

DisenoGrilla DisenoOtrRep() {
  DisenoGrilla d;
  d.cabecera = CabeceraOtrRep;
  d.columnas = ColumnasVisibles;
  d.preguntarAvance = true;
  return d;
}

}  // namespace exportar
