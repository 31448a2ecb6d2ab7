#pragma once
// The fifteen rational-use reports of FrmUsoRe1 as data and statements: for
// each window key its caption, the financing sources "&Nuevo" offers, the
// report key of its print, its search columns, its grid columns and the
// statement that lists it, narrowed by the search row. The window only wires
// its controls to these routines; the statements run on the connection the
// window opened.
//
// Three families share the window:
// - the prescription and dispensing details (UsoRepPdiPre, UsoRepPdiDia,
//   UsoRepPdiSum): one row per service line, diagnosis line or ledger line of
//   the output documents attended in a period;
// - the monthly reports (UsoRepGat*, counts of attentions; UsoRepGco*, sums
//   of the documents' totals): one row per patient, prescriber, dispenser,
//   service or diagnosis with the year's total and one column a month;
// - the lists of the active patients, diagnoses, prescribers and dispensers.
//
// Every value typed or chosen is bound. A text box matches by its beginning
// (Spanish folding, "%" and "_" matching themselves); a box left empty keeps
// the rows whose field holds a value. The age boxes take whole numbers and
// compare the recorded age as one value over the boxes filled.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

namespace uso {

enum class Familia { Detalle, Mensual, Lista };

// What a window key is.
struct ClaveUso {
  QString clave;
  QString titulo;      // the caption after "Uso Racional > Reportes > "
  QList<int> fuentes;  // the sources "&Nuevo" offers (1 S, 2 P, 3 V, 4 all); none for a list
  QString reporte;     // the report key of the print
  Familia familia;
  bool costo = false;  // a monthly report of costs
};

// The fifteen keys in menu order.
const QList<ClaveUso>& ClavesUso();
// The key's description; nullptr for a key of none of them.
const ClaveUso* BuscarClaveUso(const QString& clave);

// How a search column is searched.
enum class EntradaColumna { Una, Tres, Combo, Fechas };
EntradaColumna EntradaDeColumna(const QString& columna);

inline const QString kColumnaTipoAtencion = QStringLiteral("Tipo de Atención");
inline const QString kColumnaPrograma = QStringLiteral("Programa de Salud");
inline const QString kColumnaPacSum = QStringLiteral("Clasificaciones (Pac) y (Sum)");
inline const QString kColumnaPeriodo = QStringLiteral("Periodo de Atención");
// The four entries of "Tipo de Atención" (item data 1 to 4).
const QStringList& TiposAtencion();
// The kind of classification a column chooses ("SUM", "PRE", "DIA", "PAC");
// empty for any other column.
QString TipoClasificacion(const QString& columna);
// The kind number CargarClasificacionesCombo takes for that kind (1 to 4).
int NumeroClasificacion(const QString& tipo);

// The search columns the key offers for the source (1 to 4; "Programa de
// Salud" only with source P), and the one chosen when the report opens
// (`columnaDia`: ColumnaBusquedaDia, for the diagnosis list).
QStringList ColumnasBusqueda(const QString& clave, int fuente);
int ColumnaInicial(const QString& clave, int columnaDia);

// The grid's titles and widths in twips.
struct TitulosUso {
  QStringList titulos;
  QList<int> anchos;
};
TitulosUso Titulos(const QString& clave);

// What the search row holds.
struct BusquedaUso {
  QString columna;
  QString texto;                  // TxtBus
  std::array<QString, 3> textos;  // TxtBu1 to TxtBu3
  bool mientrasEscribe = false;   // ChkBus
  QVariant dato;                  // item data of CboBus's chosen entry; invalid when none is chosen
  QDate inicio, fin;              // the period pickers
};

// A composed statement and its bound values.
struct ConsultaUso {
  QString sql;
  QVariantList valores;
};

// The key's statement for the source; `busqueda` null lists the report as it
// opens (the first 50 rows of a detail or a list), otherwise the search's
// condition is added and every row is listed. A detail report always takes
// the period of `periodo`.
ConsultaUso ArmarConsulta(const QString& clave, int fuente, const BusquedaUso& periodo, bool buscando);

// The statement of the working year's first and last ledger dates (Ini,
// Fin), for ObtenerPeriodoFechas.
ConsultaUso ConsultaPeriodoGestion(int gestion);

// The information shown for an empty result.
QString MensajeVacio(const QString& clave, bool buscando);

// The grid column holding the document key of a detail report's row (8 or
// 9); -1 for the other keys.
int ColumnaDocumento(const QString& clave);

// The monthly reports' grid: column 5 the year, 6 to 17 the months.
inline constexpr int kColumnasMensual = 18;
inline constexpr int kColumnaTotal = 5;

// An age box's whole number; nothing for any other text.
std::optional<int> LeerEntero(const QString& texto);

}  // namespace uso
