#include "plataforma/LectorJet.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "plataforma/ArchivoRegular.h"
#include "plataforma/JetAcotado.h"
#include "plataforma/TextosError.h"

namespace plataforma {

namespace {

// The first 16 bytes of every SQLite 3 file, closing zero included.
constexpr char kCabeceraSqlite[] = "SQLite format 3";
constexpr int kLargoCabeceraSqlite = 16;
// A Jet (.mdb) or ACE (.accdb) file names its engine at offset 4.
constexpr int kPosicionFirmaJet = 4;
constexpr char kFirmaJet[] = "Standard Jet DB";
constexpr char kFirmaAce[] = "Standard ACE DB";
constexpr int kLargoFirma = 15;

// Date/time values are days since 1899-12-30; Access keeps them between the
// years 100 and 9999.
const QDate kOrigenFechas(1899, 12, 30);
constexpr int kPrimerAnio = 100;
constexpr int kUltimoAnio = 9999;

// MSysObjects, the catalog, is defined on page 2 of every Jet file (the
// MDB_CATALOG_PG of mdbtools.h is not that page).
constexpr unsigned long kPaginaCatalogo = 2;

// A memo longer than this, or than the whole file, is taken for damage
// rather than read: libmdb would ask for its whole stated length (up to
// 1 GiB) at once.
constexpr qint64 kLargoMaximoMemo = 64LL * 1024 * 1024;

// A row takes at least four bytes of its page (its entry in the page's row
// table and the count of its columns): no file holds more rows than its
// size over this.
constexpr qint64 kBytesMinimosPorFila = 4;
// Rows copied between two calls of the caller's notice: a few milliseconds
// of reading, so that the notice (which keeps time itself) is never late.
constexpr qint64 kFilasEntreAvances = 1000;
// A text keeps at least one byte in the file for each of its characters
// (two without compression) and a binary value one for each of its bytes:
// the texts and binary values of a whole file add up to no more than its
// size. Twice that, and the file shares the same long values among many
// rows.
constexpr qint64 kValoresPorByte = 2;

// Where a value was found on the page mdb->pg_buf that holds the current row.
struct Campo {
  bool nulo = false;
  int inicio = 0;
  int largo = 0;
};

// Why the copy failed: `motivo` in Spanish for the user, `detalle` (when
// there is one) for the program's log. The motive of a failure of a table
// completes "La tabla X …"; any other is a whole sentence.
struct FallaLectura {
  QString motivo;
  QString detalle = {};
  bool deLaTabla = true;
  // When the copy's own file failed (not the Jet file): the reason, in
  // Spanish.
  QString razonCopia = {};
};

const QString kFilaDanada = QStringLiteral("tiene una fila dañada");
const QString kTablaDanada = QStringLiteral("está incompleta o dañada");
const QString kArchivoDanado = QStringLiteral("El archivo Jet está incompleto o dañado.");
const QString kSinMemoria =
    QStringLiteral("No hay memoria suficiente para leer el archivo Jet. Cierre otros programas y vuelva a intentarlo.");

FallaLectura DelArchivo(const QString& motivo, const QString& detalle = {}) { return {motivo, detalle, false}; }

// A failure of the copy's own SQLite file.
FallaLectura FallaCopia(const QString& paso, const QSqlError& error) {
  FallaLectura falla = DelArchivo(QStringLiteral("No se pudo escribir la copia del archivo Jet. ") + TextoErrorBase(error),
                                  paso + QStringLiteral(": ") + error.text());
  falla.razonCopia = TextoErrorBase(error);
  return falla;
}

// Why libmdb's reading was stopped: a damaged file, or a disk that failed.
FallaLectura Detencion(const JetAcotado& jet) {
  if (const int numero = jet.ErrorDelSistema()) {
    return DelArchivo(QStringLiteral("No se pudo leer el archivo Jet. ") + TextoErrorSistema(numero),
                      jet.DetalleTecnico());
  }
  return DelArchivo(kArchivoDanado, jet.DetalleTecnico());
}

// The open Jet file, and how much has been copied from it.
struct Origen {
  const JetAcotado& jet;
  MdbHandle* mdb = nullptr;
  quint32 paginas = 0;
  qint64 filas = 0;
  qint64 largoValores = 0;
  // Told every kFilasEntreAvances rows.
  const std::function<void()>* avance = nullptr;

