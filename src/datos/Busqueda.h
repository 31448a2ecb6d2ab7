#pragma once
// Spanish order and matching in SQL. Every SQLite connection of the program
// carries two additions of ours, registered when it opens (AbrirSqlite):
//
// - the collation ESPANOL, for ORDER BY: letters in the alphabet's order with
//   accented vowels beside their base letter and Ñ after N (before O), case
//   ignored, so "ácido" comes before "VACUNA" and "ÑANDÚ" between "NUEZ" and
//   "OXIDO"; blanks, punctuation and symbols come before digits, and digits
//   before letters, as in a dictionary;
// - the function PLEGAR(texto), the folded form of TextoPlegado.h (upper
//   case, accents left out, Ñ kept), for searches: "á" matches "A".
//
// Every search condition of the program is built here (CondicionBusqueda):
// the column folded, the typed text folded and bound, and "%", "_" and "\"
// in it matching themselves. Neither addition is used by the database
// layout, so the files stay readable by any SQLite tool.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The names the statements use.
inline constexpr char kColacionEspanol[] = "ESPANOL";
inline constexpr char kFuncionPlegar[] = "PLEGAR";

// Opens the SQLite connection and registers the collation and the folding
// function on it. False when the connection did not open (db.lastError()
// says why). Should the registration itself fail, the technical text goes to
// the log and the connection stays open: a statement that needs them then
// fails as any failing statement does.
bool AbrirSqlite(QSqlDatabase& db);

// The order of the collation: negative when `a` comes first, 0 when both
// rank alike (they differ at most in case), positive when `b` comes first.
// Texts equal but for their accents put the unaccented one first ("ACIDO"
// before "ÁCIDO").
int CompararEspanol(const QString& a, const QString& b);

// "columna COLLATE ESPANOL", for an ORDER BY; several columns joined by
// ", " in the order given.
QString OrdenEspanol(const QString& columna);
QString OrdenEspanol(const QStringList& columnas);

// How a search compares the typed text with a column.
enum class ModoBusqueda {
  Prefijo,   // the column begins with the text
  Exacto,    // the column is the text
  Contiene,  // the text anywhere in the column
};

// One condition of a WHERE: an SQL fragment with its bound values in order.
struct CondicionSql {
  QString sql;
  QVariantList valores;
  bool Vacia() const { return sql.isEmpty(); }
};

// The condition that `columna` (a column of the program's own statement)
// matches `texto` as `modo` says, both folded. An empty text narrows nothing
// by beginning or anywhere: the condition is then empty (Vacia), and a row
// whose column is empty or Null is not left out. A Null column matches no
// text.
CondicionSql CondicionBusqueda(const QString& columna, const QString& texto, ModoBusqueda modo);

// Appends the condition to a statement's conditions and values; an empty
// one adds nothing.
void AgregarCondicion(const CondicionSql& condicion, QStringList& condiciones, QVariantList& valores);

// The text with \, % and _ preceded by \, for LIKE … ESCAPE '\'.
QString EscaparComodines(const QString& texto);
