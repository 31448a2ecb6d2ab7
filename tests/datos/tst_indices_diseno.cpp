// The layout's indexes at a file's first opening in a run: a file that lacks
// one, or holds an older, narrower form under the same name, has it made as
// the layout writes it; a file already in the layout's form keeps every
// index as it is; a failing rebuild leaves the file's indexes as they were.
// And the rows of a file from outside that the layout's keys would refuse.

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/IndicesDiseno.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

namespace {

// Every index's name, text and entry in the table of objects (a new entry
// when the index is made again), in name order.
QStringList Indices() {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT name, sql, rowid FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                 "ORDER BY name"));
  QStringList indices;
  while (q.next()) indices << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
  return indices;
}

// The same without the entries: the indexes as their texts say.
QStringList Textos(const QStringList& indices) {
  QStringList textos;
  for (const QString& i : indices) textos << i.section('|', 0, 0) + '|' + TextoSentenciaComparado(i.section('|', 1, 1));
  return textos;
}

}  // namespace

class PruebaIndicesDiseno : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The live file changed by `antes`, moved to a folder of its own and
  // opened there: a first opening in this run.
  void AbrirEnOtraCarpeta(const QStringList& antes) {
    LiberarConexion();
    apoyo::EjecutarEnArchivo(RutaBaseLocal(), antes);
    const QString otra = entorno_.Ruta("otra");
    QVERIFY(QDir().mkpath(otra));
    QVERIFY(QFile::rename(RutaBaseLocal(), otra + "/bdTalvoDis.db"));
    qputenv("TALVO_CARPETA", otra.toUtf8());
    QVERIFY(AbrirBaseLocal());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    for (int i = 1; i <= 3; ++i) {
      InsertarFila("TblRelSalPre",
                   {{"SalId", i}, {"PreId", 0}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", i}, {"RelCos", "0.5"}});
      InsertarFila("TblRelSalDia",
                   {{"SalId", i}, {"DiaId", 0}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", i}, {"RelCos", "1"}});
    }
  }
  void cleanup() {
    LiberarConexion();
    entorno_.Terminar();
  }

  void formaAnteriorReconstruida_data() {
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QStringList>("rehechos");
    QTest::newRow("líneas de servicios y diagnósticos")
        << QStringList{"DROP INDEX IxRelSalPreSalida", "DROP INDEX IxRelSalDiaSalida",
                       "CREATE INDEX IxRelSalPreSalida ON TblRelSalPre (SalId, PreId)",
                       "CREATE INDEX IxRelSalDiaSalida ON TblRelSalDia (SalId, DiaId)"}
        << QStringList{"IxRelSalPreSalida", "IxRelSalDiaSalida"};
    QTest::newRow("egresos por paciente y kardex por egreso")
        << QStringList{"DROP INDEX IxSalidasPaciente", "DROP INDEX IxMovimientoSalida",
                       "CREATE INDEX IxSalidasPaciente ON TblSalidas (PacId)",
                       "CREATE INDEX IxMovimientoSalida ON TblMovimiento (SalId)"}
        << QStringList{"IxSalidasPaciente", "IxMovimientoSalida"};
    QTest::newRow("orden de pacientes ausente")
        << QStringList{"DROP INDEX IxPacientesOrden", "DROP INDEX IxPacientesOrdenAjeno"}
        << QStringList{"IxPacientesOrden", "IxPacientesOrdenAjeno"};
    QTest::newRow("condición de un índice parcial cambiada")
        << QStringList{"DROP INDEX IxPacientesOrdenAjeno",
                       "CREATE INDEX IxPacientesOrdenAjeno ON TblPacientes (PacId) WHERE PacId < 0"}
        << QStringList{"IxPacientesOrdenAjeno"};
  }
  void formaAnteriorReconstruida() {
    QFETCH(QStringList, antes);
    QFETCH(QStringList, rehechos);
    const QStringList propios = Indices();
    AbrirEnOtraCarpeta(antes);
    const QStringList ahora = Indices();
    // Every index as the layout writes it again, the others untouched.
    QCOMPARE(Textos(ahora), Textos(propios));
    for (int i = 0; i < propios.size(); ++i) {
      const bool rehecho = rehechos.contains(propios[i].section('|', 0, 0));
      QCOMPARE(ahora[i] == propios[i], !rehecho);
    }
    QCOMPARE(ValorSql("SELECT SUM(RelNro) FROM TblRelSalDia INDEXED BY IxRelSalDiaSalida WHERE SalId > 0").toInt(), 6);
  }

  void formaActualSeConserva() {
    const QStringList propios = Indices();
    AbrirEnOtraCarpeta({});
    QCOMPARE(Indices(), propios);
  }

  // A rebuild that cannot be made (a column the layout's index names is
  // missing) changes nothing: an index made earlier in the same pass is
  // taken back.
  void rebuildFallidoNoCambiaNada() {
    EjecutarSql("DROP INDEX IdxCoberturaFuentePrograma");
    EjecutarSql("DROP INDEX IxRelSalPreSalida");
    EjecutarSql("ALTER TABLE TblRelSalPre DROP COLUMN RelCos");
    const QStringList antes = Indices();
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, AsegurarIndicesDiseno());
    QCOMPARE(Indices(), antes);
    QVERIFY(!antes.join(' ').contains("IdxCoberturaFuentePrograma"));
  }

  // A file from outside whose tables lack the layout's keys (as an older
  // layout keeps them) or hold keys of their own: the first row the layout's
  // PRIMARY KEYs would refuse, named by its table and key as the layout
  // would hold the key; a table or column the file lacks is passed over.
  void faltaClave_data() {
    QTest::addColumn<QStringList>("archivo");
    QTest::addColumn<int>("falta");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");
    const QString lotes = "CREATE TABLE TblLotes (LotId INTEGER, LotNro TEXT)";
    const QString lotesTexto = "CREATE TABLE TblLotes (LotId TEXT, LotNro TEXT)";
    const int repetida = int(FaltaClave::Repetida);
    const int noEntera = int(FaltaClave::NoEntera);
    QTest::newRow("lote repetido")
        << QStringList{lotes, "INSERT INTO TblLotes VALUES (7, 'A'), (8, 'B'), (7, 'C')"} << repetida << "TblLotes"
        << "LotId 7";
    // '7' and '7.0' in a column of texts are both the row number 7.
    QTest::newRow("lote repetido como número de fila")
        << QStringList{lotesTexto, "INSERT INTO TblLotes VALUES ('7', 'A'), ('7.0', 'B')"} << repetida << "TblLotes"
        << "LotId 7";
    QTest::newRow("responsable repetido")
        << QStringList{"CREATE TABLE TblResponsables (ResId INTEGER, ResNom TEXT)",
                       "INSERT INTO TblResponsables VALUES (0, 'ANA'), (5, 'EVA'), (5, 'LUIS')"}
        << repetida << "TblResponsables" << "ResId 5";
    QTest::newRow("clave de tres columnas repetida")
        << QStringList{"CREATE TABLE TblPrestaciones (PreCod TEXT, FinId INTEGER, PrgId INTEGER)",
                       "INSERT INTO TblPrestaciones VALUES ('P1', 1, 0), ('P1', 2, 0), ('P1', 1, 0)"}
        << repetida << "TblPrestaciones" << "PreCod P1, FinId 1 y PrgId 0";
    QTest::newRow("texto en un número de fila")
        << QStringList{lotes, "INSERT INTO TblLotes VALUES (7, 'A'), ('L7', 'B')"} << noEntera << "TblLotes"
        << "LotId 'L7'";
    QTest::newRow("real con fracción en un número de fila")
        << QStringList{lotes, "INSERT INTO TblLotes VALUES (7.5, 'A')"} << noEntera << "TblLotes" << "LotId 7.5";
    QTest::newRow("datos binarios en un número de fila")
        << QStringList{lotes, "INSERT INTO TblLotes VALUES (x'37', 'A')"} << noEntera << "TblLotes" << "LotId X'37'";
    QTest::newRow("texto largo, acortado")
        << QStringList{lotes, "INSERT INTO TblLotes VALUES ('" + QString(60, 'L') + "', 'A')"} << noEntera
        << "TblLotes" << "LotId '" + QString(38, 'L') + QChar(0x2026);
    // The file's own key on the same column, kept by an index of its own:
    // its rows are single, and yet may hold texts.
    QTest::newRow("clave propia sin número de fila")
        << QStringList{"CREATE TABLE TblLotes (LotId INTEGER PRIMARY KEY, LotNro TEXT) WITHOUT ROWID",
                       "INSERT INTO TblLotes VALUES (7, 'A'), ('L7', 'B')"}
        << noEntera << "TblLotes" << "LotId 'L7'";
    // Texts and reals SQLite takes as whole numbers, each another one; Nulls
    // are given new numbers.
    QTest::newRow("números enteros escritos de otro modo")
        << QStringList{lotesTexto, "INSERT INTO TblLotes VALUES (' 7 ', 'A'), ('1e3', 'B'), ('9.0', 'C'), "
                                   "(NULL, 'D'), (NULL, 'E')"}
        << int(FaltaClave::Ninguna) << "" << "";
    QTest::newRow("sin la columna de la clave")
        << QStringList{"CREATE TABLE TblLotes (LotNro TEXT)", "INSERT INTO TblLotes VALUES ('A'), ('A')"}
        << int(FaltaClave::Ninguna) << "" << "";
  }
  void faltaClave() {
    QFETCH(QStringList, archivo);
    QFETCH(int, falta);
    QFETCH(QString, tabla);
    QFETCH(QString, clave);
    LiberarConexion();
    const QString ruta = entorno_.Ruta("ajeno.db");
    apoyo::EjecutarEnArchivo(ruta, archivo);
    QSqlDatabase& db = NuevaConexion("QSQLITE");
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QString hallada;
    QString valor;
    QCOMPARE(int(FaltaClaveDiseno(&hallada, &valor)), falta);
    QCOMPARE(hallada, tabla);
    QCOMPARE(valor, clave);
  }
};

REGISTRAR_PRUEBA(PruebaIndicesDiseno);
#include "tst_indices_diseno.moc"
