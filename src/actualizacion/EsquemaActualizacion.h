#pragma once
// What the upgrades of older closed-year files share: the schema changes
// (columns added and dropped, tables created and dropped, relations and
// indexes removed), the fills of every row of a table, the progress pulses
// between the phases of a driver and the version stamps. Everything runs on
// the shared connection, opened by the caller on the working copy of the
// file being upgraded, inside the caller's transaction.
//
// The old files came from Jet; here they are SQLite files, so the column
// types become those of the live layout: whole numbers INTEGER, texts and
// dates TEXT (dates as yyyy-MM-dd). A column added to existing rows stays
// Null until its migration fills it, whatever its declared kind. Creations,
// additions and fills pass their failure on (ErrorBaseDatos); the removals
// ignore theirs, since a file read from Jet holds neither relations nor
// indexes and a table or column may already be gone.

#include <QString>
#include <QStringList>
#include <functional>

#include "datos/Sql.h"

namespace actualizacion {

// ---- Schema changes ----------------------------------------------------------------------

void AgregarColumnaEntera(const QString& columna, const QString& tabla);
void AgregarColumnaTexto(const QString& columna, int largo, const QString& tabla);
void AgregarColumnaFecha(const QString& columna, const QString& tabla);
void EliminarTabla(const QString& tabla);
void EliminarColumna(const QString& tabla, const QString& columna);
// SQLite keeps no named relations: there is nothing to remove, and a file
// copied from Jet holds none.
void EliminarRestriccion(const QString& tabla, const QString& restriccion);
// Removes the index only when it belongs to that table (SQLite index names
// are shared by the whole file).
void EliminarIndice(const QString& indice, const QString& tabla);

// One column of a created table: its name and kind.
enum class Tipo { Entero, Texto, Fecha };
struct Columna {
  const char* nombre;
  Tipo tipo;
};

// ---- Fills -------------------------------------------------------------------------------

// Every row of `tabla` (or those meeting `condicion`) given the constant
// values, in one bound update.
void LlenarFilas(const QString& tabla, const CamposSql& valores, const QString& condicion = QString());
// Appends one row.
void AgregarFila(const QString& tabla, const CamposSql& valores);
// A dd/mm/yyyy text as the layout stores a date (yyyy-MM-dd).
QString FechaTexto(const QString& ddmmyyyy);

// ---- The run of a driver -----------------------------------------------------------------

// The program version the drivers stamp: major.minor.revision.
QString VersionPrograma();
// The data version the drivers stamp: the program's major number.
int VersionMayor();

// Opens a phase of a driver: `grupo` names its statements for the failure
// report, then the pulse (maximo, cierre) of the progress window. The first
// phase of a run sets the progress texts. Throws ErrorBaseDatos when a test
// has made this group fail.
void Fase(const QString& grupo, int maximo, int cierre);
// The stamp phase's writes: data version, then program version.
void EstamparVersiones();
// The final pulse (400/30) after the progress window is closed.
void PulsoFinal();
// The group now running (for the failure report).
QString GrupoActual();
// Starts a run: resets the group and the progress texts.
void IniciarCorrida();
// The progress window's caption while a file is brought to the layout.
QString TituloActualizacion();

// ---- Steps ---------------------------------------------------------------------------------

// The step of an upgrade, a recovery or a consultation that begins now,
// named as a failure report names it (each phase of a driver is one, named
// by its group).
void EmpezarPaso(const QString& paso);

// ---- Tests ---------------------------------------------------------------------------------

// Replaces the modal pulse of the progress window (FrmOtrPrg::Pausar), so
// that a test can record the pairs without waiting; an empty function
// restores the window.
void FijarPulso(std::function<void(int maximo, int cierre)> pulso);
// `falla` is asked at the start of each group of statements; true makes the
// group fail there. An empty function ends the failures.
void FijarFallaGrupo(std::function<bool(const QString& grupo)> falla);
// `observador` is told of each step as it begins (EmpezarPaso), so that a
// test can look at the screen and a bench can time the steps. An empty
// function ends it.
void FijarObservadorPasos(std::function<void(const QString& paso)> observador);

}  // namespace actualizacion
