#include "datos/LimitesArchivo.h"

#include "datos/Conexion.h"
#include "datos/OrdenPacientes.h"
#include "datos/SumasGuardadas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <sqlite3.h>

namespace {

// SQLite calls the progress handler after every this many steps.
constexpr int kIntervaloProgreso = 1000;

// Reading the largest table of a real outside file takes some tens of
// millions of steps; half a billion (a few seconds) is far above that and
// ends a statement made never to finish.
constexpr qint64 kPasosOmision = 500'000'000;
// Sorting or grouping a large year's table in memory fits well within this;
// a file made to fill the memory does not.
constexpr qint64 kMemoriaOmision = 256LL * 1024 * 1024;
// No text or blob of the system's files comes near this.
constexpr int kLargoOmision = 16 * 1024 * 1024;
// SQLite's own page cache, in KiB.
constexpr qint64 kCacheOmisionKiB = 2000;
// The program's own statements on such a file are a few lines long; the
// file's schema is read as statements too.
constexpr int kLargoSentencia = 1024 * 1024;

LimitesArchivoAjeno& Vigentes() {
  static LimitesArchivoAjeno limites{kPasosOmision, kMemoriaOmision, kLargoOmision};
  return limites;
}

// The statement budget of the one outside connection open at a time.
struct Presupuesto {
  qint64 llamadas = 0;
  qint64 maximo = 0;
};

Presupuesto& PresupuestoActual() {
  static Presupuesto presupuesto;
  return presupuesto;
}

int AlAvanzar(void* contexto) {
  auto* p = static_cast<Presupuesto*>(contexto);
  return ++p->llamadas > p->maximo ? 1 : 0;
}

// SQLITE_TRACE_STMT arrives as each statement begins to run: its budget
// starts afresh.
int AlComenzar(unsigned tipo, void* contexto, void*, void*) {
  if (tipo == SQLITE_TRACE_STMT) static_cast<Presupuesto*>(contexto)->llamadas = 0;
  return 0;
}

bool gMemoriaLimitada = false;
sqlite3_int64 gMemoriaAnterior = 0;

}  // namespace

LimitesArchivoAjeno LimitesArchivoVigentes() { return Vigentes(); }

void FijarLimitesArchivoAjeno(const LimitesArchivoAjeno& limites) { Vigentes() = limites; }

void RestablecerLimitesArchivoAjeno() { Vigentes() = {kPasosOmision, kMemoriaOmision, kLargoOmision}; }

