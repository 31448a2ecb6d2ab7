#include "datos/RevisionCompleta.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <thread>
#include <vector>

#include "datos/AvisoAvance.h"

namespace {

// ---- The order-free sum of rows -----------------------------------------------------------------

// Finalises a 64-bit value so that every bit of the input moves every bit of
// the output (the finaliser of MurmurHash3).
uint64_t Mezclar(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

// Each class of value hashes apart, so that a text and a number of the same
// bytes differ.
constexpr uint64_t kClaseNulo = 0x6e756c6c00000001ULL;
constexpr uint64_t kClaseNumero = 0x6e756d0000000002ULL;
constexpr uint64_t kClaseReal = 0x7265616c00000003ULL;
constexpr uint64_t kClaseTexto = 0x7465787400000004ULL;
constexpr uint64_t kClaseBlob = 0x626c6f6200000005ULL;

uint64_t HashBytes(const unsigned char* p, int largo, uint64_t clase) {
  uint64_t h = 0xcbf29ce484222325ULL ^ clase;
  for (int i = 0; i < largo; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ULL;
  }
  return Mezclar(h ^ uint64_t(largo));
}

// A value as SQLite compares it: an integer and a real of the same whole
// value are one value (an index and its table may keep either form).
uint64_t HashValor(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return Mezclar(kClaseNulo);
    case SQLITE_INTEGER:
      return Mezclar(uint64_t(sqlite3_value_int64(v)) ^ kClaseNumero);
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(v);
      if (d >= -9.2e18 && d <= 9.2e18 && d == double(int64_t(d))) return Mezclar(uint64_t(int64_t(d)) ^ kClaseNumero);
      uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      return Mezclar(bits ^ kClaseReal);
    }
    case SQLITE_TEXT: {
      const unsigned char* texto = sqlite3_value_text(v);
      return HashBytes(texto, sqlite3_value_bytes(v), kClaseTexto);
    }
    default: {
      const auto* blob = static_cast<const unsigned char*>(sqlite3_value_blob(v));
      return HashBytes(blob, sqlite3_value_bytes(v), kClaseBlob);
    }
  }
}

// The most columns one table's indexes read together, and the most indexes
// of one table summed in one reading; beyond them the table is checked by
// SQLite alone.
constexpr int kMaxColumnas = 256;
constexpr int kMaxGrupos = 64;

// Which arguments of the sum make each group (one group per index).
struct Grupos {
  std::vector<std::vector<int>> columnas;
};

// The aggregate: for every row, each group's values (in the group's order)
// hashed into one value, and the rows' values added up, one sum per group.
// Its result is a blob of the sums, eight bytes each.
void PasoSumas(sqlite3_context* contexto, int argc, sqlite3_value** argv) {
  const auto* grupos = static_cast<const Grupos*>(sqlite3_user_data(contexto));
  auto* sumas = static_cast<uint64_t*>(sqlite3_aggregate_context(contexto, int(sizeof(uint64_t)) * kMaxGrupos));
  if (!sumas) {
    sqlite3_result_error_nomem(contexto);
    return;
  }
  uint64_t valores[kMaxColumnas];
  const int n = std::min(argc, kMaxColumnas);
  for (int i = 0; i < n; ++i) valores[i] = HashValor(argv[i]);
  for (size_t g = 0; g < grupos->columnas.size(); ++g) {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (const int c : grupos->columnas[g]) h = Mezclar(h ^ valores[c]) + 0x632be59bd9b4e019ULL;
    sumas[g] += Mezclar(h);
  }
}

void FinSumas(sqlite3_context* contexto) {
  const auto* grupos = static_cast<const Grupos*>(sqlite3_user_data(contexto));
  auto* sumas = static_cast<uint64_t*>(sqlite3_aggregate_context(contexto, 0));
  std::vector<uint64_t> resultado(grupos->columnas.size(), 0);
  if (sumas) std::copy(sumas, sumas + resultado.size(), resultado.begin());
  sqlite3_result_blob(contexto, resultado.data(), int(resultado.size() * sizeof(uint64_t)), SQLITE_TRANSIENT);
}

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

enum class ClaseParte {
  Pragma,    // a PRAGMA whose first row reads "ok" when it found nothing
  Sumas,     // an aggregate of sums; its blob is kept
  SinFilas,  // a query that must return no row (two equal entries of a UNIQUE index)
};

