// Patients in the Spanish order read from the layout's order index: the
// index's keys order every name of the characters they handle exactly as
// the collation does (ties in PacId order); a patient with any other
// character turns the statements back to the collation; the index is
// admitted in copies of the program's files, and only word for word; and a
// file of an older layout gains it at its first opening.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/IndicesDiseno.h"
#include "datos/OrdenPacientes.h"
#include "datos/Sql.h"

namespace {

// Last name, mother's last name, given names; a null QString is a Null.
struct Nombres {
  QString ape, apm, nom;
};

// Names a wrong key would misplace: accents against plain letters, Ñ after
// N and before O whatever follows, Ü and Ú beside U, case alone, prefixes,
// blanks (doubled, at the ends), digits, signs, Null and empty names, and
// patients named alike under several keys.
const QList<Nombres> kFijos = {
    {"PEREZ", "ANA", "MARIA"},
    {"PÉREZ", "ANA", "MARIA"},
    {"pérez", "ana", "maría"},
    {"Perez", "Ana", "Maria"},
    {"PEREZ", "ANA", "MARIA"},
    {"NUÑEZ", "LUZ", "A"},
    {"NUNEZ", "LUZ", "A"},
    {"NUNO", "LUZ", "A"},
    {"NUÑO", "LUZ", "A"},
    {"nuñez", "luz", "a"},
    {"ÑANDU", "", ""},
    {"NZ", "", ""},
    {"OA", "", ""},
    {"N", "", ""},
    {"Ñ", "", ""},
    {"ñ", "", ""},
    {"N ", "", ""},
    {"GÜEMES", "X", "Y"},
    {"GUEMES", "X", "Y"},
    {"GÚEMES", "X", "Y"},
    {"güemes", "x", "y"},
    {"AN", "B", "C"},
    {"ANA", "B", "C"},
    {"ANAS", "B", "C"},
    {"DE LA CRUZ", "R", "S"},
    {"DELA", "R", "S"},
    {"DE  LA", "R", "S"},
    {" ANA", "R", "S"},
    {"ANA 2", "R", "S"},
    {"ANA 10", "R", "S"},
    {"O'BRIEN", "T", "U"},
    {"GARCIA-LOPEZ", "T", "U"},
    {"GARCIA LOPEZ", "T", "U"},
    {"ANA.", "T", "U"},
    {"ANA/B", "T", "U"},
    {"ANA,B", "T", "U"},
    {"ANA!", "T", "U"},
    {"2ANA", "T", "U"},
    {"", "", ""},
    {QString(), QString(), QString()},
    {QString(), "A", "B"},
    {"A", QString(), "B"},
    {"A", "", "B"},
    {"A", "B", QString()},
    {"ÁLVAREZ", "Í", "Ó"},
    {"ALVAREZ", "I", "O"},
    {"álvarez", "í", "ó"},
    {"ALVAREZ", "I", "Ó"},
};

// The characters the index orders exactly, with those a wrong rule would
// misplace most often.
const QString kAlfabeto = QStringLiteral("AaÁáEéÉNnÑñOoUuÚúÜüZz09 -/.'");

QString Aleatorio(QRandomGenerator& g) {
  const int largo = int(g.bounded(4));
  QString s;
  for (int i = 0; i < largo; ++i) s += kAlfabeto.at(int(g.bounded(kAlfabeto.size())));
  return s;
}

void Insertar(const QList<Nombres>& pacientes) {
  Transaccion t;
  for (const Nombres& n : pacientes) {
    const auto valor = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    EjecutarSql(QStringLiteral("INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES (?, ?, ?, 1)"),
                {valor(n.ape), valor(n.apm), valor(n.nom)});
  }
  t.Confirmar();
}

// The fixed names and 3,000 more of the alphabet, with a fixed seed.
void InsertarFixture() {
  QList<Nombres> todos = kFijos;
  QRandomGenerator g(48);
  for (int i = 0; i < 3000; ++i) todos.append({Aleatorio(g), Aleatorio(g), Aleatorio(g)});
  Insertar(todos);
}

QList<qlonglong> Claves(const QString& orden) {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PacId FROM TblPacientes AS a WHERE a.PacAct = 1 ORDER BY ") +
                            orden + QStringLiteral(", a.PacId"));
  QList<qlonglong> claves;
  while (q.next()) claves << q.value(0).toLongLong();
  return claves;
}

