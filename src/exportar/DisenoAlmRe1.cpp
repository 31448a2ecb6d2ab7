/*
 * Builds the query headers of four stock report keys and registers them, together with the report
 * families' layouts. Each header is a callable that writes the facility globals and TextosReporte
 * slots into fixed cells when a print runs. The two month reports share one helper and differ only
 * in the two columns they pass to it.
 */
#include "exportar/DisenoAlmRe1.h"

#include <QDate>

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The month reports: the classification, the facility, the people and the
// source, in the columns `izquierda` and `derecha` of rows 3 to 7; the
// dispenser in row 15.
void EscribirCabeceraGestion(Hoja& hoja, int izquierda, int derecha) {
  hoja.EscribirCelda(3, derecha, TextosReporte[0]);
  EscribirEstablecimiento(hoja, 5, izquierda, derecha);
  hoja.EscribirCelda(7, izquierda, NombreResponsable);
  hoja.EscribirCelda(7, derecha, TextosReporte[1]);
  hoja.EscribirCelda(15, izquierda, NombreDispensador);
}

}  // namespace

// The key and row passed are ignored. Every value is read from globals when the print runs, so the
// window must set TextosReporte and the date before printing.
CabeceraConsulta CabeceraAlmRepIni() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 9, TextosReporte[0]);
    hoja.EscribirCelda(5, 2, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 5, MunicipioEstablecimiento);
    hoja.EscribirCelda(5, 9, TextoEstablecimiento());
    hoja.EscribirCelda(6, 2, NombreResponsable);
    hoja.EscribirCelda(6, 5, RedEstablecimiento);
    // Without an opening inventory there is no date: the cell stays empty.
    if (FechaDocumentoReporte.isValid()) hoja.EscribirCelda(6, 9, FechaDocumentoReporte);
    hoja.EscribirCelda(11, 11, TextosReporte[2]);
    hoja.EscribirCelda(15, 3, NombreDispensador);
  };
}

// Uses columns C and K; the Gco variant below uses D and L, one column to the right.
CabeceraConsulta CabeceraAlmRepGmo() {
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraGestion(hoja, 3, 11); };
}

CabeceraConsulta CabeceraAlmRepGco() {
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraGestion(hoja, 4, 12); };
}

// Not built on the shared helper: row 7 holds two texts, in G7 and J7, slot 3 goes to K12 and the
// dispenser goes to row 16.
CabeceraConsulta CabeceraAlmRepPmo() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 8, TextosReporte[0]);
    EscribirEstablecimiento(hoja, 5, 4, 8);
    hoja.EscribirCelda(7, 4, NombreResponsable);
    hoja.EscribirCelda(7, 7, TextosReporte[1]);
    hoja.EscribirCelda(7, 10, TextosReporte[2]);
    hoja.EscribirCelda(12, 11, TextosReporte[3]);
    hoja.EscribirCelda(16, 4, NombreDispensador);
  };
}

void RegistrarDisenosAlmRe1() {
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepIni"), CabeceraAlmRepIni());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepGmo"), CabeceraAlmRepGmo());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepGco"), CabeceraAlmRepGco());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepPmo"), CabeceraAlmRepPmo());
  RegistrarDisenosAlmRe1Familias();
}

}  // namespace exportar
