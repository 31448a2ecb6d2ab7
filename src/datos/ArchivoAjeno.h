#pragma once
// The one way in for database files from outside: catalogue update files,
// distribution files, chosen prescription and patient-list files, the two
// import stores (what they hold came from such files), backups chosen for a
// restore or a closed year's recovery, closed years' files opened for
// consultation and older files before their upgrade. Every rule that such a
// file meets lives here; nothing else in the program opens one.
//
// The gate, in this order:
//   1. a regular file: a symbolic link is resolved to the regular file it
//      names, anything else (a folder, a FIFO, a device, a link to nothing)
//      is refused, as is a file the user may not read;
//   2. refused unread when a journal or log of unfinished changes lies
//      beside it (the file alone is not what was written);
//   3. received: its bytes read once, with plain reads and no SQLite, into a
//      scratch file of the program in the application folder (a Jet file:
//      its tables and rows read by the Jet reader into a new SQLite file
//      there). Everything after reads that copy, and the program uses that
//      very copy afterwards (a restore makes the new live database of it, a
//      recovery the closed year's file); SQLite never opens the chosen path,
//      and nothing is written or deleted beside it. The read begins once
//      the file's last change lies a margin in the past (the step of its
//      file system's clock: two seconds where times are kept in whole
//      seconds or in FAT's steps), and a file that changed while it was
//      read is refused: its place, size, time of writing or time of the
//      last change of its state (which no program can set back) not the
//      same after the read. A copy that the application folder cannot
//      take is refused as such, not as a fault of the file;
//   4. the header of an SQLite file (CabeceraSqliteCompleta): each field out
//      of the format refused with its own reason;
//   5. opened for reading only, as a file nothing changes, under the limits
//      below;
//   6. plain tables only: a view, a trigger, a virtual table, a generated
//      column or an index on an expression or with a condition runs code of
//      the file's making when a table is read or checked;
//   7. the whole check (RevisionCompleta.h): every page, every index against
//      its table and every NOT NULL, CHECK and UNIQUE constraint, so that
//      whatever the opening of the live database would call damaged is
//      refused here;
//   8. the layout of its kind: every table and column the program reads,
//      its values of the storage class the program expects, no row wider
//      than its table (a page of one table copied over another leaves every
//      tree whole and passes the page check) and no value larger than the
//      limit below.
// A backup or a closed year's file then (AbrirRespaldoAjeno), refused
// before anything is asked when it fails one:
//   9. no row that a key of the layout would refuse, whether or not the
//      file holds that key: no two rows share a PRIMARY KEY or a UNIQUE
//      index's key, and a key that is the row's number holds whole numbers
//      (FaltaClaveDiseno). Looked at before the layout's classes (step 8),
//      so that such a row is named;
//  10. its ledgers' quantities fit the kept sums made of them, as the
//      layout will hold them (SumasGuardadasCaben), and each number keeps
//      its value in the layout's column (a whole number beyond 2^53 that a
//      REAL column would round is refused, naming table, column and value);
//  11. what goes live is the program's own layout: a file of the whole
//      layout whose tables or indexes are not written as the layout writes
//      them (other defaults, NOT NULL, checks, collations, functions,
//      indexes), or whose texts are of another encoding (UTF-16), has its
//      rows brought into a new file of the layout (TrasplanteFilas.h),
//      which takes the received copy's place. A row the layout refuses
//      refuses the file; a failure of the new file (a full disk, at any
//      step) is said as such, never as a fault of the file.
// A function or collation the program does not know, named in the file's
// schema, refuses it saying so.
// A refusal says why, in Spanish, naming the file.
//
// One exception, the closed year's own file of the application folder in a
// state the program recorded (EsGestionPropia): it is read where it lies
// (steps 1, 2 and 4 to 8, the whole check and the rows known from the
// record), and its state is recorded so that its opening as the year finds
// it so (AbrirBaseLocal).
//
// Limits while such a file is open:
// - every statement runs under a budget of SQLite steps, counted afresh at
//   each statement; a statement that spends it stops with SQLITE_INTERRUPT;
// - temporary storage is kept in memory and SQLite's memory is capped, so
//   neither the disk nor the memory can be filled;
// - one text or blob is bounded in size (LimitesArchivoAjeno::largo), and
//   so is one statement's text; nothing can be attached to the connection;
// - the file's schema is not trusted (no function with side effects runs
//   from it) and the connection is defensive (no writing to the schema).

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "datos/IndicesDiseno.h"

struct sqlite3;

// ---- Limits --------------------------------------------------------------------------------

struct LimitesArchivoAjeno {
  // Steps of SQLite's virtual machine one statement may take.
  qint64 pasos;
  // Bytes of memory SQLite may hold in all while the file is open.
  qint64 memoria;
  // Bytes of one text or blob.
  int largo;
};

