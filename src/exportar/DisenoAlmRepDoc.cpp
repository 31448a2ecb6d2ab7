/*
 * Builds and registers the query headers of the stock document prints. The receipt and adjustment
 * headers first write the shared cells through one helper and then add their own cells. The expiry
 * header writes all its cells itself. All values come from the facility globals and TextosReporte
 * when the print runs.
 */
#include "exportar/DisenoAlmRepDoc.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// What the three headers share: the facility, the responsible person and
// the dispenser, the source, the programme, the date, the total and the
// observation.
void EscribirComunes(Hoja& hoja) {
  hoja.EscribirCelda(3, 9, TextosReporte[1]);
  EscribirEstablecimiento(hoja, 5, 2, 4);
  hoja.EscribirCelda(6, 7, TextosReporte[3]);
  hoja.EscribirCelda(7, 2, NombreResponsable);
  hoja.EscribirCelda(7, 4, TextosReporte[10]);
  hoja.EscribirCelda(7, 7, TextosReporte[4]);
  hoja.EscribirCelda(14, 9, TextosReporte[8]);
  hoja.EscribirCelda(16, 2, TextosReporte[9]);
  hoja.EscribirCelda(18, 2, NombreDispensador);
}

}  // namespace

CabeceraConsulta CabeceraAlmRepEnt() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirComunes(hoja);
    // The receipt puts slot 2 in G5 and slots 5 and 6 in row 9. The adjustment below moves those
    // to slots 5, 6 and 7, and puts slot 2 in G3.
    hoja.EscribirCelda(5, 7, TextosReporte[2]);
    hoja.EscribirCelda(9, 2, TextosReporte[5]);
    hoja.EscribirCelda(9, 5, TextosReporte[6]);
  };
}

CabeceraConsulta CabeceraAlmRepAjuste() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirComunes(hoja);
    hoja.EscribirCelda(3, 7, TextosReporte[2]);
    hoja.EscribirCelda(5, 7, TextosReporte[5]);
    hoja.EscribirCelda(9, 2, TextosReporte[6]);
    hoja.EscribirCelda(9, 5, TextosReporte[7]);
  };
}

CabeceraConsulta CabeceraAlmRepVen() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 5, TextosReporte[1]);
    EscribirEstablecimiento(hoja, 5, 2, 5);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(7, 5, TextosReporte[0]);
    hoja.EscribirCelda(15, 2, NombreDispensador);
  };
}

void RegistrarDisenosAlmacenDocumentos() {
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepEnt"), CabeceraAlmRepEnt());
  // Both adjustment keys take the same layout, so a positive and a negative adjustment fill
  // identical cells.
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepPos"), CabeceraAlmRepAjuste());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepNeg"), CabeceraAlmRepAjuste());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepVen"), CabeceraAlmRepVen());
}

}  // namespace exportar
