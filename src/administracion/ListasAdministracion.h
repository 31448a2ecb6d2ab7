#pragma once
// The four administration lists, read-only: the health programmes the
// facility registered, the supplies outside the national lists (all three
// kinds together or one kind), the closed working years with their
// counters, and the log of modifications and deletions. For each: the
// search columns, the grid layout, the statement (first load capped at 50
// rows per table, a search uncapped) and the messages of an empty result.
//
// A search is by beginning, folded and bound (CondicionBusqueda); a number
// column, and the day, month and year of a log date, compare their decimal
// digits without leading zeros, so "05" in the month finds nothing. An
// empty box still asks for a filled column, so a three-box search leaves out
// rows whose other parts are empty. The statements run on the caller's
// connection.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace listas_administracion {

enum class Lista { Programas, Suministros, Medicamentos, Insumos, Reactivos, Gestiones, Modificaciones };

// The first load's cap, per table.
inline constexpr int kLimiteInicial = 50;

struct FormatoLista {
  QStringList titulos;
  QList<int> anchos;  // twips
  int columnas;       // of the statement, into the grid
  QString mensajeInicial;
  QString mensajeBusqueda;
};
const FormatoLista& Formato(Lista lista);

// The search columns and the one chosen at the load.
QStringList ColumnasBusqueda(Lista lista);
int ColumnaInicial(Lista lista);
// The columns searched by three boxes; the others by one.
bool TresCajas(const QString& columna);

struct Busqueda {
  QString columna;
  QString texto;
  std::array<QString, 3> textos;
};

struct Consulta {
  QString sql;
  QVariantList valores;
};
// The list's statement: the first load without `busqueda`, else narrowed
// by it (a column the list does not know narrows nothing).
Consulta ArmarConsulta(Lista lista, const Busqueda* busqueda);

// The header tooltips of the closed-years grid, by column ("" for none);
// the source names as they stand.
QString AyudaColumnaGestiones(int columna);

}  // namespace listas_administracion
