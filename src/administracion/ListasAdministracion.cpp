/*
 * Builds the statements, grid layouts and search settings of the read-only administration lists.
 * Formato, ColumnasBusqueda, ColumnaInicial and TresCajas describe each grid and its search boxes,
 * and ArmarConsulta hands the chosen list to one builder. Each builder gathers its conditions and
 * their bound values through Prefijo into the same Consulta, then adds its fixed filters, its
 * order and, on a first load only, the cap from Limite. The supplies list joins the three off-list
 * tables in one statement, and the modifications log is never capped.
 */
#include "administracion/ListasAdministracion.h"

#include "administracion/Gestiones.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"

namespace listas_administracion {

namespace {

// Reads the literal as UTF-8, so titles and search names with accents such as "Código" compare
// equal to the texts the window hands back.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// "begins with", folded and bound; an empty box still asks for a value.
void Prefijo(const QString& columna, const QString& texto, QStringList& condiciones, QVariantList& valores) {
  // With no text the column must still be non-NULL, so a three-box search with one empty box
  // leaves out rows whose column there is NULL.
  if (texto.isEmpty()) {
    condiciones << columna + QStringLiteral(" IS NOT NULL");
    return;
  }
  // Any column expression can be searched this way, including a Digitos wrapper; its value is
  // bound, not spliced into the text.
  AgregarCondicion(CondicionBusqueda(columna, texto, ModoBusqueda::Prefijo), condiciones, valores);
}

// A number's decimal digits as text (without leading zeros).
QString Digitos(const QString& expresion) { return QStringLiteral("CAST(CAST(%1 AS INTEGER) AS TEXT)").arg(expresion); }

// For the statements with no WHERE of their own; no conditions gives an empty string, so the
// select stays unfiltered.
QString Donde(const QStringList& condiciones) {
  return condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
}
// For the statements that already have a WHERE: each condition is added with AND, and no
// conditions adds nothing.
QString Y(const QStringList& condiciones) {
  QString sql;
  for (const QString& c : condiciones) sql += QStringLiteral(" AND ") + c;
  return sql;
}
// A search returns every match; the first load adds " LIMIT 50" (kLimiteInicial).
QString Limite(bool busqueda) { return busqueda ? QString() : QStringLiteral(" LIMIT %1").arg(kLimiteInicial); }

// One table of off-list supplies: prefix of its columns, e.g. "Med".
struct TablaNoe {
  // The table's name, spliced into the statement text.
  const char* tabla;
  // The column prefix, joined to "Cod", "Nom", "Fof" and "Con" to name the four selected columns.
  const char* prefijo;
};
constexpr TablaNoe kMedicamentos{"TblMedicamentosNoe", "Med"};
constexpr TablaNoe kInsumos{"TblInsumosNoe", "Ins"};
constexpr TablaNoe kReactivos{"TblReactivosNoe", "Rea"};

// The select of one table, without order: its conditions by "Código" on the
// one box or by the name column (`columnaNombre`) on the three.
QString SelectNoe(const TablaNoe& t, const Busqueda* b, const QString& columnaNombre, QVariantList& valores) {
  // For kMedicamentos p is "Med", so c is "a.Med" and the columns become a.MedCod, a.MedNom,
  // a.MedFof and a.MedCon.
  const QString p = QString::fromLatin1(t.prefijo);
  const QString c = QStringLiteral("a.") + p;
  QStringList condiciones;
  if (b) {
    // The code is searched as stored text from its start, unlike the numeric keys elsewhere, which
    // go through Digitos.
    if (b->columna == S("Código")) {
      Prefijo(c + QStringLiteral("Cod"), b->texto, condiciones, valores);
    } else if (b->columna == columnaNombre) {
      Prefijo(c + QStringLiteral("Nom"), b->textos[0], condiciones, valores);
      Prefijo(c + QStringLiteral("Fof"), b->textos[1], condiciones, valores);
      Prefijo(c + QStringLiteral("Con"), b->textos[2], condiciones, valores);
    }
  }
  // Both placeholders take c and the table, e.g. "SELECT a.MedCod, a.MedNom, a.MedFof, a.MedCon
  // FROM TblMedicamentosNoe AS a", followed by the WHERE if there is one.
  return QStringLiteral("SELECT %1Cod, %1Nom, %1Fof, %1Con FROM %2 AS a").arg(c, QString::fromLatin1(t.tabla)) +
         Donde(condiciones);
}

// One off-list table alone, ordered by name, form and concentration with the Spanish ordering, and
// capped only when there is no search.
Consulta ConsultaNoe(const TablaNoe& t, const Busqueda* b, const QString& columnaNombre) {
  Consulta consulta;
  const QString c = QStringLiteral("a.") + QString::fromLatin1(t.prefijo);
  consulta.sql = SelectNoe(t, b, columnaNombre, consulta.valores) + QStringLiteral(" ORDER BY ") +
                 OrdenEspanol({c + QStringLiteral("Nom"), c + QStringLiteral("Fof"), c + QStringLiteral("Con")}) +
                 Limite(b != nullptr);
  return consulta;
}

// Takes a search on "Suministro" or "Código". On a first load each table gives at most 50 rows, so
// up to 150 in all.
Consulta ConsultaSuministros(const Busqueda* b) {
  // Each table capped on its own on the first load, then all three in one
  // order (the first select names the columns).
  Consulta consulta;
  QStringList partes;
  // The tables are walked in a fixed order (medicines, supplies, reagents), so the bound values
  // collected into consulta.valores follow the markers in the same order.
  for (const TablaNoe* t : {&kMedicamentos, &kInsumos, &kReactivos})
    partes << QStringLiteral("SELECT * FROM (") + SelectNoe(*t, b, S("Suministro"), consulta.valores) +
                  Limite(b != nullptr) + QLatin1Char(')');
  consulta.sql = QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
                 QStringLiteral(") ORDER BY ") +
                 OrdenEspanol({QStringLiteral("MedNom"), QStringLiteral("MedFof"), QStringLiteral("MedCon")});
  return consulta;
}

// Only programmes with a key above 0 and PrgTip 1, sorted by acronym. The code is compared as the
// key's digits, so "7" finds 7 and 70 and "07" finds nothing.
Consulta ConsultaProgramas(const Busqueda* b) {
  Consulta consulta;
  QStringList condiciones;
  if (b) {
    if (b->columna == S("Código"))
      Prefijo(Digitos(QStringLiteral("a.PrgId")), b->texto, condiciones, consulta.valores);
    else if (b->columna == S("Nombre"))
      Prefijo(QStringLiteral("a.PrgNom"), b->texto, condiciones, consulta.valores);
    else if (b->columna == S("Siglas"))
      Prefijo(QStringLiteral("a.PrgSgs"), b->texto, condiciones, consulta.valores);
  }
  // The fixed WHERE comes first, so Y appends the search conditions with AND.
  consulta.sql = QStringLiteral(
                     "SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgAct FROM TblProgramas AS a "
                     "WHERE a.PrgId > 0 AND a.PrgTip = 1") +
                 Y(condiciones) + QStringLiteral(" ORDER BY ") + OrdenEspanol(QStringLiteral("a.PrgSgs")) +
                 Limite(b != nullptr);
  return consulta;
}

// Only years with GesAct 0, the closed ones by the empty messages, in key order; both searchable
// columns compare digits without leading zeros.
Consulta ConsultaGestiones(const Busqueda* b) {
  Consulta consulta;
  QStringList condiciones;
  if (b) {
    if (b->columna == S("Nº"))
      Prefijo(Digitos(QStringLiteral("a.GesId")), b->texto, condiciones, consulta.valores);
    else if (b->columna == S("Gestión"))
      Prefijo(Digitos(QStringLiteral("a.GesNro")), b->texto, condiciones, consulta.valores);
  }
  consulta.sql = QStringLiteral(
                     "SELECT a.GesId, a.GesNro, a.GesMee, a.GesMen, a.GesIne, a.GesInn, a.GesRee, a.GesRen, "
                     "a.GesPre, a.GesDia, a.GesRes, a.GesRep, a.GesRev, a.GesEnt, a.GesPos, a.GesNeg, a.GesDis, "
                     "a.GesPac, a.GesAte, a.GesFch FROM TblGestion AS a WHERE a.GesAct = 0") +
                 Y(condiciones) + QStringLiteral(" ORDER BY a.GesId") + Limite(b != nullptr);
  return consulta;
}

// The log row is joined to its user and to that user's dispenser, whose three names, joined by
// spaces, fill the last column.
Consulta ConsultaModificaciones(const Busqueda* b) {
  Consulta consulta;
  QStringList condiciones;
  if (b) {
    // The search names here are those of ColumnasBusqueda; "Nro. de Registro" differs from the
    // grid's title "Nro. Registro".
    const QString& col = b->columna;
    if (col == S("Nº")) {
      Prefijo(Digitos(QStringLiteral("a.ModId")), b->texto, condiciones, consulta.valores);
    } else if (col == S("Nombre del Registro")) {
      Prefijo(QStringLiteral("a.ModNom"), b->texto, condiciones, consulta.valores);
    } else if (col == S("Acción")) {
      Prefijo(QStringLiteral("a.ModTip"), b->texto, condiciones, consulta.valores);
    } else if (col == S("Nro. de Registro")) {
      Prefijo(Digitos(QStringLiteral("a.ModNro")), b->texto, condiciones, consulta.valores);
    } else if (col == S("Fecha")) {
      // Day, month and year as numbers; a log row without a date matches none.
      const QString fecha = QStringLiteral("a.ModFch");
      // Day from the first box, month from the second, year from the third; with Digitos a month
      // "5" matches May and "05" matches nothing.
      Prefijo(Digitos(QStringLiteral("strftime('%d', %1)").arg(fecha)), b->textos[0], condiciones, consulta.valores);
      Prefijo(Digitos(QStringLiteral("strftime('%m', %1)").arg(fecha)), b->textos[1], condiciones, consulta.valores);
      Prefijo(Digitos(QStringLiteral("strftime('%Y', %1)").arg(fecha)), b->textos[2], condiciones, consulta.valores);
    } else if (col == S("Usuario")) {
      // Names, paternal and maternal surname of the dispenser tied to the user, each from its own
      // box.
      Prefijo(QStringLiteral("c.DsrNom"), b->textos[0], condiciones, consulta.valores);
      Prefijo(QStringLiteral("c.DsrApe"), b->textos[1], condiciones, consulta.valores);
      Prefijo(QStringLiteral("c.DsrApm"), b->textos[2], condiciones, consulta.valores);
    }
  }
  // The log is always whole, newest first.
  consulta.sql = QStringLiteral(
                     "SELECT a.ModId, a.ModNom, a.ModTip, a.ModNro, a.ModFch, "
                     "c.DsrNom || ' ' || c.DsrApe || ' ' || c.DsrApm "
                     "FROM TblModificaciones AS a, TblUsuarios AS b, TblDispensadores AS c "
                     "WHERE a.UsuId = b.UsuId AND b.DsrId = c.DsrId") +
                 Y(condiciones) + QStringLiteral(" ORDER BY a.ModId DESC");
  return consulta;
}

}  // namespace

// Each layout is a function-local static, built on the first call and returned by reference for
// the rest of the run. The column count matches the statement, e.g. 20 for the working years and 6
// for the log, and programmes carry a fifth, empty title of width 0 beyond their 4 columns.
const FormatoLista& Formato(Lista lista) {
  static const FormatoLista programas{{S("Código"), S("Nombre"), S("Siglas"), S("A"), QString()},
                                      {700, 10730, 3000, 320, 0},
                                      4,
                                      S("No hay programas de salud registrados."),
                                      S("No hay programas de salud con esa búsqueda.")};
  static const FormatoLista suministros{
      {S("Código"), S("Suministro"), S("Forma Farmacéutica/Presentación"), S("Concentración/Unidad de Manejo")},
      {750, 6000, 4000, 4000},
      4,
      S("No hay suministros NO esenciales registrados."),
      S("No hay suministros NO esenciales con esa búsqueda.")};
  static const FormatoLista medicamentos{
      {S("Código"), S("Nombre Genérico"), S("Forma Farmacéutica"), S("Concentración")},
      {750, 6000, 4000, 4000},
      4,
      S("No hay medicamentos NO esenciales registrados."),
      S("No hay medicamentos NO esenciales con esa búsqueda.")};
  static const FormatoLista insumos{{S("Código"), S("Nombre"), S("Presentación"), S("Unidad de Manejo")},
                                    {750, 6000, 4000, 4000},
                                    4,
                                    S("No hay insumo NO esenciales registrados."),
                                    S("No hay insumo NO esenciales con esa búsqueda.")};
  static const FormatoLista reactivos{{S("Código"), S("Nombre"), S("Presentación"), S("Unidad de Manejo")},
                                      {750, 6000, 4000, 4000},
                                      4,
                                      S("No hay reactivos NO esenciales registrados."),
                                      S("No hay reactivos NO esenciales con esa búsqueda.")};
  static const FormatoLista gestiones{
      {S("Nº"),    S("Gestión"), S("Med/E"), S("Med/N"), S("Ins/E"), S("Ins/N"), S("Rea/E"),
       S("Rea/N"), S("Pre."),    S("Dia."),  S("R/S"),   S("R/P"),   S("R/V"),   S("Ent."),
       S("Pos."),  S("Neg."),    S("Dis."),  S("Pac."),  S("Ate."),  S("Fecha")},
      {400, 1100, 750, 750, 750, 750, 750, 750, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 1000},
      20,
      S("No hay gestiones cerradas."),
      S("No hay gestiones cerradas con esa búsqueda.")};
  static const FormatoLista modificaciones{
      {S("Nº"), S("Nombre del Registro"), S("Acción"), S("Nro. Registro"), S("Fecha"), S("Usuario")},
      {800, 4000, 2750, 1200, 1000, 5000},
      6,
      S("No hay modificaciones o eliminaciones registradas."),
      S("No hay modificaciones o eliminaciones con esa búsqueda.")};
  switch (lista) {
    case Lista::Programas:
      return programas;
    case Lista::Suministros:
      return suministros;
    case Lista::Medicamentos:
      return medicamentos;
    case Lista::Insumos:
      return insumos;
    case Lista::Reactivos:
      return reactivos;
    case Lista::Gestiones:
      return gestiones;
    case Lista::Modificaciones:
      return modificaciones;
  }
  // Reached only with a value outside the enumeration; it falls back to the programmes layout.
  return programas;
}

// These names must match the ones the builders compare against, e.g. "Medicamento" is the
// columnaNombre that ArmarConsulta passes for medicines.
QStringList ColumnasBusqueda(Lista lista) {
  switch (lista) {
    case Lista::Programas:
      return {S("Código"), S("Nombre"), S("Siglas")};
    case Lista::Suministros:
      return {S("Código"), S("Suministro")};
    case Lista::Medicamentos:
      return {S("Código"), S("Medicamento")};
    case Lista::Insumos:
      return {S("Código"), S("Insumo")};
    case Lista::Reactivos:
      return {S("Código"), S("Reactivo")};
    case Lista::Gestiones:
      return {S("Nº"), S("Gestión")};
    case Lista::Modificaciones:
      return {S("Nº"), S("Nombre del Registro"), S("Acción"), S("Nro. de Registro"), S("Fecha"), S("Usuario")};
  }
  return {};
}

// An index into ColumnasBusqueda: 2 selects "Siglas" for programmes, 0 selects "Nº" for working
// years, and 1 selects the second entry elsewhere, e.g. "Suministro" or "Nombre del Registro".
int ColumnaInicial(Lista lista) {
  switch (lista) {
    case Lista::Programas:
      return 2;
    case Lista::Gestiones:
      return 0;
    default:
      return 1;
  }
}

// These are the columns whose builders read Busqueda::textos[0..2]; every other column reads
// Busqueda::texto.
bool TresCajas(const QString& columna) {
  static const QStringList tres{S("Suministro"), S("Medicamento"), S("Insumo"),
                                S("Reactivo"),   S("Fecha"),       S("Usuario")};
  return tres.contains(columna);
}

// A null busqueda means the first load, so the capped statement.
Consulta ArmarConsulta(Lista lista, const Busqueda* busqueda) {
  switch (lista) {
    case Lista::Programas:
      return ConsultaProgramas(busqueda);
    case Lista::Suministros:
      return ConsultaSuministros(busqueda);
    case Lista::Medicamentos:
      return ConsultaNoe(kMedicamentos, busqueda, S("Medicamento"));
    case Lista::Insumos:
      return ConsultaNoe(kInsumos, busqueda, S("Insumo"));
    case Lista::Reactivos:
      return ConsultaNoe(kReactivos, busqueda, S("Reactivo"));
    case Lista::Gestiones:
      return ConsultaGestiones(busqueda);
    case Lista::Modificaciones:
      return ConsultaModificaciones(busqueda);
  }
  // Reached only with a value outside the enumeration; an empty statement.
  return {};
}

// Example: column 2 (Med/E) asks for column 5 of the working-years grid. Column 19 has its own
// text, and columns 0, 1 and any out of range have none.
QString AyudaColumnaGestiones(int columna) {
  // The counters stand as in the working-years grid, three columns to the
  // left of their place there.
  constexpr int kPrimerContador = 2;
  constexpr int kUltimoContador = 18;
  constexpr int kDesplazamiento = 3;
  constexpr int kFecha = 19;
  if (columna == kFecha) return S("Fecha de aperura de gestión.");
  if (columna >= kPrimerContador && columna <= kUltimoContador)
    return gestiones::AyudaColumnaGestion(columna + kDesplazamiento);
  return QString();
}

}  // namespace listas_administracion
