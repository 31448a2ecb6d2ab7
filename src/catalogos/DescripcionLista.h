#pragma once
// What makes one pick list what it is: every pick list is the one frame
// FrmOtrLis, and each list is described by the values of its twelve
// variable points (caption and banner, search columns and their boxes, base
// query with the filters of the caller's key, empty messages, grid layout,
// callback, Delete rule, register or selection button, the query of
// CargarNuevoRegistro, the export line, and what is particular to it). A
// list's description is made when the list loads, from the values its caller
// left (OpcionActual, IdFinanciamiento, IdPrograma, TipoEstablecimiento), so
// each key's list can be read and tested as plain data.
//
// The queries are built here, apart from the window. Every search condition
// comes from CondicionBusqueda (datos/Busqueda.h): the typed text bound,
// found literally (% and _ included), case and accents folded; names are
// ordered in Spanish. Filters of keys are bound values too, so every key,
// known or not, gives a valid statement.

#include <QDate>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

#include "datos/CriteriosBusqueda.h"

class FrmOtrLis;

namespace listas {

// At most this many rows per load or search, the first in the list's order:
// a search is one small query, and the rest is reached by narrowing it.
inline constexpr int kLimiteFilas = 50;

// The grid's row that the callbacks, the Delete rule and the register read.
struct Fila {
  QStringList celdas;
  // The row's place in the grid (1 for the first data row) and the data rows
  // the grid holds, as the Delete rule found them.
  int numero = 0;
  int filas = 0;
  QString Texto(int columna) const { return celdas.value(columna); }
  long long Entero(int columna) const { return celdas.value(columna).trimmed().toLongLong(); }
  // A dd/mm/yyyy cell as a date (invalid when it holds none).
  QDate Fecha(int columna) const;
};

// ---- Searching ---------------------------------------------------------------------------------

// Which boxes a search column uses: the one box TxtBus, the three boxes
// TxtBu1 to TxtBu3 side by side, or the two date pickers DtpIni and DtpFin
// of a period (its field between the two dates, every row of the period).
enum class Cajas { Una, Tres, Periodo };

// A column's fields are narrowed by the shared search criteria
// (datos/CriteriosBusqueda.h): ModoCriterio::Costo compares by the beginning
// while the user searches as he types, the whole field otherwise.

struct ColumnaBusqueda {
  QString titulo;  // the combo's entry
  Cajas cajas = Cajas::Una;
  QList<Criterio> criterios;
  // A fixed condition the column adds (the essential kinds), or empty.
  QString condicion;
};

// What the user entered in the search row.
struct Busqueda {
  int columna = -1;               // the combo's index
  QString texto;                  // TxtBus
  std::array<QString, 3> textos;  // TxtBu1 to TxtBu3
  bool mientrasEscribe = false;   // ChkBus ticked
  QDate desde, hasta;             // DtpIni and DtpFin
};

// Conditions with their bound values, in order.
struct Filtro {
  QStringList condiciones;
  QVariantList valores;
};

struct ConsultaLista {
  QString sql;
  QVariantList valores;
};

// ---- Delete ---------------------------------------------------------------------------------------

// One of the questions asked before the row is written: its text and kind
// ("Que", "Exc").
struct Pregunta {
  QString texto;
  QString tipo;
};

// What Delete in the grid does to the chosen row (inactivates, takes out of
// the selection, deletes); without `escribir` the key does nothing.
struct ReglaSupresion {
  // A refusal shown as an error before anything else, whatever the row and
  // also on a grid without rows (the closed-year mode); empty: none.
  std::function<QString()> rechazoPrevio;
  // Whether the key acts on the chosen row at all; false: nothing happens
  // and nothing is shown (a list that deletes only its newest report).
  std::function<bool(const Fila&)> actua;
  // A refusal before the row is painted or anything is asked (a warning
  // text; empty: the delete goes on).
  std::function<QString(const Fila&)> aviso;
  // The same refusal shown as an error (a kind of row that is never
  // deleted).
  std::function<QString(const Fila&)> error;
  // A refusal shown as a warning once the row is painted red, before the
  // questions; the selection returns to grey.
  std::function<QString(const Fila&)> reparo;
  // The row's name as the questions and messages show it.
  std::function<QString(const Fila&)> nombre;
  // The placeholder record (key 0) is refused with this opening, the row's
  // name and ") por que es un registro necesario para el Sistema TALVO.";
  // empty: no refusal.
  QString rechazoClaveCero;
  // Further rows refused with the same text (the national suppliers); the
  // key 0 is tested first.
  std::function<bool(const Fila&)> protegida;
  std::function<QList<Pregunta>(const Fila&)> preguntas;
  // The write, on the connection the frame opened; returns a warning when it
  // refused the row (nothing written), else an empty text.
  std::function<QString(const Fila&)> escribir;
  QString exito;
  // Whether the frame's handling of the last row applies (search controls
  // and "&Aceptar" disabled, focus on "&Cancelar"; else the grid focused).
  bool ajustarControles = true;
};

// ---- The register or selection button --------------------------------------------------------

struct BotonLista {
  QString nombre;  // "CmdRegistrar" or "CmdSeleccionar"; empty: the list has none
  QString texto;   // "&Registrar", "&Seleccionar"
  QString ayuda;   // the hint, shown as it stands
  QString menu;    // the menu of FrmOtrMnuFij it pops; empty: it pops none
  bool habilitado = true;
  // The register window's key in the window registry ("Nuevo", "Modificar").
  QString claveRegistro;
  // The refusal of "Modificar" on the placeholder record, like
  // ReglaSupresion::rechazoClaveCero; empty: none.
  QString rechazoModificar;
  // Further rows refused with the same text, as in ReglaSupresion.
  std::function<bool(const Fila&)> protegida;
  std::function<QString(const Fila&)> nombreFila;
  // What the choice of the menu does (OpcionMenu and CodigoMenu as the menu
  // left them). Without it: the frame's "Nuevo" and "Modificar", and the
  // entries of `opcionesExternas`.
  std::function<void(FrmOtrLis&)> accion;
  // Menu entries (OpcionMenu) that open the imported external list under
  // that entry's name as its sub-key, the list handing the record back.
  QStringList opcionesExternas;
};

// ---- The list ----------------------------------------------------------------------------------------

// The database a list searches.
enum class BaseLista {
  Local,         // the live database (or the closed year's)
  Externa,       // the imported patient list, bdExterna.db
  Prescripcion,  // the imported prescriptions, bdPrescripcion.db
};

// A read-only box of the list's header band, shown in place of the banner
// (the document lists that show the record a report cell belongs to).
struct CajaCabecera {
  QString nombre;  // the control's name, "TxtCod"
  QString texto;
  int ancho = 0;  // in twips; 0: the rest of the band
};

// A fixed layout, in twips, in place of the one the frame works out from the
// grid's widths: the client area, the title band (the banner picture, or
// the caption painted in it when there is no picture; empty: none) and each
// control's place (left, top, width, height). With `etiquetas` the search
// row carries the labels "Buscar:" before the combo and
// "Búsqueda Automática (F2)" after the check box.
struct DisposicionLista {
  QSize cliente;
  QRect banner;
  QRect cboCol, txtBus, txtBu1, txtBu2, txtBu3, cmdBuscar, chkBus, vfxLis, cmdAceptar, cmdCancelar;
  bool etiquetas = true;
};

struct DescripcionLista {
  QString nombre;  // the window's object name, "FrmOtrLisPsr"

