#pragma once
// The layouts of the tables that the upgrades create in an older file, one
// set for every driver (the drivers of data versions 15, 16 and 17 create
// several of the same tables with the same columns), and the rows some of
// them are seeded with.

#include <QString>

namespace actualizacion {

// Creates the named table with its layout (columns in order, no key, no
// index). A name without a layout here is a slip of the program: it throws.
void CrearTablaNueva(const QString& tabla);

// The fourteen tables that files of data versions 16 and 17 lack, in the
// order the drivers create them.
const QStringList& TablasVersion17();

// The placeholder rows of key 0: level "Sin Nivel", department "0" "OTRO",
// profession 0 "OTRO".
void AgregarNivelCero();
void AgregarDepartamentoCero();
void AgregarProfesionCero();
// One row of the national updates table.
void AgregarActualizacion(int id, const QString& nombre, const QString& fecha, const QString& proxima);

}  // namespace actualizacion
