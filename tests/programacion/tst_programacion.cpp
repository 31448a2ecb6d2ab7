// The rules of the programming of needs without its window: where each
// month of a period lies, the average monthly consumption, the increment
// (half-even, in 64 bits), the save of a large grid, and the statement of
// the report with its searches and its recomputed quantities.

#include <QSqlRecord>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "FixtureProgramacion.h"
#include "plataforma/ModeloGrilla.h"
#include "programacion/Programacion.h"

namespace pg = programacion;

namespace {

// A grid of `filas` data rows of supply 10 … with Total 12 and cost 1.50.
void LlenarFilas(ModeloGrilla& m, int filas) {
  // The grid takes the programming's own column layout first, so every pg::kCol… index used below
  // points at a real column.
  m.FijarColumnas(pg::kColumnasProgramacion);
  // One row more than the data: row 0 is left as the header, so data rows run from 1 to filas, the
  // same numbering AplicarIncremento and the checks below use.
  m.FijarFilas(filas + 1);
  for (int f = 1; f <= filas; ++f) {
    // The supply key is 100 + row, so row 5 holds 105; guardarGrande rebuilds its expected keys
    // the same way.
    m.FijarTexto(f, pg::kColSelId, QString::number(100 + f));
    m.FijarTexto(f, pg::kColCosto, "1.50");
    // Twelve months of 1 each, so the Total of 12 written next agrees with the months.
    for (int c = pg::kColMes1; c < pg::kColMes1 + 12; ++c) m.FijarTexto(f, c, "1");
    m.FijarTexto(f, pg::kColCpm, "1");
    m.FijarTexto(f, pg::kColTotal, "12");
  }
}

}  // namespace