// The limits in force (the defaults unless a test lowered them).
LimitesArchivoAjeno LimitesArchivoVigentes();
// Replaces the limits for the files opened from now on; tests lower them to
// show what happens when a file reaches one.
void FijarLimitesArchivoAjeno(const LimitesArchivoAjeno& limites);
// Back to the defaults.
void RestablecerLimitesArchivoAjeno();

// Applies the limits to a connection just opened on an outside file. False,
// with the technical reason in `detalle`, when the connection has no SQLite
// handle to apply them to.
bool AplicarLimitesArchivoAjeno(const QSqlDatabase& db, QString* detalle = nullptr);
// The limits of one connection (all but SQLite's memory cap, which holds
// for the whole process), on SQLite's own handle: each connection of the
// whole check of a file from outside runs under them, with a budget of its
// own.
void AplicarLimitesConexion(sqlite3* manejador);
// Lifts the memory cap again (it holds for the whole process). Called when
// the connection on the outside file is released; harmless otherwise.
void RetirarLimitesArchivoAjeno();

// Whether the file holds plain tables only. False, with the technical
// reason in `detalle`, when its schema holds a view, a trigger other than
// the program's own (EsDisparadorPropio: those that keep the ledgers' sums,
// word for word), a virtual table, a table with a generated column, or an
// index on an expression or with a condition other than the program's own
// (`codigo` is then SQLITE_OK), or cannot be read (`codigo` receives
// SQLite's code). `esquema` names a file attached to the connection (the
// program's own alias), "main" the file the connection opened.
bool ArchivoSoloTablas(const QSqlDatabase& db, QString* detalle = nullptr, int* codigo = nullptr,
                       const QString& esquema = QStringLiteral("main"));

// ---- Layouts -------------------------------------------------------------------------------

// What a column holds, as SQLite's storage class of its values tells it.
enum class FormaColumna {
  Entero,      // a whole number: an integer, or a real without a fraction (a
               // Jet column of reals copied)
  Numero,      // an integer or a real
  Texto,       // a text
  Fecha,       // a date, kept as a text
  Cualquiera,  // present, of any class (its reader checks each value)
};

struct ColumnaForma {
  QString nombre;
  FormaColumna forma = FormaColumna::Cualquiera;
  // A key must hold a value in every row; another column may be Null.
  bool clave = false;
};

// A table as a kind of file must hold it: the columns the program reads
// (others it may have are not looked at).
struct TablaDiseno {
  QString nombre;
  std::vector<ColumnaForma> columnas;
};
using DisenoArchivo = std::vector<TablaDiseno>;

// The program's own layout (esquema.sql) as a backup or a closed year of the
// current data version must hold it: every table and column, each of the
// class its declared type gives (INTEGER and REAL numbers, TEXT texts), the
// keys with a value. The ledgers' kept sums are left out: they are rebuilt
// from the ledgers whenever they are missing or out of step.
const DisenoArchivo& DisenoBaseLocal();
// The PRIMARY KEY of each table of DisenoBaseLocal that has one.
const QList<ClaveDiseno>& ClavesPrimariasDiseno();

// What a backup or a closed year's file of data version `version` must hold
// to be read: data version 1 and 19 (the same layout, stamped 19 by an older
// program) the whole layout; any other version the tables and columns the
// checks of a backup and of a closed year read before they refuse or
// upgrade it (the marker, the facility, the years and the year's reports).
// An older layout is then brought to the present one on a copy, which must
// hold the whole layout before it is used.
DisenoArchivo DisenoRespaldo(int version);

// Whether table `tabla` of the file open on the shared connection keeps the
// layout of `columnas`. False with the technical reason in `detalle` when a
// row is wider than the table's definition, a value is of another class
// than its column's, or a key is Null. Throws ErrorBaseDatos when the table
// or one of the columns cannot be read (or a limit of the outside file
// stopped the reading).
bool TablaEnForma(const QString& tabla, const std::vector<ColumnaForma>& columnas, QString* detalle = nullptr);

// One table of an SQLite file as its tree of pages holds it: the page at its
// root, the columns its definition declares and whether its rows are kept
// without a rowid (then the tree is of the index kind).
struct ArbolTabla {
  QString nombre;
  quint32 raiz = 0;
  int columnas = 0;
  bool sinRowid = false;
};

