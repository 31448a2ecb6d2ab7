#include "datos/RevisionCompleta.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "datos/ArchivoBase.h"
#include "datos/AvisoAvance.h"
#include "datos/LectorPaginas.h"

namespace {

// ---- The keyed hash ---------------------------------------------------------------------------

// The key of one check: 128 bits from the system's generator, drawn when the
// check begins.
struct Clave {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

inline uint64_t Rotar(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

inline void RondaSip(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
  v0 += v1;
  v1 = Rotar(v1, 13);
  v1 ^= v0;
  v0 = Rotar(v0, 32);
  v2 += v3;
  v3 = Rotar(v3, 16);
  v3 ^= v2;
  v0 += v3;
  v3 = Rotar(v3, 21);
  v3 ^= v0;
  v2 += v1;
  v1 = Rotar(v1, 17);
  v1 ^= v2;
  v2 = Rotar(v2, 32);
}

// SipHash-2-4 of `n` bytes under `clave`: a function that, without the key,
// cannot be told from a random one, so that what it gives for a value is
// unknown to whoever wrote the file.
uint64_t SipHash(const Clave& clave, const unsigned char* m, size_t n) {
  uint64_t v0 = 0x736f6d6570736575ULL ^ clave.k0;
  uint64_t v1 = 0x646f72616e646f6dULL ^ clave.k1;
  uint64_t v2 = 0x6c7967656e657261ULL ^ clave.k0;
  uint64_t v3 = 0x7465646279746573ULL ^ clave.k1;
  const size_t palabras = n / 8;
  for (size_t i = 0; i < palabras; ++i) {
    const uint64_t mi = qFromLittleEndian<quint64>(m + 8 * i);
    v3 ^= mi;
    RondaSip(v0, v1, v2, v3);
    RondaSip(v0, v1, v2, v3);
    v0 ^= mi;
  }
  uint64_t ultimo = uint64_t(n) << 56;
  for (size_t i = 0; i < n % 8; ++i) ultimo |= uint64_t(m[8 * palabras + i]) << (8 * i);
  v3 ^= ultimo;
  RondaSip(v0, v1, v2, v3);
  RondaSip(v0, v1, v2, v3);
  v0 ^= ultimo;
  v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) RondaSip(v0, v1, v2, v3);
  return v0 ^ v1 ^ v2 ^ v3;
}

// ---- Values as SQLite compares them -----------------------------------------------------------

// The collations the check orders and hashes itself; a table with an index
// of any other goes to SQLite's own check.
enum class Colacion {
  Binaria,    // BINARY: the bytes, in the file's own encoding
  Mayusculas, // NOCASE: ASCII letters folded, on the UTF-8 form
  Espacios,   // RTRIM: trailing spaces left out, on the UTF-8 form
};

// One value read: views into SQLite's memory (valid until the next row) or
// into a kept copy.
struct Valor {
  int tipo = SQLITE_NULL;
  int64_t entero = 0;
  double real = 0;
  std::string_view crudo;  // a text in the file's encoding, or a blob
  std::string_view utf8;   // a text as SQLite hands it to NOCASE and RTRIM
};

// SQLite's order of classes: NULL, numbers, texts, blobs.
int Clase(int tipo) {
  switch (tipo) {
    case SQLITE_NULL:
      return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return 1;
    case SQLITE_TEXT:
      return 2;
    default:
      return 3;
  }
}

template <typename T>
int Signo(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// An integer against a real, exactly over the whole range of both (beyond
// 2^53 a conversion of either to the other would round).
int CompararEnteroReal(int64_t i, double r) {
  if (r < -9223372036854775808.0) return 1;
  if (r >= 9223372036854775808.0) return -1;
  const int64_t parteEntera = int64_t(r);
  if (i != parteEntera) return Signo(i, parteEntera);
  // Same whole part: it is below 2^53 when r has a fraction, so the
  // integer converts exactly.
  return Signo(double(i), r);
}

int CompararBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  return Signo(a.size(), b.size());
}

inline unsigned char Minuscula(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// NOCASE as SQLite has it: the common length compared with ASCII letters
// folded, stopping at a NUL of the first text, then the lengths.
int CompararSinMayusculas(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] != '\0' && Minuscula(a[i]) == Minuscula(b[i])) ++i;
  if (i < n) {
    const int c = int(Minuscula(a[i])) - int(Minuscula(b[i]));
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return Signo(a.size(), b.size());
}

std::string_view SinEspaciosFinales(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

int CompararValores(const Valor& a, const Valor& b, Colacion colacion) {
  const int ca = Clase(a.tipo);
  const int cb = Clase(b.tipo);
  if (ca != cb) return Signo(ca, cb);
  switch (ca) {
    case 0:
      return 0;
    case 1:
      if (a.tipo == SQLITE_INTEGER && b.tipo == SQLITE_INTEGER) return Signo(a.entero, b.entero);
      if (a.tipo == SQLITE_FLOAT && b.tipo == SQLITE_FLOAT) return Signo(a.real, b.real);
      if (a.tipo == SQLITE_INTEGER) return CompararEnteroReal(a.entero, b.real);
      return -CompararEnteroReal(b.entero, a.real);
    case 2:
      switch (colacion) {
        case Colacion::Binaria:
          return CompararBytes(a.crudo, b.crudo);
        case Colacion::Mayusculas:
          return CompararSinMayusculas(a.utf8, b.utf8);
        case Colacion::Espacios:
          return CompararBytes(SinEspaciosFinales(a.utf8), SinEspaciosFinales(b.utf8));
      }
      return 0;
    default:
      return CompararBytes(a.crudo, b.crudo);
  }
}

// The bytes an entry is hashed from, written in place (the buffer kept from
// entry to entry).
class Serie {
 public:
  void Vaciar() { n_ = 0; }
  void Byte(unsigned char b) { *Espacio(1) = b; }
  void Palabra(uint64_t x) { qToLittleEndian<quint64>(x, Espacio(8)); }
  void Bytes(std::string_view t) {
    if (!t.empty()) std::memcpy(Espacio(t.size()), t.data(), t.size());
  }
  unsigned char* Espacio(size_t k) {
    if (n_ + k > datos_.size()) datos_.resize(std::max(2 * datos_.size(), n_ + k + 256));
    unsigned char* p = datos_.data() + n_;
    n_ += k;
    return p;
  }
  const unsigned char* Datos() const { return datos_.data(); }
  size_t Largo() const { return n_; }

 private:
  std::vector<unsigned char> datos_;
  size_t n_ = 0;
};

// Appends `v` to `serie` in one form for all the values SQLite holds equal
// under `colacion`, and different forms for values it tells apart: an
// integer and a real of one whole value as the integer; a text as its
// collation sees it.
void Serializar(const Valor& v, Colacion colacion, Serie& serie) {
  switch (Clase(v.tipo)) {
    case 0:
      serie.Byte(0);
      return;
    case 1: {
      if (v.tipo == SQLITE_INTEGER) {
        serie.Byte(1);
        serie.Palabra(uint64_t(v.entero));
      } else if (v.real >= -9223372036854775808.0 && v.real < 9223372036854775808.0 && v.real == std::trunc(v.real)) {
        serie.Byte(1);
        serie.Palabra(uint64_t(int64_t(v.real)));
      } else {
        uint64_t bits = 0;
        std::memcpy(&bits, &v.real, sizeof bits);
        serie.Byte(2);
        serie.Palabra(bits);
      }
      return;
    }
    case 2: {
      serie.Byte(3);
      if (colacion == Colacion::Mayusculas) {
        // Two texts are equal under NOCASE when of one length and equal,
        // folded, up to the first NUL (included) or the end.
        serie.Palabra(v.utf8.size());
        const size_t nulo = v.utf8.find('\0');
        const size_t n = nulo == std::string_view::npos ? v.utf8.size() : nulo + 1;
        serie.Palabra(n);
        unsigned char* p = serie.Espacio(n);
        for (size_t i = 0; i < n; ++i) p[i] = Minuscula(v.utf8[i]);
        return;
      }
      const std::string_view t = colacion == Colacion::Espacios ? SinEspaciosFinales(v.utf8) : v.crudo;
      serie.Palabra(t.size());
      serie.Bytes(t);
      return;
    }
    default:
      serie.Byte(4);
      serie.Palabra(v.crudo.size());
      serie.Bytes(v.crudo);
      return;
  }
}

// Reads the values of a row in the file's own encoding. A text of a UTF-16
// file that SQLite would have to convert is read from a copy of its value
// (the statement's own is left as it is), kept until the next row.
class Lector {
 public:
  explicit Lector(int codificacion) : codificacion_(codificacion) {}
  ~Lector() { Soltar(); }
  Lector(const Lector&) = delete;
  Lector& operator=(const Lector&) = delete;

  void Soltar() {
    for (sqlite3_value* v : copias_) sqlite3_value_free(v);
    copias_.clear();
  }

  // `utf8`: the text is also wanted as SQLite converts it for NOCASE and
  // RTRIM.
  Valor Leer(sqlite3_stmt* paso, int columna, bool utf8) {
    Valor v;
    v.tipo = sqlite3_column_type(paso, columna);
    switch (v.tipo) {
      case SQLITE_INTEGER:
        v.entero = sqlite3_column_int64(paso, columna);
        break;
      case SQLITE_FLOAT:
        v.real = sqlite3_column_double(paso, columna);
        break;
      case SQLITE_TEXT:
        if (codificacion_ == SQLITE_UTF8) {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(paso, columna));
          v.crudo = v.utf8 = std::string_view(p, size_t(sqlite3_column_bytes(paso, columna)));
          break;
        }
        if (codificacion_ == kUtf16Nativa) {
          const auto* p = static_cast<const char*>(sqlite3_column_text16(paso, columna));
          v.crudo = std::string_view(p, size_t(sqlite3_column_bytes16(paso, columna)));
        } else {
          // The length first: asked in the machine's order it may turn the
          // copy's bytes round, which the text in the file's order undoes.
          sqlite3_value* copia = Copiar(paso, columna);
          if (!copia) break;
          const size_t n = size_t(sqlite3_value_bytes16(copia));
          const auto* p = static_cast<const char*>(codificacion_ == SQLITE_UTF16BE ? sqlite3_value_text16be(copia)
                                                                                   : sqlite3_value_text16le(copia));
          v.crudo = std::string_view(p, p ? n : 0);
        }
        if (utf8) {
          sqlite3_value* copia = Copiar(paso, columna);
          if (!copia) break;
          const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(copia));
          v.utf8 = std::string_view(p, p ? size_t(sqlite3_value_bytes(copia)) : 0);
        }
        break;
      case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(paso, columna));
        v.crudo = std::string_view(p, p ? size_t(sqlite3_column_bytes(paso, columna)) : 0);
        break;
      }
      default:
        break;
    }
    return v;
  }

  bool FaltoMemoria() const { return faltoMemoria_; }

 private:
  static constexpr int kUtf16Nativa = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? SQLITE_UTF16LE : SQLITE_UTF16BE;

  sqlite3_value* Copiar(sqlite3_stmt* paso, int columna) {
    sqlite3_value* copia = sqlite3_value_dup(sqlite3_column_value(paso, columna));
    if (copia) {
      copias_.push_back(copia);
    } else {
      faltoMemoria_ = true;
    }
    return copia;
  }

  int codificacion_;
  std::vector<sqlite3_value*> copias_;
  bool faltoMemoria_ = false;
};

