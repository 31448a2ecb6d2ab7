// Compaction of a database file and the copy of files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/BackUp.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

using apoyo::LeerArchivo;
using apoyo::EscribirArchivo;

// A database with 3,000 rows of which all but the first 10 are then deleted,
// so that compaction has space to give back.
void CrearBaseConHuecos(const QString& ruta) {
  // Using a named connection keeps this setup apart from the default one. The inner block destroys
  // db and q before removeDatabase, which warns if the connection is still in use.
  const QString nombre = "prueba_huecos";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Datos (Id INTEGER PRIMARY KEY, Texto TEXT)"));
    // The 3,000 inserts run in one transaction to keep setup quick. Each row carries 200 copies of
    // one letter, so the file grows enough for the later delete to leave free pages.
    db.transaction();
    QVERIFY(q.prepare("INSERT INTO Datos VALUES (?, ?)"));
    for (int i = 1; i <= 3000; ++i) {
      q.addBindValue(i);
      // i % 26 cycles the letter, e.g. i = 1 gives 'b' and i = 26 gives 'a'.
      q.addBindValue(QString(200, QChar('a' + i % 26)));
      QVERIFY(q.exec());
    }
    db.commit();
    // SQLite keeps deleted rows' pages inside the file, so the file stays large until it is
    // compacted.
    QVERIFY(q.exec("DELETE FROM Datos WHERE Id > 10"));
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

// Counts rows through the program's own connection helpers. It closes the file before returning,
// then sets up a new QSQLITE connection.
int ContarFilas(const QString& ruta) {
  AbrirBaseArchivo(ruta);
  const int n = ValorSql("SELECT COUNT(*) FROM Datos").toInt();
  CerrarConexion();
  NuevaConexion("QSQLITE");
  return n;
}

}  // namespace

class PruebaBackUp : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // A leftover temporary file from an earlier run must not stop compaction. The test expects
  // success and no temporary afterwards in both rows.
  void compactarReduceYConserva_data() {
    QTest::addColumn<bool>("temporalSobrante");
    QTest::newRow("limpio") << false;
    QTest::newRow("temporal de una vez anterior") << true;
  }
  void compactarReduceYConserva() {
    QFETCH(bool, temporalSobrante);
    const QString archivo = entorno_.Ruta("bdTalvoDis.db");
    const QString temporal = entorno_.Ruta("bdTalvoDisTem.db");
    CrearBaseConHuecos(archivo);
    if (temporalSobrante) EscribirArchivo(temporal, "restos");
    const qint64 antes = QFileInfo(archivo).size();

    // Success is judged by three results: a smaller file, no temporary left, and the 10 surviving
    // rows still readable.
    QVERIFY(CompactarBase(archivo, temporal));
    QVERIFY(QFileInfo(archivo).size() < antes);
    QVERIFY(!QFile::exists(temporal));
    QCOMPARE(ContarFilas(archivo), 10);
  }

  // Every failure case must return false, show a warning first, leave the file's bytes unchanged
  // and leave no temporary behind.
  void compactarFalla_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("archivo dañado") << "dañado";
    QTest::newRow("archivo abierto") << "abierto";
    QTest::newRow("archivo inexistente") << "inexistente";
  }
  void compactarFalla() {
    QFETCH(QString, caso);
    const QString archivo = entorno_.Ruta("bdTalvoDis.db");
    const QString temporal = entorno_.Ruta("bdTalvoDisTem.db");
    // Writes 6,000 bytes of repeated text, so the file exists but is not a database.
    if (caso == "dañado") EscribirArchivo(archivo, QByteArray("basura").repeated(1000));
    if (caso == "abierto") {
      CrearBaseConHuecos(archivo);
      // The program's connection keeps the file open during compaction in the "abierto" case.
      AbrirBaseArchivo(archivo);
    }
    const QByteArray antes = LeerArchivo(archivo);

    // Primes an accept answer for the message box the failing call is expected to show. Mostrados
    // then lists the boxes that were shown.
    respuestas::Aceptar();
    QVERIFY(!CompactarBase(archivo, temporal));
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(LeerArchivo(archivo), antes);
    QVERIFY(!QFile::exists(temporal));
    // Only the missing-file case ends with no file at the path.
    QCOMPARE(QFile::exists(archivo), caso != "inexistente");
  }

  void copiarNuevo() {
    const QString origen = entorno_.Ruta("origen.db");
    // "contenido " is 10 bytes, so the source is 1,000,000 bytes.
    EscribirArchivo(origen, QByteArray("contenido ").repeated(100000));
    QVERIFY(CopiarArchivo(origen, entorno_.Ruta("destino.db")));
    QCOMPARE(LeerArchivo(entorno_.Ruta("destino.db")), LeerArchivo(origen));
    // Exactly two entries, hidden ones included, show that no temporary or partial copy is left
    // beside the destination.
    QCOMPARE(QDir(entorno_.Carpeta()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  void copiarSobreExistente_data() {
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("sí") << true;
    QTest::newRow("no") << false;
  }
  void copiarSobreExistente() {
    QFETCH(bool, reemplazar);
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("destino.db");
    EscribirArchivo(origen, "nuevo");
    EscribirArchivo(destino, "viejo");
    // The Sí/No answer to the "already exists" question decides both the return value and whether
    // the destination receives the new bytes.
    reemplazar ? respuestas::Si() : respuestas::No();
    QCOMPARE(CopiarArchivo(origen, destino), reemplazar);
    QVERIFY(respuestas::Mostrados().at(0).texto.contains("ya existe"));
    QCOMPARE(LeerArchivo(destino), reemplazar ? QByteArray("nuevo") : QByteArray("viejo"));
  }

  void copiaFallidaNoTocaDestino_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("origen inexistente") << "origen";
    QTest::newRow("carpeta de destino inexistente") << "carpeta";
  }
  void copiaFallidaNoTocaDestino() {
    QFETCH(QString, caso);
    // The destination sits under folders that do not exist, so nothing can be written there.
    const QString destino = caso == "carpeta" ? entorno_.Ruta("no/existe/destino.db") : entorno_.Ruta("destino.db");
    const QString origen = entorno_.Ruta(caso == "origen" ? "falta.db" : "origen.db");
    if (caso != "origen") EscribirArchivo(origen, "datos");
    // With a missing source and an existing destination, the user agrees to replace it, so the
    // failure comes after the question. The old destination must still hold "viejo".
    if (caso == "origen") {
      EscribirArchivo(destino, "viejo");
      respuestas::Si();
    }
    respuestas::Aceptar();
    QVERIFY(!CopiarArchivo(origen, destino));
    // last() is used because the replace case shows the question first and the error box after it.
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados().last().texto.startsWith("No se pudo copiar el archivo."));
    if (caso == "origen") QCOMPARE(LeerArchivo(destino), QByteArray("viejo"));
    // Hidden files ending in ".copiando" must not remain after a failed copy.
    QVERIFY(QDir(entorno_.Carpeta()).entryList({".*.copiando"}, QDir::Files | QDir::Hidden).isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaBackUp);
#include "tst_backup.moc"
