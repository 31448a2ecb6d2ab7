// The whole check of a database file (RevisionCompleta.h), which guards every
// copy the program keeps and every file from outside: it must find what
// PRAGMA integrity_check finds, on files SQLite's quick check passes (an
// index entry pointing at another row, an index that lost a row or holds
// one too many, a UNIQUE index with two equal entries, an index on an
// expression out of step with its table, an index of a table kept without
// rowid, entries out of their order in an index or in the key of a table
// without rowid, sums made to agree under a fixed hash, texts of a UTF-16
// file that differ only before their conversion to UTF-8, an index entry
// that keeps another row's id in its field of the rowid alias, on a leaf,
// an interior page or an overflow page, an index entry with a field more
// before its rowid, the second copy of a column an index holds twice, the
// index of a table named sqlite_... and the tables of a full-text table),
// the constraints a row breaks, and a page that does not read; and it must
// pass what integrity_check passes, files of odd layouts among them. It
// finds more than integrity_check where SQLite never writes what a file
// holds (a real that is a NaN, an index entry with bytes after its fields),
// and passes a sound table of which SQLite's quick_check gives an alarm.
// integrity_check itself judges every fixture. Through the program: the
// gate refuses such a backup, and the exit copy keeps the good restore copy.

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <functional>
#include <sqlite3.h>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivoAjeno.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/RevisionCompleta.h"
#include "datos/Sql.h"

namespace {

constexpr int kFilas = 400;

// Datos: rows of dates, unique codes and texts over several pages, with an
// index on two columns and a UNIQUE one; Nombres: an index on an
// expression; Sumas: a table kept without rowid with an index of its own.
void CrearArchivo(const QString& ruta) {
  apoyo::EjecutarEnArchivo(
      ruta, QStringList{
                "CREATE TABLE Datos (Id INTEGER PRIMARY KEY, Fecha TEXT, Codigo TEXT, Texto TEXT)",
                "INSERT INTO Datos (Fecha, Codigo, Texto) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM c WHERE i < " + QString::number(kFilas) +
                    ") SELECT printf('2024-%02d-%02d', i % 12 + 1, i % 28 + 1), printf('C%05d', i), "
                    "printf('texto %0100d', i) FROM c",
                "CREATE INDEX IxFecha ON Datos (Fecha, Codigo)",
                "CREATE UNIQUE INDEX IxCodigo ON Datos (Codigo)",
                "CREATE TABLE Nombres (Id INTEGER PRIMARY KEY, Nombre TEXT)",
                "INSERT INTO Nombres SELECT Id, Texto FROM Datos",
                "CREATE INDEX IxMayus ON Nombres (upper(Nombre))",
                "CREATE TABLE Sumas (Clave INTEGER NOT NULL, Mes TEXT NOT NULL, Valor INTEGER, "
                "PRIMARY KEY (Clave, Mes)) WITHOUT ROWID",
                "INSERT INTO Sumas SELECT Id, substr(Fecha, 1, 7), Id * 3 FROM Datos",
                "CREATE INDEX IxSumasValor ON Sumas (Valor)",
            });
}

// The schema of a table or index rewritten as a program that does not check
// its rows leaves it.
void CambiarEsquema(const QString& ruta, const QString& nombre, const QString& de, const QString& a) {
  apoyo::EjecutarEnArchivo(
      ruta, QStringList{"PRAGMA writable_schema = ON",
                        QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') WHERE name = '%3'")
                            .arg(de, a, nombre)});
}


// ---- Sums made to agree ---------------------------------------------------------------------------
//
// A check that sums a fixed, unkeyed hash of each entry can be fooled by a
// file made for it. The hash here is such a one (FNV-1a of a value's bytes,
// the finaliser of MurmurHash3, chained over the entry's values); being
// invertible, it yields the rowid that gives an entry any weight wanted.

uint64_t Finalizar(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

// The inverse of an odd number modulo 2^64 (Newton's steps).
uint64_t InversoImpar(uint64_t a) {
  uint64_t x = a;
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}

uint64_t FinalizarInverso(uint64_t k) {
  k ^= k >> 33;
  k *= InversoImpar(0xc4ceb9fe1a85ec53ULL);
  k ^= k >> 33;
  k *= InversoImpar(0xff51afd7ed558ccdULL);
  k ^= k >> 33;
  return k;
}

constexpr uint64_t kInicioFijo = 0x9e3779b97f4a7c15ULL;
constexpr uint64_t kPasoFijo = 0x632be59bd9b4e019ULL;
constexpr uint64_t kClaseEnteroFija = 0x6e756d0000000002ULL;

uint64_t HashFijoTexto(const QByteArray& texto) {
  uint64_t h = 0xcbf29ce484222325ULL ^ 0x7465787400000004ULL;
  for (const char c : texto) {
    h ^= quint8(c);
    h *= 0x100000001b3ULL;
  }
  return Finalizar(h ^ uint64_t(texto.size()));
}

uint64_t HashFijoEntero(int64_t i) { return Finalizar(uint64_t(i) ^ kClaseEnteroFija); }

// The chain over the texts of an entry, before its rowid.
uint64_t CadenaFija(const QList<QByteArray>& textos) {
  uint64_t h = kInicioFijo;
  for (const QByteArray& t : textos) h = Finalizar(h ^ HashFijoTexto(t)) + kPasoFijo;
  return h;
}

uint64_t PesoFijo(const QList<QByteArray>& textos, int64_t rowid) {
  return Finalizar(Finalizar(CadenaFija(textos) ^ HashFijoEntero(rowid)) + kPasoFijo);
}

// The rowid that gives the entry of `textos` the weight `peso`.
int64_t RowidDePeso(const QList<QByteArray>& textos, uint64_t peso) {
  const uint64_t hashRowid = FinalizarInverso(FinalizarInverso(peso) - kPasoFijo) ^ CadenaFija(textos);
  return int64_t(FinalizarInverso(hashRowid) ^ kClaseEnteroFija);
}

// ---- Files built for the comparison with integrity_check --------------------------------------------

// A value of each kind SQLite orders (NULL, integers to both ends of their
// range, reals beyond 2^53 and 2^63, texts differing in case, in trailing
// spaces and after a NUL, blobs), each in several rows.
const QString kValoresMezclados = QStringLiteral(
    "WITH v(x) AS (VALUES (NULL), (0), (-0.0), (1), (1.5), (-7), (9007199254740993), (9007199254740992.0), "
    "(9223372036854775807), (-9223372036854775808), (9.21e18), (9210000000000000000), (1e300), (-1e300), "
    "(9223372036854775808.0), ('abc'), ('ABC'), ('abc '), ('abc  '), ('Abd'), ('ab'), (''), (' '), "
    "(char(97, 0, 98)), (char(97, 0, 99)), (char(65, 0, 99)), ('ñandú'), ('ÑANDÚ'), ('😀'), (x''), (x'00'), "
    "(x'0001'), (x'ff')), "
    "r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 12) "
    "INSERT INTO Mezcla (v, w) SELECT x, i FROM v, r");

// The table of mixed values and the index of `definicion` on it.
QStringList Mezcla(const QString& definicion) {
  return {"CREATE TABLE Mezcla (Id INTEGER PRIMARY KEY, v, w INTEGER)", kValoresMezclados,
          "CREATE INDEX IxMezcla ON Mezcla " + definicion};
}

// Lotes: a small table whose rows fit in one page, as does its index; a
// new entry finds room there.
QStringList Lotes() {
  return {"CREATE TABLE Lotes (Id INTEGER PRIMARY KEY, Numero TEXT, Vence TEXT)",
          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40) "
          "INSERT INTO Lotes SELECT i, printf('L%04d', i), '2027-01-31' FROM c",
          "CREATE INDEX IxLotesNumero ON Lotes (Numero, Vence)"};
}

// Codigos: 400 rows of codes of one length, with rowids of one length (so
// that any two cells of its index are of one length), indexed over several
// pages; Meses: a table kept without rowid, of rows of one length.
QStringList Codigos() {
  return {"CREATE TABLE Codigos (Id INTEGER PRIMARY KEY, Codigo TEXT)",
          "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1399) "
          "INSERT INTO Codigos SELECT i, printf('C%05d', (i * 7919) % 100000) FROM c",
          "CREATE INDEX IxCodigo ON Codigos (Codigo)",
          "CREATE TABLE Meses (SelId INTEGER NOT NULL, Mes TEXT NOT NULL, Valor INTEGER, "
          "PRIMARY KEY (SelId, Mes)) WITHOUT ROWID",
          "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1399) "
          "INSERT INTO Meses SELECT i, '2025-03', i + 1000 FROM c",
          "CREATE INDEX IxMesesValor ON Meses (Valor)"};
}

// Claves: 4,000 rows of ids of one length (two bytes), indexed by a unique
// code and the id (the rowid alias) over leaves under an interior page;
// Largos: keys of 1,507 bytes ending in "fin", indexed with the id, whose
// entries go on in an overflow page that holds the id and the rowid.
QStringList ConAlias() {
  return {"CREATE TABLE Claves (Id INTEGER PRIMARY KEY, Codigo TEXT)",
          "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 4999) "
          "INSERT INTO Claves SELECT i, printf('K%05d', i) FROM c",
          "CREATE INDEX IxClaves ON Claves (Codigo, Id)",
          "CREATE TABLE Largos (Id INTEGER PRIMARY KEY, t TEXT)",
          "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1029) "
          "INSERT INTO Largos SELECT i, i || hex(zeroblob(750)) || 'fin' FROM c",
          "CREATE INDEX IxLargos ON Largos (t, Id)"};
}

// The header of an entry of IxClaves: its length, a text of six bytes and
// two integers of two bytes.
const QByteArray kCabeceraClaves("\x04\x19\x02\x02", 4);

// The pages of the tree `arbol` of `ruta` of the kind `tipo` ("leaf",
// "internal", "overflow"; all of them when null), as SQLite's page
// statistics give them.
QList<int> PaginasDeTipo(const QString& ruta, const QString& arbol, const char* tipo) {
  QList<int> paginas;
  sqlite3* db = nullptr;
  sqlite3_stmt* q = nullptr;
  const QByteArray nombre = arbol.toUtf8();
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND (?2 IS NULL OR pagetype = ?2) ORDER BY path", -1, &q,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(q, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(q, 2, tipo, -1, SQLITE_STATIC);
    while (sqlite3_step(q) == SQLITE_ROW) paginas << sqlite3_column_int(q, 0);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  return paginas;
}

// One entry of the index `arbol` rewritten in place by `cambio`, on the
// first of its pages of kind `tipo` that holds one: the entry is found by
// `marca`, then `salto` bytes, then the field of the rowid alias and the
// rowid that ends the entry, two equal integers of `ancho` bytes.
// `cambio` is given the page, where `marca` begins and where the field
// does.
bool CambiarEntrada(const QString& ruta, const QString& arbol, const char* tipo, const QByteArray& marca, int salto,
                    int ancho, const std::function<void(QByteArray&, qsizetype, qsizetype)>& cambio) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadWrite)) return false;
  for (const int p : PaginasDeTipo(ruta, arbol, tipo)) {
    if (!f.seek(qint64(p - 1) * 4096)) return false;
    QByteArray pagina = f.read(4096);
    for (qsizetype i = pagina.indexOf(marca); i >= 0; i = pagina.indexOf(marca, i + 1)) {
      const qsizetype campo = i + marca.size() + salto;
      if (campo + 2 * ancho > pagina.size() || pagina.mid(campo, ancho) != pagina.mid(campo + ancho, ancho)) continue;
      cambio(pagina, i, campo);
      return f.seek(qint64(p - 1) * 4096) && f.write(pagina) == pagina.size();
    }
  }
  return false;
}

