#pragma once
// The data side of the monthly movement report (IMM): which month of the
// working year may be generated, and the generation itself, step by step,
// into the report window's three grids (the report, the programmes with the
// keys of their per-programme reports, and the per-programme lines). The
// generation reads the stock ledger and the saved reports and writes nothing
// to the database.
//
// Every cell is a text: a value read from the database is its plain number
// text, a value computed on the grid reads the leading number of each
// operand cell (an empty cell counts 0) and writes the plain text of the
// result; a zero is always "0".
//
// The routines that read run on the shared connection that the caller holds
// open; a failing statement throws ErrorBaseDatos. The figures are read with
// one grouped query per step over the whole report (not one per supply), so
// that a large facility's month is generated at once.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Grilla;
class ModeloGrilla;

namespace imm {

// Columns of the report grid VfxImm.
enum ColumnaImm : int {
  kSelId = 0,
  kCodigo = 1,
  kSuministro = 2,
  kForma = 3,
  kConcentracion = 4,
  kSimS = 5,
  kSimP = 6,
  kSimV = 7,
  kSimT = 8,
  kRmS = 9,
  kRmT = 12,
  kCmS = 13,
  kCmT = 16,
  kApS = 17,
  kAnS = 20,
  kSfmS = 23,
  kSfmP = 24,
  kSfmV = 25,
  kSfmT = 26,
  kSdoKar = 27,
};
constexpr int kColumnasImm = 28;

// Columns of the per-programme grid VfxImp.
enum ColumnaImp : int {
  kImpId = 0,
  kImpSelId = 1,
  kImpSM = 2,
  kImpRM = 3,
  kImpCM = 4,
  kImpAP = 5,
  kImpAN = 6,
  kImpSdo = 7,
  kSumSdo = 8,
  kDif = 9,
};
constexpr int kColumnasImp = 10;
constexpr int kColumnasPrg = 2;

// The marks of the working columns: a later row of its supply ("SumSdo"),
// a row the save leaves out ("Dif").
inline const QString kMarcaFila = QStringLiteral("X");

// Titles and widths (twips) of the three grids as the window lays them out.
QStringList TitulosImm();
QList<int> AnchosImm();
QStringList TitulosPrg();
QList<int> AnchosPrg();
QStringList TitulosImp();
QList<int> AnchosImp();
// Each grid emptied and titled: its title row alone.
void PrepararGrillasImm(Grilla& imm, Grilla& prg, Grilla& imp);

// Leading number of a cell's text ("." decimal point; empty or non-numeric
// reads 0), and the plain text of a number (no separators, no decimals for a
// whole number, "0" for zero).
double ValorCelda(const ModeloGrilla& filas, int fila, int columna);
double ValorCelda(const Grilla& grilla, int fila, int columna);
QString TextoNumero(double valor);

// ---- The month gate ----------------------------------------------------------------

// "IMM": the month of the working year's report saved last (highest IMMId);
// "MOV": the month of the working year's earliest ledger date; "GES": as
// "IMM" for the year before. 0 when there is none (or another key).
int ObtenerMesReferencia(const QString& clave);
// Whether the ledger has a row dated in that month of the working year.
bool ExisteMovimientoMes(int mes);

// What the gate decided for the chosen month: generate, or the warning.
struct PuertaMesImm {
  bool generar = false;
  QString aviso;
};
// The gate, in its order: after a saved report only the next month (a
// year whose December is saved is complete); else the month of the first
// movement; else January when the year before ended with its December.
PuertaMesImm ValidarMesImm(int mes);

// ---- The generation ----------------------------------------------------------------

// One generation of month `mes` of the working year into the three grids,
// which the caller has emptied and titled (PrepararGrillasImm). Each step is
// public so that it can be run and checked on its own; Generar runs them
// all in order.
class GeneracionImm {
 public:
  GeneracionImm(Grilla& imm, Grilla& prg, Grilla& imp, int mes);

  // The twelve phases of the progress display: `fase` (1 to 11) is called
  // before each phase's work. Runs every step up to the red zero rows.
  void Generar(const std::function<void(int fase)>& fase = {});

  // The counts "moved/selected" of medicines, supplies and reagents.
  QString TextoMedicamentos, TextoInsumos, TextoReactivos;

  void CargarSuministrosImm();
  void CargarProgramasImm();
  void ObtenerUltimoIdImp();
  void AsignarIdsImp();
  void CargarSaldoInicialMes(int mes, int anio);
  void CargarMovimientosFuente(int mes, int anio, int fuente);
  // "MED", "INS" or "REA": active selections of the kind with ledger rows.
  int ContarSuministrosMovidos(const QString& tipo);
  void CargarContadores();
  void CargarMovimientosPrograma(int mes, int anio);
  void CargarSaldoKardex(int mes);
  bool ExisteInformePrograma();
  void CargarSaldoInicialPrograma(int mes, int anio);
  void CopiarSaldoInicialPrograma();
  void CargarSaldosPrograma();
  void CalcularSaldoFinalPrograma();
  void SumarSaldosPrograma();
  void CalcularDiferenciaPrograma();
  void AjustarSaldoInicialPrograma();
  void ReasignarSaldoSinPrograma();

  // The key counter of the per-programme reports.
  long long ContadorImp() const { return contadorImp_; }

 private:
  Grilla& imm_;
  Grilla& prg_;
  Grilla& imp_;
  int mes_;
  long long contadorImp_ = 0;
  // Report row of each supply key.
  QHash<long long, int> filaSuministro_;
};

// Totals and closing balances of every report row (S, P, V and T); the save
// runs it again after correcting a difference with the ledger.
void CalcularTotalesImm(ModeloGrilla& imm);

}  // namespace imm
