/*
 * Turns each selection list into data and then into SQL. A Definicion holds one or two Parte, each
 * a SELECT with its tables, fixed conditions and bound values plus a table of Filtro keyed by
 * search-column caption, and the list's ORDER BY. ArmarConsultaSeleccion picks the Definicion
 * through DefinicionDe. It has ArmarParte write each part's WHERE from its fixed conditions and,
 * with a search, the chosen column's filter, and it gathers the bound values in placeholder order.
 * FormatoSeleccion, ColumnasBusqueda and ControlDeColumna answer the grid and search-control
 * questions from the same captions, so a caption added to a list's filters must also appear in
 * ColumnasBusqueda, and in kTres when it takes three boxes.
 */
#include "seleccion/ListasSeleccion.h"

#include <QHash>

#include "datos/Busqueda.h"

namespace seleccion {

namespace {

// "&Nuevo" shows the first rows of a list only; a search shows them all.
constexpr int kLimiteInicial = 50;

// The captions of the classification columns. TipoClasificacion compares a column's text with
// these two, so this exact text is what picks the classification control and its kind.
const QString kClasificacionesSum = QStringLiteral("Clasificaciones (Sum)");
const QString kClasificacionesPre = QStringLiteral("Clasificaciones (Pre)");

// How a search column compares its text with a field.
using Modo = ModoCriterio;

// What a search column adds to the query: comparisons with the typed texts,
// then fixed conditions (the kind of item, the classification mark).
struct Filtro {
  // Each criterion pairs a field with its comparison and a number: Una sets it to -1, and Tres
  // sets 0, 1 and 2 in the order of its three fields.
  QList<Criterio> criterios;
  // Appended as they are, after the criteria; they bind no values.
  QStringList condiciones;
};

// One SELECT of a list; the related services have two, joined by UNION ALL.
struct Parte {
  // The column list after SELECT. The two halves of the related services have eight columns each,
  // as UNION ALL needs matching counts.
  QString seleccion;
  QString tablas;
  QStringList condiciones;  // joins and fixed filters
  // Appended to the statement's values before any search value, just as the fixed conditions come
  // before the search's in the WHERE, so each ? meets its own value.
  QVariantList valores;     // of the fixed filters, in order
  // Read only for the halves of a two-part list. Single-part lists order by Definicion::orden
  // alone.
  QString orden;            // order of the half when it is cut to its first rows
  // Keyed by search-column caption. A caption missing here yields an empty Filtro, which adds
  // neither criteria nor conditions.
  QHash<QString, Filtro> filtros;
};

struct Definicion {
  QList<Parte> partes;
  // With two parts this orders the union, so it may only name output columns; the related services
  // name them by position.
  QString orden;
};

// Example: Una("a.SelCod") is one prefix criterion on the code with no fixed condition; the cost
// columns pass Modo::Costo instead.
Filtro Una(const QString& campo, Modo modo = Modo::Prefijo) { return {{{campo, modo, -1}}, {}}; }

// The three name-like fields are searched together. The Esencial and NO Esencial columns add their
// kind condition after the three comparisons.
Filtro Tres(const QString& c1, const QString& c2, const QString& c3, const QStringList& condiciones = {}) {
  return {{{c1, Modo::Prefijo, 0}, {c2, Modo::Prefijo, 1}, {c3, Modo::Prefijo, 2}}, condiciones};
}

// Example: Marcadas("a.SelCla") compares no text and only adds "a.SelCla = 1", keeping the rows
// the chosen classification marked.
Filtro Marcadas(const QString& marca) { return {{}, {marca + QStringLiteral(" = 1")}}; }

// The four supply lists: `nombre` is the name searched ("Suministro",
// "Medicamento", …), `clase` the kind condition of the list (none for all
// supplies), `esencial` and `noEsencial` the kinds of the national list and
// of the items outside it.
Definicion Suministros(const QString& nombre, const QString& clase, const QString& esencial,
                       const QString& noEsencial) {
  Parte p;
  p.seleccion = QStringLiteral("a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos");
  p.tablas = QStringLiteral("TblSeleccion AS a");
  p.condiciones = {QStringLiteral("a.SelAct = 1")};
  // The plain supply list passes an empty kind condition, so it keeps all six kinds.
  if (!clase.isEmpty()) p.condiciones << clase;
  const QString n = QStringLiteral("a.SelNom");
  const QString f = QStringLiteral("a.SelFof");
  const QString c = QStringLiteral("a.SelCon");
  p.filtros = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.SelCod"))},
      {nombre, Tres(n, f, c)},
      {nombre + QStringLiteral(" Esencial"), Tres(n, f, c, {esencial})},
      {nombre + QStringLiteral(" NO Esencial"), Tres(n, f, c, {noEsencial})},
      {QStringLiteral("Costo Valorizado"), Una(QStringLiteral("a.SelCos"), Modo::Costo)},
      {kClasificacionesSum, Marcadas(QStringLiteral("a.SelCla"))},
  };
  Definicion d;
  d.partes = {p};
  // Kind first: in the Medicamentos list every kind 1 row comes before any kind 4 row, and within
  // a kind, names, forms and strengths follow in Spanish order.
  d.orden = QStringLiteral("a.SelTip, ") + OrdenEspanol({n, f, c});
  return d;
}

// The facility's service rows joined to the national list, both of the
// source and programme.
Definicion Servicios(int fuente, int programa) {
  Parte p;
  p.seleccion = QStringLiteral("a.PreCod, b.PreNom, b.PreCos, c.GruNom, d.TipNom, e.NivSgs");
  p.tablas = QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, TblNiveles AS e");
  p.condiciones = {QStringLiteral("a.PreAct = 1"),        QStringLiteral("a.PreCod = b.PreCod"),
                   QStringLiteral("b.GruCod = c.GruCod"), QStringLiteral("b.TipCod = d.TipCod"),
                   QStringLiteral("b.NivCod = e.NivCod"), QStringLiteral("a.FinId = ?"),
                   QStringLiteral("a.PrgId = ?"),         QStringLiteral("b.FinId = ?"),
                   QStringLiteral("b.PrgId = ?")};
  // Four values for the four ? above, in their order: source and programme for the facility's
  // rows, then for the national list's.
  p.valores = {fuente, programa, fuente, programa};
  p.filtros = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.PreCod"))},
      {QStringLiteral("Servicio"),
       Tres(QStringLiteral("b.PreNom"), QStringLiteral("c.GruNom"), QStringLiteral("d.TipNom"))},
      {QStringLiteral("Costo"), Una(QStringLiteral("b.PreCos"), Modo::Costo)},
      {QStringLiteral("Nivel"), Una(QStringLiteral("e.NivSgs"))},
      {kClasificacionesPre, Marcadas(QStringLiteral("a.PreCla"))},
  };
  Definicion d;
  d.partes = {p};
  d.orden = OrdenEspanol(QStringLiteral("b.PreNom"));
  return d;
}

