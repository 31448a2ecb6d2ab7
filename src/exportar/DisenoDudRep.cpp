#include "exportar/DisenoDudRep.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The supply of a card: the cells of the name, the cost and the
// concentration differ between the two templates.
struct CeldasSuministro {
  int nombre;
  int costo;
  int concentracion;
};

void EscribirSuministro(Hoja& hoja, const CeldasSuministro& c) {
  hoja.EscribirCelda(5, 3, CodigoSuministroReporte);
  hoja.EscribirCelda(5, c.nombre, NombreSuministroReporte);
  hoja.EscribirCelda(5, c.costo, CostoEncontrado);
  hoja.EscribirCelda(7, 5, FormaSuministroReporte);
  hoja.EscribirCelda(7, c.concentracion, ConcentracionSuministroReporte);
  hoja.EscribirCelda(15, 4, NombreDispensador);
}

constexpr CeldasSuministro kCeldasLotes{7, 13, 10};
constexpr CeldasSuministro kCeldasBotiquines{6, 11, 9};

// The lot card's grid columns that print ("Fecha" to "Fecha Vto.").
constexpr int kPrimeraColumnaKardex = 1;
constexpr int kUltimaColumnaKardex = 11;
// The months-of-stock grid's printed columns (code to MED).
constexpr int kUltimaColumnaMed = 31;

}  // namespace

CabeceraConsulta CabeceraDudRepKar() {
  return [](Hoja& hoja, const QString&, int) { EscribirSuministro(hoja, kCeldasLotes); };
}

DisenoGrilla DisenoDudRepKar() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) { EscribirSuministro(hoja, kCeldasLotes); };
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    for (int c = kPrimeraColumnaKardex; c <= kUltimaColumnaKardex; ++c) columnas.append({c, c + 1});
    return columnas;
  };
  // The totals row is the window's, not the sheet's.
  d.filasFinalesOmitidas = 1;
  return d;
}

CabeceraConsulta CabeceraDisRepKar() {
  return [](Hoja& hoja, const QString&, int) { EscribirSuministro(hoja, kCeldasBotiquines); };
}

DisenoGrilla DisenoDudRepMed() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    hoja.EscribirCelda(5, 3, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 11, RedEstablecimiento);
    hoja.EscribirCelda(5, 23, MunicipioEstablecimiento);
    hoja.EscribirCelda(6, 3, ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento);
    hoja.EscribirCelda(6, 11, TextosReporte[1]);
    hoja.EscribirCelda(6, 23, TextosReporte[2]);
    hoja.EscribirCelda(7, 3, NombreResponsable);
    hoja.EscribirCelda(7, 11, TextosReporte[3]);
    hoja.EscribirCelda(7, 23, TextosReporte[0]);
    hoja.EscribirCelda(13, 3, NombreDispensador);
  };
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    for (int c = 1; c <= kUltimaColumnaMed; ++c) columnas.append({c, c});
    return columnas;
  };
  return d;
}

}  // namespace exportar
