/*
 * Describes headers as lists of cells, each naming a row, a column and which value to write, and
 * turns a report key into such a list. These lists feed the query headers for the keys in the
 * table and the grid layout of "DudRepRps". The stock-card and months-of-stock layouts write their
 * cells directly; the card layouts go through a struct holding the three columns that differ
 * between the lot and kit templates. Every value is read when the header runs.
 */
#include "exportar/DisenoDudRep.h"

#include <QVariant>

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

namespace {

// What a header cell holds: a slot of TextosReporte, a facility value, the
// dispenser or a period date.
enum class Dato {
  // Each enumerator other than Texto picks one global, and ValorDato is where they are mapped to
  // values.
  Departamento,
  Municipio,
  Red,
  Establecimiento,  // the class, a blank, the name
  Nivel,
  Responsable,
  Dispensador,
  Gestion,
  InicioPeriodo,
  FinPeriodo,
  Texto,  // TextosReporte(ranura)
};

struct Celda {
  int fila;
  int columna;
  Dato dato;
  // Read only when dato is Texto; cells written without it keep the default 0.
  int ranura = 0;
};

QVariant ValorDato(const Celda& c) {
  switch (c.dato) {
    case Dato::Departamento:
      return DepartamentoEstablecimiento;
    case Dato::Municipio:
      return MunicipioEstablecimiento;
    case Dato::Red:
      return RedEstablecimiento;
    case Dato::Establecimiento:
      return TextoEstablecimiento();
    case Dato::Nivel:
      return NivelEstablecimiento;
    case Dato::Responsable:
      return NombreResponsable;
    case Dato::Dispensador:
      return NombreDispensador;
    case Dato::Gestion:
      return GestionActual;
    case Dato::InicioPeriodo:
      return FechaInicioPeriodo;
    case Dato::FinPeriodo:
      return FechaFinPeriodo;
    case Dato::Texto:
      return TextosReporte[std::size_t(c.ranura)];
  }
  // Reached only for a value outside the enumerators; the cell is then written with an empty
  // QVariant.
  return {};
}

// Each cell in the order given, its value read as it is written.
void Escribir(Hoja& hoja, const QList<Celda>& celdas) {
  // Values are looked up at each call, not when the list is built, so globals changed before a
  // print are picked up.
  for (const Celda& c : celdas) hoja.EscribirCelda(c.fila, c.columna, ValorDato(c));
}

// Shorthand for a TextosReporte cell: T(3, 22, 0) writes slot 0 into row 3, column 22.
Celda T(int fila, int columna, int ranura) { return {fila, columna, Dato::Texto, ranura}; }

// Keys are compared exactly. An unknown key gives an empty list, so its header writes nothing.
QList<Celda> CeldasDe(const QString& clave) {
  using D = Dato;
  if (clave == QLatin1String("DudRepImm")) {
    return {T(3, 22, 0),
            {5, 4, D::Departamento},
            {5, 12, D::Municipio},
            {5, 22, D::Establecimiento},
            {6, 4, D::Responsable},
            {6, 12, D::Red},
            T(6, 22, 1),
            T(17, 6, 2),
            T(17, 12, 3),
            T(17, 19, 4),
            {19, 3, D::Dispensador}};
  }
  if (clave == QLatin1String("DudRepCpt")) {
    return {T(3, 25, 0),
            {5, 4, D::Departamento},
            {5, 15, D::Municipio},
            {5, 25, D::Establecimiento},
            {6, 4, D::Responsable},
            {6, 15, D::Red},
            T(6, 25, 2),
            {7, 5, D::InicioPeriodo},
            {7, 9, D::FinPeriodo},
            T(7, 15, 1),
            T(7, 25, 3),
            T(19, 6, 4),
            T(19, 14, 5),
            T(19, 23, 6),
            {21, 10, D::Dispensador}};
  }
  if (clave == QLatin1String("DudRepImf")) {
    return {T(5, 3, 2),
            T(5, 10, 0),
            {7, 3, D::Departamento},
            {7, 10, D::Municipio},
            {8, 3, D::Establecimiento},
            {8, 10, D::Red},
            {9, 3, D::Responsable},
            T(9, 10, 1),
            T(20, 3, 3),
            T(20, 6, 4),
            T(20, 12, 5),
            {22, 3, D::Dispensador}};
  }
  // The valued variant adds six texts, slots 6 to 11, across row 16 in every second column from G
  // to Q.
  if (clave == QLatin1String("DudRepImfVal")) {
    return {T(5, 4, 2),
            T(5, 15, 0),
            {7, 4, D::Departamento},
            {7, 9, D::Municipio},
            {7, 15, D::Establecimiento},
            {8, 4, D::Responsable},
            {8, 9, D::Red},
            T(8, 15, 1),
            T(16, 7, 6),
            T(16, 9, 7),
            T(16, 11, 8),
            T(16, 13, 9),
            T(16, 15, 10),
            T(16, 17, 11),
            T(20, 5, 3),
            T(20, 9, 4),
            T(20, 13, 5),
            {22, 3, D::Dispensador}};
  }
  if (clave == QLatin1String("DudRepCpf")) {
    return {T(5, 3, 2),           T(5, 14, 0),  {7, 3, D::Departamento},
            {7, 8, D::Municipio}, T(7, 19, 3),  {8, 3, D::Establecimiento},
            {8, 8, D::Red},       T(8, 19, 4),  {9, 3, D::Responsable},
            T(9, 8, 5),           T(9, 17, 1),  T(20, 3, 6),
            T(20, 8, 7),          T(20, 14, 8), {22, 4, D::Dispensador}};
  }
  // Row 18 holds slots 9 to 15; its sixth cell is at column 18, three columns after the fifth
  // rather than two.
  if (clave == QLatin1String("DudRepCpfVal")) {
    return {T(5, 4, 2),
            T(5, 17, 0),
            {7, 4, D::Departamento},
            {7, 10, D::Municipio},
            {7, 17, D::Establecimiento},
            {8, 4, D::Responsable},
            {8, 10, D::Red},
            T(8, 17, 3),
            T(9, 4, 5),
            T(9, 10, 1),
            T(9, 17, 4),
            T(18, 7, 9),
            T(18, 9, 10),
            T(18, 11, 11),
            T(18, 13, 12),
            T(18, 15, 13),
            T(18, 18, 14),
            T(18, 20, 15),
            T(22, 5, 6),
            T(22, 10, 7),
            T(22, 15, 8),
            {24, 5, D::Dispensador}};
  }
  // Not a DudRep key, yet served by the same table, as are the two purchase keys after it.
  if (clave == QLatin1String("ProRepCon")) {
    return {T(3, 23, 0),
            {5, 3, D::Departamento},
            {5, 10, D::Municipio},
            {5, 22, D::Establecimiento},
            {6, 3, D::Responsable},
            {6, 10, D::Red},
            T(6, 22, 3),
            T(8, 3, 1),
            T(8, 10, 2),
            T(8, 18, 4),
            T(8, 23, 5),
            T(15, 22, 6),
            {19, 5, D::Dispensador}};
  }
  if (clave == QLatin1String("AdqRepCot")) {
    return {T(3, 12, 0),
            {5, 2, D::Departamento},
            {5, 8, D::Municipio},
            {6, 2, D::Red},
            {6, 8, D::Establecimiento},
            {7, 2, D::Responsable},
            T(7, 8, 3),
            T(8, 2, 1),
            T(8, 8, 2),
            T(9, 2, 4),
            T(9, 8, 5),
            {20, 2, D::Dispensador}};
  }
  if (clave == QLatin1String("AdqRepCom")) {
    return {T(3, 7, 0),
            {5, 2, D::Departamento},
            {5, 5, D::Municipio},
            {6, 2, D::Red},
            {6, 5, D::Establecimiento},
            {7, 2, D::Responsable},
            T(7, 5, 3),
            T(8, 2, 1),
            T(8, 5, 2),
            T(9, 2, 4),
            T(9, 5, 5),
            T(15, 7, 6),
            {19, 2, D::Dispensador}};
  }
  // The only table that uses Nivel and Gestion; the grid layout below reuses it.
  if (clave == QLatin1String("DudRepRps")) {
    return {{5, 3, D::Departamento},
            {5, 5, D::Municipio},
            {6, 3, D::Red},
            {6, 5, D::Establecimiento},
            {7, 3, D::Nivel},
            T(7, 5, 1),
            {8, 3, D::Responsable},
            {8, 7, D::Gestion},
            T(14, 5, 2),
            T(14, 7, 3),
            {16, 3, D::Dispensador}};
  }
  return {};
}

}  // namespace

