// Spanish order and matching through real SQL: the collation and the folding
// function are there on every way the shared connection opens (the live
// database, a chosen SQLite or Jet file, the two import stores); names with
// accents, Ñ and mixed case are ordered and found as a Spanish reader
// expects; a typed "%", "_" or "\" matches only itself; and the folding in
// SQL is the duplicate checks' folding.

#include <QSqlError>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"

Q_DECLARE_METATYPE(ModoBusqueda)

namespace {

// The names every case searches and orders, by key.
const QList<QPair<int, QString>> kNombres = {
    {1, QStringLiteral("VACUNA BCG")},
    {2, QStringLiteral("ÁCIDO FÓLICO")},
    {3, QStringLiteral("acido acetilsalicilico")},
    {4, QStringLiteral("ACIDOS GRASOS")},
    {5, QStringLiteral("ÑANDÚ")},
    {6, QStringLiteral("NUEZ MOSCADA")},
    {7, QStringLiteral("OXIDO DE ZINC")},
    {8, QStringLiteral("CAÑA FISTULA")},
    {9, QStringLiteral("CANA DULCE")},
    {10, QStringLiteral("GLUCOSA AL 5%")},
    {11, QStringLiteral("GLUCOSA AL 50%")},
    {12, QStringLiteral("SALES_REHIDRATACION")},
    {13, QStringLiteral("SALESXREHIDRATACION")},
    {14, QStringLiteral("YODO\\POVIDONA")},
    {15, QStringLiteral("éter etílico")},
    {16, QStringLiteral("ETER")},
    {17, QStringLiteral("Ácido")},
    {18, QStringLiteral("ACIDO")},
    // An Ñ written as N and a combining tilde, as some files carry it.
    {19, QStringLiteral("PIN") + QChar(0x0303) + QStringLiteral("A")},
    {20, QStringLiteral("PINZA")},
    {21, QStringLiteral("ZINC")},
};

// A table of the names on the open connection.
void CrearNombres() {
  EjecutarSql(QStringLiteral("CREATE TABLE Nombres (Id INTEGER PRIMARY KEY, Nom TEXT)"));
  for (const auto& [id, nombre] : kNombres) {
    EjecutarSql(QStringLiteral("INSERT INTO Nombres (Id, Nom) VALUES (?, ?)"), {id, nombre});
  }
  EjecutarSql(QStringLiteral("INSERT INTO Nombres (Id, Nom) VALUES (99, NULL)"));
}

QList<int> Ids(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q = EjecutarSql(sql, valores);
  QList<int> ids;
  while (q.next()) ids << q.value(0).toInt();
  return ids;
}

// The keys the condition selects, in key order.
QList<int> Buscar(const QString& texto, ModoBusqueda modo) {
  QStringList condiciones{QStringLiteral("1 = 1")};
  QVariantList valores;
  AgregarCondicion(CondicionBusqueda(QStringLiteral("a.Nom"), texto, modo), condiciones, valores);
  return Ids(QStringLiteral("SELECT a.Id FROM Nombres AS a WHERE ") + condiciones.join(QStringLiteral(" AND ")) +
                 QStringLiteral(" ORDER BY a.Id"),
             valores);
}

// Whether both additions answer on the shared connection as it is now.
bool TieneEspanol() {
  QSqlQuery q(ConexionActiva);
  return q.exec(QStringLiteral("SELECT PLEGAR('ñandú') = 'ÑANDU', 'b' < 'Á' COLLATE ESPANOL")) && q.next() &&
         q.value(0).toInt() == 1 && q.value(1).toInt() == 0;
}

}  // namespace