  // Ends the copy when libmdb's reading was stopped: whatever it gave
  // after that is not the file's.
  void Comprobar() const {
    if (jet.Detenido()) throw Detencion(jet);
  }
  void ContarFila() {
    if (++filas > jet.Tamano() / kBytesMinimosPorFila) {
      throw DelArchivo(kArchivoDanado, QStringLiteral("más filas que las que caben en el archivo"));
    }
    if (avance && *avance && filas % kFilasEntreAvances == 0) (*avance)();
  }
  void ContarValor(qint64 largo) {
    largoValores += largo;
    if (largoValores > kValoresPorByte * jet.Tamano()) {
      throw DelArchivo(kArchivoDanado, QStringLiteral("más textos y datos binarios que los que caben en el archivo"));
    }
  }
};

struct LiberarTabla {
  void operator()(MdbTableDef* tabla) const { mdb_free_tabledef(tabla); }
};
using TablaMdb = std::unique_ptr<MdbTableDef, LiberarTabla>;

struct LiberarTexto {
  void operator()(char* texto) const { g_free(texto); }
};
using TextoMdb = std::unique_ptr<char, LiberarTexto>;

// A name read from the file written as an SQLite identifier: it can only
// ever name the table or column, whatever characters it holds.
QString CitarIdentificador(const QString& nombre) {
  QString citado = nombre;
  citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + citado + QLatin1Char('"');
}

QString TipoSqlite(int tipoJet) {
  switch (tipoJet) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return QStringLiteral("INTEGER");
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return QStringLiteral("REAL");
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_DATETIME:
    case MDB_REPID:
      return QStringLiteral("TEXT");
    default:
      return QStringLiteral("BLOB");
  }
}

// Bytes a fixed-size value of the type needs (0 when it has no fixed size).
int LargoFijo(int tipoJet) {
  switch (tipoJet) {
    case MDB_BYTE:
      return 1;
    case MDB_INT:
      return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
      return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
      return 8;
    case MDB_REPID:
      return 16;
    case MDB_NUMERIC:
      return 17;
    default:
      return 0;
  }
}

// Reads a decimal written in the C way ("-123.4567") as the nearest double,
// whatever the process locale says about decimal points.
double LeerDecimal(const std::string& texto) {
  double valor = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return valor;
}

// An exact decimal, magnitude × 10^-escala, as the nearest double.
double Decimal(unsigned __int128 magnitud, bool negativo, int escala) {
  std::string cifras;
  do {
    cifras.insert(cifras.begin(), static_cast<char>('0' + static_cast<int>(magnitud % 10)));
    magnitud /= 10;
  } while (magnitud != 0);
  if (escala > 0) {
    if (static_cast<int>(cifras.size()) <= escala) cifras.insert(0, escala + 1 - cifras.size(), '0');
    cifras.insert(cifras.size() - escala, 1, '.');
  }
  if (negativo) cifras.insert(cifras.begin(), '-');
  return LeerDecimal(cifras);
}

// A single as the double that reads the same (0.1f gives 0.1, not
// 0.100000001490116), so that what Access showed is what is stored.
double DesdeSimple(float simple) {
  char texto[64];
  const auto fin = std::to_chars(texto, texto + sizeof texto, simple).ptr;
  double valor = 0;
  std::from_chars(texto, fin, valor);
  return valor;
}

// Currency: a signed 64-bit count of ten-thousandths.
double Moneda(const unsigned char* p) {
  const qint64 valor = qFromLittleEndian<qint64>(p);
  const bool negativo = valor < 0;
  const unsigned __int128 magnitud =
      negativo ? static_cast<unsigned __int128>(-(valor + 1)) + 1 : static_cast<unsigned __int128>(valor);
  return Decimal(magnitud, negativo, 4);
}

// Numeric: a sign byte, then a 128-bit magnitude as four little-endian
// 32-bit words, the most significant first.
double Numerico(const unsigned char* p, int escala) {
  unsigned __int128 magnitud = 0;
  for (int palabra = 0; palabra < 4; ++palabra) {
    magnitud = (magnitud << 32) | qFromLittleEndian<quint32>(p + 1 + 4 * palabra);
  }
  return Decimal(magnitud, (p[0] & 0x80) != 0, escala);
}

// Date/time: whole days since 1899-12-30 and the time of day as the
// fraction's absolute value (so -1.25 is 1899-12-29 06:00), to the second.
bool Fecha(double valor, QString* texto) {
  if (!std::isfinite(valor)) return false;
  const double dias = std::trunc(valor);
  if (dias < -1.0e7 || dias > 1.0e7) return false;
  qint64 segundos = std::llround(std::fabs(valor - dias) * 86400.0);
  QDate dia = kOrigenFechas.addDays(static_cast<qint64>(dias));
  if (segundos >= 86400) {
    segundos -= 86400;
    dia = dia.addDays(1);
  }
  if (!dia.isValid() || dia.year() < kPrimerAnio || dia.year() > kUltimoAnio) return false;
  *texto = QString::asprintf("%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
  if (segundos != 0) {
    *texto += QString::asprintf(" %02d:%02d:%02d", static_cast<int>(segundos / 3600),
                                static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60));
  }
  return true;
}

// Replication id in the form Access shows: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
QString Replicacion(const unsigned char* p) {
  const QUuid id(qFromLittleEndian<quint32>(p), qFromLittleEndian<quint16>(p + 4), qFromLittleEndian<quint16>(p + 6),
                 p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]);
  return id.toString(QUuid::WithBraces).toUpper();
}

