#include "datos/Busqueda.h"

#include <algorithm>
#include <array>
#include <string>
#include <sqlite3.h>

#include "datos/AvisoAvance.h"
#include "datos/Conexion.h"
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

// The rank of a plain ASCII character once folded (upper case).
inline int PesoAscii(unsigned c) {
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  const int grupo = (c >= 'A' && c <= 'Z') ? 2 : ((c >= '0' && c <= '9') ? 1 : 0);
  return grupo * kGrupo + 2 * int(c);
}

// Most names are plain ASCII: compared here character by character, folding
// on the way, without building folded copies (a sort calls this for every
// pair of rows it weighs). `T` is a UTF-16 unit or a UTF-8 byte; both are
// below 0x80 exactly for ASCII. Returns false, leaving `resultado` alone,
// when either text has a character beyond ASCII.
template <typename T>
bool CompararAscii(const T* pa, qsizetype na, const T* pb, qsizetype nb, int& resultado) {
  const qsizetype comun = std::min(na, nb);
  int diferencia = 0;
  for (qsizetype i = 0; i < comun; ++i) {
    if (unsigned(pa[i]) >= 0x80 || unsigned(pb[i]) >= 0x80) return false;
    if (diferencia == 0) diferencia = PesoAscii(unsigned(pa[i])) - PesoAscii(unsigned(pb[i]));
  }
  for (qsizetype j = comun; j < na; ++j)
    if (unsigned(pa[j]) >= 0x80) return false;
  for (qsizetype j = comun; j < nb; ++j)
    if (unsigned(pb[j]) >= 0x80) return false;
  if (diferencia != 0)
    resultado = diferencia;
  else
    // The same letters (plain ASCII has no accents to decide): the shorter first.
    resultado = na == nb ? 0 : (na < nb ? -1 : 1);
  return true;
}

// Most other names are Latin-1 (Spanish accents and Ñ): each of their
// characters folds, and goes to upper case, into one character on its own,
// and the text is already composed, so they need no folded or composed
// copies either. The table holds each Latin-1 character's weight once folded
// and its upper case, worked out once by the general routines themselves; a
// character whose folded or upper form is not one character (ß, ÿ, µ) has
// no entry and its text goes the general way.
struct TablaLatina {
  std::array<int, 256> peso{};
  std::array<char16_t, 256> mayuscula{};
  std::array<bool, 256> valida{};
};

const TablaLatina& Latina() {
  static const TablaLatina tabla = [] {
    TablaLatina t;
    for (int c = 0; c < 256; ++c) {
      const QString solo{QChar(char16_t(c))};
      const QString plegado = PlegarTexto(solo);
      const QString mayuscula = solo.normalized(QString::NormalizationForm_C).toUpper();
      t.valida[size_t(c)] = plegado.size() == 1 && mayuscula.size() == 1;
      if (!t.valida[size_t(c)]) continue;
      t.peso[size_t(c)] = Peso(plegado.at(0));
      t.mayuscula[size_t(c)] = mayuscula.at(0).unicode();
    }
    return t;
  }();
  return tabla;
}

bool EsLatino(const char16_t* p, qsizetype n) {
  const TablaLatina& t = Latina();
  for (qsizetype i = 0; i < n; ++i)
    if (p[i] >= 0x100 || !t.valida[p[i]]) return false;
  return true;
}

// CompararEspanol on two Latin-1 texts; false, leaving `resultado` alone,
// when either is not one.
bool CompararLatino(const char16_t* pa, qsizetype na, const char16_t* pb, qsizetype nb, int& resultado) {
  if (!EsLatino(pa, na) || !EsLatino(pb, nb)) return false;
  const TablaLatina& t = Latina();
  const qsizetype comun = std::min(na, nb);
  for (qsizetype i = 0; i < comun; ++i) {
    const int diferencia = t.peso[pa[i]] - t.peso[pb[i]];
    if (diferencia != 0) {
      resultado = diferencia;
      return true;
    }
  }
  if (na != nb) {
    resultado = na < nb ? -1 : 1;
    return true;
  }
  // The same letters: the accents decide, the case never does.
  resultado = 0;
  for (qsizetype i = 0; i < na && resultado == 0; ++i) resultado = int(t.mayuscula[pa[i]]) - int(t.mayuscula[pb[i]]);
  resultado = resultado < 0 ? -1 : (resultado > 0 ? 1 : 0);
  return true;
}

