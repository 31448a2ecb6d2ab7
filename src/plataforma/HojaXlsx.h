#pragma once
// Writing a report sheet out as an .xlsx workbook (libxlsxwriter): one
// worksheet with the sheet's name, its values, looks, widths, heights,
// merges, filter range, charts, page settings and protection.

#include <QString>

class Hoja;

namespace plataforma {

// Writes the workbook at `ruta`, replacing the file there: the book is
// written under a temporary name in the same folder, flushed to the disk and
// renamed over `ruta` in one step, so that a failure (a full disk, a folder
// that cannot be written) leaves the old file as it was and no half-written
// one. False, with the reason in Spanish in `motivo`, when it could not be
// written; libxlsxwriter's and the system's own texts go to the program's
// log.
bool EscribirXlsx(const Hoja& hoja, const QString& ruta, QString* motivo = nullptr);

}  // namespace plataforma