// The programming rules run here on a bare ModeloGrilla and SQL text, with no window; each test
// that needs the database opens it itself.
class PruebaProgramacion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    // QVERIFY leaves a test early on failure, so the connection is closed here rather than at the
    // end of each test, and is never left open for the next one.
    CerrarConexion();
    entorno_.Terminar();
  }

  // Each row places a month of a period, counted from 1, against the year 2024; months before
  // January fall in 2023.
  void mesesDelPeriodo_data() {
    QTest::addColumn<int>("periodo");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QList<int>>("lugar");  // year, quarter, month of quarter
    QTest::newRow("enero Mes 1") << 0 << 1 << QList<int>{2024, 1, 1};
    QTest::newRow("enero Mes 12") << 0 << 12 << QList<int>{2024, 4, 3};
    QTest::newRow("diciembre Mes 1") << 1 << 1 << QList<int>{2023, 4, 3};
    QTest::newRow("diciembre Mes 2") << 1 << 2 << QList<int>{2024, 1, 1};
    // Period 1 (diciembre) starts in December 2023, so its Mes 12 is November 2024, the second
    // month of the fourth quarter.
    QTest::newRow("diciembre Mes 12") << 1 << 12 << QList<int>{2024, 4, 2};
    QTest::newRow("julio Mes 6") << 6 << 6 << QList<int>{2023, 4, 3};
    QTest::newRow("julio Mes 7") << 6 << 7 << QList<int>{2024, 1, 1};
    QTest::newRow("febrero Mes 1") << 11 << 1 << QList<int>{2023, 1, 2};
    QTest::newRow("febrero Mes 11") << 11 << 11 << QList<int>{2023, 4, 3};
    // Period 11 (febrero) starts in February 2023; its Mes 12 is January 2024.
    QTest::newRow("febrero Mes 12") << 11 << 12 << QList<int>{2024, 1, 1};
  }
  void mesesDelPeriodo() {
    QFETCH(int, periodo);
    QFETCH(int, mes);
    QFETCH(QList<int>, lugar);
    const pg::MesReporte m = pg::MesDelPeriodo(periodo, 2024, mes);
    QCOMPARE((QList<int>{m.anio, m.trimestre, m.mesTrimestre}), lugar);
  }

  // Only months above 0 count as months of consumption; the sum is divided by that count and
  // rounded.
  void consumoPromedio_data() {
    QTest::addColumn<QList<double>>("meses");
    QTest::addColumn<long long>("cpm");
    // 10 + 5 = 15 over the two months of consumption is 7.5, which rounds up to 8.
    QTest::newRow("7.5 sube") << QList<double>{10, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 8LL;
    QTest::newRow("exacto") << QList<double>{7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 7LL;
    // All twelve at zero: no month counts and the result is 0.
    QTest::newRow("ceros") << QList<double>(12, 0.0) << 0LL;
    // A negative month lowers the sum but is no month of consumption.
    QTest::newRow("negativo") << QList<double>{10, -4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 6LL;
    // 0.2 + 2.2 + 0.6 over 3 is 1.0000000000000002 in binary: taken to 15
    // digits it is 1, not 2.
    QTest::newRow("pelo") << QList<double>{0.2, 2.2, 0.6, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 1LL;
  }
  void consumoPromedio() {
    QFETCH(QList<double>, meses);
    QFETCH(long long, cpm);
    // Zero-filled first, then each of the twelve data values copied in.
    std::array<double, 12> valores{};
    for (int i = 0; i < 12; ++i) valores[size_t(i)] = meses[i];
    QCOMPARE(pg::ConsumoPromedio(valores), cpm);
  }

  // Programmed is Total + half-even(Total × % / 100), kept in 64 bits.
  void incremento_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("porcentaje");
    QTest::addColumn<QString>("programado");
    QTest::newRow("120 al 15") << "120" << 15 << "138";
    // 25 × 10 % = 2.5 goes to the even 2, giving 27; 35 × 10 % = 3.5 goes to 4, giving 39.
    QTest::newRow("25 al 10 baja") << "25" << 10 << "27";
    QTest::newRow("35 al 10 sube") << "35" << 10 << "39";
    QTest::newRow("1200 al 300") << "1200" << 300 << "4800";
    QTest::newRow("0 al 0") << "0" << 0 << "0";
    QTest::newRow("120 al 0") << "120" << 0 << "120";
    // Beyond 32 bits: no overflow.
    QTest::newRow("grande") << "3000000000" << 300 << "12000000000";
  }
  void incremento() {
    QFETCH(QString, total);
    QFETCH(int, porcentaje);
    QFETCH(QString, programado);
    ModeloGrilla m;
    LlenarFilas(m, 1);
    m.FijarTexto(1, pg::kColTotal, total);
    m.FijarTexto(1, pg::kColObservacion, "NOTA");
    // The label and the number are passed apart; the percent column keeps only the number.
    pg::AplicarIncremento(m, 1, QString("%1 %").arg(porcentaje), porcentaje);
    QCOMPARE(m.Texto(1, pg::kColPorcentaje), QString::number(porcentaje));
    QCOMPARE(m.Texto(1, pg::kColProgramado), programado);
    // Applying the increment leaves the observation as it was.
    QCOMPARE(m.Texto(1, pg::kColObservacion), QString("NOTA"));
    // Only the case whose programmed amount is 0 is left out of the count.
    QCOMPARE(pg::ContarSuministrosProgramados(m), programado == "0" ? 0 : 1);
  }

  // 12 of 150 programmed: one header "12/150", 12 lines in grid order.
  void guardarGrande() {
    ModeloGrilla m;
    LlenarFilas(m, 150);
    QList<int> programadas;
    // Rows 5, 17, 29, … 137 make twelve; the next step, 149, is still within 150, so the size
    // check is what stops the loop.
    for (int f = 5; f <= 150 && programadas.size() < 12; f += 12) {
      pg::AplicarIncremento(m, f, "10 %", 10);
      // Only the first line carries a text; the empty observations are expected back as "0".
      m.FijarTexto(f, pg::kColObservacion, f == 5 ? "PRIMERA" : "");
      programadas << 100 + f;
    }
    pg::CabeceraProgramacion c{3, 1, 0, "enero - diciembre, 2024", "12/150", "", QDate(2024, 5, 6)};
    QVERIFY(AbrirBaseLocal());
    // Only the twelve rows with an increment are written as lines, under one header.
    pg::GuardarProgramacion(c, m);
    QCOMPARE(ValorSql("SELECT PgsPro || '|' || PgsCla || '|' || PgsFch FROM TblProgramaciones").toString(),
             QString("12/150|0|2024-05-06"));
    QStringList esperadas;
    for (int s : programadas) esperadas << QString::number(s);
    // Read back in insertion order, so the lines must follow grid order: 105, 117, … 237.
    QCOMPARE(ValorSql("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblProgramacion ORDER BY rowid)").toString(),
             esperadas.join(","));
    QCOMPARE(ValorSql("SELECT group_concat(DISTINCT PgmObs) FROM TblProgramacion").toString(), QString("PRIMERA,0"));
    // The quantity is stored as an integer, the increment and the cost as reals.
    QCOMPARE(
        ValorSql("SELECT typeof(PgmCon) || typeof(PgmInc) || typeof(PgmCos) FROM TblProgramacion LIMIT 1").toString(),
        QString("integerrealreal"));
  }

  // The report's statement: the searches and the quantities computed again.
  void busquedaReporte_data() {
    QTest::addColumn<int>("busqueda");
    QTest::addColumn<QStringList>("textos");  // texto, nombre, forma, concentración
    QTest::addColumn<bool>("prefijo");
    QTest::addColumn<QString>("codigos");
    // With no search every line of programming 4 comes back, kind first, then name.
    QTest::newRow("todo") << int(pg::BusquedaReporte::Ninguna) << QStringList{"", "", "", ""} << false
                          << "M10,M11,I12,X13";
    // A supply search with all four texts empty filters nothing.
    QTest::newRow("tres vacias") << int(pg::BusquedaReporte::Suministro) << QStringList{"", "", "", ""} << false
                                 << "M10,M11,I12,X13";
    QTest::newRow("esencial") << int(pg::BusquedaReporte::Esencial) << QStringList{"", "", "", ""} << false
                              << "M10,M11,I12";
    QTest::newRow("no esencial") << int(pg::BusquedaReporte::NoEsencial) << QStringList{"", "", "", ""} << false
                                 << "X13";
    // The name search folds case and accents: "amóx" finds AMOXICILINA.
    QTest::newRow("nombre plegado") << int(pg::BusquedaReporte::Suministro) << QStringList{"", "amóx", "", ""} << false
                                    << "M10";
    QTest::newRow("codigo") << int(pg::BusquedaReporte::Codigo) << QStringList{"M1", "", "", ""} << false << "M10,M11";
    QTest::newRow("costo exacto") << int(pg::BusquedaReporte::Costo) << QStringList{"1.50", "", "", ""} << false
                                  << "M10";
    // The cost is matched as its two-decimal text: "1.5" equals neither 1.50 nor 1.55, but as a
    // prefix finds both.
    QTest::newRow("costo exacto corto") << int(pg::BusquedaReporte::Costo) << QStringList{"1.5", "", "", ""} << false
                                        << "";
    QTest::newRow("costo prefijo") << int(pg::BusquedaReporte::Costo) << QStringList{"1.5", "", "", ""} << true
                                   << "M10,M11";
    // The quote and the percent sign are matched literally; as a wildcard, "%" would have found
    // all four.
    QTest::newRow("comilla") << int(pg::BusquedaReporte::Suministro) << QStringList{"", "O'", "", ""} << false << "";
    QTest::newRow("porcentaje literal") << int(pg::BusquedaReporte::Suministro) << QStringList{"", "%", "", ""} << false
                                        << "";
  }
  void busquedaReporte() {
    QFETCH(int, busqueda);
    QFETCH(QStringList, textos);
    QFETCH(bool, prefijo);
    QFETCH(QString, codigos);
    QVERIFY(AbrirBaseLocal());
    fixture_programacion::Suministro(10, "M10", "AMOXICILINA");
    fixture_programacion::Suministro(11, "M11", "PARACETAMOL");
    fixture_programacion::Suministro(12, "I12", "GASA", 2);
    fixture_programacion::Suministro(13, "X13", "ALCOHOL", 4);
    const QList<QVariantList> lineas{{10, 1.5, 25, 10}, {11, 1.55, 35, 10}, {12, 2.0, 120, 10}, {13, 0.5, 80, 0}};
    for (const QVariantList& l : lineas)
      InsertarFila(
          "TblProgramacion",
          {{"PgsId", 4}, {"SelId", l[0]}, {"PgmCos", l[1]}, {"PgmCon", l[2]}, {"PgmInc", l[3]}, {"PgmObs", "0"}});
    // A line of another programming on the same supply, which no search of programming 4 may
    // return.
    InsertarFila("TblProgramacion", {{"PgsId", 5}, {"SelId", 10}, {"PgmCos", 9}, {"PgmCon", 1}, {"PgmInc", 0}});
    const pg::ConsultaReporte q = pg::ConsultaLineasProgramacion(4, static_cast<pg::BusquedaReporte>(busqueda),
                                                                 textos[0], textos[1], textos[2], textos[3], prefijo);
    QSqlQuery r = EjecutarSql(q.sql, q.valores);
    QStringList hallados;
    QHash<QString, QStringList> filas;
    while (r.next()) {
      hallados << r.value(0).toString();
      // Column 0 is the code, 4 the cost, 19 the percent text, 20 the programmed quantity, 21 its
      // amount.
      QCOMPARE(r.record().count(), 23);
      filas.insert(r.value(0).toString(),
                   {r.value(4).toString(), r.value(19).toString(), r.value(20).toString(), r.value(21).toString()});
    }
    QCOMPARE(hallados.join(","), codigos);
    if (busqueda == int(pg::BusquedaReporte::Ninguna)) {
      // Total + half-even(Total × % / 100): 25 → 27, 35 → 39, 120 → 132.
      QCOMPARE(filas["M10"], (QStringList{"1.50", "10 %", "27", "40.50"}));
      // The amount is programmed × cost to two decimals: 27 × 1.50 = 40.50, 39 × 1.55 = 60.45.
      QCOMPARE(filas["M11"], (QStringList{"1.55", "10 %", "39", "60.45"}));
      QCOMPARE(filas["I12"], (QStringList{"2.00", "10 %", "132", "264.00"}));
      // At 0 % the programmed quantity is the Total itself: 80 × 0.50 = 40.00.
      QCOMPARE(filas["X13"], (QStringList{"0.50", "0 %", "80", "40.00"}));
    }
  }
};

REGISTRAR_PRUEBA(PruebaProgramacion);
#include "tst_programacion.moc"
