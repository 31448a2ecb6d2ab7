#pragma once
// Writers of the facility's selection lists (supplies TblSeleccion, services
// TblPrestacion), of the items outside the national lists, and of the active
// flags of selected services, supplies, programmes and kits; with the two
// lookups that decide between creating a selection row and re-activating it.
//
// All of them run on the connection the caller holds open, and none opens a
// transaction: a caller that writes several rows (a service and its related
// items) wraps them in its own Transaccion. Keys of new rows come from the
// caller (highest key + 1, read in that transaction). A failing statement
// throws ErrorBaseDatos.

#include <QString>

// Appends a TblSeleccion row with the given key, kind (1..6), code, name, form
// and concentration, and the defaults of a new selection row: cost "0",
// sale percentage 10, own minimum balance 0, no synchronisation mark, no
// classification mark, active.
void RegistrarSeleccion(int id, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                        const QString& concentracion);

// Appends a TblPrestacion row with the given key, code, name, financing
// source and programme, not marked and active.
void RegistrarPrestacion(int id, const QString& codigo, const QString& nombre, int financiamiento, int programa);

// Adds to the supplies selection every medicine that the national list
// relates to service `codigo` and whose code is not in the selection yet
// (whatever its kind or active flag: a removed one is neither added again nor
// re-activated). The new rows are numbered ultimoId + 1, + 2 … in the order
// the relation gives them, as kind 1 (after the highest key in the table, read
// inside the write, when that is higher); all of them are written or none.
// When the service has related medicines
// it leaves the count in NumeroAuxiliar and says
// "Se agregaron (n) medicamentos a la lista de selección." (also with 0);
// a service without related medicines adds nothing and says nothing.
// Returns the count, or -1 when the service has no related medicines. With
// `avisar` false the box is left to the caller: one that writes the service
// and its related items in one transaction says it once that is committed
// (TextoRelacionadosAgregados), so that nothing is announced that a later
// failure takes back.
int AgregarMedicamentosPrestacion(int ultimoId, const QString& codigo, bool avisar = true);
// The same for the related medical supplies (kind 2), saying
// "Se agregaron (n) insumos a la lista de selección.".
int AgregarInsumosPrestacion(int ultimoId, const QString& codigo, bool avisar = true);
// The text of those boxes: kind 1 medicines, any other medical supplies.
QString TextoRelacionadosAgregados(int tipo, int cantidad);

// Appends an item outside the national lists: kind 4 to TblMedicamentosNoe,
// 5 to TblInsumosNoe, 6 to TblReactivosNoe. The code is formed by the caller.
// Any other kind throws std::invalid_argument and writes nothing.
void RegistrarSuministroFueraLista(int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                                   const QString& concentracion);

// Active flags: 1 selects (again), 0 removes from the selection. A key
// without a row changes nothing.
void GuardarEstadoPrestacion(int id, int valor);  // TblPrestacion.PreAct
void GuardarEstadoSeleccion(int id, int valor);   // TblSeleccion.SelAct
void GuardarEstadoPrograma(int id, int valor);    // TblProgramas.PrgAct
void GuardarEstadoBotiquin(int id, int valor);    // TblBotiquines.BqsAct

// The selected service with that code, source and programme whose code is
// still in the national list: true with IdRegistro = its key; false leaves
// IdRegistro as it was.
bool BuscarPrestacion(const QString& codigo, int financiamiento, int programa);
// The selection row with that code, active or removed: true with
// IdRegistro = its key; false leaves IdRegistro as it was.
bool BuscarSeleccionCodigo(const QString& codigo);