// A UTF-8 text of Latin-1 characters into `destino`; false for any other
// text or one longer than the buffer.
template <size_t N>
bool DecodificarLatino(const unsigned char* p, int bytes, std::array<char16_t, N>& destino, qsizetype& n) {
  n = 0;
  for (int i = 0; i < bytes; ++i) {
    if (n == qsizetype(N)) return false;
    const unsigned char c = p[i];
    if (c < 0x80) {
      destino[size_t(n++)] = c;
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < bytes && (p[i + 1] & 0xC0) == 0x80) {
      destino[size_t(n++)] = char16_t(((c & 0x1F) << 6) | (p[++i] & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// A text handed over by SQLite, without copying it.
QString TextoSqlite(const void* datos, int bytes) {
  return QString::fromRawData(static_cast<const QChar*>(datos), bytes / int(sizeof(QChar)));
}

int CompararSqlite(void*, int bytesA, const void* a, int bytesB, const void* b) {
  return CompararEspanol(TextoSqlite(a, bytesA), TextoSqlite(b, bytesB));
}

// The same rule on texts as a UTF-8 database stores them: SQLite then hands
// them over without translating each one at every comparison.
int CompararSqlite8(void*, int bytesA, const void* a, int bytesB, const void* b) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  int resultado = 0;
  if (CompararAscii(pa, bytesA, pb, bytesB, resultado)) return resultado;
  std::array<char16_t, 256> la, lb;
  qsizetype na = 0, nb = 0;
  if (DecodificarLatino(pa, bytesA, la, na) && DecodificarLatino(pb, bytesB, lb, nb) &&
      CompararLatino(la.data(), na, lb.data(), nb, resultado))
    return resultado;
  return CompararEspanol(QString::fromUtf8(static_cast<const char*>(a), bytesA),
                         QString::fromUtf8(static_cast<const char*>(b), bytesB));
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

// The same folding on a text as a UTF-8 database stores it; plain ASCII is
// only put in upper case, without going through a QString.
void PlegarSqlite8(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
  sqlite3_value* valor = argumentos[0];
  if (sqlite3_value_type(valor) == SQLITE_NULL) {
    sqlite3_result_null(contexto);
    return;
  }
  const unsigned char* datos = sqlite3_value_text(valor);
  const int bytes = sqlite3_value_bytes(valor);
  if (!datos) {
    sqlite3_result_error_nomem(contexto);
    return;
  }
  if (std::all_of(datos, datos + bytes, [](unsigned char c) { return c < 0x80; })) {
    std::string mayusculas(reinterpret_cast<const char*>(datos), size_t(bytes));
    for (char& c : mayusculas)
      if (c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
    sqlite3_result_text(contexto, mayusculas.data(), bytes, SQLITE_TRANSIENT);
    return;
  }
  const QByteArray plegado = PlegarTexto(QString::fromUtf8(reinterpret_cast<const char*>(datos), bytes)).toUtf8();
  sqlite3_result_text(contexto, plegado.constData(), int(plegado.size()), SQLITE_TRANSIENT);
}

// The two additions on an open connection; the technical text on failure.
bool RegistrarEspanol(sqlite3* manejador, QString* detalle) {
  // Each in the two forms a text can have: SQLite calls the one of the
  // database's own encoding, so no text is translated to be compared.
  int resultado =
      sqlite3_create_collation_v2(manejador, kColacionEspanol, SQLITE_UTF8, nullptr, CompararSqlite8, nullptr);
  if (resultado == SQLITE_OK)
    resultado = sqlite3_create_collation_v2(manejador, kColacionEspanol, SQLITE_UTF16_ALIGNED, nullptr, CompararSqlite,
                                            nullptr);
  constexpr int kMarcas = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  if (resultado == SQLITE_OK)
    resultado = sqlite3_create_function_v2(manejador, kFuncionPlegar, 1, SQLITE_UTF8 | kMarcas, nullptr, PlegarSqlite8,
                                           nullptr, nullptr, nullptr);
  if (resultado == SQLITE_OK)
    resultado = sqlite3_create_function_v2(manejador, kFuncionPlegar, 1, SQLITE_UTF16 | kMarcas, nullptr, PlegarSqlite,
                                           nullptr, nullptr, nullptr);
  if (resultado != SQLITE_OK) {
    *detalle = QString::fromUtf8(sqlite3_errmsg(manejador));
    return false;
  }
  return true;
}

}  // namespace

bool AbrirSqlite(QSqlDatabase& db) {
  if (!db.open()) return false;
  sqlite3* manejador = ManejadorSqlite(db);
  QString detalle = QStringLiteral("la conexión no es de SQLite");
  if (!manejador || !RegistrarEspanol(manejador, &detalle)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("AbrirSqlite"),
                                        db.databaseName() + QStringLiteral(": ") + detalle);
  }
  // A long statement (an upgrade's, a rebuild of the kept sums, a
  // compaction) lets the progress window of its task move and answer.
  if (manejador) AvisarAvanceDesde(manejador);
  return true;
}

int CompararEspanol(const QString& a, const QString& b) {
  int rapido = 0;
  if (CompararAscii(reinterpret_cast<const char16_t*>(a.constData()), a.size(),
                    reinterpret_cast<const char16_t*>(b.constData()), b.size(), rapido))
    return rapido;
  if (CompararLatino(reinterpret_cast<const char16_t*>(a.constData()), a.size(),
                     reinterpret_cast<const char16_t*>(b.constData()), b.size(), rapido))
    return rapido;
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
