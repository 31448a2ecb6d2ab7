#include "datos/Busqueda.h"

#include <QSqlDriver>
#include <sqlite3.h>

#include "datos/TextoPlegado.h"
#include "plataforma/TextosError.h"

namespace {

constexpr char16_t kEne = u'\u00D1';  // Ñ

// The rank of a folded character: blanks, punctuation and symbols first,
// then digits, then letters, as a dictionary lists them; within each group
// in the order of their codes, doubled to leave room for Ñ just after N.
constexpr int kGrupo = 0x20000;
int Peso(QChar c) {
  if (c == QChar(kEne)) return 2 * kGrupo + 2 * int(u'N') + 1;
  const int grupo = c.isLetter() ? 2 : (c.isDigit() ? 1 : 0);
  return grupo * kGrupo + 2 * int(c.unicode());
}

// A text handed over by SQLite, without copying it.
QString TextoSqlite(const void* datos, int bytes) {
  return QString::fromRawData(static_cast<const QChar*>(datos), bytes / int(sizeof(QChar)));
}

int CompararSqlite(void*, int bytesA, const void* a, int bytesB, const void* b) {
  return CompararEspanol(TextoSqlite(a, bytesA), TextoSqlite(b, bytesB));
}

void PlegarSqlite(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
  sqlite3_value* valor = argumentos[0];
  if (sqlite3_value_type(valor) == SQLITE_NULL) {
    sqlite3_result_null(contexto);
    return;
  }
  const void* datos = sqlite3_value_text16(valor);
  const int bytes = sqlite3_value_bytes16(valor);
  if (!datos) {
    sqlite3_result_error_nomem(contexto);
    return;
  }
  const QString plegado = PlegarTexto(TextoSqlite(datos, bytes));
  sqlite3_result_text16(contexto, plegado.utf16(), int(plegado.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

sqlite3* Manejador(const QSqlDatabase& db) {
  if (!db.driver()) return nullptr;
  const QVariant manejador = db.driver()->handle();
  if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(manejador.constData());
}

// The two additions on an open connection; the technical text on failure.
bool RegistrarEspanol(sqlite3* manejador, QString* detalle) {
  // Texts reach both in the program's own 16-bit form, so they are read
  // without converting them.
  int resultado = sqlite3_create_collation_v2(manejador, kColacionEspanol, SQLITE_UTF16_ALIGNED, nullptr,
                                              CompararSqlite, nullptr);
  if (resultado == SQLITE_OK) {
    resultado = sqlite3_create_function_v2(manejador, kFuncionPlegar, 1,
                                           SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           PlegarSqlite, nullptr, nullptr, nullptr);
  }
  if (resultado != SQLITE_OK) {
    *detalle = QString::fromUtf8(sqlite3_errmsg(manejador));
    return false;
  }
  return true;
}

}  // namespace

bool AbrirSqlite(QSqlDatabase& db) {
  if (!db.open()) return false;
  sqlite3* manejador = Manejador(db);
  QString detalle = QStringLiteral("la conexión no es de SQLite");
  if (!manejador || !RegistrarEspanol(manejador, &detalle)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirSqlite"), db.databaseName() + QStringLiteral(": ") + detalle);
  }
  return true;
}

int CompararEspanol(const QString& a, const QString& b) {
  const QString pa = PlegarTexto(a);
  const QString pb = PlegarTexto(b);
  const qsizetype comun = std::min(pa.size(), pb.size());
  for (qsizetype i = 0; i < comun; ++i) {
    const int diferencia = Peso(pa.at(i)) - Peso(pb.at(i));
    if (diferencia != 0) return diferencia;
  }
  if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
  // The same letters: the accents decide, the case never does.
  const int acentos = QString::compare(a.normalized(QString::NormalizationForm_C).toUpper(),
                                       b.normalized(QString::NormalizationForm_C).toUpper());
  return acentos < 0 ? -1 : (acentos > 0 ? 1 : 0);
}

QString OrdenEspanol(const QString& columna) {
  return columna + QStringLiteral(" COLLATE ") + QLatin1String(kColacionEspanol);
}

QString OrdenEspanol(const QStringList& columnas) {
  QStringList partes;
  for (const QString& c : columnas) partes << OrdenEspanol(c);
  return partes.join(QStringLiteral(", "));
}

CondicionSql CondicionBusqueda(const QString& columna, const QString& texto, ModoBusqueda modo) {
  if (texto.isEmpty() && modo != ModoBusqueda::Exacto) return {};
  const QString plegada = QLatin1String(kFuncionPlegar) + QLatin1Char('(') + columna + QLatin1Char(')');
  const QString plegado = PlegarTexto(texto);
  switch (modo) {
    case ModoBusqueda::Exacto:
      return {plegada + QStringLiteral(" = ?"), {plegado}};
    case ModoBusqueda::Prefijo:
      return {plegada + QStringLiteral(" LIKE ? ESCAPE '\\'"), {EscaparComodines(plegado) + QLatin1Char('%')}};
    case ModoBusqueda::Contiene:
      return {plegada + QStringLiteral(" LIKE ? ESCAPE '\\'"),
              {QLatin1Char('%') + EscaparComodines(plegado) + QLatin1Char('%')}};
  }
  return {};
}

void AgregarCondicion(const CondicionSql& condicion, QStringList& condiciones, QVariantList& valores) {
  if (condicion.Vacia()) return;
  condiciones << condicion.sql;
  valores << condicion.valores;
}

QString EscaparComodines(const QString& texto) {
  QString escapado;
  escapado.reserve(texto.size());
  for (const QChar c : texto) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escapado += QLatin1Char('\\');
    escapado += c;
  }
  return escapado;
}
