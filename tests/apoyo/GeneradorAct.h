#pragma once
// National update files (*.act) made for tests and for trying the update
// window by hand: an SQLite file with the header table TblActualizacion and
// the tables of one update kind, filled with deterministic rows (codes that
// refer to each other across kinds, names with Ñ and accents, quotes, "%"
// and care levels). Dates are written as 'yyyy-MM-dd' texts, as the copy of
// a Jet file stores them. Our files carry no database password.
//
// Typical use in a test:
//   apoyo::OpcionesAct op;
//   op.clave = "AdmActMed";
//   op.fecha = QDate(2026, 3, 1);
//   auto filas = apoyo::FilasGeneradas(op, "TblMedicamentos");
//   filas[0][1] = "PARACETAMOL RENOMBRADO";   // a rename
//   filas.removeAt(1);                         // a code that leaves the list
//   op.filasPropias["TblMedicamentos"] = filas;
//   QVERIFY(apoyo::EscribirArchivoActualizacion(ruta, op));

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace apoyo {

struct OpcionesAct {
  // The update kind by its window key: "AdmActPar", "AdmActMed",
  // "AdmActIns", "AdmActRea", "AdmActPre", "AdmActPrp", "AdmActDia",
  // "AdmActRed", "AdmActEqu", "AdmActSup".
  QString clave = QStringLiteral("AdmActMed");
  // The programme (PrgId) of a programme-services file: its header code and
  // the PrgId of its rows. In a parameters file it is one of the type-3
  // programmes generated.
  int programa = 110;
  // Header: country, header code (empty: the kind's own code), name (empty:
  // a name of the kind) and date.
  QString pais = QStringLiteral("BOL");
  std::optional<int> codigo;
  QString nombre;
  QDate fecha = QDate(2026, 1, 1);
  // Parameters file: the date every kind of its update table requires next
  // (ActAct); invalid: the same as `fecha`.
  QDate fechaRequerida;
  // Rows of each list whose size is free (lists, programmes, posts,
  // professions, kits, suppliers, places, questions…). The tables whose rows
  // have fixed meanings (movement types, financing sources, care levels,
  // update rows, departments) keep their fixed rows.
  int filas = 5;
  // Tables left out of the file (the header "TblActualizacion" included).
  QStringList omitirTablas;
  // False: the lists of medicines, supplies, reagents and services are
  // written without their NivCod column, as files made before the care
  // levels were added.
  bool columnaNivel = true;
  // Department (DepCod) of the suppliers of a parameters file: `filas`
  // suppliers of this department and two of another one. Empty: `filas`
  // suppliers of every department code "0" to "9", so that any facility
  // sees some of them.
  QString departamento;
  // Rows given by the test for a table, replacing the generated ones; the
  // values go in the table's column order (ColumnasTablaAct). An empty list
  // gives an empty table. The header table can be given too.
  QHash<QString, QList<QVariantList>> filasPropias;
};

// The header code and the update-table key (ActId) of a kind; for the
// programme-services kind both are `programa`. -1 for an unknown key.
int CodigoCabeceraAct(const QString& clave, int programa = 110);
int IdActualizacionAct(const QString& clave, int programa = 110);

// The ten window keys, parameters first.
QStringList ClavesAct();

// The tables of a kind's file in the order of their preview grids, after
// the header table "TblActualizacion".
QStringList TablasClaseAct(const QString& clave);

// The columns of a file table, in the order the update reads them (extra
// columns that a real file carries are at the end, such as ActFch of the
// update table and DepCod of the suppliers). Empty for an unknown table.
QStringList ColumnasTablaAct(const QString& tabla);

// The rows that EscribirArchivoActualizacion writes into `tabla` for
// these options (filasPropias included), in the column order above.
QList<QVariantList> FilasGeneradas(const OpcionesAct& op, const QString& tabla);

// Inserts the rows FilasGeneradas gives for `tabla` into the live table of
// the same name on the shared connection the caller holds open (for a test
// that needs a catalogue as the national file brings it without applying
// the file).
void InsertarFilasGeneradas(const OpcionesAct& op, const QString& tabla);

// One row of a medicines, supplies or reagents list: code, name, form,
// concentration, cost (text with "."), care level.
QVariantList FilaSuministro(const QString& codigo, const QString& nombre, const QString& forma,
                            const QString& concentracion, const QString& costo = QStringLiteral("1.50"), int nivel = 1);

// Writes the file (replacing any file at `ruta`). False, with the reason
// in *error when given, on any failure.
bool EscribirArchivoActualizacion(const QString& ruta, const OpcionesAct& op, QString* error = nullptr);

// Runs one statement on a written file (a tweak no option covers: drop a
// column, null a value, add a second header row…). Values are bound.
bool EjecutarEnArchivo(const QString& ruta, const QString& sql, const QVariantList& valores = {},
                       QString* error = nullptr);

// The file name a user would pick for a kind: "Parametros.act",
// "Medicamentos.act", …, "ServiciosPrograma<PrgId>.act".
QString NombreArchivoAct(const QString& clave, int programa = 110);

// ---- The set of files of the generar_act tool (tests/herramientas) ----

// Rows of each list of free size in the set.
constexpr int kFilasJuegoAct = 12;

// The options of one kind's file in the set: dated `fecha` (the date the
// parameters file then requires of every kind), kFilasJuegoAct rows, the
// suppliers of every department "0" to "9" (so that a facility of any
// department takes some once its code is registered), and the
// programme-services file for `programa`.
OpcionesAct OpcionesJuegoAct(const QString& clave, const QDate& fecha, int programa = 110);

// Writes the set into `carpeta` (made when missing): one file of every kind,
// in the order of ClavesAct(), each named by NombreArchivoAct. Returns the
// paths written, in that order; on failure an empty list, with the reason in
// *error when given.
QStringList EscribirJuegoAct(const QString& carpeta, const QDate& fecha, int programa = 110, QString* error = nullptr);

// The rows of `tabla` in a written file that meet `condicion` (an SQL
// condition with bound values; empty: every row); -1 when the file or the
// table cannot be read.
int ContarFilasArchivoAct(const QString& ruta, const QString& tabla, const QString& condicion = QString(),
                          const QVariantList& valores = {});

}  // namespace apoyo
