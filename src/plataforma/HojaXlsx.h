#pragma once
// Writing a report sheet out as an .xlsx workbook (libxlsxwriter): one
// worksheet with the sheet's name, its values, looks, widths, heights,
// merges, filter range, charts, page settings and protection.
//
// The reports fill their sheets with the texts the windows show ("15.50",
// "1,234"). A text that reads as a number is written as a number, as a
// spreadsheet takes a number typed into a cell, so that the book can sum
// it; its cell gets a number format that shows the same digits. Texts that
// only look like numbers stay texts: a cell whose look is marked as text
// (number format "@"; the templates mark their code, lot and identity
// cells so), a number with a leading zero ("0012"), and a long run of
// digits (NumeroCeldaXlsx says which).

#include <QString>
#include <functional>
#include <optional>

class Hoja;

namespace plataforma {

// Writes the workbook at `ruta`, replacing the file there: the book is
// written under a temporary name in the same folder, flushed to the disk and
// renamed over `ruta` in one step, so that a failure (a full disk, a folder
// that cannot be written) leaves the old file as it was and no half-written
// one. False, with the reason in Spanish in `motivo`, when it could not be
// written; libxlsxwriter's and the system's own texts go to the program's
// log. `avance`, when given, is called after each row of the sheet written
// (a long report shows with it that the writing goes on).
bool EscribirXlsx(const Hoja& hoja, const QString& ruta, QString* motivo = nullptr,
                  const std::function<void()>& avance = {});

// A cell text as the number it is written as, with the number format that
// shows its digits: "15" 15 ("0"), "15.50" 15.5 ("0.00"), "-0.125" ("0.000"),
// "1,234" 1234 ("#,##0"), "1,234.5" ("#,##0.0"). Nothing (the text stays a
// text) for anything else: blanks around it, a leading "+" or ".", a leading
// zero before other digits ("0012", "007.5"), thousands groups that are not
// of three digits ("12,5", "1,23"), a comma as decimal point, an exponent,
// more than 15 digits (more than a number cell keeps), and a plain run of
// more than 9 digits with neither point nor groups (identifiers: phone,
// tax and document numbers).
struct NumeroCelda {
  double valor = 0;
  QString formato;
};
std::optional<NumeroCelda> NumeroCeldaXlsx(const QString& texto);

// The number format that marks a cell's look as text.
inline constexpr char kFormatoTexto[] = "@";

}  // namespace plataforma
