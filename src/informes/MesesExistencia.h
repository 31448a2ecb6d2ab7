#pragma once
// The months of stock available (MED) of every active selected supply that
// has ledger rows: its balance, its consumption in each of the last 1 to 24
// months, the average monthly consumption (CPM) over the months that had
// consumption, and balance / CPM. The consumption is read from the saved
// national reports, not from the ledger: the months of the working year up
// to the latest saved IMM from the IMM (or the programme's IMP), the months
// before January from the quarterly orders (CPT, or the programme's CPP) of
// the two previous years.
//
// The months are read by a few set-based statements (one per report kind),
// not one per cell. Everything runs on the shared connection the caller
// holds open; every value is bound.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace informes {

// The grid's columns: key, code, name, form, concentration, balance, the 24
// month columns (the latest month in the last of them), CPM, MED.
namespace med {
inline constexpr int kSelId = 0, kCodigo = 1, kSaldo = 5, kPrimerMes = 6, kUltimoMes = 29, kCpm = 30, kMed = 31,
                     kColumnas = 32, kMeses = 24;
}

struct OpcionesMed {
  int fuente = 0;               // 0 every source ("TODAS"), 1 S, 2 P, 3 V
  int programa = 0;             // the programme chosen; 0 none or "TODOS"
  bool todosProgramas = false;  // "TODOS" chosen
  bool saldoGeneral = true;     // "General": the ledger balance of every source
  int meses = 1;                // the months shown, 1 to 24
  bool clasificados = false;    // only the supplies marked by the classification
  QDate corte;                  // the ledger balance's last day
  int anio = 0;                 // the working year
};

struct FilaMed {
  long long selId = 0;
  QString codigo, nombre, forma, concentracion;
  QString saldo;
  // Grid columns 6 to 29 (index 0 the oldest); empty where nothing is read.
  std::array<QString, med::kMeses> meses;
  QString cpm, med;
};

// The month number of the working year's latest saved IMM (the highest
// IMMId of the year); 0 when none.
int LeerMesUltimoImm(int anio);

// The rows of the report for the options and the latest IMM month.
QList<FilaMed> GenerarMesesExistencia(const OpcionesMed& opciones, int mesUltimoImm);

// The grid index (0 = column 6) of month `mes` (1 to 12) of the working
// year, and of the month `j` places before its January.
int IndiceMesAnio(int mes, int mesUltimoImm);
int IndiceMesAnterior(int j, int mesUltimoImm);

// The CPM over the last `n` month texts (the latest last): the average of
// the months above 0, rounded to a whole number (halves away from zero);
// "0" when none.
QString CalcularCpm(const std::array<QString, med::kMeses>& meses, int n);
// The MED: "0" when balance and CPM are both "0", "0.0" when only the
// balance is, "00" when only the CPM is, else balance / CPM with one
// decimal (halves away from zero).
QString CalcularMed(const QString& saldo, const QString& cpm);

}  // namespace informes
