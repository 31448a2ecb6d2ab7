/*
 * Builds the grid queries, search lists and saving steps for grouping supplies, services,
 * diagnoses or patients into named classifications. Each kind is identified by a number from 1 to
 * 4, which ties its entry in ClasesClasificacion to its query in Consulta and its search items in
 * Items. ArmarBusquedaClasificacion assembles a parameterised SELECT from the kind's joins, the
 * optional marked-only filter and the chosen search item, and ContarMarcadosClasificacion reuses
 * that query to count. Marks are set row by row on each kind's own table, while
 * GuardarClasificacion rewrites the classification's header and member rows in one transaction.
 */
#include "administracion/Clasificaciones.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

#include "datos/Busqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/Globales.h"
#include "datos/OrdenPacientes.h"
#include "datos/Sql.h"

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// The grid of every kind shows these columns, in this order; `seleccion`
// is the select list, `origen` the tables with the active-row filter and the
// joins, `orden` the kind's order.
struct ConsultaClase {
  QString seleccion;
  QString origen;
  QStringList uniones;
  QString orden;
};

// Any number other than 1, 2 or 3 falls to the patients query, so kind 4 gets it through the
// default branch.
ConsultaClase Consulta(int tipo) {
  switch (tipo) {
    case 1:
      return {S("a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos, a.SelCla"),
              S("TblSeleccion AS a"),
              {S("a.SelAct = 1")},
              S("a.SelTip, ") + OrdenEspanol(QStringList{S("a.SelNom"), S("a.SelFof"), S("a.SelCon")})};
    case 2:
      return {S("a.PreId, a.PreCod, b.PreNom, c.GruNom, d.TipNom, e.FinSgs || ' ' || f.PrgSgs, a.PreCla"),
              S("TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, "
                "TblFinanciamiento AS e, TblProgramas AS f"),
              {S("a.PreAct = 1"), S("a.PreCod = b.PreCod"), S("a.FinId = b.FinId"), S("a.PrgId = b.PrgId"),
               S("b.GruCod = c.GruCod"), S("b.TipCod = d.TipCod"), S("a.FinId = e.FinId"), S("a.PrgId = f.PrgId")},
              OrdenEspanol(S("a.PreNom"))};
    case 3:
      // A constant column fills the sixth place so diagnoses keep the same seven-column shape as
      // the other kinds, with the mark last.
      return {S("a.DiaId, a.DiaCod, a.DiaNom, b.PrgSgs, a.DiaCos, '', a.DiaCla"),
              S("TblDiagnosticos AS a, TblProgramas AS b"),
              {S("a.DiaAct = 1"), S("a.PrgId = b.PrgId")},
              OrdenEspanol(S("a.DiaNom"))};
    default:
      return {S("a.PacId, a.PacNom, a.PacApe, a.PacApm, a.PacAfi, a.PacOtr, a.PacCla"),
              S("TblPacientes AS a"),
              {S("a.PacAct = 1")},
              // Read in order from the patients' order index when it serves;
              // patients named alike in PacId order either way.
              OrdenNombresPacientes(S("a")).terminos + S(", a.PacId")};
  }
}

// A search item: the columns it compares (with the one box, or with the
// three boxes in order), a fixed condition it adds, and whether the one box
// must match whole unless the search-while-typing option is on (the costs).
struct ItemBusqueda {
  int tipo;
  const char* item;
  QStringList columnas;
  QString fija;
  bool exactoSinOpcion = false;
};