// A value kept from the row before, with its own bytes.
struct ValorGuardado {
  Valor valor;
  std::string crudo;
  std::string utf8;

  void Guardar(const Valor& v) {
    valor = v;
    crudo.assign(v.crudo);
    valor.crudo = crudo;
    if (v.utf8.data() == v.crudo.data() && v.utf8.size() == v.crudo.size()) {
      valor.utf8 = crudo;
    } else {
      utf8.assign(v.utf8);
      valor.utf8 = utf8;
    }
  }
};

// ---- The parts of the check -----------------------------------------------------------------------

QString Identificador(const QString& nombre) {
  QString citado = nombre;
  citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + citado + QLatin1Char('"');
}

QString Literal(const QString& texto) {
  QString citado = texto;
  citado.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + citado + QLatin1Char('\'');
}

// One value of an entry: the column of the read that gives it, and how the
// entry's tree compares it.
struct Campo {
  int columna = 0;
  Colacion colacion = Colacion::Binaria;
  bool descendente = false;
  // A column of REAL affinity: SQLite hands an integer stored there over as
  // a real.
  bool real = false;
};

// The order a read must find: each entry strictly after the one before.
struct Orden {
  std::vector<Campo> campos;  // the whole entry, in the tree's order
  int claves = 0;             // the leading fields that make the key
  bool unico = false;         // two entries of equal key, none NULL, are a fault
  bool soloClaves = false;    // the key alone orders the entries (a table's key)
  QString desorden;           // what an entry out of order says
  QString repetida;           // what two entries of equal key say
};

enum class ClaseParte {
  Pragma,   // a PRAGMA whose first row reads "ok" when it found nothing
  Lectura,  // a read of a table or an index: sums, count, order
  Arbol,    // a tree's pages read from the file: each entry's or row's fields
  Nulos,    // a read of a table's NOT NULL columns: none NULL
};

struct Parte {
  ClaseParte clase = ClaseParte::Pragma;
  QByteArray sql;
  QString tabla;
  // Lectura: one sum per group of fields, and the order to check, if any.
  std::vector<std::vector<Campo>> grupos;
  std::optional<Orden> orden;
  // Arbol: the index (none for a table's own tree), its root page, whether
  // the tree is an index's (a table without rowid keeps its rows in one),
  // the number of fields of each of its entries (0: not counted) and those
  // of its fields that hold the table's rowid alias.
  QString indice;
  quint32 raiz = 0;
  bool deIndice = true;
  size_t campos = 0;
  std::vector<size_t> alias;
  // Pragma: what SQLite says without cause on this file (below), never
  // counted; the most messages the statement gives before it stops, and
  // the statement that goes on to the end when all of those were such.
  const std::set<QString>* sinCausa = nullptr;
  int tope = 0;
  QByteArray sinTope;
  // Nulos: the names of the columns the read gives, in its order.
  QStringList columnas;
  // Filled by the part's run.
  int codigo = SQLITE_OK;
  QString detalle;
  std::vector<uint64_t> sumas;
  int64_t filas = 0;
  // A value SQLite may have rounded was read: the table goes to SQLite.
  bool dudosa = false;
};

// An index summed and counted from both sides: the part that reads the
// table (and the group of it that is this index's) and the part that reads
// the index.
struct Comparacion {
  QString indice;
  QString tabla;
  size_t parteTabla = 0;
  int grupo = 0;
  size_t parteIndice = 0;
};

