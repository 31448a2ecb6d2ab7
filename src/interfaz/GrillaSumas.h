#pragma once
// Reading grid cells as numbers, and the column sums: the totals shown under
// the report grids and the quantities a document window has already entered
// for a supply (in total, in one lot, in the other lots) before it adds a
// line. Every routine reads the data rows 1 to Rows() − 1; row 0 is the
// header.

#include <QString>
#include <optional>

class Grilla;

// ---- Reading a cell as a number -----------------------------------------------------

// The number the text begins with, "." as the decimal point, blanks skipped
// wherever they are; a text that does not begin with a number (an empty one
// included) reads 0.
double LeerNumeroFlexible(const QString& texto);
// The whole text (blanks around it aside) as one number, "." as the decimal
// point and "," as the thousands separator; nothing when it is not a number.
std::optional<double> LeerNumeroEstricto(const QString& texto);

// ---- Sums -------------------------------------------------------------------------------

// The column's total with two decimals; above 999 with thousands separators
// (1,234.50). An empty grid gives "0.00".
QString SumarColumnaGrilla(const Grilla& grilla, int columna);
// The same total as plain text (1234.5); an empty grid gives "0".
QString SumarColumnaGrillaTexto(const Grilla& grilla, int columna);

// The summed column over the rows whose key column holds the key. The
// running total is brought to the nearest whole number (a half to the even
// one) after each row, as the quantities are whole. A key cell that is not a
// number equals no key.
int SumarColumnaSiIgual(const Grilla& grilla, int columnaSuma, long long clave, int columnaClave);
// … over the rows whose first key column holds the first key and whose
// second key column holds the second key (a supply in one lot).
int SumarColumnaSiIgualDos(const Grilla& grilla, int columnaSuma, long long clave1, int columnaClave1, long long clave2,
                           int columnaClave2);
// … over the rows whose first key column holds the first key and whose
// second key column does not hold the second key (a supply in the other
// lots; a row whose second key cell is not a number counts here).
int SumarColumnaSiIgualYDistinto(const Grilla& grilla, int columnaSuma, long long clave1, int columnaClave1,
                                 long long clave2, int columnaClave2);
