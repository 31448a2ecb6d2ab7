#pragma once
// What the stock reports of the storage report window share: the search the
// user typed when a report runs, the statement a report ran (kept so that
// the print runs it again), the supply conditions that most reports search
// by, and the description of one report as data (its search columns, grid
// layout, statement, messages and the step that runs on the filled grid).
//
// Every statement is built with its values bound; the texts typed by the
// user are folded and matched by the shared search routine (Busqueda.h).
// Numbers typed into a quantity, balance or percentage column are read by
// us first: a text that is not a number adds no condition.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

class Grilla;

namespace almacen {

// The search columns that more than one report offers.
inline const QString kColCodigo = QStringLiteral("Código");
inline const QString kColSuministro = QStringLiteral("Suministro");
inline const QString kColEsencial = QStringLiteral("Suministro Esencial");
inline const QString kColNoEsencial = QStringLiteral("Suministro NO Esencial");
inline const QString kColClasificaciones = QStringLiteral("Clasificaciones (Sum)");
inline const QString kColLote = QStringLiteral("Nº de Lote");
inline const QString kColVencimiento = QStringLiteral("Fecha de Vencimiento");
inline const QString kColCostoUnitario = QStringLiteral("Costo Unitario");
inline const QString kColSaldo = QStringLiteral("Saldo");

// Which input a search column reads; the window shows that input.
enum class EntradaBusqueda { Texto, Tres, Lista, Fechas, Ninguna };

// What the search row holds when a search runs.
struct BusquedaReporte {
  QString columna;                // the text of CboCol
  QString texto;                  // TxtBus
  std::array<QString, 3> textos;  // TxtBu1, TxtBu2, TxtBu3
  // ChkBus: ticked, the columns that offer both match a beginning,
  // otherwise the whole value.
  bool mientrasEscribe = false;
};

// A statement with its bound values.
struct ConsultaReporte {
  QString sql;
  QVariantList valores;
};

// What some reports need beyond the search: the date they run at (the
// inventory's date, today for the useful-life report) and the inventory's
// two switches.
struct ContextoReporte {
  QDate fecha = QDate::currentDate();
  bool soloConSaldo = false;  // "Sin Cantidad (0)"
  bool valorizado = false;    // "Valorizado"
};

// One report (a key, or a key's kind or variant) described as data.
struct FamiliaReporte {
  QStringList columnas;        // CboCol, item data 1 to n
  int columnaInicial = 1;      // the index chosen at the load
  QStringList titulos;         // the grid's titles …
  QList<int> anchos;           // … and widths in twips
  int columnasConsulta = 0;    // how many columns the statement fills
  QString mensajeVacio;        // nothing found at the load …
  QString mensajeBusqueda;     // … and on a search
  // The statement: busqueda nullptr at the load (no condition).
  std::function<ConsultaReporte(const BusquedaReporte* busqueda, const ContextoReporte& contexto)> consulta;
  // Runs on the filled grid (colours, computed columns); may be empty.
  std::function<void(Grilla& grilla, const ContextoReporte& contexto)> despues;
  // The print: the template, the report key of its layout, the first data
  // row; the grid as shown (imprimeGrilla) or the statement run again; a
  // list's marks removed from the grid first.
  QString plantilla;
  QString claveImpresion;
  int filaInicial = 10;
  bool imprimeGrilla = false;
  bool quitarColoresAlImprimir = false;
};

// The input the column reads, by its text (the window's column choice).
EntradaBusqueda EntradaDeColumna(const QString& columna);

// The grid's titles and widths for the report (TitularGrilla and
// DimensionarGrilla).
void TitularReporte(Grilla& grilla, const FamiliaReporte& familia);
// Runs the report's statement into the grid (its row prompts on), then its
// step on the filled grid. Answers the statement that ran, which the print
// runs again. The caller holds the shared connection open.
ConsultaReporte CargarReporte(Grilla& grilla, const FamiliaReporte& familia, const BusquedaReporte* busqueda,
                              const ContextoReporte& contexto = {});

// ---- Building blocks of the statements -----------------------------------------------------

// A number typed into a search box ("1,000" included); nothing when the
// text is not one.
std::optional<double> NumeroBusqueda(const QString& texto);

// The conditions of the supply columns on the alias `b` of TblSeleccion:
// "Código" (code begins with), "Suministro" (name, form and concentration
// each begin with their box), the same with the kind inside ("Esencial") or
// outside the national lists, and "Clasificaciones (Sum)" (the supplies the
// window marked). True when the column was one of them.
bool CondicionSuministro(const BusquedaReporte& busqueda, const QString& b, QStringList& condiciones,
                         QVariantList& valores);

// A condition on a column that the check box decides: begins with the text
// (ticked) or is the text (cleared).
void CondicionSegunCasilla(const QString& columna, const BusquedaReporte& busqueda, QStringList& condiciones,
                           QVariantList& valores);

// The day, month and year of a stored date column as the whole numbers a
// person types ("3", not "03"), as text for a search that begins with.
QString DiaSql(const QString& columna);
QString MesSql(const QString& columna);
QString AnioSql(const QString& columna);
// A stored date column shown as dd/mm/yyyy.
QString FechaVisibleSql(const QString& columna);

// The order of the supply reports: the kind, then name, form and
// concentration in Spanish order.
QString OrdenSuministros(const QString& b);

// "WHERE " and the conditions joined by AND.
QString Donde(const QStringList& condiciones);

}  // namespace almacen
