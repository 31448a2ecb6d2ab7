#pragma once
// The data side of the modification window (FrmAdmMod): the field row that
// shows one field of a stored record, the kinds of record the window edits
// (each described once, by its window key, in a ClaseModificacion that names
// its loader, its checks and its writer), the lists of the combo editor by
// loader key, the typing rules of the text editor by filter name, and the
// audited save that runs a kind's writer in one transaction with its audit
// row and the last-use stamp.
//
// A kind plugs in with RegistrarClaseModificacion (see ClasesModificacion.cpp
// for the ten built in). Loaders, checks and writers run on the connection
// the caller holds open; a failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "interfaz/Filtros.h"

class FrmAdmMod;
class QComboBox;

// ---- The field row ----------------------------------------------------------------------------

// Editor kinds (column 3). Any other text opens no editor.
inline const QString kComponenteTexto = QStringLiteral("ComponenteTexto");
inline const QString kComponenteCombo = QStringLiteral("ComponenteCombo");
inline const QString kComponenteFecha = QStringLiteral("ComponenteFecha");

// One field of the record, as the six columns of the grid hold it.
struct FilaCampo {
  QString etiqueta;    // 0 the label, "Nombres:"
  QString codigo;      // 1 the stored code (a combo row's item data; "0" otherwise)
  QString valor;       // 2 the shown value
  QString componente;  // 3 the editor kind
  QString combo;       // 4 the key-filter name, or the combo loader key; "0" for a date
  QString mod;         // 5 "1" editable, "0" read-only

  bool operator==(const FilaCampo&) const = default;
};
using FilasCampo = QList<FilaCampo>;

// Row builders of the usual kinds.
FilaCampo FilaTexto(const QString& etiqueta, const QString& valor, const QString& filtro);
FilaCampo FilaFecha(const QString& etiqueta, const QDate& fecha);
FilaCampo FilaCombo(const QString& etiqueta, const QString& codigo, const QString& valor, const QString& cargador);
FilaCampo FilaLectura(const QString& etiqueta, const QString& valor);
// A flag shown by one of two texts: "0"/`no` when the number is 0, else
// "1"/`si` (a stored 2 shows `si`).
FilaCampo FilaEstado(const QString& etiqueta, long long valor, const QString& no, const QString& si,
                     const QString& cargador);
// "ACTIVO", "COMPLETOS" or "SI" give 1, any other text 0.
int BanderaDeTexto(const QString& texto);

// A stored record, as a loader read it: its key, its field rows (row 1 is
// filas[0]) and the kind's own values the writer needs (a diagnosis's
// DiaTip; a stored text to keep as it was, such as a patient's sex).
struct RegistroModificacion {
  long long id = 0;
  FilasCampo filas;
  int tipo = 0;
  QString guardado;
};

// Why a save was refused: the message, shown as an error box when `error`,
// as a warning otherwise.
struct RechazoModificacion {
  QString mensaje;
  bool error = false;
};

// ---- The kinds of record ----------------------------------------------------------------------

struct ClaseModificacion {
  QString clave;      // the window key, "AdmModPac"
  QString titulo;     // the caption, "Administración > Modificaciones > Pacientes"
  QString auditoria;  // ModNom of the audit row, "Pacientes"
  // The warning when the chosen record (or a catalogue row it needs) is not
  // there; the grid is then left without any row.
  QString faltante = QStringLiteral("No se encontró el registro seleccionado.");

  // "&Nuevo": finds the record (a pick list shown modal, which calls the
  // window's loader back; a menu; or the loader at once). Empty: the kind
  // cannot be chosen yet and "&Nuevo" says so.
  std::function<void(FrmAdmMod&)> elegir;
  // Reads the record of the key; nothing when it is missing.
  std::function<std::optional<RegistroModificacion>(long long id)> cargar;
  // The apply step's own checks for the current row (1-based), after the
  // editor is known not to be empty; true when the edit was refused (the
  // check has told the user). May adjust the editor's value.
  std::function<bool(FrmAdmMod&, int fila)> comprobarFila;
  // Writes the applied value into the row itself instead of the usual way;
  // true when it did (a password row, a window code).
  std::function<bool(FrmAdmMod&, int fila)> escribirFila;
  // Prepares the text editor once a text row is open (a password mask, a
  // length of its own).
  std::function<void(FrmAdmMod&, int fila)> abrirFila;
  // "&Aceptar": the window's own checks before the data checks; true when
  // refused (the check has told the user).
  std::function<bool(FrmAdmMod&)> comprobarVentana;
  // "&Aceptar": the checks across the rows and against the other records
  // (uniqueness of a changed value, a programme's balance); nothing when the
  // save may go on. Runs on the open connection.
  std::function<std::optional<RechazoModificacion>(const RegistroModificacion& cargado, const FilasCampo& filas)>
      validar;
  // Writes the rows back to the record of `cargado.id`, inside the save's
  // transaction.
  std::function<void(const RegistroModificacion& cargado, const FilasCampo& filas)> guardar;
  // After the save was committed (the own account re-reads its options).
  std::function<void()> despuesGuardar;
};

// Adds (or replaces) the kind of its key.
void RegistrarClaseModificacion(const ClaseModificacion& clase);
// The kind of the key (exact comparison); nullptr when none is registered.
const ClaseModificacion* ClaseModificacionDe(const QString& clave);

// The caption of a window key of the modification window; the general
// caption for any other text.
QString TituloModificacion(const QString& clave);

// ---- Combo editor lists -----------------------------------------------------------------------

// Fills the combo (already emptied) with the list of a loader key; the
// fillers that read a table open and close the connection themselves.
using CargadorCombo = std::function<void(QComboBox&)>;
// Adds (or replaces) the list of a loader key ("CargarComboVentana").
void RegistrarComboModificacion(const QString& clave, const CargadorCombo& cargador);
// Empties the combo and fills it with the list of the key (exact
// comparison, case counts); an unknown key leaves it empty. No entry is
// chosen afterwards.
void CargarComboRegistro(QComboBox& combo, const QString& clave);

// ---- Text editor rules ------------------------------------------------------------------------

// What a key-filter name of a text row sets: the maximum length and the
// filter (which also turns the case). Any other name: no filter, no limit.
struct ReglaTexto {
  int largo = 32767;
  std::optional<TipoFiltro> filtro;
};
ReglaTexto ReglaFiltroTexto(const QString& nombre);

// ---- The save ---------------------------------------------------------------------------------

// One transaction on the open connection: the kind's writer, the audit row
// (ModId the highest + 1, read inside) with the kind's audit name,
// "Modificación" and the record's key, and the facility's last-use stamp.
// Throws (and writes nothing) when any step fails. Returns the audit key.
long long GuardarModificacion(const ClaseModificacion& clase, const RegistroModificacion& cargado,
                              const FilasCampo& filas);
