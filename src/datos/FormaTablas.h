#pragma once
// The layout a table of a database file from outside must keep before any
// of its rows is shown or stored: every row as wide as the table's
// definition at most, every value of the storage class its column holds,
// and a value in every key column. A page of another table copied or
// swapped into a table leaves every tree of the file whole, so SQLite's own
// checks pass it and the table shows the other table's rows; those rows are
// too wide, or hold values of other classes or Nulls where the layout has
// none. Runs on the shared connection, open on the file.

#include <QString>
#include <vector>

// What a column holds, as SQLite's storage class of its values tells it.
enum class FormaColumna {
  Entero,  // a whole number: an integer, or a real without a fraction (a
           // Jet column of reals copied)
  Numero,  // an integer or a real
  Texto,   // a text
  Fecha,   // a date, kept as a text
};

struct ColumnaForma {
  const char* nombre;
  FormaColumna forma;
  // A key must hold a value in every row; another column may be Null.
  bool clave = false;
};

// Whether table `tabla` keeps the layout of `columnas` (the columns it is
// read by; others it may have are not looked at). False with the technical
// reason in `detalle` when a row is wider than the table's definition, a
// value is of another class than its column's, or a key is Null. Throws
// ErrorBaseDatos when the table or one of the columns cannot be read (or a
// limit of the outside file stopped the reading).
bool TablaEnForma(const QString& tabla, const std::vector<ColumnaForma>& columnas, QString* detalle = nullptr);
