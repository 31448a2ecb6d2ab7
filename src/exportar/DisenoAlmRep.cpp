#include "exportar/DisenoAlmRep.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// The header that the balance and cost reports share (both prints of the
// balances): the classification, the facility, the responsible person and
// the dispenser.
void EscribirCabeceraSaldos(Hoja& hoja) {
  hoja.EscribirCelda(3, 5, TextosReporte[0]);
  EscribirEstablecimiento(hoja, 5, 3, 5);
  hoja.EscribirCelda(7, 3, NombreResponsable);
}

// The header of the inventory, the useful-life and the availability
// reports: the facility from column 2, the report's own text at (7, col),
// the dispenser in row 15; `clasificacion` the column of the
// classification in row 3.
void EscribirCabeceraAnalisis(Hoja& hoja, int clasificacion, int columna, const QString& texto) {
  hoja.EscribirCelda(3, clasificacion, TextosReporte[0]);
  EscribirEstablecimiento(hoja, 5, 2, columna);
  hoja.EscribirCelda(7, 2, NombreResponsable);
  hoja.EscribirCelda(7, columna, texto);
  hoja.EscribirCelda(15, 2, NombreDispensador);
}

// Grid column c to sheet column c + desplazamiento, for c from `desde` to
// `hasta`.
QList<QPair<int, int>> Columnas(int desde, int hasta, int desplazamiento) {
  QList<QPair<int, int>> pares;
  for (int c = desde; c <= hasta; ++c) pares.append({c, c + desplazamiento});
  return pares;
}

}  // namespace

CabeceraConsulta CabeceraAlmRepSdo() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirCabeceraSaldos(hoja);
    hoja.EscribirCelda(7, 5, TextosReporte[4]);
    hoja.EscribirCelda(13, 3, NombreDispensador);
  };
}

CabeceraConsulta CabeceraAlmRepCos() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirCabeceraSaldos(hoja);
    hoja.EscribirCelda(13, 3, NombreDispensador);
  };
}

CabeceraConsulta CabeceraAlmRepLot() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 13, TextosReporte[0]);
    hoja.EscribirCelda(5, 3, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 10, MunicipioEstablecimiento);
    hoja.EscribirCelda(5, 13, TextoEstablecimiento());
    hoja.EscribirCelda(6, 3, NombreResponsable);
    hoja.EscribirCelda(6, 10, RedEstablecimiento);
    hoja.EscribirCelda(12, 3, NombreDispensador);
  };
}

CabeceraConsulta CabeceraAlmRepInv() {
  return [](Hoja& hoja, const QString&, int) { EscribirCabeceraAnalisis(hoja, 8, 5, TextosReporte[1]); };
}

CabeceraConsulta CabeceraAlmRepInvVal() {
  return [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 9, TextosReporte[0]);
    hoja.EscribirCelda(5, 2, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 4, MunicipioEstablecimiento);
    hoja.EscribirCelda(5, 9, TextoEstablecimiento());
    hoja.EscribirCelda(6, 2, NombreResponsable);
    hoja.EscribirCelda(6, 4, RedEstablecimiento);
    hoja.EscribirCelda(6, 9, TextosReporte[1]);
    hoja.EscribirCelda(11, 11, TextosReporte[2]);
    hoja.EscribirCelda(15, 2, NombreDispensador);
  };
}

CabeceraConsulta CabeceraAlmRepTerceros() {
  return [](Hoja& hoja, const QString&, int) {
    EscribirEstablecimiento(hoja, 5, 2, 5);
    hoja.EscribirCelda(7, 2, NombreResponsable);
    hoja.EscribirCelda(7, 5, TextosReporte[0]);
    hoja.EscribirCelda(13, 2, NombreDispensador);
  };
}

DisenoGrilla DisenoAlmRepSdo() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    EscribirCabeceraSaldos(hoja);
    hoja.EscribirCelda(7, 5, TextosReporte[4]);
    hoja.EscribirCelda(13, 3, NombreDispensador);
  };
  // The hidden key into column A, the minimum (column 6) into "Mínimo", as
  // the print of the same template from the report's statement has them.
  d.columnas = [](const Grilla&) { return Columnas(0, 6, 1); };
  return d;
}

DisenoGrilla DisenoAlmRepVid() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) { EscribirCabeceraAnalisis(hoja, 10, 7, TextosReporte[1]); };
  d.columnas = [](const Grilla&) { return Columnas(1, 11, 0); };
  return d;
}

DisenoGrilla DisenoAlmRepDis() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) { EscribirCabeceraAnalisis(hoja, 8, 5, TextosReporte[1]); };
  d.columnas = [](const Grilla&) { return Columnas(1, 9, 0); };
  return d;
}

}  // namespace exportar

namespace exportar {

void RegistrarDisenosAlmRep() {
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepSdo"), CabeceraAlmRepSdo());
  RegistrarDisenoGrilla(QStringLiteral("AlmRepSdo"), DisenoAlmRepSdo());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepLot"), CabeceraAlmRepLot());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepCos"), CabeceraAlmRepCos());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepInv"), CabeceraAlmRepInv());
  RegistrarCabeceraConsulta(QStringLiteral("AlmRepInvVal"), CabeceraAlmRepInvVal());
  RegistrarDisenoGrilla(QStringLiteral("AlmRepVid"), DisenoAlmRepVid());
  RegistrarDisenoGrilla(QStringLiteral("AlmRepDis"), DisenoAlmRepDis());
  for (const char* clave : {"AlmRepPro", "AlmRepRec", "AlmRepRep"})
    RegistrarCabeceraConsulta(QLatin1String(clave), CabeceraAlmRepTerceros());
}

}  // namespace exportar