// The field of the rowid alias (two bytes) of one entry changed to the id
// next to it, the same length, the rowid that ends the entry as it was.
bool CambiarAlias(const QString& ruta, const QString& arbol, const char* tipo, const QByteArray& marca, int salto) {
  return CambiarEntrada(ruta, arbol, tipo, marca, salto, 2,
                        [](QByteArray& pagina, qsizetype, qsizetype campo) { pagina[campo + 1] ^= 1; });
}

// Enormes: ids from 2^50 (eight bytes each), indexed by a code of four
// bytes and the id.
QStringList Enormes() {
  return {"CREATE TABLE Enormes (Id INTEGER PRIMARY KEY, c TEXT)",
          "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300) "
          "INSERT INTO Enormes SELECT 1125899906842624 + i, printf('E%03d', i) FROM r",
          "CREATE INDEX IxEnormes ON Enormes (c, Id)"};
}

// An entry of IxEnormes whose field of the rowid alias holds a real of the
// same value as the rowid (serial type 7 in place of 6, eight bytes
// both), which SQLite compares equal.
bool AliasComoReal(const QString& ruta) {
  const QByteArray cabecera("\x04\x15\x06\x06", 4);
  return CambiarEntrada(ruta, "IxEnormes", "leaf", cabecera, 4, 8, [](QByteArray& pagina, qsizetype marca, qsizetype campo) {
    const double valor = double(qFromBigEndian<qint64>(pagina.constData() + campo));
    quint64 bits = 0;
    std::memcpy(&bits, &valor, sizeof bits);
    pagina[marca + 2] = 7;
    qToBigEndian(bits, pagina.data() + campo);
  });
}

// The leaf pages of the tree `arbol` of `ruta` (its pages of cells with no
// child).
QList<int> Hojas(const QString& ruta, const QString& arbol) {
  QList<int> hojas;
  const QList<int> paginas = apoyo::PaginasDeTabla(ruta, arbol);
  for (int p : paginas) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(qint64(p - 1) * 4096)) continue;
    const char tipo = f.read(1).at(0);
    if (tipo == 10 || tipo == 13) hojas << p;
  }
  return hojas;
}

// One of the first cells of a leaf page of `arbol` exchanged with one of its
// last of the same length.
bool IntercambiarExtremos(const QString& ruta, const QString& arbol) {
  const QList<int> hojas = Hojas(ruta, arbol);
  if (hojas.isEmpty()) return false;
  const int n = apoyo::CeldasDePagina(ruta, hojas.first());
  for (int i = 0; i < 3; ++i) {
    for (int j = n - 1; j > n / 2; --j) {
      if (apoyo::IntercambiarCeldas(ruta, hojas.first(), i, hojas.first(), j)) return true;
    }
  }
  return false;
}

// The record `carga` (a header under 128 bytes) with a field more, NULL,
// before its field `campo`: the fields after it keep their bytes.
QByteArray ConCampoNulo(const QByteArray& carga, int campo) {
  const int cabecera = quint8(carga[0]);
  int i = 1;
  for (int k = 0; k < campo && i < cabecera; ++k) {
    while (quint8(carga[i]) & 0x80) ++i;
    ++i;
  }
  QByteArray nueva = carga;
  nueva.insert(i, '\0');
  nueva[0] = char(cabecera + 1);
  return nueva;
}

// One entry of the index `arbol`, on the first of its pages of kind `tipo`
// with room for it, rewritten by `cambio`.
bool CambiarUnaEntrada(const QString& ruta, const QString& arbol, const char* tipo,
                       const std::function<QByteArray(const QByteArray&)>& cambio) {
  for (const int p : PaginasDeTipo(ruta, arbol, tipo)) {
    for (int c = 0; c < apoyo::CeldasDePagina(ruta, p); ++c) {
      if (apoyo::CambiarCarga(ruta, p, c, cambio)) return true;
    }
  }
  return false;
}

// One entry of the index `arbol` given a NULL field more before its field
// `campo`.
bool CampoDeMas(const QString& ruta, const QString& arbol, const char* tipo, int campo) {
  return CambiarUnaEntrada(ruta, arbol, tipo, [&](const QByteArray& carga) { return ConCampoNulo(carga, campo); });
}

