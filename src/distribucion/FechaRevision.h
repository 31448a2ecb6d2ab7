#pragma once
// The revision date of a fixed-balance list (TblDistribuciones.DisRev): the
// day on which the pharmacy is to verify that the kit still holds the
// list's fixed quantities. Read from the stored value (a yyyy-MM-dd day, or
// a dd/mm/yyyy text that older rows may hold), compared with today, and
// rewritten when the user sets the next revision.
//
// The readers and the writer run on the shared connection that the caller
// holds open; a failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace distribucion {

// A stored day: "yyyy-MM-dd" (a time of day after it is ignored) or
// "dd/mm/yyyy", each read by its own pattern whatever the computer's
// settings; nothing for any other text.
std::optional<QDate> LeerFechaGuardada(const QVariant& valor);

// The list's stored revision date; nothing when the list is not saved or
// its value is not a day.
std::optional<QDate> LeerFechaRevision(long long numero);

// Stores the new revision date of the list (as yyyy-MM-dd); the other
// columns and the lines stay as they were. Returns the rows changed.
int GuardarFechaRevision(long long numero, const QDate& fecha);

// Where the revision date stands against today.
enum class EstadoRevision {
  Hoy,       // due today
  Vencida,   // already past
  Pendiente  // still ahead
};
EstadoRevision CompararRevision(const QDate& revision, const QDate& hoy);

// The announcement of the viewer: the date due today or past, with the
// request for the next one; a date ahead, with the time left.
QString MensajeRevision(EstadoRevision estado, const QDate& revision, const QDate& hoy);

}  // namespace distribucion
