// The monthly sending's data: the saved months of a year, each line's
// average consumption (CP) from the quarterly report lines, its months of
// stock (ME) and quantity required (CS) with the Part's figures, and the
// month's writing into a real central server: one closed header with every
// line once, also when a sending stopped at any statement is repeated, when
// a month stopped half-way is followed by another month, and for a month
// whose report has no line; a month already sent is not written again.

#include "ApoyoCentral.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/EnvioMensual.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QDate kHoy(2025, 4, 8);

void Gestion(long long id, int anio) {
  InsertarFila(
      "TblGestion",
      {{"GesId", id}, {"GesNro", anio}, {"GesDir", "0"}, {"GesFch", QString("%1-01-02").arg(anio)}, {"GesAct", 1}});
}
void Imm(long long id, long long gestion, int mes, const QString& nombre) {
  InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", mes}, {"IMMMes", nombre}, {"GesId", gestion}});
}
// A line whose figures are split over the three sources (S gets the rest).
void LineaImm(long long imm, long long sel, int sm, int rm, int cm, int ap, int an) {
  InsertarFila("TblIMM", {{"IMMId", imm},
                          {"SelId", sel},
                          {"IMMSMS", sm - 1},
                          {"IMMSMP", 1},
                          {"IMMSMV", 0},
                          {"IMMRMS", rm},
                          {"IMMRMP", 0},
                          {"IMMRMV", 0},
                          {"IMMCMS", cm},
                          {"IMMCMP", 0},
                          {"IMMCMV", 0},
                          {"IMMAPS", ap},
                          {"IMMAPP", 0},
                          {"IMMAPV", 0},
                          {"IMMANS", an},
                          {"IMMANP", 0},
                          {"IMMANV", 0}});
}
void Suministro(long long id, const QString& codigo, const QString& costo) {
  InsertarFila("TblSeleccion", {{"SelId", id}, {"SelTip", 1}, {"SelCod", codigo}, {"SelCos", costo}, {"SelAct", 1}});
}
// A quarterly report line with the three months' consumption (each month
// split between sources S and P).
void LineaCpt(long long cpt, long long sel, int m1, int m2, int m3) {
  InsertarFila("TblCPT", {{"CPTId", cpt},
                          {"SelId", sel},
                          {"CPTCS1", m1 - m1 / 2},
                          {"CPTCP1", m1 / 2},
                          {"CPTCV1", 0},
                          {"CPTCS2", m2 - m2 / 2},
                          {"CPTCP2", m2 / 2},
                          {"CPTCV2", 0},
                          {"CPTCS3", m3},
                          {"CPTCP3", 0},
                          {"CPTCV3", 0}});
}

// 2025 with January to March saved (March with two lines, February with
// one); 2024 with December.
void Informes() {
  QVERIFY(AbrirBaseLocal());
  Gestion(1, 2024);
  Gestion(2, 2025);
  Suministro(1, "MED01", "1.50");
  Suministro(2, "MED02", "0.2");
  Imm(1, 2, 1, "enero");
  Imm(2, 2, 2, "febrero");
  Imm(3, 2, 3, "marzo");
  Imm(4, 1, 12, "diciembre");
  LineaImm(3, 1, 10, 20, 15, 0, 1);
  LineaImm(3, 2, 5, 0, 0, 0, 0);
  LineaImm(2, 1, 8, 2, 0, 0, 0);
  LineaCpt(1, 1, 4, 4, 4);
  CerrarConexion();
}

QList<LineaMensual> Lineas(int anio, int mes) {
  QList<LineaMensual> lineas;
  if (!AbrirBaseLocal()) return lineas;
  lineas = LeerLineasIMM(anio, mes);
  CalcularIndicadoresMensual(lineas);
  CerrarConexion();
  return lineas;
}

}  // namespace