  // 1. Caption, and the banner picture's file name below Imagenes (empty:
  //    the list has no banner).
  QString titulo;
  QString banner;

  // 2, 3. Search columns, the entry the list opens on, and where the list
  //       remembers the column the user chooses (none: it remembers nothing).
  QList<ColumnaBusqueda> columnas;
  int columnaInicial = 0;
  std::function<void(int)> recordarColumna;

  // 4. The query: columns, tables, join conditions, the filters of the
  //    caller's key, grouping and order.
  QString seleccion;
  bool distinta = false;
  QString tablas;
  QStringList uniones;
  Filtro filtro;
  QString agrupacion;
  QString orden;
  BaseLista base = BaseLista::Local;
  // A list with nothing to search (the list of external records opened
  // without a mode): it loads nothing and only closes.
  bool sinConsulta = false;

  // 5. Empty results: of a search, and of the first load.
  QString mensajeBusqueda;
  QString mensajeInicial;

  // 6. Grid: titles, widths in twips (0 hides a column) and the column drawn
  //    as check boxes (-1: none).
  QStringList titulos;
  QList<int> anchos;
  int columnaCasillas = -1;

  // 7. The callback of "&Aceptar", made by the caller's key; empty: the key
  //    calls nothing and the list just closes.
  std::function<void(const Fila&)> devolver;

  // 8. Delete in the grid.
  ReglaSupresion supresion;

  // 9. The register or selection button.
  BotonLista boton;

  // 10. CargarNuevoRegistro: the key field (empty: the list has none),
  //     whether the key's filter applies to it, and the warning when the
  //     record does not pass it.
  QString campoClave;
  bool filtrarNuevoRegistro = false;
  QString avisoNuevoRegistro;

  // 11. Whether the grid's popup offers the export line.
  bool exportar = true;

  // 12. In place of the frame's hide, callback and unload (after its row
  //     check): what "&Aceptar" does in the list of external records.
  std::function<void(FrmOtrLis&)> aceptar;