QString Plan(const QString& sql) {
  QSqlQuery q = EjecutarSql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
  QStringList pasos;
  while (q.next()) pasos << q.value(3).toString();
  return pasos.join(QStringLiteral(" | "));
}

// The layout's statement that makes index `nombre`.
QString SentenciaIndice(const QString& nombre) {
  for (const IndiceDiseno& i : IndicesDelDiseno())
    if (i.nombre == nombre) return i.sql;
  return {};
}

}  // namespace

class PruebaOrdenPacientes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    LiberarConexion();
    entorno_.Terminar();
  }

  // Every patient in the same place by the index's keys as by the
  // collation, ties included, read from the index without a sort.
  void ordenDelIndice() {
    InsertarFixture();
    const OrdenPacientes orden = OrdenNombresPacientes(QStringLiteral("a"));
    QVERIFY(orden.indice);
    QCOMPARE(orden.terminos, OrdenIndicePacientes(QStringLiteral("a")));
    const QList<qlonglong> colacion = Claves(OrdenColacionPacientes(QStringLiteral("a")));
    QVERIFY(colacion.size() > kFijos.size() + 3000);
    QCOMPARE(Claves(orden.terminos), colacion);
    const QString plan =
        Plan(QStringLiteral("SELECT a.PacId, a.PacNom, a.PacApe, a.PacApm, a.PacAfi, a.PacOtr, a.PacCla "
                            "FROM TblPacientes AS a WHERE a.PacAct = 1 ORDER BY ") +
             orden.terminos + QStringLiteral(", a.PacId"));
    QVERIFY2(
        plan.contains(QStringLiteral("COVERING INDEX IxPacientesOrden")) && !plan.contains(QStringLiteral("B-TREE")),
        qPrintable(plan));
    // A file without the partial index (an older layout that could not be
    // written) is ordered by the collation.
    EjecutarSql(QStringLiteral("DROP INDEX IxPacientesOrdenAjeno"));
    QVERIFY(!OrdenNombresPacientes(QStringLiteral("a")).indice);
  }

  // A name with a character the keys do not order as the collation (one of
  // each kind, in each name column) turns the order back to the collation
  // until that patient is gone.
  void nombreAjeno_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("arroba (signo entre dígitos y letras)")
        << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('@NA', 'A', 'A', 1)";
    QTest::newRow("corchete") << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('A', '[', 'A', 1)";
    QTest::newRow("tilde suelta")
        << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('A', 'A', 'N~', 1)";
    QTest::newRow("ß") << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('STRAßE', 'A', 'A', 1)";
    QTest::newRow("Ç") << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('A', 'ÇA', 'A', 1)";
    QTest::newRow("tabulador") << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('A', 'A', 'A' || "
                                  "char(9) || 'B', 1)";
    QTest::newRow("Ñ con tilde combinada")
        << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('PIN' || char(771) || 'A', 'A', 'A', 1)";
    QTest::newRow("blob") << "INSERT INTO TblPacientes (PacApe, PacApm, PacNom, PacAct) VALUES ('A', 'A', x'41', 1)";
  }
  void nombreAjeno() {
    QFETCH(QString, sentencia);
    InsertarFixture();
    EjecutarSql(sentencia);
    const long long ajeno = ValorSql(QStringLiteral("SELECT MAX(PacId) FROM TblPacientes")).toLongLong();
    // Listed in the partial index, which the probe reads.
    QCOMPARE(ValorSql(QStringLiteral("SELECT group_concat(PacId) FROM TblPacientes INDEXED BY IxPacientesOrdenAjeno "
                                     "WHERE ") +
                      CondicionNombreAjeno())
                 .toLongLong(),
             ajeno);
    const OrdenPacientes orden = OrdenNombresPacientes(QStringLiteral("a"));
    QVERIFY(!orden.indice);
    QCOMPARE(orden.terminos, OrdenColacionPacientes(QStringLiteral("a")));
    EjecutarSql(QStringLiteral("DELETE FROM TblPacientes WHERE PacId = ?"), {ajeno});
    QVERIFY(OrdenNombresPacientes(QStringLiteral("a")).indice);
  }

  // "@" comes before the digits in the collation but after them by code:
  // the reason such a name cannot be ordered by the keys.
  void arrobaFueraDelIndice() {
    EjecutarSql(QStringLiteral("DELETE FROM TblPacientes"));
    Insertar({{"@", "", ""}, {"0", "", ""}});
    QCOMPARE(Claves(OrdenColacionPacientes(QStringLiteral("a"))), (QList<qlonglong>{1, 2}));
    QCOMPARE(Claves(OrdenIndicePacientes(QStringLiteral("a"))), (QList<qlonglong>{2, 1}));
  }

  // Copies of the live file (backups, closed years) hold the order indexes
  // and open as outside files, the patients read in order through them
  // under the outside limits. The same indexes altered by one character, or
  // any other index on an expression or with a condition, refuse the file.
  void archivoAjeno_data() {
    QTest::addColumn<QStringList>("sentencias");
    QTest::addColumn<bool>("admitido");
    const QString orden = SentenciaIndice("IxPacientesOrden");
    const QString ajeno = SentenciaIndice("IxPacientesOrdenAjeno");
    QVERIFY(orden.contains("'N~'") && ajeno.contains("A-Z"));
    QTest::newRow("copia de la base") << QStringList{} << true;
    QTest::newRow("índice de orden alterado")
        << QStringList{"DROP INDEX IxPacientesOrden", QString(orden).replace("'N~'", "'N}'")} << false;
    QTest::newRow("condición alterada") << QStringList{"DROP INDEX IxPacientesOrdenAjeno",
                                                       QString(ajeno).replace("A-Z", "A-Y")}
                                        << false;
    QTest::newRow("índice de orden con otro nombre")
        << QStringList{QString(orden).replace("IxPacientesOrden ", "IxOtroOrden ")} << false;
    QTest::newRow("índice ajeno sobre una expresión")
        << QStringList{"CREATE INDEX IxMayusculas ON TblPacientes (upper(PacNom))"} << false;
    QTest::newRow("índice ajeno con condición")
        << QStringList{"CREATE INDEX IxActivos ON TblPacientes (PacId) WHERE PacAct = 1"} << false;
  }
  void archivoAjeno() {
    QFETCH(QStringList, sentencias);
    QFETCH(bool, admitido);
    Insertar(kFijos);
    const QList<qlonglong> esperadas = Claves(OrdenColacionPacientes(QStringLiteral("a")));
    const QString texto = apoyo::AbrirCopiaAjena(entorno_.Ruta("copia.tlv"), sentencias);
    QCOMPARE(texto.isEmpty(), admitido);
    if (admitido) {
      QCOMPARE(Claves(OrdenIndicePacientes(QStringLiteral("a"))), esperadas);
    } else {
      QVERIFY2(texto.contains("índices sobre expresiones"), qPrintable(texto));
    }
    LiberarConexion();
  }

  // A file made before the indexes existed gains them, word for word, at
  // its first opening in a run.
  void archivoAnterior() {
    LiberarConexion();
    apoyo::EjecutarEnArchivo(RutaBaseLocal(), {"DROP INDEX IxPacientesOrden", "DROP INDEX IxPacientesOrdenAjeno"});
    const QString otra = entorno_.Ruta("otra");
    QVERIFY(QDir().mkpath(otra));
    QVERIFY(QFile::rename(RutaBaseLocal(), otra + "/bdTalvoDis.db"));
    qputenv("TALVO_CARPETA", otra.toUtf8());
    QVERIFY(AbrirBaseLocal());
    QSqlQuery q = EjecutarSql(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE name IN ('IxPacientesOrden', 'IxPacientesOrdenAjeno')"));
    int propios = 0;
    while (q.next()) propios += EsIndicePropioExpresion(q.value(0).toString(), q.value(1).toString()) ? 1 : 0;
    QCOMPARE(propios, 2);
  }
};

REGISTRAR_PRUEBA(PruebaOrdenPacientes);
#include "tst_orden_pacientes.moc"
