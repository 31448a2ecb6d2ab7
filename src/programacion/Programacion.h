#pragma once
// The programming of needs from consumption history, without its window:
// the twelve months of a period, the grid's generation from the saved
// quarterly orders (CPT, and a programme's CPP), the average and total
// consumption, the increment that turns a total into a programmed quantity,
// the save of a programming, and the statement of the saved programming's
// report.
//
// The grid routines work on the programming grid's columns (kCol* below),
// data rows 1 to the last; every cell is a text. The routines that read or
// write the database run on the connection the caller holds open; a failing
// statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

class Grilla;
class ModeloGrilla;
class QComboBox;

namespace programacion {

// ---- The programming grid's columns ------------------------------------------------------

inline constexpr int kColumnasProgramacion = 25;
inline constexpr int kColSelId = 0;
inline constexpr int kColCodigo = 1;
inline constexpr int kColSuministro = 2;
inline constexpr int kColForma = 3;
inline constexpr int kColConcentracion = 4;
inline constexpr int kColCosto = 5;
inline constexpr int kColMes1 = 6;  // to kColMes1 + 11
inline constexpr int kColCpm = 18;
inline constexpr int kColTotal = 19;
inline constexpr int kColIncremento = 20;
inline constexpr int kColPorcentaje = 21;
inline constexpr int kColProgramado = 22;
inline constexpr int kColCostoProgramado = 23;
inline constexpr int kColObservacion = 24;

// The longest observation a line keeps.
inline constexpr int kLargoObservacion = 250;

// ---- Periods and sources ------------------------------------------------------------------

// The twelve periods, by list position: "enero - diciembre", then each
// period starting one month earlier in the year before.
const QStringList& Periodos();

// Where the consumption of one month of a period lies: the report year, the
// quarter (1 to 4) and the month of the quarter (1 to 3).
struct MesReporte {
  int anio = 0;
  int trimestre = 0;
  int mesTrimestre = 0;
};
// Month `mes` (1 = "Mes 1" … 12) of the period at list position `periodo`
// (0 to 11) for the chosen year: position 0 is January to December of the
// year; position k starts with calendar month 13 − k of the year before.
MesReporte MesDelPeriodo(int periodo, int anio, int mes);

// The source codes of the generation: the source combo's position + 1.
enum FuenteConsumo { kFuenteS = 1, kFuenteP = 2, kFuenteV = 3, kFuenteTodas = 4 };

// ---- Class entries --------------------------------------------------------------------------

// What an entry of a class combo (CargarClasificacionesCombo) stands for:
// a classification when it comes before the separator, a monitoring group
// after it (a combo without separator holds groups only); the separator,
// the empty entry and no entry stand for no class. The place decides, not
// the key: a 100th classification stays a classification.
enum class TipoClase { Ninguna, Clasificacion, Monitoreo };
TipoClase TipoEntradaClase(const QComboBox& combo);
// Leaves marked (SelCla 1) exactly the supplies of the classification or
// monitoring group `dato`, in one transaction: on a failure no mark
// changed. Nothing for TipoClase::Ninguna.
void MarcarClase(TipoClase tipo, long long dato);

// "ORDER BY" the supplies of the selection under `alias`: kind, then
// name, form and concentration in Spanish order.
QString OrdenSeleccion(const QString& alias);

// ---- Generation ------------------------------------------------------------------------------

// The active supplies of the selection (only the marked ones when
// `conClase`) into columns 0 to 4, ordered by kind, name, form and
// concentration; "No hay suministros seleccionados." when there is none.
void CargarListaSuministros(Grilla& grilla, bool conClase);
// "Costo/Pro." of every data row: the average of the distinct costs of the
// lots in the supply's ledger rows, two decimals; "0.00" without any.
void CargarCostoPromedio(ModeloGrilla& filas);
// One month column (kColMes1 to kColMes1 + 11) of every data row: column
// C`mesTrimestre` of the supply's line in the saved quarterly order of that
// year and quarter for `fuente` (with source P and `programa` above 0 that
// programme's order); "0" when the quarter has no saved order or the supply
// no line in it.
void CargarConsumoMensual(ModeloGrilla& filas, const MesReporte& mes, int fuente, int programa, int columna);
// The average monthly consumption of twelve months: their sum over the
// number of months above 0, raised to the next whole number (after the
// average is taken to 15 significant digits); 0 when no month is above 0.
long long ConsumoPromedio(const std::array<double, 12>& meses);
// "CPM" of every data row from its twelve months, and "Total" = CPM × 12.
void CalcularConsumoPromedio(ModeloGrilla& filas);
void CalcularConsumoTotal(ModeloGrilla& filas);

// ---- Increment --------------------------------------------------------------------------------

// A whole number nearest to `valor`, a half to the even one (2.5 → 2,
// 3.5 → 4).
long long RedondearPar(double valor);
// The increment of a total by a percentage, in 64 bits: half-even of
// total × porcentaje / 100.
long long IncrementoDe(double total, double porcentaje);
// Writes the increment chosen on row `fila`: `texto` the chosen entry
// ("15 %"), `porcentaje` its number. An empty text clears the row (the
// percentage "0", programmed, cost and observation empty). The Código
// cell's colour is the window's.
void AplicarIncremento(ModeloGrilla& filas, int fila, const QString& texto, int porcentaje);
// Data rows whose "Programado" reads above 0.
int ContarSuministrosProgramados(const ModeloGrilla& filas);

// ---- Save ---------------------------------------------------------------------------------------

struct CabeceraProgramacion {
  long long numero = 0;   // PgsId, taken at "&Nuevo"
  int fuente = 0;         // FinId; 0 for all sources
  int programa = 0;       // PrgId; 0 but with source P
  QString periodo;        // "enero - diciembre, 2024"
  QString programados;    // the "n/m" box
  QString clasificacion;  // the class combo's text, "" for none
  QDate fecha;            // the day of the save
};

// The highest saved programming number + 1 (1 for none).
long long SiguienteNumeroProgramacion();
// Whether the header is saved as "Solo consumos": its programmed box begins
// with "0/".
bool EsSoloConsumos(const QString& programados);
// Writes the header, the lines (every row with increment 0 and observation
// "0" for a consumption-only programming, else only the rows whose
// "Programado" is above 0, in grid order) and the facility's last-use
// stamp, in one transaction: all of it or nothing. A number already saved
// is refused by the table's key and nothing is written.
void GuardarProgramacion(const CabeceraProgramacion& cabecera, const ModeloGrilla& filas);

// ---- Report ---------------------------------------------------------------------------------------

// The search columns of the report, in the combo's order (item data 1 to 5).
const QStringList& ColumnasBusquedaReporte();
enum class BusquedaReporte { Ninguna, Codigo, Suministro, Esencial, NoEsencial, Costo };

// The typed texts of a search: the one box, or the three of name, form
// and concentration.
struct TextosBusquedaReporte {
  QString texto;
  QString nombre;
  QString forma;
  QString concentracion;
};
// The conditions of a search on the lines of a saved document joined with
// the selection as "b": the code by beginning; name, form and
// concentration each by beginning (the two "Esencial" searches also by
// kind); the cost column `columnaCosto` exactly, or by beginning with
// `costoPorPrefijo`. Every text bound and folded (CondicionBusqueda).
void AgregarBusquedaReporte(BusquedaReporte busqueda, const TextosBusquedaReporte& textos, const QString& columnaCosto,
                            bool costoPorPrefijo, QStringList& condiciones, QVariantList& valores);
// The conditions joined after a statement's WHERE, then its order: kind,
// name, form, concentration of the supply "b".
QString CondicionesYOrdenReporte(const QStringList& condiciones);

struct ConsultaReporte {
  QString sql;
  QVariantList valores;
};
// The 23 columns of the saved programming's lines, narrowed by the search:
// the code by beginning; name, form and concentration each by beginning
// (the two "Esencial" searches also by kind); the cost as shown (two
// decimals) exactly, or by beginning with `costoPorPrefijo`. "Programado"
// is Total + half-even(Total × % / 100), as the programming window
// computed it, and "Costo" that quantity times the average cost, two
// decimals.
ConsultaReporte ConsultaLineasProgramacion(long long id, BusquedaReporte busqueda, const QString& texto,
                                           const QString& nombre, const QString& forma, const QString& concentracion,
                                           bool costoPorPrefijo);

}  // namespace programacion
