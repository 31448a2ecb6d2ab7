#pragma once
// Reading the preview grids of an examined update file: row 0 holds the
// headings, rows 1 to the last the file's rows, every cell as text. A cell
// that cannot become the value its column takes stops the update with a
// message that names the list, the row and the column.

#include <QString>
#include <stdexcept>

class Grilla;

// A value of the update that cannot be written; `mensaje` says why, in the
// user's words.
struct ErrorActualizacion : std::runtime_error {
  explicit ErrorActualizacion(const QString& texto);
  QString mensaje;
};

// Data rows of a grid (its rows less the heading row); 0 for no grid.
int FilasDatos(const Grilla* grilla);

// Throws unless the grid has at least `columnas` columns.
void VerificarColumnas(const Grilla& grilla, int columnas, const QString& lista);

// The cell's text, trimmed of leading and trailing blanks when asked.
QString TextoCelda(const Grilla& grilla, int fila, int columna, bool recortar = false);

// The cell as a whole number. Blanks around it are ignored; an empty cell,
// letters or a fraction throw.
qint64 EnteroCelda(const Grilla& grilla, int fila, int columna, const QString& lista, const QString& campo);

// A date as the update's fields and grids show it (dd/mm/yyyy, with or
// without a time of day, or yyyy-MM-dd) turned into the stored yyyy-MM-dd;
// an empty text when it is no date.
QString FechaGuardada(const QString& texto);

// The cell as a stored date; throws when it is no date.
QString FechaCelda(const Grilla& grilla, int fila, int columna, const QString& lista, const QString& campo);
