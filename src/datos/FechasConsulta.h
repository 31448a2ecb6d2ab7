#pragma once
// Dates inside statements: the SQL text that shows a stored date column as
// the windows show dates.

#include <QString>

// SQL text showing the stored date of the column or expression as
// dd/mm/yyyy (a stamp shows its day); any other stored text as it is.
QString FechaMostradaSql(const QString& columna);
