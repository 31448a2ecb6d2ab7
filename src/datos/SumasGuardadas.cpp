#include "datos/SumasGuardadas.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "datos/Conexion.h"
#include "datos/IndicesDiseno.h"
#include "datos/Sql.h"

namespace {

// What the layout script says of the kept sums: the statements that make
// their tables and indexes, and those that make the triggers, each with the
// object's name.
struct Objeto {
  QString tipo;  // "table", "index", "trigger"
  QString nombre;
  QString sql;        // as the layout writes it, run as it is
  QString comparado;  // TextoSentenciaComparado(sql), what a file's text is compared with
};

const QList<Objeto>& ObjetosLayout() {
  static const QList<Objeto> objetos = [] {
    QList<Objeto> lista;
    static const QRegularExpression tabla(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression indice(QStringLiteral("^CREATE INDEX (\\w+) ON (\\w+)"));
    static const QRegularExpression disparador(QStringLiteral("^CREATE TRIGGER (\\w+)"));
    for (const QString& sentencia : SentenciasGuion(GuionBaseLocal())) {
      QRegularExpressionMatch m = tabla.match(sentencia);
      if (m.hasMatch() && EsTablaSumasGuardadas(m.captured(1))) {
        lista.append({QStringLiteral("table"), m.captured(1), sentencia, TextoSentenciaComparado(sentencia)});
        continue;
      }
      m = indice.match(sentencia);
      if (m.hasMatch() && EsTablaSumasGuardadas(m.captured(2))) {
        lista.append({QStringLiteral("index"), m.captured(1), sentencia, TextoSentenciaComparado(sentencia)});
        continue;
      }
      m = disparador.match(sentencia);
      if (m.hasMatch()) {
        lista.append({QStringLiteral("trigger"), m.captured(1), sentencia, TextoSentenciaComparado(sentencia)});
      }
    }
    return lista;
  }();
  return objetos;
}

// A savepoint on `db` that rolls back unless confirmed.
class Punto {
 public:
  explicit Punto(const QSqlDatabase& db) : db_(db) { EjecutarSqlEn(db_, QStringLiteral("SAVEPOINT talvo_sumas")); }
  ~Punto() {
    if (!abierto_) return;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK TO talvo_sumas"));
    q.exec(QStringLiteral("RELEASE talvo_sumas"));
  }
  void Confirmar() {
    EjecutarSqlEn(db_, QStringLiteral("RELEASE talvo_sumas"));
    abierto_ = false;
  }
  Punto(const Punto&) = delete;
  Punto& operator=(const Punto&) = delete;

 private:
  QSqlDatabase db_;
  bool abierto_ = true;
};

QVariant Valor(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q = EjecutarSqlEn(db, sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

// The balance of a row of each ledger, Null quantities as 0.
const QString kSaldoMovimiento =
    QStringLiteral("IFNULL(a.MovEnt, 0) + IFNULL(a.MovPos, 0) - IFNULL(a.MovSal, 0) - IFNULL(a.MovNeg, 0)");
const QString kSaldoBotiquin =
    QStringLiteral("IFNULL(a.MvbBot, 0) + IFNULL(a.MvbPos, 0) - IFNULL(a.MvbSal, 0) - IFNULL(a.MvbNeg, 0)");

// The layout's index of the lot ledger by supply, source, programme, lot
// and date, in whose order the lots' balances are summed.
constexpr const char* kIndiceSaldos = "IxMovimientoSaldo";

// One kept table made from a ledger: the rebuild inserts the rows of
// `grupos` into it, a row meeting one already there adding its figures to
// it (the groups of a Null key and of the key -1 become one kept row), and
// the look by groups compares the same rows with those kept. Both run the
// same text, so that a figure is compared exactly as the rebuild would
// write it, real numbers included.
struct SumaKardex {
  const char* tabla;
  const char* nombre;  // what it holds, for the log
  // The key columns, each with the value that stands in the table for a
  // Null of the ledger.
  QList<QPair<QString, QString>> claves;
  QStringList sumadas;  // the figures, the count of ledger rows last
  QString grupos;       // one row per group of the ledger, keys and figures named as the table's columns
};

const QList<SumaKardex>& SumasKardex() {
  static const QList<SumaKardex> sumas{
      // The lots' balances are grouped by the ledger's own keys, in the
      // order of its index by supply, source, programme and lot: no sort.
      {"TblSaldoKardex",
       "saldos del kardex",
       {{"SelId", "-1"}, {"FinId", "-1"}, {"PrgId", "-1"}, {"LotId", "-1"}},
       {"SkrSdo", "SkrFil"},
       QStringLiteral("SELECT IFNULL(a.SelId, -1) AS SelId, IFNULL(a.FinId, -1) AS FinId, "
                      "IFNULL(a.PrgId, -1) AS PrgId, IFNULL(a.LotId, -1) AS LotId, SUM(") +
           kSaldoMovimiento +
           QStringLiteral(") AS SkrSdo, COUNT(*) AS SkrFil FROM TblMovimiento AS a WHERE true "
                          "GROUP BY a.SelId, a.FinId, a.PrgId, a.LotId")},
      {"TblKardexMes",
       "movimientos mensuales",
       {{"SelId", "-1"}, {"FinId", "-1"}, {"PrgId", "-1"}, {"KmsMes", "''"}},
       {"KmsEnt", "KmsPos", "KmsSal", "KmsNeg", "KmsFil"},
       QStringLiteral("SELECT IFNULL(a.SelId, -1) AS SelId, IFNULL(a.FinId, -1) AS FinId, "
                      "IFNULL(a.PrgId, -1) AS PrgId, IFNULL(substr(a.MovFch, 1, 7), '') AS KmsMes, "
                      "SUM(IFNULL(a.MovEnt, 0)) AS KmsEnt, SUM(IFNULL(a.MovPos, 0)) AS KmsPos, "
                      "SUM(IFNULL(a.MovSal, 0)) AS KmsSal, SUM(IFNULL(a.MovNeg, 0)) AS KmsNeg, COUNT(*) AS KmsFil "
                      "FROM TblMovimiento AS a WHERE true GROUP BY a.SelId, a.FinId, a.PrgId, substr(a.MovFch, 1, 7)")},
      // The kits' ledger is small: grouped by its keys as kept.
      {"TblSaldoKardexBot",
       "saldos de botiquines",
       {{"BqsId", "-1"}, {"SelId", "-1"}, {"FinId", "-1"}, {"PrgId", "-1"}, {"LotId", "-1"}},
       {"SkbSdo", "SkbFil"},
       QStringLiteral("SELECT IFNULL(a.BqsId, -1) AS BqsId, IFNULL(a.SelId, -1) AS SelId, "
                      "IFNULL(a.FinId, -1) AS FinId, IFNULL(a.PrgId, -1) AS PrgId, IFNULL(a.LotId, -1) AS LotId, "
                      "SUM(") +
           kSaldoBotiquin +
           QStringLiteral(") AS SkbSdo, COUNT(*) AS SkbFil FROM TblMovimientoBot AS a WHERE true "
                          "GROUP BY 1, 2, 3, 4, 5")},
  };
  return sumas;
}

// The supplies' balances from the lots' kept ones, one row per supply.
const QString kGruposSuministro =
    QStringLiteral("SELECT SelId, SUM(SkrSdo) AS SsuSdo, SUM(SkrFil) AS SsuFil FROM TblSaldoKardex GROUP BY SelId");

QStringList Columnas(const SumaKardex& s) {
  QStringList columnas;
  for (const auto& [columna, nulo] : s.claves) columnas << columna;
  return columnas;
}

// The rebuild's statement for `s` into `tabla` (the kept table, or the
// look's copy of it).
QString InsercionGrupos(const SumaKardex& s, const QString& tabla, const QString& condicion = QString()) {
  const QStringList claves = Columnas(s);
  QStringList asignaciones;
  for (const QString& c : s.sumadas) asignaciones << QStringLiteral("%1 = %1 + excluded.%1").arg(c);
  const QString columnas = (claves + s.sumadas).join(QStringLiteral(", "));
  QString seleccion = s.grupos;
  if (!condicion.isEmpty()) {
    QStringList deGrupo;
    for (const QString& c : claves + s.sumadas) deGrupo << QStringLiteral("g.") + c;
    seleccion = QStringLiteral("SELECT %1 FROM (%2) AS g WHERE %3")
                    .arg(deGrupo.join(QStringLiteral(", ")), s.grupos, condicion);
  }
  return QStringLiteral("INSERT INTO %1 (%2) %3 ON CONFLICT (%4) DO UPDATE SET %5")
      .arg(tabla, columnas, seleccion, claves.join(QStringLiteral(", ")), asignaciones.join(QStringLiteral(", ")));
}

bool Fallar(QString* motivo, const QString& texto) {
  if (motivo) *motivo = texto;
  return false;
}

// The ledger columns the kept sums, their triggers and the lots' states are
// made from.
struct ColumnasKardex {
  const char* tabla;
  QStringList columnas;
};

// Throws, naming the first table or column of the ledgers that the file
// lacks, before any statement that would read it.
void ExigirColumnasKardex(const QSqlDatabase& db) {
  static const ColumnasKardex necesarias[] = {
      {"TblMovimiento",
       {"MovId", "SelId", "FinId", "PrgId", "LotId", "MovFch", "MovEnt", "MovPos", "MovSal", "MovNeg"}},
      {"TblMovimientoBot",
       {"MvbId", "BqsId", "SelId", "FinId", "PrgId", "LotId", "MvbBot", "MvbPos", "MvbSal", "MvbNeg"}},
      {"TblLotes", {"LotId", "LotAct"}},
  };
  for (const ColumnasKardex& n : necesarias) {
    const QString tabla = QString::fromLatin1(n.tabla);
    QStringList presentes;
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {tabla});
    while (q.next()) presentes << q.value(0).toString();
    QString falta;
    if (presentes.isEmpty()) {
      falta = QStringLiteral("Falta la tabla %1 en el archivo.").arg(tabla);
    } else {
      for (const QString& columna : n.columnas) {
        if (presentes.contains(columna.toLower())) continue;
        falta = QStringLiteral("Falta la columna %1 de la tabla %2 en el archivo.").arg(columna, tabla);
        break;
      }
    }
    // The program's own error: its Spanish text stands as the database's.
    if (!falta.isEmpty()) throw ErrorBaseDatos(QSqlError(QString(), falta), tabla);
  }
}

// Whether a column declared of type `tipo` keeps a value that reads as a
// number as a number (SQLite's INTEGER, REAL or NUMERIC affinity, by the
// rules of its type name), as the kept tables' INTEGER columns do.
bool TipoNumerico(const QString& tipo) {
  const QString t = tipo.toUpper();
  if (t.contains(QLatin1String("INT"))) return true;
  for (const char* texto : {"CHAR", "CLOB", "TEXT", "BLOB"}) {
    if (t.contains(QLatin1String(texto))) return false;
  }
  return !t.trimmed().isEmpty();
}

// The ledgers' key columns whose type is not numeric, as "TblMovimiento.SelId".
// In such a column the texts '5' and '05' are two groups that a kept table
// joins into the key 5; in a numeric one two groups of the ledger meet in
// one kept row only through a Null key, kept as -1 (and a Null date, kept
// as the month ''), which the look by groups takes into account.
QStringList ClavesNoNumericas(const QSqlDatabase& db) {
  static const QList<QPair<QString, QStringList>> claves{
      {QStringLiteral("TblMovimiento"), {"SelId", "FinId", "PrgId", "LotId"}},
      {QStringLiteral("TblMovimientoBot"), {"BqsId", "SelId", "FinId", "PrgId", "LotId"}},
  };
  QStringList otras;
  for (const auto& [tabla, columnas] : claves) {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    while (q.next()) {
      if (columnas.contains(q.value(0).toString(), Qt::CaseInsensitive) && !TipoNumerico(q.value(1).toString())) {
        otras << tabla + QLatin1Char('.') + q.value(0).toString();
      }
    }
  }
  return otras;
}

// The look's copy of a kept table, in the connection's temporary schema:
// made from the layout's own statement (the same key, column types and
// constraints, so that a figure is converted and joined as in the kept
// table), dropped when the look ends, however it ends.
constexpr const char* kCopiaGrupos = "TalvoSumasGrupos";

class CopiaGrupos {
 public:
  CopiaGrupos(const QSqlDatabase& db, const QString& tabla) : db_(db) {
    Quitar();
    static const QRegularExpression nombre(QStringLiteral("^CREATE TABLE \\w+"));
    for (const Objeto& o : ObjetosLayout()) {
      if (o.tipo != QLatin1String("table") || o.nombre != tabla) continue;
      QString sql = o.sql;
      EjecutarSqlEn(db_, sql.replace(nombre, QStringLiteral("CREATE TEMP TABLE ") + QLatin1String(kCopiaGrupos)));
    }
  }
  ~CopiaGrupos() { Quitar(); }
  CopiaGrupos(const CopiaGrupos&) = delete;
  CopiaGrupos& operator=(const CopiaGrupos&) = delete;

 private:
  void Quitar() {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(kCopiaGrupos));
  }
  QSqlDatabase db_;
};

// Whether the kept table of `s` holds exactly the rows its rebuild would
// write. The ledger's groups are read once, in the rebuild's order. A group
// whose kept row is found with the same figures is right. The others, and
// every group of a Null or -1 key (which may share its kept row with
// another group), go into the copy through the rebuild's own statement, so
// that the groups that share a row are added up there as the rebuild adds
// them; each of the copy's rows must then be found in the kept table with
// the same figures. That every ledger group has its right row leaves no
// room for a kept row of more: the kept counts add up to the ledger's rows
// (the totals' look, run before) and are whole numbers of at least 1, so a
// row of more would make them add up to more. `clave` receives the key of
// the first row that disagrees.
bool GruposAlDia(const QSqlDatabase& db, const SumaKardex& s, QString* clave) {
  const QString tabla = QString::fromLatin1(s.tabla);
  const QString fil = s.sumadas.last();
  if (Valor(db, QStringLiteral("SELECT 1 FROM main.%1 WHERE typeof(%2) <> 'integer' LIMIT 1").arg(tabla, fil))
          .isValid()) {
    *clave = QStringLiteral("%1 que no es un número entero").arg(fil);
    return false;
  }
  CopiaGrupos copia(db, tabla);
  QStringList compartida, igual, texto;
  for (const auto& [c, nulo] : s.claves) {
    compartida << QStringLiteral("g.%1 = %2").arg(c, nulo);
    igual << QStringLiteral("k.%1 = %2.%1").arg(c);
    texto << QStringLiteral("t.") + c;
  }
  for (const QString& c : s.sumadas) igual << QStringLiteral("k.%1 IS %2.%1").arg(c);
  const QString existe =
      QStringLiteral("EXISTS (SELECT 1 FROM main.%1 AS k WHERE %2)").arg(tabla, igual.join(QStringLiteral(" AND ")));
  EjecutarSqlEn(db, InsercionGrupos(s, QStringLiteral("temp.") + QLatin1String(kCopiaGrupos),
                                    compartida.join(QStringLiteral(" OR ")) + QStringLiteral(" OR NOT ") +
                                        existe.arg(QStringLiteral("g"))));
  const QVariant distinta = Valor(db, QStringLiteral("SELECT %1 FROM temp.%2 AS t WHERE NOT %3 LIMIT 1")
                                          .arg(texto.join(QStringLiteral(" || '|' || ")), QLatin1String(kCopiaGrupos),
                                               existe.arg(QStringLiteral("t"))));
  if (!distinta.isValid()) return true;
  *clave = distinta.toString();
  return false;
}

// The look by groups over every kept table, the supplies' balances against
// the lots' (as the rebuild makes them) once those are known right.
bool TodosLosGruposAlDia(const QSqlDatabase& db, QString* motivo) {
  const QStringList otras = ClavesNoNumericas(db);
  if (!otras.isEmpty()) {
    return Fallar(motivo,
                  QStringLiteral("claves del kardex sin tipo numérico: %1").arg(otras.join(QStringLiteral(", "))));
  }
  QString clave;
  for (const SumaKardex& s : SumasKardex()) {
    if (!GruposAlDia(db, s, &clave)) {
      return Fallar(motivo, QStringLiteral("%1 distintos del kardex en %2").arg(QLatin1String(s.nombre), clave));
    }
    if (qstrcmp(s.tabla, "TblSaldoKardex") != 0) continue;
    if (Valor(db, QStringLiteral("SELECT 1 FROM main.TblSaldoSuministro WHERE typeof(SsuFil) <> 'integer' LIMIT 1"))
            .isValid()) {
      return Fallar(motivo, QStringLiteral("saldos por suministro con SsuFil que no es un número entero"));
    }
    const QVariant suministro =
        Valor(db, QStringLiteral("SELECT g.SelId FROM (%1) AS g WHERE NOT EXISTS (SELECT 1 FROM "
                                 "main.TblSaldoSuministro AS k WHERE k.SelId = g.SelId AND k.SsuSdo IS g.SsuSdo "
                                 "AND k.SsuFil IS g.SsuFil) LIMIT 1")
                      .arg(kGruposSuministro));
    if (suministro.isValid()) {
      return Fallar(motivo,
                    QStringLiteral("saldos por suministro distintos del kardex en %1").arg(suministro.toString()));
    }
  }
  return true;
}

// ---- Whether the sums fit ------------------------------------------------------------

// Below this sum of the quantities' sizes no sum of some of them, whatever
// their signs, comes near the largest whole number (2^63 - 1): half of it
// leaves room for the rounding of the bound's own sum in real numbers.
constexpr double kCotaSegura = 4611686018427387904.0;  // 2^62

// A ledger, the columns of its quantities and the others its sums read.
struct CantidadesLibro {
  const char* tabla;
  const char* columnas[4];
  const char* otras;
};
constexpr CantidadesLibro kCantidades[] = {
    {"TblMovimiento", {"MovEnt", "MovPos", "MovSal", "MovNeg"}, "SelId, FinId, PrgId, LotId, MovFch"},
    {"TblMovimientoBot", {"MvbBot", "MvbPos", "MvbSal", "MvbNeg"}, "BqsId, SelId, FinId, PrgId, LotId"},
};

// The ledger as its sums read it once its rows are in the layout, whose
// quantity columns are of whole numbers: a real without a fraction within
// their range is kept there as a whole number (SQLite's INTEGER affinity),
// and sums of whole numbers overflow where sums of reals do not.
QString LibroComoDiseno(const CantidadesLibro& libro) {
  QStringList columnas{QString::fromLatin1(libro.otras)};
  for (const char* c : libro.columnas) {
    columnas << QStringLiteral(
                    "CASE WHEN typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER) AND "
                    "%1 > -9223372036854775808 THEN CAST(%1 AS INTEGER) ELSE %1 END AS %1")
                    .arg(QLatin1String(c));
  }
  return QStringLiteral("(SELECT %1 FROM %2)").arg(columnas.join(QStringLiteral(", ")), QLatin1String(libro.tabla));
}

// The sum of the sizes of every quantity of the ledger, in real numbers.
double CotaCantidades(const QSqlDatabase& db, const CantidadesLibro& libro) {
  QStringList tamanos;
  for (const char* c : libro.columnas) {
    tamanos << QStringLiteral("abs(CAST(IFNULL(a.%1, 0) AS REAL))").arg(QLatin1String(c));
  }
  return Valor(db, QStringLiteral("SELECT TOTAL(%1) FROM %2 AS a")
                       .arg(tamanos.join(QStringLiteral(" + ")), QLatin1String(libro.tabla)))
      .toDouble();
}

// Runs a statement of sums that gives one row. False when SQLite stopped
// it for a whole number out of its range; any other failure throws.
bool SumaCabe(const QSqlDatabase& db, const QString& sql) {
  try {
    QSqlQuery q = EjecutarSqlEn(db, sql);
    while (q.next()) {
    }
    if (q.lastError().isValid()) throw ErrorBaseDatos(q.lastError(), sql);
    return true;
  } catch (const ErrorBaseDatos& e) {
    if (e.error.databaseText().contains(QLatin1String("integer overflow"))) return false;
    throw;
  }
}

// The rebuild's groups of the kept table `tabla` (SumasKardex).
QString GruposDe(const char* tabla) {
  for (const SumaKardex& s : SumasKardex()) {
    if (qstrcmp(s.tabla, tabla) == 0) return s.grupos;
  }
  return QString();
}

// What the rebuild and the look by totals sum from the ledger `libro`,
// each statement with what it makes: every group of the kept tables (and,
// over them, each ledger's whole balance and count), and the supplies'
// balances from the lots'.
QList<QPair<QString, QString>> SumasDelLibro(const QString& libro) {
  if (libro == QLatin1String("TblMovimiento")) {
    const QString lotes = GruposDe("TblSaldoKardex");
    return {{QStringLiteral("SELECT SUM(g.SkrSdo), SUM(g.SkrFil) FROM (%1) AS g").arg(lotes),
             QStringLiteral("saldos del kardex")},
            {QStringLiteral("SELECT COUNT(*) FROM (SELECT SUM(g.SkrSdo) AS s FROM (%1) AS g GROUP BY g.SelId) AS t "
                            "WHERE t.s IS NULL")
                 .arg(lotes),
             QStringLiteral("saldos por suministro")},
            {QStringLiteral("SELECT SUM(g.KmsEnt + g.KmsPos - g.KmsSal - g.KmsNeg), SUM(g.KmsFil) FROM (%1) AS g")
                 .arg(GruposDe("TblKardexMes")),
             QStringLiteral("movimientos mensuales")}};
  }
  return {{QStringLiteral("SELECT SUM(g.SkbSdo), SUM(g.SkbFil) FROM (%1) AS g").arg(GruposDe("TblSaldoKardexBot")),
           QStringLiteral("saldos de botiquines")},
          {QStringLiteral("SELECT SUM(") + kSaldoBotiquin + QStringLiteral(") FROM TblMovimientoBot AS a"),
           QStringLiteral("saldos de botiquines")}};
}

}  // namespace

QString TextoSentenciaComparado(QString sql) {
  sql = sql.trimmed();
  if (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
  static const QRegularExpression espacios(QStringLiteral("\\s+"));
  return sql.replace(espacios, QStringLiteral(" ")).trimmed();
}

const QStringList& TablasSumasGuardadas() {
  static const QStringList tablas{QStringLiteral("TblSaldoKardex"), QStringLiteral("TblSaldoSuministro"),
                                  QStringLiteral("TblKardexMes"), QStringLiteral("TblSaldoKardexBot"),
                                  QStringLiteral("TblKardexControl")};
  return tablas;
}

bool EsTablaSumasGuardadas(const QString& tabla) { return TablasSumasGuardadas().contains(tabla, Qt::CaseInsensitive); }

bool EsDisparadorPropio(const QString& nombre, const QString& sql) {
  for (const Objeto& o : ObjetosLayout()) {
    if (o.tipo == QLatin1String("trigger") && o.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
      return o.comparado == TextoSentenciaComparado(sql);
    }
  }
  return false;
}

bool SumasGuardadasAlDia(const QSqlDatabase& db, bool completa, QString* motivo) {
  return SumasGuardadasAlDia(db, completa ? RevisionSumas::Totales : RevisionSumas::Rapida, motivo);
}

bool SumasGuardadasAlDia(const QSqlDatabase& db, RevisionSumas revision, QString* motivo) {
  if (revision == RevisionSumas::PorGrupos) {
    // One read of the file from the totals to the last group: the groups'
    // counts are taken as adding up to the totals read before them.
    Punto punto(db);
    const bool alDia = SumasGuardadasAlDia(db, RevisionSumas::Totales, motivo) && TodosLosGruposAlDia(db, motivo);
    punto.Confirmar();
    return alDia;
  }
  // Every object as the layout makes it.
  QHash<QString, QPair<QString, QString>> enArchivo;
  // The indexes a kept table has in the file beyond its own key's.
  QStringList indicesSumas;
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT name, type, sql, tbl_name FROM main.sqlite_master "
                                                   "WHERE type IN ('table', 'index', 'trigger')"));
    while (q.next()) {
      enArchivo.insert(q.value(0).toString().toLower(), {q.value(1).toString(), q.value(2).toString()});
      if (q.value(1).toString() == QLatin1String("index") && !q.value(2).isNull() &&
          EsTablaSumasGuardadas(q.value(3).toString())) {
        indicesSumas << q.value(0).toString();
      }
    }
  }
  for (const Objeto& o : ObjetosLayout()) {
    const auto it = enArchivo.constFind(o.nombre.toLower());
    if (it == enArchivo.cend()) return Fallar(motivo, QStringLiteral("falta %1").arg(o.nombre));
    if (it->first != o.tipo || TextoSentenciaComparado(it->second) != o.comparado) {
      return Fallar(motivo, QStringLiteral("%1 no es el del diseño").arg(o.nombre));
    }
  }
  // An index the layout no longer has (an older file's) would be kept up by
  // every ledger write for nothing: the rebuild drops it with its table.
  for (const QString& indice : indicesSumas) {
    const bool propio = std::any_of(ObjetosLayout().cbegin(), ObjetosLayout().cend(), [&](const Objeto& o) {
      return o.tipo == QLatin1String("index") && o.nombre.compare(indice, Qt::CaseInsensitive) == 0;
    });
    if (!propio) return Fallar(motivo, QStringLiteral("%1 no es del diseño").arg(indice));
  }
  // The control rows.
  struct Control {
    long long filas, ultimo, saldo;
  };
  QHash<QString, Control> control;
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT KctTab, KctFil, KctUlt, KctSdo FROM TblKardexControl"));
    while (q.next()) {
      control.insert(q.value(0).toString(),
                     {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
    }
  }
  if (control.size() != 2 || !control.contains(QStringLiteral("TblMovimiento")) ||
      !control.contains(QStringLiteral("TblMovimientoBot"))) {
    return Fallar(motivo, QStringLiteral("filas de control incompletas"));
  }
  const Control mov = control.value(QStringLiteral("TblMovimiento"));
  const Control bot = control.value(QStringLiteral("TblMovimientoBot"));
  // Each ledger's highest key, read from the key's own tree.
  if (Valor(db, QStringLiteral("SELECT IFNULL(MAX(MovId), 0) FROM TblMovimiento")).toLongLong() != mov.ultimo ||
      Valor(db, QStringLiteral("SELECT IFNULL(MAX(MvbId), 0) FROM TblMovimientoBot")).toLongLong() != bot.ultimo) {
    return Fallar(motivo, QStringLiteral("última clave del kardex distinta"));
  }
  if (revision == RevisionSumas::Rapida) return true;
  // The kept tables' own totals against the control rows, and each ledger's
  // row count (read from its narrowest index).
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT IFNULL(SUM(SkrFil), 0), IFNULL(SUM(SkrSdo), 0), "
                                                   "COUNT(*), IFNULL(SUM(SkrFil <= 0), 0) FROM TblSaldoKardex"));
    q.next();
    if (q.value(0).toLongLong() != mov.filas || q.value(1).toLongLong() != mov.saldo || q.value(3).toLongLong() != 0) {
      return Fallar(motivo, QStringLiteral("saldos del kardex sin cuadrar"));
    }
  }
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT IFNULL(SUM(SsuFil), 0), IFNULL(SUM(SsuSdo), 0), "
                                                   "IFNULL(SUM(SsuFil <= 0), 0) FROM TblSaldoSuministro"));
    q.next();
    if (q.value(0).toLongLong() != mov.filas || q.value(1).toLongLong() != mov.saldo || q.value(2).toLongLong() != 0) {
      return Fallar(motivo, QStringLiteral("saldos por suministro sin cuadrar"));
    }
  }
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT IFNULL(SUM(KmsFil), 0), "
                                                   "IFNULL(SUM(KmsEnt + KmsPos - KmsSal - KmsNeg), 0), "
                                                   "IFNULL(SUM(KmsFil <= 0), 0) FROM TblKardexMes"));
    q.next();
    if (q.value(0).toLongLong() != mov.filas || q.value(1).toLongLong() != mov.saldo || q.value(2).toLongLong() != 0) {
      return Fallar(motivo, QStringLiteral("movimientos mensuales sin cuadrar"));
    }
  }
  {
    QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT IFNULL(SUM(SkbFil), 0), IFNULL(SUM(SkbSdo), 0), "
                                                   "IFNULL(SUM(SkbFil <= 0), 0) FROM TblSaldoKardexBot"));
    q.next();
    if (q.value(0).toLongLong() != bot.filas || q.value(1).toLongLong() != bot.saldo || q.value(2).toLongLong() != 0) {
      return Fallar(motivo, QStringLiteral("saldos de botiquines sin cuadrar"));
    }
  }
  if (Valor(db, QStringLiteral("SELECT COUNT(*) FROM TblMovimiento")).toLongLong() != mov.filas ||
      Valor(db, QStringLiteral("SELECT COUNT(*) FROM TblMovimientoBot")).toLongLong() != bot.filas) {
    return Fallar(motivo, QStringLiteral("cantidad de filas del kardex distinta"));
  }
  return true;
}