// The list is looked up once, when the header is made, and copied into the callable. The key and
// row the callable later receives are ignored.
CabeceraConsulta CabeceraDudRep(const QString& clave) {
  const QList<Celda> celdas = CeldasDe(clave);
  return [celdas](Hoja& hoja, const QString&, int) { Escribir(hoja, celdas); };
}

DisenoGrilla DisenoDudRepRps() {
  DisenoGrilla d;
  // Uses the same cells as the "DudRepRps" query header, so both prints fill the header alike.
  const QList<Celda> celdas = CeldasDe(QStringLiteral("DudRepRps"));
  d.cabecera = [celdas](Hoja& hoja, const Grilla&, int) { Escribir(hoja, celdas); };
  // Grid columns 0 to 7 (number to supplies' cost) into A to H.
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    for (int c = 0; c <= 7; ++c) columnas.append({c, c + 1});
    return columnas;
  };
  // The viewer's totals row: the template has its own.
  d.filasFinalesOmitidas = 1;
  return d;
}

// ---- The stock cards and the months of stock ----

namespace {

// The supply of a card: the cells of the name, the cost and the
// concentration differ between the two templates.
struct CeldasSuministro {
  // Column numbers: the name and cost go in row 5, the concentration in row 7.
  int nombre;
  int costo;
  int concentracion;
};

void EscribirSuministro(Hoja& hoja, const CeldasSuministro& c) {
  // The code in C5, the form in E7 and the dispenser in D15 are at the same cells in both
  // templates.
  hoja.EscribirCelda(5, 3, CodigoSuministroReporte);
  hoja.EscribirCelda(5, c.nombre, NombreSuministroReporte);
  hoja.EscribirCelda(5, c.costo, CostoEncontrado);
  hoja.EscribirCelda(7, 5, FormaSuministroReporte);
  hoja.EscribirCelda(7, c.concentracion, ConcentracionSuministroReporte);
  hoja.EscribirCelda(15, 4, NombreDispensador);
}

// Lots: name in G5, cost in M5, concentration in J7. Kits: F5, K5 and I7.
constexpr CeldasSuministro kCeldasLotes{7, 13, 10};
constexpr CeldasSuministro kCeldasBotiquines{6, 11, 9};

// The lot card's grid columns that print: "Id" to "Nº de Lote", the columns
// the template titles; the document keys after them stay in the window.
constexpr int kUltimaColumnaKardex = 12;
// The months-of-stock grid's printed columns (code to MED).
constexpr int kUltimaColumnaMed = 31;

}  // namespace

