#pragma once
// The quarterly consolidated order (CPT) computed from the saved monthly
// movement reports of a quarter: the gate that says which quarter may be
// generated now, and the steps that fill the order's three grids (supplies,
// programmes, programme lines) and colour the supply rows by months of stock.
//
// The gate and the loading steps run on the shared connection that the
// caller holds open; the computing steps only read and write the grids.
// Nothing here writes to the database. A failing statement throws
// ErrorBaseDatos. Every cell is a text; a figure is read as the number the
// text begins with and written as the plain text of the number, a zero
// always as "0".

#include <QString>
#include <QStringList>

class Grilla;

// ---- Columns of the order grid VfxCpt -------------------------------------------------------

namespace columnas_cpt {
constexpr int kId = 0;
constexpr int kCodigo = 1;
constexpr int kSfpS = 5;  // closing balance of the period S, P, V, T: 5 to 8
constexpr int kSfpT = 8;
constexpr int kCs1 = 9;  // consumption of S in the three months: 9 to 11
constexpr int kCpmS = 12;
constexpr int kCp1 = 13;  // consumption of P: 13 to 15
constexpr int kCpmP = 16;
constexpr int kCv1 = 17;  // consumption of V: 17 to 19
constexpr int kCpmV = 20;
constexpr int kCpmT = 21;
constexpr int kMed = 22;
constexpr int kCmS = 23;  // maximum quantity S, P, V, T: 23 to 26
constexpr int kCmT = 26;
constexpr int kCsS = 27;  // quantity to order S, P, V, T: 27 to 30
constexpr int kCsT = 30;
constexpr int kTotal = 31;
// The 26 figure cells (5 to 30) of a supply without any figure, joined.
inline const QString kFilaSinCifras = QString(26, QLatin1Char('0'));
}  // namespace columnas_cpt

// Programme grid VfxPrg: 0 the CPP key given at generation, 1 PrgId.
// Programme-line grid VfxCpp: 0 CPP key, 1 SelId, 2 SFP, 3 to 5 the three
// consumptions, 6 CPM, 7 MED, 8 CM (the PrgId while the lines are loaded).
namespace columnas_cpp {
constexpr int kCppId = 0;
constexpr int kSelId = 1;
constexpr int kSfp = 2;
constexpr int kCp1 = 3;
constexpr int kCpm = 6;
constexpr int kMed = 7;
constexpr int kCmp = 8;
constexpr int kTotal = 9;
}  // namespace columnas_cpp

// ---- Quarter gate -----------------------------------------------------------------------------

// CPTNro of the working year's latest saved order (highest CPTId); 0 without one.
int ObtenerUltimoNumeroCpt();
// The first of the months 3, 6, 9, 12 with a saved monthly report in the
// working year; 0 when none has one.
int ObtenerPrimerMesTrimestralImm();
// Whether the working year has a saved monthly report of the month.
bool ExisteImmMes(int mes);

// What the gate decided for a quarter: whether the generation may run and,
// when not, the warning to show (empty when the refusal is silent: every
// quarter after the fourth's order was saved).
struct DecisionTrimestreCpt {
  bool permitido = false;
  QString mensaje;
};
DecisionTrimestreCpt ValidarTrimestreCpt(int trimestre);

// The months of a quarter (1 to 4): 3q − 2, 3q − 1, 3q.
struct MesesTrimestre {
  int m1 = 0, m2 = 0, m3 = 0;
};
MesesTrimestre MesesDeTrimestre(int trimestre);

// ---- Rounding and texts of the figures ----------------------------------------------------------

// A figure as the grids write it: "12", "-3", "2.5"; zero is "0".
QString TextoCifra(double valor);
// The smallest whole number not less than the sum of the months with
// consumption divided by how many they are (0 when none has any).
long long ConsumoPromedio(double mes1, double mes2, double mes3);
// Months of stock from the texts of the balance and the average: "0" (both
// "0"), "0.0" (no stock), "00" (no consumption) or the quotient with one
// decimal, halves away from zero.
QString MesesExistencia(const QString& saldo, const QString& promedio);
// The smallest whole number not less than average × maximum level (months,
// as the text of TxtMax): the product is taken exactly for a level written
// with up to six decimals.
long long CantidadMaxima(double promedio, double nivelMaximo);

// ---- Generation --------------------------------------------------------------------------------

// The steps of "&Generar" over the window's three grids, laid out with their
// header row. The quarter's months are kept for the drill-down.
class GeneradorCpt {
 public:
  GeneradorCpt(Grilla& cpt, Grilla& prg, Grilla& cpp) : vfxCpt_(cpt), vfxPrg_(prg), vfxCpp_(cpp) {}

  int Mes1 = 0, Mes2 = 0, Mes3 = 0;
  // The CPP key counter: the highest stored CPPId, then one more per programme.
  long long ContadorCpp = 0;

  void FijarTrimestre(int trimestre);

  // Loading steps (shared connection open).
  void CargarSuministrosCpt();
  void CargarProgramasCpt();
  void ObtenerUltimoIdCpp();
  void NumerarProgramasCpp();
  void CargarSaldoFinalPeriodo(int mes, int gestion);
  void CargarConsumoMes(int mes, int gestion, int posicion);
  void CargarSaldoFinalPrograma(int mes, int gestion);
  void CargarConsumoMesPrograma(int mes, int gestion, int posicion);
  // Computing steps (no connection needed). The maximum level is the text of TxtMax.
  void CalcularConsumoPromedio();
  void CalcularConsumoPromedioPrograma();
  void CalcularMesesExistencia();
  void CalcularMesesExistenciaPrograma();
  void CalcularCantidadMaxima(const QString& nivelMaximo);
  void CalcularCantidadMaximaPrograma(const QString& nivelMaximo);
  void CalcularCantidadSolicitar();

  // Every step in order (steps 1 to 12 of the generation, without the
  // progress window), for callers that need no pauses between them.
  void GenerarTodo(int trimestre, int gestion, const QString& nivelMaximo);

 private:
  Grilla& vfxCpt_;
  Grilla& vfxPrg_;
  Grilla& vfxCpp_;
};

// Whether a supply row of the order has no figure at all (its 26 figure
// cells each read exactly "0").
bool FilaCptSinCifras(const Grilla& cpt, int fila);