// One half of the related services: `s` "Med" or "Ins", `tipo` the letter
// shown for the kind of the related item.
Parte MitadRelacionada(const QString& s, const QString& tabla, const QString& relacion, const QString& tipo, int fuente,
                       int programa) {
  Parte p;
  // Example: s "Med" and tipo "M" give "a.PreCod, b.PreNom, b.PreCos, 'M', c.MedCod, d.MedNom,
  // d.MedFof, d.MedCon". The literal fills the T column and marks the half each row came from.
  p.seleccion = QStringLiteral("a.PreCod, b.PreNom, b.PreCos, '%1', c.%2Cod, d.%2Nom, d.%2Fof, d.%2Con").arg(tipo, s);
  p.tablas = QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, %1 AS c, %2 AS d").arg(relacion, tabla);
  p.condiciones = {QStringLiteral("a.PreAct = 1"),        QStringLiteral("a.PreCod = b.PreCod"),
                   QStringLiteral("b.PreCod = c.PreCod"), QStringLiteral("c.%1Cod = d.%1Cod").arg(s),
                   QStringLiteral("a.FinId = ?"),         QStringLiteral("a.PrgId = ?"),
                   QStringLiteral("b.FinId = ?"),         QStringLiteral("b.PrgId = ?"),
                   QStringLiteral("c.FinId = ?"),         QStringLiteral("c.PrgId = ?")};
  // Six values, source then programme, for tables a, b and c, in the order of their placeholders.
  p.valores = {fuente, programa, fuente, programa, fuente, programa};
  const QString nombre = QStringLiteral("d.%1Nom").arg(s);
  const QString forma = QStringLiteral("d.%1Fof").arg(s);
  const QString concentracion = QStringLiteral("d.%1Con").arg(s);
  // Orders the half's own rows before it is cut to its first rows. Field names work here because
  // this ORDER BY sits inside the half.
  p.orden = OrdenEspanol({QStringLiteral("b.PreNom"), nombre, forma, concentracion});
  p.filtros = {
      {QStringLiteral("Código (Servicio)"), Una(QStringLiteral("a.PreCod"))},
      {QStringLiteral("Servicios Relacionados"), Una(QStringLiteral("b.PreNom"))},
      {QStringLiteral("Costo"), Una(QStringLiteral("b.PreCos"), Modo::Costo)},
      {QStringLiteral("Código (Suministro)"), Una(QStringLiteral("c.%1Cod").arg(s))},
      {QStringLiteral("Suministro"), Tres(nombre, forma, concentracion)},
      {kClasificacionesPre, Marcadas(QStringLiteral("a.PreCla"))},
  };
  return p;
}