// Labels repeat across kinds ("Código", "Clasificados"), so a lookup must match both the kind and
// the label to find the intended item.
const QList<ItemBusqueda>& Items() {
  static const QList<ItemBusqueda> items = {
      {1, "Código", {S("a.SelCod")}, {}},
      {1, "Suministro", {S("a.SelNom"), S("a.SelFof"), S("a.SelCon")}, {}},
      {1, "Suministro Esencial", {S("a.SelNom"), S("a.SelFof"), S("a.SelCon")}, S("a.SelTip < 4")},
      {1, "Suministro NO Esencial", {S("a.SelNom"), S("a.SelFof"), S("a.SelCon")}, S("a.SelTip > 3")},
      {1, "C./Val.", {S("a.SelCos")}, {}, true},
      {1, "Clasificados", {}, S("a.SelCla = 1")},
      {2, "Código", {S("a.PreCod")}, {}},
      {2, "Servicio", {S("b.PreNom"), S("c.GruNom"), S("d.TipNom")}, {}},
      {2, "F. / Reposición", {S("e.FinSgs")}, {}},
      {2, "Programa de Salud", {S("f.PrgSgs")}, {}},
      {2, "Clasificados", {}, S("a.PreCla = 1")},
      {3, "Código", {S("a.DiaCod")}, {}},
      {3, "Diagnóstico", {S("a.DiaNom")}, {}},
      {3, "Tipo", {S("b.PrgSgs")}, {}},
      {3, "Costo", {S("a.DiaCos")}, {}, true},
      {3, "Clasificados", {}, S("a.DiaCla = 1")},
      {4, "Paciente", {S("a.PacNom"), S("a.PacApe"), S("a.PacApm")}, {}},
      {4, "Código Afiliación", {S("a.PacAfi")}, {}},
      {4, "Otro Registro", {S("a.PacOtr")}, {}},
      {4, "Clasificados", {}, S("a.PacCla = 1")},
  };
  return items;
}

// Keeps the table's order, so the kind's search list shows its items in the order they are written
// above.
QStringList ItemsDe(int tipo) {
  QStringList lista;
  for (const ItemBusqueda& i : Items())
    if (i.tipo == tipo) lista << S(i.item);
  return lista;
}

// One box against one column. An empty box matches every row whose column
// holds a value (a prefix of nothing), never a Null column.
void AgregarCaja(const QString& columna, const QString& texto, ModoBusqueda modo, QStringList& condiciones,
                 QVariantList& valores) {
  // Only the prefix mode takes this shortcut; an empty box in exact mode still goes through
  // CondicionBusqueda.
  if (texto.isEmpty() && modo == ModoBusqueda::Prefijo) {
    condiciones << columna + S(" IS NOT NULL");
    return;
  }
  AgregarCondicion(CondicionBusqueda(columna, texto, modo), condiciones, valores);
}

}  // namespace

// Each kind's headers and widths have seven entries, matching the seven columns of its Consulta
// select list, with the row id first.
const std::array<ClaseClasificacion, 4>& ClasesClasificacion() {
  static const std::array<ClaseClasificacion, 4> clases = {{
      {1,
       S("SUM"),
       S("AdmClaSum"),
       S("AdmModClaSum"),
       S("Suministros"),
       S("TblSeleccion"),
       S("SelId"),
       S("SelCla"),
       S("suministros"),
       ItemsDe(1),
       S("Suministro"),
       {S("SelId"), S("Código"), S("Suministro"), S("Forma Farmacéutica/Presentación"),
        S("Concentración/Unidad de Manejo"), S("C./Val."), S("Cla.")},
       {0, 700, 5790, 3500, 3500, 750, 510},
       S("No hay suministros con esa búsqueda."),
       S("No hay suministros seleccionados.")},
      {2,
       S("PRE"),
       S("AdmClaPre"),
       S("AdmModClaPre"),
       S("Servicios"),
       S("TblPrestacion"),
       S("PreId"),
       S("PreCla"),
       S("servicios"),
       ItemsDe(2),
       S("Servicio"),
       {S("PreId"), S("Código"), S("Servicio"), S("Grupo"), S("Tipo"), S("F. / Reposición"), S("Cla.")},
       {0, 900, 5690, 3600, 2200, 1500, 510},
       S("No hay servicios con esa búsqueda."),
       S("No hay servicios seleccionados.")},
      {3,
       S("DIA"),
       S("AdmClaDia"),
       S("AdmModClaDia"),
       S("Diagnósticos"),
       S("TblDiagnosticos"),
       S("DiaId"),
       S("DiaCla"),
       S("diagnósticos"),
       ItemsDe(3),
       S("Diagnóstico"),
       {S("DiaId"), S("Código"), S("Diagnóstico"), S("F. / Reposición"), S("Costo"), QString(), S("Cla.")},
       {0, 700, 9530, 3000, 1010, 0, 510},
       S("No hay diagnósticos con esa búsqueda."),
       S("No hay diagnósticos registrados.")},
      {4,
       S("PAC"),
       S("AdmClaPac"),
       S("AdmModClaPac"),
       S("Pacientes"),
       S("TblPacientes"),
       S("PacId"),
       S("PacCla"),
       S("pacientes"),
       ItemsDe(4),
       S("Paciente"),
       {S("PacId"), S("Nombres"), S("Apelledo Paterno"), S("Apellido Materno"), S("Código Afiliación"),
        S("Otro Registro"), S("Cla.")},
       {0, 4380, 3500, 3500, 1500, 1360, 510},
       S("No hay pacientes con esa búsqueda."),
       S("No hay pacientes registrados.")},
  }};
  return clases;
}

