/*
 * Builds the SQL and the grid formats for the reference pick lists. DefinicionDe describes each
 * list kind as one or two SELECT parts. ArmarConsulta turns those parts into SQL with positional
 * values, adding either a monitoring-group join or the criteria of the searched column. With no
 * search it cuts limited lists to their first 50 rows. Formato keeps each kind's titles, widths
 * and messages in a table built once, and ColumnasBusqueda offers search column names that must
 * match the keys of each part's criterios. CajasDeColumna and TipoMonitoreo classify those names.
 */
#include "catalogos/ListasReferencia.h"

#include <QHash>
#include <utility>

#include "datos/Busqueda.h"

namespace referencias {

namespace {

// How a search column compares its text with a field.
using Modo = ModoCriterio;

// One SELECT of a list: the related services have two, joined by UNION ALL.
struct Parte {
  QString seleccion;
  QString tablas;
  QStringList condiciones;  // joins and fixed filters
  // Appended to the query's values before any search values, in the order the "?" appear in
  // condiciones, since the fixed filters come first in the WHERE.
  QVariantList valores;     // of the fixed filters, in order
  QString campoMonitoreo;   // the code that a monitoring group lists
  // Used only when a part is wrapped in its own sorted and limited subquery; single-part lists
  // sort by Definicion::orden instead.
  QString orden;            // order of the half when it is cut to its first rows
  // Keyed by the search column name that ColumnasBusqueda offers; a name missing here yields an
  // empty list, so the search adds no condition to this part.
  QHash<QString, QList<Criterio>> criterios;
};

// Everything one list kind needs to build its query; the parts are joined by UNION ALL when there
// are several.
struct Definicion {
  QList<Parte> partes;
  // Adds DISTINCT to every part's SELECT.
  bool distinto = false;
  // The ORDER BY of the whole query, after the UNION when there are parts.
  QString orden;
  bool limitada = false;  // the initial form shows the first 50 rows (of each part)
  // The search column that swaps the criteria for a join to the monitoring table; empty when the
  // list has none.
  QString columnaMonitoreo;
};

// Applied once per part, so a two-part list can show up to 100 rows in its initial form.
constexpr int kLimiteInicial = 50;

// These names are both offered as search columns and compared in ArmarParte and TipoMonitoreo, so
// the three uses must stay identical.
const QString kMonitoreosSum = QStringLiteral("Monitoreos (Sum)");
const QString kMonitoreosPre = QStringLiteral("Monitoreos (Pre)");
const QString kMonitoreosDia = QStringLiteral("Monitoreos (Dia)");

// A one-field criterion whose third value is -1, against 0, 1 and 2 in Tres, where the fields
// belong to a three-box column.
QList<Criterio> Una(const QString& campo, Modo modo = Modo::Prefijo) { return {{campo, modo, -1}}; }

QList<Criterio> Tres(const QString& c1, Modo m1, const QString& c2, Modo m2, const QString& c3, Modo m3) {
  return {{c1, m1, 0}, {c2, m2, 1}, {c3, m3, 2}};
}

QList<Criterio> TresPrefijo(const QString& c1, const QString& c2, const QString& c3) {
  return Tres(c1, Modo::Prefijo, c2, Modo::Prefijo, c3, Modo::Prefijo);
}

// Medicines, supplies and reagents share their layout; `p` is the column
// prefix ("Med", "Ins", "Rea").
Definicion Esenciales(const QString& p, const QString& tabla, const QString& compuesta) {
  // With p "Med" this selects a.MedCod, a.MedNom, a.MedFof, a.MedCon, a.MedCos and b.NivSgs: six
  // columns, matching the six titles in Formato.
  Parte parte;
  parte.seleccion = QStringLiteral("a.%1Cod, a.%1Nom, a.%1Fof, a.%1Con, a.%1Cos, b.NivSgs").arg(p);
  parte.tablas = tabla + QStringLiteral(" AS a, TblNiveles AS b");
  parte.condiciones = {QStringLiteral("a.NivCod = b.NivCod")};
  parte.campoMonitoreo = QStringLiteral("a.%1Cod").arg(p);
  // The compound key ("Medicamento", "Insumo" or "Reactivo") is one of the names CajasDeColumna
  // gives three boxes, searching name, form and strength by prefix.
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.%1Cod").arg(p))},
      {compuesta, TresPrefijo(QStringLiteral("a.%1Nom").arg(p), QStringLiteral("a.%1Fof").arg(p),
                              QStringLiteral("a.%1Con").arg(p))},
      {QStringLiteral("Costo"), Una(QStringLiteral("a.%1Cos").arg(p), Modo::Costo)},
      {QStringLiteral("Nivel de Atención"), Una(QStringLiteral("b.NivSgs"))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol(
      {QStringLiteral("a.%1Nom").arg(p), QStringLiteral("a.%1Fof").arg(p), QStringLiteral("a.%1Con").arg(p)});
  // A "Monitoreos (Sum)" search joins the monitoring table on the item code instead of using
  // criteria.
  d.columnaMonitoreo = kMonitoreosSum;
  return d;
}

// Services of one financing source and programme only, bound through the two "?" in order: fuente,
// then programa.
Definicion Servicios(int fuente, int programa) {
  Parte parte;
  parte.seleccion = QStringLiteral("a.PreCod, a.PreNom, a.PreCos, b.GruNom, c.TipNom, d.NivSgs");
  parte.tablas = QStringLiteral("TblPrestaciones AS a, TblGrupos AS b, TblTipos AS c, TblNiveles AS d");
  parte.condiciones = {QStringLiteral("a.GruCod = b.GruCod"), QStringLiteral("a.TipCod = c.TipCod"),
                       QStringLiteral("a.NivCod = d.NivCod"), QStringLiteral("a.FinId = ?"),
                       QStringLiteral("a.PrgId = ?")};
  parte.valores = {fuente, programa};
  parte.campoMonitoreo = QStringLiteral("a.PreCod");
  // "Nivel de Atención" is compared exactly here, while the three essential lists compare it by
  // prefix.
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.PreCod"))},
      {QStringLiteral("Servicio"),
       TresPrefijo(QStringLiteral("a.PreNom"), QStringLiteral("b.GruNom"), QStringLiteral("c.TipNom"))},
      {QStringLiteral("Costo"), Una(QStringLiteral("a.PreCos"), Modo::Costo)},
      {QStringLiteral("Grupo"), Una(QStringLiteral("b.GruNom"))},
      {QStringLiteral("Tipo"), Una(QStringLiteral("c.TipNom"))},
      {QStringLiteral("Nivel de Atención"), Una(QStringLiteral("d.NivSgs"), Modo::Exacto)},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol(QStringLiteral("a.PreNom"));
  d.columnaMonitoreo = kMonitoreosPre;
  return d;
}

// One half of the related services: `p` "Med" or "Ins", `tipo` the letter
// shown for the kind of the related supply.
Parte MitadRelacionada(const QString& p, const QString& tabla, const QString& relacion, const QString& tipo, int fuente,
                       int programa) {
  Parte parte;
  // %1 takes tipo and %2 takes p, so "M" and "Med" give "a.PreCod, a.PreNom, a.PreCos, 'M',
  // c.MedCod, c.MedNom, c.MedFof, c.MedCon": eight columns in both halves, as the UNION and
  // Formato's eight titles need.
  parte.seleccion =
      QStringLiteral("a.PreCod, a.PreNom, a.PreCos, '%1', c.%2Cod, c.%2Nom, c.%2Fof, c.%2Con").arg(tipo, p);
  parte.tablas = QStringLiteral("TblPrestaciones AS a, %1 AS b, %2 AS c").arg(relacion, tabla);
  // Both the service and its relation row are filtered by the same source and programme, so the
  // four values repeat the pair in the order of the four "?".
  parte.condiciones = {QStringLiteral("a.PreCod = b.PreCod"), QStringLiteral("b.%1Cod = c.%1Cod").arg(p),
                       QStringLiteral("a.FinId = ?"),         QStringLiteral("a.PrgId = ?"),
                       QStringLiteral("b.FinId = ?"),         QStringLiteral("b.PrgId = ?")};
  parte.valores = {fuente, programa, fuente, programa};
  parte.campoMonitoreo = QStringLiteral("a.PreCod");
  // Used inside this half's own subquery, where the table aliases still resolve.
  parte.orden = OrdenEspanol({QStringLiteral("a.PreNom"), QStringLiteral("c.%1Nom").arg(p),
                              QStringLiteral("c.%1Fof").arg(p), QStringLiteral("c.%1Con").arg(p)});
  parte.criterios = {
      {QStringLiteral("Código (Servicio)"), Una(QStringLiteral("a.PreCod"))},
      {QStringLiteral("Servicios"), Una(QStringLiteral("a.PreNom"))},
      {QStringLiteral("Costo"), Una(QStringLiteral("a.PreCos"), Modo::Costo)},
      {QStringLiteral("Código (Suministro)"), Una(QStringLiteral("c.%1Cod").arg(p))},
      {QStringLiteral("Suministro"), TresPrefijo(QStringLiteral("c.%1Nom").arg(p), QStringLiteral("c.%1Fof").arg(p),
                                                 QStringLiteral("c.%1Con").arg(p))},
      {QStringLiteral("Forma Farmacéutica/Presentación"), Una(QStringLiteral("c.%1Fof").arg(p))},
      {QStringLiteral("Concentración/Unidad de Manejo"), Una(QStringLiteral("c.%1Con").arg(p))},
  };
  return parte;
}

Definicion ServiciosRelacionados(int fuente, int programa) {
  Definicion d;
  d.partes = {MitadRelacionada(QStringLiteral("Med"), QStringLiteral("TblMedicamentos"), QStringLiteral("TblRelPreMed"),
                               QStringLiteral("M"), fuente, programa),
              MitadRelacionada(QStringLiteral("Ins"), QStringLiteral("TblInsumos"), QStringLiteral("TblRelPreIns"),
                               QStringLiteral("I"), fuente, programa)};
  // Service name, supply name, form and strength, over both halves.
  d.orden = OrdenEspanol({QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
  // In the initial form each half is cut to its first 50 rows before the union, so up to 100 rows
  // appear.
  d.limitada = true;
  // A monitoring group of services narrows both halves by their service.
  d.columnaMonitoreo = kMonitoreosPre;
  return d;
}

// No joins and no fixed filters, so without a search the query has no WHERE.
Definicion Diagnosticos() {
  Parte parte;
  parte.seleccion = QStringLiteral("a.DiaCod, a.DiaNom");
  parte.tablas = QStringLiteral("TblDiagnostico AS a");
  parte.campoMonitoreo = QStringLiteral("a.DiaCod");
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.DiaCod"))},
      {QStringLiteral("Nombre"), Una(QStringLiteral("a.DiaNom"))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol(QStringLiteral("a.DiaNom"));
  d.limitada = true;
  d.columnaMonitoreo = kMonitoreosDia;
  return d;
}

// Programmes and kits: key, name and acronym, `p` "Prg" or "Bqs".
Definicion ClaveNombreSiglas(const QString& p, const QString& tabla, const QStringList& filtros) {
  // The given filters are the only conditions: "a.PrgId > 0" and "a.PrgTip > 1" for programmes,
  // "a.BqsId > 0" for kits. These lists have no monitoring column and sort by acronym.
  Parte parte;
  parte.seleccion = QStringLiteral("a.%1Id, a.%1Nom, a.%1Sgs").arg(p);
  parte.tablas = tabla + QStringLiteral(" AS a");
  parte.condiciones = filtros;
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.%1Id").arg(p))},
      {QStringLiteral("Nombre"), Una(QStringLiteral("a.%1Nom").arg(p))},
      {QStringLiteral("Siglas"), Una(QStringLiteral("a.%1Sgs").arg(p))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol(QStringLiteral("a.%1Sgs").arg(p));
  d.limitada = true;
  return d;
}

// Establishments and municipalities read the same geography.
Parte Geografia() {
  // Only the tables and joins; callers set the selection and criteria and append their own filters
  // after these joins.
  Parte parte;
  parte.tablas = QStringLiteral(
      "TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, TblDepartamentos AS d, TblRedes AS e");
  parte.condiciones = {QStringLiteral("a.MunCod = b.MunCod"), QStringLiteral("b.ProCod = c.ProCod"),
                       QStringLiteral("c.DepCod = d.DepCod"), QStringLiteral("a.RedCod = e.RedCod")};
  return parte;
}

Definicion Establecimientos() {
  Parte parte = Geografia();
  parte.seleccion = QStringLiteral("a.EstCod, a.EstNom, a.EstAre, a.EstNiv, b.MunNom, e.RedNom, d.DepNom");
  // Leaves out the establishment coded '0'.
  parte.condiciones << QStringLiteral("a.EstCod <> '0'");
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.EstCod"))},
      {QStringLiteral("ES/MU/CR"), Tres(QStringLiteral("a.EstNom"), Modo::Cualquier, QStringLiteral("b.MunNom"),
                                        Modo::Prefijo, QStringLiteral("e.RedNom"), Modo::Prefijo)},
      {QStringLiteral("Establecimiento"), Una(QStringLiteral("a.EstNom"), Modo::Cualquier)},
      {QStringLiteral("Área"), Una(QStringLiteral("a.EstAre"), Modo::Cualquier)},
      {QStringLiteral("Nivel"), Una(QStringLiteral("a.EstNiv"), Modo::Cualquier)},
      {QStringLiteral("Municipio"), Una(QStringLiteral("b.MunNom"))},
      {QStringLiteral("Coordinación de Red"), Una(QStringLiteral("e.RedNom"))},
      {QStringLiteral("Departamento"), Una(QStringLiteral("d.DepNom"))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol({QStringLiteral("d.DepNom"), QStringLiteral("b.MunNom"), QStringLiteral("a.EstNom")});
  d.limitada = true;
  return d;
}

Definicion Municipios() {
  // Only municipalities with establishments, once for each network
  // coordination of their establishments.
  Parte parte = Geografia();
  parte.seleccion = QStringLiteral("b.MunCod, b.MunNom, e.RedNom, d.DepNom");
  // Leaves out rows whose establishment's municipality code is '0'.
  parte.condiciones << QStringLiteral("a.MunCod <> '0'");
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("b.MunCod"))},
      {QStringLiteral("MU/CR/DE"),
       TresPrefijo(QStringLiteral("b.MunNom"), QStringLiteral("e.RedNom"), QStringLiteral("d.DepNom"))},
      {QStringLiteral("Municipio"), Una(QStringLiteral("b.MunNom"))},
      {QStringLiteral("Coordinación de Red"), Una(QStringLiteral("e.RedNom"))},
      {QStringLiteral("Departamento"), Una(QStringLiteral("d.DepNom"))},
  };
  Definicion d;
  d.partes = {parte};
  // Needed because the query reads through the establishments: without DISTINCT a municipality
  // would repeat once per establishment, not once per network coordination.
  d.distinto = true;
  d.orden = OrdenEspanol({QStringLiteral("d.DepNom"), QStringLiteral("e.RedNom"), QStringLiteral("b.MunNom")});
  d.limitada = true;
  return d;
}

Definicion Coordinaciones() {
  Parte parte;
  parte.seleccion = QStringLiteral("a.RedCod, a.RedNom, b.DepNom");
  parte.tablas = QStringLiteral("TblRedes AS a, TblDepartamentos AS b");
  // Joins to the department and leaves out the coordination coded '0'.
  parte.condiciones = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.RedCod <> '0'")};
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.RedCod"))},
      {QStringLiteral("Coordinación de Red"), Una(QStringLiteral("a.RedNom"))},
      {QStringLiteral("Departamento"), Una(QStringLiteral("b.DepNom"))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol({QStringLiteral("b.DepNom"), QStringLiteral("a.RedNom")});
  d.limitada = true;
  return d;
}

Definicion Equivalencias() {
  Parte parte;
  parte.seleccion = QStringLiteral("a.MedCod, a.MedNom, a.MedFof, a.MedCon, b.EquEmp, b.EquReg, b.EquNom");
  parte.tablas = QStringLiteral("TblMedicamentos AS a, TblEquivalencias AS b");
  // Only medicines that have at least one equivalence appear, one row per equivalence.
  parte.condiciones = {QStringLiteral("a.MedCod = b.MedCod")};
  parte.criterios = {
      {QStringLiteral("Código"), Una(QStringLiteral("a.MedCod"))},
      {QStringLiteral("Medicamento"),
       TresPrefijo(QStringLiteral("a.MedNom"), QStringLiteral("a.MedFof"), QStringLiteral("a.MedCon"))},
      {QStringLiteral("Empresa"), Una(QStringLiteral("b.EquEmp"))},
      {QStringLiteral("Registro Sanitario"), Una(QStringLiteral("b.EquReg"))},
      {QStringLiteral("Nombre Comercial"), Una(QStringLiteral("b.EquNom"))},
  };
  Definicion d;
  d.partes = {parte};
  d.orden = OrdenEspanol({QStringLiteral("a.MedNom"), QStringLiteral("a.MedFof"), QStringLiteral("a.MedCon")});
  d.limitada = true;
  return d;
}

// fuente and programa reach only the two services kinds. A value outside the switch returns an
// empty Definicion.
Definicion DefinicionDe(ListaReferencia lista, int fuente, int programa) {
  switch (lista) {
    case ListaReferencia::Medicamentos:
      return Esenciales(QStringLiteral("Med"), QStringLiteral("TblMedicamentos"), QStringLiteral("Medicamento"));
    case ListaReferencia::Insumos:
      return Esenciales(QStringLiteral("Ins"), QStringLiteral("TblInsumos"), QStringLiteral("Insumo"));
    case ListaReferencia::Reactivos:
      return Esenciales(QStringLiteral("Rea"), QStringLiteral("TblReactivos"), QStringLiteral("Reactivo"));
    case ListaReferencia::Servicios:
      return Servicios(fuente, programa);
    case ListaReferencia::ServiciosRelacionados:
      return ServiciosRelacionados(fuente, programa);
    case ListaReferencia::Diagnosticos:
      return Diagnosticos();
    case ListaReferencia::Programas:
      return ClaveNombreSiglas(QStringLiteral("Prg"), QStringLiteral("TblProgramas"),
                               {QStringLiteral("a.PrgId > 0"), QStringLiteral("a.PrgTip > 1")});
    case ListaReferencia::Botiquines:
      return ClaveNombreSiglas(QStringLiteral("Bqs"), QStringLiteral("TblBotiquines"), {QStringLiteral("a.BqsId > 0")});
    case ListaReferencia::Establecimientos:
      return Establecimientos();
    case ListaReferencia::Municipios:
      return Municipios();
    case ListaReferencia::Coordinaciones:
      return Coordinaciones();
    case ListaReferencia::Equivalencias:
      return Equivalencias();
  }
  return {};
}

// Builds one SELECT and appends its values to the shared list, fixed filters first, then search
// values. A search on the monitoring column joins TblMonitoreo, as long as this part has a code to
// join on. Example: Diagnosticos with group 7 gives "SELECT a.DiaCod, a.DiaNom FROM TblDiagnostico
// AS a, TblMonitoreo AS m WHERE a.DiaCod = m.MonCod AND m.MonId = ?" with values {7}. An unset
// group binds a null value.
QString ArmarParte(const Definicion& d, const Parte& p, const Busqueda* b, QVariantList& valores) {
  QString tablas = p.tablas;
  QStringList condiciones = p.condiciones;
  valores << p.valores;
  if (b) {
    if (!d.columnaMonitoreo.isEmpty() && b->columna == d.columnaMonitoreo && !p.campoMonitoreo.isEmpty()) {
      tablas += QStringLiteral(", TblMonitoreo AS m");
      condiciones << p.campoMonitoreo + QStringLiteral(" = m.MonCod") << QStringLiteral("m.MonId = ?");
      valores << (b->monitoreo ? QVariant(*b->monitoreo) : QVariant());
    } else {
      // Any other column adds its criteria, each appending its own conditions and values.
      for (const Criterio& c : p.criterios.value(b->columna)) AgregarCriterio(c, *b, condiciones, valores);
    }
  }
  QString sql = QStringLiteral("SELECT ") + (d.distinto ? QStringLiteral("DISTINCT ") : QString()) + p.seleccion +
                QStringLiteral(" FROM ") + tablas;
  // No WHERE at all when there are neither fixed filters nor search conditions, as for
  // Diagnosticos without a search.
  if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  return sql;
}

}  // namespace

// The table is built on the first call and kept for the life of the program. In each entry the
// first number equals the count of titles and widths. Two messages follow: the first for a list
// with nothing loaded or registered, the second for a search that finds nothing.
const FormatoLista& Formato(ListaReferencia lista) {
  static const QHash<int, FormatoLista> formatos = [] {
    // Adds to a first sentence the lines saying where updates are seen (Administración > Acerca
    // del Sistema TALVO, or F11), separated by "\r".
    const auto catalogo = [](const QString& primera) {
      return primera + QStringLiteral(
                           "\r\rVea actualizaciones en:\r"
                           "Administración > Acerca del Sistema TALVO o presione (F11).");
    };
    const QStringList esenciales{QStringLiteral("Código"),       QStringLiteral("Nombre"),
                                 QStringLiteral("Presentación"), QStringLiteral("Unidad de Manejo"),
                                 QStringLiteral("P./Ref."),      QStringLiteral("Nivel")};
    // Shared by medicines, supplies and reagents, whose grids differ only in the titles of
    // medicines.
    const QList<int> anchosEsenciales{700, 6000, 3500, 3100, 750, 700};
    // Establishments, municipalities and coordinations share this message; services and related
    // services share the next one.
    const QString redes = catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de redes de salud."));
    const QString servicios = catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de servicios."));
    QHash<int, FormatoLista> f;
    f.insert(int(ListaReferencia::Medicamentos),
             {6,
              {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
               QStringLiteral("Concentración"), QStringLiteral("P./Ref."), QStringLiteral("Nivel")},
              anchosEsenciales,
              catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de medicamentos esenciales.")),
              QStringLiteral("No hay medicamentos esenciales con esa búsqueda."),
              true});
    f.insert(int(ListaReferencia::Insumos),
             {6, esenciales, anchosEsenciales,
              catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de insumos esenciales.")),
              QStringLiteral("No hay insumos esenciales con esa búsqueda."), true});
    f.insert(int(ListaReferencia::Reactivos),
             {6, esenciales, anchosEsenciales,
              catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de reactivos esenciales.")),
              QStringLiteral("No hay reactivos esenciales con esa búsqueda."), true});
    f.insert(int(ListaReferencia::Servicios),
             {6,
              {QStringLiteral("Código"), QStringLiteral("Servicios"), QStringLiteral("Costo"), QStringLiteral("Grupo"),
               QStringLiteral("Tipo"), QStringLiteral("Nivel")},
              {700, 7000, 600, 4350, 1500, 600},
              servicios,
              QStringLiteral("No hay servicios con esa búsqueda."),
              true});
    f.insert(int(ListaReferencia::ServiciosRelacionados),
             {8,
              {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"), QStringLiteral("T"),
               QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
               QStringLiteral("Concentr./Unidad de M.")},
              {700, 5000, 600, 300, 700, 3450, 2000, 2000},
              servicios,
              QStringLiteral("No hay servicios relacionados con esa búsqueda."),
              true});
    f.insert(int(ListaReferencia::Diagnosticos),
             {2,
              {QStringLiteral("Código"), QStringLiteral("Nombre")},
              {700, 14050},
              catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de diagnósticos.")),
              QStringLiteral("No hay diagnósticos con esa búsqueda."),
              true});
    const QStringList claveNombreSiglas{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas")};
    f.insert(int(ListaReferencia::Programas), {3,
                                               claveNombreSiglas,
                                               {700, 12000, 2050},
                                               QStringLiteral("No hay programas de salud registrados."),
                                               QStringLiteral("No hay programas de salud con esa búsqueda."),
                                               true});
    f.insert(int(ListaReferencia::Botiquines), {3,
                                                claveNombreSiglas,
                                                {700, 12000, 2050},
                                                QStringLiteral("No hay botiquines registrados."),
                                                QStringLiteral("No hay botiquines con esa búsqueda."),
                                                true});
    f.insert(int(ListaReferencia::Establecimientos),
             {7,
              {QStringLiteral("Código"), QStringLiteral("Establecimiento de Salud"), QStringLiteral("A"),
               QStringLiteral("N"), QStringLiteral("Municipio"), QStringLiteral("Coordinación de Red"),
               QStringLiteral("Departamento")},
              {700, 5400, 800, 300, 3250, 3000, 1300},
              redes,
              QStringLiteral("No hay establecimientos de salud con esa búsqueda."),
              true});
    f.insert(int(ListaReferencia::Municipios), {4,
                                                {QStringLiteral("Código"), QStringLiteral("Municipio"),
                                                 QStringLiteral("Coordinación de Red"), QStringLiteral("Departamento")},
                                                {700, 8000, 4750, 1300},
                                                redes,
                                                QStringLiteral("No hay municipios con esa búsqueda."),
                                                false});
    f.insert(int(ListaReferencia::Coordinaciones),
             {3,
              {QStringLiteral("Código"), QStringLiteral("Coordinación de Red"), QStringLiteral("Departamento")},
              {700, 12750, 1300},
              redes,
              QStringLiteral("No hay coordinaciones de red con esa búsqueda."),
              false});
    f.insert(int(ListaReferencia::Equivalencias),
             {7,
              {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
               QStringLiteral("Concentración"), QStringLiteral("Empresa"), QStringLiteral("Reg. Sanitario"),
               QStringLiteral("Nombre Comercial")},
              {700, 3550, 2300, 1550, 2650, 1350, 2650},
              catalogo(QStringLiteral("El Sistema TALVO no tiene la actualización de equivalencias.")),
              QStringLiteral("No hay equivalencias con esa búsqueda."),
              false});
    return f;
  }();
  return formatos.find(int(lista)).value();
}

// Each name returned must equal a key of the part's criterios, or a monitoring name, for
// ArmarParte to act on it.
QStringList ColumnasBusqueda(ListaReferencia lista, int fuente) {
  const auto esenciales = [](const QString& compuesta) {
    return QStringList{QStringLiteral("Código"), compuesta, QStringLiteral("Costo"),
                       QStringLiteral("Nivel de Atención"), kMonitoreosSum};
  };
  switch (lista) {
    case ListaReferencia::Medicamentos:
      return esenciales(QStringLiteral("Medicamento"));
    case ListaReferencia::Insumos:
      return esenciales(QStringLiteral("Insumo"));
    case ListaReferencia::Reactivos:
      return esenciales(QStringLiteral("Reactivo"));
    case ListaReferencia::Servicios: {
      QStringList c{QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"),
                    QStringLiteral("Grupo"),  QStringLiteral("Tipo"),     QStringLiteral("Nivel de Atención")};
      // The services monitoring search is offered only for source 1.
      if (fuente == 1) c << kMonitoreosPre;
      return c;
    }
    case ListaReferencia::ServiciosRelacionados: {
      QStringList c{QStringLiteral("Código (Servicio)"),
                    QStringLiteral("Servicios"),
                    QStringLiteral("Costo"),
                    QStringLiteral("Código (Suministro)"),
                    QStringLiteral("Suministro"),
                    QStringLiteral("Forma Farmacéutica/Presentación"),
                    QStringLiteral("Concentración/Unidad de Manejo")};
      if (fuente == 1) c << kMonitoreosPre;
      return c;
    }
    case ListaReferencia::Diagnosticos:
      return {QStringLiteral("Código"), QStringLiteral("Nombre"), kMonitoreosDia};
    case ListaReferencia::Programas:
    case ListaReferencia::Botiquines:
      return {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas")};
    case ListaReferencia::Establecimientos:
      return {QStringLiteral("Código"),
              QStringLiteral("ES/MU/CR"),
              QStringLiteral("Establecimiento"),
              QStringLiteral("Área"),
              QStringLiteral("Nivel"),
              QStringLiteral("Municipio"),
              QStringLiteral("Coordinación de Red"),
              QStringLiteral("Departamento")};
    case ListaReferencia::Municipios:
      return {QStringLiteral("Código"), QStringLiteral("MU/CR/DE"), QStringLiteral("Municipio"),
              QStringLiteral("Coordinación de Red"), QStringLiteral("Departamento")};
    case ListaReferencia::Coordinaciones:
      return {QStringLiteral("Código"), QStringLiteral("Coordinación de Red"), QStringLiteral("Departamento")};
    case ListaReferencia::Equivalencias:
      return {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Empresa"),
              QStringLiteral("Registro Sanitario"), QStringLiteral("Nombre Comercial")};
  }
  return {};
}

// Monitoring names get the group chooser. Only the listed compound names get three boxes, so
// "Servicio" has three while "Servicios" of the related services has one.
CajasBusqueda CajasDeColumna(const QString& columna) {
  if (TipoMonitoreo(columna) != 0) return CajasBusqueda::Monitoreos;
  static const QStringList kTres{QStringLiteral("Medicamento"), QStringLiteral("Insumo"),   QStringLiteral("Reactivo"),
                                 QStringLiteral("Suministro"),  QStringLiteral("Servicio"), QStringLiteral("ES/MU/CR"),
                                 QStringLiteral("MU/CR/DE")};
  return kTres.contains(columna) ? CajasBusqueda::Tres : CajasBusqueda::Una;
}

// 1 for supplies, 2 for services, 3 for diagnoses, and 0 for any other column.
int TipoMonitoreo(const QString& columna) {
  if (columna == kMonitoreosSum) return 1;
  if (columna == kMonitoreosPre) return 2;
  if (columna == kMonitoreosDia) return 3;
  return 0;
}

// A search never gets the 50-row cut; only the initial form of a limited list does. One part is
// sorted once and limited once.
ConsultaReferencia ArmarConsulta(ListaReferencia lista, const Busqueda* busqueda, int fuente, int programa) {
  const Definicion d = DefinicionDe(lista, fuente, programa);
  const bool limitar = d.limitada && !busqueda;
  ConsultaReferencia c;
  if (d.partes.size() == 1) {
    c.sql = ArmarParte(d, d.partes.first(), busqueda, c.valores) + QStringLiteral(" ORDER BY ") + d.orden;
    if (limitar) c.sql += QStringLiteral(" LIMIT %1").arg(kLimiteInicial);
    return c;
  }
  // Each part with its own condition; cut to its own first rows in the
  // initial form, then all ordered together.
  QStringList partes;
  for (const Parte& p : d.partes) {
    const QString sql = ArmarParte(d, p, busqueda, c.valores);
    // A bare ORDER BY and LIMIT after a UNION ALL arm would apply to the whole compound. Each arm
    // is therefore wrapped in a subquery to be sorted and cut on its own. The second arg fills %3
    // after sql and the part's order fill %1 and %2.
    partes << (limitar ? QStringLiteral("SELECT * FROM (%1 ORDER BY %2 LIMIT %3)").arg(sql, p.orden).arg(kLimiteInicial)
                       : sql);
  }
  // The outer order sorts the merged rows again, since each half was sorted only within itself.
  c.sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + d.orden;
  return c;
}

}  // namespace referencias
