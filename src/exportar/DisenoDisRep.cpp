/*
 * Builds and registers the query headers of four distribution report keys. Two of them call a
 * shared helper for the common cells and then write row 5 from column G. The fixed-balance and
 * balance-at-date headers write all their cells directly. Values are read from the facility
 * globals and TextosReporte only when the print runs.
 */
#include "exportar/DisenoDisRep.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The cells that the DisRepDsv and DisRepFra headers share (the facility,
// the people, the report's texts); they differ only in the fifth row from
// the seventh column on.
void EscribirCabeceraDocumento(Hoja& hoja) {
  EscribirEstablecimiento(hoja, 5, 2, 4);
  hoja.EscribirCelda(6, 7, TextosReporte[3]);
  hoja.EscribirCelda(7, 2, NombreResponsable);
  hoja.EscribirCelda(7, 4, TextosReporte[7]);
  hoja.EscribirCelda(7, 7, TextosReporte[4]);
  hoja.EscribirCelda(9, 2, TextosReporte[5]);
  hoja.EscribirCelda(9, 6, TextosReporte[6]);
  hoja.EscribirCelda(14, 9, TextosReporte[8]);
  hoja.EscribirCelda(16, 2, TextosReporte[9]);
  hoja.EscribirCelda(18, 2, NombreDispensador);
}

}  // namespace

CabeceraConsulta CabeceraDisRepDsv() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirCabeceraDocumento(hoja);
    // Writes slot 2 in G5. The discharge header instead puts slot 1 in G5 and slot 2 in I5.
    hoja.EscribirCelda(5, 7, TextosReporte[2]);
  };
}

CabeceraConsulta CabeceraDisRepFra() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirCabeceraDocumento(hoja);
    hoja.EscribirCelda(5, 7, TextosReporte[1]);
    hoja.EscribirCelda(5, 9, TextosReporte[2]);
  };
}

CabeceraConsulta CabeceraDisRepDsf() {
  return [](Hoja& hoja, const QString&, int) {
    // Writes its own cells throughout: slot 1 goes in G3, the responsible person moves to B8 and
    // the dispenser to B19.
    hoja.EscribirCelda(3, 7, TextosReporte[1]);
    EscribirEstablecimiento(hoja, 5, 2, 5);
    hoja.EscribirCelda(7, 2, TextosReporte[3]);
    hoja.EscribirCelda(7, 5, TextosReporte[4]);
    hoja.EscribirCelda(8, 2, NombreResponsable);
    hoja.EscribirCelda(8, 4, TextosReporte[7]);
    hoja.EscribirCelda(8, 6, TextosReporte[8]);
    hoja.EscribirCelda(10, 2, TextosReporte[5]);
    hoja.EscribirCelda(10, 5, TextosReporte[6]);
    hoja.EscribirCelda(15, 7, TextosReporte[9]);
    hoja.EscribirCelda(19, 2, NombreDispensador);
  };
}

CabeceraConsulta CabeceraDisRepSdo() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 5, TextosReporte[0]);
    // Row 5 takes slot 1 in B5 instead of a facility global, with the facility text in D5 beside
    // it.
    hoja.EscribirCelda(5, 2, TextosReporte[1]);
    hoja.EscribirCelda(5, 4, TextoEstablecimiento());
    hoja.EscribirCelda(6, 2, NombreResponsable);
    hoja.EscribirCelda(6, 4, TextosReporte[2]);
    hoja.EscribirCelda(12, 2, NombreDispensador);
  };
}

void RegistrarDisenosDistribucion() {
  RegistrarCabeceraConsulta(QStringLiteral("DisRepDsv"), CabeceraDisRepDsv());
  RegistrarCabeceraConsulta(QStringLiteral("DisRepDsf"), CabeceraDisRepDsf());
  RegistrarCabeceraConsulta(QStringLiteral("DisRepFra"), CabeceraDisRepFra());
  RegistrarCabeceraConsulta(QStringLiteral("DisRepSdo"), CabeceraDisRepSdo());
}

}  // namespace exportar
