// The layout check of a table read from an outside file: what passes (rows
// running on into overflow pages, at every page size; a table kept without
// rowids, whose tree is of the index kind; rows written before a column was
// added, narrower than the table) and what does not (rows wider than the
// table, from a page of another table; a key without a value; a value of
// another kind than its column's; the leaf of an index as a table's page,
// which SQLite itself cannot read). The file is opened as any outside file.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Sql.h"

namespace {

// Runs the statements on the file (made when missing) outside the program.
void Preparar(const QString& ruta, const QStringList& sentencias) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prueba_forma");
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    for (const QString& sql : sentencias) {
      QSqlQuery q(db);
      QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("prueba_forma");
}

// `filas` rows of the table Lista (Cod, Nom, Can), the names of `largo`
// characters.
QString Llenar(const QString& tabla, int filas, int largo) {
  return QString(
             "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
             "INSERT INTO %2 (Cod, Nom, Can) SELECT printf('C%05d', i), printf('%.*c', %3, 'N'), i FROM c")
      .arg(filas)
      .arg(tabla)
      .arg(largo);
}

const std::vector<ColumnaForma> kLista{
    {"Cod", FormaColumna::Texto, true}, {"Nom", FormaColumna::Texto}, {"Can", FormaColumna::Entero}};

}  // namespace

class PruebaFormaTablas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    NuevaConexion("QSQLITE");
    entorno_.Terminar();
  }

  void enForma_data() {
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("definicion");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QStringList>("despues");
    const QString comun = "CREATE TABLE Lista (Cod TEXT, Nom TEXT, Can INTEGER)";
    QTest::newRow("filas cortas") << 4096 << comun << 20 << QStringList();
    QTest::newRow("desborde en páginas de 512") << 512 << comun << 3000 << QStringList();
    QTest::newRow("desborde en páginas de 4096") << 4096 << comun << 20000 << QStringList();
    QTest::newRow("desborde en páginas de 65536") << 65536 << comun << 200000 << QStringList();
    QTest::newRow("sin rowid") << 1024
                               << "CREATE TABLE Lista (Cod TEXT PRIMARY KEY, Nom TEXT, Can INTEGER) WITHOUT ROWID"
                               << 300 << QStringList();
    QTest::newRow("columna agregada después")
        << 4096 << comun << 50 << QStringList{"ALTER TABLE Lista ADD COLUMN Obs TEXT"};
  }
  void enForma() {
    QFETCH(int, pagina);
    QFETCH(QString, definicion);
    QFETCH(int, largo);
    QFETCH(QStringList, despues);
    const QString ruta = entorno_.Ruta("lista.act");
    Preparar(ruta, QStringList{QString("PRAGMA page_size = %1").arg(pagina), definicion, Llenar("Lista", 400, largo)} +
                       despues);
    apoyo::AbrirElegido(ruta);
    QString detalle;
    QVERIFY2(TablaEnForma("Lista", kLista, &detalle), qPrintable(detalle));
  }

  void fueraDeForma_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("filas de una tabla más ancha") << "ancha";
    QTest::newRow("filas sin rowid de una tabla más ancha") << "ancha sin rowid";
    QTest::newRow("hoja de un índice") << "indice";
    QTest::newRow("clave vacía") << "clave";
    QTest::newRow("texto en una columna de números") << "clase";
  }
  void fueraDeForma() {
    QFETCH(QString, caso);
    const QString ruta = entorno_.Ruta("lista.act");
    const QString sinRowid = caso == "ancha sin rowid" ? " PRIMARY KEY" : "";
    const QString fin = caso == "ancha sin rowid" ? " WITHOUT ROWID" : "";
    Preparar(
        ruta,
        {QString("CREATE TABLE Lista (Cod TEXT%1, Nom TEXT, Can INTEGER)%2").arg(sinRowid, fin),
         QString("CREATE TABLE Ancha (Cod TEXT%1, Nom TEXT, Can INTEGER, Dir TEXT, Tel TEXT)%2").arg(sinRowid, fin),
         "CREATE INDEX IxNombre ON Ancha (Nom, Cod)", Llenar("Lista", 20, 10), Llenar("Ancha", 20, 10),
         "UPDATE Ancha SET Dir = 'CALLE', Tel = '555'"});
    const int lista = apoyo::PaginasDeTabla(ruta, "Lista").value(0);
    if (caso.startsWith("ancha"))
      QVERIFY(apoyo::CopiarPagina(ruta, apoyo::PaginasDeTabla(ruta, "Ancha").value(0), lista));
    if (caso == "indice") QVERIFY(apoyo::CopiarPagina(ruta, apoyo::PaginasDeTabla(ruta, "IxNombre").value(0), lista));
    if (caso == "clave") Preparar(ruta, {"UPDATE Lista SET Cod = NULL WHERE Can = 7"});
    if (caso == "clase") Preparar(ruta, {"UPDATE Lista SET Can = 'siete' WHERE Cod = 'C00007'"});
    // Refused: out of its layout, or a tree SQLite itself cannot read
    // (then the opening refuses the file as damaged).
    QString detalle;
    try {
      apoyo::AbrirElegido(ruta);
      QVERIFY(!TablaEnForma("Lista", kLista, &detalle));
      QVERIFY(!detalle.isEmpty());
    } catch (const ErrorBaseDatos& e) {
      QVERIFY2(caso == "indice", qPrintable(e.DetalleTecnico()));
      QVERIFY2(e.Descripcion().contains(" está dañado: "), qPrintable(e.Descripcion()));
    }
  }
};

REGISTRAR_PRUEBA(PruebaFormaTablas);
#include "tst_forma_tablas.moc"