struct Plan {
  std::vector<Parte> partes;
  std::vector<Comparacion> comparaciones;
  // The root page of each index, by its name.
  std::map<QString, quint32> raices;
  // The tables kept without rowid whose columns are stored in another order
  // than the table's, and the messages "NULL value in T.C" that SQLite's
  // checks may give of them though the row holds a value (below).
  std::set<QString> otroOrden;
  std::set<QString> nulosSinCausa;
  // The file keeps its changes in a log (WAL): its pages may not be what
  // SQLite reads, so no tree is read from them.
  bool conRegistro = false;
};

// Runs `sql` and hands each row to `fila`; SQLite's code at the end.
int Consultar(sqlite3* db, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& fila) {
  sqlite3_stmt* paso = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &paso, nullptr);
  if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
  while ((rc = sqlite3_step(paso)) == SQLITE_ROW) fila(paso);
  sqlite3_finalize(paso);
  return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

QString Texto(sqlite3_stmt* paso, int columna) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(paso, columna)));
}

// Whether SQLite reads `sql` from the index alone, in its order.
bool LeeSoloIndice(sqlite3* db, const QByteArray& sql) {
  int pasos = 0;
  bool cubierto = false;
  const int rc = Consultar(db, "EXPLAIN QUERY PLAN " + sql, [&](sqlite3_stmt* paso) {
    ++pasos;
    if (Texto(paso, 3).contains(QLatin1String("COVERING INDEX"))) cubierto = true;
  });
  return rc == SQLITE_OK && pasos == 1 && cubierto;
}

// Whether SQLite reads `sql` from the table's own tree alone ("SCAN <table>",
// no index named).
bool LeeSoloTabla(sqlite3* db, const QByteArray& sql) {
  int pasos = 0;
  bool conIndice = false;
  const int rc = Consultar(db, "EXPLAIN QUERY PLAN " + sql, [&](sqlite3_stmt* paso) {
    ++pasos;
    if (Texto(paso, 3).contains(QLatin1String("INDEX"))) conIndice = true;
  });
  return rc == SQLITE_OK && pasos == 1 && !conIndice;
}

// The collation named, when the check has it.
std::optional<Colacion> ColacionDe(const QString& nombre) {
  if (nombre.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0) return Colacion::Binaria;
  if (nombre.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0) return Colacion::Mayusculas;
  if (nombre.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0) return Colacion::Espacios;
  return std::nullopt;
}

}  // namespace

bool AfinidadReal(const QString& tipo) {
  const QString t = tipo.toUpper();
  if (t.contains(QLatin1String("INT"))) return false;
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
    return false;
  if (t.contains(QLatin1String("BLOB"))) return false;
  return t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"));
}