// Memo and OLE values longer than fits in the row live on other pages. The
// length the value states must fit in the file (libmdb takes it as it
// stands), and its first page must lie inside the file. Returns that length.
qint64 LargoDeclarado(const Origen& origen, const Campo& campo) {
  const unsigned char* p = origen.mdb->pg_buf + campo.inicio;
  const quint32 cabecera = qFromLittleEndian<quint32>(p);
  const qint64 largo = cabecera & 0x3FFFFFFF;
  if (largo > std::min(kLargoMaximoMemo, origen.jet.Tamano())) throw FallaLectura{kFilaDanada};
  const bool enLaFila = (cabecera & 0x80000000u) != 0;
  if (!enLaFila && (qFromLittleEndian<quint32>(p + 4) >> 8) >= origen.paginas) throw FallaLectura{kFilaDanada};
  return largo;
}

// Text and memo through libmdb, which follows memo pages and converts to
// UTF-8. Its output buffer has to fit the whole value: make it large enough
// for this one (three bytes of UTF-8 at most for each byte stored).
QString Texto(Origen& origen, int tipo, const Campo& campo) {
  MdbHandle* mdb = origen.mdb;
  size_t necesario = 3 * static_cast<size_t>(campo.largo) + 64;
  if (tipo == MDB_MEMO && campo.largo >= MDB_MEMO_OVERHEAD) {
    const qint64 largoMemo = LargoDeclarado(origen, campo);
    necesario = std::max(necesario, 3 * static_cast<size_t>(largoMemo) + 64);
  }
  mdb_set_bind_size(mdb, std::max<size_t>(necesario, MDB_BIND_SIZE));
  const TextoMdb texto(mdb_col_to_string(mdb, mdb->pg_buf, campo.inicio, tipo, campo.largo));
  origen.Comprobar();
  const QString valor = texto ? QString::fromUtf8(texto.get()) : QString();
  origen.ContarValor(valor.size());
  return valor;
}

