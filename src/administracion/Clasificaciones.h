#pragma once
// The user-defined classifications: named groups of supplies, services,
// diagnoses or patients (TblClasificaciones, one row each) with their member
// rows (TblClasificacion). The classifications window builds one by ticking
// rows of a searchable list; each tick is written at once into the row's mark
// (SelCla, PreCla, DiaCla, PacCla), the one working copy of the kind that
// every window filtering by a classification rebuilds first. The save turns
// the marked rows into member rows.
//
// Everything here runs on the connection the caller holds open; a failing
// statement throws ErrorBaseDatos. The four kinds differ only in data, so
// each is one row of a table (ClaseClasificacion).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// One kind of classification and everything that depends on it.
struct ClaseClasificacion {
  int tipo;                  // ClaTip: 1 supplies, 2 services, 3 diagnoses, 4 patients
  QString codigo;            // the kind code of the shared mark routines ("SUM", …)
  QString claveNueva;        // window key of a new classification
  QString claveModificar;    // window key of an existing one
  QString titulo;            // last part of the window's caption
  QString tabla, id, marca;  // record table, its key and its mark column
  QString palabra;           // the kind in the messages ("suministros")
  QStringList items;         // search items, in the combo's order
  QString itemInicial;       // the item selected when a classification loads
  QStringList titulos;       // the grid's seven titles
  QList<int> anchos;         // and widths in twips
  QString vacioBusqueda;     // empty result of a search
  QString vacioInicial;      // empty result of a load or a save
};

// The grid's columns: the record's key (hidden) and its mark.
inline constexpr int kColumnasClasificacion = 7;
inline constexpr int kColumnaMarcaClasificacion = 6;
// The lengths of the name and the abbreviation.
inline constexpr int kLargoNombreClasificacion = 50;
inline constexpr int kLargoSiglasClasificacion = 20;
// New classifications open on the first rows of the kind only.
inline constexpr int kFilasNuevaClasificacion = 50;
// The item that lists the marked rows at once.
inline const QString kItemClasificados = QStringLiteral("Clasificados");

// The kind a window key serves (new or existing); nullptr for another key.
const ClaseClasificacion* ClasificacionDeClave(const QString& clave);
// The four kinds, in ClaTip order.
const std::array<ClaseClasificacion, 4>& ClasesClasificacion();
// The key opens an existing classification (the pick list at "&Nuevo").
bool EsClaveModificar(const QString& clave);

// Whether the item searches by the three boxes (else by the one box).
bool ItemTresCajas(const QString& item);

// What the search line holds: the item chosen, the one box, the three boxes
// and the search-while-typing option (which turns the cost searches from
// exact to prefix).
struct TextosBusquedaClasificacion {
  QString item;
  QString una;
  std::array<QString, 3> tres;
  bool opcion = false;
};

struct ConsultaClasificacion {
  QString sql;
  QVariantList valores;
};

// The kind's list: its active rows (services and diagnoses only those whose
// joined rows exist), the kind's order, the seven grid columns with the
// stored mark last. `soloClasificados` keeps the rows marked 1; `buscar`
// adds the item's condition; with both off only the first 50 rows. An empty
// box of an item still narrows: the column must not be Null.
ConsultaClasificacion ArmarBusquedaClasificacion(const ClaseClasificacion& clase, bool soloClasificados, bool buscar,
                                                 const TextosBusquedaClasificacion& textos = {});

// The next free classification key: the highest + 1, 1 for the first.
long long SiguienteIdClasificacion();
// Never-set (Null) marks of the kind become 0.
void LimpiarMarcasNulas(const ClaseClasificacion& clase);
// The marks rebuilt for the classification `id` (0: a new one, none marked),
// in one transaction.
void PrepararMarcasClasificacion(const ClaseClasificacion& clase, long long id);
// Writes the mark (1 or 0) of the one record `registro`; false when the
// record no longer exists.
bool RegistrarMarcaClasificacion(const ClaseClasificacion& clase, long long registro, int marca);
// The marked rows that a save would write: those the kind's list of marked
// rows returns.
int ContarMarcadosClasificacion(const ClaseClasificacion& clase);

// What a save writes.
struct DatosClasificacion {
  long long id = 0;
  QString nombre;
  QString siglas;
  // The member records, in the order written.
  QList<long long> miembros;
};

// One transaction: for a new classification its row inserted with the key
// taken at "&Nuevo" (a key taken meanwhile fails the whole save); for an
// existing one its member rows deleted and its name and abbreviation
// rewritten (a classification deleted meanwhile is refused with
// std::invalid_argument); then one member row per member. On any failure
// nothing is changed.
void GuardarClasificacion(const ClaseClasificacion& clase, bool nueva, const DatosClasificacion& datos);
