/*
 * Writes the facility's identity from the globals into a report sheet: department and network in
 * one row, then municipality and the class-plus-name text in the next row.
 */
#include "exportar/CabeceraEstablecimiento.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

QString TextoEstablecimiento() { return ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento; }

void EscribirEstablecimiento(Hoja& hoja, int fila, int izquierda, int derecha) {
  hoja.EscribirCelda(fila, izquierda, DepartamentoEstablecimiento);
  hoja.EscribirCelda(fila, derecha, RedEstablecimiento);
  hoja.EscribirCelda(fila + 1, izquierda, MunicipioEstablecimiento);
  hoja.EscribirCelda(fila + 1, derecha, TextoEstablecimiento());
}

}  // namespace exportar
