#pragma once
// The backup forced before the December monthly movement report closes the
// working year: the compacted live database copied to a file the user
// chooses and to the safety folder "Seguridad" of the application folder.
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