namespace {

struct ColumnaIndice {
  int cid = 0;
  QString nombre;
  bool descendente = false;
  QString colacion;
  bool clave = false;
};

struct IndiceTabla {
  QString nombre;
  bool unico = false;
  bool parcial = false;
  QString origen;
  std::vector<ColumnaIndice> columnas;
};

// SQLite's own check of the table `tabla` alone (its rows against each of
// its indexes), where this check cannot be sure of what it reads.
// A table whose columns are stored in another order than its own is
// checked with the messages SQLite gives of it without cause left out:
// integrity_check of one table stops at its hundredth message, and when
// all of those were such, integrity_check of the whole file, which goes to
// the end, reads on beyond them.
Parte DeSqlite(const QString& tabla, const Plan& plan) {
  // The most messages integrity_check gives unless told another number.
  constexpr int kMensajesIntegrity = 100;
  Parte p;
  p.tabla = tabla;
  p.sql = (QStringLiteral("PRAGMA integrity_check(") + Literal(tabla) + QLatin1Char(')')).toUtf8();
  if (plan.otroOrden.count(tabla)) {
    p.sinCausa = &plan.nulosSinCausa;
    p.tope = kMensajesIntegrity;
    p.sinTope = "PRAGMA integrity_check(2147483647)";
  }
  return p;
}

// The parts that check the table `tabla` (sinRowid: kept without rowid).
int PlanearTabla(sqlite3* db, const QString& tabla, bool sinRowid, Plan* plan) {
  const QByteArray literal = Literal(tabla).toUtf8();
  // The table's columns: their names (for the name of the rowid) and which
  // have REAL affinity.
  std::vector<bool> reales;
  std::set<QString> nombres;
  std::vector<std::pair<int, QString>> primarias;
  int rc = Consultar(db, "SELECT cid, name, type, pk FROM pragma_table_xinfo(" + literal + ")", [&](sqlite3_stmt* paso) {
    const int cid = sqlite3_column_int(paso, 0);
    if (cid >= 0 && size_t(cid) >= reales.size()) reales.resize(size_t(cid) + 1, false);
    if (cid >= 0) reales[size_t(cid)] = AfinidadReal(Texto(paso, 2));
    nombres.insert(Texto(paso, 1).toLower());
    if (sqlite3_column_int(paso, 3) > 0) primarias.emplace_back(cid, Texto(paso, 1));
  });
  if (rc != SQLITE_OK) return rc;
  // The column that is the rowid under another name (INTEGER PRIMARY KEY),
  // as SQLite itself takes it: a search by it, with no index to use, is a
  // search by rowid.
  int cidAlias = -2;
  if (!sinRowid && primarias.size() == 1) {
    const QByteArray busqueda = (QStringLiteral("SELECT 1 FROM ") + Identificador(tabla) +
                                 QStringLiteral(" NOT INDEXED WHERE ") + Identificador(primarias[0].second) +
                                 QStringLiteral(" = 1"))
                                    .toUtf8();
    rc = Consultar(db, "EXPLAIN QUERY PLAN " + busqueda, [&](sqlite3_stmt* paso) {
      const QString forma = Texto(paso, 3);
      if (forma.startsWith(QLatin1String("SEARCH ")) && forma.endsWith(QLatin1String(" USING INTEGER PRIMARY KEY (rowid=?)")))
        cidAlias = primarias[0].first;
    });
    if (rc != SQLITE_OK) return rc;
  }
  std::vector<IndiceTabla> indices;
  rc = Consultar(db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(" + literal + ")",
                 [&](sqlite3_stmt* paso) {
                   indices.push_back({Texto(paso, 0), sqlite3_column_int(paso, 1) != 0,
                                      sqlite3_column_int(paso, 3) != 0, Texto(paso, 2), {}});
                 });
  if (rc != SQLITE_OK) return rc;
  bool porSqlite = false;
  for (IndiceTabla& indice : indices) {
    rc = Consultar(db,
                   "SELECT cid, name, desc, coll, key FROM pragma_index_xinfo(" + Literal(indice.nombre).toUtf8() + ")",
                   [&](sqlite3_stmt* paso) {
                     indice.columnas.push_back({sqlite3_column_int(paso, 0), Texto(paso, 1),
                                                sqlite3_column_int(paso, 2) != 0, Texto(paso, 3),
                                                sqlite3_column_int(paso, 4) != 0});
                   });
    if (rc != SQLITE_OK) return rc;
    // A column an index holds twice (a key column of a table without rowid
    // indexed under another collation than the key's, which the index
    // then keeps again as part of the key; a column named twice) reads
    // through SQL from the first field that holds it alone: the second is
    // never compared, though SQLite's searches compare it.
    std::set<int> tenidas;
    for (const ColumnaIndice& c : indice.columnas) {
      if (c.cid == -2 || !ColacionDe(c.colacion)) porSqlite = true;
      if (c.cid >= 0 && !tenidas.insert(c.cid).second) porSqlite = true;
    }
    if (indice.parcial) porSqlite = true;
  }
  // The rowid under a name no column of the table takes.
  QString rowid;
  for (const char* alias : {"rowid", "_rowid_", "oid"}) {
    if (rowid.isEmpty() && !nombres.count(QLatin1String(alias))) rowid = QLatin1String(alias);
  }
  if (rowid.isEmpty() && !sinRowid) porSqlite = true;

  const QString t = Identificador(tabla);
  auto expresion = [&](const ColumnaIndice& c) { return c.cid == -1 ? rowid : Identificador(c.nombre); };
  auto campo = [&](const ColumnaIndice& c, int columna) {
    Campo f;
    f.columna = columna;
    f.colacion = ColacionDe(c.colacion).value_or(Colacion::Binaria);
    f.descendente = c.descendente;
    f.real = c.cid >= 0 && size_t(c.cid) < reales.size() && reales[size_t(c.cid)];
    return f;
  };

  // The table's read: the columns every index reads, once each, in the
  // order first met. A table without rowid is read through its key (its
  // own tree), whose columns come first and whose order is checked.
  QStringList columnas;
  auto posicion = [&](const QString& e) {
    qsizetype p = columnas.indexOf(e);
    if (p < 0) {
      p = columnas.size();
      columnas << e;
    }
    return int(p);
  };
  Parte deTabla;
  deTabla.clase = ClaseParte::Lectura;
  deTabla.tabla = tabla;
  QString lecturaTabla = QStringLiteral(" NOT INDEXED");
  std::vector<const IndiceTabla*> aComparar;
  for (const IndiceTabla& indice : indices) {
    if (sinRowid && indice.origen == QLatin1String("pk")) {
      lecturaTabla = QStringLiteral(" INDEXED BY ") + Identificador(indice.nombre);
      Orden orden;
      for (const ColumnaIndice& c : indice.columnas) {
        if (!c.clave) continue;
        orden.campos.push_back(campo(c, posicion(expresion(c))));
        ++orden.claves;
      }
      orden.unico = true;
      orden.soloClaves = true;
      orden.desorden = QStringLiteral("filas fuera del orden de la clave primaria en la tabla %1").arg(tabla);
      orden.repetida = QStringLiteral("clave repetida en la tabla %1").arg(tabla);
      deTabla.orden = std::move(orden);
      continue;
    }
    aComparar.push_back(&indice);
  }
  // Through SQL an entry reads as the fields its index names, its row's key
  // taken from its last fields: a field more or less between them, and an
  // index's field of the rowid alias (read as the rowid at the end of the
  // entry, never as the field the entry stores), are never seen, though
  // SQLite's searches by that index compare what the entry stores. Each
  // index's tree is read from the file: the number of fields of every
  // entry, and its fields of the rowid alias.
  std::vector<Parte> deArboles;
  for (const IndiceTabla* indice : aComparar) {
    Parte p;
    p.clase = ClaseParte::Arbol;
    p.tabla = tabla;
    p.indice = indice->nombre;
    p.campos = indice->columnas.size();
    for (size_t i = 0; i < indice->columnas.size(); ++i) {
      if (indice->columnas[i].clave && indice->columnas[i].cid == cidAlias) p.alias.push_back(i);
    }
    const auto raiz = plan->raices.find(indice->nombre);
    if (plan->conRegistro || raiz == plan->raices.end() || raiz->second == 0) porSqlite = true;
    if (raiz != plan->raices.end()) p.raiz = raiz->second;
    deArboles.push_back(std::move(p));
  }
  std::vector<Parte> deIndices;
  for (const IndiceTabla* indice : aComparar) {
    std::vector<Campo> grupo;
    Parte p;
    p.clase = ClaseParte::Lectura;
    p.tabla = tabla;
    Orden orden;
    QStringList propias;
    for (const ColumnaIndice& c : indice->columnas) {
      const QString e = expresion(c);
      grupo.push_back(campo(c, posicion(e)));
      orden.campos.push_back(campo(c, int(propias.size())));
      if (c.clave) ++orden.claves;
      propias << e;
    }
    deTabla.grupos.push_back(std::move(grupo));
    orden.unico = indice->unico;
    orden.desorden = QStringLiteral("entradas fuera de orden en el índice %1").arg(indice->nombre);
    orden.repetida = QStringLiteral("entrada repetida en el índice único %1").arg(indice->nombre);
    p.grupos.push_back(orden.campos);
    p.orden = std::move(orden);
    p.sql = (QStringLiteral("SELECT ") + propias.join(u',') + QStringLiteral(" FROM ") + t +
             QStringLiteral(" INDEXED BY ") + Identificador(indice->nombre))
                .toUtf8();
    deIndices.push_back(std::move(p));
  }
  if (columnas.isEmpty()) return SQLITE_OK;
  deTabla.sql = (QStringLiteral("SELECT ") + columnas.join(u',') + QStringLiteral(" FROM ") + t + lecturaTabla).toUtf8();
  // Each index must be read by itself, not through its table, and the
  // table by itself, through no index.
  if (!porSqlite && !LeeSoloTabla(db, deTabla.sql)) porSqlite = true;
  for (const Parte& p : deIndices) {
    if (porSqlite) break;
    if (!LeeSoloIndice(db, p.sql)) porSqlite = true;
  }
  if (porSqlite) {
    plan->partes.push_back(DeSqlite(tabla, *plan));
    return SQLITE_OK;
  }
  const size_t parteTabla = plan->partes.size();
  plan->partes.push_back(std::move(deTabla));
  for (size_t i = 0; i < deIndices.size(); ++i) {
    plan->comparaciones.push_back({aComparar[i]->nombre, tabla, parteTabla, int(i), plan->partes.size()});
    plan->partes.push_back(std::move(deIndices[i]));
  }
  for (Parte& p : deArboles) plan->partes.push_back(std::move(p));
  return SQLITE_OK;
}

// A table without rowid stores the columns of its key first, in the key's
// order, then the others in the table's. SQLite's quick_check reads each
// NOT NULL column of such a table from a row whose header it decoded only
// up to the column it read before: where the two orders differ, a column
// stored further on reads as NULL though the row holds a value, and the
// check says "NULL value in T.C" of a sound row (integrity_check too, of a
// NOT NULL column out of the key declared before one of the key). Of such
// a table `tabla` of the file `esquema` those messages never count: its
// NOT NULL columns are read here, each from where the row stores it.
int PlanearOtroOrden(sqlite3* db, const QString& esquema, const QString& tabla, Plan* plan) {
  const QByteArray argumentos = (Literal(tabla) + QLatin1Char(',') + Literal(esquema)).toUtf8();
  QString clave;
  std::vector<int> guardadas;
  int rc = Consultar(db,
                     "SELECT l.name, x.cid FROM pragma_index_list(" + argumentos + ") AS l, pragma_index_xinfo(l.name, " +
                         Literal(esquema).toUtf8() + ") AS x WHERE l.origin = 'pk' ORDER BY x.seqno",
                     [&](sqlite3_stmt* paso) {
                       clave = Texto(paso, 0);
                       guardadas.push_back(sqlite3_column_int(paso, 1));
                     });
  if (rc != SQLITE_OK) return rc;
  if (std::adjacent_find(guardadas.begin(), guardadas.end(), std::greater_equal<int>()) == guardadas.end()) {
    return SQLITE_OK;
  }
  plan->otroOrden.insert(tabla);
  Parte nulos;
  nulos.clase = ClaseParte::Nulos;
  nulos.tabla = tabla;
  rc = Consultar(db, "SELECT name, \"notnull\" OR pk > 0 FROM pragma_table_xinfo(" + argumentos + ")",
                 [&](sqlite3_stmt* paso) {
                   const QString columna = Texto(paso, 0);
                   plan->nulosSinCausa.insert(QStringLiteral("NULL value in %1.%2").arg(tabla, columna));
                   if (sqlite3_column_int(paso, 1) != 0) nulos.columnas << columna;
                 });
  if (rc != SQLITE_OK || nulos.columnas.isEmpty()) return rc;
  QStringList leidas;
  for (const QString& columna : nulos.columnas) leidas << Identificador(columna);
  nulos.sql = (QStringLiteral("SELECT ") + leidas.join(u',') + QStringLiteral(" FROM ") + Identificador(esquema) +
               QLatin1Char('.') + Identificador(tabla) + QStringLiteral(" INDEXED BY ") + Identificador(clave))
                  .toUtf8();
  plan->partes.push_back(std::move(nulos));
  return SQLITE_OK;
}

// The check of the pages of the file `esquema` (PRAGMA quick_check), with
// the read of the NOT NULL columns of each of its tables stored in another
// order than declared after it. Of such tables, quick_check's alarms never
// count: when it stops at its first message and that is one, it runs again
// to the end.
int PlanearPaginas(sqlite3* db, const QString& esquema, Plan* plan) {
  const QByteArray pragma = "PRAGMA " + Identificador(esquema).toUtf8() + ".quick_check";
  Parte paginas;
  paginas.sql = pragma + "(1)";
  plan->partes.push_back(std::move(paginas));
  QStringList sinRowid;
  int rc = Consultar(db,
                     "SELECT name FROM pragma_table_list WHERE schema = " + Literal(esquema).toUtf8() +
                         " AND wr AND type IN ('table', 'shadow')",
                     [&](sqlite3_stmt* paso) { sinRowid << Texto(paso, 0); });
  for (const QString& tabla : sinRowid) {
    if (rc == SQLITE_OK) rc = PlanearOtroOrden(db, esquema, tabla, plan);
  }
  if (rc != SQLITE_OK || plan->otroOrden.empty()) return rc;
  Parte& inicial = plan->partes.front();
  inicial.sinCausa = &plan->nulosSinCausa;
  inicial.tope = 1;
  inicial.sinTope = pragma + "(2147483647)";
  return SQLITE_OK;
}

int Planear(sqlite3* db, Plan* plan, int* codificacion) {
  int rc = Consultar(db, "PRAGMA encoding", [&](sqlite3_stmt* paso) {
    const QString nombre = Texto(paso, 0);
    *codificacion = nombre == QLatin1String("UTF-16le")   ? SQLITE_UTF16LE
                    : nombre == QLatin1String("UTF-16be") ? SQLITE_UTF16BE
                                                          : SQLITE_UTF8;
  });
  if (rc != SQLITE_OK) return rc;
  rc = Consultar(db, "PRAGMA journal_mode", [&](sqlite3_stmt* paso) {
    plan->conRegistro = Texto(paso, 0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
  });
  if (rc != SQLITE_OK) return rc;
  std::map<QString, quint32> raicesTablas;
  rc = Consultar(db, "SELECT name, rootpage, type = 'index' FROM sqlite_schema WHERE type IN ('index', 'table')",
                 [&](sqlite3_stmt* paso) {
                   const sqlite3_int64 raiz = sqlite3_column_int64(paso, 1);
                   auto& raices = sqlite3_column_int(paso, 2) != 0 ? plan->raices : raicesTablas;
                   raices[Texto(paso, 0)] = raiz > 0 && raiz <= 0xFFFFFFFFll ? quint32(raiz) : 0;
                 });
  if (rc != SQLITE_OK) return rc;
  // Every table of the file: the check reads the file's own tables itself.
  // A table named sqlite_... is SQLite's own (the schema, the sequences, the
  // statistics the planner reads) or one a file was made to hold under such
  // a name, and a shadow table is kept by its virtual table's module (a
  // full-text table's among them): none is a table of the kind the check's
  // reads are proven on, and each goes to SQLite's own check when it has an
  // index (a table without rowid has one, its key); without one, the check
  // of the pages, which covers it, does all that integrity_check does for
  // it. A virtual table keeps its rows in its shadow tables, or outside the
  // file; SQLite's check of one asks its module, in the versions of SQLite
  // that do. A view keeps no rows.
  struct Tabla {
    QString nombre;
    bool sinRowid = false;
    QString clase;  // "propia", "virtual" or "ajena"
  };
  std::vector<Tabla> tablas;
  rc = Consultar(db,
                 "SELECT name, wr, CASE WHEN type = 'virtual' THEN 'virtual' "
                 "WHEN type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' THEN 'propia' ELSE 'ajena' END "
                 "FROM pragma_table_list WHERE schema = 'main' AND type IN ('table', 'shadow', 'virtual')",
                 [&](sqlite3_stmt* paso) {
                   tablas.push_back({Texto(paso, 0), sqlite3_column_int(paso, 1) != 0, Texto(paso, 2)});
                 });
  if (rc != SQLITE_OK) return rc;
  rc = PlanearPaginas(db, QStringLiteral("main"), plan);
  if (rc != SQLITE_OK) return rc;
  // No stored record holds a NaN: every table's rows are read from the
  // file's pages (its indexes' entries below), the largest early, beside
  // the check of the pages. Not in a file kept with a log, whose pages may
  // not be what SQLite reads.
  for (const Tabla& tabla : tablas) {
    const auto raiz = raicesTablas.find(tabla.nombre);
    if (plan->conRegistro || raiz == raicesTablas.end() || raiz->second == 0) continue;
    Parte p;
    p.clase = ClaseParte::Arbol;
    p.tabla = tabla.nombre;
    p.raiz = raiz->second;
    p.deIndice = tabla.sinRowid;
    plan->partes.push_back(std::move(p));
  }
  for (const Tabla& tabla : tablas) {
    if (tabla.clase == QLatin1String("propia")) {
      rc = PlanearTabla(db, tabla.nombre, tabla.sinRowid, plan);
      if (rc != SQLITE_OK) return rc;
      continue;
    }
    bool aSqlite = tabla.clase == QLatin1String("virtual");
    if (!aSqlite) {
      rc = Consultar(db, "SELECT 1 FROM pragma_index_list(" + Literal(tabla.nombre).toUtf8() + ")",
                     [&](sqlite3_stmt*) { aSqlite = true; });
      if (rc != SQLITE_OK) return rc;
    }
    if (aSqlite) plan->partes.push_back(DeSqlite(tabla.nombre, *plan));
  }
  // The entries of the indexes whose trees the tables' parts do not read.
  if (plan->conRegistro) return SQLITE_OK;
  std::set<quint32> leidos;
  for (const Parte& p : plan->partes) {
    if (p.clase == ClaseParte::Arbol) leidos.insert(p.raiz);
  }
  for (const auto& [indice, raiz] : plan->raices) {
    if (raiz == 0 || leidos.count(raiz)) continue;
    Parte p;
    p.clase = ClaseParte::Arbol;
    p.indice = indice;
    p.raiz = raiz;
    plan->partes.push_back(std::move(p));
  }
  return SQLITE_OK;
}

sqlite3* Abrir(const QString& ruta, const ConexionesRevision& conexiones, int* codigo, QString* detalle) {
  sqlite3* db = nullptr;
  // Each connection is used by one thread alone, so it goes without the
  // lock SQLite would otherwise take at every value read from a row.
  const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    *codigo = db ? sqlite3_extended_errcode(db) : rc;
    *detalle = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  if (conexiones.preparar && !conexiones.preparar(db, detalle)) {
    *codigo = SQLITE_ERROR;
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

// What the read of one row found about its order against the row before.
enum class Paso { Bien, Desorden, Repetida };

Paso CompararEntradas(const Orden& orden, const std::vector<ValorGuardado>& previa, const std::vector<Valor>& actual) {
  bool nula = false;
  size_t i = 0;
  for (; i < size_t(orden.claves); ++i) {
    const Campo& c = orden.campos[i];
    int r = CompararValores(previa[size_t(c.columna)].valor, actual[size_t(c.columna)], c.colacion);
    if (c.descendente) r = -r;
    if (r < 0) return Paso::Bien;
    if (r > 0) return Paso::Desorden;
    if (actual[size_t(c.columna)].tipo == SQLITE_NULL) nula = true;
  }
  if ((orden.unico && !nula) || orden.soloClaves) return Paso::Repetida;
  for (; i < orden.campos.size(); ++i) {
    const Campo& c = orden.campos[i];
    int r = CompararValores(previa[size_t(c.columna)].valor, actual[size_t(c.columna)], c.colacion);
    if (c.descendente) r = -r;
    if (r < 0) return Paso::Bien;
    if (r > 0) return Paso::Desorden;
  }
  // The same entry twice: no entry strictly after the one before.
  return Paso::Desorden;
}

// The values of a REAL column from 2^53 to 2^63: there an integer of the
// file may have been rounded on its way to the check.
bool RealDudoso(const Valor& v) {
  if (v.tipo != SQLITE_FLOAT) return false;
  const double a = std::fabs(v.real);
  return a >= 9007199254740992.0 && a <= 9223372036854775808.0;
}

// SQLite's last failure on `db` recorded as the part's.
void FallarParte(sqlite3* db, Parte& parte) {
  parte.codigo = sqlite3_extended_errcode(db);
  parte.detalle = QString::fromUtf8(sqlite3_errmsg(db));
}

// The read of `parte` prepared on `db`; null, the part failed, when it
// cannot be.
sqlite3_stmt* PrepararParte(sqlite3* db, Parte& parte) {
  sqlite3_stmt* paso = nullptr;
  if (sqlite3_prepare_v2(db, parte.sql.constData(), int(parte.sql.size()), &paso, nullptr) != SQLITE_OK) {
    FallarParte(db, parte);
  }
  return paso;
}

void CorrerLectura(sqlite3* db, Parte& parte, int codificacion, const Clave& clave) {
  sqlite3_stmt* paso = PrepararParte(db, parte);
  if (!paso) return;
  int rc = SQLITE_OK;
  const int n = sqlite3_column_count(paso);
  // What each column of the read is wanted for.
  std::vector<bool> utf8(static_cast<size_t>(n), false);
  std::vector<bool> reales(static_cast<size_t>(n), false);
  std::vector<int> ordenadas;  // the columns the order compares, kept from row to row
  auto marcar = [&](const Campo& c) {
    if (c.colacion != Colacion::Binaria && codificacion != SQLITE_UTF8) utf8[size_t(c.columna)] = true;
    if (c.real) reales[size_t(c.columna)] = true;
  };
  for (const auto& grupo : parte.grupos)
    for (const Campo& c : grupo) marcar(c);
  if (parte.orden) {
    for (const Campo& c : parte.orden->campos) {
      marcar(c);
      if (std::find(ordenadas.begin(), ordenadas.end(), c.columna) == ordenadas.end()) ordenadas.push_back(c.columna);
    }
  }

  parte.sumas.assign(parte.grupos.size(), 0);
  Lector lector(codificacion);
  std::vector<Valor> actual(static_cast<size_t>(n));
  std::vector<ValorGuardado> previa(parte.orden ? size_t(n) : 0);
  Serie serie;
  while ((rc = sqlite3_step(paso)) == SQLITE_ROW) {
    lector.Soltar();
    for (int i = 0; i < n; ++i) {
      actual[size_t(i)] = lector.Leer(paso, i, utf8[size_t(i)]);
      if (reales[size_t(i)] && RealDudoso(actual[size_t(i)])) parte.dudosa = true;
    }
    if (lector.FaltoMemoria()) {
      rc = SQLITE_NOMEM;
      break;
    }
    if (parte.dudosa) break;
    for (size_t g = 0; g < parte.grupos.size(); ++g) {
      serie.Vaciar();
      for (const Campo& c : parte.grupos[g]) Serializar(actual[size_t(c.columna)], c.colacion, serie);
      parte.sumas[g] += SipHash(clave, serie.Datos(), serie.Largo());
    }
    if (parte.orden) {
      const Paso p = parte.filas > 0 ? CompararEntradas(*parte.orden, previa, actual) : Paso::Bien;
      if (p != Paso::Bien) {
        parte.codigo = SQLITE_CORRUPT;
        parte.detalle = p == Paso::Desorden ? parte.orden->desorden : parte.orden->repetida;
        break;
      }
      for (const int i : ordenadas) previa[size_t(i)].Guardar(actual[size_t(i)]);
    }
    ++parte.filas;
  }
  lector.Soltar();
  if (parte.codigo == SQLITE_OK && !parte.dudosa && rc != SQLITE_DONE) {
    parte.codigo = rc == SQLITE_NOMEM ? SQLITE_NOMEM : sqlite3_extended_errcode(db);
    parte.detalle = QString::fromUtf8(rc == SQLITE_NOMEM ? sqlite3_errstr(rc) : sqlite3_errmsg(db));
  }
  sqlite3_finalize(paso);
}

// Runs the check `sql` to the first message it gives that is not one of
// `sinCausa` ("ok" among them), into `hallado` (left empty when none);
// `mensajes` counts every message read. SQLite's code at the end.
int PrimerMensaje(sqlite3* db, const QByteArray& sql, const std::set<QString>* sinCausa, QString* hallado,
                  int* mensajes) {
  sqlite3_stmt* paso = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &paso, nullptr);
  if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
  while ((rc = sqlite3_step(paso)) == SQLITE_ROW) {
    ++*mensajes;
    const QString texto = Texto(paso, 0);
    if (sinCausa && sinCausa->count(texto)) continue;
    *hallado = texto;
    break;
  }
  sqlite3_finalize(paso);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
}

void CorrerPragma(sqlite3* db, Parte& parte) {
  QString hallado;
  int mensajes = 0;
  parte.codigo = PrimerMensaje(db, parte.sql, parte.sinCausa, &hallado, &mensajes);
  if (parte.codigo == SQLITE_OK && hallado.isEmpty() && !parte.sinTope.isEmpty() && mensajes >= parte.tope) {
    // The statement stopped at its limit on messages without cause: what
    // lies beyond them is checked by the statement that goes to the end.
    mensajes = 0;
    parte.codigo = PrimerMensaje(db, parte.sinTope, parte.sinCausa, &hallado, &mensajes);
  }
  if (parte.codigo != SQLITE_OK) {
    parte.detalle = QString::fromUtf8(sqlite3_errmsg(db));
  } else if (!hallado.isEmpty() && hallado != QLatin1String("ok")) {
    parte.codigo = SQLITE_CORRUPT;
    parte.detalle = hallado;
  } else if (mensajes == 0) {
    parte.codigo = SQLITE_CORRUPT;
    parte.detalle = QStringLiteral("la comprobación no dio resultado");
  }
}

// Reads the NOT NULL columns of a table (`parte.columnas`) row by row: a
// NULL is a row that breaks its constraint, said in SQLite's own words.
void CorrerNulos(sqlite3* db, Parte& parte) {
  sqlite3_stmt* paso = PrepararParte(db, parte);
  if (!paso) return;
  int rc = SQLITE_OK;
  const int n = sqlite3_column_count(paso);
  while (parte.codigo == SQLITE_OK && (rc = sqlite3_step(paso)) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      if (sqlite3_column_type(paso, i) != SQLITE_NULL) continue;
      parte.codigo = SQLITE_CORRUPT;
      parte.detalle = QStringLiteral("NULL value in %1.%2").arg(parte.tabla, parte.columnas.value(i));
      break;
    }
  }
  if (parte.codigo == SQLITE_OK && rc != SQLITE_DONE) FallarParte(db, parte);
  sqlite3_finalize(paso);
}

// What an index entry was found to hold.
enum class Entrada {
  Bien,
  Campos,     // a number of fields other than its index's
  Alias,      // in a field of the rowid alias, other than the rowid that ends it
  NaN,        // a real that is no number, which SQLite never writes
  Ilegible,   // a record whose header and fields do not make up its length
};

// The longest header of a record SQLite reads; it calls a longer one damage.
constexpr quint64 kCabeceraMaxima = 98307;

// Whether the eight bytes at `p` (a real as a record keeps it, big-endian)
// are a NaN: every bit of the exponent set and a fraction other than zero,
// whatever its sign and fraction. SQLite stores NULL for a NaN and reads a
// stored one as NULL.
bool EsNaN(const unsigned char* p) {
  const quint64 bits = qFromBigEndian<quint64>(p);
  return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL && (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}

// The length of a field of serial type `tipo`; -1 for the two reserved.
int64_t LargoDeSerie(quint64 tipo) {
  static constexpr int kLargos[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
  return tipo < 12 ? kLargos[tipo] : int64_t((tipo - 12) / 2);
}

// The value of a field of serial type `tipo` (a number: 1 to 9) at `p`.
Valor ValorNumerico(quint64 tipo, const unsigned char* p) {
  Valor v;
  if (tipo == 7) {
    const quint64 bits = qFromBigEndian<quint64>(p);
    std::memcpy(&v.real, &bits, sizeof v.real);
    // SQLite reads a stored NaN as NULL.
    v.tipo = std::isnan(v.real) ? SQLITE_NULL : SQLITE_FLOAT;
    return v;
  }
  v.tipo = SQLITE_INTEGER;
  if (tipo == 8 || tipo == 9) {
    v.entero = int64_t(tipo - 8);
    return v;
  }
  const int64_t n = LargoDeSerie(tipo);
  // Big-endian two's complement: the first byte carries the sign.
  int64_t x = int8_t(p[0]);
  for (int64_t i = 1; i < n; ++i) x = int64_t(uint64_t(x) << 8) | p[i];
  v.entero = x;
  return v;
}

// What the header of a record read in place says.
enum class Cabecera {
  Leida,
  Corta,     // it goes on beyond the bytes at hand
  Ilegible,  // its fields do not make up the record's length
};

// Reads the header of the record whose first `n` bytes are at `p` and whose
// whole length is `total`: its number of fields in `numero` and, when
// `campos` is given, each one's serial type and where it begins.
Cabecera LeerCabecera(const unsigned char* p, size_t n, quint64 total, size_t* numero,
                      std::vector<std::pair<quint64, size_t>>* campos) {
  quint64 largoCabecera = 0;
  const int m = LectorPaginas::Varint(p, p + n, &largoCabecera);
  if (m == 0) return n >= size_t(LectorPaginas::kLargoVarint) || n >= total ? Cabecera::Ilegible : Cabecera::Corta;
  if (largoCabecera < quint64(m) || largoCabecera > total) return Cabecera::Ilegible;
  if (largoCabecera > n) return Cabecera::Corta;
  *numero = 0;
  if (campos) campos->clear();
  const unsigned char* q = p + m;
  const unsigned char* finCabecera = p + largoCabecera;
  quint64 desde = largoCabecera;
  while (q < finCabecera) {
    quint64 tipo = 0;
    const int k = LectorPaginas::Varint(q, finCabecera, &tipo);
    const int64_t largo = k ? LargoDeSerie(tipo) : -1;
    if (largo < 0) return Cabecera::Ilegible;
    q += k;
    if (campos) campos->emplace_back(tipo, size_t(desde));
    ++*numero;
    desde += quint64(largo);
    if (desde > total) return Cabecera::Ilegible;
  }
  return desde == total ? Cabecera::Leida : Cabecera::Ilegible;
}

// Whether the entry whose whole record is `carga`, of the fields `campos`,
// holds in each field of `alias` the rowid that ends it, as SQLite compares
// them (a real of the same value is equal). A record whose last field is no
// integer is unreadable: SQLite takes the rowid from its last bytes.
Entrada RevisarAlias(const unsigned char* inicio, const std::vector<size_t>& alias,
                     const std::vector<std::pair<quint64, size_t>>& campos) {
  const auto [tipoRowid, desdeRowid] = campos.back();
  if (tipoRowid < 1 || tipoRowid > 9 || tipoRowid == 7) return Entrada::Ilegible;
  const Valor rowid = ValorNumerico(tipoRowid, inicio + desdeRowid);
  for (const size_t i : alias) {
    if (i + 1 >= campos.size()) return Entrada::Ilegible;
    const auto [tipo, desdeCampo] = campos[i];
    if (tipo < 1 || tipo > 9) return Entrada::Alias;
    const Valor v = ValorNumerico(tipo, inicio + desdeCampo);
    if (v.tipo == SQLITE_NULL || CompararValores(v, rowid, Colacion::Binaria) != 0) return Entrada::Alias;
  }
  return Entrada::Bien;
}

// Reads the tree of `parte` (an index's, or a table's own) from the file
// `ruta` on a descriptor of its own: every entry of an index, in the
// interior pages as in the leaves, with the number of fields of its index
// and, in each field of the rowid alias, the rowid that ends it; every row
// of a table; and in each, no real that is a NaN. A record is read where
// its page keeps it, and across its overflow pages only as far as needed.
void CorrerArbol(const QString& ruta, Parte& parte) {
  const QString arbol = parte.indice.isEmpty() ? QStringLiteral("de la tabla %1").arg(parte.tabla)
                                               : QStringLiteral("del índice %1").arg(parte.indice);
  CabeceraSqlite cabecera;
  QString detalle;
  if (!AbrirCabeceraSqlite(ruta, &cabecera, &detalle)) {
    parte.codigo = SQLITE_CORRUPT;
    parte.detalle = QStringLiteral("árbol %1 ilegible: %2").arg(arbol, detalle);
    return;
  }
  LectorPaginas lector(cabecera);
  std::vector<unsigned char> carga;
  std::vector<std::pair<quint64, size_t>> campos;
  Entrada hallado = Entrada::Bien;
  size_t numero = 0;
  const bool conAlias = !parte.alias.empty();
  const bool bien = lector.Recorrer(parte.raiz, parte.deIndice, [&](const LectorPaginas::Celda& celda) {
    // The record's bytes at hand: on its page, or a copy of its first
    // `cuantos` bytes.
    const unsigned char* datos = celda.pagina->data() + celda.inicio;
    size_t disponibles = lector.EnPagina(celda);
    const auto cargar = [&](quint64 cuantos) {
      if (!lector.Carga(celda, cuantos, carga)) return false;
      datos = carga.data();
      disponibles = carga.size();
      return true;
    };
    // An entry compared in its fields of the rowid alias is read whole.
    if (conAlias && disponibles < celda.total && !cargar(celda.total)) return false;
    Cabecera leida = LeerCabecera(datos, disponibles, celda.total, &numero, &campos);
    if (leida == Cabecera::Corta) {
      // A header that goes on in an overflow page.
      if (!cargar(std::min(celda.total, kCabeceraMaxima))) return false;
      leida = LeerCabecera(datos, disponibles, celda.total, &numero, &campos);
    }
    if (leida != Cabecera::Leida) {
      hallado = Entrada::Ilegible;
    } else if (parte.campos != 0 && numero != parte.campos) {
      hallado = Entrada::Campos;
    } else {
      hallado = conAlias ? RevisarAlias(datos, parte.alias, campos) : Entrada::Bien;
    }
    if (hallado == Entrada::Bien) {
      quint64 hasta = 0;
      for (const auto& [tipo, desde] : campos) {
        if (tipo == 7) hasta = desde + 8;
      }
      if (hasta > disponibles && !cargar(hasta)) return false;
      for (const auto& [tipo, desde] : campos) {
        if (tipo == 7 && EsNaN(datos + desde)) hallado = Entrada::NaN;
      }
    }
    if (hallado == Entrada::Ilegible) {
      return lector.Fallar(QStringLiteral("%1 ilegible en la página %2")
                               .arg(parte.indice.isEmpty() ? QStringLiteral("fila") : QStringLiteral("entrada"))
                               .arg(celda.numero));
    }
    return hallado == Entrada::Bien;
  });
  ::close(cabecera.descriptor);
  if (bien) return;
  parte.codigo = SQLITE_CORRUPT;
  switch (hallado) {
    case Entrada::Campos:
      parte.detalle = QStringLiteral("entrada del índice %1 con %2 campos en lugar de %3")
                          .arg(parte.indice)
                          .arg(numero)
                          .arg(parte.campos);
      break;
    case Entrada::Alias:
      parte.detalle = QStringLiteral("entrada del índice %1 con la clave de otra fila").arg(parte.indice);
      break;
    case Entrada::NaN:
      parte.detalle = parte.indice.isEmpty() ? QStringLiteral("fila de la tabla %1 con un real NaN").arg(parte.tabla)
                                             : QStringLiteral("entrada del índice %1 con un real NaN").arg(parte.indice);
      break;
    default:
      parte.detalle = QStringLiteral("árbol %1 ilegible: %2").arg(arbol, lector.Falla());
      break;
  }
}

// Runs `partes` on connections of their own, one part at a time each, in
// their order; the first fault ends them all. What failed to open the file,
// if anything.
ResultadoRevision Correr(const QString& ruta, const ConexionesRevision& conexiones, std::vector<Parte>& partes,
                         int codificacion, const Clave& clave) {
  std::atomic<size_t> siguiente = 0;
  std::atomic<bool> hallado = false;
  std::atomic<int> activos = 0;
  const int hilos = std::min<int>(HilosRevision(), int(partes.size()));
  std::vector<std::thread> trabajadores;
  std::vector<ResultadoRevision> aperturas(static_cast<size_t>(hilos));
  for (int h = 0; h < hilos; ++h) {
    ++activos;
    trabajadores.emplace_back([&, h] {
      sqlite3* db = Abrir(ruta, conexiones, &aperturas[size_t(h)].codigo, &aperturas[size_t(h)].detalle);
      while (db && !hallado) {
        const size_t i = siguiente++;
        if (i >= partes.size()) break;
        switch (partes[i].clase) {
          case ClaseParte::Lectura:
            CorrerLectura(db, partes[i], codificacion, clave);
            break;
          case ClaseParte::Arbol:
            CorrerArbol(ruta, partes[i]);
            break;
          case ClaseParte::Pragma:
            CorrerPragma(db, partes[i]);
            break;
          case ClaseParte::Nulos:
            CorrerNulos(db, partes[i]);
            break;
        }
        if (partes[i].codigo != SQLITE_OK) hallado = true;
      }
      if (!db) hallado = true;
      sqlite3_close_v2(db);
      --activos;
    });
  }
  // The interface is told that the check goes on while it runs.
  while (activos > 0) {
    AvisarAvance();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& t : trabajadores) t.join();
  for (const ResultadoRevision& apertura : aperturas) {
    if (apertura.codigo != SQLITE_OK) return apertura;
  }
  ResultadoRevision resultado;
  for (const Parte& parte : partes) {
    if (parte.codigo != SQLITE_OK) {
      resultado.codigo = parte.codigo;
      resultado.detalle = parte.detalle;
      return resultado;
    }
  }
  return resultado;
}

}  // namespace

ResultadoRevision RevisarPaginas(sqlite3* db, const QString& esquema) {
  ResultadoRevision resultado;
  Plan plan;
  resultado.codigo = PlanearPaginas(db, esquema, &plan);
  if (resultado.codigo != SQLITE_OK) {
    resultado.detalle = QString::fromUtf8(sqlite3_errmsg(db));
    return resultado;
  }
  for (Parte& parte : plan.partes) {
    if (parte.clase == ClaseParte::Pragma) {
      CorrerPragma(db, parte);
    } else {
      CorrerNulos(db, parte);
    }
    if (parte.codigo != SQLITE_OK) return {parte.codigo, parte.detalle};
  }
  return resultado;
}

int HilosRevision() {
  const unsigned procesadores = std::thread::hardware_concurrency();
  return int(std::clamp(procesadores, 1u, 4u));
}

ResultadoRevision RevisarArchivoCompleto(const QString& ruta, const ConexionesRevision& conexiones) {
  ResultadoRevision resultado;
  Plan plan;
  int codificacion = SQLITE_UTF8;
  {
    sqlite3* db = Abrir(ruta, conexiones, &resultado.codigo, &resultado.detalle);
    if (!db) return resultado;
    resultado.codigo = Planear(db, &plan, &codificacion);
    if (resultado.codigo != SQLITE_OK) resultado.detalle = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    if (resultado.codigo != SQLITE_OK) return resultado;
  }
  Clave clave;
  clave.k0 = QRandomGenerator::system()->generate64();
  clave.k1 = QRandomGenerator::system()->generate64();
  // The longest part first (the check of the pages), then the tables'
  // reads in the plan's order.
  resultado = Correr(ruta, conexiones, plan.partes, codificacion, clave);
  if (!resultado.Sana()) return resultado;
  // A table of which a read met a value it cannot be sure of goes to
  // SQLite's own check.
  std::set<QString> aSqlite;
  for (const Parte& parte : plan.partes) {
    if (parte.dudosa) aSqlite.insert(parte.tabla);
  }
  for (const Comparacion& c : plan.comparaciones) {
    if (aSqlite.count(c.tabla)) continue;
    const Parte& tabla = plan.partes[c.parteTabla];
    const Parte& indice = plan.partes[c.parteIndice];
    if (indice.filas != tabla.filas) {
      resultado.codigo = SQLITE_CORRUPT;
      resultado.detalle = QStringLiteral("el índice %1 tiene %2 entradas y su tabla %3, %4 filas")
                              .arg(c.indice)
                              .arg(indice.filas)
                              .arg(c.tabla)
                              .arg(tabla.filas);
      return resultado;
    }
    if (indice.sumas.size() != 1 || tabla.sumas.size() <= size_t(c.grupo) ||
        indice.sumas[0] != tabla.sumas[size_t(c.grupo)]) {
      resultado.codigo = SQLITE_CORRUPT;
      resultado.detalle = QStringLiteral("índice %1 no concuerda con su tabla %2").arg(c.indice, c.tabla);
      return resultado;
    }
  }
  if (aSqlite.empty()) return resultado;
  std::vector<Parte> deSqlite;
  for (const QString& tabla : aSqlite) deSqlite.push_back(DeSqlite(tabla, plan));
  return Correr(ruta, conexiones, deSqlite, codificacion, clave);
}
