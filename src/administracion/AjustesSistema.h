#pragma once
// The data side of the configuration window's settings and age ranges
// (FrmAdmHerCon): the five facility settings AdmCt1 to AdmCt5 and the rows
// of TblCobertura. Every routine runs on the shared connection its caller
// holds open and throws ErrorBaseDatos when a statement fails.

#include <QString>
#include <array>

// ---- The five settings ------------------------------------------------------------------------

// The choices of the five settings combos, in column order (AdmCt1 … AdmCt5):
// the list index chosen, -1 when the combo shows no choice.
using EleccionAjustes = std::array<int, 5>;

// Writes the settings of the facility's row. Readers take 1 as on and 0 as
// off, so only 0 and 1 are written: a combo showing no choice (or any other
// index) keeps the value stored for its setting.
void GuardarConfiguraciones(const EleccionAjustes& elegidos);

// ---- Age ranges ---------------------------------------------------------------------------------

inline constexpr int kEdadMaxima = 120;
inline constexpr int kRangosMaximos = 3;

// One row of TblCobertura: the source, the programme (0 outside source P),
// the ranges in use (1 to 3) and the first and last age of each range; the
// ranges not in use are 0 and 0.
struct Cobertura {
  int fuente = 0;
  int programa = 0;
  int rangos = 0;
  std::array<int, kRangosMaximos> desde{};
  std::array<int, kRangosMaximos> hasta{};
};

// The first range (1-based) in use whose last age is below its first age; 0
// when every range in use is right.
int RangoInvertido(const Cobertura& cobertura);

// True when TblCobertura holds a row of that source and programme (read from
// the table, so that rows the grid does not list count too).
bool ExisteCobertura(int fuente, int programa);
// Appends the row; the unused ranges are stored as 0 and 0.
void GuardarCobertura(const Cobertura& cobertura);
// Removes the rows of that source and programme.
void EliminarCobertura(int fuente, int programa);

// The grid's query: FinId, PrgId, source name, programme acronym, ranges in
// use and the six ages, by source and programme.
QString ConsultaCoberturas();