Definicion ServiciosRelacionados(int fuente, int programa) {
  Definicion d;
  // Medicines first, then supplies. ArmarConsultaSeleccion builds the halves in this order, so
  // their values enter the statement in this order too.
  d.partes = {MitadRelacionada(QStringLiteral("Med"), QStringLiteral("TblMedicamentos"), QStringLiteral("TblRelPreMed"),
                               QStringLiteral("M"), fuente, programa),
              MitadRelacionada(QStringLiteral("Ins"), QStringLiteral("TblInsumos"), QStringLiteral("TblRelPreIns"),
                               QStringLiteral("I"), fuente, programa)};
  // Service name, then the related item's name, form and strength, over
  // both halves.
  d.orden = OrdenEspanol({QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
  return d;
}

// Programmes and kits: key, name and acronym; `s` "Prg" or "Bqs", `nombre`
// the caption of the name column.
Definicion ClaveNombreSiglas(const QString& s, const QString& tabla, const QString& nombre,
                             const QStringList& condiciones) {
  Parte p;
  // Example: s "Prg" selects a.PrgId, a.PrgNom and a.PrgSgs from TblProgramas AS a. That is three
  // columns; the grid's untitled fourth column, of width 0, gets none.
  p.seleccion = QStringLiteral("a.%1Id, a.%1Nom, a.%1Sgs").arg(s);
  p.tablas = tabla + QStringLiteral(" AS a");
  // The fixed conditions come from DefinicionDe; this part binds no values.
  p.condiciones = condiciones;
  // The key is searched by its decimal text: 1 finds 1, 10 to 19, 100 …
  p.filtros = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.%1Id").arg(s))},
      {nombre, Una(QStringLiteral("a.%1Nom").arg(s))},
      {QStringLiteral("Siglas"), Una(QStringLiteral("a.%1Sgs").arg(s))},
  };
  Definicion d;
  d.partes = {p};
  d.orden = OrdenEspanol(QStringLiteral("a.%1Nom").arg(s));
  return d;
}

// The source and programme matter only to the two services lists; the other lists ignore them.
Definicion DefinicionDe(ListaSeleccion lista, int fuente, int programa) {
  switch (lista) {
    case ListaSeleccion::Suministros:
      // All supplies: kinds 1 to 3 count as essential, kinds 4 to 6 as not.
      return Suministros(QStringLiteral("Suministro"), QString(), QStringLiteral("a.SelTip < 4"),
                         QStringLiteral("a.SelTip > 3"));
    case ListaSeleccion::Medicamentos:
      return Suministros(QStringLiteral("Medicamento"), QStringLiteral("(a.SelTip = 1 OR a.SelTip = 4)"),
                         QStringLiteral("a.SelTip = 1"), QStringLiteral("a.SelTip = 4"));
    case ListaSeleccion::Insumos:
      return Suministros(QStringLiteral("Insumo"), QStringLiteral("(a.SelTip = 2 OR a.SelTip = 5)"),
                         QStringLiteral("a.SelTip = 2"), QStringLiteral("a.SelTip = 5"));
    case ListaSeleccion::Reactivos:
      return Suministros(QStringLiteral("Reactivo"), QStringLiteral("(a.SelTip = 3 OR a.SelTip = 6)"),
                         QStringLiteral("a.SelTip = 3"), QStringLiteral("a.SelTip = 6"));
    case ListaSeleccion::Servicios:
      return Servicios(fuente, programa);
    case ListaSeleccion::ServiciosRelacionados:
      return ServiciosRelacionados(fuente, programa);
    case ListaSeleccion::Programas:
      // Only the national programmes: those the facility registered itself
      // (kind 1) are not part of its selection.
      return ClaveNombreSiglas(
          QStringLiteral("Prg"), QStringLiteral("TblProgramas"), QStringLiteral("Programa"),
          {QStringLiteral("a.PrgId > 0"), QStringLiteral("a.PrgTip > 1"), QStringLiteral("a.PrgAct = 1")});
    case ListaSeleccion::Botiquines:
      return ClaveNombreSiglas(QStringLiteral("Bqs"), QStringLiteral("TblBotiquines"), QStringLiteral("Botiquín"),
                               {QStringLiteral("a.BqsId > 0"), QStringLiteral("a.BqsAct = 1")});
  }
  return {};
}

// Builds one SELECT and extends `valores`, which both halves share, in statement order. Fixed
// values go first, then whatever AgregarCriterio adds for each criterion, then the filter's fixed
// conditions, which bind nothing. Without a search the WHERE holds the fixed conditions only.
// Example: Medicamentos searched by "Medicamento Esencial" gets a.SelAct = 1, the kind pair, the
// three name comparisons and a.SelTip = 1, joined by AND.
QString ArmarParte(const Parte& p, const BusquedaSeleccion* b, QVariantList& valores) {
  QStringList condiciones = p.condiciones;
  valores << p.valores;
  if (b) {
    const Filtro filtro = p.filtros.value(b->columna);
    for (const Criterio& c : filtro.criterios) AgregarCriterio(c, *b, condiciones, valores);
    condiciones << filtro.condiciones;
  }
  return QStringLiteral("SELECT ") + p.seleccion + QStringLiteral(" FROM ") + p.tablas + QStringLiteral(" WHERE ") +
         condiciones.join(QStringLiteral(" AND "));
}

}  // namespace

