/*
 * Builds the query headers of several rational-use lists and registers them under their keys when
 * RegistrarDisenosUsoRacional is called. UsoRepPac, UsoRepDia and the two person keys share one
 * facility block that differs only in its right-hand column. UsoRepPdi and UsoRepGes write their
 * own cells. Registering again replaces the header each key had.
 */
#include "exportar/DisenosUsoRacional.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The lists' facility block: labels in column A and in the column before
// `derecha`, values in C and `derecha`; the dispenser on row 13.
void EscribirCabeceraLista(Hoja& hoja, int derecha) {
  // The facility goes on rows 5 and 6, with left values in C and right values in column `derecha`.
  EscribirEstablecimiento(hoja, 5, 3, derecha);
  hoja.EscribirCelda(7, 3, NombreResponsable);
  hoja.EscribirCelda(13, 3, NombreDispensador);
}

}  // namespace

CabeceraConsulta CabeceraUsoRepPdi() {
  return [](Hoja& hoja, const QString&, int) {
    // Writes the facility cell by cell: department and municipality go down column B, and network
    // and facility go down column E, with TextosReporte 0 in E5.
    hoja.EscribirCelda(5, 2, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 5, TextosReporte[0]);
    hoja.EscribirCelda(6, 2, MunicipioEstablecimiento);
    hoja.EscribirCelda(6, 5, RedEstablecimiento);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(7, 5, TextoEstablecimiento());
    hoja.EscribirCelda(15, 2, NombreDispensador);
  };
}

CabeceraConsulta CabeceraUsoRepGes() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 12, TextosReporte[0]);
    // The facility block runs from D5 to L6, with TextosReporte 0 above it in L3 and TextosReporte
    // 1 beside the responsible in L7.
    EscribirEstablecimiento(hoja, 5, 4, 12);
    hoja.EscribirCelda(7, 4, NombreResponsable);
    hoja.EscribirCelda(7, 12, TextosReporte[1]);
    hoja.EscribirCelda(15, 4, NombreDispensador);
  };
}

CabeceraConsulta CabeceraUsoRepPac() {
  // The right-hand values go in column I.
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraLista(hoja, 9); };
}

CabeceraConsulta CabeceraUsoRepDia() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 5, TextosReporte[0]);
    // TextosReporte 0 goes in E3, the same column as the block's right-hand values.
    EscribirCabeceraLista(hoja, 5);
  };
}

CabeceraConsulta CabeceraUsoRepPersonas() {
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraLista(hoja, 7); };
}

void RegistrarDisenosUsoRacional() {
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepPdi"), CabeceraUsoRepPdi());
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepGes"), CabeceraUsoRepGes());
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepPac"), CabeceraUsoRepPac());
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepDia"), CabeceraUsoRepDia());
  // UsoRepPsr and UsoRepDsr each get their own copy of the same header, with right-hand values in
  // column G.
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepPsr"), CabeceraUsoRepPersonas());
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepDsr"), CabeceraUsoRepPersonas());
}

}  // namespace exportar