// Whether every row kept in each tree has at most its table's columns. A
// page of one table copied or swapped into another leaves every tree whole,
// so SQLite's own checks pass it and the table shows the other table's
// rows; those rows are wider than the table's definition (SQLite reads their
// first columns and passes over the rest without a word). Rows narrower than
// the definition are those written before a column was added, and pass.
// Reads the file itself, page by page, each page at most once. False with
// the technical reason in `detalle` when a row is wider or a tree cannot be
// followed.
// A value (a text or a blob) larger than the limit of one value of the
// outside files fails it too, with `excesivo` set.
bool FilasCabenEnTablas(const QString& ruta, const QList<ArbolTabla>& tablas, QString* detalle = nullptr,
                        bool* excesivo = nullptr);

// ---- The gate ------------------------------------------------------------------------------

// Why a file from outside was refused.
enum class MotivoRechazo {
  Ninguno,
  Inexistente,        // nothing at that path
  NoRegular,          // a folder, FIFO or device, or a link to none of a file
  SinPermiso,         // the user may not read it (or its folder)
  CambiosPendientes,  // a journal or log beside it
  Cambiado,           // it changed while it was received
  SinCopia,           // the application folder could not take its copy (a full disk)
  NoEsBase,           // neither an SQLite nor a Jet file (an empty file among them)
  Danado,             // cut short, or pages and indexes that do not hold together
  NoAdmitido,         // code of the file's making in its schema
  Excesivo,           // a value too large, or a limit reached while reading it
  FueraDeDiseno,      // a table or column missing, or rows out of their layout
};

struct RechazoArchivo {
  MotivoRechazo motivo = MotivoRechazo::Ninguno;
  // The Spanish sentence for the user, naming the file.
  QString texto;
  // The technical text (for the log, and for tests).
  QString detalle;
  // The table at fault, when the refusal is of one table's rows.
  QString tabla;
  // A row that a key of the layout refuses (FaltaClaveDiseno): the clause
  // that names the table and the row ("la tabla TblLotes tiene más de una
  // fila con LotId 7, y el Sistema TALVO admite solo una."), for a sentence
  // that names the file its own way; empty for any other refusal.
  QString clave;
};

// ---- Received files --------------------------------------------------------------------------

// A file from outside as the gate received it (step 3): the scratch file
// that holds its bytes (or, for a Jet file, its rows in a new SQLite file).
// The scratch file and its companions are removed when the last pointer to
// the object goes, unless the caller took the file (Tomar), having renamed
// it into a place of its own.
class ArchivoRecibido {
 public:
  ArchivoRecibido(const QString& elegido, const QString& ruta, bool jet);
  ~ArchivoRecibido();
  ArchivoRecibido(const ArchivoRecibido&) = delete;
  ArchivoRecibido& operator=(const ArchivoRecibido&) = delete;

  // The path the user chose, and the scratch file.
  const QString& Elegido() const { return elegido_; }
  const QString& Ruta() const { return ruta_; }
  bool Jet() const { return jet_; }
  // The file's bytes are a backup this program wrote (their length and
  // hash (HashContenido) recorded, ArchivosRevisados.h).
  bool Propio() const { return propio_; }
  void FijarPropio(bool propio) { propio_ = propio; }
  void Tomar() { tomado_ = true; }

 private:
  QString elegido_;
  QString ruta_;
  bool jet_ = false;
  bool propio_ = false;
  bool tomado_ = false;
};
using Recibido = std::shared_ptr<ArchivoRecibido>;

// For tests: what the gate does while it receives a file (step 3), called
// with the path of the regular file it checked: before it opens that path,
// and after each block of bytes it read and copied. A test changes the
// file there as another program could meanwhile; the program sets nothing.
enum class MomentoRecepcion { AntesDeAbrir, BloqueLeido };
void FijarGanchoRecepcion(std::function<void(MomentoRecepcion momento, const QString& real)> gancho);
// For tests: the gate sees the times of the files it receives cut to whole
// seconds, as a file system that keeps them so gives them.
void FijarTiemposEnSegundos(bool enSegundos);

// The file the gate last received, while the shared connection reads it
// (the caller keeps the pointer to use the file after the connection is
// released); empty when none, or when the file was read where it lies.
Recibido ArchivoAjenoRecibido();

// Steps 1 to 7: the file received and opened on the shared connection, read
// only, with the limits applied. ServidorActual is left as it was. False,
// with the shared connection released and the reason in `rechazo`, when
// the file is refused.
bool AbrirBaseArchivo(const QString& ruta, RechazoArchivo* rechazo);

// Step 6 on the file that AbrirBaseArchivo opened: every table of `diseno`
// present with its columns, in form. False, with the shared connection
// released and the reason in `rechazo`, otherwise. A kind whose Part orders
// other checks first (the marker, the header) calls it after them.
bool RevisarDisenoArchivo(const DisenoArchivo& diseno, RechazoArchivo* rechazo);

