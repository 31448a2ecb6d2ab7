#pragma once
// The import of the files outside systems hand to the facility: a
// prescription file (*.pre, four tables) appended to the prescription store
// bdPrescripcion.db, and a patient-list file (*.lis, one table) that
// replaces the patient list of the external store bdExterna.db.
//
// A chosen file is outside input. It is read once, whole, into memory (the
// values as the file holds them: a Null stays Null, a date becomes
// yyyy-MM-dd); the rows the stores' readers rely on are checked there, and a
// file with one row out of form is refused whole, naming the table and row.
// The window shows what was read and hands the same rows to the import, so
// the store receives the file's values, not the texts the grids show.
//
// Each store operation opens its store on the shared connection, runs in one
// transaction and closes the connection again.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

enum class ClaseImportacion {
  Prescripciones,  // "AdmHerImpPre"
  ListaPacientes,  // "AdmHerImpLis"
};

// The kind of import a window key serves; nullopt for another key.
std::optional<ClaseImportacion> ClaseDeClave(const QString& clave);

// One table of an import file, as one preview grid shows it: the table, the
// columns read (in the grid's column order, which is also the order they are
// written to the store) and the grid's headings and widths in twips.
struct TablaImportacion {
  QString tabla;
  QStringList columnas;
  QStringList encabezados;
  QList<int> anchos;
};

// The tables of the kind, one per grid (VfxRe1 first): four for
// prescriptions, the patient table alone for a list.
const std::vector<TablaImportacion>& TablasImportacion(ClaseImportacion clase);

// The rows read from a file: one list of rows per table of
// TablasImportacion, each row one value per column.
using FilasTabla = std::vector<QVariantList>;
struct DatosImportacion {
  ClaseImportacion clase = ClaseImportacion::Prescripciones;
  std::vector<FilasTabla> tablas;
  // Prescriptions: the latest attention date of the file as dd/mm/yyyy
  // (empty when none has one).
  QString ultimaAtencion;
};

struct LecturaImportacion {
  bool valida = false;
  // When refused: the message for the user ("El archivo no es valido o esta
  // dañado." with the file's name, and a line naming what is wrong).
  QString mensaje;
  DatosImportacion datos;
};

// Opens the chosen file (AbrirBaseArchivo: an SQLite file, or a Jet file
// through its copy), tests its marker table and column, reads every table
// of the kind whole and checks the rows' forms; closes the connection.
LecturaImportacion LeerArchivoImportacion(const QString& ruta, ClaseImportacion clase);

// The form checks alone, on rows already read (what LeerArchivoImportacion
// runs after reading): an empty text when every row is in form, else the
// line naming the first table and row at fault. Dates are rewritten as
// yyyy-MM-dd on the way.
QString RevisarFormas(DatosImportacion& datos);

// A value of column `columna` as a preview grid shows it: a Null empty, a
// date (RecAte, RecAlt, PacFch, kept as yyyy-MM-dd) as dd/mm/yyyy, numbers
// as the computer writes them, a text as it is.
QString TextoCeldaImportacion(const QVariant& valor, const QString& columna);

class Grilla;
// Fills a preview grid laid out for the table with its rows (the heading
// row kept, one grid row per row read).
void LlenarGrillaImportacion(Grilla& grilla, const TablaImportacion& tabla, const FilasTabla& filas);

// ---- The stores ---------------------------------------------------------------------

// The highest prescription key of the prescription store's TblReceta plus
// one (1 when it holds no key of 1 or more; keys of 0 or below are nothing
// pending); nullopt when the store cannot be opened, with the Spanish reason
// in `motivo` (AbrirBasePrescripcion).
std::optional<long long> SiguienteRecetaImportada(QString* motivo = nullptr);

// Deletes every pending prescription: the rows of TblPrestaciones,
// TblSuministros and TblReceta, in that order, in one transaction; the
// store's TblPacientes stays. False with the Spanish reason in `error`.
bool EliminarPrescripcionesPendientes(QString* error);

// Writes the rows read into the kind's store in one transaction: the four
// tables of a prescription file appended (a patient row already in the
// store under a key of the file is replaced by the file's), or the
// external store's patient list deleted and replaced by the file's.
// PacNom, PacApe, PacApm, PacSex and PacDom lose their leading and trailing
// blanks; every other value is written as read. False with the Spanish
// reason in `error`, the store left as it was.
bool GuardarImportacion(const DatosImportacion& datos, QString* error);