struct Parte {
  ClaseParte clase = ClaseParte::Pragma;
  QByteArray sql;
  Grupos grupos;
  // SinFilas: what a row found says.
  QString hallazgo;
  // Filled by the part's run.
  int codigo = SQLITE_OK;
  QString detalle;
  QByteArray sumas;
};

// An index summed from both sides: the part that reads the table (and the
// group of it that is this index's) and the part that reads the index.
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

// The name of the sum while the parts are planned.
constexpr char kFuncionPlan[] = "talvo_sumas_plan";

// Whether SQLite reads `sql` from the index alone.
bool LeeSoloIndice(sqlite3* db, const QByteArray& sql) {
  bool cubierto = false;
  const int rc = Consultar(db, "EXPLAIN QUERY PLAN " + sql, [&](sqlite3_stmt* paso) {
    if (Texto(paso, 3).contains(QLatin1String("COVERING INDEX"))) cubierto = true;
  });
  return rc == SQLITE_OK && cubierto;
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

struct ColumnaIndice {
  int cid = 0;
  QString nombre;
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

// The parts that check the table `tabla` (sinRowid: kept without rowid).
int PlanearTabla(sqlite3* db, const QString& tabla, bool sinRowid, Plan* plan) {
  std::vector<IndiceTabla> indices;
  int rc = Consultar(db,
                     QByteArrayLiteral("SELECT name, \"unique\", origin, partial FROM pragma_index_list(") +
                         Literal(tabla).toUtf8() + ")",
                     [&](sqlite3_stmt* paso) {
                       indices.push_back({Texto(paso, 0), sqlite3_column_int(paso, 1) != 0,
                                          sqlite3_column_int(paso, 3) != 0, Texto(paso, 2), {}});
                     });
  if (rc != SQLITE_OK) return rc;
  bool porSqlite = false;
  for (IndiceTabla& indice : indices) {
    rc = Consultar(db,
                   QByteArrayLiteral("SELECT cid, name, coll, key FROM pragma_index_xinfo(") +
                       Literal(indice.nombre).toUtf8() + ")",
                   [&](sqlite3_stmt* paso) {
                     indice.columnas.push_back({sqlite3_column_int(paso, 0), Texto(paso, 1), Texto(paso, 2),
                                                sqlite3_column_int(paso, 3) != 0});
                   });
    if (rc != SQLITE_OK) return rc;
    for (const ColumnaIndice& c : indice.columnas) {
      if (c.cid == -2) porSqlite = true;
    }
    if (indice.parcial) porSqlite = true;
  }
  const QString t = Identificador(tabla);
  // The key of a table without rowid is the table itself: its entries are
  // its rows. It must hold no two equal keys. The table is read through it
  // by name (SQLite would otherwise read a covering index in its place).
  std::vector<IndiceTabla> aComparar;
  QString lecturaTabla = QStringLiteral(" NOT INDEXED");
  for (const IndiceTabla& indice : indices) {
    if (sinRowid && indice.origen == QLatin1String("pk")) {
      lecturaTabla = QStringLiteral(" INDEXED BY ") + Identificador(indice.nombre);
      QStringList claves;
      for (const ColumnaIndice& c : indice.columnas)
        if (c.clave) claves << Identificador(c.nombre) + QStringLiteral(" COLLATE ") + Identificador(c.colacion);
      Parte p;
      p.clase = ClaseParte::SinFilas;
      p.sql = (QStringLiteral("SELECT 1 FROM ") + t + lecturaTabla + QStringLiteral(" GROUP BY ") + claves.join(u',') +
               QStringLiteral(" HAVING count(*) > 1 LIMIT 1"))
                  .toUtf8();
      p.hallazgo = QStringLiteral("clave repetida en la tabla %1").arg(tabla);
      plan->partes.push_back(std::move(p));
      continue;
    }
    aComparar.push_back(indice);
  }
  if (aComparar.empty()) return SQLITE_OK;
  if (int(aComparar.size()) > kMaxGrupos) porSqlite = true;

  // The columns every index reads, once each, in the order first met: the
  // table's part reads them all in one pass.
  QStringList columnas;
  auto expresion = [](const ColumnaIndice& c) {
    return c.cid == -1 ? QStringLiteral("rowid") : Identificador(c.nombre);
  };
  Parte deTabla;
  deTabla.clase = ClaseParte::Sumas;
  std::vector<Parte> deIndices;
  if (!porSqlite) {
    for (const IndiceTabla& indice : aComparar) {
      std::vector<int> grupo;
      QStringList propias;
      for (const ColumnaIndice& c : indice.columnas) {
        const QString e = expresion(c);
        int posicion = int(columnas.indexOf(e));
        if (posicion < 0) {
          posicion = int(columnas.size());
          columnas << e;
        }
        grupo.push_back(posicion);
        propias << e;
      }
      deTabla.grupos.columnas.push_back(grupo);
      Parte p;
      p.clase = ClaseParte::Sumas;
      std::vector<int> orden(propias.size());
      for (size_t i = 0; i < orden.size(); ++i) orden[i] = int(i);
      p.grupos.columnas.push_back(orden);
      p.sql = (QStringLiteral("SELECT %1(") + propias.join(u',') + QStringLiteral(") FROM ") + t +
               QStringLiteral(" INDEXED BY ") + Identificador(indice.nombre))
                  .toUtf8();
      deIndices.push_back(std::move(p));
      if (indice.unico) {
        QStringList claves;
        QStringList noNulas;
        for (const ColumnaIndice& c : indice.columnas) {
          if (!c.clave) continue;
          claves << expresion(c) + QStringLiteral(" COLLATE ") + Identificador(c.colacion);
          noNulas << expresion(c) + QStringLiteral(" IS NOT NULL");
        }
        Parte u;
        u.clase = ClaseParte::SinFilas;
        u.sql = (QStringLiteral("SELECT 1 FROM ") + t + QStringLiteral(" INDEXED BY ") +
                 Identificador(indice.nombre) + QStringLiteral(" WHERE ") + noNulas.join(QStringLiteral(" AND ")) +
                 QStringLiteral(" GROUP BY ") + claves.join(u',') + QStringLiteral(" HAVING count(*) > 1 LIMIT 1"))
                    .toUtf8();
        u.hallazgo = QStringLiteral("entrada repetida en el índice único %1").arg(indice.nombre);
        plan->partes.push_back(std::move(u));
      }
    }
    if (columnas.size() > kMaxColumnas) porSqlite = true;
    deTabla.sql = (QStringLiteral("SELECT %1(") + columnas.join(u',') + QStringLiteral(") FROM ") + t + lecturaTabla)
                      .toUtf8();
    // Each index must be read by itself, not through its table, and the
    // table by itself, through no index.
    if (!porSqlite && !LeeSoloTabla(db, QByteArray(deTabla.sql).replace("%1", kFuncionPlan))) porSqlite = true;
    for (const Parte& p : deIndices) {
      if (porSqlite) break;
      if (!LeeSoloIndice(db, QByteArray(p.sql).replace("%1", kFuncionPlan))) porSqlite = true;
    }
  }
  if (porSqlite) {
    Parte p;
    p.sql = (QStringLiteral("PRAGMA integrity_check(") + Literal(tabla) + QLatin1Char(')')).toUtf8();
    plan->partes.push_back(std::move(p));
    return SQLITE_OK;
  }
  const size_t parteTabla = plan->partes.size();
  plan->partes.push_back(std::move(deTabla));
  for (size_t i = 0; i < deIndices.size(); ++i) {
    plan->comparaciones.push_back({aComparar[i].nombre, tabla, parteTabla, int(i), plan->partes.size()});
    plan->partes.push_back(std::move(deIndices[i]));
  }
  return SQLITE_OK;
}

int Planear(sqlite3* db, Plan* plan) {
  // The sum under the name the plans of the index parts are asked with.
  static const Grupos ninguno;
  int rc = sqlite3_create_function(db, kFuncionPlan, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<Grupos*>(&ninguno), nullptr, PasoSumas, FinSumas);
  if (rc != SQLITE_OK) return rc;
  Parte paginas;
  paginas.sql = "PRAGMA quick_check(1)";
  plan->partes.push_back(std::move(paginas));
  std::vector<std::pair<QString, bool>> tablas;
  rc = Consultar(db,
                     "SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                     "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                     [&](sqlite3_stmt* paso) { tablas.emplace_back(Texto(paso, 0), sqlite3_column_int(paso, 1) != 0); });
  if (rc != SQLITE_OK) return rc;
  for (const auto& [tabla, sinRowid] : tablas) {
    rc = PlanearTabla(db, tabla, sinRowid, plan);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

sqlite3* Abrir(const QString& ruta, const ConexionesRevision& conexiones, int* codigo, QString* detalle) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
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

void Correr(sqlite3* db, Parte& parte, int numero) {
  QByteArray sql = parte.sql;
  if (parte.clase == ClaseParte::Sumas) {
    const QByteArray nombre = "talvo_sumas_" + QByteArray::number(numero);
    const int rc = sqlite3_create_function(db, nombre.constData(), -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                           &parte.grupos, nullptr, PasoSumas, FinSumas);
    if (rc != SQLITE_OK) {
      parte.codigo = rc;
      parte.detalle = QString::fromUtf8(sqlite3_errmsg(db));
      return;
    }
    sql.replace("%1", nombre);
  }
  bool primera = true;
  parte.codigo = Consultar(db, sql, [&](sqlite3_stmt* paso) {
    if (!primera) return;
    primera = false;
    switch (parte.clase) {
      case ClaseParte::Pragma: {
        const QString texto = Texto(paso, 0);
        if (texto != QLatin1String("ok")) parte.detalle = texto;
        break;
      }
      case ClaseParte::Sumas:
        parte.sumas = QByteArray(static_cast<const char*>(sqlite3_column_blob(paso, 0)), sqlite3_column_bytes(paso, 0));
        break;
      case ClaseParte::SinFilas:
        parte.detalle = parte.hallazgo;
        break;
    }
  });
  if (parte.codigo != SQLITE_OK) {
    parte.detalle = QString::fromUtf8(sqlite3_errmsg(db));
  } else if (!parte.detalle.isEmpty()) {
    parte.codigo = SQLITE_CORRUPT;
  } else if (parte.clase == ClaseParte::Pragma && primera) {
    parte.codigo = SQLITE_CORRUPT;
    parte.detalle = QStringLiteral("la comprobación no dio resultado");
  }
}

}  // namespace

int HilosRevision() {
  const unsigned procesadores = std::thread::hardware_concurrency();
  return int(std::clamp(procesadores, 1u, 4u));
}

ResultadoRevision RevisarArchivoCompleto(const QString& ruta, const ConexionesRevision& conexiones) {
  ResultadoRevision resultado;
  Plan plan;
  {
    sqlite3* db = Abrir(ruta, conexiones, &resultado.codigo, &resultado.detalle);
    if (!db) return resultado;
    resultado.codigo = Planear(db, &plan);
    if (resultado.codigo != SQLITE_OK) resultado.detalle = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    if (resultado.codigo != SQLITE_OK) return resultado;
  }
  // The parts go to the connections one at a time, the longest first (the
  // check of the pages, then the tables' passes in the plan's order); the
  // first fault ends them all.
  std::atomic<size_t> siguiente = 0;
  std::atomic<bool> hallado = false;
  std::atomic<int> activos = 0;
  const int hilos = std::min<int>(HilosRevision(), int(plan.partes.size()));
  std::vector<std::thread> trabajadores;
  std::vector<ResultadoRevision> aperturas(static_cast<size_t>(hilos));
  for (int h = 0; h < hilos; ++h) {
    ++activos;
    trabajadores.emplace_back([&, h] {
      sqlite3* db = Abrir(ruta, conexiones, &aperturas[size_t(h)].codigo, &aperturas[size_t(h)].detalle);
      while (db && !hallado) {
        const size_t i = siguiente++;
        if (i >= plan.partes.size()) break;
        Correr(db, plan.partes[i], int(i));
        if (plan.partes[i].codigo != SQLITE_OK) hallado = true;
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
  for (const Parte& parte : plan.partes) {
    if (parte.codigo != SQLITE_OK) {
      resultado.codigo = parte.codigo;
      resultado.detalle = parte.detalle;
      return resultado;
    }
  }
  for (const Comparacion& c : plan.comparaciones) {
    const QByteArray& tabla = plan.partes[c.parteTabla].sumas;
    const QByteArray& indice = plan.partes[c.parteIndice].sumas;
    const qsizetype desde = qsizetype(c.grupo) * qsizetype(sizeof(uint64_t));
    if (indice.size() != qsizetype(sizeof(uint64_t)) || tabla.size() < desde + qsizetype(sizeof(uint64_t)) ||
        std::memcmp(tabla.constData() + desde, indice.constData(), sizeof(uint64_t)) != 0) {
      resultado.codigo = SQLITE_CORRUPT;
      resultado.detalle = QStringLiteral("índice %1 no concuerda con su tabla %2").arg(c.indice, c.tabla);
      return resultado;
    }
  }
  return resultado;
}
