/*
 * Builds SQLite files from in-memory table descriptions and fills the test prescription store.
 * TablasPrescripcion and TablasLista return TablaArchivo values whose patient rows share one
 * column list (ColumnasPacientes) and one row builder (Paciente). EscribirArchivoTablas turns any
 * such list into a new file: it opens its own uniquely named connection, creates each table and
 * inserts its rows, all in one transaction. LlenarAlmacenPrescripcion instead writes through
 * InsertarFila and Transaccion into the connection they use, so that connection must already be
 * open.
 */
#include "apoyo/GeneradorImportacion.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "datos/Sql.h"

namespace apoyo {

namespace {

// Stores the reason only when the caller gave a place for it, and always yields false, so callers
// can write `bien = Fallar(...)` and then stop.
bool Fallar(QString* error, const QString& texto) {
  if (error) *error = texto;
  return false;
}

// Sixteen patient columns with the key first. The key name differs by file kind: RecId in a
// prescription file, PacCod in a list. Paciente must give its values in this same order.
QStringList ColumnasPacientes(const QString& primera) {
  return {primera,  "PacOtr", "PacNom", "PacApe", "PacApm",  "PacSex",  "PacIde", "PacExp",
          "PacDom", "PacFch", "PacCom", "Segip",  "CodMuOr", "CodEsOr", "CodEnt", "PacNac"};
}

// Values in ColumnasPacientes order, with n making them differ per patient. For example, n = 3
// gives identity "4000003" and birth date 1980-01-04. The names, address, community and Segip keep
// their surrounding blanks.
QVariantList Paciente(const QVariant& primera, int n) {
  return {primera,
          QStringLiteral("OTR-%1").arg(n),
          QStringLiteral("  ANA %1 ").arg(n),
          QStringLiteral("PEREZ"),
          QStringLiteral(" ROJAS"),
          QStringLiteral("F"),
          QStringLiteral("%1").arg(4000000 + n),
          QStringLiteral("2"),
          QStringLiteral(" CALLE %1 ").arg(n),
          QDate(1980, 1, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd")),
          QStringLiteral(" COM "),
          QStringLiteral(" 0 "),
          QStringLiteral("020101"),
          QStringLiteral("200010"),
          QStringLiteral("1"),
          QStringLiteral("BO")};
}

}  // namespace

bool EscribirArchivoTablas(const QString& ruta, const QList<TablaArchivo>& tablas, QString* error) {
  // Removing the file first means CREATE TABLE never meets a table left from an earlier run. The
  // result of the removal is not checked, so a missing file is no problem.
  QFile::remove(ruta);
  // A fresh name per call keeps this connection apart from any other named connection in the
  // process, including other writers.
  const QString nombre = QStringLiteral("generador_importacion_") + QUuid::createUuid().toString(QUuid::Id128);
  bool bien = true;
  {
    // The inner scope ends every QSqlDatabase and QSqlQuery copy before removeDatabase below,
    // which Qt needs in order to release the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (!db.open()) {
      bien = Fallar(error, db.lastError().text());
    } else {
      // All tables and rows go into one transaction. This keeps large row counts fast, and on
      // failure the rollback below undoes all content written so far.
      db.transaction();
      for (const TablaArchivo& t : tablas) {
        if (!bien) break;
        QSqlQuery q(db);
        // Columns are bare names with no declared type, so SQLite keeps each bound value with its
        // own type (text, integer or Null).
        if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nombre, t.columnas.join(QStringLiteral(", "))))) {
          bien = Fallar(error, q.lastError().text());
          break;
        }
        QStringList marcas;
        // One '?' per column. For example, three columns give "INSERT INTO T VALUES (?, ?, ?)".
        for (int i = 0; i < t.columnas.size(); ++i) marcas << QStringLiteral("?");
        if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.nombre, marcas.join(QStringLiteral(", "))))) {
          bien = Fallar(error, q.lastError().text());
          break;
        }
        for (const QVariantList& fila : t.filas) {
          // Values are bound by position, and the prepared statement is reused for every row of
          // the table.
          for (int c = 0; c < fila.size(); ++c) q.bindValue(c, fila.at(c));
          if (!q.exec()) {
            bien = Fallar(error, q.lastError().text());
            // This break only leaves the row loop. The `if (!bien) break` at the top of the table
            // loop then stops the remaining tables.
            break;
          }
        }
      }
      if (bien) {
        db.commit();
      } else {
        db.rollback();
      }
      db.close();
    }
  }
  // Runs after the scope has closed, and on failure too, so no connection under this unique name
  // is left registered.
  QSqlDatabase::removeDatabase(nombre);
  return bien;
}

