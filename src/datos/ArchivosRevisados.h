#pragma once
// What the program knows of the database files it checked, in one place and
// by one rule. It knows two things:
//
// - The state of a file on the disk (HuellaArchivo): which file it is (device
//   and inode), its size, its time of last change and its header (whose
//   change counter every commit moves). A file still in a recorded state was
//   not replaced and not written through SQLite since. The state lets an
//   opening skip reading every page of a file again: within a run, a file
//   checked earlier in the run (RecordarProbada, ProbadaSinCambios); across
//   runs, the live database as the last clean exit left it (the clean exit's
//   record) and the closed years' files the program wrote or checked (their
//   record). A state never stands in for the check of a copy that takes the
//   place of a kept copy (the restore copy, a backup, a safety copy, a closed
//   year's file): such a copy is always checked on its own bytes. Nor does a
//   state see damage that a failing disk leaves in place with the time kept;
//   the exit copy (which checks its own bytes) and SQLite's own answers
//   find that.
// - The bytes of the backups the program wrote: their length and hash
//   (HashContenido), taken as the backup was written and checked. A chosen
//   file with those very bytes is that checked backup.
//
// The one rule of a state: only a regular file has one (a link is not
// followed), and only while no rollback journal or log of unfinished changes
// lies beside it (the file alone is then not the last word); and a state is
// recorded only when its time of change lies clearly in the past
// (kMargenHuellaNs): the file system stamps changes with a coarse clock, and
// a write made in the same tick as the last one would leave the time as it
// was. A time without a fraction of a second is taken as kept in whole
// seconds (kMargenSegundosNs), as some file systems keep it.

#include <QByteArray>
#include <QString>

struct HuellaArchivo {
  quint64 dispositivo = 0;
  quint64 nodo = 0;
  qint64 tamano = 0;
  qint64 cambioNs = 0;
  QByteArray cabecera;  // the first 100 bytes
  bool operator==(const HuellaArchivo&) const = default;

  // One line of text ("<device> <inode> <size> <time> <header in hex>"), as
  // the records on the disk keep it; DesdeTexto reads it back (false for a
  // line that is not one).
  QByteArray Texto() const;
  static bool DesdeTexto(const QByteArray& linea, HuellaArchivo* huella);
};

// How far in the past a state's time of change must lie to be recorded;
// where the time carries no fraction of a second, two seconds (a FAT file
// system counts in steps of two, others in whole seconds).
constexpr qint64 kMargenHuellaNs = 20 * 1000000;
constexpr qint64 kMargenSegundosNs = 2LL * 1000000000;
constexpr qint64 kNsPorSegundo = 1000000000;
// The margin for a time of change of `ns` nanoseconds.
constexpr qint64 MargenDeTiempo(qint64 ns) { return ns % kNsPorSegundo == 0 ? kMargenSegundosNs : kMargenHuellaNs; }

// The state of `ruta` now, by a descriptor of its own (closed again) that
// does not follow a link. False when there is none (see above).
bool TomarHuella(const QString& ruta, HuellaArchivo* huella);
// The same through `descriptor`, a descriptor of the file that the caller
// holds open (closing another descriptor of a file would drop the locks
// SQLite holds on it).
bool TomarHuella(const QString& ruta, int descriptor, HuellaArchivo* huella);
// Whether the state's time of change lies clearly in the past.
bool HuellaAsentada(const HuellaArchivo& huella);

// ---- Checked in this run -------------------------------------------------------------------

// How much of a file a check saw.
enum class Revision {
  // Every page (PRAGMA quick_check): the check of an opening.
  Paginas,
  // Every page, every index against its table and every constraint (PRAGMA
  // integrity_check): the check of a written image and of the gate of files
  // from outside. It covers Paginas.
  Completa,
};

// Records `ruta`, as it is now, as checked in this run at `nivel`.
void RecordarProbada(const QString& ruta, Revision nivel = Revision::Completa);
// Records a state taken before a check, when the file is still in it.
void RecordarProbada(const QString& ruta, const HuellaArchivo& antes, Revision nivel);
// The same with the state after the check taken by the caller (through a
// descriptor it holds).
void RecordarProbada(const HuellaArchivo& antes, const HuellaArchivo& despues, Revision nivel);
// Whether `ruta` was checked in this run at `nivel` (or more) and is
// unchanged since.
bool ProbadaSinCambios(const QString& ruta, Revision nivel = Revision::Paginas);
// Forgets `ruta` (its next opening checks it again).
void OlvidarProbada(const QString& ruta);
// Forgets every file checked in this run, as a new run of the program
// starts (for tests and measures).
void OlvidarProbadas();

// ---- The clean exit --------------------------------------------------------------------------

// The clean exit's record (bdTalvoDis.cierre in the application folder):
// written at "Sali&r" when the exit copy has just checked a copy equal to
// the live database, byte for byte, whole (Revision::Completa) and the live
// file is still as it was copied; removed otherwise. It holds the live
// file's state. The next run's first opening of the live database reads it
// (CierreLimpioVigente): a file still in that state was changed by nothing
// since, so that opening checks its header, size and table list and not
// every page again. After any other run (one that ended without the exit
// copy, or wrote after it) the file is not in that state, and every page is
// checked.
void RegistrarCierreLimpio();
// Whether the live file `ruta` is in the state the record holds. It does
// not make the file count as checked in this run.
bool CierreLimpioVigente(const QString& ruta);
// Removes the record: the live database was found damaged, and its next
// opening must read every page.
void DescartarCierreLimpio();

// ---- Closed years' files ----------------------------------------------------------------------

// The record of the closed years' files this program wrote or checked in
// its own folder (bdGestiones.reg): one state per file, the newest last; a
// file recorded again replaces its line; only the newest
// kMaxGestionesRegistradas are kept. A file in a recorded state needs no
// second check of every page and index, nor a second sum of its ledgers
// against its kept sums: the program left it so.
constexpr int kMaxGestionesRegistradas = 100;
QString RutaRegistroGestiones();
// Records the file as it is now. False (the reason goes to the log) when it
// has no state or the record cannot be written.
bool RegistrarGestionPropia(const QString& ruta);
// Whether the file is in a recorded state.
bool EsGestionPropia(const QString& ruta);

// ---- The program's own backups ----------------------------------------------------------------

// The hash of a file's bytes the record keeps: BLAKE2b of 32 bytes
// (libsodium's generic hash), about three times as fast as SHA-256 in
// software, which matters on a file of several hundred megabytes.
class HashContenido {
 public:
  HashContenido();
  void Agregar(const char* datos, qint64 largo);
  // The 32 bytes of the hash; the object is used up.
  QByteArray Final();

 private:
  alignas(64) unsigned char estado_[384];
};

// The record of the backups this program wrote (bdCopias.reg): one line
// "<length> <hash in hex>" per backup, the newest last; only the newest
// kMaxCopiasRegistradas are kept. The record is rewritten whole under a
// scratch name and renamed into place.
constexpr int kMaxCopiasRegistradas = 200;
QString RutaRegistroCopias();
// Adds a backup of `largo` bytes whose hash is `huella` (32 bytes). False
// when the record cannot be written (the reason goes to the log): the
// backup is then checked in full when it is chosen.
bool RegistrarCopiaPropia(qint64 largo, const QByteArray& huella);
// Whether a backup of that length was recorded: only then is a chosen
// file's hash worth taking.
bool HayCopiaPropiaDeLargo(qint64 largo);
// Whether bytes of that length and hash are a recorded backup's.
bool EsCopiaPropia(qint64 largo, const QByteArray& huella);
