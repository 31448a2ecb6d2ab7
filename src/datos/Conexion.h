#pragma once
// The program's one shared database connection (ConexionActiva in
// Globales.h): the live database, a closed year's file, any chosen database
// file and the two import stores all open in the same slot, so only one
// database is open at a time.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Files from outside (AbrirBaseArchivo) and the two import stores open in
// the same slot, through the one gate of files from outside.
#include "datos/ArchivoAjeno.h"

struct sqlite3;

// Puts a new, unopened connection of the given Qt driver ("QSQLITE",
// "QMYSQL") into ConexionActiva; the one it held before is closed and
// released. Every opening starts here.
QSqlDatabase& NuevaConexion(const QString& driver);

// Opens the live database (bdTalvoDis.db), or the closed year's file in
// closed-year mode. A transaction left unfinished by a crash is rolled back
// first (that is recovery, not damage). The first opening of a file in a
// run checks every page of it, unless it is the live database as the last
// clean exit left it (RegistrarCierreLimpio, ConexionRetenida.h); later
// openings check its header and size and its table list. The first opening
// of the live database in a run is the start: it first removes what
// interrupted copies left in the application folder and in Seguridad
// (BorrarRestosCopias, RestosCopias.h). Every commit on the connection
// reaches the disk before it returns, the journal's removal included, so
// that a power cut cannot undo a save that said it was done. A missing live
// database is created from the layout only at the start, and only when
// there is no restore copy either (a new installation); with a sound
// restore copy it leads to the restore questions, as a damaged one does, and
// then to the end of the program; with a damaged restore copy the user is
// told how to bring the database back and may start from a new one instead
// (the damaged copy is then kept aside as bdRespaldo.dañada-<moment>.db with
// its companions). A live database gone later in the run leads to the
// restore questions. A live database that is a symbolic link or has a second
// name is refused at the start, saying why, untouched (another folder's
// program could write it). A damaged or missing closed-year file leads to its
// message and the end of the program. Returns true with ServidorActual =
// "Servidor Local" when the connection is open; false (after saying why)
// when the file is in use or cannot be read or recovered where it lies.
bool AbrirBaseLocal();

// The file an SQLite connection has open, by its real path whatever name it
// was opened by (an outside file is opened through a URI); empty for a
// closed connection or another driver's.
QString ArchivoConexion(const QSqlDatabase& db);
// SQLite's own handle of an open SQLite connection, for what the driver does
// not offer; nullptr on a closed connection or another driver.
sqlite3* ManejadorSqlite(const QSqlDatabase& db);

// Ends a unit of work: closes the shared connection unless the main window
// is minimised or maximised (then it stays open until the next opening).
void CerrarConexion();
// Closes the shared connection whatever the main window's state, for work
// that needs the live database closed (its compaction before a backup).
void LiberarConexion();

// A damaged database in use, wherever it shows itself: an SQLite answer
// "damaged" or "not a database" on the live database, a check or a copy of
// it that finds it damaged, at the start or in the middle of a run.
// NotarDanoBase is told the damaged file; when it is the live database (or,
// in closed-year mode, the closed year's file in use) the clean exit's
// record is removed at once (the next opening reads every page) and the
// damage waits for AtenderDanoBase, on the interface's thread. Any other
// file is not the program's concern here.
void NotarDanoBase(const QString& ruta);
// The same for a statement that failed with SQLite's result code
// `codigoSqlite` on the connection whose SQLite handle is `manejador`: only
// SQLITE_CORRUPT and SQLITE_NOTADB are damage, and only on the interface's
// thread is it followed. The damage is laid on the file that has it, among
// the files of that connection the statement used (as SQLite's plan of the
// statement names them; every file of the connection when the plan does
// not tell): one file is that file; with several, the database in use is
// laid damaged only when its own pages are then found not to hold together
// (PRAGMA quick_check of it on the same connection, shown as a wait:
// EsperaVisible.h), else the damage is the other file's. An attached store,
// a copy, a file from outside is never the live database. Returns the file the damage was laid on (the database in
// use or any other); empty when the failure is no damage or its file could
// not be told.
QString NotarErrorBase(int codigoSqlite, sqlite3* manejador, const QString& sql);
// Whether a damage waits.
bool HayDanoBase();
// Forgets a damage that waits, as a new run of the program starts (for
// tests).
void OlvidarDanoBase();
// Leads a damage that waits to its path: for the live database the two
// restore questions, the restore from bdRespaldo.db and the end of the
// program (RestaurarBaseLocal); for a closed year "La Base de Datos de esta
// gestión esta dañada." and the end of the program. Does nothing when none
// waits. Every opening of the live database and every error box of a failed
// statement call it first.
void AtenderDanoBase();

