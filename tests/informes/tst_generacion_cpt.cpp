// The quarterly order computed from saved monthly reports: which quarter the
// gate lets through and with which message, and every figure of a quarter
// worked out by hand (averages rounded up over the months with consumption,
// the months-of-stock marks, maximum quantities, negative quantities to
// order, the per-programme lines) with the rows' stock-level colours.

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Grilla.h"
#include "tst_cpt_fixture.h"

using namespace fixture_cpt;

// init starts the test environment and opens the local database before every slot, and cleanup
// closes the connection and ends the environment after it, so each fixture helper writes into the
// database that slot has open.
class PruebaGeneracionCpt : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Collects the cell texts of one row from column desde to hasta, both included; Fila(cpt, 1, 5,
  // 30) yields 26 texts.
  static QStringList Fila(const Grilla& g, int fila, int desde, int hasta) {
    QStringList t;
    for (int c = desde; c <= hasta; ++c) t << g.TextMatrix(fila, c);
    return t;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Each row name is the sum over the months with consumption, and the average is rounded up: 9/2
  // = 4.5 gives 5 and 7/3 ≈ 2.33 gives 3.
  void redondeos_data() {
    QTest::addColumn<double>("m1");
    QTest::addColumn<double>("m2");
    QTest::addColumn<double>("m3");
    QTest::addColumn<long long>("promedio");
    QTest::newRow("6/3") << 2.0 << 2.0 << 2.0 << 2LL;
    QTest::newRow("9/2") << 0.0 << 4.0 << 5.0 << 5LL;
    QTest::newRow("7/3") << 2.0 << 2.0 << 3.0 << 3LL;
    QTest::newRow("3/1") << 3.0 << 0.0 << 0.0 << 3LL;
    // With no month of consumption the average is 0 rather than a division by zero.
    QTest::newRow("sin consumo") << 0.0 << 0.0 << 0.0 << 0LL;
    // A negative month is not counted as a month with consumption: (−2 + 4 + 4) = 6 over the 2
    // positive months gives 3.
    QTest::newRow("un mes negativo no divide") << -2.0 << 4.0 << 4.0 << 3LL;
  }
  void redondeos() {
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(double, m3);
    QFETCH(long long, promedio);
    QCOMPARE(ConsumoPromedio(m1, m2, m3), promedio);
  }

  // The maximum quantity is the product rounded up: a product with a half
  // (22.5) cannot tell a ceiling from rounding to nearest, one whose fraction
  // is below a half (8.4) can; an exact product stays as it is.
  void cantidadMaxima_data() {
    QTest::addColumn<double>("promedio");
    QTest::addColumn<double>("nivel");
    QTest::addColumn<long long>("cantidad");
    QTest::newRow("5 × 4.5 = 22.5") << 5.0 << 4.5 << 23LL;
    QTest::newRow("4 × 4.5 = 18") << 4.0 << 4.5 << 18LL;
    QTest::newRow("0 × 4.5") << 0.0 << 4.5 << 0LL;
    // In binary floating point 10 × 1.1 comes out just above 11, so a bare ceiling of the raw
    // product would give 12; the row demands 11.
    QTest::newRow("10 × 1.1 = 11 exacto") << 10.0 << 1.1 << 11LL;
    QTest::newRow("2 × 4.2 = 8.4") << 2.0 << 4.2 << 9LL;
    QTest::newRow("7 × 1.3 = 9.1") << 7.0 << 1.3 << 10LL;
  }
  void cantidadMaxima() {
    QFETCH(double, promedio);
    QFETCH(double, nivel);
    QFETCH(long long, cantidad);
    QCOMPARE(CantidadMaxima(promedio, nivel), cantidad);
  }

  // Zero stock and zero consumption give "0", zero stock with consumption gives "0.0", and stock
  // without consumption gives "00"; otherwise the quotient is shown to one decimal, so 9/4 = 2.25
  // gives "2.3".
  void cantidadesYMeses() {
    QCOMPARE(MesesExistencia("0", "0"), QString("0"));
    QCOMPARE(MesesExistencia("0", "5"), QString("0.0"));
    QCOMPARE(MesesExistencia("12", "0"), QString("00"));
    QCOMPARE(MesesExistencia("9", "4"), QString("2.3"));
    QCOMPARE(MesesExistencia("10", "4"), QString("2.5"));
    QCOMPARE(MesesExistencia("3", "20"), QString("0.2"));  // 0.15 rounds away from zero
    QCOMPARE(MesesExistencia("-9", "4"), QString("-2.3"));
    // TextoCifra prints whole numbers without decimals and keeps a fraction as it is.
    QCOMPARE(TextoCifra(-3), QString("-3"));
    QCOMPARE(TextoCifra(2.5), QString("2.5"));
    QCOMPARE(TextoCifra(0), QString("0"));
  }

  // Saved orders and reports of the working year → the gate's answer.
  void puertaTrimestre_data() {
    // cpts lists the quarters already ordered in the working year, and imms lists the months whose
    // reports are saved.
    QTest::addColumn<QList<int>>("cpts");
    QTest::addColumn<QList<int>>("imms");
    QTest::addColumn<int>("trimestre");
    QTest::addColumn<bool>("permitido");
    QTest::addColumn<QString>("mensaje");
    const QString tercero = "El (CPT) que corresponde generar es el (CPT) del tercer trimestre.";
    const QString sinImm = "Este trimestre no tiene los (IMM) correpondientes.";
    QTest::newRow("tras el 2, el 3") << QList<int>{1, 2} << QList<int>{3, 6, 9} << 3 << true << QString();
    QTest::newRow("tras el 2, el 2") << QList<int>{1, 2} << QList<int>{3, 6, 9} << 2 << false
                                     << "Este (CPT) ya fue reportado.";
    QTest::newRow("tras el 2, el 1") << QList<int>{1, 2} << QList<int>{3, 6, 9} << 1 << false << tercero;
    QTest::newRow("tras el 2, el 4") << QList<int>{1, 2} << QList<int>{3, 6, 9} << 4 << false << tercero;
    // Once quarter 4 has been ordered, asking for quarter 1 is refused with an empty message.
    QTest::newRow("tras el 4, el 1 calla") << QList<int>{4} << QList<int>{12} << 1 << false << QString();
    QTest::newRow("tras el 4, el 4") << QList<int>{4} << QList<int>{12} << 4 << false << "Este (CPT) ya fue reportado.";
    // With no order yet and May as the first report, quarter 2 is the one due.
    QTest::newRow("primer IMM de mayo: el 2") << QList<int>{} << QList<int>{5, 6} << 2 << true << QString();
    QTest::newRow("primer IMM de mayo: el 1") << QList<int>{} << QList<int>{5, 6} << 1 << false
                                              << "El (CPT) que corresponde generar es el (CPT) del segundo trimestre.";
    // Without a quarter-closing month (3) among the reports, nothing can be generated.
    QTest::newRow("ningún cierre") << QList<int>{} << QList<int>{1, 2, 4} << 1 << false << sinImm;
    // After quarter 1, the missing June report blocks quarter 2 even though March to May are
    // saved.
    QTest::newRow("sin junio tras el 1") << QList<int>{1} << QList<int>{3, 4, 5} << 2 << false << sinImm;
  }
  void puertaTrimestre() {
    QFETCH(QList<int>, cpts);
    QFETCH(QList<int>, imms);
    QFETCH(int, trimestre);
    QFETCH(bool, permitido);
    QFETCH(QString, mensaje);
    // GesId 1 is 2025 and GesId 2 is 2026, the working year.
    Gestion(1, 2025);
    Gestion(2, 2026);
    GestionActual = 2026;
    // Orders and reports of the year before never count.
    Cpt(1, 3, 1);
    Imm(1, 3, 1);
    // Keys start at 10 so they don't clash with key 1 used for last year's rows; orders and
    // reports share one counter.
    long long id = 10;
    for (int t : cpts) Cpt(id++, t, 2);
    for (int m : imms) Imm(id++, m, 2);
    const DecisionTrimestreCpt d = ValidarTrimestreCpt(trimestre);
    QCOMPARE(d.permitido, permitido);
    QCOMPARE(d.mensaje, mensaje);
  }

  void trimestreCalculadoAMano() {
    TrimestreUno();
    // These global levels feed ColorearNivelesStock below; GenerarTodo gets its own "4.5".
    NivelMaximoStock = "4.5";
    NivelMinimoStock = "1.5";
    Grilla cpt, prg, cpp;
    TitularGrilla(cpt, columnas_cpt::kTotal, {});
    TitularGrilla(prg, 2, {"CppId", "PrgId"});
    TitularGrilla(cpp, columnas_cpp::kTotal, {});
    GeneradorCpt generador(cpt, prg, cpp);
    // Quarter 1 of 2026, so the generator spans months 1 to 3.
    generador.GenerarTodo(1, 2026, "4.5");
    QCOMPARE(generador.Mes1, 1);
    QCOMPARE(generador.Mes3, 3);

    // Rows follow the supplies' names (ALFA, BETA, DELTA, EPSILON, GAMA), not their keys, so key
    // 12 comes last.
    QCOMPARE(apoyo::ColumnaGrilla(cpt, 0), (QStringList{"10", "11", "13", "14", "12"}));
    QCOMPARE(Fila(cpt, 1, 1, 4), (QStringList{"A10", "ALFA", "TABLETA", "500 MG"}));
    // ALFA: balances 30/15/1, averages 6/3 = 2, 9/2 → 5, 7/3 → 3, MED 46/10,
    // CM 2×4.5 = 9, 5×4.5 → 23, 3×4.5 → 14, to order 9 − 30 = −21.
    QCOMPARE(Fila(cpt, 1, 5, 30),
             (QStringList{"30", "15", "1", "46", "2",   "2", "2",  "2",  "0",  "4",   "5", "5",  "2",
                          "2",  "3",  "3", "10", "4.6", "9", "23", "14", "46", "-21", "8", "13", "0"}));
    // BETA: consumption without stock.
    QCOMPARE(Fila(cpt, 2, 5, 30), (QStringList{"0", "0", "0", "0", "0",   "0",  "3", "3", "0",  "0",  "0", "0", "0",
                                               "0", "0", "0", "3", "0.0", "14", "0", "0", "14", "14", "0", "0", "14"}));
    // DELTA: lines only outside the quarter.
    QVERIFY(FilaCptSinCifras(cpt, 3));
    // A supply with no figures in the quarter still gets the "0" mark, and that mark is the red
    // case below.
    QCOMPARE(cpt.TextMatrix(3, columnas_cpt::kMed), QString("0"));
    // EPSILON: 9 / 4 gives 2.3.
    QCOMPARE(Fila(cpt, 4, 5, 30), (QStringList{"9", "0", "0", "9", "4",   "4",  "4", "4", "0",  "0", "0", "0", "0",
                                               "0", "0", "0", "4", "2.3", "18", "0", "0", "18", "9", "0", "0", "9"}));
    // GAMA: stock without consumption, a negative quantity to order.
    QCOMPARE(Fila(cpt, 5, 5, 30),
             (QStringList{"12", "0", "0", "12", "0",  "0", "0", "0", "0", "0",   "0", "0", "0",
                          "0",  "0", "0", "0",  "00", "0", "0", "0", "0", "-12", "0", "0", "-12"}));

    // Programmes 5 and 6 numbered after the stored 40; only 5 has lines.
    QCOMPARE(prg.Rows(), 3);
    // Each programme row holds its new key, then the programme it belongs to.
    QCOMPARE(Fila(prg, 1, 0, 1), (QStringList{"41", "5"}));
    QCOMPARE(Fila(prg, 2, 0, 1), (QStringList{"42", "6"}));
    QCOMPARE(cpp.Rows(), 2);
    // The single per-programme line takes programme row 41 and supply 10.
    QCOMPARE(Fila(cpp, 1, 0, 8), (QStringList{"41", "10", "15", "0", "4", "5", "5", "3.0", "23"}));

    // The colour is chosen from the text of the column passed here, so the marks "0", "0.0" and
    // "00" each map to their own colour.
    ColorearNivelesStock(cpt, columnas_cpt::kMed);
    QCOMPARE(cpt.ColorFondoCelda(1, 1), ColorVb(0x66FFFF));  // 4.6 above 4.5
    QCOMPARE(cpt.ColorFondoCelda(2, 1), ColorVb(0xC0FF));    // "0.0"
    QCOMPARE(cpt.ColorFondoCelda(3, 1), ColorVb(0xFF));      // "0"
    QCOMPARE(cpt.ColorFondoCelda(4, 1), ColorVb(0));         // 2.3 within the levels
    QCOMPARE(cpt.ColorFondoCelda(5, 1), ColorVb(0x66FFFF));  // "00"
  }

  // With only a March 2026 report and no supplies, generation leaves each of the two grids checked
  // below with just its title row.
  void sinLineasGrillasVacias() {
    Gestion(2, 2026);
    GestionActual = 2026;
    Imm(1, 3, 2);
    Grilla cpt, prg, cpp;
    TitularGrilla(cpt, columnas_cpt::kTotal, {});
    TitularGrilla(prg, 2, {});
    TitularGrilla(cpp, columnas_cpp::kTotal, {});
    GeneradorCpt generador(cpt, prg, cpp);
    generador.GenerarTodo(1, 2026, "4.5");
    QCOMPARE(cpt.Rows(), 1);
    QCOMPARE(cpp.Rows(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaGeneracionCpt);
#include "tst_generacion_cpt.moc"
