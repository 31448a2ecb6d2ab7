/*
 * Serves the services, programmes and kits lists of the selection window: each pane's query starts
 * from a base per kind and pane, then gets the chosen option's search conditions, a Spanish
 * ordering and, for unsearched services, a row cut. The same option and title texts drive the
 * combos, the grid titles and the query conditions. Adding and removing run inside a transaction.
 * Adding tests duplicates against the table, reuses an earlier service key or makes a new one, and
 * may move the workflow stage. Removing marks the row inactive, and a programme's removal also
 * deletes its national catalogue.
 */
#include "seleccion/SeleccionPrestaciones.h"

#include "catalogos/RegistroProgramas.h"
#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace seleccion {

namespace {

// ArmarConsulta picks a search condition by comparing these texts with the chosen option, so the
// titles, the combo options and the conditions must keep sharing them.
const QString kCodigo = QStringLiteral("Código");
const QString kServicio = QStringLiteral("Servicio");
const QString kNivel = QStringLiteral("Nivel");
const QString kSiglas = QStringLiteral("Siglas");

// The workflow stage that the first selection closes, and the one it opens
// (stock entry).
constexpr int kEtapaSeleccion = 2;
// Written only when the stage in memory is exactly kEtapaSeleccion, so a later stage is never
// moved back.
constexpr int kEtapaEntradas = 3;
// The source of the services of a programme, whose national catalogue a
// programme's removal deletes.
constexpr int kFuenteProgramas = 2;

// One search condition of a pane: the column of the option and how it
// compares. The services' name option searches three columns at once.
struct ColumnaBusqueda {
  QString opcion;
  // One column for most options. The services' name option has three, and the n-th of them is
  // searched with the n-th of the pane's three name boxes (textos[n]).
  QStringList columnas;
  ModoBusqueda modo;
};

// The columns each option searches, by list and pane (the catalogue and the
// selection of services name their tables differently).
QList<ColumnaBusqueda> ColumnasBusqueda(ClaseSeleccion clase, Panel panel) {
  const bool catalogo = panel == Panel::Catalogo;
  switch (clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      if (catalogo) {
        return {{kCodigo, {QStringLiteral("a.PreCod")}, ModoBusqueda::Prefijo},
                {kServicio,
                 {QStringLiteral("a.PreNom"), QStringLiteral("b.GruNom"), QStringLiteral("c.TipNom")},
                 ModoBusqueda::Prefijo},
                {kNivel, {QStringLiteral("d.NivSgs")}, ModoBusqueda::Exacto}};
      }
      // In the selection, a is TblPrestacion, so the name, group, type and level aliases each move
      // one letter on. The code stays a.PreCod, which the join keeps equal to b.PreCod.
      return {{kCodigo, {QStringLiteral("a.PreCod")}, ModoBusqueda::Prefijo},
              {kServicio,
               {QStringLiteral("b.PreNom"), QStringLiteral("c.GruNom"), QStringLiteral("d.TipNom")},
               ModoBusqueda::Prefijo},
              {kNivel, {QStringLiteral("e.NivSgs")}, ModoBusqueda::Exacto}};
    // Programmes and kits alias their one table as a in both panes, so one list serves the
    // catalogue and the selection alike.
    case ClaseSeleccion::Programas:
      return {{kCodigo, {QStringLiteral("a.PrgId")}, ModoBusqueda::Prefijo},
              {QStringLiteral("Programa"), {QStringLiteral("a.PrgNom")}, ModoBusqueda::Prefijo},
              {kSiglas, {QStringLiteral("a.PrgSgs")}, ModoBusqueda::Prefijo}};
    case ClaseSeleccion::Botiquines:
      return {{kCodigo, {QStringLiteral("a.BqsId")}, ModoBusqueda::Prefijo},
              {QStringLiteral("Botiquín"), {QStringLiteral("a.BqsNom")}, ModoBusqueda::Prefijo},
              {kSiglas, {QStringLiteral("a.BqsSgs")}, ModoBusqueda::Prefijo}};
  }
  // A kind outside the switch has no options, so ArmarConsulta adds no condition for it.
  return {};
}

// The pane's query before its search condition and ordering.
ConsultaPanel ConsultaBase(const AmbitoSeleccion& ambito, Panel panel) {
  // 1 for ServiciosS, 2 for ServiciosP, 0 otherwise. Only the services queries bind it.
  const int fuente = ambito.Fuente();
  const int programa = ambito.ProgramaServicios();
  switch (ambito.clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      if (panel == Panel::Catalogo) {
        // Catalogue rows carry code, name, group, type and level, limited to the scope's source
        // and programme.
        return {QStringLiteral("SELECT a.PreCod, a.PreNom, b.GruNom, c.TipNom, d.NivSgs "
                               "FROM TblPrestaciones AS a, TblGrupos AS b, TblTipos AS c, TblNiveles AS d "
                               "WHERE a.GruCod = b.GruCod AND a.TipCod = c.TipCod AND a.NivCod = d.NivCod "
                               "AND a.FinId = ? AND a.PrgId = ?"),
                {fuente, programa}};
      }
      // PreId comes first as the hidden key that TitularPanel prepends for the selection. Only
      // active rows (PreAct = 1) are listed. Source and programme are bound twice because both
      // tables carry them, in the order of the placeholders.
      return {QStringLiteral("SELECT a.PreId, a.PreCod, b.PreNom, c.GruNom, d.TipNom, e.NivSgs "
                             "FROM TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, "
                             "TblNiveles AS e "
                             "WHERE a.PreAct = 1 AND a.PreCod = b.PreCod AND b.GruCod = c.GruCod "
                             "AND b.TipCod = d.TipCod AND b.NivCod = e.NivCod "
                             "AND a.FinId = ? AND a.PrgId = ? AND b.FinId = ? AND b.PrgId = ?"),
              {fuente, programa, fuente, programa}};
    case ClaseSeleccion::Programas:
      if (panel == Panel::Catalogo) {
        // PrgTip is repeated to fill the catalogue's fifth column. Only programmes with PrgTip
        // above 1 are listed.
        return {QStringLiteral("SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgTip, a.PrgTip FROM TblProgramas AS a "
                               "WHERE a.PrgTip > 1"),
                {}};
      }
      // PrgId is repeated: the first copy fills the hidden key column, the second the code column.
      return {QStringLiteral("SELECT a.PrgId, a.PrgId, a.PrgNom, a.PrgSgs, a.PrgTip, a.PrgTip "
                             "FROM TblProgramas AS a WHERE a.PrgTip > 1 AND a.PrgAct = 1"),
              {}};
    case ClaseSeleccion::Botiquines:
      if (panel == Panel::Catalogo) {
        // BqsSgs is repeated to pad the row to the catalogue's width. BqsId > 0 keeps rows with a
        // key of 0 or less out of both panes.
        return {QStringLiteral("SELECT a.BqsId, a.BqsNom, a.BqsSgs, a.BqsSgs, a.BqsSgs FROM TblBotiquines AS a "
                               "WHERE a.BqsId > 0"),
                {}};
      }
      return {QStringLiteral("SELECT a.BqsId, a.BqsId, a.BqsNom, a.BqsSgs, a.BqsSgs, a.BqsSgs "
                             "FROM TblBotiquines AS a WHERE a.BqsId > 0 AND a.BqsAct = 1"),
              {}};
  }
  return {};
}

// The name column the pane is ordered by.
QString ColumnaOrden(ClaseSeleccion clase, Panel panel) {
  switch (clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      // Same alias split as the search columns: the services' name is a.PreNom in the catalogue
      // and b.PreNom in the selection.
      return panel == Panel::Catalogo ? QStringLiteral("a.PreNom") : QStringLiteral("b.PreNom");
    case ClaseSeleccion::Programas:
      return QStringLiteral("a.PrgNom");
    case ClaseSeleccion::Botiquines:
      return QStringLiteral("a.BqsNom");
  }
  return QString();
}

// The key of a new service row: the highest + 1 (1 in an empty table).
int ObtenerNuevoIdPrestacion() {
  // The key is read from the global UltimoId that ObtenerUltimoId leaves. For example, a highest
  // PreId of 41 gives 42.
  ObtenerUltimoId(QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a ORDER BY 1 DESC"));
  return int(UltimoId) + 1;
}

// The highest key of the supplies selection (0 in an empty table).
int ObtenerUltimoIdSeleccion() {
  // Used as the selection key handed to the related medicines and supplies of a newly selected
  // service.
  ObtenerUltimoId(QStringLiteral("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC"));
  return int(UltimoId);
}

// True when ValorSql yields a valid value. The duplicate tests read this as "a matching row
// exists".
bool HayFila(const QString& sql, const QVariantList& valores) { return ValorSql(sql, valores).isValid(); }

// The deletions of a programme's catalogue that its catalogue update wrote.
void BorrarActualizacionPrograma(int programa) {
  // Here ActId holds the programme's key.
  EjecutarSql(QStringLiteral("DELETE FROM TblActualizaciones WHERE ActId = ?"), {programa});
}
void BorrarRelPreMedPrograma(int fuente, int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblRelPreMed WHERE FinId = ? AND PrgId = ?"), {fuente, programa});
}
void BorrarRelPreInsPrograma(int fuente, int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblRelPreIns WHERE FinId = ? AND PrgId = ?"), {fuente, programa});
}
void BorrarPrestacionesPrograma(int fuente, int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblPrestaciones WHERE FinId = ? AND PrgId = ?"), {fuente, programa});
}

// The stage written inside a transaction: should the transaction fail, the
// stage in memory goes back to what the database still holds.
class EtapaProvisional {
 public:
  // The stage in memory is captured at construction, so the object must be built before anything
  // calls RegistrarRestriccion.
  EtapaProvisional() : antes_(NivelRestriccion) {}
  ~EtapaProvisional() {
    // Any exit before Confirmar, including the early returns of AgregarSeleccion, puts
    // NivelRestriccion back to its value at entry.
    if (!confirmada_) NivelRestriccion = antes_;
  }
  void Confirmar() { confirmada_ = true; }

 private:
  int antes_;
  bool confirmada_ = false;
};

}  // namespace

// kFuenteProgramas (2) equals the source of ServiciosP.
int AmbitoSeleccion::Fuente() const {
  switch (clase) {
    case ClaseSeleccion::ServiciosS:
      return 1;
    case ClaseSeleccion::ServiciosP:
      return 2;
    default:
      return 0;
  }
}

// ---- Layouts, search options and messages ------------------------------------------------

void TitularPanel(Grilla& grilla, ClaseSeleccion clase, Panel panel, bool dialogo) {
  QStringList titulos;
  QList<int> anchos;
  switch (clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      titulos = {kCodigo, kServicio, QStringLiteral("Grupo"), QStringLiteral("Tipo"), kNivel};
      // The dialog's narrower widths sum to 6120 against the window's 6600, mostly taken from the
      // service, group and type columns.
      anchos = dialogo ? QList<int>{700, 2870, 1000, 1000, 550} : QList<int>{700, 3000, 1250, 1100, 550};
      break;
    case ClaseSeleccion::Programas:
      titulos = {kCodigo, QStringLiteral("Programa"), kSiglas, QStringLiteral("Tipo"), QString()};
      // Tipo and the fifth column get width 0, which keeps the repeated PrgTip out of view.
      anchos = {700, 4600, 1300, 0, 0};
      break;
    case ClaseSeleccion::Botiquines:
      titulos = {kCodigo, QStringLiteral("Botiquín"), kSiglas, QString(), QString()};
      anchos = {700, 4900, 1000, 0, 0};
      break;
  }
  // The selection gets one column more than the catalogue, matching the key its query selects
  // first.
  if (panel == Panel::Seleccion) {
    // The row's key, hidden, before the catalogue's columns.
    titulos.prepend(QStringLiteral("PreId"));
    anchos.prepend(0);
  }
  const int columnas = panel == Panel::Catalogo ? kColumnasCatalogo : kColumnasSeleccion;
  TitularGrilla(grilla, columnas, titulos);
  DimensionarGrilla(grilla, columnas, anchos);
}

QStringList OpcionesBusqueda(ClaseSeleccion clase) {
  QStringList opciones;
  // The options come from the catalogue's list. The selection's list has the same texts in the
  // same order, so one combo list serves both panes.
  for (const ColumnaBusqueda& c : ColumnasBusqueda(clase, Panel::Catalogo)) opciones << c.opcion;
  return opciones;
}

// Only the services' name option searches three columns, so only it needs three boxes.
bool UsaTresCajas(const QString& opcion) { return opcion == kServicio; }

QString MensajeVacio(ClaseSeleccion clase, Panel panel, bool busqueda) {
  switch (clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      // With a search, the text says nothing matched. Without one, only an empty catalogue has a
      // message, and the selection gets an empty text.
      if (busqueda) return QStringLiteral("No hay servicios con esa búsqueda.");
      return panel == Panel::Catalogo
                 ? QStringLiteral("El Sistema TALVO no tiene la actualización de la lista de servicios.")
                 : QString();
    case ClaseSeleccion::Programas:
      if (busqueda) return QStringLiteral("No hay programas de salud con esa búsqueda.");
      return panel == Panel::Catalogo
                 ? QStringLiteral("El Sistema TALVO no tiene la actualización de programas de salud.")
                 : QString();
    case ClaseSeleccion::Botiquines:
      if (busqueda) return QStringLiteral("No hay botiquínes con esa búsqueda.");
      return panel == Panel::Catalogo ? QStringLiteral("El Sistema TALVO no tiene la actualización de parámetros.")
                                      : QString();
  }
  return QString();
}

// ---- Lists ---------------------------------------------------------------------------------

ConsultaPanel ArmarConsulta(const AmbitoSeleccion& ambito, Panel panel, const BusquedaPanel* busqueda) {
  // The base's placeholder values come first. Every base query already has a WHERE, so each
  // condition is appended with AND.
  ConsultaPanel consulta = ConsultaBase(ambito, panel);
  if (busqueda) {
    QStringList condiciones;
    for (const ColumnaBusqueda& c : ColumnasBusqueda(ambito.clase, panel)) {
      if (c.opcion != busqueda->opcion) continue;
      // A one-column option uses the single box text. Example: ServiciosP catalogue, option
      // "Código", text "12": one prefix condition on a.PreCod, whose value follows {2, programa}
      // in consulta.valores.
      if (c.columnas.size() == 1) {
        AgregarCondicion(CondicionBusqueda(c.columnas.at(0), busqueda->texto, c.modo), condiciones, consulta.valores);
      } else {
        // The box texts must have as many entries as the option's columns, since each column i
        // reads textos.at(i).
        for (int i = 0; i < c.columnas.size(); ++i) {
          AgregarCondicion(CondicionBusqueda(c.columnas.at(i), busqueda->textos.at(std::size_t(i)), c.modo),
                           condiciones, consulta.valores);
        }
      }
    }
    // AgregarCondicion has pushed the values in the same order as these conditions, so the
    // placeholders and the values stay aligned.
    for (const QString& condicion : condiciones) consulta.sql += QStringLiteral(" AND ") + condicion;
  }
  consulta.sql += QStringLiteral(" ORDER BY ") + OrdenEspanol(ColumnaOrden(ambito.clase, panel));
  // Only the services lists are long enough to be cut, and only when no
  // search narrowed them.
  if (!busqueda && ambito.EsServicios()) consulta.sql += QStringLiteral(" LIMIT %1").arg(kLimiteServicios);
  return consulta;
}

void CargarPanel(Grilla& grilla, const AmbitoSeleccion& ambito, Panel panel, const BusquedaPanel* busqueda) {
  const ConsultaPanel consulta = ArmarConsulta(ambito, panel, busqueda);
  // The empty-list message depends on whether a search was given, not on what it matched.
  CargarGrilla(grilla, consulta.sql, panel == Panel::Catalogo ? kColumnasCatalogo : kColumnasSeleccion,
               MensajeVacio(ambito.clase, panel, busqueda != nullptr), false, consulta.valores);
}

int ContarServicios(const AmbitoSeleccion& ambito) {
  return ContarPrestaciones(false, ambito.Fuente(), ambito.ProgramaServicios());
}

// ---- Adding --------------------------------------------------------------------------------

Agregado AgregarSeleccion(const AmbitoSeleccion& ambito, const QString& codigo, const QString& nombre,
                          bool relacionados, bool etapa) {
  Agregado agregado;
  // nivel is built before the transaction, so it is destroyed after it. On each early Duplicado or
  // LimiteProgramas return, neither is confirmed.
  EtapaProvisional nivel;
  Transaccion transaccion;
  // The tests read the table, whatever the grids show.
  if (ambito.EsServicios()) {
    const int fuente = ambito.Fuente();
    const int programa = ambito.ProgramaServicios();
    // The duplicate test looks for an active row (PreAct 1) of the same code, source and
    // programme.
    if (ExisteRegistro(QStringLiteral("TblPrestacion As a"), 1, QStringLiteral("a.PreCod"), codigo, QString(),
                       QString(), QString(), QString(), 3, QStringLiteral("a.FinId"), fuente, QStringLiteral("a.PrgId"),
                       programa, QStringLiteral("a.PreAct"), 1, false)) {
      agregado.resultado = ResultadoAgregar::Duplicado;
      return agregado;
    }
    // BuscarPrestacion leaves the earlier row's key in the global IdRegistro. The row is made
    // active again rather than inserted a second time.
    if (BuscarPrestacion(codigo, fuente, programa)) {
      // An earlier selection of the code comes back with its key; its
      // related supplies were offered when it was first selected.
      agregado.clave = int(IdRegistro);
      GuardarEstadoPrestacion(agregado.clave, 1);
    } else {
      // Related medicines and supplies are offered only for a first selection of the code, and
      // only when relacionados is set.
      agregado.clave = ObtenerNuevoIdPrestacion();
      RegistrarPrestacion(agregado.clave, codigo, nombre, fuente, programa);
      if (relacionados) {
        // Each call reads the highest selection key at the moment it runs.
        agregado.medicamentos = AgregarMedicamentosPrestacion(ObtenerUltimoIdSeleccion(), codigo, false);
        agregado.insumos = AgregarInsumosPrestacion(ObtenerUltimoIdSeleccion(), codigo, false);
      }
    }
  } else {
    // For programmes and kits, the code column is the key itself. A non-numeric code converts to
    // 0.
    agregado.clave = codigo.toInt();
    if (ambito.clase == ClaseSeleccion::Programas) {
      if (HayFila(QStringLiteral("SELECT 1 FROM TblProgramas AS a WHERE a.PrgId = ? AND a.PrgAct = 1"),
                  {agregado.clave})) {
        agregado.resultado = ResultadoAgregar::Duplicado;
        return agregado;
      }
      // The count is taken before activation, so once it reaches kMaximoProgramas the next
      // addition is refused.
      if (ContarProgramas(QStringLiteral("Mod"), false) >= kMaximoProgramas) {
        agregado.resultado = ResultadoAgregar::LimiteProgramas;
        return agregado;
      }
      GuardarEstadoPrograma(agregado.clave, 1);
    } else {
      if (HayFila(QStringLiteral("SELECT 1 FROM TblBotiquines AS a WHERE a.BqsId = ? AND a.BqsAct = 1"),
                  {agregado.clave})) {
        agregado.resultado = ResultadoAgregar::Duplicado;
        return agregado;
      }
      GuardarEstadoBotiquin(agregado.clave, 1);
    }
  }
  // The stage moves only from exactly 2 to 3, and only when the caller asks for it (etapa). The
  // dialog never asks.
  if (etapa && NivelRestriccion == kEtapaSeleccion) RegistrarRestriccion(kEtapaEntradas);
  RegistrarUltimoUso();
  // The transaction is confirmed before the stage, so the stage in memory is kept only once the
  // write has gone through.
  transaccion.Confirmar();
  nivel.Confirmar();
  // Runs after the commit, outside the transaction, and only for programmes.
  if (ambito.clase == ClaseSeleccion::Programas) VerificarProgramaServicios();
  return agregado;
}

QString MensajeDuplicado(ClaseSeleccion clase) {
  switch (clase) {
    case ClaseSeleccion::Programas:
      return QStringLiteral("Este programa ya fue seleccionado.");
    case ClaseSeleccion::Botiquines:
      return QStringLiteral("Este botiquñin ya fue seleccionado.");
    default:
      return QStringLiteral("Este servicio ya fue seleccionado.");
  }
}

QString MensajeLimiteProgramas() {
  return QStringLiteral("El Sistema TALVO no permitirá registrar o seleccionar más de 25 programas de Salud.");
}

// ---- Removing ------------------------------------------------------------------------------

RechazoQuitar ComprobarQuitar(const AmbitoSeleccion& ambito, int clave) {
  switch (ambito.clase) {
    case ClaseSeleccion::Programas: {
      // The programme checks run inside a work unit of their own. Balances are tested before
      // services, so a programme with both gets the balance refusal.
      UnidadTrabajo unidad(true);
      if (ExisteSaldoPrograma(clave, false)) return RechazoQuitar::SaldoPrograma;
      if (ExistePrestacionPrograma(clave, false)) return RechazoQuitar::ServiciosPrograma;
      return RechazoQuitar::Ninguno;
    }
    case ClaseSeleccion::Botiquines:
      // Kits are refused only for a balance, and services are never refused here.
      return ExisteSaldoBotiquin(clave) ? RechazoQuitar::SaldoBotiquin : RechazoQuitar::Ninguno;
    default:
      return RechazoQuitar::Ninguno;
  }
}

QString MensajeRechazo(RechazoQuitar rechazo) {
  switch (rechazo) {
    case RechazoQuitar::SaldoPrograma:
      // The two lines of each message are joined by "\r".
      return QStringLiteral(
          "No puede quitar el programa mientras tenga saldos a favor o en contra.\r"
          "Regularice estos saldos para poder quitar el programa.");
    case RechazoQuitar::ServiciosPrograma:
      return QStringLiteral(
          "No puede quitar el programa mientras tenga servicios seleccionados.\r"
          "Quite estos servicios para poder quitar el programa.");
    case RechazoQuitar::SaldoBotiquin:
      return QStringLiteral(
          "No puede quitar el botiquín mientras tenga saldos a favor o en contra.\r"
          "Regularice estos saldos para poder quitar el botiquín.");
    case RechazoQuitar::Ninguno:
      break;
  }
  return QString();
}

QString PreguntaQuitar(ClaseSeleccion clase) {
  switch (clase) {
    case ClaseSeleccion::Programas:
      return QStringLiteral("¿Desea quitar este programa de la lista de selección?");
    case ClaseSeleccion::Botiquines:
      return QStringLiteral("¿Desea quitar este botiquín de la lista de selección?");
    default:
      return QStringLiteral("¿Desea quitar este servicio de la lista de selección?");
  }
}

// Nothing is tested here: the refusals come from ComprobarQuitar. Services and kits only get state
// 0 and keep their rows, so a later addition of the same service reuses its key.
void QuitarSeleccion(const AmbitoSeleccion& ambito, int clave) {
  Transaccion transaccion;
  switch (ambito.clase) {
    case ClaseSeleccion::ServiciosS:
    case ClaseSeleccion::ServiciosP:
      GuardarEstadoPrestacion(clave, 0);
      break;
    case ClaseSeleccion::Programas:
      GuardarEstadoPrograma(clave, 0);
      BorrarActualizacionPrograma(clave);
      // A programme's removal also deletes its services catalogue for source kFuenteProgramas,
      // with the relations to medicines and supplies, in the same transaction as its state change.
      BorrarRelPreMedPrograma(kFuenteProgramas, clave);
      BorrarRelPreInsPrograma(kFuenteProgramas, clave);
      BorrarPrestacionesPrograma(kFuenteProgramas, clave);
      BorrarImpPrograma(clave);
      BorrarImpsPrograma(clave);
      BorrarCppPrograma(clave);
      BorrarCppsPrograma(clave);
      break;
    case ClaseSeleccion::Botiquines:
      GuardarEstadoBotiquin(clave, 0);
      break;
  }
  // The last use is recorded inside the transaction, so it is kept only when the removal commits.
  RegistrarUltimoUso();
  transaccion.Confirmar();
  if (ambito.clase == ClaseSeleccion::Programas) VerificarProgramaServicios();
}

// ---- Kits ----------------------------------------------------------------------------------

long long SaldoBotiquin(int botiquin) {
  // The sum runs inside a work unit of its own. A kit with no movements gives a null value, which
  // toLongLong turns into 0.
  UnidadTrabajo unidad(true);
  return ValorSql(QStringLiteral("SELECT ") + SumaSaldoBotiquin() +
                      QStringLiteral(" AS Sdo FROM TblMovimientoBot AS a WHERE a.BqsId = ?"),
                  {botiquin})
      .toLongLong();
}

}  // namespace seleccion