const FormatoListaSeleccion& FormatoSeleccion(ListaSeleccion lista) {
  // Built once by the immediately invoked lambda on the first call; every later call reads the
  // same table.
  static const QHash<int, FormatoListaSeleccion> formatos = [] {
    // Widths are in twips. Every list's widths add up to 14750, e.g. 900 + 6000 + 3800 + 3300 +
    // 750.
    const QList<int> anchosSuministros{900, 6000, 3800, 3300, 750};
    // Shared by Insumos and Reactivos: presentation and handling unit stand where the medicines
    // have form and strength.
    const QStringList titulosInsumos{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
                                     QStringLiteral("Unidad de Manejo"), QStringLiteral("C./Val.")};
    QHash<int, FormatoListaSeleccion> f;
    f.insert(
        int(ListaSeleccion::Suministros),
        {5,
         5,
         {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma Farmacéutica/Presentación"),
          QStringLiteral("Concentración/Unidad de M."), QStringLiteral("C./Val.")},
         anchosSuministros,
         QStringLiteral("No hay suministros seleccionados."),
         QStringLiteral("No hay suministros con esa búsqueda.")});
    f.insert(int(ListaSeleccion::Medicamentos),
             {5,
              5,
              {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
               QStringLiteral("Concentración"), QStringLiteral("C./Val.")},
              anchosSuministros,
              QStringLiteral("No hay medicamentos seleccionados."),
              QStringLiteral("No hay medicamentos con esa búsqueda.")});
    f.insert(int(ListaSeleccion::Insumos),
             {5, 5, titulosInsumos, anchosSuministros, QStringLiteral("No hay insumos seleccionados."),
              QStringLiteral("No hay insumos con esa búsqueda.")});
    f.insert(int(ListaSeleccion::Reactivos),
             {5, 5, titulosInsumos, anchosSuministros, QStringLiteral("No hay reactivos seleccionados."),
              QStringLiteral("No hay reactivos con esa búsqueda.")});
    f.insert(int(ListaSeleccion::Servicios),
             {6,
              6,
              {QStringLiteral("Código"), QStringLiteral("Servicios"), QStringLiteral("Costo"), QStringLiteral("Grupo"),
               QStringLiteral("Tipo"), QStringLiteral("Nivel")},
              // Within the 14750 twips of the layout, the code and cost
              // columns take from the name the room that a programme's
              // service code ("P110-009") and a cost such as "100.50" need.
              {850, 6790, 660, 4350, 1500, 600},
              QStringLiteral("No hay servicios seleccionados."),
              QStringLiteral("No hay servicios con esa búsqueda.")});
    f.insert(int(ListaSeleccion::ServiciosRelacionados),
             {8,
              8,
              {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"), QStringLiteral("T"),
               QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
               QStringLiteral("Concentr./Unidad de M.")},
              // Likewise here, and the form column the room of
              // "SUSPENSIÓN INYECTABLE", taken from the service's name.
              {850, 4490, 660, 300, 700, 3450, 2300, 2000},
              QStringLiteral("No hay servicios seleccionados."),
              QStringLiteral("No hay servicios con esa búsqueda.")});
    // Four titled columns against three filled: the query returns key, name and acronym, and the
    // fourth column, of width 0, stays empty.
    f.insert(int(ListaSeleccion::Programas),
             {4,
              3,
              {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas"), QString()},
              {700, 12000, 2050, 0},
              QStringLiteral("No hay programas de salud seleccionados."),
              QStringLiteral("No hay programas de salud con esa búsqueda.")});
    f.insert(int(ListaSeleccion::Botiquines),
             {4,
              3,
              {QStringLiteral("Código"), QStringLiteral("Botiquín"), QStringLiteral("Siglas"), QString()},
              {700, 12000, 2050, 0},
              QStringLiteral("No hay botiquines seleccionados."),
              QStringLiteral("No hay botiquines con esa búsqueda.")});
    return f;
  }();
  // Every enumerator of ListaSeleccion is inserted above, so each list finds its entry.
  return formatos.find(int(lista)).value();
}

ColumnasBusquedaSeleccion ColumnasBusqueda(ListaSeleccion lista) {
  // The four supply lists share their captions except for the item name; each caption matches a
  // key of Suministros' filters.
  const auto suministros = [](const QString& nombre) {
    return ColumnasBusquedaSeleccion{
        {QStringLiteral("Código"), nombre, nombre + QStringLiteral(" Esencial"),
         nombre + QStringLiteral(" NO Esencial"), QStringLiteral("Costo Valorizado"), kClasificacionesSum},
        1};
  };
  switch (lista) {
    case ListaSeleccion::Suministros:
      return suministros(QStringLiteral("Suministro"));
    case ListaSeleccion::Medicamentos:
      return suministros(QStringLiteral("Medicamento"));
    case ListaSeleccion::Insumos:
      return suministros(QStringLiteral("Insumo"));
    case ListaSeleccion::Reactivos:
      return suministros(QStringLiteral("Reactivo"));
    case ListaSeleccion::Servicios:
      return {{QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"), QStringLiteral("Nivel"),
               kClasificacionesPre},
              1};
    case ListaSeleccion::ServiciosRelacionados:
      return {{QStringLiteral("Código (Servicio)"), QStringLiteral("Servicios Relacionados"), QStringLiteral("Costo"),
               QStringLiteral("Código (Suministro)"), QStringLiteral("Suministro"), kClasificacionesPre},
              1};
    case ListaSeleccion::Programas:
      // Only the programmes preselect 2, their Siglas caption; the other lists preselect 1, their
      // name column.
      return {{QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas")}, 2};
    case ListaSeleccion::Botiquines:
      return {{QStringLiteral("Código"), QStringLiteral("Botiquín"), QStringLiteral("Siglas")}, 1};
  }
  return {};
}

ControlBusqueda ControlDeColumna(const QString& columna) {
  // Classification captions are checked first, so they never fall through to the single box.
  if (TipoClasificacion(columna) != 0) return ControlBusqueda::Clasificaciones;
  // The related services' "Suministro" caption also matches here, and its filter is likewise a
  // Tres. Any caption not listed, such as codes and costs, gets the single box.
  static const QStringList kTres{
      QStringLiteral("Suministro"),  QStringLiteral("Suministro Esencial"),  QStringLiteral("Suministro NO Esencial"),
      QStringLiteral("Medicamento"), QStringLiteral("Medicamento Esencial"), QStringLiteral("Medicamento NO Esencial"),
      QStringLiteral("Insumo"),      QStringLiteral("Insumo Esencial"),      QStringLiteral("Insumo NO Esencial"),
      QStringLiteral("Reactivo"),    QStringLiteral("Reactivo Esencial"),    QStringLiteral("Reactivo NO Esencial"),
      QStringLiteral("Servicio")};
  return kTres.contains(columna) ? ControlBusqueda::Tres : ControlBusqueda::Una;
}

int TipoClasificacion(const QString& columna) {
  if (columna == kClasificacionesSum) return 1;
  if (columna == kClasificacionesPre) return 2;
  return 0;
}

ConsultaSeleccion ArmarConsultaSeleccion(ListaSeleccion lista, const BusquedaSeleccion* busqueda, int fuente,
                                         int programa) {
  // The search decides the cut: without one the first load is limited, with one every match is
  // returned.
  const Definicion d = DefinicionDe(lista, fuente, programa);
  const bool limitar = !busqueda;
  ConsultaSeleccion c;
  // Example: Servicios without a search gives SELECT … WHERE a.PreAct = 1 AND … AND b.PrgId = ?
  // ORDER BY the name order LIMIT 50, with valores fuente, programa, fuente, programa.
  if (d.partes.size() == 1) {
    c.sql = ArmarParte(d.partes.first(), busqueda, c.valores) + QStringLiteral(" ORDER BY ") + d.orden;
    if (limitar) c.sql += QStringLiteral(" LIMIT %1").arg(kLimiteInicial);
    return c;
  }
  // Each half with its own condition; on the first load cut to its own first
  // rows in the list's order, then both ordered together.
  QStringList partes;
  // Values pile up across the halves in text order: the medicines' six before the supplies' six,
  // each followed by its own search values.
  for (const Parte& p : d.partes) {
    const QString sql = ArmarParte(p, busqueda, c.valores);
    // A half is wrapped in SELECT * FROM (…) because a bare UNION ALL member cannot carry its own
    // ORDER BY and LIMIT. At 50 rows per half, the first load returns up to 100 rows.
    partes << (limitar ? QStringLiteral("SELECT * FROM (%1 ORDER BY %2 LIMIT %3)").arg(sql, p.orden).arg(kLimiteInicial)
                       : sql);
  }
  // The outer ORDER BY applies to the whole union's output; for the related services it names
  // columns 2, 6, 7 and 8 by position.
  c.sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + d.orden;
  return c;
}

}  // namespace seleccion
