#pragma once
// Closed-year files of the older data versions (15 to 18) as those versions
// wrote them, for the upgrade tests and the upgrade benchmark: each
// version's own tables with their columns and storage classes (whole
// numbers INTEGER, texts and dates TEXT, amounts REAL, as a file read from
// Jet holds them), no key, no index, and no table or column that a later
// layout added. The layouts are declared here, not read from the program's:
// the current layout of the tables as the system specifies them, version 18
// without the seven columns its upgrade adds, and versions 17, 16 and 15
// undone from it by what each version's upgrade adds and removes (the old
// columns and tables the upgrades drop are put back). The kept sums of the
// ledgers, which this program added, are in none of them.
//
// A file holds the placeholder rows of key 0 and the facility row; with the
// sample content also the rows of a closed year 2014 of facility 123456
// that each migration reshapes (FilasEjemplo lists them). Used by the
// upgrade tests and by the upgrade benchmark (which compiles it in), so it
// reports failures rather than failing a test itself.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace apoyo {

// One table of a layout: its name and its columns with their storage class.
struct TablaVersion {
  QString nombre;
  QList<QPair<QString, QString>> columnas;
};

// The tables of data version `version` (15 to 18) in the order a file made
// from them holds them.
QList<TablaVersion> DisenoVersion(int version);

// Writes at `ruta` a file of data version `version`: for 15 to 18 that
// version's layout with its placeholder rows and facility row (and, with
// `ejemplo`, the sample content); for 1 the program's own new database.
// False with the reason in `error` when a statement failed.
bool CrearArchivoVersion(const QString& ruta, int version, QString* error, bool ejemplo = false);

// Writes one row into every table of the file at `ruta` that holds none,
// whatever its layout: its first column 901 (or the text 'Z901'), the other
// whole numbers 1, reals 1.5, texts 'Z' and dates (a column whose name
// ends in Fch, Vto, Rev, Ini or Fin) 2014-06-15. False with the reason in
// `error` when a statement failed.
bool FilaEnCadaTabla(const QString& ruta, QString* error);

// Takes the file of the present layout at `ruta` to data version `version`
// (15 to 18): every table of that version made again as the version had it,
// holding the rows of the present table in the columns both share (a column
// the version had and the present layout has not stays Null), and every
// other table, index and trigger removed; then the version stamped.
bool LlevarAVersion(const QString& ruta, int version, QString* error);

// Runs the statements on the file, on a connection of its own.
bool EjecutarSentencias(const QString& ruta, const QStringList& sentencias, QString* error);

// The sample content of a file of data version `version`, as statements:
// a closed year 2014 (2013 closed, 2014 open with its December IMM and
// REPES and its fourth-quarter CPT) of facility 123456, and the rows each
// migration of that version reshapes. What the upgrade tests expect of it:
//   lots: 1 "A1" with 10 in and 5 out (balance 5) marked inactive, 2 "B2"
//         with 8 in and 8 out (balance 0) marked active, 3 "C3" without
//         ledger rows marked active; expiries 15/02, 10/04 and 03/12/2016;
//   kits: kit 1 given 3 of lot 1 and 1 out (its BqsId written from
//         version 16 on);
//   services given with the costs "10,50", "12.5" and "5";
//   the facility's responsible person 1, ANA;
//   version 15: the facility on seat 0; responsible ANA "ROJAS VACA" seat
//         4; prescriber LUIS "DE LA CRUZ" seat 12; dispenser EVA "PAZ" seat
//         0; representative JUAN "MAMANI" seat 9; patients 1 "ROJAS VACA"
//         seat 4 (documents 7 and 3) and 2 " SOLIZ" seat 3 (documents 4, 5,
//         6 and 8); user 1 of dispenser 1; output documents 1 to 8 of kinds
//         1, 2, 1, 3, 0, 8, 1, 3 (document 1 of patient 0); the years 2013
//         (old status 1) and 2014 (old status 0) with old counts; supplies
//         1 active and 2 inactive by their old status; service 1 active;
//         programme 3; supplier and receiver e-mails; a programming of
//         interval 2, year 2014, product 7; one row in each old table;
//   versions 16 and 17: the diagnosis 1 of notebook 2 and class 3, the
//         notebook, supplier, programming (interval 3, year 2014, product
//         7; a second one without year), selected service, services'
//         relations, user 1, classification 1, patient 1 and a second
//         facility row;
//   version 18: questions P1 and P2, patients 1 and 2.
QStringList FilasEjemplo(int version);

}  // namespace apoyo
