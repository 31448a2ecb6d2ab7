#pragma once
// The backup forced before a change that cannot be undone: before the
// December monthly movement report closes the year, before the next working
// year is opened, and before a health programme's data move to another
// programme. The compacted live database is written to a file the user
// chooses and to the safety folder "Seguridad" of the application folder,
// each as a checked image (ImagenBase.h) that replaces an older file of its
// name only by one rename. One routine (GuardarBackUpObligatorio) does it
// for all of them; each moment gives only its names and sentences.
//
// The backup counts only when the compaction and both copies succeeded:
// any failure is said in its own words and the year must not change.
// Nothing here holds the shared connection open (the compaction needs the
// live database closed).

#include <QString>

class QWidget;

// The moment of the forced backup, which gives its names and texts.
enum class MomentoBackUp {
  AntesCerrar,  // the December report closes the working year
  AntesAbrir,   // the next working year is opened
};

// What the forced backup came to.
enum class ResultadoBackUp {
  Guardado,       // both copies written and checked, the success shown
  Cancelado,      // the file dialog was cancelled
  NoReemplazado,  // the user declined to replace a file of the chosen name
  Fallido,        // a step failed (said with a warning)
};

// A forced backup as one moment needs it: the names and the sentences.
struct BackUpObligatorio {
  QString propuesto;       // the name the save dialog proposes
  QString seguridad;       // the safety copy's path; empty when a name must not become a path
  QString nombreInvalido;  // the warning shown then, and nothing else done
  QString lineaReemplazo;  // the chosen file's name in the replacement question: "(%1)."
  QString accion;          // what the failures say was to follow: "cerrar la gestión 2025"
  QString sinCambio;       // their closing sentence: "La gestión no se cerró."
  QString exito;           // the message of a saved backup
  int abierta = 0;         // above 0: both copies must hold this year as the open one
};

// The forced backup: the file dialog, the question before replacing an
// existing file, the compaction (the shared connection released first), the
// safety copy (the folder is created when missing) and the copy to the
// chosen file, then the success message. Guardado only when every step
// succeeded.
ResultadoBackUp GuardarBackUpObligatorio(QWidget* ventana, const BackUpObligatorio& backUp);

// The safety copy's path for the working year and the facility code:
// Seguridad/bdTalvoAntesCerrar<year>_ES-<code>.tlv. Empty when the code
// holds a path separator or "..", which must never become part of a path.
QString RutaCopiaSeguridadCierre(int gestion, const QString& codigo);
// The same before an opening, named after the year being opened:
// Seguridad/bdTalvoAntesAbrir<year>_ES-<code>.tlv.
QString RutaCopiaSeguridadApertura(int gestionNueva, const QString& codigo);

// The forced backup of `momento` for the working year `gestion`: the file
// dialog (proposed name "AntesCerrarGestión-<year>_ES-<code>", or
// "AntesAbrirGestión-<year + 1>_ES-<code>"), the question before replacing
// an existing file, the compaction, the safety copy (the folder is created
// when missing) and the copy to the chosen file, then the success message.
// Before an opening both copies must also hold `gestion` as the open year.
ResultadoBackUp GuardarBackUpForzado(QWidget* ventana, MomentoBackUp momento, int gestion);

// The backup before opening the year after `gestion`.
ResultadoBackUp GuardarBackUpAntesAbrir(QWidget* ventana, int gestion);

// The backup before closing: GuardarBackUpForzado before the December
// report of GestionActual. True only when every step succeeded; false after
// a cancelled dialog, a declined replacement (both silent) or a failure.
bool GuardarBackUpAntesCerrar(QWidget* ventana);

// The file work of that backup, with the live database closed: the live file
// checked once (or, when it has free pages, compacted, which checks it
// first), its image written to `seguridad` and checked, then that checked
// image copied to `elegido`. Empty on success; otherwise what failed, for
// the warning, with the reason in `porque` (a failed compaction has warned
// already: `porque` is then empty).
// With `abierta` above 0 (before an opening) both copies must hold that
// year as the open one.
QString EscribirBackUpCierre(const QString& seguridad, const QString& elegido, QString* porque, int abierta = 0);