void SuspenderSumasGuardadas(const QSqlDatabase& db) {
  for (const Objeto& o : ObjetosLayout()) {
    if (o.tipo == QLatin1String("trigger")) EjecutarSqlEn(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + o.nombre);
  }
}

void ReconstruirSumasGuardadas(const QSqlDatabase& db) {
  Punto punto(db);
  SuspenderSumasGuardadas(db);
  // The tables go with their indexes and are made again as the layout has
  // them (a file may hold an older or altered form).
  for (const QString& tabla : TablasSumasGuardadas())
    EjecutarSqlEn(db, QStringLiteral("DROP TABLE IF EXISTS ") + tabla);
  for (const Objeto& o : ObjetosLayout()) {
    if (o.tipo != QLatin1String("trigger")) EjecutarSqlEn(db, o.sql);
  }
  // The lot ledger is read in the order of the layout's index by supply,
  // source, programme and lot, which a file of an older layout (without
  // indexes) is given first: the lots' balances are then summed without a
  // sort. A Null key is kept as -1, so the groups of a Null key and of a key
  // -1 are joined into one row.
  if (!Valor(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND name = ?"),
             {QString::fromLatin1(kIndiceSaldos)})
           .isValid()) {
    for (const IndiceDiseno& indice : IndicesDelDiseno()) {
      if (indice.nombre == QLatin1String(kIndiceSaldos)) EjecutarSqlEn(db, indice.sql);
    }
  }
  for (const SumaKardex& suma : SumasKardex())
    EjecutarSqlEn(db, InsercionGrupos(suma, QString::fromLatin1(suma.tabla)));
  // The supplies' balances and the ledger's control row from the lots'.
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblSaldoSuministro (SelId, SsuSdo, SsuFil) ") + kGruposSuministro);
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblKardexControl (KctTab, KctFil, KctUlt, KctSdo) "
                                   "SELECT 'TblMovimiento', IFNULL(SUM(SkrFil), 0), "
                                   "(SELECT IFNULL(MAX(a.MovId), 0) FROM TblMovimiento AS a), IFNULL(SUM(SkrSdo), 0) "
                                   "FROM TblSaldoKardex"));
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblKardexControl (KctTab, KctFil, KctUlt, KctSdo) "
                                   "SELECT 'TblMovimientoBot', COUNT(*), IFNULL(MAX(a.MvbId), 0), IFNULL(SUM(") +
                        kSaldoBotiquin + QStringLiteral("), 0) FROM TblMovimientoBot AS a"));
  for (const Objeto& o : ObjetosLayout()) {
    if (o.tipo == QLatin1String("trigger")) EjecutarSqlEn(db, o.sql);
  }
  punto.Confirmar();
}