bool AplicarLimitesArchivoAjeno(const QSqlDatabase& db, QString* detalle) {
  sqlite3* manejador = ManejadorSqlite(db);
  if (!manejador) {
    if (detalle) *detalle = QStringLiteral("la conexión no tiene un manejador de SQLite");
    return false;
  }
  const LimitesArchivoAjeno& limites = Vigentes();
  Presupuesto& presupuesto = PresupuestoActual();
  presupuesto.llamadas = 0;
  presupuesto.maximo = limites.pasos / kIntervaloProgreso;
  sqlite3_progress_handler(manejador, kIntervaloProgreso, AlAvanzar, &presupuesto);
  sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlComenzar, &presupuesto);
  sqlite3_limit(manejador, SQLITE_LIMIT_LENGTH, limites.largo);
  sqlite3_limit(manejador, SQLITE_LIMIT_SQL_LENGTH, kLargoSentencia);
  sqlite3_limit(manejador, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(manejador, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(manejador, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(manejador, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  // The page cache takes at most a quarter of the memory allowed, so that
  // the check of every page of a large file stays within it.
  const qint64 cache = std::min<qint64>(kCacheOmisionKiB, limites.memoria / 1024 / 4);
  sqlite3_exec(manejador,
               QByteArray("PRAGMA cache_size = -" + QByteArray::number(std::max<qint64>(cache, 64))).constData(),
               nullptr, nullptr, nullptr);
  sqlite3_exec(manejador, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  // A CHECK constraint is an expression of the file's making; the page check
  // would run it on every row.
  sqlite3_exec(manejador, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
  if (!gMemoriaLimitada) {
    gMemoriaAnterior = sqlite3_hard_heap_limit64(limites.memoria);
    gMemoriaLimitada = true;
  } else {
    sqlite3_hard_heap_limit64(limites.memoria);
  }
  return true;
}

void RetirarLimitesArchivoAjeno() {
  if (!gMemoriaLimitada) return;
  sqlite3_hard_heap_limit64(gMemoriaAnterior);
  gMemoriaLimitada = false;
}

bool ArchivoSoloTablas(const QSqlDatabase& db, QString* detalle, int* codigo, const QString& esquema) {
  if (codigo) *codigo = SQLITE_OK;
  // A virtual table is listed as a table without pages of its own
  // (rootpage 0); a generated column is a hidden column of kind 2 (computed
  // when read) or 3 (stored); an index column of cid -2 is an expression.
  // Each question is asked only once the one before it has said the schema
  // holds nothing of its kind: the table-valued pragmas would read a
  // virtual table's definition. `esquema` is the program's own name of
  // the file on the connection, never a text from outside.
  // A question that could not be asked: SQLite's text and code.
  const auto fallida = [&](const QSqlQuery& q) {
    if (detalle) *detalle = q.lastError().text();
    if (codigo) {
      bool ok = false;
      *codigo = q.lastError().nativeErrorCode().toInt(&ok);
      if (!ok || *codigo == SQLITE_OK) *codigo = SQLITE_ERROR;
    }
    return false;
  };
  // The only triggers admitted are the program's own, word for word: those
  // that keep the ledgers' sums in the program's files and in every copy of
  // them (backups, closed years). They are checked first, by their text.
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'trigger'").arg(esquema))) {
      return fallida(q);
    }
    while (q.next()) {
      if (!EsDisparadorPropio(q.value(0).toString(), q.value(1).toString())) {
        if (detalle) *detalle = QStringLiteral("el archivo contiene trigger %1").arg(q.value(0).toString());
        return false;
      }
    }
  }
  const char* const preguntas[] = {
      "SELECT type, name FROM %1.sqlite_master "
      "WHERE type = 'view' OR (type = 'table' AND rootpage = 0) LIMIT 1",
      "SELECT 'tabla con columnas calculadas', m.name FROM %1.sqlite_master AS m, pragma_table_xinfo(m.name, '%1') AS c "
      "WHERE m.type = 'table' AND c.hidden IN (2, 3) LIMIT 1",
  };
  for (const char* pregunta : preguntas) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromUtf8(pregunta).arg(esquema))) return fallida(q);
    if (q.next()) {
      if (detalle)
        *detalle = QStringLiteral("el archivo contiene %1 %2").arg(q.value(0).toString(), q.value(1).toString());
      return false;
    }
  }
  // Indexes on expressions or with a condition: only the program's own,
  // word for word (those that list patients in order, which every copy of
  // the program's files holds).
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT m.name, m.sql FROM %1.sqlite_master AS m "
                             "WHERE m.type = 'index' AND (EXISTS (SELECT 1 FROM pragma_index_xinfo(m.name, '%1') AS x "
                             "WHERE x.cid = -2) OR EXISTS (SELECT 1 FROM pragma_index_list(m.tbl_name, '%1') AS l "
                             "WHERE l.name = m.name AND l.partial = 1))")
                  .arg(esquema))) {
    return fallida(q);
  }
  while (q.next()) {
    if (!EsIndicePropioExpresion(q.value(0).toString(), q.value(1).toString())) {
      if (detalle)
        *detalle = QStringLiteral("el archivo contiene índice sobre expresiones o con condición %1")
                       .arg(q.value(0).toString());
      return false;
    }
  }
  return true;
}
