#pragma once
// Combos filled from the catalogue tables, and the lookup of one national
// service's cost and kind.
//
// A combo entry is the text shown plus the key of its row as a whole number in
// the entry's item data (Qt::UserRole), or, for the catalogues keyed by codes
// (the departments), the code as the text stored; callers read the chosen key
// from the item data of the current entry. After a fill no entry is current (index -1)
// unless CargarComboConsulta is asked for another index. A Null text reads as
// "" and a Null key as 0. A failing statement throws ErrorBaseDatos.

#include <QString>
#include <QVariantList>

class QComboBox;

// Runs `sql` (with its bound `valores`) on the connection the caller holds
// open, then fills `combo` with one entry per row in the order the query
// returns them: text from the column named `campoTexto`, item data from the
// column named `campoId`. At the end the current index is `indice`. The rows
// are read before the combo is cleared, so a failing query leaves the combo
// as it was. It neither opens nor closes the connection.
void CargarComboConsulta(QComboBox& combo, const QString& campoId, const QString& campoTexto, const QString& sql,
                         int indice, const QVariantList& valores = {});
// As CargarComboConsulta, but each entry's item data is the text of the
// column named `campoCodigo` as stored, so that a code with a leading zero or
// a letter ("01", "B1") comes back unchanged; a Null code reads as "".
void CargarComboCodigos(QComboBox& combo, const QString& campoCodigo, const QString& campoTexto, const QString& sql,
                        int indice, const QVariantList& valores = {});

// The fixed fillers. With `abrir` true they open the live database before the
// query and close the connection after it; with false they run on the
// caller's connection. No entry is current afterwards.

// Active dispensers, "first names surname maternal-surname", sorted by surname,
// maternal surname, first names; item data DsrId.
void CargarDispensadoresCombo(QComboBox& combo, bool abrir);
// Active prescribers, as the dispensers; item data PsrId.
void CargarPrescriptoresCombo(QComboBox& combo, bool abrir);
// Every profession by name; item data PrfId.
void CargarProfesionesCombo(QComboBox& combo, bool abrir);
// Every post by name; item data CarId.
void CargarCargosCombo(QComboBox& combo, bool abrir);
// Every department by its abbreviation; item data the department code as
// text (see CargarComboCodigos).
void CargarDepartamentosCombo(QComboBox& combo, bool abrir);
// The community kits the facility selected (key above 0), by key.
void CargarBotiquinesCombo(QComboBox& combo, bool abrir);
// Every negative-adjustment type (class 4), by key.
void CargarTiposAjusteNegativoCombo(QComboBox& combo, bool abrir);
// The positive-adjustment types (class 2) numbered above 20, by key: the
// initial inventory (20) has a window of its own.
void CargarTiposAjustePositivoCombo(QComboBox& combo, bool abrir);
// The financing sources (key above 0), by key.
void CargarFuentesCombo(QComboBox& combo, bool abrir);
// The active health programmes (key above 0), by key.
void CargarProgramasCombo(QComboBox& combo, bool abrir);

// The text of the entry that separates the classifications from the
// monitoring lists; its item data is 0.
inline const QString kSeparadorClasificaciones = QStringLiteral("-------------------------");

// The classifications of kind `tipo` by key (text ClaSgs, item data ClaId),
// then, when there was at least one, the separator entry, then the monitoring
// lists of the same kind by key (text MonNom, item data MonId).
void CargarClasificacionesCombo(QComboBox& combo, int tipo, bool abrir);
// The monitoring lists of kind `tipo` by key: text MonNom, item data MonId.
void CargarMonitoreosCombo(QComboBox& combo, int tipo, bool abrir);

// Looks the national service with code `codigo` up and leaves its cost, kind
// and PreSbs number in CostoEncontrado, EstadoEncontrado and SbsPrestacion
// ("0", 0 and 0 when the code is not in the national list). Always opens the
// live database before the query and closes the connection after it.
void ObtenerDatosPrestacion(const QString& codigo);
