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
  if (!completa) return true;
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
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblSaldoKardex (SelId, FinId, PrgId, LotId, SkrSdo, SkrFil) "
                                   "SELECT IFNULL(a.SelId, -1), IFNULL(a.FinId, -1), IFNULL(a.PrgId, -1), "
                                   "IFNULL(a.LotId, -1), SUM(") +
                        kSaldoMovimiento +
                        QStringLiteral("), COUNT(*) FROM TblMovimiento AS a WHERE true "
                                       "GROUP BY a.SelId, a.FinId, a.PrgId, a.LotId "
                                       "ON CONFLICT (SelId, FinId, PrgId, LotId) DO UPDATE SET "
                                       "SkrSdo = SkrSdo + excluded.SkrSdo, SkrFil = SkrFil + excluded.SkrFil"));
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblKardexMes (SelId, FinId, PrgId, KmsMes, KmsEnt, KmsPos, KmsSal, "
                                   "KmsNeg, KmsFil) "
                                   "SELECT IFNULL(a.SelId, -1), IFNULL(a.FinId, -1), IFNULL(a.PrgId, -1), "
                                   "IFNULL(substr(a.MovFch, 1, 7), ''), SUM(IFNULL(a.MovEnt, 0)), "
                                   "SUM(IFNULL(a.MovPos, 0)), SUM(IFNULL(a.MovSal, 0)), SUM(IFNULL(a.MovNeg, 0)), "
                                   "COUNT(*) FROM TblMovimiento AS a WHERE true "
                                   "GROUP BY a.SelId, a.FinId, a.PrgId, substr(a.MovFch, 1, 7) "
                                   "ON CONFLICT (SelId, FinId, PrgId, KmsMes) DO UPDATE SET "
                                   "KmsEnt = KmsEnt + excluded.KmsEnt, KmsPos = KmsPos + excluded.KmsPos, "
                                   "KmsSal = KmsSal + excluded.KmsSal, KmsNeg = KmsNeg + excluded.KmsNeg, "
                                   "KmsFil = KmsFil + excluded.KmsFil"));
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblSaldoKardexBot (BqsId, SelId, FinId, PrgId, LotId, SkbSdo, SkbFil) "
                                   "SELECT IFNULL(a.BqsId, -1), IFNULL(a.SelId, -1), IFNULL(a.FinId, -1), "
                                   "IFNULL(a.PrgId, -1), IFNULL(a.LotId, -1), SUM(") +
                        kSaldoBotiquin +
                        QStringLiteral("), COUNT(*) FROM TblMovimientoBot AS a GROUP BY 1, 2, 3, 4, 5"));
  // The supplies' balances and the ledger's control row from the lots'.
  EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblSaldoSuministro (SelId, SsuSdo, SsuFil) "
                                   "SELECT SelId, SUM(SkrSdo), SUM(SkrFil) FROM TblSaldoKardex GROUP BY SelId"));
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
  Punto punto(db);
  ExigirColumnasKardex(db);
  QStringList hecho;
  QString motivo;
  bool rehechas = false;
  if (!SumasGuardadasAlDia(db, completa, &motivo)) {
    ReconstruirSumasGuardadas(db);
    rehechas = true;
    hecho << QStringLiteral("sumas del kardex reconstruidas (%1)").arg(motivo);
  }
  const long long lotes = completa || rehechas ? AjustarEstadoLotes(db) : 0;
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
