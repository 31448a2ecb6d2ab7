#pragma once
// The data side of the selection of services, health programmes and
// community kits, shared by the selection window of the main menu and the
// service selection dialog of the service pick list: what each list shows
// in its two panes (the national catalogue and the facility's selection),
// its search options and conditions, its grid layouts and messages; what
// adding a catalogue row and removing a selected one write, each in one
// transaction; the refusals of a removal; and the balance of a community
// kit that the kit chooser asks for.
//
// Being selected: a service while its TblPrestacion row for the code, source
// and programme is active (PreAct 1); a national programme while its
// TblProgramas row is active (PrgAct 1); a kit while its TblBotiquines row
// is (BqsAct 1). Nothing is ever deleted from these three tables: removing
// sets the flag to 0, and selecting again sets it back to 1 on the same row.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos. Every search
// condition comes from CondicionBusqueda (datos/Busqueda.h), so the typed
// text is bound and found literally (% and _ included), case and accents
// aside; names are ordered in Spanish.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

class Grilla;

namespace seleccion {

// The four lists.
enum class ClaseSeleccion {
  ServiciosS,  // services of financing source S (programme 0)
  ServiciosP,  // services of source P of one health programme
  Programas,   // national health programmes
  Botiquines,  // community kits
};

// A list together with the programme of its source-P services. The window
// keeps the programme it was given, so that another window's popup menu
// changing the shared CodigoMenu or IdPrograma never moves its queries or
// writes to another programme.
struct AmbitoSeleccion {
  ClaseSeleccion clase = ClaseSeleccion::ServiciosS;
  int programa = 0;

  bool EsServicios() const { return clase == ClaseSeleccion::ServiciosS || clase == ClaseSeleccion::ServiciosP; }
  // The financing source of its services: 1 (S) or 2 (P); 0 for the others.
  int Fuente() const;
  // The programme of its services: 0 for source S.
  int ProgramaServicios() const { return clase == ClaseSeleccion::ServiciosP ? programa : 0; }
};

// The two panes of the window.
enum class Panel {
  Catalogo,   // the national catalogue (left)
  Seleccion,  // the facility's selection (right); its first column is the row's key
};

// ---- Layouts, search options and messages ------------------------------------------------

// The grids' columns: five in the catalogue, the selection's key before them.
constexpr int kColumnasCatalogo = 5;
constexpr int kColumnasSeleccion = 6;
// The lists that "&Nuevo" or the dialog's opening fill by themselves show
// at most this many services; a search shows every match.
constexpr int kLimiteServicios = 50;

// Heading row and widths of the pane's grid (this empties it). The dialog's
// services columns are narrower than the window's.
void TitularPanel(Grilla& grilla, ClaseSeleccion clase, Panel panel, bool dialogo);

// The three search options of both combos, in order (item data 1, 2, 3).
QStringList OpcionesBusqueda(ClaseSeleccion clase);
// Whether the option is searched with the three boxes (name, group, type
// of a service) rather than the single box.
bool UsaTresCajas(const QString& opcion);

// The information shown when the pane's list is empty: after a search, or
// when "&Nuevo" filled it (empty text: nothing is shown).
QString MensajeVacio(ClaseSeleccion clase, Panel panel, bool busqueda);

// ---- Lists ---------------------------------------------------------------------------------

// What the user entered in the pane's search row.
struct BusquedaPanel {
  QString opcion;                 // the combo's text; none of the options: no condition
  QString texto;                  // the single box
  std::array<QString, 3> textos;  // the three boxes
};

struct ConsultaPanel {
  QString sql;
  QVariantList valores;
};

// The pane's query: without a search as "&Nuevo" fills it (the services at
// most kLimiteServicios rows), with one every match. "Nivel" matches the
// level acronym whole; every other option matches the beginning of the
// field, and an empty box narrows nothing.
ConsultaPanel ArmarConsulta(const AmbitoSeleccion& ambito, Panel panel, const BusquedaPanel* busqueda);

// Runs the query into the grid (rows appended, no questions at 2,000 rows)
// and shows the pane's empty-list message when nothing came.
void CargarPanel(Grilla& grilla, const AmbitoSeleccion& ambito, Panel panel, const BusquedaPanel* busqueda);

// The number of active services of the source and programme (all of them,
// not only those a grid shows). Meaningless for programmes and kits, whose
// count is the rows of their selection grid.
int ContarServicios(const AmbitoSeleccion& ambito);

// ---- Adding --------------------------------------------------------------------------------

enum class ResultadoAgregar {
  Agregado,
  Duplicado,        // already selected: nothing written
  LimiteProgramas,  // the facility holds 25 programmes of its own: nothing written
};

struct Agregado {
  ResultadoAgregar resultado = ResultadoAgregar::Agregado;
  int clave = 0;  // the selected row's key (PreId, PrgId or BqsId)
  // The related medicines and supplies that a new service brought into the
  // supplies selection; -1 when the service has none of the kind (nothing
  // to say). Only a new service row, in the main window, brings them.
  int medicamentos = -1;
  int insumos = -1;
};

// Selects the catalogue row whose code (service code; programme or kit key
// as text) and name are given, in one transaction: the duplicate test on
// the table (the active row of the code, source and programme; the
// programme's or kit's own flag), the facility's limit of programmes, then
// the write: an inactive service row of the same code, source and
// programme is made active again with its key, otherwise a new row takes
// the highest key + 1 and, with `relacionados`, the medicines and supplies
// related to the service join the supplies selection (codes already there,
// active or not, are passed over); a programme's or kit's flag becomes 1.
// With `etapa`, a workflow stage 2 advances to 3 (NivelRestriccion stays 2
// when the transaction fails). The last use is stamped. Nothing is shown:
// the caller says what the result and the counts mean once it returns.
Agregado AgregarSeleccion(const AmbitoSeleccion& ambito, const QString& codigo, const QString& nombre,
                          bool relacionados, bool etapa);

// The message of a duplicate and of the programmes limit.
QString MensajeDuplicado(ClaseSeleccion clase);
QString MensajeLimiteProgramas();

// ---- Removing ------------------------------------------------------------------------------

enum class RechazoQuitar {
  Ninguno,
  SaldoPrograma,      // the programme's ledger balance is not 0
  ServiciosPrograma,  // the programme has active selected services
  SaldoBotiquin,      // the kit's ledger balance is not 0
};

// Why the selected row may not be removed: a programme while its ledger
// balance is not 0 (a negative one included) and, that passed, while it has
// active services; a kit while its ledger balance is not 0. Services are
// never refused. Opens and closes the connection itself.
RechazoQuitar ComprobarQuitar(const AmbitoSeleccion& ambito, int clave);
// The critical box of a refusal: its two lines joined by a line break.
QString MensajeRechazo(RechazoQuitar rechazo);
// The question asked before a removal.
QString PreguntaQuitar(ClaseSeleccion clase);

// Removes the selected row, in one transaction: the row's flag becomes 0
// (the row stays, with its key). A programme also loses, in this order, its
// catalogue-update record, the relations of its services to medicines and
// supplies and its services in the national catalogue (source P), and its
// saved monthly and quarterly programme reports (lines before headers);
// then ExisteProgramaServicios is refreshed. The last use is stamped. All
// of it is written or none.
void QuitarSeleccion(const AmbitoSeleccion& ambito, int clave);

// ---- Kits ----------------------------------------------------------------------------------

// The balance of the kit over its whole ledger (every supply); 0 without
// rows. Opens and closes the connection itself.
long long SaldoBotiquin(int botiquin);

}  // namespace seleccion
