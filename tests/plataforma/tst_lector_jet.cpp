// Reading Jet (.mdb) files: recognising a database file by its first bytes,
// and copying a Jet file's tables and rows into a new SQLite file, checked
// against what mdb-export shows of the fixtures and against copies of a
// fixture with single bytes changed (Nulls, limits, hostile names, a file
// cut short).

#include <sys/stat.h>
#include <sys/types.h>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>

#include "apoyo/Pruebas.h"
#include "plataforma/ArchivoRegular.h"
#include "plataforma/JetAcotado.h"
#include "plataforma/LectorJet.h"

using plataforma::CopiarJetASqlite;
using plataforma::DetectarTipoArchivoBase;
using plataforma::TipoArchivoBase;

Q_DECLARE_METATYPE(TipoArchivoBase)

namespace {

QString Fixture(const QString& nombre) { return apoyo::CarpetaFixturesJet() + QLatin1Char('/') + nombre; }

bool Escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// Runs a query on an SQLite file, read-only, through a connection of its own.
QList<QVariantList> Consultar(const QString& ruta, const QString& sql, const QVariantList& valores = {}) {
  QList<QVariantList> filas;
  const QString nombre = QStringLiteral("prueba_lector_jet");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery q(db);
      q.prepare(sql);
      for (const QVariant& v : valores) q.addBindValue(v);
      if (q.exec()) {
        while (q.next()) {
          QVariantList fila;
          for (int i = 0; i < q.record().count(); ++i) fila << q.value(i);
          filas << fila;
        }
      } else {
        qWarning() << sql << q.lastError().text();
      }
    } else {
      qWarning() << ruta << db.lastError().text();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
  return filas;
}

QString Citar(QString nombre) {
  nombre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + nombre + QLatin1Char('"');
}

// Every table of the copy as "name:columns:rows", by name.
QStringList ResumenTablas(const QString& ruta) {
  QStringList resumen;
  const auto tablas =
      Consultar(ruta, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  for (const QVariantList& t : tablas) {
    const QString nombre = t.at(0).toString();
    const auto columnas = Consultar(ruta, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?)"), {nombre});
    const auto filas = Consultar(ruta, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Citar(nombre)));
    resumen << QStringLiteral("%1:%2:%3")
                   .arg(nombre, columnas.value(0).value(0).toString(), filas.value(0).value(0).toString());
  }
  return resumen;
}

// Every value of every table of a copy, in file order, each with SQLite's
// type of it: two copies that read the same give the same list.
QStringList ContenidoCompleto(const QString& ruta) {
  QStringList contenido;
  const auto tablas =
      Consultar(ruta, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  for (const QVariantList& t : tablas) {
    const QString nombre = t.at(0).toString();
    const auto columnas = Consultar(ruta, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {nombre});
    QStringList valores;
    for (const QVariantList& c : columnas) {
      valores << Citar(c.at(0).toString()) << QStringLiteral("typeof(%1)").arg(Citar(c.at(0).toString()));
    }
    contenido << QStringLiteral("tabla %1 (%2 columnas)").arg(nombre).arg(columnas.size());
    if (valores.isEmpty()) continue;
    const auto filas = Consultar(
        ruta,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(valores.join(QStringLiteral(", ")), Citar(nombre)));
    for (const QVariantList& fila : filas) {
      QStringList textos;
      for (const QVariant& v : fila) {
        textos << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString());
      }
      contenido << textos.join(QLatin1Char('|'));
    }
  }
  return contenido;
}

// Table1's rows in file order, each value followed by SQLite's type of it.
QList<QVariantList> FilasTable1(const QString& ruta) {
  return Consultar(ruta,
                   QStringLiteral("SELECT A, typeof(A), B, typeof(B), C, typeof(C), D, typeof(D), E, typeof(E), "
                                  "F, typeof(F), G, typeof(G), H, typeof(H), I, typeof(I) FROM Table1 ORDER BY rowid"));
}

template <typename T>
QByteArray Bytes(T valor) {
  QByteArray b(sizeof(T), '\0');
  qToLittleEndian(valor, b.data());
  return b;
}

// A byte change in a copy of a fixture: what must be there, and what to put.
struct Parche {
  qint64 posicion;
  QByteArray antes;
  QByteArray despues;
};

// Writes a copy of the fixture with the changes applied; empty when the
// fixture does not hold the expected bytes.
QString CopiaModificada(const QString& fixture, const QString& destino, const QList<Parche>& parches) {
  QByteArray datos = apoyo::LeerArchivo(Fixture(fixture));
  for (const Parche& p : parches) {
    if (datos.mid(p.posicion, p.antes.size()) != p.antes || p.antes.size() != p.despues.size()) return {};
    datos.replace(p.posicion, p.despues.size(), p.despues);
  }
  return Escribir(destino, datos) ? destino : QString();
}

// V2000-test.mdb keeps Table1's second row ("a", "b", 0, 0, 0, 0,
// 1981-12-12, 0, No) on page 27 from byte 3977: nine columns, the fixed
// ones from byte 2 (C, D, E, F, G, H), the texts A and B at 33 and 35, the
// offsets of the texts at 41 (A) and 39 (B), and the null mask at 45–46
// (a clear bit is a Null; for Yes/No the bit is the value).
constexpr qint64 kFila2 = 27 * 4096 + 3977;
// The row counts of MSysObjects (22) and of Table1 (2) in their
// definitions, on pages 2 and 24.
constexpr qint64 kFilasCatalogo = 2 * 4096 + 16;
constexpr qint64 kFilasTable1 = 24 * 4096 + 16;
// "Table3" in the catalog, and its column "a" in its definition page.
constexpr qint64 kNombreTable3 = 59607;
constexpr qint64 kNombreColumnaA = 736 * 4096 + 139;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

}  // namespace