// Claves: a table kept without rowid, keyed by codes of five bytes under
// BINARY, with an index of its key under NOCASE, which holds the key
// twice (the second copy under the key's own collation); Filas: the same
// codes in a table with rowid, indexed under NOCASE and again under
// BINARY.
QStringList ClaveEnDosColaciones() {
  return {"CREATE TABLE Claves (Clave TEXT PRIMARY KEY, Valor INTEGER) WITHOUT ROWID",
          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
          "INSERT INTO Claves SELECT printf('k%04d', i), i FROM c",
          "CREATE INDEX IxClavesMayus ON Claves (Clave COLLATE NOCASE)",
          "CREATE TABLE Filas (Id INTEGER PRIMARY KEY, Clave TEXT)",
          "INSERT INTO Filas SELECT Valor + 1000, Clave FROM Claves",
          "CREATE INDEX IxFilasMayus ON Filas (Clave COLLATE NOCASE, Clave)"};
}

// The second copy of the key (five bytes after the first) in one entry of
// `arbol`, found by the header `cabecera`, written in capitals: the entry
// stays in its place under NOCASE, and through SQL it reads as its row.
bool SegundaCopiaEnMayusculas(const QString& ruta, const QString& arbol, const QByteArray& cabecera) {
  return CambiarEntrada(ruta, arbol, "leaf", cabecera, 0, 5,
                        [](QByteArray& pagina, qsizetype, qsizetype campo) { pagina[campo + 5] = 'K'; });
}

// A table of the file renamed in its schema to `nombre` with its indexes,
// as a file made to hold a table under a name SQLite keeps for itself.
void RenombrarEnEsquema(const QString& ruta, const QString& tabla, const QString& nombre) {
  apoyo::EjecutarEnArchivo(
      ruta, QStringList{"PRAGMA writable_schema = ON",
                        QStringLiteral("UPDATE sqlite_master SET name = '%2', sql = replace(sql, 'TABLE %1 ', "
                                       "'TABLE %2 ') WHERE name = '%1'")
                            .arg(tabla, nombre),
                        QStringLiteral("UPDATE sqlite_master SET tbl_name = '%2', sql = replace(sql, ' ON %1 ', "
                                       "' ON %2 ') WHERE tbl_name = '%1'")
                            .arg(tabla, nombre)});
}

// Why a case of a full-text table cannot be built here, if it cannot: the
// module it names ("fts5", "fts4") missing from this build of SQLite.
QString FaltaModulo(const QString& caso) {
  for (const char* modulo : {"fts5", "fts4"}) {
    if (!caso.contains(QLatin1String(modulo))) continue;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const QByteArray sql = QByteArray("CREATE VIRTUAL TABLE t USING ") + modulo + "(x)";
    const bool hay = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!hay) return QStringLiteral("esta compilación de SQLite no tiene el módulo %1").arg(QLatin1String(modulo));
  }
  return QString();
}

// Textos: a full-text table of `modulo` of 600 rows, each of two words of
// its own, written in five transactions; fts5's pages of terms kept small,
// so that its table of them (kept without rowid) holds some two hundred
// rows; fts4's five segments in its table of segments, which has an index
// of its key.
QStringList TextoCompleto(const QString& modulo) {
  QStringList sentencias{QStringLiteral("CREATE VIRTUAL TABLE Textos USING %1(t)").arg(modulo)};
  if (modulo == QLatin1String("fts5")) sentencias << "INSERT INTO Textos (Textos, rank) VALUES ('pgsz', 64)";
  for (int i = 0; i < 5; ++i) {
    sentencias << QStringLiteral(
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 120) "
                      "INSERT INTO Textos (t) SELECT printf('w%1%03d x%1%03d', i, (i * 7) % 120) FROM c")
                      .arg(i);
  }
  return sentencias;
}

// ---- Records SQLite never writes --------------------------------------------------------------------

// The real the cases of a NaN begin from: its eight bytes, as a record keeps
// them, are found nowhere else in the files built. Below every other real
// of the files, its entry comes first in its index, where a NULL would.
constexpr double kMarcaReal = -1234.5678;

// Reales: 300 rows of a short text and two reals, r indexed, u in no
// index; row 77 holds kMarcaReal in `columna`, and with `largo` a text of
// 5,000 bytes before it, which leaves its reals in an overflow page.
// SinRowid: a table kept without rowid, keyed by Id, whose real r of row 77
// holds kMarcaReal.
QStringList Reales(const QString& columna, bool largo) {
  return {"CREATE TABLE Reales (Id INTEGER PRIMARY KEY, t TEXT, r REAL, u REAL)",
          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
          "INSERT INTO Reales SELECT i, printf('t%d', i), i * 1.5, i * 2.5 FROM c",
          QStringLiteral("UPDATE Reales SET %1 = %2%3 WHERE Id = 77")
              .arg(columna, QString::number(kMarcaReal, 'g', 17), largo ? ", t = hex(zeroblob(2500))" : ""),
          "CREATE INDEX IxRealesR ON Reales (r)",
          "CREATE TABLE SinRowid (Id INTEGER PRIMARY KEY, r REAL) WITHOUT ROWID",
          QStringLiteral("INSERT INTO SinRowid SELECT Id, CASE Id WHEN 77 THEN %1 ELSE r END FROM Reales")
              .arg(kMarcaReal, 0, 'g', 17)};
}

// Every copy of kMarcaReal on the pages of the trees `arboles` of `ruta`
// (all of the file when none is named) written over with the eight bytes
// `bits`, as a program that writes records by hand leaves a NaN; how many
// copies there were.
int CambiarMarca(const QString& ruta, const QStringList& arboles, quint64 bits) {
  QByteArray marca(8, '\0');
  qToBigEndian(std::bit_cast<quint64>(kMarcaReal), marca.data());
  QByteArray nuevo(8, '\0');
  qToBigEndian(bits, nuevo.data());
  QByteArray datos = apoyo::LeerArchivo(ruta);
  QList<int> paginas;
  for (const QString& arbol : arboles) paginas += PaginasDeTipo(ruta, arbol, nullptr);
  if (arboles.isEmpty()) {
    for (int p = 1; p <= datos.size() / 4096; ++p) paginas << p;
  }
  int copias = 0;
  for (const int p : paginas) {
    const qsizetype desde = qsizetype(p - 1) * 4096;
    for (qsizetype i = datos.indexOf(marca, desde); i >= 0 && i + 8 <= desde + 4096; i = datos.indexOf(marca, i + 8)) {
      datos.replace(i, 8, nuevo);
      ++copias;
    }
  }
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size() ? copias : -1;
}

// ---- quick_check's alarm on a table kept without rowid -------------------------------------------------

// Extra: a table kept without rowid whose key lists its columns in another
// order than the table (it stores b before a), of 300 rows; with
// `antesDeLaClave`, a column out of the key declared before it (made NOT
// NULL afterwards), and an index under another collation than its key's,
// which SQLite's own check reads.
QStringList ClaveFueraDeOrden(bool antesDeLaClave) {
  if (antesDeLaClave) {
    return {"CREATE TABLE Extra (a TEXT, b TEXT, PRIMARY KEY (b)) WITHOUT ROWID",
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
            "INSERT INTO Extra SELECT printf('a%03d', i), printf('b%03d', i) FROM c",
            "CREATE INDEX IxExtra ON Extra (b COLLATE NOCASE)"};
  }
  return {"CREATE TABLE Extra (a TEXT, b TEXT, PRIMARY KEY (b, a)) WITHOUT ROWID",
          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
          "INSERT INTO Extra SELECT printf('a%03d', i), printf('b%03d', i) FROM c"};
}