class PruebaEnvioMensual : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  ResultadoEnvio Enviar(int numero, const QString& mes) {
    const QList<LineaMensual> lineas = Lineas(2025, numero);
    if (!ConectarServidorCentral()) return ResultadoEnvio::Fallido;
    const ResultadoEnvio r = EnviarInformeMensual(7, MesImm{2025, mes, numero}, lineas, kHoy);
    CerrarConexion();
    return r;
  }
  static QStringList Cabeceras() {
    return central::Filas(
        "SELECT MenId, PunId, MenNro, MenMes, MenGes, MenCon, MenMax, MenMin, MenFch, MenReg, MenAct "
        "FROM TblMensuales ORDER BY MenId");
  }
  static QStringList LineasCentrales() {
    return central::Filas(
        "SELECT MenId, SelCod, MenSM, MenRM, MenCM, MenAP, MenAN, MenCP, MenDI, MenME, MenMU, MenCS, "
        "MenCO FROM TblMensual ORDER BY SelCod");
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    central::Establecimiento();
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- The figures --------------------------------------------------------------------------

  // One line of March with its quarterly lines: CP, ME and CS. SFM is
  // SM + RM − CM + AP − AN.
  void figuras_data() {
    QTest::addColumn<QList<int>>("figuras");   // SM, RM, CM, AP, AN
    QTest::addColumn<QList<int>>("consumos");  // months of the only CPT line; empty: none
    QTest::addColumn<int>("cp");
    QTest::addColumn<QString>("me");
    QTest::addColumn<double>("cs");
    QTest::newRow("SFM 14, CP 4") << QList<int>{10, 20, 15, 0, 1} << QList<int>{4, 4, 4} << 4 << "3.5" << 4.0;
    QTest::newRow("SFM 14, CP 3") << QList<int>{10, 20, 15, 0, 1} << QList<int>{3, 3, 3} << 3 << "4.7" << 0.0;
    QTest::newRow("SFM 0, CP 2") << QList<int>{5, 0, 5, 0, 0} << QList<int>{2, 2, 2} << 2 << "0.0" << 9.0;
    QTest::newRow("SFM -3, CP 2") << QList<int>{1, 0, 6, 2, 0} << QList<int>{2, 2, 2} << 2 << "-1.5" << 12.0;
    QTest::newRow("CP 15 de 0, 12 y 18") << QList<int>{100, 0, 0, 0, 0} << QList<int>{0, 12, 18} << 15 << "6.7" << 0.0;
    QTest::newRow("SFM 2, CP 1: CS no redondeado")
        << QList<int>{2, 0, 0, 0, 0} << QList<int>{1, 1, 1} << 1 << "2.0" << 2.5;
    QTest::newRow("sin línea del CPT") << QList<int>{10, 20, 15, 0, 1} << QList<int>{} << 0 << "00" << 0.0;
  }
  void figuras() {
    QFETCH(QList<int>, figuras);
    QFETCH(QList<int>, consumos);
    QFETCH(int, cp);
    QFETCH(QString, me);
    QFETCH(double, cs);
    QVERIFY(AbrirBaseLocal());
    Gestion(2, 2025);
    Suministro(1, "MED01", "1.50");
    Imm(3, 2, 3, "marzo");
    LineaImm(3, 1, figuras[0], figuras[1], figuras[2], figuras[3], figuras[4]);
    if (!consumos.isEmpty()) LineaCpt(1, 1, consumos[0], consumos[1], consumos[2]);
    CerrarConexion();
    const QList<LineaMensual> l = Lineas(2025, 3);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].sm, double(figuras[0]));
    QCOMPARE(l[0].Sfm(), double(figuras[0] + figuras[1] - figuras[2] + figuras[3] - figuras[4]));
    QCOMPARE(l[0].cp, cp);
    QCOMPARE(l[0].me, me);
    QCOMPARE(l[0].cs, cs);
  }

  // The newest CPT lines count first, up to four, whatever their year.
  void consumoDeLasCuatroUltimas() {
    QVERIFY(AbrirBaseLocal());
    Gestion(2, 2025);
    Suministro(1, "MED01", "1");
    Imm(3, 2, 3, "marzo");
    LineaImm(3, 1, 10, 0, 0, 0, 0);
    LineaCpt(1, 1, 100, 100, 100);  // the fifth newest: left out
    for (int i = 2; i <= 5; ++i) LineaCpt(i, 1, 6, 0, 6);
    CerrarConexion();
    QCOMPARE(ConsumoPromedioMarzo(), 6);
  }

  void mesesDelAnio() {
    Informes();
    QVERIFY(AbrirBaseLocal());
    QStringList meses;
    for (const MesImm& m : MesesIMM(2025)) meses << QString("%1|%2|%3").arg(m.anio).arg(m.mes).arg(m.numero);
    QCOMPARE(meses, (QStringList{"2025|marzo|3", "2025|febrero|2", "2025|enero|1"}));
    QCOMPARE(MesesIMM(2023).size(), 0);
    CerrarConexion();
  }

  // ---- Writing --------------------------------------------------------------------------------

  void envioCompleto() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QCOMPARE(Cabeceras(), QStringList{"1|7|3|marzo|2025|1|4.5|1.5|2025-04-08|2|1"});
    QCOMPARE(LineasCentrales(),
             (QStringList{"1|MED01|10|20|15|0|1|4|0|3.5|0|4|1.50", "1|MED02|5|0|0|0|0|0|0|00|0|0|0.2"}));
  }

  // CS is CP × 4.5 − SFM as the cell reads it, and reaches the server as
  // that figure: the whole-number column keeps a half as the bare figure
  // would be kept (up), where a number handed over as a double would be
  // kept as its even neighbour. The fixed 4.5 and 1.5 close the header.
  void cantidadRequeridaComoSeLee_data() {
    QTest::addColumn<int>("sm");
    QTest::addColumn<int>("consumo");  // each month of the only CPT line: CP
    QTest::addColumn<QString>("celda");
    QTest::addColumn<int>("servidor");
    QTest::newRow("9 × 4.5 − 2 = 38.5") << 2 << 9 << "38.5" << 39;
    QTest::newRow("1 × 4.5 − 4 = 0.5") << 4 << 1 << "0.5" << 1;
    QTest::newRow("2 × 4.5 − 0 = 9") << 0 << 2 << "9" << 9;
  }
  void cantidadRequeridaComoSeLee() {
    QFETCH(int, sm);
    QFETCH(int, consumo);
    QFETCH(QString, celda);
    QFETCH(int, servidor);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(AbrirBaseLocal());
    Gestion(2, 2025);
    Suministro(1, "MED01", "1.50");
    Imm(3, 2, 3, "marzo");
    LineaImm(3, 1, sm, 0, 0, 0, 0);
    LineaCpt(1, 1, consumo, consumo, consumo);
    CerrarConexion();
    const QList<LineaMensual> l = Lineas(2025, 3);
    QCOMPARE(l.size(), 1);
    QCOMPARE(NumeroCentral(l[0].cs).toString(), celda);
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QCOMPARE(central::Valor("SELECT MenCS FROM TblMensual").toInt(), servidor);
    QCOMPARE(central::Filas("SELECT MenCon, MenMax, MenMin FROM TblMensuales"), QStringList{"1|4.5|1.5"});
  }

  // Cut before any statement (1 the installation's lock, 2 the check for a
  // sent month, 3 the search for an unfinished header, 4 its insert, 5 the
  // lines, 6 the closing), then repeated: one closed header, each line once.
  void envioInterrumpido_data() {
    QTest::addColumn<int>("sentencia");
    for (int n = 1; n <= 6; ++n) QTest::newRow(qPrintable(QString("antes de la sentencia %1").arg(n))) << n;
  }
  void envioInterrumpido() {
    QFETCH(int, sentencia);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    central::CortarAntesDe(sentencia);
    respuestas::No();
    respuestas::Aceptar();
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Fallido);
    central::CortarAntesDe(0);
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    const QStringList cabeceras = Cabeceras();
    QCOMPARE(cabeceras.size(), 1);
    QCOMPARE(cabeceras.first().section('|', 2), QString("3|marzo|2025|1|4.5|1.5|2025-04-08|2|1"));
    QCOMPARE(LineasCentrales().size(), 2);
  }

  // The server restarts under a statement (1 the installation's lock, 3 the
  // search for an unfinished header, 4 its insert, 5 the lines, 6 the
  // closing) and the user answers Yes to the question: the lock is asked
  // for again, and any other statement makes the sending start again from
  // its lock and its checks (a read too: the lock went with the old
  // connection); the month is sent in the same run, once.
  void envioReanudado_data() {
    QTest::addColumn<int>("sentencia");
    for (int n : {1, 3, 4, 5, 6}) QTest::newRow(qPrintable(QString("reinicio antes de la sentencia %1").arg(n))) << n;
  }
  void envioReanudado() {
    QFETCH(int, sentencia);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    central::ReiniciarAntesDe(sentencia);
    respuestas::Si();
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados().at(0).texto.endsWith(central::kPreguntaConexion));
    QCOMPARE(Cabeceras(), QStringList{"1|7|3|marzo|2025|1|4.5|1.5|2025-04-08|2|1"});
    QCOMPARE(LineasCentrales().size(), 2);
  }

  // The closing reached the server but the connection went before its
  // answer came: after Yes the sending finds its own header closed and is
  // done, without writing it again.
  void cierreSinRespuestaReanudado() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    FijarGanchoSentenciasCentrales([](int numero) {
      if (numero != 6) return;
      QVERIFY(central::Sql("UPDATE TblMensuales SET MenNro = 3, MenMes = 'marzo', MenGes = 2025, MenAct = 1"));
      QVERIFY(central::Servidor()->CortarConexionesUsuario());
    });
    respuestas::Si();
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QCOMPARE(Cabeceras().size(), 1);
    QCOMPARE(LineasCentrales().size(), 2);
  }

  // Another connection closes the header just before this sending's
  // closing: the closing changes no row, and the header is read again.
  // Closed for March, the month is on the server: sent. Closed for another
  // month (sent into the same header from elsewhere), March is not: failed.
  void cierreQueNoCambiaNada_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("enviado");
    QTest::newRow("cerrada para marzo") << 3 << true;
    QTest::newRow("cerrada para febrero") << 2 << false;
  }
  void cierreQueNoCambiaNada() {
    QFETCH(int, mes);
    QFETCH(bool, enviado);
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    FijarGanchoSentenciasCentrales([mes](int numero) {
      if (numero == 6) QVERIFY(central::Sql("UPDATE TblMensuales SET MenNro = ?, MenGes = 2025, MenAct = 1", {mes}));
    });
    QCOMPARE(Enviar(3, "marzo"), enviado ? ResultadoEnvio::Enviado : ResultadoEnvio::Fallido);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(Cabeceras().size(), 1);
    QCOMPARE(LineasCentrales().size(), 2);
  }

  // February stopped after its header went in: March takes that header
  // over, its values rewritten, and no second header is made.
  void otroMesReusaLaCabecera() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    central::CortarAntesDe(6);
    respuestas::No();
    respuestas::Aceptar();
    QCOMPARE(Enviar(2, "febrero"), ResultadoEnvio::Fallido);
    QCOMPARE(LineasCentrales().size(), 1);
    central::CortarAntesDe(0);
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QCOMPARE(Cabeceras(), QStringList{"1|7|3|marzo|2025|1|4.5|1.5|2025-04-08|2|1"});
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensual WHERE SelCod = 'MED01'").toInt(), 1);
    QCOMPARE(central::Valor("SELECT MenSM FROM TblMensual WHERE SelCod = 'MED01'").toInt(), 10);
  }

  // Another header of the installation goes in right after this sending's
  // own, from a sending that takes no lock (as an older program sends): the
  // sending fills and closes the header the server numbered for it, and
  // leaves the other as it came.
  void cabeceraPropiaAunqueLlegueOtra() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    bool otra = false;
    FijarGanchoSentenciasCentrales([&otra](int) {
      if (otra || central::Valor("SELECT COUNT(*) FROM TblMensuales").toInt() != 1) return;
      otra = true;
      QVERIFY(central::Sql("INSERT INTO TblMensuales (MenId, PunId, MenNro, MenAct) VALUES (0, 7, 0, 0)"));
    });
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::Enviado);
    QVERIFY(otra);
    QCOMPARE(Cabeceras(), (QStringList{"1|7|3|marzo|2025|1|4.5|1.5|2025-04-08|2|1",
                                       "2|7|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0"}));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensual WHERE MenId = 1").toInt(), 2);
  }

  // A report without lines: a closed header with no line.
  void mesSinLineas() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    QCOMPARE(Enviar(1, "enero"), ResultadoEnvio::Enviado);
    QCOMPARE(Cabeceras(), QStringList{"1|7|1|enero|2025|1|4.5|1.5|2025-04-08|0|1"});
    QCOMPARE(LineasCentrales().size(), 0);
  }

  // A month the server holds closed (sent from elsewhere, or the answer to
  // its closing lost): nothing is written.
  void mesYaEnviado() {
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    Informes();
    QVERIFY(
        central::Sql("INSERT INTO TblMensuales (MenId, PunId, MenNro, MenMes, MenGes, MenReg, MenAct) "
                     "VALUES (0, 7, 3, 'marzo', 2025, 2, 1), (0, 7, 3, 'marzo', 2024, 2, 0)"));
    QCOMPARE(Enviar(3, "marzo"), ResultadoEnvio::YaEnviado);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensuales").toInt(), 2);
    QCOMPARE(LineasCentrales().size(), 0);
  }

 private:
  static int ConsumoPromedioMarzo() {
    const QList<LineaMensual> l = Lineas(2025, 3);
    return l.isEmpty() ? -1 : l.first().cp;
  }
};

REGISTRAR_PRUEBA(PruebaEnvioMensual);
#include "tst_envio_mensual.moc"