class PruebaLectorJet : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // A copy of a fixture into the test folder, checked to have succeeded.
  QString Copiar(const QString& jet) {
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    QString error;
    if (!CopiarJetASqlite(jet, destino, &error)) {
      qWarning() << "CopiarJetASqlite:" << error;
      return {};
    }
    return destino;
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void detectaElTipo_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<TipoArchivoBase>("esperado");
    const QByteArray sqlite = QByteArray("SQLite format 3", 16) + QByteArray(200, '\x01');
    QTest::newRow("sqlite") << "a.db" << sqlite << "" << TipoArchivoBase::Sqlite;
    QTest::newRow("jet 2000") << "" << QByteArray() << "V2000-test.mdb" << TipoArchivoBase::Jet;
    QTest::newRow("jet 2003") << "" << QByteArray() << "V2003-test.mdb" << TipoArchivoBase::Jet;
    QTest::newRow("ace") << "b.accdb" << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20) + QByteArray(100, '\0')
                         << "" << TipoArchivoBase::Jet;
    QTest::newRow("texto") << "c.txt" << QByteArray("Standard Jet DB: no lo es\n").repeated(20) << ""
                           << TipoArchivoBase::Desconocido;
    QTest::newRow("sqlite sin cero") << "d.db" << QByteArray("SQLite format 3X").repeated(10) << ""
                                     << TipoArchivoBase::Desconocido;
    QTest::newRow("jet muy corto") << "e.mdb" << QByteArray("\x00\x01\x00\x00Standard Jet D", 18) << ""
                                   << TipoArchivoBase::Desconocido;
    QTest::newRow("vacío") << "f.db" << QByteArray() << "" << TipoArchivoBase::Desconocido;
    QTest::newRow("inexistente") << "" << QByteArray() << "" << TipoArchivoBase::Desconocido;
  }
  void detectaElTipo() {
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    QFETCH(QString, fixture);
    QFETCH(TipoArchivoBase, esperado);
    QString ruta = entorno_.Ruta(QStringLiteral("no_existe.db"));
    if (!fixture.isEmpty()) ruta = Fixture(fixture);
    if (!nombre.isEmpty()) {
      ruta = entorno_.Ruta(nombre);
      QVERIFY(Escribir(ruta, contenido));
    }
    QCOMPARE(DetectarTipoArchivoBase(ruta), esperado);
  }

  void detectaUnaBaseSqliteReal() {
    const QString ruta = entorno_.Ruta(QStringLiteral("real.db"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prueba_real"));
      db.setDatabaseName(ruta);
      QVERIFY(db.open());
      QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)")));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prueba_real"));
    QCOMPARE(DetectarTipoArchivoBase(ruta), TipoArchivoBase::Sqlite);
    QCOMPARE(DetectarTipoArchivoBase(entorno_.Carpeta()), TipoArchivoBase::Desconocido);
  }

  // Tables, columns and row counts as mdb-tables / mdb-export show them;
  // the system tables stay behind.
  void copiaTodasLasTablasYFilas_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("tablas");
    const QStringList prueba{"Table1:9:2", "Table2:89:0", "Table3:2:0", "Table4:2:0"};
    QTest::newRow("V2000-test") << "V2000-test.mdb" << prueba;
    QTest::newRow("V2003-test") << "V2003-test.mdb" << prueba;
    QTest::newRow("V2000-numeric") << "V2000-numeric.mdb" << QStringList{"test:7:1"};
    QTest::newRow("V2000-empty") << "V2000-empty.mdb" << QStringList{};
    QTest::newRow("con clave 2000") << "password-V2000_with-password.mdb" << QStringList{"Table1:2:3"};
    QTest::newRow("con clave 2003") << "password-V2003_with-password.mdb" << QStringList{"Table1:2:3"};
  }
  void copiaTodasLasTablasYFilas() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, tablas);
    const QStringList conexiones = QSqlDatabase::connectionNames();
    const QString copia = Copiar(Fixture(fixture));
    QVERIFY(!copia.isEmpty());
    QCOMPARE(ResumenTablas(copia), tablas);
    // The copy's own connection is gone; the file is a plain SQLite file.
    QCOMPARE(QSqlDatabase::connectionNames(), conexiones);
    QCOMPARE(DetectarTipoArchivoBase(copia), TipoArchivoBase::Sqlite);
  }

  // Table1 as mdb-export prints it:
  //   "abcdefg","hijklmnop",2,222,333333333,444.555,"09/21/74 00:00:00",3.5000,1
  //   "a","b",0,0,0,0,"12/12/81 00:00:00",0.0000,0
  void copiaLosValoresConSuTipo_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("V2000") << "V2000-test.mdb";
    QTest::newRow("V2003") << "V2003-test.mdb";
  }
  void copiaLosValoresConSuTipo() {
    QFETCH(QString, fixture);
    const QString copia = Copiar(Fixture(fixture));
    QVERIFY(!copia.isEmpty());
    const auto filas = FilasTable1(copia);
    QCOMPARE(filas.size(), 2);
    const QVariantList& f = filas.at(0);
    QCOMPARE(f.at(0).toString(), QString("abcdefg"));
    QCOMPARE(f.at(2).toString(), QString("hijklmnop"));
    QCOMPARE(f.at(4).toLongLong(), 2);
    QCOMPARE(f.at(6).toLongLong(), 222);
    QCOMPARE(f.at(8).toLongLong(), 333333333);
    QVERIFY(f.at(10).toDouble() == 444.555);
    QCOMPARE(f.at(12).toString(), QString("1974-09-21"));
    QVERIFY(f.at(14).toDouble() == 3.5);
    QCOMPARE(f.at(16).toLongLong(), 1);
    const QStringList tipos{"text", "text", "integer", "integer", "integer", "real", "text", "real", "integer"};
    for (int i = 0; i < tipos.size(); ++i) QCOMPARE(f.at(2 * i + 1).toString(), tipos.at(i));

    const QVariantList& g = filas.at(1);
    QCOMPARE(g.at(0).toString(), QString("a"));
    QCOMPARE(g.at(2).toString(), QString("b"));
    QCOMPARE(g.at(4).toLongLong(), 0);
    QVERIFY(g.at(10).toDouble() == 0.0);
    QCOMPARE(g.at(12).toString(), QString("1981-12-12"));
    QVERIFY(g.at(14).toDouble() == 0.0);
    QCOMPARE(g.at(16).toLongLong(), 0);
    QCOMPARE(g.at(17).toString(), QString("integer"));
  }

  // mdb-export: "some data",1,0,0,4,-1,1 (Numeric (18, 0) columns).
  void copiaLosNumericos() {
    const QString copia = Copiar(Fixture(QStringLiteral("V2000-numeric.mdb")));
    QVERIFY(!copia.isEmpty());
    const auto filas = Consultar(copia, QStringLiteral("SELECT col1, col2, col3, col4, col5, col6, col7, "
                                                       "typeof(col2) FROM test"));
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.at(0).at(0).toString(), QString("some data"));
    const QList<double> numeros{1, 0, 0, 4, -1, 1};
    for (int i = 0; i < numeros.size(); ++i) {
      QVERIFY2(filas.at(0).at(i + 1).toDouble() == numeros.at(i), qPrintable(filas.at(0).at(i + 1).toString()));
    }
    QCOMPARE(filas.at(0).at(7).toString(), QString("real"));
  }

  // Negative and extreme numbers, a double that only full precision keeps,
  // a time of day, texts beyond ASCII and a Yes, written into row 2.
  void copiaValoresLimite() {
    const double dosDecimos = 0.1 + 0.2;                // 0.30000000000000004
    const double conHora = 29932.0 + 3723.0 / 86400.0;  // 1981-12-12 01:02:03
    const QString jet = CopiaModificada("V2000-test.mdb", entorno_.Ruta("limites.mdb"),
                                        {{kFila2 + 2, Hex("00"), Hex("ff")},
                                         {kFila2 + 3, Hex("0000"), Bytes<qint16>(-222)},
                                         {kFila2 + 5, Hex("00000000"), Bytes<qint32>(-333333333)},
                                         {kFila2 + 9, Hex("0000000000000000"), Bytes<double>(dosDecimos)},
                                         {kFila2 + 17, Hex("00000000003bdd40"), Bytes<double>(conHora)},
                                         {kFila2 + 25, Hex("0000000000000000"), Bytes<qint64>(-12345678)},
                                         {kFila2 + 33, Hex("6100"), Hex("f100")},  // ñ
                                         {kFila2 + 35, Hex("6200"), Hex("ac20")},  // €
                                         {kFila2 + 46, Hex("00"), Hex("01")}});    // I = Yes
    QVERIFY(!jet.isEmpty());
    const QString copia = Copiar(jet);
    QVERIFY(!copia.isEmpty());
    const auto filas = FilasTable1(copia);
    QCOMPARE(filas.size(), 2);
    const QVariantList& g = filas.at(1);
    QCOMPARE(g.at(0).toString(), QString::fromUtf8("ñ"));
    QCOMPARE(g.at(2).toString(), QString::fromUtf8("€"));
    QCOMPARE(g.at(4).toLongLong(), 255);
    QCOMPARE(g.at(6).toLongLong(), -222);
    QCOMPARE(g.at(8).toLongLong(), -333333333);
    QVERIFY2(g.at(10).toDouble() == dosDecimos, qPrintable(QString::number(g.at(10).toDouble(), 'g', 17)));
    QCOMPARE(g.at(12).toString(), QString("1981-12-12 01:02:03"));
    QVERIFY2(g.at(14).toDouble() == -1234.5678, qPrintable(QString::number(g.at(14).toDouble(), 'g', 17)));
    QCOMPARE(g.at(16).toLongLong(), 1);
    // The first row is untouched.
    QCOMPARE(filas.at(0).at(0).toString(), QString("abcdefg"));
  }

  // A Null stays Null (text, double, date, currency), and an empty text
  // stays an empty text.
  void conservaNulosYTextosVacios() {
    const QString jet = CopiaModificada("V2000-test.mdb", entorno_.Ruta("nulos.mdb"),
                                        {{kFila2 + 45, Hex("ff"), Hex("1d")},        // B, F, G, H Null
                                         {kFila2 + 41, Hex("2100"), Hex("2300")}});  // A of length 0
    QVERIFY(!jet.isEmpty());
    const QString copia = Copiar(jet);
    QVERIFY(!copia.isEmpty());
    const auto filas = FilasTable1(copia);
    QCOMPARE(filas.size(), 2);
    const QVariantList& g = filas.at(1);
    QCOMPARE(g.at(1).toString(), QString("text"));
    QCOMPARE(g.at(0).toString(), QString(""));
    for (int columna : {3, 11, 13, 15}) QCOMPARE(g.at(columna).toString(), QString("null"));
    QCOMPARE(g.at(5).toString(), QString("integer"));
    QCOMPARE(g.at(16).toLongLong(), 0);
    QCOMPARE(filas.at(0).at(3).toString(), QString("text"));
  }

  // Names come from the file: quotes and SQL in them only ever name things.
  void nombresDelArchivoSoloNombran() {
    const QString raro = QStringLiteral("x\");--");
    const QByteArray raroUcs2(reinterpret_cast<const char*>(raro.utf16()), raro.size() * 2);
    const QString jet =
        CopiaModificada("V2000-test.mdb", entorno_.Ruta("nombres.mdb"),
                        {{kNombreTable3, QByteArray(reinterpret_cast<const char*>(u"Table3"), 12), raroUcs2},
                         {kNombreColumnaA, Hex("61"), Hex("22")}});  // column a of Table3 becomes "
    QVERIFY(!jet.isEmpty());
    const QString copia = Copiar(jet);
    QVERIFY(!copia.isEmpty());
    QCOMPARE(ResumenTablas(copia),
             (QStringList{"Table1:9:2", "Table2:89:0", "Table4:2:0", raro + QStringLiteral(":2:0")}));
    const auto columnas = Consultar(copia, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {raro});
    QCOMPARE(columnas.size(), 2);
    QCOMPARE(columnas.at(0).at(0).toString(), QString("\""));
    QCOMPARE(columnas.at(1).at(0).toString(), QString("b"));
  }

  // A failure says why, leaves no file behind and no connection open.
  void fallaSinDejarCopia_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<qint64>("largoFixture");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("texto") << QByteArray("Medicamento;Lote\n").repeated(50) << qint64(0)
                           << "no es una base de datos Jet";
    QTest::newRow("sqlite") << QByteArray("SQLite format 3", 16) + QByteArray(4080, '\0') << qint64(0)
                            << "no es una base de datos Jet";
    QTest::newRow("vacío") << QByteArray() << qint64(0) << "no es una base de datos Jet";
    QTest::newRow("inexistente") << QByteArray() << qint64(-1) << "no existe";
    // Cut in the middle of a page: libmdb alone would read garbage there.
    QTest::newRow("cortado a media página") << QByteArray() << qint64(120000) << "incompleto o dañado";
    // Whole pages, but the catalog's data page is missing: no tables at all.
    QTest::newRow("sin catálogo") << QByteArray() << qint64(10 * 4096) << "incompleto o dañado";
    // Whole pages, but Table1's rows (page 27) are missing.
    QTest::newRow("sin filas de Table1") << QByteArray() << qint64(27 * 4096) << "Table1";
  }
  void fallaSinDejarCopia() {
    QFETCH(QByteArray, contenido);
    QFETCH(qint64, largoFixture);
    QFETCH(QString, motivo);
    const QString origen = entorno_.Ruta(QStringLiteral("origen.mdb"));
    if (largoFixture > 0) contenido = apoyo::LeerArchivo(Fixture(QStringLiteral("V2000-test.mdb"))).left(largoFixture);
    if (largoFixture >= 0) QVERIFY(Escribir(origen, contenido));
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    const QStringList conexiones = QSqlDatabase::connectionNames();
    QString error;
    QVERIFY(!CopiarJetASqlite(origen, destino, &error));
    QVERIFY2(error.contains(motivo), qPrintable(error));
    QVERIFY(!QFileInfo::exists(destino));
    QVERIFY(!QFileInfo::exists(destino + QStringLiteral("-journal")));
    QCOMPARE(QSqlDatabase::connectionNames(), conexiones);
  }

  // The rows read must be as many as the table's definition counts: libmdb
  // passes over rows and pages it cannot read without a word.
  void filasDistintasDeLaDefinicion_data() {
    QTest::addColumn<qint64>("posicion");
    QTest::addColumn<quint32>("antes");
    QTest::addColumn<quint32>("despues");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("Table1 con una fila más") << kFilasTable1 << 2u << 3u << "La tabla \"Table1\" está incompleta";
    QTest::newRow("Table1 con una fila menos") << kFilasTable1 << 2u << 1u << "La tabla \"Table1\" está incompleta";
    QTest::newRow("catálogo con una fila más") << kFilasCatalogo << 22u << 23u << "El archivo Jet está incompleto";
    QTest::newRow("catálogo con una fila menos") << kFilasCatalogo << 22u << 21u << "El archivo Jet está incompleto";
  }
  void filasDistintasDeLaDefinicion() {
    QFETCH(qint64, posicion);
    QFETCH(quint32, antes);
    QFETCH(quint32, despues);
    QFETCH(QString, motivo);
    const QString jet = CopiaModificada("V2000-test.mdb", entorno_.Ruta("filas.mdb"),
                                        {{posicion, Bytes<quint32>(antes), Bytes<quint32>(despues)}});
    QVERIFY(!jet.isEmpty());
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    QString error;
    QVERIFY(!CopiarJetASqlite(jet, destino, &error));
    QVERIFY2(error.startsWith(motivo), qPrintable(error));
    QVERIFY(!QFileInfo::exists(destino));
  }

  // A fixture cut at each page boundary, and cut by one byte, is either
  // refused or read whole: never a copy with rows or values missing or
  // changed.
  void cortadoSeRechazaOSeLeeEntero_data() {
    QTest::addColumn<QString>("fixture");
    for (const char* nombre :
         {"V2000-test.mdb", "V2003-test.mdb", "V2000-numeric.mdb", "V2000-empty.mdb",
          "password-V2000_with-password.mdb", "password-V2003_with-password.mdb", "password-V2003_no-password.mdb"}) {
      QTest::newRow(nombre) << QString::fromLatin1(nombre);
    }
  }
  void cortadoSeRechazaOSeLeeEntero() {
    QFETCH(QString, fixture);
    const QString copiaEntera = Copiar(Fixture(fixture));
    QVERIFY(!copiaEntera.isEmpty());
    const QStringList esperado = ContenidoCompleto(copiaEntera);
    QVERIFY(!esperado.isEmpty() || fixture == QStringLiteral("V2000-empty.mdb"));
    QVERIFY(QFile::remove(copiaEntera));

    const QByteArray datos = apoyo::LeerArchivo(Fixture(fixture));
    constexpr qint64 kPagina = 4096;
    // From the longest to the shortest, so that each cut is the one before
    // made shorter.
    QList<qint64> largos{datos.size() - 1};
    for (qint64 largo = (datos.size() - 1) / kPagina * kPagina; largo > 0; largo -= kPagina) largos << largo;
    const QString origen = entorno_.Ruta(QStringLiteral("cortado.mdb"));
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    int leidos = 0;
    QVERIFY(Escribir(origen, datos));
    for (const qint64 largo : largos) {
      QVERIFY(QFile::resize(origen, largo));
      QString error;
      if (!CopiarJetASqlite(origen, destino, &error)) {
        QVERIFY2(!error.isEmpty(), qPrintable(QString::number(largo)));
        QVERIFY2(!QFileInfo::exists(destino), qPrintable(QString::number(largo)));
        continue;
      }
      ++leidos;
      QCOMPARE(ContenidoCompleto(destino), esperado);
      QVERIFY(QFile::remove(destino));
    }
    qInfo() << fixture << largos.size() << "cortes," << leidos << "leídos enteros";
  }

  // A FIFO or a device with a database's name is refused at once: opening
  // a FIFO for reading would wait for a writer for ever.
  void soloLeeArchivosComunes_data() {
    QTest::addColumn<QString>("tipo");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("dispositivo") << "dispositivo";
    QTest::newRow("carpeta") << "carpeta";
  }
  void soloLeeArchivosComunes() {
    QFETCH(QString, tipo);
    const QString ruta = entorno_.Ruta(QStringLiteral("Farmacia.mdb"));
    if (tipo == QStringLiteral("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    } else if (tipo == QStringLiteral("dispositivo")) {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
    } else {
      QVERIFY(QDir().mkpath(ruta));
    }
    QCOMPARE(DetectarTipoArchivoBase(ruta), TipoArchivoBase::Desconocido);
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    QString error;
    QVERIFY(!CopiarJetASqlite(ruta, destino, &error));
    QVERIFY2(error.contains(QStringLiteral("no es un archivo común")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(destino));
  }

  // libmdb follows page numbers wherever they point. Pages read over and
  // over (a chain that loops) stop being read once the budget for the
  // file's size is spent, and a page past the end (or past an end that
  // moved while reading) is never read as an empty one: each stops the
  // reading, and every read after fails.
  void laLecturaSeDetiene_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("páginas leídas sin fin") << "sin fin";
    QTest::newRow("página fuera del archivo") << "fuera";
    QTest::newRow("archivo acortado mientras se lee") << "acortado";
  }
  void laLecturaSeDetiene() {
    QFETCH(QString, caso);
    const QString ruta = entorno_.Ruta(QStringLiteral("numerico.mdb"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("V2000-numeric.mdb")), ruta));
    plataforma::ArchivoRegular archivo(ruta);
    QVERIFY(archivo.Abierto());
    const plataforma::JetAcotado jet(archivo);
    MdbHandle* mdb = jet.Mdb();
    QVERIFY(mdb);
    QCOMPARE(jet.Paginas(), 32u);
    const ssize_t pagina = mdb->fmt->pg_size;
    QCOMPARE(mdb_read_pg(mdb, 2), pagina);
    QVERIFY(!jet.Detenido());
    if (caso == QStringLiteral("fuera")) {
      QCOMPARE(mdb_read_pg(mdb, jet.Paginas()), ssize_t(0));
    } else if (caso == QStringLiteral("acortado")) {
      QVERIFY(QFile::resize(ruta, 10 * pagina));
      QCOMPARE(mdb_read_pg(mdb, 20), ssize_t(0));
    } else {
      // Far more reads than any sound file of this size needs, and far fewer
      // than would keep the program busy.
      constexpr int kMaximo = 100000;
      int leidas = 0;
      // The same page over and over, as a chain that points to itself.
      while (leidas < kMaximo && mdb_read_alt_pg(mdb, 3) == pagina) ++leidas;
      QVERIFY2(leidas > 1000 && leidas < kMaximo, qPrintable(QString::number(leidas)));
    }
    QVERIFY(jet.Detenido());
    QVERIFY(!jet.DetalleTecnico().isEmpty());
    QCOMPARE(mdb_read_alt_pg(mdb, 4), ssize_t(0));
  }

  // Fixtures with bytes changed at random (the same every run): each copy
  // either reads or is refused with one of the reader's own Spanish
  // sentences, and a refusal leaves nothing behind. The changes fall on the
  // pages libmdb reads: the first ones (header, catalog, the tables' rows)
  // and every page that does not hold rows (definitions, maps, indexes).
  void archivosAlteradosNoRompenNada() {
    const QStringList fixtures{"V2000-test.mdb",
                               "V2003-test.mdb",
                               "V2000-numeric.mdb",
                               "V2000-empty.mdb",
                               "password-V2000_with-password.mdb",
                               "password-V2003_with-password.mdb"};
    constexpr int kVariantes = 300;
    constexpr qint64 kPagina = 4096;
    constexpr qint64 kPrimerasPaginas = 32;
    constexpr char kPaginaDeDatos = 1;
    const QRegularExpression propias(
        QStringLiteral(
            "^(La tabla \".*\" (tiene una fila dañada|está incompleta o dañada|tiene una fecha fuera de rango)\\."
            "|El archivo Jet está incompleto o dañado\\.|No se pudo abrir la base de datos Jet\\."
            "|El archivo no es una base de datos Jet\\.|No se pudo escribir la copia del archivo Jet\\. .+)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<QByteArray> originales;
    QList<QList<qint64>> paginas;
    for (const QString& f : fixtures) {
      originales << apoyo::LeerArchivo(Fixture(f));
      QList<qint64> elegibles;
      for (qint64 p = 0; p * kPagina < originales.last().size(); ++p) {
        if (p < kPrimerasPaginas || originales.last().at(p * kPagina) != kPaginaDeDatos) elegibles << p;
      }
      paginas << elegibles;
    }
    QRandomGenerator azar(20240612);
    const QString origen = entorno_.Ruta(QStringLiteral("alterado.mdb"));
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    const QStringList conexiones = QSqlDatabase::connectionNames();
    int leidos = 0;
    for (int v = 0; v < kVariantes; ++v) {
      const int cual = v % fixtures.size();
      QByteArray datos = originales.at(cual);
      const int cambios = 1 + azar.bounded(8);
      QStringList hechos;
      for (int c = 0; c < cambios; ++c) {
        const qint64 pagina = paginas.at(cual).at(azar.bounded(paginas.at(cual).size()));
        const qint64 posicion = pagina * kPagina + azar.bounded(static_cast<int>(kPagina));
        datos[posicion] = static_cast<char>(datos.at(posicion) ^ (1 + azar.bounded(255)));
        hechos << QString::number(posicion);
      }
      const QString caso = fixtures.at(cual) + QStringLiteral(" en ") + hechos.join(QLatin1Char(','));
      QVERIFY(Escribir(origen, datos));
      QString error;
      if (CopiarJetASqlite(origen, destino, &error)) {
        ++leidos;
        QVERIFY2(DetectarTipoArchivoBase(destino) == TipoArchivoBase::Sqlite, qPrintable(caso));
        QVERIFY(QFile::remove(destino));
      } else {
        QVERIFY2(propias.match(error).hasMatch(), qPrintable(caso + QStringLiteral(": ") + error));
        QVERIFY2(!QFileInfo::exists(destino), qPrintable(caso));
      }
      QVERIFY2(!QFileInfo::exists(destino + QStringLiteral("-journal")), qPrintable(caso));
      QCOMPARE(QSqlDatabase::connectionNames(), conexiones);
    }
    qInfo() << kVariantes << "variantes," << leidos << "leídas";
  }

  void noEscribeSobreUnArchivoExistente() {
    const QString destino = entorno_.Ruta(QStringLiteral("copia.db"));
    QVERIFY(Escribir(destino, "no tocar"));
    QString error;
    QVERIFY(!CopiarJetASqlite(Fixture(QStringLiteral("V2000-test.mdb")), destino, &error));
    QVERIFY2(error.contains(QStringLiteral("ya existe")), qPrintable(error));
    QCOMPARE(apoyo::LeerArchivo(destino), QByteArray("no tocar"));
    QVERIFY(!CopiarJetASqlite(Fixture(QStringLiteral("V2000-test.mdb")), destino, nullptr));
  }
};

REGISTRAR_PRUEBA(PruebaLectorJet);
#include "tst_lector_jet.moc"