QString CuadrarConKardex(const QSqlDatabase& db, bool completa) {
  return CuadrarConKardex(db, completa ? RevisionSumas::Totales : RevisionSumas::Rapida);
}

QString CuadrarConKardex(const QSqlDatabase& db, RevisionSumas revision) {
  Punto punto(db);
  ExigirColumnasKardex(db);
  QStringList hecho;
  QString motivo;
  bool rehechas = false;
  if (!SumasGuardadasAlDia(db, revision, &motivo)) {
    ReconstruirSumasGuardadas(db);
    rehechas = true;
    hecho << QStringLiteral("sumas del kardex reconstruidas (%1)").arg(motivo);
  }
  const long long lotes = revision != RevisionSumas::Rapida || rehechas ? AjustarEstadoLotes(db) : 0;
  if (lotes > 0) hecho << QStringLiteral("estado de %1 lotes según su saldo").arg(lotes);
  punto.Confirmar();
  return hecho.join(QStringLiteral("; "));
}

long long AjustarEstadoLotes(const QSqlDatabase& db, const QVariant& suministro) {
  const bool uno = !suministro.isNull();
  QSqlQuery q = EjecutarSqlEn(
      db,
      QStringLiteral("UPDATE TblLotes SET LotAct = s.Act "
                     "FROM (SELECT a.LotId AS LotId, CASE WHEN SUM(a.SkrSdo) = 0 THEN 0 ELSE 1 END AS Act "
                     "FROM TblSaldoKardex AS a %1 GROUP BY a.LotId) AS s "
                     "WHERE TblLotes.LotId = s.LotId AND TblLotes.LotAct IS NOT s.Act")
          .arg(uno ? QStringLiteral("WHERE a.SelId = ?") : QString()),
      uno ? QVariantList{suministro} : QVariantList{});
  return q.numRowsAffected();
}