class PruebaBusqueda : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Every way the shared connection opens carries both; so does the next
  // opening after a close.
  void registradasEnCadaConexion() {
    QVERIFY(AbrirBaseLocal());
    QVERIFY(TieneEspanol());
    EjecutarSql(QStringLiteral("VACUUM INTO ?"), {entorno_.Ruta("elegida.db")});
    CerrarConexion();
    QVERIFY(AbrirBaseLocal());
    QVERIFY(TieneEspanol());
    apoyo::AbrirElegido(entorno_.Ruta("elegida.db"));
    QVERIFY(TieneEspanol());
    apoyo::AbrirElegido(apoyo::CarpetaFixturesJet() + "/V2003-test.mdb");
    QVERIFY(TieneEspanol());
    QVERIFY(AbrirBaseExterna());
    QVERIFY(TieneEspanol());
    QVERIFY(AbrirBasePrescripcion());
    QVERIFY(TieneEspanol());
    // Nothing of ours is written into the file: another SQLite tool reads it
    // whole.
    CerrarConexion();
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%ESPANOL%' "
                                     "OR sql LIKE '%PLEGAR%'"))
                 .toInt(),
             0);
  }

  // The whole list in the collation's order: accents beside their letter,
  // case ignored, the unaccented before the accented, Ñ between N and O,
  // blanks and signs before digits and letters, Null first.
  void ordenEspanol() {
    QVERIFY(AbrirBaseLocal());
    CrearNombres();
    const QList<int> orden = Ids(QStringLiteral("SELECT a.Id FROM Nombres AS a ORDER BY ") +
                                 OrdenEspanol(QStringLiteral("a.Nom")) + QStringLiteral(", a.Id"));
    QCOMPARE(orden, (QList<int>{99, 18, 17, 3, 2, 4, 9, 8, 16, 15, 10, 11, 6, 5, 7, 20, 19, 12, 13, 1, 14, 21}));
  }

  void comparar_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("signo");
    QTest::newRow("la tilde no lleva al final") << "ÁCIDO"
                                                << "VACUNA" << -1;
    QTest::newRow("minúscula con tilde") << "ácido"
                                         << "BETA" << -1;
    QTest::newRow("Ñ después de N") << "ÑANDU"
                                    << "NUEZ" << 1;
    QTest::newRow("Ñ antes de O") << "ÑANDU"
                                  << "OCA" << -1;
    QTest::newRow("ñ minúscula antes de O") << "ñandu"
                                            << "OCA" << -1;
    QTest::newRow("CAÑA después de CANA y de CANZ") << "CAÑA"
                                                    << "CANZ" << 1;
    QTest::newRow("mayúsculas y minúsculas empatan") << "acido"
                                                     << "ACIDO" << 0;
    QTest::newRow("sin tilde antes que con tilde") << "ACIDO"
                                                   << "ácido" << -1;
    QTest::newRow("más corto primero") << "ACIDO"
                                       << "ACIDOS" << -1;
    QTest::newRow("espacio antes que letra") << "ACIDO FOLICO"
                                             << "ACIDOS" << -1;
    QTest::newRow("signo antes que letra") << "SALES_R"
                                           << "SALESXR" << -1;
    QTest::newRow("cifra antes que letra") << "AL 5"
                                           << "AL A" << -1;
    QTest::newRow("Ñ compuesta igual a la escrita") << QStringLiteral("N") + QChar(0x0303) << "Ñ" << 0;
    QTest::newRow("diéresis con su vocal") << "PINGÜINO"
                                           << "PINGUINOS" << -1;
    QTest::newRow("minúscula después de signo") << "a"
                                                << "[" << 1;
    QTest::newRow("minúsculas pesan como mayúsculas") << "abc"
                                                      << "ABD" << -1;
    QTest::newRow("ASCII frente a tilde") << "ACIDO Z"
                                          << "ÁCIDO A" << 1;
    QTest::newRow("tildes sin mayúsculas") << "ángel"
                                           << "Ángel" << 0;
    QTest::newRow("tilde decide tras las letras") << "Ángel"
                                                  << "ANGEL" << 1;
    QTest::newRow("letras antes que tilde") << "ÁNGEL"
                                            << "ANGELA" << -1;
    QTest::newRow("PEÑA después de PENA") << "peña"
                                          << "PENA" << 1;
    QTest::newRow("diéresis empata en letras") << "pingüino"
                                               << "PINGUINO" << 1;
    QTest::newRow("signo latino antes que cifra") << "¿QUE"
                                                  << "1QUE" << -1;
    QTest::newRow("ß se pliega en dos letras") << "straße"
                                               << "STRASSE" << 0;
    QTest::newRow("ÿ sube fuera de Latin-1") << "ÿA"
                                             << "YB" << -1;
  }
  void comparar() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, signo);
    const auto Signo = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    QCOMPARE(Signo(CompararEspanol(a, b)), signo);
    QCOMPARE(Signo(CompararEspanol(b, a)), -signo);
    // SQLite orders by the same rule.
    QVERIFY(AbrirBaseLocal());
    const QVariant sql =
        ValorSql(QStringLiteral("SELECT CASE WHEN ? < ? COLLATE ESPANOL THEN -1 WHEN ? > ? COLLATE ESPANOL THEN 1 "
                                "ELSE 0 END"),
                 {a, b, a, b});
    QCOMPARE(sql.toInt(), signo);
  }

  // The search conditions, by beginning, whole and anywhere, on the names
  // above.
  void buscar_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<ModoBusqueda>("modo");
    QTest::addColumn<QList<int>>("ids");
    using M = ModoBusqueda;
    QTest::newRow("acento escrito halla sin acento") << "ácido" << M::Prefijo << QList<int>{2, 3, 4, 17, 18};
    QTest::newRow("sin acento halla con acento") << "ACIDO F" << M::Prefijo << QList<int>{2};
    QTest::newRow("minúsculas") << "eter" << M::Prefijo << QList<int>{15, 16};
    QTest::newRow("ñ halla Ñ, no N") << "caña" << M::Prefijo << QList<int>{8};
    QTest::newRow("n no halla Ñ") << "CAN" << M::Prefijo << QList<int>{9};
    QTest::newRow("ñ halla la Ñ compuesta") << "piña" << M::Prefijo << QList<int>{19};
    QTest::newRow("ñ sola") << "ñ" << M::Prefijo << QList<int>{5};
    QTest::newRow("porcentaje es porcentaje") << "GLUCOSA AL 5%" << M::Prefijo << QList<int>{10};
    QTest::newRow("porcentaje solo") << "%" << M::Prefijo << QList<int>{};
    QTest::newRow("porcentaje en cualquier parte") << "5%" << M::Contiene << QList<int>{10};
    QTest::newRow("guion bajo es guion bajo") << "SALES_" << M::Prefijo << QList<int>{12};
    QTest::newRow("guion bajo solo") << "_" << M::Contiene << QList<int>{12};
    QTest::newRow("barra invertida") << "YODO\\P" << M::Prefijo << QList<int>{14};
    QTest::newRow("comilla, nada") << "ACIDO'" << M::Prefijo << QList<int>{};
    QTest::newRow("vacío no estrecha y no deja fuera el Null")
        << "" << M::Prefijo
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 99};
    QTest::newRow("exacto con acento y caso") << "acido" << M::Exacto << QList<int>{17, 18};
    QTest::newRow("exacto no es comienzo") << "ETER" << M::Exacto << QList<int>{16};
    QTest::newRow("exacto con porcentaje") << "glucosa al 50%" << M::Exacto << QList<int>{11};
    QTest::newRow("exacto vacío") << "" << M::Exacto << QList<int>{};
    QTest::newRow("en cualquier parte, con acento") << "FÓLI" << M::Contiene << QList<int>{2};
    QTest::newRow("en cualquier parte, minúsculas") << "zinc" << M::Contiene << QList<int>{7, 21};
  }
  void buscar() {
    QFETCH(QString, texto);
    QFETCH(ModoBusqueda, modo);
    QFETCH(QList<int>, ids);
    QVERIFY(AbrirBaseLocal());
    CrearNombres();
    QCOMPARE(Buscar(texto, modo), ids);
    // The typed text is bound, never written into the statement.
    const CondicionSql c = CondicionBusqueda(QStringLiteral("a.Nom"), texto, modo);
    if (!texto.isEmpty()) QVERIFY2(!c.sql.contains(texto, Qt::CaseInsensitive), qPrintable(c.sql));
  }

  // PLEGAR in SQL is the duplicate checks' folding, character for
  // character.
  void plegarEsLaMismaFuncion() {
    QVERIFY(AbrirBaseLocal());
    QStringList textos;
    for (const auto& par : kNombres) textos << par.second;
    textos << QStringLiteral("Ünïcödé ç ß") << QString() << QStringLiteral("𝔸 emoji 😀");
    for (const QString& t : textos) {
      QCOMPARE(ValorSql(QStringLiteral("SELECT PLEGAR(?)"), {t}).toString(), PlegarTexto(t));
    }
    QVERIFY(ValorSql(QStringLiteral("SELECT PLEGAR(NULL)")).isNull());
    QCOMPARE(ValorSql(QStringLiteral("SELECT PLEGAR(12.5)")).toString(), QStringLiteral("12.5"));
  }

  void escaparComodines() {
    QCOMPARE(EscaparComodines(QStringLiteral("5%_a\\b'")), QStringLiteral("5\\%\\_a\\\\b'"));
    QCOMPARE(EscaparComodines(QString()), QString());
  }
};

REGISTRAR_PRUEBA(PruebaBusqueda);
#include "tst_busqueda.moc"
