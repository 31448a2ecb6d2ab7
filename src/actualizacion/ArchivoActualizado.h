#pragma once
// The one way an older closed-year file is brought to the current layout,
// for the consultation of a closed year and its recovery from a backup:
//
//   gate        the source passes the gate of files from outside
//               (ArchivoAjeno.h) with the layout of its data version, which
//               receives it: its bytes (or a Jet file's rows) in a scratch
//               copy of the program's own, in the application folder;
//   upgrade     the driver of the source's data version run on that copy in
//               one transaction, followed by the completion (below); the
//               copy is first set to write with a rollback journal;
//   in step     the layout's indexes made on the copy and, before anything
//               reads the file, its kept sums compared with its ledger group
//               by group and made again when they differ (a file of the
//               program's own record: by their totals), and every lot's
//               state set from its balance (CuadrarConKardex); the copy must
//               then hold every table and column of the layout, and a copy a
//               driver upgraded rows the gate takes in a file of the whole
//               layout (its keys, the classes of its columns, numbers kept
//               exactly: DisenoEnArchivoAbierto), so that the year's file is
//               not refused when a copy of it comes in again;
//   check       the copy whole on its own bytes (every page, every index
//               against its table, every constraint), marked as a backup,
//               stamped with data version 1 and the program version, holding
//               every table and column of the layout, and holding as many
//               rows as the source in every table the driver only reshapes
//               (the kept sums aside);
//   compaction  the copy compacted;
//   rename      the copy put in the place of the target in one rename.
//
// The source is only read, once, by the gate. A failure at any step removes
// the copy, leaves source and target as they were and names the step, and a
// table or column the file lacks by its name ("Falta la tabla … en el
// archivo.").
//
// Completion: the upgrades of data versions 15, 16 and 17 leave out columns
// the version-18 upgrade adds, and tables and columns added to the layout
// since; a table or column the file still lacks is added empty and the
// layout's indexes are created. A column of a key added so is given its
// value in every row: the services list that the upgrades of versions 16
// and 17 keep as it was takes source 1 and no programme, as the upgrades
// give its relations. Nothing is removed, but for a row an upgrade makes
// the second of one key of the layout: two services of one code in a list
// kept without a key, or the update of kind 8 the version-16 upgrade adds
// to a file that had one. The first row in the file's order stays (what
// the year held) and the others go, named in the log, so that the year is
// not refused for them, now or when it comes in again.
//
// Needs the shared connection released and leaves it released.

#include <QString>

#include "datos/ArchivoAjeno.h"
#include "datos/ImagenBase.h"

namespace actualizacion {

// Whether a driver upgrades files of this data version (15 to 18).
bool VersionActualizable(int version);

// What failed: the step's name ("la actualización de …" for a group of
// statements of a driver, else the file step's name) and why.
struct FallaActualizacion {
  QString paso;
  QString motivo;
};
// The sentence the user reads for a failure.
QString TextoFallaActualizacion(const FallaActualizacion& falla);

// Writes to `destino` the source `origen` brought to the current layout:
// with `version` 15 to 18 by that version's driver (`anio`, the file's
// working year, for version 17), with the current data version by the
// completion alone (a Jet file of the current layout). `destino` may be
// `origen` itself (an SQLite file upgraded in place).
bool ActualizarArchivo(const QString& origen, const QString& destino, int version, int anio, FallaActualizacion* falla);
// The same from the file the gate has received already (`recibido`, from
// AbrirRespaldoAjeno): its copy is the one brought to the layout and taken
// into `destino`.
bool ActualizarArchivo(const Recibido& recibido, const QString& destino, int version, int anio,
                       FallaActualizacion* falla);

// On the file open on the shared connection: whether it lacks anything the
// copy above would give it (a table or column of the layout, the layout's
// indexes, kept sums in step with the ledgers).
bool NecesitaActualizarArchivo();

// On the open connection: adds what the file lacks of the layout.
void CompletarEsquema();
// On the open connection: the first table or column of the layout that the
// file lacks, as "Tabla" or "Tabla.Columna"; empty when none.
QString FaltanteEsquema();

// The working year of the file open on the shared connection: the GesNro of
// its TblGestion row with the highest GesId, or the calendar year when it
// has none.
int CargarGestionArchivo();

}  // namespace actualizacion
