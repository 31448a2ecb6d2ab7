#pragma once
// The data side of the two actions of the closed-years list of the
// working-year window: consulting a closed year in place of the live
// database, and rebuilding a missing closed year's database from a backup.
// Both test the chosen file the same way (ChequearArchivoGestion), offer
// the upgrade of an older layout and bring it to the current one through
// ArchivoActualizado.h; the window shows the outcome on its grid.
//
// The questions, messages and the file dialog are the system's own boxes
// (plataforma/Mensajes.h, DialogoArchivo.h).

#include <QString>

#include "datos/ArchivoAjeno.h"

class QWidget;

namespace actualizacion {

// The checks of a closed year's file, in their order.
enum class Chequeo {
  Aceptado,
  NoValido,             // no TblMovimientoBot.MvbId: not a file of the system, or unreadable
  Danado,               // data version 0
  NoActualizable,       // data version 2 to 14
  OtroEstablecimiento,  // no facility row of this facility's code
  SinGestion,           // the year is not the file's open year
  SinImm,               // no December IMM of the year
  SinRepes,             // no December REPES
  SinCpt,               // no fourth-quarter CPT
};

// What the checks found: the outcome, the file's data version and its
// working year (for the version-17 upgrade).
struct ResultadoChequeo {
  Chequeo chequeo = Chequeo::NoValido;
  int version = 0;
  int anioArchivo = 0;
  // Why the gate of files from outside refused the file (NoValido).
  RechazoArchivo rechazo;
  // A file of the current layout that lacks what the layout has (its
  // indexes, kept sums in step): brought to it on a copy before use.
  bool incompleto = false;
  // The copy the gate received and checked (none when the year's own file
  // was read where it lies): what a recovery or an upgrade writes from.
  Recibido recibido;
};

// The checks on the file open on the shared connection, for the closed year
// `anio` of the facility CodigoEstablecimiento. A version-15 file marks its
// open year by GesSts = 0 rather than GesAct = 1. A check whose query
// cannot run fails.
ResultadoChequeo ChequearArchivoGestion(int anio);

// Shows the refusal of a check: its text, a carriage return and the note
// "(" + nota + ").", as an error or a warning as the check calls for.
void MostrarChequeo(Chequeo chequeo, int anio, const QString& nota);

// The question before an upgrade of data version `version`.
bool PreguntarActualizacion(int version);

// ---- Recovery from a backup ----------------------------------------------------------------

enum class Recuperacion {
  Cancelada,   // the file dialog was cancelled
  Rechazada,   // a check, the data version or an existing target refused it
  Declinada,   // the upgrade was declined: nothing written
  Fallida,     // the copy or upgrade failed: nothing written
  Recuperada,  // bdTalvo_<anio>.db made
};

// The closed year's file, as the recovery writes it: the application
// folder's bdTalvo_<anio>.db.
QString RutaBaseGestion(int anio);

// Picks a backup, checks it for the closed year `anio`, and writes
// bdTalvo_<anio>.db from it (upgraded when its layout is older), through
// ActualizarArchivo whatever its version, so that its kept sums are made
// from its ledger before it takes its place. An existing file of that name
// is never replaced.
Recuperacion RecuperarBaseGestion(int anio, QWidget* padre);

// ---- Consultation ---------------------------------------------------------------------------

enum class Consulta {
  Cancelada,  // the opening question answered No: nothing done
  Rechazada,  // missing, damaged or refused by a check; on the live database
  Declinada,  // the upgrade declined; on the live database, the file untouched
  Fallida,    // the upgrade failed; file untouched, on the live database
  Abierta,    // closed-year mode
};

// The consultation of the closed year `anio`, whose file is `archivo`
// (GesDir, relative to the application folder) and whose state in the grid
// is `estado`. On success the program is in closed-year mode: the file in
// ArchivoGestion, GestionesCerradas set, GestionActual the year,
// NivelRestriccion 12 (in memory only), the facility and the source names
// read from the file. A Jet file is consulted through bdTalvo_<anio>.db,
// made from it once; the Jet file is never written.
Consulta ConsultarGestionCerrada(int anio, const QString& archivo, const QString& estado);

}  // namespace actualizacion
