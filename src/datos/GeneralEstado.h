#pragma once
// Where and by whom the system is being used: the loaders copy the
// facility's data, the current user's options, the workflow stage, the
// working year, the names of the financing sources, the data and program
// versions and the installation token from the database into the shared
// values of Globales.h; the writers store the workflow stage, the stamps of
// last use and last synchronisation, the versions, the user's options and
// the pending-synchronisation mark of a selected supply.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open. A failing statement throws ErrorBaseDatos (the two
// version reads excepted).

#include <QDate>
#include <QDateTime>
#include <QString>

class QCheckBox;
class QWidget;

// ---- Loaders ---------------------------------------------------------------------------

// The facility row joined with its department and responsible person into
// the facility globals. When it cannot be found (department or responsible
// person missing) warns that the health-network update is missing, sets
// FechaUltimoUso to 01/01/2000 and leaves the other globals as they were.
void CargarDatosEstablecimiento();
// The current user's options (UsuarioActual's row): OpcionBusqueda,
// OpcionDispensador, OpcionRelacion and TeclasFavoritas. A missing row
// changes nothing.
void CargarDatosUsuario();
// The dispenser record that is the current user: IdRegistro,
// NombreDispensador ("first names paternal maternal") and EstadoEncontrado.
// A missing record changes nothing.
void LeerDispensadorUsuario();
// First names of that dispenser; empty when there is none.
QString ObtenerNombreDispensadorUsuario(bool abrir);
// NivelRestriccion := the stage of the newest TblRestriccion row (0 when
// the table is empty).
void LeerNivelRestriccion();
// GestionActual := the year of the newest working year; the present year
// when there is none.
void LeerGestionActual();
// FinanciamientoS, FinanciamientoP, FinanciamientoV from the first three
// sources; "S", "P", "V" for the ones missing.
void LeerNombresFuentes();
// VersionDatos / VersionSistema from the facility row. A facility table
// without the column (an older layout) gives 0 / "0"; any other failure
// leaves the value as it was. Neither throws.
void LeerVersionDatos();
void LeerVersionSistema();
// The data version of the database now open; 0 when the facility row is missing.
int ObtenerVersionDatos();
// TokenSistema := the two halves kept in user 0's row, or "00" without it.
void LeerTokensUsuarioCero();
// The last use of the system as "dd/mm/yyyy hh:mm:ss"; empty when unknown.
QString ObtenerUltimoAcceso();

// ---- Workflow stage ----------------------------------------------------------------------

// True while TblRestriccion has no row with a key above 0 (a new installation).
bool ValidarRestriccionVacia(bool abrir);
// Appends the stage row (highest RstId + 1, `nivel`, `hoy`) and sets
// NivelRestriccion. Writes whatever stage it is given.
void RegistrarRestriccion(int nivel, const QDate& hoy = QDate::currentDate());

// ---- The facility row's stamps and versions -------------------------------------------------

// Last use (AdmUlt) and last synchronisation with the central server
// (AdmHra), stamped with `ahora`; the globals are not refreshed.
void RegistrarUltimoUso(const QDateTime& ahora = QDateTime::currentDateTime());
void RegistrarUltimaSincronizacion(const QDateTime& ahora = QDateTime::currentDateTime());
// Store exactly the value given and set VersionDatos / VersionSistema.
void GuardarVersionDatos(int version);
void GuardarVersionSistema(const QString& texto);

// ---- The current user's options ---------------------------------------------------------------

// UsuBus := valor (on the caller's connection) and OpcionBusqueda := valor;
// the search button is disabled when valor is 1 and enabled otherwise, and
// the search box gets the focus when it is visible and enabled. Without the
// user's row nothing is written but the global and the controls change.
void GuardarOpcionBusqueda(int valor, QWidget* boton, QWidget* cuadro);
// UsuDsr := dsrId and OpcionDispensador; opens and closes the connection.
void GuardarOpcionDispensadorUsuario(long long dsrId);
// UsuRel := the check box's value (1 checked, 0 not) and OpcionRelacion;
// opens and closes the connection.
void GuardarOpcionRelacionUsuario(const QCheckBox* casilla);

// ---- Pending synchronisation with the central server -------------------------------------------

// Marks the selected supply as changed since the last synchronisation.
void MarcarSincronizacionPendiente(long long selId);
// True when some real supply (SelId > 0) is marked.
bool ExisteSincronizacionPendiente();