// The returned pointer refers into the static array, so it stays valid for the whole run; an
// unknown key gives nullptr.
const ClaseClasificacion* ClasificacionDeClave(const QString& clave) {
  for (const ClaseClasificacion& c : ClasesClasificacion())
    if (clave == c.claveNueva || clave == c.claveModificar) return &c;
  return nullptr;
}

// True only for a modify key; a new-classification key or an unknown key gives false.
bool EsClaveModificar(const QString& clave) {
  const ClaseClasificacion* c = ClasificacionDeClave(clave);
  return c && clave == c->claveModificar;
}

// Matches by label alone, which is consistent because every label shared between kinds has the
// same column count ("Código" one, "Clasificados" none).
bool ItemTresCajas(const QString& item) {
  for (const ItemBusqueda& i : Items())
    if (item == S(i.item)) return i.columnas.size() == 3;
  return false;
}

ConsultaClasificacion ArmarBusquedaClasificacion(const ClaseClasificacion& clase, bool soloClasificados, bool buscar,
                                                 const TextosBusquedaClasificacion& textos) {
  const ConsultaClase c = Consulta(clase.tipo);
  // Starts from the active-row filter and joins, so every extra condition narrows rows already
  // restricted to active records.
  QStringList condiciones = c.uniones;
  QVariantList valores;
  if (soloClasificados) condiciones << S("a.") + clase.marca + S(" = 1");
  if (buscar) {
    for (const ItemBusqueda& i : Items()) {
      // Within one kind labels are unique, so at most one item adds conditions; an unknown label
      // adds none and leaves only the other filters.
      if (i.tipo != clase.tipo || textos.item != S(i.item)) continue;
      // Example: kind 1, "Suministro Esencial", boxes "ab", "", "" gives a SelNom prefix on "ab",
      // SelFof IS NOT NULL, SelCon IS NOT NULL, then a.SelTip < 4.
      if (i.columnas.size() == 3) {
        for (int n = 0; n < 3; ++n)
          AgregarCaja(i.columnas.at(n), textos.tres.at(size_t(n)), ModoBusqueda::Prefijo, condiciones, valores);
      } else if (i.columnas.size() == 1) {
        // The costs match whole unless the search-while-typing option is on; the other
        // single-column items always match by prefix.
        const ModoBusqueda modo = i.exactoSinOpcion && !textos.opcion ? ModoBusqueda::Exacto : ModoBusqueda::Prefijo;
        AgregarCaja(i.columnas.first(), textos.una, modo, condiciones, valores);
      }
      // Items with no columns, the "Clasificados" ones, act through this fixed condition alone.
      if (!i.fija.isEmpty()) condiciones << i.fija;
    }
  }
  QString sql = S("SELECT ") + c.seleccion + S(" FROM ") + c.origen + S(" WHERE ") + condiciones.join(S(" AND ")) +
                S(" ORDER BY ") + c.orden;
  // Only the unfiltered list is capped; a marked-only or searched list returns every matching row.
  if (!soloClasificados && !buscar) sql += S(" LIMIT %1").arg(kFilasNuevaClasificacion);
  return {sql, valores};
}