  // ---- Hooks of the lists that are more than a query (the document lists;
  //      each is optional and the pick lists leave them empty) ----

  // 13. Rows a load or search returns at most; 0: every row.
  int limite = kLimiteFilas;
  // 14. The query of a load (`busqueda` null) or of a search, in place of
  //     the frame's assembly: for a list whose statement is more than one select
  //     (a union, tables chosen by a handed-over value).
  std::function<ConsultaLista(const Busqueda* busqueda)> consulta;
  // 15. After each fill of the grid (the load and every search): row
  //     numbers, colours, a totals row.
  std::function<void(FrmOtrLis&, bool busqueda)> alLlenar;
  // 16. At the end of the load, after the empty state was applied.
  std::function<void(FrmOtrLis&)> alCargar;
  // 17. Whether the list has "&Aceptar" (a list that only shows documents
  //     has none: Enter in its grid presses nothing).
  bool conAceptar = true;
  // 18. Header boxes shown in the banner's band (no banner then).
  QList<CajaCabecera> cabecera;
  // 19. A double click on a grid row (none: it does nothing).
  std::function<void(FrmOtrLis&)> dobleClic;
  // 20. What "&Cancelar" does before the list unloads (Escape does not run
  //     it).
  std::function<void()> alCancelar;
  // 21. Further texts of the grid's popup (TextosMenu), written after the
  //     frame's counts and export line.
  std::function<void()> textosMenuGrilla;
  // 22. A fixed layout (DisposicionLista); none: the frame's own.
  std::optional<DisposicionLista> disposicion;

  int Columnas() const { return int(titulos.size()); }
};

// The query of a load (`busqueda` null) or of a search: the list's columns,
// tables, joins and key filters, the chosen column's conditions, the order,
// and the first `limite` rows; the list's own `consulta` when it has one.
ConsultaLista ArmarConsulta(const DescripcionLista& lista, const Busqueda* busqueda);
// The query of CargarNuevoRegistro: the one record of key `id`, with the
// key's filters only when the list says so.
ConsultaLista ArmarConsultaRegistro(const DescripcionLista& lista, long long id);

// Small builders shared by the lists' descriptions.
ColumnaBusqueda UnaCaja(const QString& titulo, const QString& campo, ModoCriterio modo = ModoCriterio::Prefijo);
ColumnaBusqueda TresCajas(const QString& titulo, const QString& campo1, const QString& campo2, const QString& campo3,
                          const QString& condicion = QString());
// A period column: the stored date `campo` (its one criterion's field)
// from DtpIni to DtpFin, both included; a search by it lists every row of
// the period.
ColumnaBusqueda Periodo(const QString& titulo, const QString& campo);
// Two texts of a row joined by one blank, a Null standing for nothing (as
// the original "&" join did).
QString Unir(const QString& a, const QString& b);
// Day, month and year of a stored date (yyyy-MM-dd) as the numbers' texts
// ("1" for the first, so that a box with 1 also finds 10 to 19).
QString DiaDe(const QString& campo);
QString MesDe(const QString& campo);
QString AnioDe(const QString& campo);
// The text each refusal of the placeholder record ends with.
QString RegistroNecesario();
// A person's name in three boxes: names, first and second surname, the
// columns Nom, Ape and Apm after `prefijo` under `alias` ("a", "Pac").
ColumnaBusqueda NombreTresCajas(const QString& titulo, const QString& alias, const QString& prefijo);
// A date column of the three boxes (day, month, year) of the stored date
// `campo`.
ColumnaBusqueda FechaTresCajas(const QString& titulo, const QString& campo);

// The record `id` of `tabla` made inactive: its field `prefijo`Act set to 0
// where `prefijo`Id is `id` ("TblProveedores", "Pro").
void InactivarRegistro(const QString& tabla, const QString& prefijo, long long id);

// "&Registrar" (CmdRegistrar) popping `menu`, its "Nuevo" and "Modificar"
// opening the register of key `claveRegistro`.
void BotonRegistrar(DescripcionLista& d, const QString& ayuda, const QString& menu, const QString& claveRegistro,
                    bool habilitado);

// Delete inactivates the row through `inactivar` after two questions that
// name the row (`nombreFila`) as a `sustantivo` ("proveedor") and the
// modification menu's entry `plural` ("Proveedores"), and tells it done.
// With `rechazarClaveCero` the placeholder record is refused, by Delete and
// by "Modificar", with the same noun; the row's name is the one "Modificar"
// refuses.
void SupresionInactivar(DescripcionLista& d, const QString& sustantivo, const QString& plural,
                        const std::function<QString(const Fila&)>& nombreFila, std::function<void(long long)> inactivar,
                        bool rechazarClaveCero = true);

}  // namespace listas