// On a file the program made from one that passed the gate (an older file
// brought to the present layout on a copy), open on the shared connection,
// which is left as it is: every table and column of the layout, and no row
// wider than its table. With `filas`, its rows are also held to what the
// gate holds a file of the whole layout to (steps 8 to 10), so that the
// file is not refused when it comes in again: no row a key of the layout
// refuses (FaltaClaveDiseno), the values of the class of their column in
// the layout and a value in every key, every number kept exactly by the
// layout's column. False, with the reason in `rechazo`, otherwise; its text
// calls the file `nombre` ("El archivo <nombre> no es válido: …").
bool DisenoEnArchivoAbierto(const QString& nombre, bool filas, RechazoArchivo* rechazo);

// The whole gate, steps 1 to 6, for a kind whose layout is known before the
// file is read.
bool AbrirArchivoAjeno(const QString& ruta, const DisenoArchivo& diseno, RechazoArchivo* rechazo);

// The gate for a backup or a closed year's file: steps 1 to 7, its data
// version read (0 when it cannot be read), then step 8 with the layout of
// that version (DisenoRespaldo), then steps 9 to 11; after step 11 the
// file open, and received (ArchivoAjenoRecibido), may be the new file of
// the layout. `version` receives the data version.
// A file whose length and bytes match a backup this program wrote
// (EsCopiaPropia) is not checked whole again in step 7, nor are its rows
// read one by one again in step 8 (its tables and columns are), nor do
// steps 9 to 11 apply to it. With
// `enSuLugar`, the closed year's own file in a recorded state is read where
// it lies (see above); a file not in such a state is received as any other.
bool AbrirRespaldoAjeno(const QString& ruta, int* version, RechazoArchivo* rechazo, bool enSuLugar = false);

// Whether the gate refused the file before reading any of it: nothing at
// the path, no regular file, not readable, changed while it was read, or
// not copied into the application folder.
// Of such a file nothing can be said but that.
bool RechazoSinLeer(const RechazoArchivo& rechazo);

// What an entry tells the user of a refused file: its own message (the
// text of its kind with its note of the file) and, after a blank line, why
// the gate refused it; for a file refused before it was read, only why (the
// message of its kind would say something of a content never read).
QString ConMotivo(const QString& mensaje, const RechazoArchivo& rechazo);

// How many times in this run the gate checked a file whole (for tests and
// measures).
int ChequeosCompletosArchivoAjeno();

// The SQLite file the open outside file is read from: the scratch file it
// was received into, or the file itself when it was read where it lies.
// Empty when no outside file is open.
QString ArchivoAjenoLeido();

// The Spanish sentence for a statement on an open outside file that failed
// (a limit reached, a value too large, pages that do not read), naming the
// file `ruta`.
QString TextoFallaLectura(int codigoSqlite, const QString& ruta);

// ---- The import stores -----------------------------------------------------------------------

// The two import stores (bdExterna.db, bdPrescripcion.db), made empty when
// missing. They are the program's own files, written here, but what they
// hold came from outside files: a transaction a crash left in one is rolled
// back, and then each opening reads it as such a file (the limits, plain
// tables only, every page and index) and every table must keep its layout.
// False on any failure, with the connection released, the reason in the
// log and the Spanish sentence for the user in `motivo`: "No se encuentra la
// Base de Datos (…)." only when the store is missing and could not be made
// (with the reason); the store's damage (TextoAlmacenDanado) when it
// answered damaged (pages, schema or tables not as the program writes them);
// else that it could not be opened, with the cause (in use by another
// program, a folder that refuses, a limit reached). ServidorActual is left
// as it was.
bool AbrirBaseExterna(QString* motivo = nullptr);
bool AbrirBasePrescripcion(QString* motivo = nullptr);
// The prescription store attached, under `alias` (the program's own name),
// to the open shared connection, so that one transaction writes the live
// database and the store together: with SQLite's rollback journals both
// files commit or neither does. Made when missing; it must pass the same
// review as AbrirBasePrescripcion, on a connection of its own, first. False
// (the reason in the log, nothing attached) otherwise, with the Spanish
// sentence for the user in `motivo`, as AbrirBasePrescripcion gives it.
// Call it outside any transaction; SepararBase detaches it again.
bool AdjuntarBasePrescripcion(const QString& alias, QString* motivo = nullptr);
void SepararBase(const QString& alias);
// What the user is told of a damaged import store at `ruta`: which store it
// is, that the live database is not touched by it, and how to have the
// store again (take the file out of the folder; the program makes it anew,
// empty, and the file of prescriptions or of patients is imported again).
// Empty when `ruta` is neither store.
QString TextoAlmacenDanado(const QString& ruta);
