#pragma once
// The stock reports of "Almacenamiento > Reportes" as data: the 22 window
// keys of FrmAlmRe1, what "&Nuevo" asks first for each, the report family
// that serves each key (and cost kind or variant), and per key the grid
// menu's legend, the double-click drill-down and the print.
//
// A report family is a set of plain functions (FamiliaReporte): the search
// columns it offers, what its start prepares, the grid's titles and widths,
// the statement (SQL text and bound values) of its first load and of a
// search, the texts of an empty result, and what it does to the filled grid
// (colours, per-row figures, the totals row). The window holds the state
// (EstadoReporteAlmacen) and the controls, and runs the family's functions
// inside the unit of work of each "&Nuevo" and search; tests call them with
// a state and a search of their own, without the window.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <functional>

#include "datos/CargaPorPartes.h"

class Grilla;

namespace almacen {

// ---- What the families read ---------------------------------------------------------------------

// The report on show, as the window holds it: set by "&Nuevo" and kept until
// the next one (searches and prints re-run the same report).
struct EstadoReporteAlmacen {
  QString clave;  // the window key ("AlmRepIni", "AlmRepGmoEnt", …)
  // The financing source chosen at "&Nuevo": 1, 2, 3 the FinId; 4 all
  // sources ("TODAS"); 0 when the key asks none.
  int fuente = 0;
  // The cost kind ("Lote", "Promedio", "Valorizado", "Venta") or the variant
  // ("Lista", "Entradas", "Positivos", "Negativos") chosen at "&Nuevo"; ""
  // for the keys that ask neither.
  QString opcion;
  // The working year, taken at "&Nuevo".
  int gestion = 0;
  // The date pickers as they stand: the window copies DtpIni and DtpFin here
  // before every routine, and shows them again after the start (which may
  // set them).
  QDate inicio;
  QDate fin;
  // The stock-only switch ("Sin Cantidad (0)") and the valued-view switch
  // ("Valorizado"): turned on by those column choices, off by a start that
  // says so.
  bool soloConSaldo = false;
  bool vistaValorizada = false;
  // A date of the family's own, dd/MM/yyyy (the initial inventory's date;
  // the physical inventory's date); "" when there is none.
  QString fechaPropia;
};

// The search row when a search runs.
struct BusquedaReporte {
  QString columna;                // the text of CboCol
  QString texto;                  // TxtBus
  std::array<QString, 3> textos;  // TxtBu1, TxtBu2, TxtBu3
  // CboBus: the chosen entry's item data (invalid when none is chosen) and
  // text.
  QVariant dato;
  QString textoLista;
  // ChkBus ticked: quantities, costs and balances match by their beginning;
  // cleared, whole.
  bool prefijo = false;
};

// One composed statement: the SQL text and its bound values in order. The
// window keeps the last one for printing.
struct ConsultaReporte {
  QString sql;
  QVariantList valores;
};

// One statement run once per set of bound values, its rows in that order;
// `resto` (when its statement is not empty) reads the parts left in one
// statement (CargaPorPartes.h says when).
struct PartesReporte {
  QString sql;
  QList<QVariantList> valores;
  RestoPartes resto;
};

// The grid's titles and widths in twips (one per column, 0 hides it).
struct DisenoGrillaReporte {
  QStringList titulos;
  QList<int> anchos;
};

// ---- A report family ----------------------------------------------------------------------------

// Every function runs on the shared connection that the window opened for
// the unit of work (none opens or closes one); a failing statement throws
// ErrorBaseDatos to the window. A function left empty does nothing.
struct FamiliaReporte {
  // The search columns offered in CboCol for the report (they may depend on
  // the chosen source), item data 1, 2, 3 … in this order, and the list
  // index the start selects.
  std::function<QStringList(const EstadoReporteAlmacen&)> columnas;
  int columnaInicial = 1;
  // The start's own preparation, before the first layout and load: the date
  // pickers, the switches, the family's date, rows it recomputes.
  std::function<void(EstadoReporteAlmacen&)> iniciar;
  // The layout: titles and widths (the grid is emptied by it).
  std::function<DisenoGrillaReporte(const EstadoReporteAlmacen&)> titular;
  // The statement: `busqueda` nullptr for the start's load (no search
  // condition), else the search row's condition added.
  std::function<ConsultaReporte(const EstadoReporteAlmacen&, const BusquedaReporte*)> consultar;
  // The same rows read in parts, for the grid only: one statement with its
  // sets of bound values, run one set after another (the period reports read
  // supply after supply in the report's order, so the first lines come
  // without the whole result sorted). `consultar` stays the report's
  // statement (the print runs it), and gives the same rows in the same order.
  // Empty: the grid reads `consultar`.
  std::function<PartesReporte(const EstadoReporteAlmacen&, const BusquedaReporte*)> partes;
  // What the information box says when nothing is found.
  QString mensajeVacio;          // on the start's load
  QString mensajeVacioBusqueda;  // on a search
  // The grid is loaded with the report loader (at most 21 columns; a Null
  // cell, such as a month without movement, stays empty).
  bool cargaReporte = false;
  // After the grid was filled, on the start's load and on every search: the
  // colours, the per-row figures, the totals row.
  std::function<void(Grilla&, EstadoReporteAlmacen&, const BusquedaReporte*)> completar;
  // A search column the family serves on the rows shown, with no layout and
  // no query (the balances recomputed per source): true when it served the
  // search.
  std::function<bool(Grilla&, const EstadoReporteAlmacen&, const BusquedaReporte&)> buscarEnGrilla;

