#include "exportar/DisenoAdmRep.h"

#include <QList>
#include <QVariant>
#include <functional>

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// One header cell: where, and its value read at the moment it is written.
struct Celda {
  int fila;
  int columna;
  std::function<QVariant()> valor;
};

QVariant Texto(int ranura) { return TextosReporte[std::size_t(ranura)]; }
QVariant Establecimiento() { return TextoEstablecimiento(); }

Celda T(int fila, int columna, int ranura) {
  return {fila, columna, [ranura] { return Texto(ranura); }};
}
Celda G(int fila, int columna, const QString& global) {
  return {fila, columna, [&global] { return QVariant(global); }};
}
Celda E(int fila, int columna) {
  return {fila, columna, [] { return Establecimiento(); }};
}

void Registrar(const QString& clave, const QList<Celda>& celdas) {
  RegistrarCabeceraConsulta(clave, [celdas](Hoja& hoja, const QString&, int) {
    for (const Celda& c : celdas) hoja.EscribirCelda(c.fila, c.columna, c.valor());
  });
}

// The lists: department and network, municipality and facility, the
// responsible person, and the dispenser below the rows; the second column
// and the dispenser's column are the list's own.
QList<Celda> CeldasLista(int primera, int segunda, int dispensador, int filaDispensador = 15) {
  return {G(5, primera, DepartamentoEstablecimiento), G(5, segunda, RedEstablecimiento),
          G(6, primera, MunicipioEstablecimiento),    E(6, segunda),
          G(7, primera, NombreResponsable),           G(filaDispensador, dispensador, NombreDispensador)};
}

QList<Celda> CeldasAdministrativo() {
  QList<Celda> celdas{G(6, 3, CodigoEstablecimiento),
                      E(8, 3),
                      G(10, 3, MunicipioEstablecimiento),
                      G(12, 3, RedEstablecimiento),
                      G(14, 3, DepartamentoEstablecimiento),
                      G(17, 3, DireccionEstablecimiento),
                      G(19, 3, TelefonoEstablecimiento),
                      G(21, 3, TipoEstablecimiento),
                      G(21, 6, NivelEstablecimiento),
                      G(23, 3, NivelMaximoStock),
                      G(23, 6, NivelMinimoStock),
                      G(26, 3, NombreResponsable)};
  // The selection: four rows of total, national lists, outside them.
  for (int fila = 0; fila < 4; ++fila)
    for (int c = 0; c < 3; ++c) celdas << T(29 + 2 * fila, 3 + 2 * c, 3 * fila + c);
  // The registers: three rows of two, then the working years.
  const int filas[] = {38, 41, 44, 47};
  for (int i = 0; i < 4; ++i) celdas << T(filas[i], 3, 12 + 2 * i) << T(filas[i], 6, 13 + 2 * i);
  celdas << T(49, 3, 20) << T(52, 3, 21) << T(52, 7, 22) << T(54, 3, 23);
  return celdas;
}

QList<Celda> CeldasControlSaldos() {
  return {T(3, 9, 0),
          G(5, 2, DepartamentoEstablecimiento),
          G(5, 6, MunicipioEstablecimiento),
          G(6, 2, RedEstablecimiento),
          E(6, 6),
          T(7, 2, 1),
          T(7, 6, 2),
          T(8, 2, 5),
          T(8, 6, 3),
          T(9, 2, 6),
          T(9, 6, 7),
          T(15, 2, 8),
          G(17, 2, NombreDispensador)};
}

}  // namespace

void RegistrarDisenoAdmInd() {
  DisenoGrilla d;
  const QList<Celda> celdas = CeldasLista(2, 9, 2, 13);
  d.cabecera = [celdas](Hoja& hoja, const Grilla&, int) {
    for (const Celda& c : celdas) hoja.EscribirCelda(c.fila, c.columna, c.valor());
  };
  // "Nº", "Indicador", the twelve months and "Total/Prom." from column A.
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    for (int c = 0; c <= 14; ++c) columnas.append({c, c + 1});
    return columnas;
  };
  RegistrarDisenoGrilla(QStringLiteral("AdmInd"), d);
}

void RegistrarDisenoAdmRepSal() { Registrar(QStringLiteral("AdmRepSal"), CeldasControlSaldos()); }

void RegistrarDisenosAdmRep() {
  Registrar(QStringLiteral("AdmRepAdm"), CeldasAdministrativo());
  Registrar(QStringLiteral("AdmRep"), CeldasLista(2, 4, 2));
  Registrar(QStringLiteral("AdmRepGes"), CeldasLista(6, 15, 4));
  Registrar(QStringLiteral("AdmRepMod"), CeldasLista(2, 6, 2));
  RegistrarDisenoAdmRepSal();
}

}  // namespace exportar