// An OLE object, whole, however many pages it spans: as long as its header
// says, the pages' chunks put one after the other. A chain of pages that
// ends before that is damage; one that goes on is not followed further.
QByteArray ObjetoOle(Origen& origen, MdbColumn* columna, const Campo& campo) {
  MdbHandle* mdb = origen.mdb;
  if (campo.largo < MDB_MEMO_OVERHEAD) return QByteArray("");
  const qint64 declarado = LargoDeclarado(origen, campo);
  origen.ContarValor(declarado);
  unsigned char cabecera[MDB_MEMO_OVERHEAD];
  std::memcpy(cabecera, mdb->pg_buf + campo.inicio, MDB_MEMO_OVERHEAD);
  // libmdb copies each chunk into the column's bound buffer: room for a
  // whole page.
  std::vector<char> trozo(static_cast<size_t>(mdb->fmt->pg_size) + MDB_BIND_SIZE);
  struct Desligar {
    MdbColumn* columna;
    ~Desligar() { columna->bind_ptr = nullptr; }
  } desligar{columna};
  columna->bind_ptr = trozo.data();
  columna->cur_value_start = campo.inicio;
  columna->cur_value_len = campo.largo;
  QByteArray objeto;
  objeto.reserve(static_cast<qsizetype>(declarado));
  size_t largo = mdb_ole_read(mdb, columna, cabecera, trozo.size());
  while (largo > 0 && objeto.size() < declarado) {
    const qint64 falta = declarado - objeto.size();
    objeto.append(trozo.data(), static_cast<qsizetype>(std::min<qint64>(falta, static_cast<qint64>(largo))));
    if (objeto.size() >= declarado) break;
    largo = mdb_ole_read_next(mdb, columna, cabecera);
    origen.Comprobar();
  }
  origen.Comprobar();
  if (objeto.size() != declarado) throw FallaLectura{kFilaDanada};
  return objeto;
}

// The value of one field of the current row, converted for SQLite.
QVariant Valor(Origen& origen, MdbColumn* columna, const Campo& campo) {
  const int tipo = columna->col_type;
  // Yes/No lives in the row's null mask: a set bit is Yes.
  if (tipo == MDB_BOOL) return QVariant(campo.nulo ? 0LL : 1LL);
  if (campo.nulo) return QVariant();

  if (campo.inicio < 0 || campo.largo < 0 || campo.inicio + campo.largo > origen.mdb->fmt->pg_size ||
      campo.largo < LargoFijo(tipo)) {
    throw FallaLectura{kFilaDanada};
  }
  const unsigned char* p = origen.mdb->pg_buf + campo.inicio;
  switch (tipo) {
    case MDB_BYTE:
      return QVariant(static_cast<qlonglong>(p[0]));
    case MDB_INT:
      return QVariant(static_cast<qlonglong>(qFromLittleEndian<qint16>(p)));
    case MDB_LONGINT:
      return QVariant(static_cast<qlonglong>(qFromLittleEndian<qint32>(p)));
    case MDB_FLOAT:
      return QVariant(DesdeSimple(qFromLittleEndian<float>(p)));
    case MDB_DOUBLE:
      return QVariant(qFromLittleEndian<double>(p));
    case MDB_MONEY:
      return QVariant(Moneda(p));
    case MDB_NUMERIC:
      // libmdb fills col_scale with the column's precision and col_prec with
      // its scale (the two bytes are named the other way round).
      return QVariant(Numerico(p, columna->col_prec));
    case MDB_DATETIME: {
      QString texto;
      if (!Fecha(qFromLittleEndian<double>(p), &texto)) {
        throw FallaLectura{QStringLiteral("tiene una fecha fuera de rango")};
      }
      return QVariant(texto);
    }
    case MDB_TEXT:
    case MDB_MEMO:
      return QVariant(Texto(origen, tipo, campo));
    case MDB_REPID:
      return QVariant(Replicacion(p));
    case MDB_OLE:
      return QVariant(ObjetoOle(origen, columna, campo));
    default:
      // Binary and any kind this reader does not know: the bytes as stored.
      origen.ContarValor(campo.largo);
      return QVariant(QByteArray(reinterpret_cast<const char*>(p), campo.largo));
  }
}

// Splits the row that mdb_fetch_row has just read (row cur_row - 1 of the
// page in mdb->pg_buf) into its fields. mdb_fetch_row only hands the values
// over as text, where a Null and an empty text look the same.
void PartirFila(MdbTableDef* tabla, std::vector<MdbField>* fields, std::vector<Campo>* campos) {
  MdbHandle* mdb = tabla->entry->mdb;
  int inicio = 0;
  size_t largo = 0;
  if (tabla->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(tabla->cur_row) - 1, &inicio, &largo) != 0) {
    throw FallaLectura{kFilaDanada};
  }
  inicio &= 0x1FFF;  // the high bits are the row's flags
  if (mdb_crack_row(tabla, inicio, largo, fields->data()) < 0) throw FallaLectura{kFilaDanada};
  for (unsigned int i = 0; i < tabla->num_cols; ++i) {
    const MdbField& f = (*fields)[i];
    Campo& c = (*campos)[static_cast<size_t>(f.colnum)];
    c.nulo = f.is_null != 0;
    c.inicio = f.start;
    c.largo = f.siz;
  }
}

