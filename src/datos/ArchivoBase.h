#pragma once
// Database files on disk, below SQLite: what kind of thing a path names
// (told without opening it, since opening a FIFO blocks), whether an SQLite
// file is whole by its header and size, the companions SQLite keeps beside
// a file (-journal, -wal, -shm) and the flushed, all-or-nothing replacement
// of one file by another.
//
// Failures give the Spanish sentence for the user in `error` and write the
// technical text to the program's log.

#include <QString>
#include <QStringList>

// What a path names, told with stat() alone: nothing, a regular file,
// something else (a folder, a FIFO, a device), or a name that cannot be
// looked at (a folder on the way refuses it).
enum class TipoRuta { Inexistente, Regular, Otro, Inaccesible };
TipoRuta TipoEnDisco(const QString& ruta);

// The companions SQLite may keep beside a database file, whether or not
// they exist: ruta + "-journal", "-wal", "-shm".
QStringList CompanerosBase(const QString& ruta);

// Whether a rollback journal or a write-ahead log lies beside the file: the
// file may then hold a transaction that was never finished or one that is
// still only in the log (a "-shm" alone holds nothing of the data).
bool HayCambiosPendientes(const QString& ruta);

// The header test of an SQLite file, the one every database file of the
// program and every file from outside meets, with what SQLite itself does
// not check before it reads: the file begins with "SQLite format 3"; its
// page size is a power of two from 512 to 65536; its write and read
// versions are 1 (rollback journal) or 2 (write-ahead log); the bytes it
// reserves at the end of each page leave at least 480 usable; the fractions
// of a page a row may fill are the format's (64, 32, 32); its size is a
// whole number of pages and, when the header's page count is valid
// (non-zero and the change counter equals the version-valid-for number), it
// is not smaller than that count. A file cut short fails it even where
// SQLite would read the missing part as zeros. MotivoCabeceraSqlite gives
// what is wrong with the first 100 bytes `cabecera` of a file of `tamano`
// bytes as a Spanish phrase to follow "El archivo … " ("no es una base de
// datos", "no es válido: su cabecera indica una versión de escritura que
// …", "está incompleto: …"), empty when nothing is; CabeceraSqliteCompleta tests a file by its path, false with
// that phrase in `detalle`.
QString MotivoCabeceraSqlite(const QByteArray& cabecera, qint64 tamano);
bool CabeceraSqliteCompleta(const QString& ruta, QString* detalle = nullptr);

// An SQLite file opened for reading, with what its header says of its
// pages: the open descriptor (the caller closes it), the page size, the
// bytes each page keeps aside at its end, and the file's size.
struct CabeceraSqlite {
  int descriptor = -1;
  qint64 pagina = 0;
  int reservado = 0;
  qint64 tamano = 0;
};
// False, with nothing left open and the technical reason in `detalle`,
// when the file fails CabeceraSqliteCompleta or cannot be read.
bool AbrirCabeceraSqlite(const QString& ruta, CabeceraSqlite* cabecera, QString* detalle = nullptr);

// Settles a file left by a crash: when a rollback journal or a log lies
// beside it, SQLite opens the file for writing, which rolls the unfinished
// transaction back (or moves the committed part of the log into the file),
// and the companions are gone. Does nothing when there are none. False when
// the file could not be settled; `codigo` receives SQLite's result code
// (5 or 6: another program holds it; 8, 3 or 14: nothing may be written
// there; anything else: damage) and `detalle` the technical text.
bool AsentarBase(const QString& ruta, int* codigo = nullptr, QString* detalle = nullptr);

// Moves the companions of `ruta` that exist to the same names beside
// `destino` (destino + "-journal", …). On failure those already moved are
// put back.
bool MoverCompaneros(const QString& ruta, const QString& destino, QString* error = nullptr);

// Removes a file of the program's own making (a scratch copy) and its
// companions.
void BorrarArchivoTemporal(const QString& ruta);

// Flushes a written file (by its open descriptor) to the disk. False with
// errno set when the disk refused.
bool SincronizarDescriptor(int descriptor);

// Makes `nuevo` (complete, written by the caller) the file `destino` in
// one rename: companions left beside the old destination are moved aside
// first (SQLite would play an old journal back onto the new file) and
// removed only once the new file is in place; the new file takes the
// permissions of the file it replaces (of a new file of the program when
// there is none); the new file and the folder are flushed before the
// rename and the folder again after it.
// On failure `destino` and its companions are as they were and `nuevo` is
// left for the caller.
bool ReemplazarArchivo(const QString& nuevo, const QString& destino, QString* error = nullptr);

// Writes `datos` as the whole of the file `ruta`: under its scratch name
// (RestosCopias.h), flushed, then renamed over it (ReemplazarArchivo). False,
// with the Spanish reason in `error` and the old file as it was, on failure.
bool EscribirArchivoCompleto(const QString& ruta, const QByteArray& datos, QString* error = nullptr);