  // A family still to come has no statement: the window tells the user the
  // report is not available and stays locked.
  bool Disponible() const { return bool(consultar) && bool(titular); }
};

// The family's layout on the grid (titles and widths; the grid emptied).
void TitularReporte(Grilla& grilla, const FamiliaReporte& familia, const EstadoReporteAlmacen& estado);
// The family's statement run into the grid, then its completion; returns the
// statement, which the window keeps for printing. `busqueda` nullptr: the
// start's load. On the connection the caller holds open.
ConsultaReporte LlenarReporte(Grilla& grilla, const FamiliaReporte& familia, EstadoReporteAlmacen& estado,
                              const BusquedaReporte* busqueda);

// The family of a key and its cost kind or variant (`opcion`); nullptr for a
// key, kind or variant outside the table.
const FamiliaReporte* FamiliaDeReporte(const QString& clave, const QString& opcion);

// ---- The 22 keys --------------------------------------------------------------------------------

// What "&Nuevo" asks before the start.
enum class PreguntaNuevo {
  Nada,
  Fuente,  // the sources menu MnuFue: three sources and "TODAS"
  Opcion,  // a fixed menu of cost kinds or variants
};

// One entry of a fixed menu: the OpcionMenu it leaves and the text shown in
// parentheses in the caption.
struct OpcionNuevo {
  QString opcion;
  QString leyenda;
};

struct ClaveReporteAlmacen {
  QString clave;
  QString titulo;  // the caption at load
  PreguntaNuevo pregunta = PreguntaNuevo::Nada;
  // PreguntaNuevo::Opcion: the menu of FrmOtrMnuFij and the entries the key
  // accepts, in the menu's order. Caption after a choice: `base` followed by
  // " (" leyenda ")".
  QString menu;
  QString base;
  QList<OpcionNuevo> opciones;
};

// The caption every key starts from.
inline const QString kTituloReportesAlmacen = QStringLiteral("Almacenamiento > Reportes");

// The 22 keys in the menu's order; nullptr for a key outside the table.
const QList<ClaveReporteAlmacen>& ClavesReporteAlmacen();
const ClaveReporteAlmacen* BuscarClaveReporte(const QString& clave);

// ---- The search columns ------------------------------------------------------------------------

// Which search fields a column of CboCol shows.
enum class ControlColumnaReporte {
  Una,              // TxtBus
  Tres,             // TxtBu1, TxtBu2, TxtBu3
  Lista,            // CboBus, filled as `lista` says
  Periodo,          // DtpIni, DtpFin
  FechaInventario,  // DtpIni, DtpFin (only the first counts)
  Valorizado,       // none: turns the valued view on
  SinCantidad,      // none: turns the stock-only switch on
};
enum class ListaColumnaReporte { Ninguna, Fuentes, Programas, Clasificaciones, AjustesPositivos, AjustesNegativos };
struct ColumnaReporte {
  ControlColumnaReporte control = ControlColumnaReporte::Una;
  ListaColumnaReporte lista = ListaColumnaReporte::Ninguna;
};
ColumnaReporte ColumnaDeBusqueda(const QString& columna);

// ---- Grid menu, drill-down and print per key ----------------------------------------------------

// The grid menu's entries beyond the row and column counts: entry 3 (the
// colour count), 4 to 8 (the legend) and 11 to 13 (the double-click hint).
struct LeyendaReporte {
  QString colores;
  QStringList leyenda;
  bool dobleClic = false;
};
LeyendaReporte LeyendaDeReporte(const QString& clave, const QString& opcion);

// What a double-click on the current row opens.
enum class DestinoDobleClic {
  Nada,
  ListaDocumentos,  // FrmOtrLisDoc with ListaReferencia = lista, IdRegistro = columna clave
  Movimiento,       // FrmOtrMov loaded with `ventana` ("OtrMovEnt", …) and the key
  Rre,              // FrmOtrRre with IdRegistro = the output document's key
};

struct DobleClicReporte {
  DestinoDobleClic destino = DestinoDobleClic::Nada;
  QString lista;    // ListaReferencia of the list of documents
  QString ventana;  // the window key FrmOtrMov is loaded with
  // The cell whose number (above 0) is the key opened.
  int columnaClave = -1;
  // The supply's code and description handed to the lots list
  // (TextosReporte 0 and 1).
  bool textosSuministro = false;
};
// `columnaPuntero` is the column under the pointer (AlmRepLot chooses by it);
// `valor` reads a cell of the current row as text. Nada when the row does
// not meet the condition.
DobleClicReporte DobleClicDeReporte(const QString& clave, const QString& opcion, int columnaPuntero,
                                    const std::function<QString(int)>& valor);

// How a print exports.
enum class ExportacionReporte { Ninguna, Consulta, Grilla };

// The entries a key sets before its export, beyond the common ones.
enum class TextosImpresion {
  Ninguno,
  TotalEn2ConFecha,   // entry 2 = total; FechaDocumentoReporte = the initial inventory's date
  TotalEn3,           // entry 3 = total
  GrupoEn4,           // entry 4 = the text of CboBus
  TodasEn4,           // entry 4 = "TODAS"
  HoyEn1,             // entry 1 = today's date
  InicioEn1,          // entry 1 = DtpIni
  InicioEn1TotalEn2,  // entry 1 = DtpIni; entry 2 = total
  SinColores,         // the row colours removed first
};

struct ImpresionReporte {
  ExportacionReporte exportacion = ExportacionReporte::Ninguna;
  QString plantilla;     // "\Reportes\….kvx"
  QString claveReporte;  // the header layout's key
  int filaInicial = 10;
  bool cabecera = true;
  bool final = false;  // the query export's protection, the grid export's last flag
  TextosImpresion textos = TextosImpresion::Ninguno;
};
// `columna` is the text of CboCol (AlmRepSdo prints the grid under two of
// its columns), `valorizada` the valued-view switch. Exportacion Ninguna for
// a kind or variant outside the table.
ImpresionReporte ImpresionDeReporte(const QString& clave, const QString& opcion, const QString& columna,
                                    bool valorizada);

// ---- Shared by the families ---------------------------------------------------------------------

// The search columns every family reads alike, on the supply's alias
// `seleccion` (b.SelCod …): "Código" (TxtBus), "Suministro" (name, form and
// concentration from the three boxes), "Suministro Esencial" (and SelTip
// below 4), "Suministro NO Esencial" (SelTip above 3), "Clasificaciones
// (Sum)" (SelCla = 1, the marks the window set). Each text matches by its
// beginning, bound, folded, "%" and "_" matching themselves. True when the
// column was one of them.
bool CondicionSuministro(const BusquedaReporte& b, const QString& seleccion, QStringList& condiciones,
                         QVariantList& valores);
// " WHERE c1 AND c2 …", or "" without conditions.
QString Donde(const QStringList& condiciones);

// The totals row: a new last row holding, in each of `columnas`, the sum of
// that column over the rows above ("0,0.00" above 999, else "0.00"), bold
// white on blue; the current row returns to row 1.
void AgregarFilaTotal(Grilla& grilla, const QList<int>& columnas = {10});
// The data cells of `columnas` that hold a number, rewritten with two
// decimals ("0.00", no thousands separator); empty cells stay empty.
void FormatearColumnaValores(Grilla& grilla, const QList<int>& columnas);

}  // namespace almacen
