#pragma once
// The backup forced before the December monthly movement report closes the
// working year: the live database, compacted when it has free pages, copied
// to the safety folder "Seguridad" of the application folder and to a file
// the user chooses.
//
// The backup counts only when the compaction and both copies succeeded:
// any failure is said in its own words and the year must not be closed.
// Nothing here holds the shared connection open (the compaction needs the
// live database closed).

#include <QString>

class QWidget;

// The safety copy's path for the working year and the facility code:
// Seguridad/bdTalvoAntesCerrar<year>_ES-<code>.tlv. Empty when the code
// holds a path separator or "..", which must never become part of a path.
QString RutaCopiaSeguridadCierre(int gestion, const QString& codigo);

// The backup before closing: the file dialog (proposed name
// "AntesCerrarGestión-<year>_ES-<code>"), the question before replacing an
// existing file, the compaction, the safety copy (the folder is created when
// missing) and the copy to the chosen file, then the success message. True
// only when every step succeeded; false after a cancelled dialog, a declined
// replacement (both silent) or a failure (said with a warning).
bool GuardarBackUpAntesCerrar(QWidget* ventana);

// The file work of that backup, with the live database closed: the live file
// checked once (or, when it has free pages, compacted, which checks it
// first), its image written to `seguridad` and checked, then that checked
// image copied to `elegido`. Empty on success; otherwise what failed, for
// the warning, with the reason in `porque` (a failed compaction has warned
// already: `porque` is then empty).
QString EscribirBackUpCierre(const QString& seguridad, const QString& elegido, QString* porque);
