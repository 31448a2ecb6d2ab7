// What every exchange with the central server relies on, against a real
// server: the identification of this installation among the network's points
// (code, country and token, the highest key above 0, nothing asked while the
// token or the code is missing), the multi-row inserts that carry any text,
// a null and more rows than one statement holds, and the client's wait for a
// server that stops answering, which is a setting.

#include <QElapsedTimer>
#include <QSqlQuery>

#include "ApoyoCentral.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "intercambio/Intercambio.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

class PruebaIntercambio : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    central::Establecimiento();
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Identification -------------------------------------------------------------------

  // The rows on the server (key|code|country|token) and what the lookup
  // yields for the installation of code 200010 and its token.
  void identificacion_data() {
    QTest::addColumn<QStringList>("puntos");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("token");
    QTest::addColumn<long long>("punto");
    const QString t = central::kToken;
    QTest::newRow("registrado") << QStringList{"7|200010|BOL|" + t} << central::kCodigo << t << 7LL;
    QTest::newRow("dos filas: gana la mayor")
        << QStringList{"7|200010|BOL|" + t, "12|200010|BOL|" + t} << central::kCodigo << t << 12LL;
    QTest::newRow("claves 0 y negativas no cuentan")
        << QStringList{"0|200010|BOL|" + t, "-4|200010|BOL|" + t} << central::kCodigo << t << 0LL;
    QTest::newRow("otro token") << QStringList{"7|200010|BOL|OTROTOKEN"} << central::kCodigo << t << 0LL;
    QTest::newRow("token en minúsculas") << QStringList{"7|200010|BOL|" + t.toLower()} << central::kCodigo << t << 0LL;
    QTest::newRow("token con un blanco al final")
        << QStringList{"7|200010|BOL|" + t + " "} << central::kCodigo << t << 0LL;
    QTest::newRow("otro país") << QStringList{"7|200010|PER|" + t} << central::kCodigo << t << 0LL;
    QTest::newRow("token sin generar") << QStringList{"7|200010|BOL|00"} << central::kCodigo << "00" << 0LL;
    QTest::newRow("código sin registrar") << QStringList{"7|0|BOL|" + t} << "0" << t << 0LL;
  }
  void identificacion() {
    QFETCH(QStringList, puntos);
    QFETCH(QString, codigo);
    QFETCH(QString, token);
    QFETCH(long long, punto);
    for (const QString& p : puntos) {
      const QStringList c = p.split('|');
      QVERIFY(central::Sql("INSERT INTO TblPuntos (PunId, PunCod, PunPai, PunTok) VALUES (?, ?, ?, ?)",
                           {c[0].toLongLong(), c[1], c[2], c[3]}));
    }
    CodigoEstablecimiento = codigo;
    TokenSistema = token;
    QVERIFY(ConectarServidorCentral());
    bool ok = false;
    QCOMPARE(BuscarPuntoServidor(ok), punto);
    QVERIFY(ok);
  }

  // A lookup that fails says so and yields nothing.
  void identificacionFallida() {
    QVERIFY(central::RegistrarPunto(7));
    QVERIFY(central::Sql("RENAME TABLE TblPuntos TO TblPuntosAparte"));
    QVERIFY(ConectarServidorCentral());
    respuestas::Aceptar();
    bool ok = true;
    const long long punto = BuscarPuntoServidor(ok);
    QVERIFY(central::Sql("RENAME TABLE TblPuntosAparte TO TblPuntos"));
    QVERIFY(!ok);
    QCOMPARE(punto, 0LL);
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("No se puede encontrar una tabla"));
  }

  // ---- Multi-row inserts ------------------------------------------------------------------

  // Texts with quotes and backslashes, a null, and more rows than one
  // statement may carry: every row arrives once, as it was.
  void insercionesEnPartes() {
    FilasCentrales filas;
    for (int i = 0; i < 9000; ++i) {
      filas << QVariantList{7,
                            4,
                            QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("D'AGOSTINO \"X\" \\ %1").arg(i),
                            QVariant(QMetaType::fromType<QString>()),
                            QString(90, QLatin1Char('x')),
                            1};
    }
    QVERIFY(ConectarServidorCentral());
    int sentencias = 0;
    FijarGanchoSentenciasCentrales([&sentencias](int) { ++sentencias; });
    QVERIFY(InsertarFilasCentrales("TblSuministrosFue",
                                   {"PunId", "SumTip", "SumCod", "SumNom", "SumFof", "SumCon", "SumAct"}, filas));
    QVERIFY2(sentencias > 1, qPrintable(QString::number(sentencias)));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblSuministrosFue").toInt(), 9000);
    QCOMPARE(central::Valor("SELECT COUNT(DISTINCT SumCod) FROM TblSuministrosFue").toInt(), 9000);
    QCOMPARE(central::Filas("SELECT SumNom, SumFof FROM TblSuministrosFue WHERE SumCod = 'C08999'"),
             QStringList{"D'AGOSTINO \"X\" \\ 8999|NULL"});
    QVERIFY(InsertarFilasCentrales("TblSuministrosFue", {"PunId"}, {}));
  }

  // ---- Figures -----------------------------------------------------------------------------------

  // A figure reaches the server as its cell reads, never rounded on the
  // way: a whole-number column keeps a half as it keeps the bare figure
  // (away from zero), a decimal column keeps the decimals.
  void figuras_data() {
    QTest::addColumn<QVariant>("local");
    QTest::addColumn<QString>("entero");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("38.5") << QVariant(38.5) << "39"
                          << "38.5";
    QTest::newRow("0.5 como texto") << QVariant("0.5") << "1"
                                    << "0.5";
    QTest::newRow("-2.5") << QVariant(-2.5) << "-3"
                          << "-2.5";
    QTest::newRow("12.0 como texto") << QVariant("12.0") << "12"
                                     << "12";
    QTest::newRow("entero") << QVariant(qlonglong(7)) << "7"
                            << "7";
    QTest::newRow("nulo") << QVariant(QMetaType::fromType<double>()) << "NULL"
                          << "NULL";
    QTest::newRow("texto sin número") << QVariant("abc") << "NULL"
                                      << "NULL";
  }
  void figuras() {
    QFETCH(QVariant, local);
    QFETCH(QString, entero);
    QFETCH(QString, decimal);
    const QVariant figura = NumeroCentral(local);
    QVERIFY(ConectarServidorCentral());
    QVERIFY(InsertarFilasCentrales("TblMensual", {"MenId", "MenCS"}, {{1, figura}}));
    QVERIFY(InsertarFilasCentrales("TblMensuales", {"MenId", "PunId", "MenMax"}, {{0, 7, figura}}));
    QCOMPARE(central::Filas("SELECT MenCS FROM TblMensual"), QStringList{entero});
    QCOMPARE(central::Filas("SELECT MenMax FROM TblMensuales"), QStringList{decimal});
  }

  // ---- A server that stops answering ----------------------------------------------------------

  // The client gives up after the read wait of the settings, with the
  // question to reconnect, instead of freezing the window.
  void esperaDeLectura() {
    plataforma::GuardarAjuste("ServidorCentral/EsperaLectura", 1);
    QVERIFY(ConectarServidorCentral());
    respuestas::No();
    respuestas::Aceptar();
    QElapsedTimer reloj;
    reloj.start();
    QSqlQuery rs;
    QVERIFY(!EjecutarConsultaCentral(rs, "SELECT SLEEP(20)"));
    QVERIFY2(reloj.elapsed() < 15000, qPrintable(QString::number(reloj.elapsed())));
    QVERIFY(respuestas::Mostrados().at(0).texto.endsWith(central::kPreguntaConexion));
  }
};

REGISTRAR_PRUEBA(PruebaIntercambio);
#include "tst_intercambio.moc"
