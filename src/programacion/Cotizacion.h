#pragma once
// The quotation request without its window: the two supply lists of
// "&Generar", the figures of one supply (the CPM saved in the last four
// quarterly orders, the CPM over the last 6 to 36 months, and for each the
// months of stock its balance covers and the quantity to request), the
// unit cost of a line, the count of requested supplies and the save of a
// request.
//
// Everything runs on the connection the caller holds open; a failing
// statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>
#include <array>

#include "programacion/Programacion.h"

class Grilla;
class ModeloGrilla;

namespace programacion {

// ---- The request grid's columns ------------------------------------------------------------

inline constexpr int kColumnasCotizacion = 8;
inline constexpr int kColCotSelId = 0;
inline constexpr int kColCotCodigo = 1;
inline constexpr int kColCotSuministro = 2;
inline constexpr int kColCantidad = 5;
inline constexpr int kColUnitario = 6;
inline constexpr int kColCotTotal = 7;

// The longest quantity a line takes (digits).
inline constexpr int kLargoCantidad = 7;

// ---- Supply lists ------------------------------------------------------------------------------

// Every supply with a line in a saved quarterly order of source S or V
// (`fuente` 1 or 3), or in a saved order of programme `programa` (`fuente`
// 2), active or not, each once, by kind, name, form and concentration;
// only the marked ones with `conClase`. "No hay suministros registrados en
// algún (CPT)." when there is none.
void CargarListaCpt(Grilla& grilla, int fuente, int programa, bool conClase);
// The active supplies of the selection, in the same order; "No hay
// suministros seleccionados." when there is none.
void CargarListaSeleccion(Grilla& grilla, bool conClase);

// ---- Figures of a supply --------------------------------------------------------------------------

// One row of the data grid: "-" in every cell when its data do not exist.
struct FilaFiguras {
  QString etiqueta = QStringLiteral("-");
  QString cpm = QStringLiteral("-");
  QString med = QStringLiteral("-");
  QString cantidad = QStringLiteral("-");
};
// Rows 1 to 9 of the data grid: the four newest saved orders of the
// supply in the source (CPM as saved), then the history of 6, 12, 18, 24
// and 36 months.
using FigurasSuministro = std::array<FilaFiguras, 9>;

// The months of consumption counted back from the last month of the newest
// saved order that holds the supply (entry 1), entries 1 to 36 filled; and
// how many orders were read (at most 12). A quarter whose order lacks the
// supply is skipped, not counted as zero.
struct ConsumoMensual {
  std::array<long long, 49> meses{};
  int reportes = 0;
};
ConsumoMensual CargarConsumoHistorico(int suministro, int fuente, int programa);
// The CPM of months 1 to `meses`: their sum over the months above 0 ("0"
// format, halves away from zero); "0" when the sum or the count is 0.
QString ConsumoHistorico(const ConsumoMensual& consumo, int meses);
// MED and the quantity to request for balance `saldo`, CPM `cpm` and the
// maximum months `maximo`: MED "0.0" when either is 0, else saldo / cpm
// with one decimal; the quantity "0" when both are 0, else maximo × cpm −
// saldo, whole, negative kept.
struct MedCantidad {
  QString med;
  QString cantidad;
};
MedCantidad CalcularCantidadSolicitar(double saldo, double cpm, double maximo);
// The figures of the supply in the source (with source P the programme's
// orders), for the balance text `saldo` and the maximum months text
// `maximo`.
FigurasSuministro CargarFigurasSuministro(int suministro, int fuente, int programa, const QString& saldo,
                                          const QString& maximo);

// The unit cost of a line: the reference cost when it reads other than 0,
// else the lots' average cost.
QString CostoUnitarioSolicitud(const QString& referencia, const QString& promedio);

// ---- Save ---------------------------------------------------------------------------------------

// Data rows whose quantity (column 5) reads above 0.
int ContarSuministrosSolicitados(const ModeloGrilla& filas);

struct CabeceraCotizacion {
  long long numero = 0;   // CotId, taken at "&Nuevo"
  int fuente = 0;         // 1 S, 2 P, 3 V, fixed by "&Generar"
  int programa = 0;       // stored only with source P
  QString tipo;           // "Trimestral", "Emergencia"
  QString lista;          // "Lista (CPT)", "Lista Selección"
  QString solicitados;    // "12/40"
  QString clasificacion;  // the class combo's text, "" for none
  QDate fecha;            // the day of the save
};

// The highest saved request number + 1 (1 for none).
long long SiguienteNumeroCotizacion();
// The header, the lines of the rows whose quantity reads above 0 (in grid
// order, quantity and unit cost as the grid holds them) and the facility's
// last-use stamp, in one transaction: all of it or nothing. A number
// already saved is refused by the table's key.
void GuardarCotizacion(const CabeceraCotizacion& cabecera, const ModeloGrilla& filas);

// ---- Report -----------------------------------------------------------------------------------------

// The search columns of the request's report, in the combo's order (item
// data 1 to 5).
const QStringList& ColumnasBusquedaCotizacion();
// The 7 columns of the saved request's lines (code, name, form,
// concentration, quantity, the unit cost as stored, quantity × cost with
// two decimals), narrowed by the search; "Costo Unitario" compares the
// stored text, exactly or by beginning.
ConsultaReporte ConsultaLineasCotizacion(long long id, BusquedaReporte busqueda, const TextosBusquedaReporte& textos,
                                         bool costoPorPrefijo);

}  // namespace programacion
