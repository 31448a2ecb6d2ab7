#include "exportar/DisenosUsoRacional.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The facility as the headers print it: its class, a blank, its name.
QString TextoEstablecimiento() { return ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento; }

// The lists' facility block: labels in column A and in the column before
// `derecha`, values in C and `derecha`; the dispenser on row 13.
void EscribirCabeceraLista(Hoja& hoja, int derecha) {
  hoja.EscribirCelda(5, 3, DepartamentoEstablecimiento);
  hoja.EscribirCelda(5, derecha, RedEstablecimiento);
  hoja.EscribirCelda(6, 3, MunicipioEstablecimiento);
  hoja.EscribirCelda(6, derecha, TextoEstablecimiento());
  hoja.EscribirCelda(7, 3, NombreResponsable);
  hoja.EscribirCelda(13, 3, NombreDispensador);
}

}  // namespace

CabeceraConsulta CabeceraUsoRepPdi() {
  return [](Hoja& hoja, const QString&, int) {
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
    hoja.EscribirCelda(5, 4, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 12, RedEstablecimiento);
    hoja.EscribirCelda(6, 4, MunicipioEstablecimiento);
    hoja.EscribirCelda(6, 12, TextoEstablecimiento());
    hoja.EscribirCelda(7, 4, NombreResponsable);
    hoja.EscribirCelda(7, 12, TextosReporte[1]);
    hoja.EscribirCelda(15, 4, NombreDispensador);
  };
}

CabeceraConsulta CabeceraUsoRepPac() {
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraLista(hoja, 9); };
}

CabeceraConsulta CabeceraUsoRepDia() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 5, TextosReporte[0]);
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
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepPsr"), CabeceraUsoRepPersonas());
  RegistrarCabeceraConsulta(QStringLiteral("UsoRepDsr"), CabeceraUsoRepPersonas());
}

}  // namespace exportar
