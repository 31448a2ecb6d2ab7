/*
 * Damages or reshapes SQLite database files byte by byte for tests. Every byte-level helper reads
 * the whole file with Leer, takes the page size from its header with TamanoPagina, finds page n at
 * offset (n−1)·size, and writes the whole buffer back with Escribir. PaginasDeTabla asks SQLite
 * itself, through dbstat, which pages a tree holds; DanarPagina and ReemplazarArbol work from that
 * list. UbicarCelda and CabeceraPagina parse b-tree page headers and varints, so cells can be
 * swapped or rewritten in place. DejarCambiosPendientes copies a scratch copy of the file while a
 * change on it is still open.
 */
#include "apoyo/PaginasSqlite.h"

#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

namespace apoyo {

namespace {

// Bytes 16–17 of the header hold the page size, big-endian: 0x10 0x00 gives 4096, and the value 1
// stands for 65536. Fewer than 100 bytes gives 0, which every caller treats as failure.
int TamanoPagina(const QByteArray& datos) {
  if (datos.size() < 100) return 0;
  const int t = (quint8(datos[16]) << 8) | quint8(datos[17]);
  return t == 1 ? 65536 : t;
}

QByteArray Leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

bool Ejecutar(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The pages of both files from `de` copied over `a` (each file whole).
bool CopiarArchivos(const QStringList& de, const QStringList& a) {
  for (int i = 0; i < de.size(); ++i) {
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(a[i]);
    if (!QFile::copy(de[i], a[i])) return false;
  }
  return true;
}

}  // namespace

QList<int> PaginasDeTabla(const QString& ruta, const QString& tabla) {
  QList<int> paginas;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    const QByteArray nombre = tabla.toUtf8();
    // ?1 is bound once and used three times. The root comes first, then the leaf and interior
    // pages ordered by path, so parents come before their children. Overflow pages are left out.
    // Without dbstat the prepare fails and the list stays empty.
    if (sqlite3_prepare_v2(db,
                           "SELECT rootpage FROM sqlite_master WHERE name = ?1 "
                           "UNION ALL SELECT * FROM (SELECT pageno FROM dbstat WHERE name = ?1 "
                           "AND pageno <> (SELECT rootpage FROM sqlite_master WHERE name = ?1) "
                           "AND pagetype IN ('leaf', 'internal') ORDER BY path)",
                           -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
      while (sqlite3_step(q) == SQLITE_ROW) paginas << sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
  }
  // The handle is closed even when the open failed.
  sqlite3_close(db);
  return paginas;
}

bool DanarPagina(const QString& ruta, const QString& arbol, int lugar) {
  const QList<int> paginas = PaginasDeTabla(ruta, arbol);
  const int t = TamanoPagina(Leer(ruta).left(100));
  // Page 1 is refused because it holds the file header. For any other page the offset is (p−1)·t:
  // page 3 of 4096 gives 8192.
  if (lugar < 0 || lugar >= paginas.size() || paginas[lugar] < 2 || t == 0) return false;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadWrite)) return false;
  // The modification time is taken before the write and set again after it, so the file's time
  // does not show the damage.
  const QDateTime hora = f.fileTime(QFileDevice::FileModificationTime);
  return f.seek(qint64(paginas[lugar] - 1) * t) && f.write(QByteArray(t, char(0xA5))) == t && f.flush() &&
         f.setFileTime(hora, QFileDevice::FileModificationTime);
}

bool IntercambiarPaginas(const QString& ruta, int pagina, int otra) {
  QByteArray datos = Leer(ruta);
  const int t = TamanoPagina(datos);
  // The higher page must end inside the file. With 4096-byte pages and a 12288-byte file, pages
  // 1–3 pass and page 4 is refused.
  if (t == 0 || pagina < 1 || otra < 1 || qint64(std::max(pagina, otra)) * t > datos.size()) return false;
  const QByteArray a = datos.mid(qint64(pagina - 1) * t, t);
  const QByteArray b = datos.mid(qint64(otra - 1) * t, t);
  // Both pages are copied out before either replace, so the second replace still writes the first
  // page's old bytes.
  datos.replace(qint64(pagina - 1) * t, t, b);
  datos.replace(qint64(otra - 1) * t, t, a);
  return Escribir(ruta, datos);
}

bool CopiarPagina(const QString& ruta, int origen, int destino) {
  QByteArray datos = Leer(ruta);
  const int t = TamanoPagina(datos);
  if (t == 0 || origen < 1 || destino < 1 || qint64(std::max(origen, destino)) * t > datos.size()) return false;
  datos.replace(qint64(destino - 1) * t, t, datos.mid(qint64(origen - 1) * t, t));
  return Escribir(ruta, datos);
}

QString PragmaEscritura(const QString& ruta, const char* pragma) {
  QString valor;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
      valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return valor;
}

namespace {

// Where a b-tree page of `datos` begins to describe itself (page 1 after the
// file's header), and its kind (0 when it is no b-tree page).
int CabeceraPagina(const QByteArray& datos, int t, int pagina, int* tipo) {
  // On page 1 the b-tree header follows the 100-byte file header. Kinds 2 and 5 are interior index
  // and table pages; 10 and 13 are the leaf kinds.
  const int inicio = (pagina - 1) * t + (pagina == 1 ? 100 : 0);
  *tipo = quint8(datos[inicio]);
  if (*tipo != 2 && *tipo != 5 && *tipo != 10 && *tipo != 13) *tipo = 0;
  return inicio;
}

quint16 Leer16(const QByteArray& datos, qint64 i) { return quint16((quint8(datos[i]) << 8) | quint8(datos[i + 1])); }

// A varint of SQLite at `i`; `largo` receives its length in bytes.
qint64 LeerVarint(const QByteArray& datos, qint64 i, int* largo) {
  // The first eight bytes give 7 bits each while the high bit is set; a ninth byte gives all 8
  // bits. 0x81 0x00 gives 128, length 2.
  qint64 v = 0;
  for (int k = 0; k < 9; ++k) {
    const quint8 b = quint8(datos[i + k]);
    if (k == 8) {
      v = (v << 8) | b;
      *largo = 9;
      return v;
    }
    v = (v << 7) | (b & 0x7f);
    if (!(b & 0x80)) {
      *largo = k + 1;
      return v;
    }
  }
  return v;
}

// The offset in the file of cell `celda` of `pagina` and its length (the part
// kept on the page, with the number of its first overflow page if any).
bool UbicarCelda(const QByteArray& datos, int t, int pagina, int celda, qint64* desde, int* largo) {
  if (pagina < 1 || qint64(pagina) * t > datos.size()) return false;
  int tipo = 0;
  const int cabecera = CabeceraPagina(datos, t, pagina, &tipo);
  // The cell count sits at header+3. The pointer array starts at header+12 on interior pages, past
  // the 4-byte right child, and at header+8 on leaves.
  if (tipo == 0 || celda < 0 || celda >= Leer16(datos, cabecera + 3)) return false;
  const bool interior = tipo == 2 || tipo == 5;
  const qint64 base = qint64(pagina - 1) * t;
  *desde = base + Leer16(datos, cabecera + (interior ? 12 : 8) + 2 * celda);
  // Interior cells open with a 4-byte left-child page number.
  qint64 i = *desde + (interior ? 4 : 0);
  // An interior table cell holds only the child pointer and a rowid, with no payload.
  if (tipo == 5) {
    int n = 0;
    LeerVarint(datos, i, &n);
    *largo = int(i + n - *desde);
    return true;
  }
  int n = 0;
  const qint64 carga = LeerVarint(datos, i, &n);
  i += n;
  if (tipo == 13) {
    LeerVarint(datos, i, &n);
    i += n;
  }
  // The part of the payload kept on the page, as the file format gives it.
  const int u = t - quint8(datos[20]);
  // u is the page size less the reserved bytes at offset 20. For u=4096 the limit x is 4061 on a
  // table leaf and 1002 on index pages, and m is 489. An index payload of 2000 gives
  // k=489+1511=2000, which exceeds 1002, so 489 bytes stay on the page plus the 4-byte overflow
  // page number.
  const qint64 x = tipo == 13 ? u - 35 : (qint64(u - 12) * 64 / 255) - 23;
  qint64 local = carga;
  if (carga > x) {
    const qint64 m = (qint64(u - 12) * 32 / 255) - 23;
    const qint64 k = m + (carga - m) % (u - 4);
    local = (k <= x ? k : m) + 4;
  }
  *largo = int(i + local - *desde);
  return true;
}

}  // namespace

// Returns 0 for pages out of range and for pages that are not b-tree pages, such as overflow or
// freelist pages.
int CeldasDePagina(const QString& ruta, int pagina) {
  const QByteArray datos = Leer(ruta);
  const int t = TamanoPagina(datos);
  if (t == 0 || pagina < 1 || qint64(pagina) * t > datos.size()) return 0;
  int tipo = 0;
  const int cabecera = CabeceraPagina(datos, t, pagina, &tipo);
  return tipo == 0 ? 0 : Leer16(datos, cabecera + 3);
}

bool IntercambiarCeldas(const QString& ruta, int pagina, int celda, int otraPagina, int otraCelda) {
  QByteArray datos = Leer(ruta);
  const int t = TamanoPagina(datos);
  qint64 a = 0, b = 0;
  int largoA = 0, largoB = 0;
  if (t == 0 || !UbicarCelda(datos, t, pagina, celda, &a, &largoA) ||
      !UbicarCelda(datos, t, otraPagina, otraCelda, &b, &largoB) || largoA != largoB || a == b) {
    return false;
  }
  const QByteArray celdaA = datos.mid(a, largoA);
  datos.replace(a, largoA, datos.mid(b, largoB));
  datos.replace(b, largoB, celdaA);
  return Escribir(ruta, datos);
}

namespace {

// A varint of SQLite of a value below 2^56 (a length of a page's payload).
QByteArray Varint(quint64 v) {
  // Big-endian groups of 7 bits, with the high bit set on all but the last: 300 gives 0x82 0x2C.
  // Values below 2^56 fit in eight bytes, so the ninth-byte form is never needed.
  QByteArray bytes;
  bytes.prepend(char(v & 0x7F));
  for (v >>= 7; v > 0; v >>= 7) bytes.prepend(char((v & 0x7F) | 0x80));
  return bytes;
}

}  // namespace

bool CambiarCarga(const QString& ruta, int pagina, int celda,
                  const std::function<QByteArray(const QByteArray&)>& cambio) {
  QByteArray datos = Leer(ruta);
  const int t = TamanoPagina(datos);
  // Page 1 and table pages are refused; only index pages (kinds 2 and 10) are rebuilt.
  if (t == 0 || pagina < 2 || qint64(pagina) * t > datos.size()) return false;
  int tipo = 0;
  const int cabecera = CabeceraPagina(datos, t, pagina, &tipo);
  if (tipo != 2 && tipo != 10) return false;
  const bool interior = tipo == 2;
  const qint64 base = qint64(pagina - 1) * t;
  const int n = Leer16(datos, cabecera + 3);
  if (celda < 0 || celda >= n) return false;
  // The most of a payload an index page keeps on itself.
  const int u = t - quint8(datos[20]);
  const qint64 maximo = (qint64(u - 12) * 64 / 255) - 23;
  QList<QByteArray> celdas;
  for (int i = 0; i < n; ++i) {
    qint64 desde = 0;
    int largo = 0;
    if (!UbicarCelda(datos, t, pagina, i, &desde, &largo)) return false;
    QByteArray bytes = datos.mid(desde, largo);
    if (i == celda) {
      const int hijo = interior ? 4 : 0;
      int largoTotal = 0;
      const qint64 total = LeerVarint(bytes, hijo, &largoTotal);
      // A payload that spills onto overflow pages is refused, and so is a new payload larger than
      // the page keeps locally.
      if (total > maximo) return false;
      const QByteArray nueva = cambio(bytes.mid(hijo + largoTotal, total));
      if (nueva.size() > maximo) return false;
      // The interior child pointer is kept, then a new length varint and the new payload follow.
      bytes = bytes.left(hijo) + Varint(quint64(nueva.size())) + nueva;
    }
    celdas << bytes;
  }
  // The packed content starts at u minus all cell sizes. With u=4096 and cells of 20, 30 and 10
  // bytes it starts at 4036, and the cells land at 4036, 4056 and 4086.
  qint64 contenido = u;
  for (const QByteArray& c : celdas) contenido -= c.size();
  // punteros is the pointer array's offset inside the page; the array must end before the content
  // begins.
  const qint64 punteros = cabecera - base + (interior ? 12 : 8);
  if (contenido < punteros + 2 * n) return false;
  // The cells from the end of the usable space down, no free block and no
  // fragment left, the unused space cleared.
  datos.replace(base + punteros + 2 * n, u - punteros - 2 * n, QByteArray(u - punteros - 2 * n, '\0'));
  qint64 desde = contenido;
  for (int i = 0; i < n; ++i) {
    datos.replace(base + desde, celdas[i].size(), celdas[i]);
    // Cell i keeps pointer slot i, so the key order of the page is unchanged.
    datos[base + punteros + 2 * i] = char(desde >> 8);
    datos[base + punteros + 2 * i + 1] = char(desde & 0xFF);
    desde += celdas[i].size();
  }
  // These bytes mean no freeblock, the new content start, and no fragmented bytes.
  datos[cabecera + 1] = 0;
  datos[cabecera + 2] = 0;
  datos[cabecera + 5] = char(contenido >> 8);
  datos[cabecera + 6] = char(contenido & 0xFF);
  datos[cabecera + 7] = 0;
  return Escribir(ruta, datos);
}

bool ReemplazarArbol(const QString& ruta, const QString& arbol, const QString& sentencia) {
  // The statement runs on a sibling copy; the original is only patched page by page.
  const QString otra = ruta + QStringLiteral(".otra");
  QFile::remove(otra);
  if (!QFile::copy(ruta, otra)) return false;
  sqlite3* db = nullptr;
  bool bien = sqlite3_open_v2(QFile::encodeName(otra).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              Ejecutar(db, sentencia.toUtf8().constData());
  // Closing before reading makes the copy's file hold the committed change.
  sqlite3_close(db);
  const QList<int> paginas = PaginasDeTabla(otra, arbol);
  QByteArray datos = Leer(ruta);
  const QByteArray cambiados = Leer(otra);
  const int t = TamanoPagina(datos);
  // A change of file size means pages moved, so the page-for-page copy is refused.
  bien = bien && t > 0 && !paginas.isEmpty() && cambiados.size() == datos.size();
  for (int n : paginas) {
    if (!bien) break;
    // Only the tree's pages are taken from the copy; every other tree keeps describing the old
    // rows.
    datos.replace(qint64(n - 1) * t, t, cambiados.mid(qint64(n - 1) * t, t));
  }
  QFile::remove(otra);
  return bien && Escribir(ruta, datos) && PragmaEscritura(ruta, "PRAGMA quick_check") == QLatin1String("ok");
}

bool DesacordarArbol(const QString& ruta, const QString& arbol, const QString& sentencia) {
  // integrity_check, unlike quick_check, also compares indexes with their tables, so a result
  // other than "ok" shows the tree out of step.
  return ReemplazarArbol(ruta, arbol, sentencia) &&
         PragmaEscritura(ruta, "PRAGMA integrity_check") != QLatin1String("ok");
}

bool DejarCambiosPendientes(const QString& ruta, const QString& sentencia, bool wal) {
  // The writer works on a scratch copy; while its change is half-way, the
  // copy and its companion are copied back as the file and its companion.
  const QString escritura = ruta + QStringLiteral(".escritura");
  const QString companero = wal ? QStringLiteral("-wal") : QStringLiteral("-journal");
  // Leftovers of an earlier scratch copy are cleared so they cannot mix with the new write.
  for (const char* s : {"", "-journal", "-wal", "-shm"}) QFile::remove(escritura + QLatin1String(s));
  if (!QFile::copy(ruta, escritura)) return false;
  const QByteArray antes = Leer(ruta);
  sqlite3* db = nullptr;
  bool bien =
      sqlite3_open_v2(QFile::encodeName(escritura).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  const QByteArray sql = sentencia.toUtf8();
  if (wal) {
    // With autocheckpoint off, the committed change stays in -wal and is not written back into the
    // file.
    bien = bien && Ejecutar(db, "PRAGMA journal_mode = WAL") && Ejecutar(db, "PRAGMA wal_autocheckpoint = 0") &&
           Ejecutar(db, sql.constData());
  } else {
    // A small cache and a change of some megabytes make SQLite write into
    // the file itself before the commit.
    bien = bien && Ejecutar(db, "PRAGMA cache_size = 10") && Ejecutar(db, "BEGIN") && Ejecutar(db, sql.constData()) &&
           Ejecutar(db, "CREATE TABLE Relleno (Dato BLOB)") &&
           Ejecutar(db,
                    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000) "
                    "INSERT INTO Relleno SELECT zeroblob(1000) FROM c");
  }
  // The copy is taken while the connection is still open, so the companion file still exists and
  // holds the pending state.
  bien = bien && CopiarArchivos({escritura, escritura + companero}, {ruta, ruta + companero});
  if (!wal) Ejecutar(db, "ROLLBACK");
  sqlite3_close(db);
  for (const char* s : {"", "-journal", "-wal", "-shm"}) QFile::remove(escritura + QLatin1String(s));
  // A stale -shm beside the target is removed, so only the file and its companion are left beside
  // it.
  QFile::remove(ruta + QStringLiteral("-shm"));
  if (!bien) return false;
  // In log mode the file keeps the old rows (only its header says "log");
  // with a journal, the file already holds part of the change.
  const QByteArray despues = Leer(ruta);
  // The first 100 bytes are skipped because switching to log mode changes the header.
  return wal ? despues.mid(100) == antes.mid(100) && QFile(ruta + companero).size() > 0 : despues != antes;
}

}  // namespace apoyo