// Counts the exit and ends the program.
[[noreturn]] void CerrarSistema();

// The two restore questions, the restore of the live database from
// bdRespaldo.db, and the end of the program. The damaged file is kept aside
// as bdTalvoDis.dañada-<moment>.db, and the message that ends the restore
// names it and its folder: it holds what was saved since the last exit.
[[noreturn]] void RestaurarBaseLocal();

// What a database file on disk is like: sound; missing; damaged (cut short,
// not a database, pages that do not hold together, or no regular file);
// held by another program; or neither readable nor recoverable where it lies
// (no permission, a read-only folder where a crash left a journal to roll
// back).
enum class EstadoArchivoBase { Sano, Inexistente, Danado, Bloqueado, Inaccesible };
// The damage test. A journal or log left by a crash is settled first
// (ArchivoBase.h); then the header and size must be whole, SQLite must read
// the file as a database and, when `completa`, PRAGMA quick_check must pass
// (it reads every page, so on a large database it takes a while); otherwise
// the table list is read. `detalle` receives the technical text (for the
// log), `codigo` SQLite's result code when SQLite refused.
EstadoArchivoBase ProbarArchivoBase(const QString& ruta, QString* detalle = nullptr, bool completa = true,
                                    int* codigo = nullptr);
// The sentence for a file that could be neither read nor settled, by its
// state and SQLite's result code `codigo` (a journal that cannot be made or
// removed is the folder refusing).
QString TextoEstado(EstadoArchivoBase estado, int codigo);

// The whole check of a database file the program wrote or holds unchanged
// (a copy, an image before its rename): what PRAGMA integrity_check finds
// (every page, every index against its table, every constraint;
// RevisionCompleta.h), never skipped for what is known of the file. A
// transaction left by a crash is settled first. Records the file as checked
// whole (ArchivosRevisados.h) when it did not change meanwhile.
EstadoArchivoBase RevisarArchivoEscrito(const QString& ruta, QString* detalle = nullptr, int* codigo = nullptr);

// Creates a new database file at `ruta` with the whole local layout, under
// a scratch name renamed into place once whole and on the disk. Returns
// false (with the Spanish reason in `error`, and no half-made file left) on
// failure.
bool CrearBaseLocal(const QString& ruta, QString* error = nullptr);

// The same from a layout compiled in as the resource `recurso` (the import
// stores' layouts).
bool CrearBaseDesdeRecurso(const QString& ruta, const QString& recurso, QString* error = nullptr);

// Runs a script of several statements (such as the layout) on an open
// connection given by name; throws ErrorBaseDatos on the first failure.
void EjecutarGuion(const QString& nombreConexion, const QString& guion);
// The statements of such a script, in order, each without its comments.
QStringList SentenciasGuion(const QString& guion);
// The whole local layout (esquema.sql) as compiled in.
QString GuionBaseLocal();

// The main window's state as CerrarConexion reads it: 0 normal,
// 1 minimised, 2 maximised. The main window installs its own reader; until
// then the state is 0.
void FijarLectorEstadoVentana(std::function<int()> lector);

// Full paths of the files of the application folder.
QString RutaBaseLocal();     // bdTalvoDis.db
QString RutaBaseRespaldo();  // bdRespaldo.db

// The file of a closed working year, the one path the list of closed years,
// the deletion, the recovery and the consultation follow: `direccion` is the
// year's GesDir (or ArchivoGestion, with its closing ";"); it counts only
// when it names "bdTalvo_<year>.db", or "bdTalvo_<year>.mdb" for the data of
// an older installation, with or without one leading "\\" or "/". With
// `anio` above 0 the name must carry that year. Anything else (another
// name, a folder, "..") gives an empty path: no path read from a database is
// followed. A ".mdb" name gives the year's ".db" once that file exists.
QString RutaGestionCerrada(const QString& direccion, int anio = 0);
// "bdTalvo_<year>.db": the name a year closed by this program takes.
QString NombreArchivoGestion(int anio);