// Whether every page the table keeps its rows on lies inside the file. A file
// cut short would otherwise read as one with fewer rows: libmdb skips the
// pages it cannot read.
bool PaginasDentroDelArchivo(const Origen& origen, MdbTableDef* tabla) {
  if (!tabla->usage_map || tabla->map_sz < 1) return false;
  guint32 pagina = 0;
  while (true) {
    const gint32 siguiente =
        mdb_map_find_next(origen.mdb, tabla->usage_map, static_cast<unsigned int>(tabla->map_sz), pagina);
    if (siguiente == 0) return true;
    if (siguiente < 0 || static_cast<guint32>(siguiente) >= origen.paginas) return false;
    pagina = static_cast<guint32>(siguiente);
  }
}

// A table's definition, read from its page, with its columns; null, with
// the reason in *detalle, when it cannot be read. libmdb keeps the columns
// of a row in an array of MDB_MAX_COLS fields: a definition that states
// more is damaged (Jet allows 255).
TablaMdb LeerDefinicion(const Origen& origen, MdbCatalogEntry* entrada, QString* detalle) {
  TablaMdb tabla(mdb_read_table(entrada));
  origen.Comprobar();
  *detalle = QStringLiteral("definición en la página %1: ").arg(entrada->table_pg);
  if (!tabla) {
    *detalle += QStringLiteral("ilegible");
    return {};
  }
  if (tabla->num_cols == 0 || tabla->num_cols > MDB_MAX_COLS) {
    *detalle += QStringLiteral("%1 columnas").arg(tabla->num_cols);
    return {};
  }
  if (!PaginasDentroDelArchivo(origen, tabla.get())) {
    *detalle += QStringLiteral("páginas de filas fuera del archivo");
    return {};
  }
  const bool columnas = mdb_read_columns(tabla.get()) != nullptr;
  origen.Comprobar();
  if (!columnas || tabla->columns->len != tabla->num_cols) {
    *detalle += QStringLiteral("columnas ilegibles");
    return {};
  }
  return tabla;
}

// Reads the table's rows one by one, handing each to `copiar` split into its
// fields. The rows read must be exactly as many as the table's definition
// counts: libmdb passes over without a word the rows it cannot split and
// the pages that are not where the table's page map says.
template <typename Copiar>
void RecorrerFilas(Origen& origen, MdbTableDef* tabla, Copiar copiar) {
  std::vector<MdbField> fields(tabla->num_cols);
  std::vector<Campo> campos(tabla->num_cols);
  qint64 leidas = 0;
  mdb_rewind_table(tabla);
  while (mdb_fetch_row(tabla)) {
    origen.Comprobar();
    if (++leidas > static_cast<qint64>(tabla->num_rows)) break;
    origen.ContarFila();
    PartirFila(tabla, &fields, &campos);
    copiar(campos);
  }
  origen.Comprobar();
  if (leidas != static_cast<qint64>(tabla->num_rows)) {
    throw FallaLectura{
        kTablaDanada,
        QStringLiteral("%1 filas leídas; su definición cuenta %2")
            .arg(leidas > tabla->num_rows ? QStringLiteral("más de %1").arg(tabla->num_rows) : QString::number(leidas))
            .arg(tabla->num_rows)};
  }
}

// A user table as the catalog lists it.
struct TablaJet {
  QString nombre;
  unsigned long pagina = 0;  // of its definition
};

