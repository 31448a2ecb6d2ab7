#include "exportar/DisenoSelGraSel.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

DisenoGrilla DisenoSelGraSel() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    hoja.EscribirCelda(5, 2, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 4, RedEstablecimiento);
    hoja.EscribirCelda(6, 2, MunicipioEstablecimiento);
    hoja.EscribirCelda(6, 4, ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(13, 2, NombreDispensador);
  };
  d.columnas = [](const Grilla&) { return QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}; };
  return d;
}

}  // namespace exportar