// Each key is id = desde + i. For example, desde = 1 and i = 30 give id 31, attendance on day 1 +
// 31 % 28 = 4 of March, and service "P04" (31 % 9 = 4). Tables come back as TblReceta,
// TblPrestaciones, TblSuministros, TblPacientes, in that order.
QList<TablaArchivo> TablasPrescripcion(int recetas, long long desde) {
  TablaArchivo receta{
      QStringLiteral("TblReceta"), {"RecId", "RecTip", "FinId", "PrgSgs", "RecNro", "RecAte", "RecAlt", "PsrIde"}, {}};
  TablaArchivo prestaciones{QStringLiteral("TblPrestaciones"), {"RecId", "PreCod", "PreNue", "PreRep", "PreNro"}, {}};
  TablaArchivo suministros{QStringLiteral("TblSuministros"), {"RecId", "SumCod", "SumRec"}, {}};
  TablaArchivo pacientes{QStringLiteral("TblPacientes"), ColumnasPacientes(QStringLiteral("RecId")), {}};
  for (int i = 0; i < recetas; ++i) {
    const long long id = desde + i;
    // id % 28 is 0 to 27 for non-negative keys, so the day is always 1 to 28, which is valid in
    // March.
    const QString atencion = QDate(2026, 3, 1 + int(id % 28)).toString(QStringLiteral("yyyy-MM-dd"));
    receta.filas << QVariantList{
        id, 1, 1, QStringLiteral("0"), QStringLiteral("R-%1").arg(id), atencion, atencion, QStringLiteral("3000001")};
    prestaciones.filas << QVariantList{id, QStringLiteral("P0%1").arg(id % 9), 1, 0, 1};
    suministros.filas << QVariantList{id, QStringLiteral("M0001"), 10} << QVariantList{id, QStringLiteral("M0002"), 2};
    // The patient's first column holds the prescription key, which ties the patient to its
    // TblReceta row.
    pacientes.filas << Paciente(id, int(id));
  }
  return {receta, prestaciones, suministros, pacientes};
}

QList<TablaArchivo> TablasLista(int pacientes) {
  TablaArchivo tabla{QStringLiteral("TblPacientes"), ColumnasPacientes(QStringLiteral("PacCod")), {}};
  for (int i = 1; i <= pacientes; ++i)
    tabla.filas << Paciente(QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')), i);
  return {tabla};
}

void LlenarAlmacenPrescripcion(int recetas, bool completas) {
  // Every row goes in under one Transaccion, confirmed only after the loop has finished.
  Transaccion t;
  for (int r = 1; r <= recetas; ++r) {
    InsertarFila("TblReceta", {{"RecId", r},
                               {"RecTip", 1},
                               {"FinId", 1},
                               {"PrgSgs", "0"},
                               {"RecNro", QString::number(r)},
                               {"RecAte", "2026-03-01"}});
    InsertarFila("TblSuministros", {{"RecId", r}, {"SumCod", "M0001"}, {"SumRec", 2}});
    // Without `completas`, each prescription gets only its header and one item, with no patient
    // and no service.
    if (!completas) continue;
    InsertarFila("TblPacientes", {{"RecId", r},
                                  {"PacNom", "PACIENTE"},
                                  {"PacApe", "APELLIDO"},
                                  {"PacApm", "OTRO"},
                                  {"PacSex", "F"},
                                  {"PacIde", QString::number(7000 + r)},
                                  {"PacFch", "1990-01-01"},
                                  {"PacDom", "CALLE SIN NOMBRE"}});
    InsertarFila("TblPrestaciones", {{"RecId", r}, {"PreCod", "S001"}, {"PreNue", 1}, {"PreRep", 0}, {"PreNro", 1}});
  }
  t.Confirmar();
}

}  // namespace apoyo
