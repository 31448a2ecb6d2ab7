/*
 * Writes distribution files for tests: a fresh SQLite file with a TblDistribucion header table
 * and, when asked, a TblEntrada table with one row per LineaDis. Each write or statement opens its
 * own connection under a unique name, then closes and removes it before returning. Dates go in as
 * 'yyyy-MM-dd' texts. A thrown ErrorBaseDatos becomes a false return, with its technical detail in
 * *error when given. LineasGeneradasDis builds deterministic lines for the options.
 */
#include "apoyo/GeneradorDis.h"

#include <QFile>
#include <QSqlDatabase>
#include <QUuid>

#include "datos/Sql.h"

namespace apoyo {

namespace {

// Only QDate values become text; every other value is bound as it is.
QVariant ValorArchivo(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  return v;
}

}  // namespace

// An empty name, form or concentration gets a default, e.g. code "A1" with no name is named
// "SUMINISTRO A1".
LineaDis::LineaDis(const QString& codigo_, const QString& lote_, const QVariant& cantidad_, const QString& costo_,
                   int tipo_, const QString& nombre_, const QString& forma_, const QString& concentracion_)
    : codigo(codigo_),
      lote(lote_),
      cantidad(cantidad_),
      costo(costo_),
      tipo(tipo_),
      nombre(nombre_.isEmpty() ? QStringLiteral("SUMINISTRO ") + codigo_ : nombre_),
      forma(forma_.isEmpty() ? QStringLiteral("TABLETA") : forma_),
      concentracion(concentracion_.isEmpty() ? QStringLiteral("1 mg") : concentracion_) {}

bool EscribirArchivoDistribucion(const QString& ruta, const OpcionesDis& op, QString* error) {
  if (QFile::exists(ruta) && !QFile::remove(ruta)) {
    if (error) *error = QStringLiteral("No se puede reemplazar %1").arg(ruta);
    return false;
  }
  // A UUID in the connection name keeps repeated calls from clashing with each other or with the
  // caller's connections.
  const QString nombre = QStringLiteral("generador_dis_") + QUuid::createUuid().toString(QUuid::Id128);
  bool correcto = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (!db.open()) {
      if (error) *error = QStringLiteral("No se puede crear %1").arg(ruta);
    } else {
      try {
        // Tables and rows go in one transaction; on a thrown error the rollback leaves none of
        // them committed.
        db.transaction();
        EjecutarSqlEn(db, QStringLiteral("CREATE TABLE TblDistribucion (DisDoc INTEGER, FinId INTEGER, PrgId INTEGER, "
                                         "DisFch TEXT, DisCod TEXT, DisObs TEXT)"));
        // Without conCabecera the header table exists but has no row.
        if (op.conCabecera) {
          EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblDistribucion VALUES (?, ?, ?, ?, ?, ?)"),
                        {op.documento, op.fuente, op.programa, ValorArchivo(op.fecha), op.destino, op.observacion});
        }
        if (op.conEntradas) {
          EjecutarSqlEn(db, QStringLiteral("CREATE TABLE TblEntrada (EntCod TEXT, EntLot TEXT, EntGen TEXT, "
                                           "EntNac TEXT, EntVto TEXT, EntCan INTEGER, EntCos TEXT, SelTip INTEGER, "
                                           "SelNom TEXT, SelFof TEXT, SelCon TEXT)"));
          // Lines with no expiry date get one two years after the current date.
          const QDate dosAnios = QDate::currentDate().addYears(2);
          for (const LineaDis& l : op.lineas) {
            const QVariant vto = l.vencimiento.isValid() ? ValorArchivo(l.vencimiento) : ValorArchivo(dosAnios);
            EjecutarSqlEn(db, QStringLiteral("INSERT INTO TblEntrada VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {l.codigo, l.lote, l.generico, l.nacional, vto, l.cantidad, l.costo, l.tipo, l.nombre,
                           l.forma, l.concentracion});
          }
        }
        // Success means a successful commit.
        correcto = db.commit();
        if (!correcto && error) *error = QStringLiteral("No se pudo escribir %1").arg(ruta);
      } catch (const ErrorBaseDatos& e) {
        db.rollback();
        if (error) *error = e.DetalleTecnico();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return correcto;
}

bool EjecutarEnArchivoDis(const QString& ruta, const QString& sql, QString* error) {
  // The check comes first because opening SQLite on a missing path would create an empty file.
  if (!QFile::exists(ruta)) {
    if (error) *error = QStringLiteral("No existe %1").arg(ruta);
    return false;
  }
  const QString nombre = QStringLiteral("generador_dis_") + QUuid::createUuid().toString(QUuid::Id128);
  bool correcto = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (db.open()) {
      try {
        EjecutarSqlEn(db, sql);
        correcto = true;
      } catch (const ErrorBaseDatos& e) {
        if (error) *error = e.DetalleTecnico();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return correcto;
}

// Codes cycle through the list: n=3 with {"A","B"} gives A/L-1/1/"1.00", B/L-2/2/"1.25",
// A/L-3/3/"1.50". Costs repeat every 7 lines and quantities every 50. An empty list gives no
// lines.
QList<LineaDis> LineasGeneradasDis(int n, const QStringList& codigos) {
  QList<LineaDis> lineas;
  for (int i = 0; i < n && !codigos.isEmpty(); ++i) {
    const QString costo = QString::number(1.0 + (i % 7) * 0.25, 'f', 2);
    lineas << LineaDis(codigos.at(i % codigos.size()), QStringLiteral("L-%1").arg(i + 1), 1 + i % 50, costo);
  }
  return lineas;
}

}  // namespace apoyo
