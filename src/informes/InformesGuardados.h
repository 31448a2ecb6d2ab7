#pragma once
// The saved national reports as the viewer shows them: the monthly movement
// report (IMM), the monthly services report (REPES), the quarterly order
// (CPT), and the IMM and CPT seen from one financing source, one programme
// or all sources together with their values at the supply's present unit
// cost (IMM-F, CPT-F).
//
// Each window key of the viewer is one kind; a key's report grid takes the
// query's select list one to one, hidden columns (width 0) carrying the
// keys and the unit cost. The queries read the saved lines only (TblIMM,
// TblIMP, TblFOPO, TblCPT, TblCPP joined with the selection), by the saved
// report's key, bound; a search adds the conditions of the column chosen,
// built by the shared search routines. Everything runs on the connection
// the caller holds open; a failing statement throws ErrorBaseDatos.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>

#include "plataforma/Colores.h"

struct TextosBusqueda;
class Grilla;

namespace visor {

// The keys the main menu opens the viewer under.
inline const QString kClaveImm = QStringLiteral("DudRepImm");
inline const QString kClaveRps = QStringLiteral("DudRepRps");
inline const QString kClaveCpt = QStringLiteral("DudRepCpt");
inline const QString kClaveImf = QStringLiteral("DudRepImf");
inline const QString kClaveCpf = QStringLiteral("DudRepCpf");

enum class Clase {
  Ninguna,  // "DudRepImf" or "DudRepCpf" before a source is chosen, any other key
  Imm,
  Rps,
  Cpt,
  Imf,  // "DudRepIms", "DudRepImp", "DudRepImv", "DudRepImo"
  Cpf,  // "DudRepCps", "DudRepCpp", "DudRepCpv", "DudRepCpo"
};

Clase ClaseDeClave(const QString& clave);
// The source of a per-source key: 1 S, 2 P (one programme), 3 V, 0 all
// sources; -1 for every other key.
int FuenteDeClave(const QString& clave);
// The per-source key of the item chosen in the "Fuentes" menu (1 to 3 the
// sources, 4 "TODAS") under "DudRepImf" or "DudRepCpf"; "" for any other
// item or key.
QString ClaveDeFuente(const QString& claveVentana, int item);
// Back from a per-source key to the key that asks for the source.
QString ClaveSinFuente(const QString& clave);

// The statement of the report on show, with its bound values: printing
// exports exactly these rows.
struct ConsultaInforme {
  QString sql;
  QVariantList valores;
};

// Number of columns of the key's report grid (0 for Ninguna).
int ColumnasReporte(Clase clase);
// Titles and widths of the key's report grid, the valued columns hidden.
void PrepararReporte(Grilla& grilla, Clase clase);
// The key's statement for the saved report `id`, narrowed by the search
// when one is given.
ConsultaInforme ConstruirConsulta(const QString& clave, long long id, const TextosBusqueda* busqueda);
// Runs the key's statement into the grid and applies what follows it: the
// IMM's and CPT's row colours, the REPES's row numbers, its costs and its
// totals row. When nothing is found the kind's message is shown (the search
// message after a search). Returns the statement run.
ConsultaInforme ConsultarReporte(Grilla& grilla, const QString& clave, long long id, const TextosBusqueda* busqueda);

// The message of a saved report without lines, by key.
QString MensajeSinLineas(const QString& clave);

// The search columns of the kind, in the order of the column choice.
QStringList ColumnasBusqueda(Clase clase);
// The classification kind a search column searches by: 1 supplies, 2
// services, 0 none.
int TipoClasificacionColumna(const QString& columna);

// ---- Header rows ----------------------------------------------------------------------------

using FilasCabecera = QList<QPair<QString, QString>>;

FilasCabecera CabeceraImm(const QString& mes);
// The two counts start at "0"; ContarServicios gives them after the query.
FilasCabecera CabeceraRps(const QString& mes);
FilasCabecera CabeceraCpt(int trimestre, const QString& nombre, const QString& maximo, const QString& minimo,
                          int gestion);
FilasCabecera CabeceraImf(const QString& mes, const QString& fuente);
FilasCabecera CabeceraCpf(int trimestre, const QString& nombre, const QString& fuente, const QString& maximo,
                          const QString& minimo, int gestion);
// Writes the rows into the two-column header grid: the first into its row,
// the others each into a row appended.
void EscribirCabecera(Grilla& cabecera, const FilasCabecera& filas);
// The REPES counts on the service rows of the grid (before its totals row):
// the number of services (header row 1) and of attentions (row 2).
QPair<QString, QString> ContarServicios(const Grilla& reporte);

// The quarter's first and last day in the working year, "dd/mm/yyyy"; both
// empty outside 1 to 4.
QPair<QString, QString> PeriodoTrimestre(int trimestre, int gestion);
// The quarter's three months (zeros outside 1 to 4).
std::array<int, 3> MesesTrimestre(int trimestre);

// ---- Valued view --------------------------------------------------------------------------------

// The valued columns of the kind (the unit cost excluded) and the column of
// the unit cost.
QList<int> ColumnasValor(Clase clase);
inline constexpr int kColumnaCosto = 4;
inline constexpr int kAnchoCosto = 1000;
inline constexpr int kAnchoValor = 1300;
// The totals look of the reports: white bold text on blue.
inline constexpr ColorVb kAzulTotales = 0xC07000;
// Appends the totals row: each listed column the formatted sum of its data
// rows ("0,0.00" above 999, else "0.00").
void AgregarTotales(Grilla& grilla, const QList<int>& columnas);
// The REPES rows whose unit cost reads 0: "0" as unit cost, the supplies'
// cost as total.
void CompletarCostosServicios(Grilla& grilla);
// The REPES totals row: the number of services plain, the total cost
// formatted.
void TotalizarServicios(Grilla& grilla);

// ---- Drill-down ---------------------------------------------------------------------------------

// What the viewer keeps of the report on show for its drill-downs.
struct ContextoInforme {
  int mes = 0;                 // IMM, REPES, IMM-F
  std::array<int, 3> meses{};  // CPT, CPT-F
  int fuente = 0;              // IMM-F, CPT-F
  int programa = 0;            // IMM-F, CPT-F
};

// The list of documents behind one cell, and what it is handed.
struct DestinoCelda {
  bool abrir = false;
  QString lista;          // ListaReferencia
  long long id = 0;       // IdRegistro
  int fuente = 0;         // IdFinanciamiento
  int programa = 0;       // IdPrograma
  int mes = 0;            // MesParametro
  QString codigo;         // TextosReporte(0)
  QString descripcion;    // TextosReporte(1)
  QString mesTexto;       // TextosReporte(2), services only
  bool conFuente = true;  // the services list takes no source or programme
};

// The drill-down of the cell (fila, columna) of the key's grid: only a data
// row holding its key and a drill-down column whose value is above zero
// opens a list; the totals row never does.
DestinoCelda DestinoDeCelda(const QString& clave, const Grilla& grilla, int fila, int columna,
                            const ContextoInforme& contexto);

// ---- Grid aids ----------------------------------------------------------------------------------

// The tooltip of the report grid at (fila, columna) for the key: over a data
// row the supply it describes, elsewhere the column's meaning.
QString AyudaReporte(const QString& clave, const Grilla& grilla, int fila, int columna);
// The popup lines of the report grid by key (colour legend and double-click
// columns), from line 3 on; lines 0 and 1 are the counts.
std::map<int, QString> LeyendaMenuReporte(const QString& clave);

}  // namespace visor
