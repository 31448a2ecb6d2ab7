#pragma once
// Pieces of SQL that the document lists share: a person's name joined from
// its parts as the grids show it, a stored date's month as its Spanish name,
// and the bound filter of one key's value.

#include <QString>
#include <QStringList>

namespace listas {

// The parts of a name (columns of the statement) joined by single blanks;
// a Null part counts as empty, so the join is never Null.
QString UnirNombre(const QStringList& partes);
// The three parts of a person's name under `alias`: Nom, Ape and Apm after
// the prefix ("f", "Rep" gives f.RepNom, f.RepApe, f.RepApm).
QString NombreCompleto(const QString& alias, const QString& prefijo);

// The twelve month names, Spanish and lower case, whatever the computer's
// language; index 0 is January.
const QStringList& NombresMeses();
// The name of month 1 to 12; empty for any other number.
QString NombreMes(int mes);
// The month of a stored date (yyyy-MM-dd) as its name, in SQL; Null when the
// column holds no date.
QString NombreMesSql(const QString& campo);

}  // namespace listas
