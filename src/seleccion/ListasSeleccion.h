#pragma once
// The lists of the selection reports window: the facility's selection of
// supplies (all of them, or its medicines, medical supplies or reagents),
// its services of source S or of one programme under source P (alone or
// with their related medicines and supplies), its health programmes and
// its community kits. For each list its grid layout, its messages, its
// search columns and its query, as "&Nuevo" first shows it and as a search
// narrows it.
//
// The queries are built here, apart from the window, so that a test can run
// them without it. Every condition on what the user typed comes from
// CondicionBusqueda (datos/Busqueda.h): the text bound, found literally
// whatever it holds (% and _ included), case and accents folded; the names
// are ordered in Spanish. The source and programme are bound as well.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "datos/CriteriosBusqueda.h"
#include <array>

namespace seleccion {

enum class ListaSeleccion {
  Suministros,            // every selected supply, of the six kinds
  Medicamentos,           // kinds 1 and 4
  Insumos,                // kinds 2 and 5
  Reactivos,              // kinds 3 and 6
  Servicios,              // the services of a source (and programme)
  ServiciosRelacionados,  // the same with their related medicines and supplies
  Programas,              // the national health programmes selected
  Botiquines,             // the community kits selected
};

// Grid layout and messages of a list.
struct FormatoListaSeleccion {
  int columnas = 0;       // columns titled in the grid
  int columnasDatos = 0;  // columns the query fills (the lists of programmes
                          // and kits title an empty fourth column of width 0)
  QStringList titulos;
  QList<int> anchos;        // twips
  QString mensajeInicial;   // "&Nuevo" finds the list empty
  QString mensajeBusqueda;  // a search finds nothing
};

const FormatoListaSeleccion& FormatoSeleccion(ListaSeleccion lista);

// The search columns of the list, in order, and the one "&Nuevo" selects.
struct ColumnasBusquedaSeleccion {
  QStringList columnas;
  int preseleccionada = 0;
};
ColumnasBusquedaSeleccion ColumnasBusqueda(ListaSeleccion lista);

// Which search control a search column uses.
enum class ControlBusqueda {
  Una,              // the single box
  Tres,             // three boxes side by side (name, form, strength; for
                    // services name, group, type)
  Clasificaciones,  // the combo of classifications and monitoring lists
};
ControlBusqueda ControlDeColumna(const QString& columna);
// The kind of classifications a classification column offers: 1 supplies,
// 2 services; 0 for any other column.
int TipoClasificacion(const QString& columna);

// What the user entered for a search.
struct BusquedaSeleccion : TextosBusqueda {};

// A statement with its bound values, kept and handed on together.
struct ConsultaSeleccion {
  QString sql;
  QVariantList valores;
};

// The list's query. Without a search: the list as "&Nuevo" shows it, its
// first 50 rows in the list's order (the related services: the first 50 of
// each half, each half in its own order, then both ordered together). With
// one: every row that matches the search column; a classification column
// keeps the rows its classification has just marked (SelCla or PreCla = 1),
// and a column the list does not know narrows nothing. `fuente` and
// `programa` are the financing source and programme of the services lists.
ConsultaSeleccion ArmarConsultaSeleccion(ListaSeleccion lista, const BusquedaSeleccion* busqueda, int fuente = 0,
                                         int programa = 0);

}  // namespace seleccion
