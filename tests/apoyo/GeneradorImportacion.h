#pragma once
// Prescription files (*.pre) and patient-list files (*.lis) made for tests,
// for the benchmark and for trying the import window by hand: SQLite files
// with the tables and columns the prescription system and the outside
// patient list hand over. Columns carry no declared type, so every value is
// stored as given (a test may put a text where a number belongs, or a Null).
//
// Typical use in a test:
//   QList<apoyo::TablaArchivo> t = apoyo::TablasPrescripcion(3);
//   t[0].filas[1][1] = 7;  // RecTip out of range
//   QVERIFY(apoyo::EscribirArchivoTablas(ruta, t));

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace apoyo {

struct TablaArchivo {
  QString nombre;
  QStringList columnas;
  QList<QVariantList> filas;
  // The column's position by name (-1 when the table has none).
  int Columna(const QString& columna) const { return int(columnas.indexOf(columna)); }
};

// Writes the tables into a new file at `ruta` (replacing any file there).
// False, with the reason in *error when given, on any failure.
bool EscribirArchivoTablas(const QString& ruta, const QList<TablaArchivo>& tablas, QString* error = nullptr);

// A prescription file's four tables (TblReceta, TblPrestaciones,
// TblSuministros, TblPacientes) with `recetas` prescriptions of keys
// desde, desde + 1, …: kind AMB, source S (programme "0"), number
// "R-<key>", attended on day 1 + key % 28 of March 2026 ('yyyy-MM-dd'),
// each with one service "P0<key % 9>" and two items "M0001", "M0002" and
// its patient (named with blanks around the given names, as outside
// systems leave them).
QList<TablaArchivo> TablasPrescripcion(int recetas, long long desde = 1);
// A patient-list file's table with `pacientes` patients of codes
// "E00001", "E00002", ….
QList<TablaArchivo> TablasLista(int pacientes);

// Fills the open connection (a prescription store) in one transaction with
// `recetas` prescriptions of keys 1, 2, …: kind 1, source 1, programme "0",
// number "<key>", attended on 1 March 2026, each with one item "M0001";
// `completas` adds each one's patient and service.
void LlenarAlmacenPrescripcion(int recetas, bool completas);

}  // namespace apoyo
