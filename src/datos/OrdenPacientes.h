#pragma once
// Patients listed by their names in the collation's order (Busqueda.h)
// without SQLite sorting every patient through the collation.
//
// The layout keeps an index on expressions of SQLite's built-in functions
// over the three name columns (IxPacientesOrden): per name a key of its
// letters (upper case, accents left out, Ñ as "N~", after every N and
// before O) and then a key of its accents (upper case, accents kept), whose
// plain binary order is the collation's for every name written with
// letters A-Z and a-z, the Spanish accented vowels, Ü and Ñ in both cases,
// digits, and the blanks and signs from " " to "/" (those that already
// come before the digits). PacId follows the keys, so patients whose names
// rank alike come in PacId order without a sort; the other columns make
// the index cover the list of patients.
//
// A patient with any other character in a name (or a name held as a blob)
// is listed by a second, partial index (IxPacientesOrdenAjeno); while any
// such patient exists, the statements order by the collation itself, so
// the order is always exactly the collation's.

#include <QSqlDatabase>
#include <QString>

// The ORDER BY terms of the patients' names (last name, mother's last
// name, given names) of table alias `alias`.
struct OrdenPacientes {
  // The index's keys are used (every name is of the characters it orders);
  // false when the terms are the collation's.
  bool indice = false;
  QString terminos;
};

// The terms for the statement about to run on the shared connection: the
// index's keys when no patient is listed in IxPacientesOrdenAjeno (one
// row read), the collation's otherwise.
OrdenPacientes OrdenNombresPacientes(const QString& alias);

// The terms of each way, whatever the patients hold (for tests and the
// comparison of both).
QString OrdenIndicePacientes(const QString& alias);
QString OrdenColacionPacientes(const QString& alias);

// The condition of IxPacientesOrdenAjeno: a patient whose names the order
// index does not order as the collation (a character outside those it
// handles, or a blob).
QString CondicionNombreAjeno();

// Whether an index found in a file is one of the layout's own indexes on
// expressions or with a condition, by name and by its text (spaces aside).
bool EsIndicePropioExpresion(const QString& nombre, const QString& sql);