// The lot card's query header and its grid layout write the same cells.
CabeceraConsulta CabeceraDudRepKar() {
  return [](Hoja& hoja, const QString&, int) { EscribirSuministro(hoja, kCeldasLotes); };
}

DisenoGrilla DisenoDudRepKar() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) { EscribirSuministro(hoja, kCeldasLotes); };
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    // Grid columns 0 to 12 move one column right, into A to M.
    for (int c = 0; c <= kUltimaColumnaKardex; ++c) columnas.append({c, c + 1});
    return columnas;
  };
  // The totals row is the window's, not the sheet's.
  d.filasFinalesOmitidas = 1;
  return d;
}

// The kit card uses the same helper with the kits' columns.
CabeceraConsulta CabeceraDisRepKar() {
  return [](Hoja& hoja, const QString&, int) { EscribirSuministro(hoja, kCeldasBotiquines); };
}

DisenoGrilla DisenoDudRepMed() {
  DisenoGrilla d;
  d.cabecera = [](Hoja& hoja, const Grilla&, int) {
    // The facility data is spread over three columns, C, K and W, rather than going through the
    // shared facility helper.
    hoja.EscribirCelda(5, 3, DepartamentoEstablecimiento);
    hoja.EscribirCelda(5, 11, RedEstablecimiento);
    hoja.EscribirCelda(5, 23, MunicipioEstablecimiento);
    hoja.EscribirCelda(6, 3, TextoEstablecimiento());
    hoja.EscribirCelda(6, 11, TextosReporte[1]);
    hoja.EscribirCelda(6, 23, TextosReporte[2]);
    hoja.EscribirCelda(7, 3, NombreResponsable);
    hoja.EscribirCelda(7, 11, TextosReporte[3]);
    hoja.EscribirCelda(7, 23, TextosReporte[0]);
    hoja.EscribirCelda(13, 3, NombreDispensador);
  };
  d.columnas = [](const Grilla&) {
    QList<QPair<int, int>> columnas;
    // Each grid column keeps its number, so grid column 0 is not printed, column 1 goes to A and
    // column 31 to AE.
    for (int c = 1; c <= kUltimaColumnaMed; ++c) columnas.append({c, c});
    return columnas;
  };
  return d;
}

}  // namespace exportar
