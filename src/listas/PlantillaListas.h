#pragma once
// The document lists' template. The lists of recorded documents (receipts
// and adjustments, kit distributions, service documents, imported
// prescriptions, the documents behind a report cell) are the pick-list frame
// FrmOtrLis (catalogos/FrmOtrLis.h), not a copy of it: banner, column chooser
// CboCol switching TxtBus and TxtBu1–TxtBu3, ChkBus storing the user's
// option UsuBus, the keys, focus colours, default button, hints, popups, the
// empty state, "&Aceptar" (a data row chosen in the grid, else the warning
// "ACLista") and "&Cancelar" are the frame's. A document list only says what
// it is under each of its keys.
//
// How a list describes its modes:
//
//   listas::ListaDocumentos ListaAlmacen() {
//     listas::ListaDocumentos l;
//     l.nombre = "FrmOtrLisAlm";               // the window's object name
//     l.titulo = "Lista de Entradas";          // caption under a key it does not serve
//     l.modos = {
//       {{"AlmRepEnt"}, [](listas::DescripcionLista& d, const QString& clave) {
//          d.titulo = …; d.banner = …;            // caption, picture below Imagenes
//          d.columnas = {listas::UnaCaja(…), listas::TresCajas(…)};
//          d.seleccion = …; d.tablas = …; d.uniones = …; d.filtro = …; d.orden = …;
//          d.mensajeInicial = …; d.mensajeBusqueda = …;
//          d.titulos = …; d.anchos = …;
//          d.devolver = [clave](const listas::Fila& f) { … the receiver of `clave` … };
//        }},
//       {{"AlmRepPos", "…"}, …},
//     };
//     return l;
//   }
//   void MostrarListaAlmacen(QWidget* padre) { listas::MostrarListaDocumentos(ListaAlmacen(), padre); }
//
// Each mode fills the frame's description (catalogos/DescripcionLista.h)
// over the template's defaults: the list's name, its row limit (newest or
// highest first: the mode's order says which), its database and the export
// line of the grid's popup. A mode may set any of the frame's further hooks
// (no limit, its own query, steps after each fill, a Delete rule, header
// boxes, a double click, a step of "&Cancelar").
//
// The key is read once, when the list loads (OpcionActual, or the value the
// list names in `clave`), and kept: the mode is chosen by it and the
// closures it makes capture it, so a hand-over goes to the window of that
// key whatever has been written into OpcionActual since. A key that no mode
// serves gives an empty list where only "&Cancelar" works. At the end of its
// load a list sets CargandoRegistro to false (unless it says otherwise), so
// that its hand-over fills the viewer already open beneath it.

#include <QString>
#include <QStringList>
#include <functional>

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

// One mode: the keys it serves and how it describes the list under them
// (the description comes with the template's defaults already in it).
struct ModoLista {
  QStringList claves;
  std::function<void(DescripcionLista& d, const QString& clave)> describir;
};

struct ListaDocumentos {
  QString nombre;  // "FrmOtrLisAlm"
  // The caption under a key that no mode serves.
  QString titulo;
  // Reads the list's key at load; empty: OpcionActual.
  std::function<QString()> clave;
  QList<ModoLista> modos;
  // The defaults of every mode.
  int limite = kLimiteFilas;
  BaseLista base = BaseLista::Local;
  // Whether the load ends by setting CargandoRegistro to false.
  bool limpiarCargando = true;
  // What every mode of the list shares (also under a key no mode serves),
  // applied before the mode: a list's own controls and hooks.
  std::function<void(DescripcionLista& d, const QString& clave)> comun;
};

// The key the list reads at load.
QString ClaveLista(const ListaDocumentos& lista);
// The list's description under the key read now: the template's defaults,
// then the mode of that key (an empty list when none serves it).
DescripcionLista DescribirDocumentos(const ListaDocumentos& lista);
// Shows the list modal and returns when it has closed (FrmOtrLis::Mostrar).
void MostrarListaDocumentos(const ListaDocumentos& lista, QWidget* padre = nullptr);
// The list made and loaded, not yet shown: for the window registry, whose
// modal opening runs it (AbrirVentanaModal).
QWidget* CrearListaDocumentos(const ListaDocumentos& lista);

}  // namespace listas
