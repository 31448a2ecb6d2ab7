#include "exportar/DisenoAlmGra.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

void CabeceraMensual(Hoja& hoja, const Grilla&, int) {
  hoja.EscribirCelda(5, 2, DepartamentoEstablecimiento);
  hoja.EscribirCelda(5, 9, RedEstablecimiento);
  hoja.EscribirCelda(6, 2, MunicipioEstablecimiento);
  hoja.EscribirCelda(6, 9, ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento);
  hoja.EscribirCelda(7, 2, NombreResponsable);
  hoja.EscribirCelda(13, 2, NombreDispensador);
}

}  // namespace

DisenoGrilla DisenoAlmGraTus() {
  DisenoGrilla d;
  d.cabecera = CabeceraMensual;
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> pares{{0, 1}};
    for (int c = 2; c <= 13; ++c) pares.append({c, c});
    return pares;
  };
  return d;
}

DisenoGrilla DisenoAlmGraLot() {
  DisenoGrilla d;
  d.cabecera = CabeceraMensual;
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> pares;
    for (int c = 0; c <= 13; ++c) pares.append({c, c + 1});
    return pares;
  };
  return d;
}

}  // namespace exportar