void CambiarProgramaLibros(const QSqlDatabase& db, int fuente, int origen, int destino) {
  if (origen == destino) return;
  Punto punto(db);
  SuspenderSumasGuardadas(db);
  const QVariantList claves{destino, fuente, origen};
  EjecutarSqlEn(db, QStringLiteral("UPDATE TblMovimiento SET PrgId = ? WHERE FinId = ? AND PrgId = ?"), claves);
  EjecutarSqlEn(db, QStringLiteral("UPDATE TblMovimientoBot SET PrgId = ? WHERE FinId = ? AND PrgId = ?"), claves);
  // Each kept row of the origin joins the destination's row of the same
  // other keys, or becomes it. A table without rows of the origin (the kits'
  // sums, mostly) is only looked at: SQLite reads the kits' sums for the
  // carry-over through their index by supply, looking up every row of the
  // table, while whether any row is the origin's is read from the index.
  struct Suma {
    const char* tabla;
    const char* claves;   // the key columns besides FinId and PrgId
    const char* sumadas;  // the summed columns
  };
  static const Suma sumas[] = {
      {"TblSaldoKardex", "SelId, LotId", "SkrSdo, SkrFil"},
      {"TblKardexMes", "SelId, KmsMes", "KmsEnt, KmsPos, KmsSal, KmsNeg, KmsFil"},
      {"TblSaldoKardexBot", "BqsId, SelId, LotId", "SkbSdo, SkbFil"},
  };
  for (const Suma& s : sumas) {
    const QString tabla = QString::fromLatin1(s.tabla);
    if (!Valor(db, QStringLiteral("SELECT 1 FROM %1 WHERE FinId = ? AND PrgId = ? LIMIT 1").arg(tabla),
               {fuente, origen})
             .isValid()) {
      continue;
    }
    const QString clavesTexto = QString::fromLatin1(s.claves);
    const QStringList sumadas = QString::fromLatin1(s.sumadas).split(QStringLiteral(", "));
    QStringList asignaciones;
    for (const QString& c : sumadas) asignaciones << QStringLiteral("%1 = %1 + excluded.%1").arg(c);
    EjecutarSqlEn(
        db,
        QStringLiteral("INSERT INTO %1 (%2, FinId, PrgId, %3) SELECT %2, FinId, ?, %3 FROM %1 "
                       "WHERE FinId = ? AND PrgId = ? ON CONFLICT (%4) DO UPDATE SET %5")
            .arg(tabla, clavesTexto, sumadas.join(QStringLiteral(", ")),
                 QString(clavesTexto).replace(QStringLiteral("SelId, "), QStringLiteral("SelId, FinId, PrgId, ")),
                 asignaciones.join(QStringLiteral(", "))),
        claves);
    EjecutarSqlEn(db, QStringLiteral("DELETE FROM %1 WHERE FinId = ? AND PrgId = ?").arg(tabla), {fuente, origen});
  }
  for (const Objeto& o : ObjetosLayout()) {
    if (o.tipo == QLatin1String("trigger")) EjecutarSqlEn(db, o.sql);
  }
  punto.Confirmar();
}

bool SumasGuardadasCaben(const QSqlDatabase& db, QString* libro, QString* suma, bool comoDiseno) {
  ExigirColumnasKardex(db);
  for (const CantidadesLibro& cantidades : kCantidades) {
    if (CotaCantidades(db, cantidades) < kCotaSegura) continue;
    const QString tabla = QString::fromLatin1(cantidades.tabla);
    const QString leido = QStringLiteral("FROM %1 AS a").arg(tabla);
    for (auto [sql, que] : SumasDelLibro(tabla)) {
      if (comoDiseno) sql.replace(leido, QStringLiteral("FROM %1 AS a").arg(LibroComoDiseno(cantidades)));
      if (SumaCabe(db, sql)) continue;
      if (libro) *libro = tabla;
      if (suma) *suma = que;
      return false;
    }
  }
  return true;
}