// The record `carga` (a header under 128 bytes, its last field a text) with
// that field NULL.
QByteArray UltimoCampoNulo(const QByteArray& carga) {
  const int cabecera = quint8(carga[0]);
  const int largo = (quint8(carga[cabecera - 1]) - 13) / 2;
  QByteArray nueva = carga.left(carga.size() - largo);
  nueva[cabecera - 1] = 0;
  return nueva;
}

// The live database with ledger rows of ids of one length over twelve
// months and fifty supplies (the monthly sums over several pages), and
// forty lots.
void LlenarBaseViva() {
  EjecutarSql(
      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg) "
      "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1599) "
      "SELECT i, 1, 1000 + i % 50, 1, 0, 1, printf('2025-%02d-01', i % 12 + 1), 100, 0, 0, 0 FROM c");
  EjecutarSql(
      "INSERT INTO TblLotes (LotId, LotNro, LotVto) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
      "WHERE i < 40) SELECT i, printf('L%04d', i), '2027-01-31' FROM c");
}

// The live database copied into a new file of the same layout and rows, in
// UTF-16 (little-endian): its tables, their rows, then the rest of its
// schema.
void CopiarEnUtf16(const QString& ruta) {
  sqlite3* viva = nullptr;
  sqlite3* nueva = nullptr;
  QCOMPARE(sqlite3_open_v2(QFile::encodeName(RutaBaseLocal()).constData(), &viva, SQLITE_OPEN_READONLY, nullptr),
           SQLITE_OK);
  QCOMPARE(sqlite3_open(QFile::encodeName(ruta).constData(), &nueva), SQLITE_OK);
  auto ejecutar = [&](const QByteArray& sql) {
    QVERIFY2(sqlite3_exec(nueva, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(nueva));
  };
  ejecutar("PRAGMA encoding = 'UTF-16le'");
  ejecutar("BEGIN");
  sqlite3_stmt* esquema = nullptr;
  QCOMPARE(sqlite3_prepare_v2(viva,
                              "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                              "'sqlite%' ORDER BY type <> 'table', type <> 'index'",
                              -1, &esquema, nullptr),
           SQLITE_OK);
  while (sqlite3_step(esquema) == SQLITE_ROW) {
    const QByteArray tipo = reinterpret_cast<const char*>(sqlite3_column_text(esquema, 0));
    const QByteArray nombre = reinterpret_cast<const char*>(sqlite3_column_text(esquema, 1));
    ejecutar(reinterpret_cast<const char*>(sqlite3_column_text(esquema, 2)));
    if (tipo != "table") continue;
    sqlite3_stmt* filas = nullptr;
    sqlite3_stmt* alta = nullptr;
    QCOMPARE(sqlite3_prepare_v2(viva, "SELECT * FROM \"" + nombre + "\"", -1, &filas, nullptr), SQLITE_OK);
    const int n = sqlite3_column_count(filas);
    QByteArray marcas = "?";
    for (int i = 1; i < n; ++i) marcas += ",?";
    QCOMPARE(sqlite3_prepare_v2(nueva, "INSERT INTO \"" + nombre + "\" VALUES (" + marcas + ")", -1, &alta, nullptr),
             SQLITE_OK);
    while (sqlite3_step(filas) == SQLITE_ROW) {
      for (int i = 0; i < n; ++i) sqlite3_bind_value(alta, i + 1, sqlite3_column_value(filas, i));
      QCOMPARE(sqlite3_step(alta), SQLITE_DONE);
      sqlite3_reset(alta);
    }
    sqlite3_finalize(alta);
    sqlite3_finalize(filas);
  }
  sqlite3_finalize(esquema);
  ejecutar("COMMIT");
  sqlite3_close(nueva);
  sqlite3_close(viva);
}

// The file of one case of the comparison with integrity_check.
void CrearCaso(const QString& ruta, const QString& caso) {
  auto crear = [&](const QStringList& sentencias, const char* codificacion = "UTF-8") {
    apoyo::EjecutarEnArchivo(ruta, QStringList{QStringLiteral("PRAGMA encoding = '%1'").arg(codificacion)} + sentencias);
  };
  if (caso == "celdas de una página") {
    crear(Codigos());
    QVERIFY(IntercambiarExtremos(ruta, "IxCodigo"));
  } else if (caso == "entradas entre páginas") {
    crear(Codigos());
    const QList<int> hojas = Hojas(ruta, "IxCodigo");
    QVERIFY(hojas.size() >= 2);
    QVERIFY(apoyo::IntercambiarCeldas(ruta, hojas.first(), 3, hojas.last(), 3));
  } else if (caso == "clave sin rowid") {
    crear(Codigos());
    QVERIFY(IntercambiarExtremos(ruta, "Meses"));
  } else if (caso == "entrada fantasma") {
    crear(Lotes());
    QVERIFY(apoyo::ReemplazarArbol(ruta, "Lotes", "DELETE FROM Lotes WHERE Id = 20"));
  } else if (caso == "entrada fantasma sin peso") {
    crear(Lotes());
    const int64_t rowid = RowidDePeso({"L9999", "2027-01-31"}, 0);
    QVERIFY(apoyo::ReemplazarArbol(
        ruta, "IxLotesNumero", QStringLiteral("INSERT INTO Lotes VALUES (%1, 'L9999', '2027-01-31')").arg(rowid)));
  } else if (caso == "entrada movida y compensada") {
    // The entry of row 5 moved to another number; the entry of row 6 given
    // the rowid that leaves the sum as it was.
    crear(Lotes());
    const uint64_t falta = PesoFijo({"L0005", "2027-01-31"}, 5) + PesoFijo({"L0006", "2027-01-31"}, 6) -
                           PesoFijo({"L9005", "2027-01-31"}, 5);
    const int64_t rowid = RowidDePeso({"L0006", "2027-01-31"}, falta);
    QVERIFY(apoyo::ReemplazarArbol(ruta, "IxLotesNumero",
                                   QStringLiteral("UPDATE Lotes SET Numero = 'L9005' WHERE Id = 5; "
                                                  "UPDATE Lotes SET Id = %1 WHERE Id = 6")
                                       .arg(rowid)));
  } else if (caso == "sustitutos distintos") {
    // Two texts of one UTF-8 form (U+10041): a high and a low surrogate,
    // each before an "A", in the row and in its entry.
    crear(Lotes() << "UPDATE Lotes SET Numero = CAST(x'00D84100' AS TEXT) WHERE Id = 7", "UTF-16le");
    QVERIFY(apoyo::ReemplazarArbol(ruta, "IxLotesNumero",
                                   "UPDATE Lotes SET Numero = CAST(x'00DC4100' AS TEXT) WHERE Id = 7"));
  } else if (caso == "alias del rowid") {
    crear(ConAlias());
    QVERIFY(!PaginasDeTipo(ruta, "IxClaves", "internal").isEmpty());
    QVERIFY(!PaginasDeTipo(ruta, "IxLargos", "overflow").isEmpty());
  } else if (caso == "alias en una hoja") {
    crear(ConAlias());
    QVERIFY(CambiarAlias(ruta, "IxClaves", "leaf", kCabeceraClaves, 6));
  } else if (caso == "alias en una página interior") {
    crear(ConAlias());
    QVERIFY(CambiarAlias(ruta, "IxClaves", "internal", kCabeceraClaves, 6));
  } else if (caso == "alias en el desborde") {
    crear(ConAlias());
    QVERIFY(CambiarAlias(ruta, "IxLargos", "overflow", "fin", 0));
  } else if (caso == "alias guardado como real") {
    crear(Enormes());
    QVERIFY(AliasComoReal(ruta));
  } else if (caso == "campo de más en una hoja" || caso == "campo de más en una página interior") {
    // The entry keeps its code and its rowid, a NULL between them.
    crear(Codigos());
    QVERIFY(CampoDeMas(ruta, "IxCodigo", caso.endsWith("hoja") ? "leaf" : "internal", 1));
  } else if (caso == "sin rowid, índice con parte de la clave") {
    crear(Codigos() << "CREATE INDEX IxMesesMes ON Meses (Mes, Valor)");
  } else if (caso.startsWith("clave sin rowid en otra colación")) {
    crear(ClaveEnDosColaciones());
    if (!caso.endsWith("sana")) QVERIFY(SegundaCopiaEnMayusculas(ruta, "IxClavesMayus", QByteArray("\x03\x17\x17", 3)));
  } else if (caso == "columna dos veces en un índice") {
    crear(ClaveEnDosColaciones());
    QVERIFY(SegundaCopiaEnMayusculas(ruta, "IxFilasMayus", QByteArray("\x04\x17\x17\x02", 4)));
  } else if (caso.startsWith("tabla sqlite_")) {
    crear(Lotes());
    if (!caso.endsWith("sana"))
      QVERIFY(apoyo::DesacordarArbol(ruta, "IxLotesNumero", "UPDATE Lotes SET Numero = 'L9005' WHERE Id = 5"));
    RenombrarEnEsquema(ruta, "Lotes", "sqlite_lotes");
  } else if (caso.startsWith("texto completo fts5")) {
    // Terms of the table of terms out of their key's order.
    crear(TextoCompleto("fts5"));
    if (!caso.endsWith("sano")) QVERIFY(IntercambiarExtremos(ruta, "Textos_idx"));
  } else if (caso.startsWith("texto completo fts4")) {
    // A segment renumbered in the index of its key only.
    crear(TextoCompleto("fts4"));
    if (!caso.endsWith("sano")) {
      QVERIFY(apoyo::DesacordarArbol(ruta, "sqlite_autoindex_Textos_segdir_1",
                                     "UPDATE Textos_segdir SET idx = 9 WHERE idx = 2"));
    }
  } else if (caso == "DESC") {
    crear(Mezcla("(v DESC, w)"));
  } else if (caso == "NOCASE") {
    crear(Mezcla("(v COLLATE NOCASE, w DESC)"));
  } else if (caso == "RTRIM") {
    crear(Mezcla("(v COLLATE RTRIM DESC)"));
  } else if (caso == "tipos mezclados, único") {
    crear(Mezcla("(v, w)") << "CREATE TABLE Unicos (Id INTEGER PRIMARY KEY, u COLLATE NOCASE UNIQUE)"
                           << "INSERT INTO Unicos (u) VALUES (NULL), (NULL), (NULL), ('a'), ('B'), ('c'), ('c '), "
                              "(1), (1.5), (x'00'), (char(97, 0, 98)), (-0.0), ('ab')");
  } else if (caso == "NOCASE con otra caja en el índice") {
    crear(Mezcla("(v COLLATE NOCASE)"));
    QVERIFY(apoyo::ReemplazarArbol(ruta, "IxMezcla", "UPDATE Mezcla SET v = 'ABC' WHERE v = 'abc' AND w = 3"));
  } else if (caso == "columnas generadas") {
    crear({"CREATE TABLE Gen (Id INTEGER PRIMARY KEY, a INTEGER, b TEXT, "
           "c AS (a * 2) VIRTUAL, d AS (upper(b)) STORED)",
           "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
           "INSERT INTO Gen (a, b) SELECT i % 17, printf('b%d', i % 23) FROM c",
           "CREATE INDEX IxGenC ON Gen (c)", "CREATE INDEX IxGenD ON Gen (d, c)"});
  } else if (caso == "setenta índices") {
    QStringList sentencias{"CREATE TABLE Muchos (Id INTEGER PRIMARY KEY, a, b, c, d, e)",
                           "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) "
                           "INSERT INTO Muchos (a, b, c, d, e) SELECT i % 7, printf('t%d', i % 11), i * 1.5, "
                           "CASE WHEN i % 3 = 0 THEN NULL ELSE i END, randomblob(4) FROM c"};
    const QStringList columnas{"a", "b", "c", "d", "e"};
    for (int i = 0; i < 70; ++i) {
      sentencias << QStringLiteral("CREATE INDEX IxMuchos%1 ON Muchos (%2%3, %4)")
                        .arg(i)
                        .arg(columnas[i % 5], i % 2 ? " DESC" : "", columnas[(i / 5) % 5]);
    }
    crear(sentencias);
  } else if (caso == "claves largas") {
    crear({"CREATE TABLE Largas (Id INTEGER PRIMARY KEY, t TEXT, b BLOB)",
           "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 60) "
           "INSERT INTO Largas (t, b) SELECT printf('%d', i % 9) || hex(zeroblob(1500 + i * 50)), "
           "zeroblob(6000) || randomblob(i % 5) FROM c",
           "CREATE INDEX IxLargasT ON Largas (t)", "CREATE UNIQUE INDEX IxLargasB ON Largas (b, t)",
           "CREATE TABLE LargasSinRowid (t TEXT PRIMARY KEY, n INTEGER) WITHOUT ROWID",
           "INSERT INTO LargasSinRowid SELECT t || Id, Id FROM Largas"});
  } else if (caso == "reales enormes") {
    crear({"CREATE TABLE Reales (Id INTEGER PRIMARY KEY, r REAL, v)",
           "INSERT INTO Reales (r, v) VALUES (1e300, 1e300), (-1e300, -1e300), (9.21e18, 9.21e18), "
           "(9223372036854775808.0, 9223372036854775808.0), (9007199254740993.0, 9007199254740993), "
           "(-9223372036854775808.0, -9223372036854775808), (0.1, 0.1), (-0.0, 0)",
           "CREATE INDEX IxRealesR ON Reales (r)", "CREATE INDEX IxRealesV ON Reales (v)"});
  } else if (caso == "entero y real de un valor") {
    crear({"CREATE TABLE Reales (Id INTEGER PRIMARY KEY, v)", "INSERT INTO Reales (v) VALUES (1), (9.21e18), (2)",
           "CREATE INDEX IxRealesV ON Reales (v)"});
    QVERIFY(apoyo::ReemplazarArbol(ruta, "IxRealesV", "UPDATE Reales SET v = 9210000000000000000 WHERE Id = 2"));
  } else if (caso == "UTF-16le" || caso == "UTF-16be") {
    crear(Mezcla("(v COLLATE NOCASE, w)") +
              QStringList{"CREATE INDEX IxMezclaRtrim ON Mezcla (v COLLATE RTRIM DESC)",
                          "CREATE INDEX IxMezclaBinario ON Mezcla (v, w)",
                          "INSERT INTO Mezcla (v, w) SELECT CAST(column1 AS TEXT), 1 FROM (VALUES (x'00D84100'), "
                          "(x'00DC4100'), (x'41000000'), (x'3DD800DE'), (x'00D8'), (x'20002000'))"},
          caso == "UTF-16le" ? "UTF-16le" : "UTF-16be");
  } else {
    QFAIL(qPrintable("caso desconocido: " + caso));
  }
}

}  // namespace

