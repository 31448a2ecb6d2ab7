// The whole check of a database file (RevisionCompleta.h), which guards every
// copy the program keeps and every file from outside: it must find what
// PRAGMA integrity_check finds, on files SQLite's quick check passes (an
// index entry pointing at another row, an index that lost a row, a UNIQUE
// index with two equal entries, an index on an expression out of step with
// its table, an index of a table kept without rowid), the constraints a row
// breaks, and a page that does not read. integrity_check itself judges
// every fixture.

#include <QFile>
#include <sqlite3.h>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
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
