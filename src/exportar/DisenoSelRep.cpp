#include "exportar/DisenoSelRep.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The two layouts differ only in the column of the right-hand values and in
// that of the classification.
CabeceraConsulta Cabecera(int columnaDerecha, int columnaClasificacion) {
  return [columnaDerecha, columnaClasificacion](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, columnaClasificacion, TextosReporte[0]);
    EscribirEstablecimiento(hoja, 5, 2, columnaDerecha);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(7, columnaDerecha, TextosReporte[1]);
    hoja.EscribirCelda(13, 2, NombreDispensador);
  };
}

}  // namespace

CabeceraConsulta CabeceraSelRep() { return Cabecera(4, 4); }

CabeceraConsulta CabeceraSelRepRel() { return Cabecera(6, 7); }

}  // namespace exportar