class PruebaRevisionCompleta : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void encuentraLoQueIntegrityCheck_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("hallazgo");  // part of what the check says; empty for a whole file
    QTest::addColumn<bool>("pasaQuickCheck");
    QTest::newRow("sana") << "sana" << QString() << true;
    QTest::newRow("entrada de otra fila") << "otra fila" << "índice IxFecha no concuerda con su tabla Datos" << true;
    QTest::newRow("fila que perdió su entrada")
        << "sin entrada" << "índice IxFecha no concuerda con su tabla Datos" << true;
    QTest::newRow("índice único con dos iguales") << "repetida" << "entrada repetida en el índice único IxCodigo"
                                                   << true;
    QTest::newRow("índice sobre una expresión") << "expresion" << "IxMayus" << true;
    QTest::newRow("tabla sin rowid") << "sin rowid" << "índice IxSumasValor no concuerda con su tabla Sumas" << true;
    QTest::newRow("restricción CHECK") << "check" << "CHECK constraint failed in Datos" << false;
    QTest::newRow("restricción NOT NULL") << "not null" << "NULL value in Datos.Texto" << false;
    QTest::newRow("página ilegible") << "pagina" << QString() << false;
  }
  void encuentraLoQueIntegrityCheck() {
    QFETCH(QString, caso);
    QFETCH(QString, hallazgo);
    QFETCH(bool, pasaQuickCheck);
    const QString ruta = entorno_.Ruta("archivo.db");
    CrearArchivo(ruta);
    if (caso == "otra fila") {
      // Two rows' dates exchanged in the index only: each entry names the
      // other row.
      QVERIFY(apoyo::DesacordarArbol(ruta, "IxFecha",
                                     "UPDATE Datos SET Fecha = CASE Id WHEN 10 THEN (SELECT Fecha FROM Datos WHERE "
                                     "Id = 11) ELSE (SELECT Fecha FROM Datos WHERE Id = 10) END WHERE Id IN (10, 11)"));
    }
    if (caso == "sin entrada") {
      // A row's date changed in the table only: the index keeps the old one.
      QVERIFY(apoyo::DesacordarArbol(ruta, "Datos", "UPDATE Datos SET Fecha = '2030-01-01' WHERE Id = 200"));
    }
    if (caso == "repetida") {
      // Two rows of the same code, both in the index, then the index made
      // UNIQUE by its definition.
      apoyo::EjecutarEnArchivo(ruta, QStringList{"DROP INDEX IxCodigo", "UPDATE Datos SET Codigo = 'C00001' WHERE Id = 2",
                                                 "CREATE INDEX IxCodigo ON Datos (Codigo)"});
      CambiarEsquema(ruta, "IxCodigo", "CREATE INDEX", "CREATE UNIQUE INDEX");
    }
    if (caso == "expresion") CambiarEsquema(ruta, "IxMayus", "upper(Nombre)", "lower(Nombre)");
    if (caso == "sin rowid") QVERIFY(apoyo::DesacordarArbol(ruta, "IxSumasValor", "UPDATE Sumas SET Valor = 9 WHERE Clave = 5"));
    if (caso == "check") CambiarEsquema(ruta, "Datos", "Texto TEXT", "Texto TEXT CHECK (length(Texto) < 10)");
    if (caso == "not null") {
      apoyo::EjecutarEnArchivo(ruta, QStringList{"UPDATE Datos SET Texto = NULL WHERE Id = 7"});
      CambiarEsquema(ruta, "Datos", "Texto TEXT", "Texto TEXT NOT NULL");
    }
    if (caso == "pagina") {
      const QList<int> paginas = apoyo::PaginasDeTabla(ruta, "Datos");
      QVERIFY(paginas.size() > 3);
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.seek(qint64(paginas.at(2) - 1) * 4096 + 8));
      QVERIFY(f.write(QByteArray(4000, char(0xA5))) == 4000);
    }
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA quick_check") == "ok", pasaQuickCheck);
    const bool integra = apoyo::PragmaEscritura(ruta, "PRAGMA integrity_check") == "ok";
    const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
    QCOMPARE(revision.Sana(), integra);
    QCOMPARE(revision.Sana(), caso == "sana");
    if (!revision.Sana()) QCOMPARE(revision.codigo & 0xFF, SQLITE_CORRUPT);
    if (!hallazgo.isEmpty()) QVERIFY2(revision.detalle.contains(hallazgo), qPrintable(revision.detalle));
  }

  // Files built with the faults that SQLite's quick check passes (entries
  // out of order, an entry too many, sums made to agree under a fixed
  // hash, texts of a UTF-16 file that differ only before their conversion
  // to UTF-8), and sound files of odd layouts: the whole check and
  // integrity_check give the same verdict on each.
  void concuerdaConIntegrityCheck_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("sana");
    for (const char* caso : {"celdas de una página", "entradas entre páginas", "clave sin rowid", "entrada fantasma",
                             "entrada fantasma sin peso", "entrada movida y compensada", "sustitutos distintos",
                             "alias en una hoja", "alias en una página interior", "alias en el desborde",
                             "campo de más en una hoja", "campo de más en una página interior",
                             "clave sin rowid en otra colación", "columna dos veces en un índice", "tabla sqlite_",
                             "texto completo fts5", "texto completo fts4"}) {
      QTest::newRow(caso) << caso << false;
    }
    for (const char* caso : {"alias del rowid", "alias guardado como real", "DESC", "NOCASE", "RTRIM", "tipos mezclados, único", "NOCASE con otra caja en el índice",
                             "columnas generadas", "setenta índices", "claves largas", "reales enormes",
                             "entero y real de un valor", "UTF-16le", "UTF-16be",
                             "sin rowid, índice con parte de la clave", "clave sin rowid en otra colación, sana",
                             "tabla sqlite_, sana", "texto completo fts5, sano", "texto completo fts4, sano"}) {
      QTest::newRow(caso) << caso << true;
    }
  }
  void concuerdaConIntegrityCheck() {
    QFETCH(QString, caso);
    QFETCH(bool, sana);
    const QString ruta = entorno_.Ruta("caso.db");
    const QString falta = FaltaModulo(caso);
    if (!falta.isEmpty()) QSKIP(qPrintable(falta));
    CrearCaso(ruta, caso);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA quick_check"), QString("ok"));
    const QString integrity = apoyo::PragmaEscritura(ruta, "PRAGMA integrity_check");
    QVERIFY2((integrity == "ok") == sana, qPrintable(integrity));
    const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
    QVERIFY2(revision.Sana() == sana, qPrintable(revision.detalle));
    if (!sana) QCOMPARE(revision.codigo & 0xFF, SQLITE_CORRUPT);
  }

  // Each fault is found where it lies, in the check's words: the order of
  // entries, an entry too many, an entry keeping another row's id in its
  // field of the rowid alias.
  void dondeEstaElDesorden_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("hallazgo");
    QTest::newRow("índice") << "celdas de una página" << "entradas fuera de orden en el índice IxCodigo";
    QTest::newRow("tabla sin rowid") << "clave sin rowid"
                                     << "filas fuera del orden de la clave primaria en la tabla Meses";
    QTest::newRow("entrada de más") << "entrada fantasma" << "el índice IxLotesNumero tiene 40 entradas y su tabla "
                                                            "Lotes, 39 filas";
    QTest::newRow("alias del rowid") << "alias en una página interior"
                                     << "entrada del índice IxClaves con la clave de otra fila";
    QTest::newRow("alias del rowid desbordado") << "alias en el desborde"
                                                << "entrada del índice IxLargos con la clave de otra fila";
    QTest::newRow("campo de más en una hoja") << "campo de más en una hoja"
                                              << "entrada del índice IxCodigo con 3 campos en lugar de 2";
    QTest::newRow("campo de más en una página interior")
        << "campo de más en una página interior" << "entrada del índice IxCodigo con 3 campos en lugar de 2";
  }
  void dondeEstaElDesorden() {
    QFETCH(QString, caso);
    QFETCH(QString, hallazgo);
    const QString ruta = entorno_.Ruta("caso.db");
    CrearCaso(ruta, caso);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(RevisarArchivoCompleto(ruta).detalle, hallazgo);
  }

  // Records SQLite never writes are damage, whether integrity_check sees
  // them or not: a real that is a NaN (SQLite stores NULL for one and reads
  // a stored one as NULL, so that a NaN in a row and in its index entry
  // read alike through SQL) in a row, in an index entry or in both, on its
  // page or in an overflow page, in a table kept with rowid or without,
  // whatever its sign and fraction (integrity_check passes some: a NaN in
  // a column no index holds, or in an entry whose row holds a number); and
  // an index entry with bytes after its fields (its rowid again, so that
  // through SQL it still reads as its row), which integrity_check passes.
  // An infinity is a real SQLite writes.
  void registrosQueSqliteNoEscribe_data() {
    QTest::addColumn<QString>("columna");      // where row 77 holds the mark ("ninguna": its index only);
                                               // none: bytes after an entry's fields
    QTest::addColumn<bool>("largo");           // a long text before the mark
    QTest::addColumn<QStringList>("arboles");  // the trees whose copy of the mark is written over
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("integrityLoVe");
    QTest::addColumn<QString>("hallazgo");     // part of what the check says; empty for a whole file
    const QString enFila = "fila de la tabla Reales con un real NaN";
    const quint64 nan = 0x7FF8000000000000ULL;
    const QStringList ambos{"Reales", "IxRealesR"};
    const QStringList fila{"Reales"};
    QTest::newRow("NaN en la fila y en su entrada") << "r" << false << ambos << nan << true << enFila;
    QTest::newRow("NaN en la fila") << "r" << false << fila << nan << true << enFila;
    QTest::newRow("NaN en la entrada") << "r" << false << QStringList{"IxRealesR"} << nan << false
                                       << "entrada del índice IxRealesR con un real NaN";
    // The row's real NULL, its entry's a NaN: both read as NULL.
    QTest::newRow("NaN en la entrada de una fila sin valor")
        << "ninguna" << false << QStringList{"IxRealesR"} << nan << true
        << "entrada del índice IxRealesR con un real NaN";
    QTest::newRow("NaN señalizador") << "r" << false << ambos << quint64(0x7FF0000000000001ULL) << true << enFila;
    QTest::newRow("NaN negativo") << "r" << false << ambos << quint64(0xFFF8000000000000ULL) << true << enFila;
    QTest::newRow("NaN de todos los bits") << "r" << false << ambos << quint64(0xFFFFFFFFFFFFFFFFULL) << true << enFila;
    QTest::newRow("NaN en una columna sin índice") << "u" << false << fila << nan << false << enFila;
    QTest::newRow("NaN en el desborde de la fila") << "u" << true << fila << nan << false << enFila;
    QTest::newRow("NaN en una tabla sin rowid") << "u" << false << QStringList{"SinRowid"} << nan << false
                                                << "fila de la tabla SinRowid con un real NaN";
    QTest::newRow("infinito negativo") << "r" << false << ambos << quint64(0xFFF0000000000000ULL) << false
                                       << QString();
    QTest::newRow("bytes tras los campos de una entrada")
        << QString() << false << QStringList() << quint64(0) << false
        << "árbol del índice IxCodigo ilegible: entrada ilegible en la página";
  }
  void registrosQueSqliteNoEscribe() {
    QFETCH(QString, columna);
    QFETCH(bool, largo);
    QFETCH(QStringList, arboles);
    QFETCH(quint64, bits);
    QFETCH(bool, integrityLoVe);
    QFETCH(QString, hallazgo);
    const QString ruta = entorno_.Ruta("caso.db");
    if (columna.isEmpty()) {
      apoyo::EjecutarEnArchivo(ruta, Codigos());
      QVERIFY(CambiarUnaEntrada(ruta, "IxCodigo", "leaf", [](const QByteArray& carga) { return carga + carga.right(2); }));
    } else {
      apoyo::EjecutarEnArchivo(ruta, Reales(columna == "ninguna" ? "r" : columna, largo));
      if (columna == "ninguna") QVERIFY(apoyo::ReemplazarArbol(ruta, "Reales", "UPDATE Reales SET r = NULL WHERE Id = 77"));
      QCOMPARE(CambiarMarca(ruta, arboles, bits), int(arboles.size()));
    }
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA quick_check"), QString("ok"));
    const QString integrity = apoyo::PragmaEscritura(ruta, "PRAGMA integrity_check");
    QVERIFY2((integrity != "ok") == integrityLoVe, qPrintable(integrity));
    const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
    QVERIFY2(revision.Sana() == hallazgo.isEmpty(), qPrintable(revision.detalle));
    if (revision.Sana()) return;
    QCOMPARE(revision.codigo & 0xFF, SQLITE_CORRUPT);
    QVERIFY2(revision.detalle.contains(hallazgo), qPrintable(revision.detalle));
  }

  // A table kept without rowid whose key lists its columns in another order
  // than the table, in a backup: SQLite's quick_check says "NULL value in
  // Extra.a" of its sound rows first (integrity_check too, of a NOT NULL
  // column out of the key declared before the key, and integrity_check of
  // that table alone gives a hundred of them and stops). The whole check,
  // the gate and the check of a live database's opening pass the sound
  // table, and still find a NULL in its key, one in another table that
  // quick_check tells only after those alarms, and a row missing from an
  // index that only a check going past them finds.
  void claveSinRowidFueraDeOrden_data() {
    QTest::addColumn<bool>("antesDeLaClave");
    QTest::addColumn<QString>("dano");       // none, "clave", "otra tabla" or "índice"
    QTest::addColumn<QString>("integrity");  // the first row of integrity_check
    QTest::addColumn<QString>("hallazgo");   // what the whole check says; empty for a whole file
    QTest::addColumn<QString>("rechazo");    // what the gate says; empty when it passes the file
    const QString restricciones =
        "El archivo respaldo.tlv no es válido: la tabla %1 tiene filas que no cumplen sus restricciones.";
    QTest::newRow("sana") << false << QString() << "ok" << QString() << QString();
    QTest::newRow("sana, columna NOT NULL antes de la clave")
        << true << QString() << "NULL value in Extra.a" << QString() << QString();
    QTest::newRow("NULL en la clave") << false << "clave" << "NULL value in Extra.a" << "NULL value in Extra.a"
                                      << restricciones.arg("Extra");
    QTest::newRow("NULL en otra tabla, tras las falsas alarmas")
        << false << "otra tabla" << "NULL value in Resto.b" << "NULL value in Resto.b" << restricciones.arg("Resto");
    QTest::newRow("fila sin su entrada, tras cien falsas alarmas")
        << true << "índice" << "NULL value in Extra.a" << "row 300 missing from index IxExtra"
        << "El archivo respaldo.tlv está dañado: está incompleto o sus páginas e índices no concuerdan.";
  }
  void claveSinRowidFueraDeOrden() {
    QFETCH(bool, antesDeLaClave);
    QFETCH(QString, dano);
    QFETCH(QString, integrity);
    QFETCH(QString, hallazgo);
    QFETCH(QString, rechazo);
    QVERIFY(AbrirBaseLocal());
    LiberarConexion();
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    apoyo::EjecutarEnArchivo(ruta, ClaveFueraDeOrden(antesDeLaClave));
    if (dano == "clave") {
      // The first row's a, which the row stores last, made NULL: the row
      // keeps its place (b comes first in the key).
      const QList<int> hojas = Hojas(ruta, "Extra");
      QVERIFY(!hojas.isEmpty());
      QVERIFY(apoyo::CambiarCarga(ruta, hojas.first(), 0, UltimoCampoNulo));
    }
    if (dano == "otra tabla") {
      apoyo::EjecutarEnArchivo(ruta, {"CREATE TABLE Resto (a TEXT, b TEXT)", "INSERT INTO Resto VALUES ('x', NULL)"});
      CambiarEsquema(ruta, "Resto", "b TEXT", "b TEXT NOT NULL");
    }
    // The last row's key changed in the table only, where it keeps its
    // place: its entry in IxExtra still holds the old one.
    if (dano == "índice") QVERIFY(apoyo::DesacordarArbol(ruta, "Extra", "UPDATE Extra SET b = 'b999' WHERE b = 'b300'"));
    if (antesDeLaClave) CambiarEsquema(ruta, "Extra", "a TEXT", "a TEXT NOT NULL");
    // quick_check stops at the alarm unless told to go on.
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA quick_check(1)"), QString("NULL value in Extra.a"));
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA integrity_check"), integrity);
    const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
    QCOMPARE(revision.detalle, hallazgo);
    QCOMPARE(revision.Sana(), hallazgo.isEmpty());
    int version = 0;
    RechazoArchivo rechazado;
    QVERIFY2(AbrirRespaldoAjeno(ruta, &version, &rechazado) == rechazo.isEmpty(),
             qPrintable(rechazado.texto + " / " + rechazado.detalle));
    QCOMPARE(rechazado.texto, rechazo);
    LiberarConexion();
    // The opening of a live database (and the restore, before it puts the
    // file in place) checks every page and every constraint alike.
    QString detalle;
    const bool restriccion = hallazgo.startsWith("NULL value in");
    QVERIFY2((ProbarArchivoBase(ruta, &detalle, true) == EstadoArchivoBase::Sano) == !restriccion,
             qPrintable(detalle));
    if (restriccion) QCOMPARE(detalle, hallazgo);
  }

  // Through the routines the program calls. The gate of files from
  // outside refuses as damaged a backup whose ledger index has two cells
  // exchanged, one with a lot-number entry too many (made to weigh nothing
  // under a fixed hash), and one in UTF-16 whose lot-number entry differs
  // from its row only in an invalid surrogate, and one whose ledger index
  // by kind keeps in an entry another movement's MovId (the rowid alias)
  // before the entry's own rowid; the same backup in UTF-16, whole, passes.
  void elRespaldoDanadoNoPasaLaPuerta_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("celdas de IxMovimientoFecha") << "celdas";
    QTest::newRow("entrada de más en IxLotesNumero") << "fantasma";
    QTest::newRow("UTF-16 entero") << "utf16 sano";
    QTest::newRow("UTF-16 con sustitutos distintos") << "utf16";
    QTest::newRow("MovId de otra fila en IxMovimientoTipo") << "alias";
    QTest::newRow("campo de más en IxMovimientoFecha") << "campo";
  }
  void elRespaldoDanadoNoPasaLaPuerta() {
    QFETCH(QString, caso);
    QVERIFY(AbrirBaseLocal());
    LlenarBaseViva();
    LiberarConexion();
    const QString ruta = entorno_.Ruta("respaldo.tlv");
    if (caso.startsWith("utf16")) {
      CopiarEnUtf16(ruta);
      if (QTest::currentTestFailed()) return;
      apoyo::EjecutarEnArchivo(ruta, {"UPDATE TblLotes SET LotNro = CAST(x'00D84100' AS TEXT) WHERE LotId = 7"});
    } else {
      QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    }
    if (caso == "celdas") QVERIFY(IntercambiarExtremos(ruta, "IxMovimientoFecha"));
    if (caso == "fantasma") {
      const int64_t rowid = RowidDePeso({"L9999", "2027-01-31"}, 0);
      QVERIFY(apoyo::ReemplazarArbol(
          ruta, "IxLotesNumero",
          QStringLiteral("INSERT INTO TblLotes (LotId, LotNro, LotVto) VALUES (%1, 'L9999', '2027-01-31')").arg(rowid)));
    }
    if (caso == "alias") {
      // An entry of IxMovimientoTipo: its header (the kind 1, two ids of
      // two bytes), then the MovId and the rowid.
      QVERIFY(CambiarAlias(ruta, "IxMovimientoTipo", "leaf", QByteArray("\x04\x09\x02\x02", 4), 0));
    }
    // An entry of the ledger's index by date with a NULL between its kind
    // and its rowid.
    if (caso == "campo") QVERIFY(CampoDeMas(ruta, "IxMovimientoFecha", "leaf", 2));
    if (caso == "utf16") {
      QVERIFY(apoyo::ReemplazarArbol(ruta, "IxLotesNumero",
                                     "UPDATE TblLotes SET LotNro = CAST(x'00DC4100' AS TEXT) WHERE LotId = 7"));
    }
    const bool sano = caso == "utf16 sano";
    QCOMPARE(apoyo::PragmaEscritura(ruta, "PRAGMA integrity_check") == "ok", sano);
    int version = 0;
    RechazoArchivo rechazo;
    QVERIFY2(AbrirRespaldoAjeno(ruta, &version, &rechazo) == sano, qPrintable(rechazo.texto + " / " + rechazo.detalle));
    if (!sano) {
      QCOMPARE(rechazo.motivo, MotivoRechazo::Danado);
      QCOMPARE(rechazo.texto,
               QString("El archivo respaldo.tlv está dañado: está incompleto o sus páginas e índices no concuerdan."));
    }
    if (caso == "alias") {
      QVERIFY2(rechazo.detalle.contains("entrada del índice IxMovimientoTipo con la clave de otra fila"),
               qPrintable(rechazo.detalle));
    }
    if (caso == "campo") {
      QVERIFY2(rechazo.detalle.contains("entrada del índice IxMovimientoFecha con 4 campos en lugar de 3"),
               qPrintable(rechazo.detalle));
    }
    LiberarConexion();
  }

  // The exit copy of a live database damaged in place after a clean exit
  // (its time of change kept), two cells of the ledger's index by date
  // exchanged, two rows of the monthly sums out of their key's order, or a
  // ledger row's entry quantity made a NaN in the row and in each index
  // that holds it: the live file is found damaged and the restore copy
  // keeps its good bytes.
  void laCopiaDeSalidaGuardaLaBuena_data() {
    QTest::addColumn<QString>("arbol");
    QTest::newRow("IxMovimientoFecha") << "IxMovimientoFecha";
    QTest::newRow("TblKardexMes") << "TblKardexMes";
    QTest::newRow("NaN en TblMovimiento y sus índices") << QString();
  }
  void laCopiaDeSalidaGuardaLaBuena() {
    QFETCH(QString, arbol);
    QVERIFY(AbrirBaseLocal());
    LlenarBaseViva();
    if (arbol.isEmpty()) {
      EjecutarSql(QStringLiteral("UPDATE TblMovimiento SET MovEnt = %1 WHERE MovId = 1100").arg(kMarcaReal, 0, 'g', 17));
    }
    LiberarConexion();
    const QString viva = RutaBaseLocal();
    apoyo::EnvejecerArchivo(viva);
    QString motivo;
    QVERIFY2(RespaldarBaseViva(&motivo), qPrintable(motivo));
    const QByteArray buena = apoyo::LeerArchivo(RutaBaseRespaldo());
    const QDateTime hora = QFileInfo(viva).lastModified();
    if (arbol.isEmpty()) {
      QVERIFY(CambiarMarca(viva, {}, 0x7FF8000000000000ULL) > 1);
    } else {
      QVERIFY(IntercambiarExtremos(viva, arbol));
    }
    {
      QFile f(viva);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
    QVERIFY(apoyo::PragmaEscritura(viva, "PRAGMA integrity_check") != "ok");
    bool vivaDanada = false;
    QVERIFY(!RespaldarBaseViva(&motivo, &vivaDanada));
    QVERIFY(vivaDanada);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseRespaldo()), buena);
    // The good copy goes back live, as the restore then offered does.
    QVERIFY(QFile::remove(viva) && QFile::copy(RutaBaseRespaldo(), viva));
  }

  // The program's own layout, as the exit copy meets it: whole, and with
  // one entry of the ledger's index by date pointing at another movement.
  void laBaseDelSistema() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg) "
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
        "SELECT i, 1, 1, 1, 0, 1, printf('2025-%02d-01', i % 12 + 1), i, 0, 0, 0 FROM c");
    LiberarConexion();
    const QString ruta = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), ruta));
    QVERIFY2(RevisarArchivoCompleto(ruta).Sana(), qPrintable(RevisarArchivoCompleto(ruta).detalle));
    QVERIFY(apoyo::DesacordarArbol(ruta, "IxMovimientoFecha",
                                   "UPDATE TblMovimiento SET MovFch = CASE MovId WHEN 20 THEN '2025-10-01' "
                                   "ELSE '2025-09-01' END WHERE MovId IN (20, 21)"));
    const ResultadoRevision revision = RevisarArchivoCompleto(ruta);
    QVERIFY(!revision.Sana());
    QVERIFY2(revision.detalle.contains("IxMovimientoFecha"), qPrintable(revision.detalle));
  }
};

REGISTRAR_PRUEBA(PruebaRevisionCompleta);
#include "tst_revision_completa.moc"
