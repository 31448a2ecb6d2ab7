#pragma once
// The program's one shared database connection (ConexionActiva in
// Globales.h): the live database, a closed year's file, any chosen database
// file and the two import stores all open in the same slot, so only one
// database is open at a time.

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Puts a new, unopened connection of the given Qt driver ("QSQLITE",
// "QMYSQL") into ConexionActiva; the one it held before is closed and
// released. Every opening starts here.
QSqlDatabase& NuevaConexion(const QString& driver);

// Opens the live database (bdTalvoDis.db), or the closed year's file in
// closed-year mode. The first opening of a file in a run checks every page of
// it; later openings check its header and table list. A missing live database is created from the layout. A
// damaged one leads to the restore questions and the end of the program; a
// damaged closed-year file to its message and the end of the program. Returns
// true with ServidorActual = "Servidor Local" when the connection is open;
// false (after saying why) otherwise.
bool AbrirBaseLocal();

// Opens a database file chosen by the user: an SQLite file directly, a Jet
// file through a temporary SQLite copy of its tables. Throws ErrorBaseDatos
// when the file cannot be opened. ServidorActual is left as it was.
void AbrirBaseArchivo(const QString& ruta);

// The two import stores (bdExterna.db, bdPrescripcion.db); false on any
// failure. ServidorActual is left as it was.
bool AbrirBaseExterna();
bool AbrirBasePrescripcion();

// Ends a unit of work: closes the shared connection unless the main window
// is minimised or maximised (then it stays open until the next opening).
void CerrarConexion();

// Counts the exit and ends the program.
[[noreturn]] void CerrarSistema();

// The two restore questions, the restore of the live database from
// bdRespaldo.db, and the end of the program.
[[noreturn]] void RestaurarBaseLocal();

// What a database file on disk is like.
enum class EstadoArchivoBase { Sano, Inexistente, Danado, Bloqueado };
// The damage test: SQLite must read the file as a database and, when
// `completa`, PRAGMA quick_check must pass (it reads every page, so on a large
// database it takes a while); otherwise the header and the table list are
// read. `detalle` receives SQLite's text.
EstadoArchivoBase ProbarArchivoBase(const QString& ruta, QString* detalle = nullptr, bool completa = true);

// Creates a new database file at `ruta` with the whole local layout.
// Returns false (and removes the half-made file) on failure.
bool CrearBaseLocal(const QString& ruta, QString* detalle = nullptr);

// Runs a script of several statements (such as the layout) on an open
// connection given by name; throws ErrorBaseDatos on the first failure.
void EjecutarGuion(const QString& nombreConexion, const QString& guion);

// The main window's state as CerrarConexion reads it: 0 normal,
// 1 minimised, 2 maximised. The main window installs its own reader; until
// then the state is 0.
void FijarLectorEstadoVentana(std::function<int()> lector);

// Full paths of the files of the application folder.
QString RutaBaseLocal();     // bdTalvoDis.db
QString RutaBaseRespaldo();  // bdRespaldo.db
