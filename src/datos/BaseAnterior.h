#pragma once
// The live database a restore replaced, from the swap until the restored
// one is known to be usable.
//
// A restore keeps the database it replaces under a scratch name of the
// application folder (RutaBaseAnterior: a second name of the same file,
// made before the swap) and puts the restored one in its place in one
// rename. The restored database is then read back: its facility, a real
// user to enter with, and the values the program holds in memory
// (ReleerBaseRestaurada). Read back, the kept file is removed
// (OlvidarBaseAnterior); not read back, it is put back in place of the
// restored one (DeshacerRestauracion).
//
// A program killed (or a computer that lost power) between the swap and the
// end of the read-back leaves both files. The next start finishes the work
// (AtenderRestauracionInterrumpida): it reads the restored database back as
// the restore does and keeps it, or puts the previous one back, and one
// message says which and where the previous data are. A kept file that is
// the live file itself under its second name (the kill came before the
// swap), or a copy of it byte for byte (where the file system has no second
// names), is removed, never set aside: it would change with the live file.
//
// A kept file that does not go back is set aside under a name no start
// removes (ApartarBaseAnterior). The record of the set-aside
// (bdApartada.reg in the application folder) names that file before the
// rename and goes once a message has named it (ApartadoDicho), so that the
// set-aside is said even when the program is killed right after the rename.
// A set-aside that did not happen (it failed, or the program stopped before
// the rename) leaves the record and the kept file: the start after it tries
// the set-aside again, without deciding the restore a second time, and a
// restore in the meantime does not take the kept file's name.
//
// An undo writes the record first, saying that the live name holds a
// refused database. The start that finds it settles the live file before
// anything else, by reading it back as after an interrupted restore, never
// by its device and inode: while the data the refused database replaced
// wait (under the kept name or set aside), a live file that is missing or
// fails the read-back gives them its place (the file kept under a name of
// its own), and one message says so and where each file is; a live file
// that reads back (a backup copied in by hand) stays live, and the message
// says where the previous data are, set aside. Data put back by an undo
// killed before its message are said by the next start, once.
//
// On the shared connection; everything here leaves it released unless it
// says otherwise.

#include <QString>

#include "datos/ImagenBase.h"

// Where the restore keeps the database it replaced: RutaEnCurso of the live
// database with kSufijoAnterior (RestosCopias.h).
QString RutaBaseAnterior();

// The kept database removed once the restored one is in use, with its
// companions; the folder is flushed after it, so that a power cut does not
// bring the name back. One that waits to be set aside stays.
void OlvidarBaseAnterior();

// The kept database put back in place of the restored one, in one rename,
// the record of the refused database written first. False, with the
// restored database still live, when that fails: the kept file is then set
// aside under a name that no start removes, given in `apartada` (its
// scratch name when even that failed; the set-aside's own failure is then
// in `apartado`), and the next start puts it back. Callers say the outcome
// and then call ApartadoDicho.
bool DeshacerRestauracion(FallaArchivo* falla, QString* apartada = nullptr, FallaArchivo* apartado = nullptr);

// The sentence that follows where the kept data are after an undo that
// failed: the next start tries to put them back.
QString AvisoReposicion();

// After a message saying that a refused restore could not be undone (the
// refused database still live, the previous data waiting to go back): says
// the error `texto`, adding that the program ends, and ends it, so that
// nothing more is written into the refused database; the next start puts
// the previous data back. The set-aside's record stays for that start.
[[noreturn]] void CerrarSinReponer(const QString& texto);

// The kept database moved, with its companions, to a name that no start
// removes ("bdTalvoDis.anterior-<moment>.db" in the application folder),
// that name written first to the record of the set-aside. Returns the new
// path; empty, with the failed step and why in `falla`, when there was
// nothing to move, the record could not be written or the file could not be
// moved (the kept file then stays where it was). Callers name the file in
// their message and then call ApartadoDicho: no file is set aside without
// the user being told where.
QString ApartarBaseAnterior(FallaArchivo* falla = nullptr);

// The set-aside file or the undo said in a message just shown: the record
// goes. A record of a set-aside that did not happen, or of data a refused
// restore replaced that are not back yet, stays for the next start.
void ApartadoDicho();

// Whether the kept database waits under its scratch name (a set-aside
// decided that did not happen, or data a refused restore replaced that did
// not go back): a restore must not take its name meanwhile. With `falla`,
// the set-aside step and a sentence saying where those data are and what the
// next start does with them.
bool BaseAnteriorPorApartar(FallaArchivo* falla = nullptr);

// How the read-back of a restored database went.
enum class Relectura {
  Leida,       // read, the current user found in it
  SinUsuario,  // read, but the current user is not in it (or is the built-in account)
  Fallida,     // it has no facility, no real user to enter with, or a read failed
};

// The restored live database read back into memory: Fallida, with why in
// `motivo` (a Spanish sentence), when it has no facility row, no real user
// (key above 0) or a read fails; otherwise the working year, the workflow
// stage, the installation token, the current user found again by name (when
// one is logged in), the data and program versions, the services programme,
// the facility's data and the names of the sources. With `abrir` it opens
// the live database itself and closes it after; without, it runs on the
// connection the caller holds open.
Relectura ReleerBaseRestaurada(bool abrir, QString* motivo);

// The real user (key above 0) named `nombre` (case aside; the name is bound)
// in the database open on the shared connection: its key and its name as
// stored, the lowest key when several share it. False when there is none.
bool BuscarUsuarioRestaurado(const QString& nombre, long long* id, QString* guardado);

// At the start, before the live database is opened: the data a refused
// restore replaced are put back, an undo or a set-aside left unsaid is said,
// a set-aside that did not happen is tried again, and a restore left
// unfinished is finished or undone, and said (see above). Does nothing
// when no restore was under way. A restored file that cannot be read now
// (another program holds it, the folder refuses it) is left as it is for the
// opening to report, and decided at a later start.
void AtenderRestauracionInterrumpida();
