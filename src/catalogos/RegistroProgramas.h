#pragma once
// The data side of the health programmes register: the facility's own
// programmes (TblProgramas rows of PrgTip 1) for the register's grid, the
// duplicate checks of a name or acronym, the facility's limit of 25
// programmes, and the save of a new programme under a key of the facility's
// own range.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>

class Grilla;

// Facility programmes take keys above this one, so that they never meet the
// keys that the national parameter updates give their programmes.
constexpr long long kInicioClavesPrograma = 900000;
// How many programmes of its own the facility may hold, active or not.
constexpr int kMaximoProgramas = 25;

// Heading row and widths of the programmes grid (four columns).
void TitularGrillaProgramas(Grilla& grilla);
// The facility's programmes (key above 0), active and inactive, by acronym.
void CargarGrillaProgramas(Grilla& grilla);

// Where a name or acronym is already in use.
enum class UsoPrograma {
  Libre,
  Establecimiento,  // by one of the facility's programmes, active or not
  Nacional,         // by another programme (a national one)
};
// The name (PrgNom) or acronym (PrgSgs) compared with every programme's,
// case and accents aside. Opens and closes the connection when `abrir`.
UsoPrograma BuscarNombrePrograma(const QString& nombre, bool abrir);
UsoPrograma BuscarSiglasPrograma(const QString& siglas, bool abrir);

// The key the next facility programme takes: the highest key held by a
// facility programme or lying in the facility's range, at least
// kInicioClavesPrograma, + 1.
long long ObtenerNuevoIdPrograma();
// Appends the programme, active, of the facility (PrgTip 1), under the next
// key, and stamps the last use; one transaction. Returns the key.
long long GuardarPrograma(const QString& nombre, const QString& siglas);
