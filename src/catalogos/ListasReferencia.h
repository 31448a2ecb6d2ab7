#pragma once
// The national reference lists that the reference window shows read-only:
// for each list its grid layout, its search columns, its messages and its
// query, in the initial form ("&Nuevo") and narrowed by a search.
//
// The queries are built here, apart from the window, so that a test can run
// them without it. Every search condition comes from CondicionBusqueda
// (datos/Busqueda.h): the typed text bound, found literally whatever it holds
// (% and _ included), with case and accents folded; the names are ordered in
// Spanish.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "datos/CriteriosBusqueda.h"
#include <array>
#include <optional>

namespace referencias {

enum class ListaReferencia {
  Medicamentos,
  Insumos,
  Reactivos,
  Servicios,              // services of a financing source (and programme)
  ServiciosRelacionados,  // the same with their related medicines and supplies
  Diagnosticos,
  Programas,
  Botiquines,
  Establecimientos,
  Municipios,
  Coordinaciones,
  Equivalencias,
};

// Grid layout and messages of a list.
struct FormatoLista {
  int columnas = 0;
  QStringList titulos;
  QList<int> anchos;  // twips
  // Shown when "&Nuevo" finds the list empty, and when a search finds nothing.
  QString mensajeInicial;
  QString mensajeBusqueda;
  // Whether a search asks before going on at 2,000, 5,000 … rows ("&Nuevo"
  // always asks).
  bool preguntarBusqueda = true;
};

const FormatoLista& Formato(ListaReferencia lista);

// The search columns offered for the list, in order. The services lists of
// source S (fuente 1) also offer their monitoring groups; those of a
// programme do not.
QStringList ColumnasBusqueda(ListaReferencia lista, int fuente = 1);

// Which search controls a search column uses.
enum class CajasBusqueda {
  Una,         // the single search box
  Tres,        // three boxes side by side (name, form, strength and the like)
  Monitoreos,  // the monitoring group combo
};
CajasBusqueda CajasDeColumna(const QString& columna);
// The kind of monitoring groups a monitoring column offers: 1 supplies,
// 2 services, 3 diagnoses; 0 for any other column.
int TipoMonitoreo(const QString& columna);

// What the user entered for a search.
struct Busqueda : TextosBusqueda {
  // The chosen monitoring group (none chosen: nothing matches).
  std::optional<long long> monitoreo;
};

struct ConsultaReferencia {
  QString sql;
  QVariantList valores;
};

// The list's query. Without a search: the list as "&Nuevo" shows it (the
// long lists limited to their first 50 rows, 50 in each half of the related
// services). With one: every row that matches. `fuente` and `programa` are
// the financing source and programme of the two services lists.
ConsultaReferencia ArmarConsulta(ListaReferencia lista, const Busqueda* busqueda, int fuente = 0, int programa = 0);

}  // namespace referencias