// Creates the table in SQLite and copies all its rows.
void CopiarTabla(Origen& origen, const TablaJet& tablaJet, QSqlDatabase& db) {
  MdbCatalogEntry entrada{};
  entrada.mdb = origen.mdb;
  entrada.object_type = MDB_TABLE;
  entrada.table_pg = tablaJet.pagina;
  std::snprintf(entrada.object_name, sizeof entrada.object_name, "%s", tablaJet.nombre.toUtf8().constData());
  QString detalle;
  const TablaMdb tabla = LeerDefinicion(origen, &entrada, &detalle);
  if (!tabla) throw FallaLectura{kTablaDanada, detalle};
  const unsigned int numColumnas = tabla->num_cols;
  std::vector<MdbColumn*> columnas(numColumnas);
  QStringList definiciones;
  QStringList marcas;
  QSet<QString> nombres;
  for (unsigned int i = 0; i < numColumnas; ++i) {
    columnas[i] = static_cast<MdbColumn*>(g_ptr_array_index(tabla->columns, i));
    const QString nombre = QString::fromUtf8(columnas[i]->name);
    // Jet, like SQLite, tells names apart without regard to case: two
    // columns of the same name, or one without a name, are damage.
    const QString clave = nombre.toCaseFolded();
    if (nombre.isEmpty() || nombres.contains(clave)) {
      throw FallaLectura{kTablaDanada, QStringLiteral("columna sin nombre o repetida: ") + nombre};
    }
    nombres.insert(clave);
    definiciones << CitarIdentificador(nombre) + QLatin1Char(' ') + TipoSqlite(columnas[i]->col_type);
    marcas << QStringLiteral("?");
  }
  const QString nombreTabla = CitarIdentificador(tablaJet.nombre);

  QSqlQuery crear(db);
  if (!crear.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(nombreTabla, definiciones.join(QStringLiteral(", "))))) {
    throw FallaCopia(QStringLiteral("crear la tabla ") + tablaJet.nombre, crear.lastError());
  }
  QSqlQuery insertar(db);
  if (!insertar.prepare(
          QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(nombreTabla, marcas.join(QStringLiteral(", "))))) {
    throw FallaCopia(QStringLiteral("preparar la copia de ") + tablaJet.nombre, insertar.lastError());
  }
  RecorrerFilas(origen, tabla.get(), [&](const std::vector<Campo>& campos) {
    for (unsigned int i = 0; i < numColumnas; ++i) {
      insertar.bindValue(static_cast<int>(i), Valor(origen, columnas[i], campos[i]));
    }
    if (!insertar.exec())
      throw FallaCopia(QStringLiteral("copiar una fila de ") + tablaJet.nombre, insertar.lastError());
  });
}

// Position of the column with that name (compared without case, as Jet
// does), or -1.
int ColumnaPorNombre(MdbTableDef* tabla, const char* nombre) {
  for (unsigned int i = 0; i < tabla->num_cols; ++i) {
    const auto* columna = static_cast<const MdbColumn*>(g_ptr_array_index(tabla->columns, i));
    if (g_ascii_strcasecmp(columna->name, nombre) == 0) return static_cast<int>(i);
  }
  return -1;
}

