#pragma once
// The data side of the backup window (FrmAdmHerBac): the name proposed for
// a backup, the saving of one, the reading of a chosen backup and its
// restore over the live database.
//
// A backup (*.tlv) is the live database file itself, copied right after its
// compaction. Saving never deletes a file of the chosen name first: the
// checked image is renamed over it at the end. A restore prepares the new
// live database beside the live one (a copy of the backup, or, for a Jet
// backup of an older installation, its rows brought into the present
// layout), stamps and checks it there, writes and checks the safety copy of
// the live database in the folder Seguridad, and only then replaces the
// live database in one rename: any failure before that rename leaves the
// live database as it was.
//
// Everything here needs the shared connection released (the compaction and
// the rename of the live file) and leaves it released.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "datos/ArchivoAjeno.h"
#include "datos/BaseAnterior.h"
#include "datos/ImagenBase.h"

// ---- Names ----------------------------------------------------------------------------------

// The name proposed for a backup: the last use as yyyy-MM-dd, "_ES-" and the
// facility code; with the zero date (no last use: an empty or invalid stamp,
// or 30/12/1899) today's date followed by "_ES-0".
QString NombreBackUp(const QDateTime& ultimoUso, const QString& codigo, const QDate& hoy = QDate::currentDate());

// A safety copy is a file whose path ends exactly (case-sensitive) with
// "_bdSeg.tlv".
bool EsCopiaSeguridad(const QString& ruta);

// Where the safety copy before a restore goes: Seguridad/ + the moment as
// yyyy-MM-dd_hh-mm + "_ES-" + the facility code + "_bdSeg.tlv", with "-2",
// "-3", … before "_bdSeg.tlv" when that file exists already. Empty when the
// code cannot be part of a file name.
QString RutaSeguridadRestauracion(const QDateTime& momento, const QString& codigo);

// ---- Saving ---------------------------------------------------------------------------------

// The live database compacted in place, then its checked image written over
// `destino`. On failure the live database is whole (compacted or as it
// was) and `destino` as it was. The backup's length and hash (HashContenido) are added
// to the record of the program's own backups (CopiasPropias.h).
bool GuardarImagenBackUp(const QString& destino, FallaArchivo* falla);

// ---- Reading a chosen backup --------------------------------------------------------------------

enum class EstadoRespaldo {
  Aceptado,          // valid, of the live data version or of version 19
  NoValido,          // not a database of the system's (no TblMovimientoBot.MvbId), or unreadable
  Danado,            // data version 0
  VersionRechazada,  // any other data version
};

struct Respaldo {
  QString ruta;
  // The file as the gate received it: the scratch copy of its bytes that
  // the gate checked, which the restore makes the new live database of (a
  // Jet file: the SQLite file of its rows, brought into the layout). The
  // chosen path is never read again.
  Recibido recibido;
  int version = 0;
  // Why the gate refused the file (NoValido), for the message.
  RechazoArchivo rechazo;
  // What the information box shows: the last use (as stored, "dd/mm/yyyy
  // hh:mm:ss") and the latest ledger date (today when there is none).
  QString ultimoAcceso;
  QString ultimoMovimiento;
};

// Opens the chosen file through the gate of files from outside with the
// layout of its data version (AbrirRespaldoAjeno), checks its marker and its
// data version against the live one (`versionViva`) and reads what the
// information box shows. The shared connection is released afterwards.
EstadoRespaldo LeerRespaldo(const QString& ruta, int versionViva, Respaldo* respaldo);

// ---- The restore --------------------------------------------------------------------------------

// The data version a restored database ends with: 1 for a backup of version
// 19, else the live one.
int VersionRestaurada(const Respaldo& respaldo, int versionViva);

// Replaces the live database with the backup: the new live database is the
// gate's own copy of the chosen file (or, for a Jet backup, a new file of
// its rows in the layout), beside the live one; it is set to write with a
// rollback journal, stamped with the program version `versionPrograma` (a
// backup of version 19 with data version 1 and program version "1.1.1"
// instead), its kept sums compared with its ledgers group by group unless
// it is a backup this program wrote, and its marker and version read; with
// a non-empty `seguridad` the live database's image, checked whole on its
// own bytes, is written there meanwhile and put in place once the new
// database is ready; then the live database is kept aside
// (RutaBaseAnterior) and the new one renamed into its place. The new live
// file must first pass what the opening of the live database checks (every
// page and every constraint), on the very file the rename puts in place.
// False, with the live database byte for byte as it was, on any failure,
// and at once while the data an earlier restore replaced wait under the kept
// name (BaseAnteriorPorApartar).
// `seguridad` must name a file of the folder Seguridad that does not exist.
bool RestaurarRespaldo(const Respaldo& respaldo, int versionViva, const QString& versionPrograma,
                       const QString& seguridad, FallaArchivo* falla);

// The database the restore replaced, kept until the restored one has been
// read back, and that read-back (RutaBaseAnterior, OlvidarBaseAnterior,
// DeshacerRestauracion, ReleerBaseRestaurada): datos/BaseAnterior.h, shared
// with the start, which finishes a restore a kill left unfinished.
