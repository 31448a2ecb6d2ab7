#pragma once
// The parameter tables that a parameters update merges row by row (movement
// types, financing sources, national health programmes, posts, professions,
// community kits, care levels and the department's suppliers), the update
// table's rows, and the row that records each applied update.
//
// Each merge reads its preview grid (row 0 headings, rows 1 to the last the
// file's rows, key in column 0) and, for every row, rewrites the local row
// of the same key or appends it; no local row is ever deleted. They run on
// the connection the caller holds open, inside the caller's transaction, and
// throw ErrorBaseDatos or ErrorActualizacion on a row that cannot be written.

#include <QString>
#include <QStringList>

class Grilla;

// Keys above this number belong to the rows the facility registers itself
// (its own health programmes and suppliers); national rows stay at or below
// it.
constexpr qint64 kClaveMaximaNacional = 900000;

void ActualizarTiposMovimiento(const Grilla& grilla);
void ActualizarFuentesFinanciamiento(const Grilla& grilla);
// A national programme is matched among the national rows only. A file row
// whose key is held by one of the facility's programmes, lies in the
// facility's key range or is not of a national kind (2 or 3) is left out
// and described in `omitidos`; the placeholder row 0 is never touched. New
// programmes arrive unselected (PrgAct 0).
void ActualizarProgramasNacionales(const Grilla& grilla, QStringList* omitidos);
void ActualizarCargos(const Grilla& grilla);
// The file's ProId and ProNom land in PrfId and PrfNom.
void ActualizarProfesiones(const Grilla& grilla);
// New kits arrive unselected (BqsAct 0); a kit's BqsAct is kept.
void ActualizarBotiquines(const Grilla& grilla);
void ActualizarNiveles(const Grilla& grilla);
// A supplier is matched by its key. The facility's own suppliers (ProTip 1)
// and keys in the facility's range are left out and described in
// `omitidos`; status, active flag and kind of a matched supplier are kept;
// new ones arrive complete, active and national (ProSts 1, ProAct 1,
// ProTip 2).
void ActualizarProveedores(const Grilla& grilla, QStringList* omitidos);

// The update rows of a parameters file (grid columns ActId, ActNom, an empty
// column, ActAct): the rows below 99 are replaced by the file's, each kind
// keeping its installed date (01/01/2000 for a kind new to the database),
// while its name and required date come from the file. `instaladas`, when
// given, receives the installed date kept for each grid row, in row order,
// as the stored text (yyyy-MM-dd).
void ActualizarFechasActualizacion(const Grilla& grilla, QStringList* instaladas = nullptr);

// "Actualización de " followed by the header's name, cut to the 100
// characters the update table holds.
QString NombreActualizacion(const QString& nombreArchivo);

// Records an applied update of kind `tipo` (its ActId): name and installed
// date from the file's header (`fecha` dd/mm/yyyy); the required date moves
// too for kinds above 100 (a programme's services) and for a row that did
// not exist yet. A `fecha` that is no date throws.
void RegistrarActualizacion(int tipo, const QString& nombreArchivo, const QString& fecha);
