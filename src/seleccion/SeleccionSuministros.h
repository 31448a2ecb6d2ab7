#pragma once
// The data side of the selection of medicines, supplies and reagents
// (TblSeleccion), shared by the selection window of the main menu and its
// dialog of the supply pick list: the six kinds with their catalogue,
// captions and messages, the catalogue and selection queries with their
// searches, the count of a kind, and the two writes of the windows, adding a
// catalogue row to the selection and taking a selected row out of it.
//
// Every search condition comes from CondicionBusqueda (datos/Busqueda.h):
// the typed text bound and matched by its beginning, "%" and "_" matching
// themselves, case and accents folded; names are ordered in Spanish.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>
#include <QVariantList>
#include <array>

namespace suministros {

// One kind of selected item (SelTip) with the catalogue it is taken from.
struct ClaseSuministro {
  int tipo;                   // SelTip, 1 to 6
  const char* clave;          // the main window's key ("SelMedEse")
  const char* titulo;         // the main window's caption
  const char* tituloDialogo;  // the pick list dialog's caption
  const char* tabla;          // the catalogue ("TblMedicamentos")
  const char* prefijo;        // its columns' prefix ("Med")
  const char* palabra;        // the kind word of the catalogue's name search
  bool nacional;              // a national list (the others are the facility's registers)
};

// The kind of a main window key or of a SelTip; nullptr for any other.
const ClaseSuministro* ClasePorClave(const QString& clave);
const ClaseSuministro* ClasePorTipo(int tipo);

// Medicines show "Forma Farm." and "Concentración"; supplies and reagents
// "Presentación" and "Unidad de M.".
bool EsMedicamento(const ClaseSuministro& clase);

// Shown when a catalogue search finds nothing ("No hay medicamentos con esa
// búsqueda.") and when the catalogue is empty at the first load: the
// national list was never installed, or the facility registered no item
// outside it (a note saying where to register them).
QString MensajeBusquedaCatalogo(const ClaseSuministro& clase);
QString MensajeCatalogoVacio(const ClaseSuministro& clase);
// Why an addition shows nothing in the window of another kind: the code is
// already selected under the kind `tipo` ("Este suministro ya fue
// seleccionado en la lista de Insumos Esenciales."), or a removed row of that
// kind came back to the selection under it. A SelTip of no known kind is
// "otra lista".
QString MensajeActivoEnOtraClase(int tipo);
QString MensajeDevueltoAOtraClase(int tipo);
// Shown when a selection search finds nothing.
extern const char kMensajeBusquedaSeleccion[];

// The search items of the two combos: the code, or the name with the form
// (presentation) and the concentration (unit) in three boxes.
extern const char kColumnaCodigo[];      // "Código"
extern const char kColumnaSuministro[];  // "Suministro", the selection pane's name search

// What the user asked a pane to search by.
struct Busqueda {
  enum class Columna { Ninguna, Codigo, Nombre };
  Columna columna = Columna::Ninguna;
  QString codigo;                 // the code box
  std::array<QString, 3> textos;  // name, form, concentration
};

struct Consulta {
  QString sql;
  QVariantList valores;
};

// The first rows shown by the catalogue pane when it loads.
constexpr int kFilasIniciales = 50;

// The catalogue of the kind: code, name, form, concentration, by name, form
// and concentration. Without a search the first kFilasIniciales rows; with
// one every row that matches (an empty box narrows nothing).
Consulta ConsultaCatalogo(const ClaseSuministro& clase, const Busqueda* busqueda);
// The active selected rows of SelTip `tipo`: key, code, name, form,
// concentration, in the same order; never limited.
Consulta ConsultaSeleccion(int tipo, const Busqueda* busqueda);

// The number of active selected items of the kind (the counter of its kind,
// ContarMedicamentosLista and the others).
int ContarSeleccion(const ClaseSuministro& clase);

// ---- Adding and removing -------------------------------------------------------------------

// A catalogue row as the catalogue pane shows it.
struct FilaCatalogo {
  QString codigo;
  QString nombre;
  QString forma;
  QString concentracion;
};

struct ResultadoAgregar {
  // The code is already selected, active, under this kind: nothing written.
  bool duplicado = false;
  // The code is already selected, active, under another kind (`tipo`):
  // nothing written; this kind's window would never list it.
  bool activoEnOtraClase = false;
  // The key of the selection row of the code (new, or the old one again).
  long long id = 0;
  // The row's kind: the window's for a new row; a code that some row holds
  // already keeps that row and its kind.
  int tipo = 0;
};

// Adds the code to the selection of kind `tipo`, in one transaction: a code
// already active under this kind, or under another one, is refused; a code
// that some row holds, removed, makes that row active again under its old key
// and kind (which may be another kind); only a code no row holds gets a new
// row under the highest key + 1
// (1 after the placeholder). With `registrarEtapa`, a workflow at stage 2
// moves to stage 3 in the same transaction. The last use is stamped.
// NivelRestriccion changes only when the transaction was committed.
ResultadoAgregar AgregarSuministro(int tipo, const FilaCatalogo& fila, bool registrarEtapa);

enum class ResultadoQuitar {
  Quitado,   // SelAct set to 0
  ConSaldo,  // the supply's latest ledger row has a running balance above 0: nothing written
};
// Takes the row out of the selection (SelAct 0; the row, its ledger and its
// documents stay), in one transaction with the stamp of last use, unless
// the running balance on the supply's most recent ledger row is above 0.
ResultadoQuitar QuitarSuministro(long long id);

}  // namespace suministros