// The user tables of the file, read from its catalog (MSysObjects): objects
// of type table that are not system tables (flags 0x80000000 or 0x2, or a
// name starting with MSys). The catalog is read here rather than with
// mdb_read_catalog, which also parses every object's properties and can
// loop without end on a damaged file; the catalog must also be whole, or
// tables would go missing without a word.
std::vector<TablaJet> TablasDeUsuario(Origen& origen) {
  MdbCatalogEntry sistema{};
  sistema.mdb = origen.mdb;
  sistema.object_type = MDB_TABLE;
  sistema.table_pg = kPaginaCatalogo;
  std::strcpy(sistema.object_name, "MSysObjects");
  QString detalle;
  const TablaMdb objetos = LeerDefinicion(origen, &sistema, &detalle);
  if (!objetos) throw DelArchivo(kArchivoDanado, QStringLiteral("catálogo: ") + detalle);
  const int colId = ColumnaPorNombre(objetos.get(), "Id");
  const int colNombre = ColumnaPorNombre(objetos.get(), "Name");
  const int colTipo = ColumnaPorNombre(objetos.get(), "Type");
  const int colBanderas = ColumnaPorNombre(objetos.get(), "Flags");
  if (colId < 0 || colNombre < 0 || colTipo < 0 || colBanderas < 0) {
    throw DelArchivo(kArchivoDanado, QStringLiteral("catálogo sin sus columnas"));
  }
  auto valor = [&](int columna, const std::vector<Campo>& campos) {
    return Valor(origen, static_cast<MdbColumn*>(g_ptr_array_index(objetos->columns, columna)),
                 campos[static_cast<size_t>(columna)]);
  };

  std::vector<TablaJet> tablas;
  QSet<QString> nombres;
  try {
    RecorrerFilas(origen, objetos.get(), [&](const std::vector<Campo>& campos) {
      if ((valor(colTipo, campos).toLongLong() & 0x7F) != MDB_TABLE) return;
      const auto banderas = static_cast<quint32>(valor(colBanderas, campos).toLongLong());
      if (banderas & 0x80000002u) return;
      const QString nombre = valor(colNombre, campos).toString();
      if (nombre.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive)) return;
      const auto pagina = static_cast<unsigned long>(valor(colId, campos).toLongLong() & 0x00FFFFFF);
      const QString clave = nombre.toCaseFolded();
      if (nombre.isEmpty() || nombres.contains(clave)) {
        throw DelArchivo(kArchivoDanado, QStringLiteral("tabla sin nombre o repetida: ") + nombre);
      }
      nombres.insert(clave);
      tablas.push_back({nombre, pagina});
    });
  } catch (const FallaLectura& falla) {
    if (!falla.deLaTabla) throw;
    throw DelArchivo(kArchivoDanado, QStringLiteral("catálogo: ") + falla.motivo + QLatin1Char(' ') + falla.detalle);
  }
  // Even a database without tables of its own lists its system tables.
  if (objetos->num_rows == 0) throw DelArchivo(kArchivoDanado, QStringLiteral("catálogo vacío"));
  return tablas;
}

// Copies the tables of the open Jet file into the SQLite file `destino`,
// just created, through a connection of its own named `conexion`. Throws
// FallaLectura, or std::bad_alloc when memory runs out; the copy is left
// without a single row written. `tablaActual` tells which table was being
// copied.
void CopiarAlDestino(const JetAcotado& jet, const QString& destino, const QString& conexion, QString* tablaActual,
                     const std::function<void()>& avance) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
  db.setDatabaseName(destino);
  if (!db.open()) throw FallaCopia(QStringLiteral("abrir la copia"), db.lastError());
  // A Jet file is made of whole pages; one that is not was cut short.
  const qint64 pagina = jet.Mdb()->fmt->pg_size;
  if (pagina <= 0 || jet.Tamano() % pagina != 0) {
    throw DelArchivo(kArchivoDanado, QStringLiteral("%1 bytes: no son páginas enteras").arg(jet.Tamano()));
  }
  Origen origen{jet, jet.Mdb(), jet.Paginas()};
  origen.avance = &avance;
  const std::vector<TablaJet> tablas = TablasDeUsuario(origen);
  if (!db.transaction()) throw FallaCopia(QStringLiteral("empezar la copia"), db.lastError());
  // Writes the file's header even when there is no table to copy, so that
  // the copy is an SQLite file by its first bytes.
  QSqlQuery cabecera(db);
  if (!cabecera.exec(QStringLiteral("PRAGMA user_version = 0"))) {
    throw FallaCopia(QStringLiteral("escribir la cabecera"), cabecera.lastError());
  }
  for (const TablaJet& tabla : tablas) {
    *tablaActual = tabla.nombre;
    CopiarTabla(origen, tabla, db);
  }
  tablaActual->clear();
  cabecera.finish();
  // Committed by a statement of its own, whose failure carries SQLite's code
  // (the driver's commit gives none): a full disk is told as such.
  QSqlQuery confirmar(db);
  if (!confirmar.exec(QStringLiteral("COMMIT"))) {
    throw FallaCopia(QStringLiteral("confirmar la copia"), confirmar.lastError());
  }
  confirmar.finish();
  db.close();
}

TipoArchivoBase TipoPorCabecera(const QByteArray& inicio) {
  if (inicio.size() >= kLargoCabeceraSqlite &&
      std::memcmp(inicio.constData(), kCabeceraSqlite, kLargoCabeceraSqlite) == 0) {
    return TipoArchivoBase::Sqlite;
  }
  if (inicio.size() >= kPosicionFirmaJet + kLargoFirma) {
    const char* firma = inicio.constData() + kPosicionFirmaJet;
    if (std::memcmp(firma, kFirmaJet, kLargoFirma) == 0 || std::memcmp(firma, kFirmaAce, kLargoFirma) == 0) {
      return TipoArchivoBase::Jet;
    }
  }
  return TipoArchivoBase::Desconocido;
}