long long SiguienteIdClasificacion() {
  // The next id is one past the current maximum, so ids removed from the top can be handed out
  // again.
  return ValorSql(S("SELECT MAX(ClaId) FROM TblClasificaciones")).toLongLong() + 1;
}

void LimpiarMarcasNulas(const ClaseClasificacion& clase) {
  // Works on the rows of the kind's own table whose mark column is Null.
  LimpiarDatosConsulta(clase.tabla, clase.marca, clase.marca + S(" IS NULL"), {}, false);
}

void PrepararMarcasClasificacion(const ClaseClasificacion& clase, long long id) {
  // An id of 0 takes the clearing path for the kind's code; any other id marks only that
  // classification's group.
  if (id == 0) {
    LimpiarClasificacion(clase.codigo);
    return;
  }
  MarcarSoloGrupo(id, clase.codigo);
}

bool RegistrarMarcaClasificacion(const ClaseClasificacion& clase, long long registro, int marca) {
  // False when no row has that id, for example when it was removed after the grid was filled.
  return ActualizarFilas(clase.tabla, {{clase.marca, marca}}, clase.id + S(" = ?"), {registro}) > 0;
}

int ContarMarcadosClasificacion(const ClaseClasificacion& clase) {
  // Reuses the grid query, so marked rows that are inactive or lack a join partner are not
  // counted, and the marked-only filter means no LIMIT applies.
  const ConsultaClasificacion c = ArmarBusquedaClasificacion(clase, true, false);
  return ValorSql(S("SELECT COUNT(*) FROM (") + c.sql + S(")"), c.valores).toInt();
}

void GuardarClasificacion(const ClaseClasificacion& clase, bool nueva, const DatosClasificacion& datos) {
  Transaccion transaccion;
  if (nueva) {
    InsertarFila(
        S("TblClasificaciones"),
        {{S("ClaId"), datos.id}, {S("ClaTip"), clase.tipo}, {S("ClaNom"), datos.nombre}, {S("ClaSgs"), datos.siglas}});
  } else {
    // Members are deleted before the header update, so if the header is missing the throw below
    // still comes before Confirmar.
    EjecutarSql(S("DELETE FROM TblClasificacion WHERE ClaId = ?"), {datos.id});
    const int cambiadas =
        ActualizarFilas(S("TblClasificaciones"), {{S("ClaNom"), datos.nombre}, {S("ClaSgs"), datos.siglas}},
                        S("ClaId = ?"), {datos.id});
    if (cambiadas == 0) throw std::invalid_argument("La clasificación ya no existe: fue eliminada en otra ventana.");
  }
  QSqlQuery insercion(ConexionActiva);
  insercion.prepare(S("INSERT INTO TblClasificacion (ClaId, SelId, PreId, DiaId, PacId) VALUES (?, ?, ?, ?, ?)"));
  // An empty member list leaves the classification with a header and no member rows.
  for (const long long miembro : datos.miembros) {
    // Positions 1 to 4 are SelId, PreId, DiaId and PacId, the same order as kind numbers; for kind
    // 3 and member 42 the row is (id, 0, 0, 42, 0).
    for (int n = 1; n <= 4; ++n) insercion.bindValue(n, n == clase.tipo ? miembro : 0);
    insercion.bindValue(0, datos.id);
    // Any failed insert throws before Confirmar, so the header change and the other members are
    // not confirmed either.
    if (!insercion.exec()) throw ErrorBaseDatos(insercion.lastError(), insercion.lastQuery());
  }
  transaccion.Confirmar();
}
