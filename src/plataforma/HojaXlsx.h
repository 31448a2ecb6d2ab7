#pragma once
// Writing a report sheet out as an .xlsx workbook (libxlsxwriter): one
// worksheet with the sheet's name, its values, looks, widths, heights,
// merges, filter range, page settings and protection.

#include <QString>

class Hoja;

namespace plataforma {

// Writes the workbook at `ruta` (through a temporary file in the same folder,
// so that a failed write leaves no half-written file behind). False, with
// the reason in `motivo`, when it could not be written.
bool EscribirXlsx(const Hoja& hoja, const QString& ruta, QString* motivo = nullptr);

}  // namespace plataforma