TipoArchivoBase TipoDe(const ArchivoRegular& archivo) {
  QByteArray inicio(kPosicionFirmaJet + kLargoFirma, '\0');
  const qint64 leidos = archivo.Leer(0, inicio.data(), inicio.size());
  if (leidos < 0) return TipoArchivoBase::Desconocido;
  inicio.truncate(static_cast<qsizetype>(leidos));
  return TipoPorCabecera(inicio);
}

void BorrarCopia(const QString& destino) {
  for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
    QFile::remove(destino + QLatin1String(sufijo));
  }
}

}  // namespace

TipoArchivoBase DetectarTipoArchivoBase(const QString& ruta) {
  const ArchivoRegular archivo(ruta);
  return archivo.Abierto() ? TipoDe(archivo) : TipoArchivoBase::Desconocido;
}

bool CopiarJetASqlite(const QString& jet, const QString& destino, QString* error,
                      const std::function<void()>& avance, QString* razonCopia) {
  if (razonCopia) razonCopia->clear();
  auto fallar = [error](const QString& motivo) {
    if (error) *error = motivo;
    return false;
  };
  // Only a regular file is opened: a FIFO or a device with a database's
  // name is refused before anything waits on it.
  ArchivoRegular archivo(jet);
  if (!archivo.Abierto()) {
    if (archivo.Error() == ENOENT) return fallar(QStringLiteral("El archivo no existe."));
    return fallar(archivo.Motivo());
  }
  if (TipoDe(archivo) != TipoArchivoBase::Jet) return fallar(QStringLiteral("El archivo no es una base de datos Jet."));

  // The copy is made in a file created here and now, never over one that
  // already exists.
  {
    QFile nuevo(destino);
    if (QFileInfo(destino).isSymLink() || !nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) {
        return fallar(QStringLiteral("El archivo de la copia ya existe."));
      }
      RegistrarDetalleTecnico(QStringLiteral("copia de un archivo Jet"),
                              destino + QStringLiteral(": ") + nuevo.errorString());
      if (razonCopia) *razonCopia = TextoErrorArchivo(nuevo);
      return fallar(QStringLiteral("No se pudo crear el archivo de la copia. ") + TextoErrorArchivo(nuevo));
    }
  }

  FallaLectura falla;
  const QString conexion = QStringLiteral("lector_jet_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QString tablaActual;
  try {
    const JetAcotado origen(archivo);
    if (!origen.Mdb()) throw DelArchivo(QStringLiteral("No se pudo abrir la base de datos Jet."));
    try {
      CopiarAlDestino(origen, destino, conexion, &tablaActual, avance);
    } catch (const FallaLectura& f) {
      falla = f;
      // Once the reading was stopped, whatever failed after is a
      // consequence of that.
      if (origen.Detenido()) falla = Detencion(origen);
    }
  } catch (const FallaLectura& f) {
    falla = f;
  } catch (const std::bad_alloc&) {
    falla = DelArchivo(kSinMemoria, QStringLiteral("sin memoria"));
  }
  // The connection goes, and with it the unfinished transaction.
  if (QSqlDatabase::contains(conexion)) QSqlDatabase::removeDatabase(conexion);

  if (falla.motivo.isEmpty()) return true;
  const QString motivo =
      falla.deLaTabla ? QStringLiteral("La tabla \"%1\" %2.").arg(tablaActual, falla.motivo) : falla.motivo;
  RegistrarDetalleTecnico(
      QStringLiteral("copia de un archivo Jet"),
      jet + QStringLiteral(": ") + motivo +
          (falla.detalle.isEmpty() ? QString() : QStringLiteral(" (") + falla.detalle + QLatin1Char(')')));
  BorrarCopia(destino);
  if (razonCopia) *razonCopia = falla.razonCopia;
  return fallar(motivo);
}

}  // namespace plataforma
