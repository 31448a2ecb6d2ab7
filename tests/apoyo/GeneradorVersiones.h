#pragma once
// Closed-year files of the older data versions (15 to 18), made for the
// upgrade tests from the present layout by undoing, table by table, what
// each version's upgrade adds and removes: a version-18 file lacks the
// seven columns that its upgrade adds; 17 and 16 lack what their upgrades
// add and hold what they drop; 15 is rebuilt from the lists of its upgrade
// (seats, the old status columns, the old counts of the working years, the
// old tables). Like a file read from Jet, the result holds no index and no
// key.
//
// Only the layout is made: the tests write the rows they need by hand, so
// a slip in the upgrades' lists cannot cancel out against this one. Used by
// the upgrade tests and by the upgrade benchmark (which compiles it in), so
// it reports failures rather than failing a test itself.

#include <QString>
#include <QStringList>

namespace apoyo {

// Writes at `ruta` an empty file of data version `version` (1, 15, 16, 17,
// 18). The services list of versions 16 and 17 is the old one, without
// PreSbs.
// False with the reason in `error` when a statement failed.
bool CrearArchivoVersion(const QString& ruta, int version, QString* error);

// Takes the file of the present layout at `ruta` back to data version
// `version`: its indexes dropped, its tables made again without keys, then
// SentenciasVersion.
bool LlevarAVersion(const QString& ruta, int version, QString* error);

// Runs the statements on the file, on a connection of its own.
bool EjecutarSentencias(const QString& ruta, const QStringList& sentencias, QString* error);

// The statements that take a file of the present layout, without its
// indexes, back to data version `version`.
QStringList SentenciasVersion(int version);

}  // namespace apoyo
