// The rules of the quotation request without its window: the two supply
// lists, the figures of one supply from its saved quarterly orders (the
// four newest CPM, the history of 6 to 36 months, months of stock and the
// quantity to request), the unit cost of a line and the save.

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "FixtureProgramacion.h"
#include "plataforma/Grilla.h"
#include "plataforma/ModeloGrilla.h"
#include "programacion/Cotizacion.h"
#include "programacion/Programacion.h"

namespace pg = programacion;

namespace {

// `n` saved orders of source S for supply 10, oldest first; order k (1 to n)
// has the months C1, C2, C3 given by `mes(k)`, and the saved CPM k × 10.
void Ordenes(int n, const std::function<QList<int>(int)>& mes) {
  // Order k lands in quarter (k − 1) % 4 + 1 of year id (k − 1) / 4 + 1, so four orders fill a
  // year; for example k = 11 gives quarter 3 of year id 3, which Gestiones names 2025.
  for (int k = 1; k <= n; ++k) {
    InsertarFila("TblCPTs", {{"CPTId", k}, {"CPTNro", (k - 1) % 4 + 1}, {"GesId", (k - 1) / 4 + 1}});
    const QList<int> m = mes(k);
    // Only source S gets monthly figures; its saved CPM k × 10 lets a test tell which order was
    // read as the newest, and CPTCPMV is fixed at 1.
    InsertarFila("TblCPT", {{"CPTId", k},
                            {"SelId", 10},
                            {"CPTCS1", m[0]},
                            {"CPTCS2", m[1]},
                            {"CPTCS3", m[2]},
                            {"CPTCPMS", k * 10},
                            {"CPTCPMV", 1}});
  }
}

// Year ids 1, 2 and 3 stand for 2023, 2024 and 2025, which the quarter labels of the reports rows
// rely on.
void Gestiones() {
  for (int g = 1; g <= 3; ++g) InsertarFila("TblGestion", {{"GesId", g}, {"GesNro", 2022 + g}});
}

// Column 0 is the label, 1 the CPM, 2 the MED, and any other number the quantity.
QStringList Columna(const pg::FigurasSuministro& f, int c) {
  QStringList textos;
  for (const pg::FilaFiguras& fila : f)
    textos << (c == 0 ? fila.etiqueta : c == 1 ? fila.cpm : c == 2 ? fila.med : fila.cantidad);
  return textos;
}

}  // namespace

// Each test starts from a fresh environment with the local database open, and closes the
// connection before the environment is torn down.
class PruebaCotizacion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The rows fit quantity = CPM × 4.5 − balance and MED = balance / CPM to one decimal. For
  // example 20 × 4.5 − 50 = 40. With a CPM of 0 the MED is "0.0" and the quantity is minus the
  // balance.
  void cantidadSolicitar_data() {
    QTest::addColumn<double>("saldo");
    QTest::addColumn<double>("cpm");
    QTest::addColumn<QString>("med");
    QTest::addColumn<QString>("cantidad");
    QTest::newRow("50/20") << 50.0 << 20.0 << "2.5"
                           << "40";
    QTest::newRow("100/10") << 100.0 << 10.0 << "10.0"
                            << "-55";
    QTest::newRow("45/10") << 45.0 << 10.0 << "4.5"
                           << "0";
    QTest::newRow("30/0") << 30.0 << 0.0 << "0.0"
                          << "-30";
    QTest::newRow("0/0") << 0.0 << 0.0 << "0.0"
                         << "0";
    QTest::newRow("0/8") << 0.0 << 8.0 << "0.0"
                         << "36";
    // 1/8 = 0.125: one decimal, a half away from zero.
    QTest::newRow("1/8") << 1.0 << 8.0 << "0.1"
                         << "35";
  }
  void cantidadSolicitar() {
    QFETCH(double, saldo);
    QFETCH(double, cpm);
    QFETCH(QString, med);
    QFETCH(QString, cantidad);
    const pg::MedCantidad r = pg::CalcularCantidadSolicitar(saldo, cpm, 4.5);
    QCOMPARE(r.med, med);
    QCOMPARE(r.cantidad, cantidad);
  }

  // The expected CPM averages only the non-zero months: 10 + 20 + 30 = 60 over 3 gives 20, 25 over
  // 5 gives 5, and 5 over 2 gives 2.5, which is shown as "3". Six zeros give 0.
  void historia6_data() {
    QTest::addColumn<QList<int>>("meses");  // months 1 to 6, newest first
    QTest::addColumn<QString>("cpm");
    QTest::newRow("10 0 20 0 30 0") << QList<int>{10, 0, 20, 0, 30, 0} << "20";
    QTest::newRow("cinco 5 y 0") << QList<int>{5, 5, 5, 5, 5, 0} << "5";
    QTest::newRow("3 2 y ceros") << QList<int>{3, 2, 0, 0, 0, 0} << "3";
    QTest::newRow("ceros") << QList<int>{0, 0, 0, 0, 0, 0} << "0";
  }
  void historia6() {
    QFETCH(QList<int>, meses);
    QFETCH(QString, cpm);
    Gestiones();
    // Month 1 is C3 of the newest order, month 4 C3 of the one before.
    Ordenes(2, [&](int k) {
      // The newest order, k = 2, holds months 3, 2, 1 in C1..C3, and the older order holds months
      // 6, 5, 4.
      return k == 2 ? QList<int>{meses[2], meses[1], meses[0]} : QList<int>{meses[5], meses[4], meses[3]};
    });
    const pg::FigurasSuministro f = pg::CargarFigurasSuministro(10, pg::kFuenteS, 0, "0", "4.5");
    // Row 4 is the six-month history row of the figures.
    QCOMPARE(f[4].cpm, cpm);
  }

  // Each order adds three months, so 3 orders (9 months) reach only the 6-month history. 11 orders
  // (33 months) reach 24, and only 12 orders (36 months) fill the 36-month row. The quarter rows
  // name the four newest orders, newest first.
  void reportes_data() {
    QTest::addColumn<int>("ordenes");
    QTest::addColumn<QStringList>("etiquetas");
    const QString h = QStringLiteral("Consumo histórico %1 Meses atrás:");
    QTest::newRow("3") << 3
                       << QStringList{"(CPT) 3 Trimestre de la gestión 2023",
                                      "(CPT) 2 Trimestre de la gestión 2023",
                                      "(CPT) 1 Trimestre de la gestión 2023",
                                      "-",
                                      h.arg(6),
                                      "-",
                                      "-",
                                      "-",
                                      "-"};
    QTest::newRow("11") << 11
                        << QStringList{"(CPT) 3 Trimestre de la gestión 2025",
                                       "(CPT) 2 Trimestre de la gestión 2025",
                                       "(CPT) 1 Trimestre de la gestión 2025",
                                       "(CPT) 4 Trimestre de la gestión 2024",
                                       h.arg(6),
                                       h.arg(12),
                                       h.arg(18),
                                       h.arg(24),
                                       "-"};
    QTest::newRow("12") << 12
                        << QStringList{"(CPT) 4 Trimestre de la gestión 2025",
                                       "(CPT) 3 Trimestre de la gestión 2025",
                                       "(CPT) 2 Trimestre de la gestión 2025",
                                       "(CPT) 1 Trimestre de la gestión 2025",
                                       h.arg(6),
                                       h.arg(12),
                                       h.arg(18),
                                       h.arg(24),
                                       h.arg(36)};
  }
  void reportes() {
    QFETCH(int, ordenes);
    QFETCH(QStringList, etiquetas);
    Gestiones();
    Ordenes(ordenes, [](int) { return QList<int>{10, 10, 10}; });
    // A balance of 50 against the history CPM of 10 gives a MED of 5.0 and a quantity of 10 × 4.5
    // − 50 = −5.
    const pg::FigurasSuministro f = pg::CargarFigurasSuministro(10, pg::kFuenteS, 0, "50", "4.5");
    QCOMPARE(Columna(f, 0), etiquetas);
    // The saved CPM of the newest order, and the rows without data all "-".
    QCOMPARE(f[0].cpm, QString::number(ordenes * 10));
    QCOMPARE(f[4].cpm, QString("10"));
    QCOMPARE(f[4].med, QString("5.0"));
    QCOMPARE(f[4].cantidad, QString("-5"));
    // With three orders only three quarter rows exist, so the fourth row and the rows past the
    // 6-month history hold "-".
    if (ordenes == 3) {
      QCOMPARE(f[3].med, QString("-"));
      QCOMPARE(f[5].cantidad, QString("-"));
    }
  }

  // An order that lacks the supply is skipped: the months after it shift.
  void trimestreFaltante() {
    Gestiones();
    Ordenes(3, [](int k) { return QList<int>{k, k, k}; });
    // Removing order 2's line leaves 2 reports. Months 1 to 3 then come from order 3 (value 3) and
    // months 4 to 6 from order 1 (value 1); month 7 has nothing and reads 0.
    EjecutarSql("DELETE FROM TblCPT WHERE CPTId = 2");
    const pg::ConsumoMensual c = pg::CargarConsumoHistorico(10, pg::kFuenteS, 0);
    QCOMPARE(c.reportes, 2);
    QCOMPARE((QList<long long>{c.meses[1], c.meses[3], c.meses[4], c.meses[6], c.meses[7]}),
             (QList<long long>{3, 3, 1, 1, 0}));
  }

  // The first cost wins unless it is empty or "0", in which case the second is used.
  void costoUnitario() {
    QCOMPARE(pg::CostoUnitarioSolicitud("2.50", "1.75"), QString("2.50"));
    QCOMPARE(pg::CostoUnitarioSolicitud("", "1.75"), QString("1.75"));
    QCOMPARE(pg::CostoUnitarioSolicitud("0", "1.75"), QString("1.75"));
  }

  // "Lista (CPT)": the same for S and V, inactive supplies too; for P only
  // the programme's; "Lista Selección": the active supplies.
  void listas() {
    fixture_programacion::Preparar();
    fixture_programacion::Suministro(13, "M13", "ZINC", 1, 1);
    // This gives the inactive supply 12 a line in a saved order, so the CPT lists must show it
    // even though the selection list leaves it out.
    EjecutarSql("INSERT INTO TblCPT (CPTId, SelId) VALUES (1, 12)");
    Grilla g;
    auto lista = [&](int fuente, int programa) {
      // Each load starts again from a one-row grid, so no earlier list carries over.
      g.SetRows(1);
      g.SetCols(pg::kColumnasCotizacion);
      pg::CargarListaCpt(g, fuente, programa, false);
      return apoyo::ColumnaGrilla(g, 0);
    };
    QCOMPARE(lista(pg::kFuenteS, 0), (QStringList{"10", "11", "12"}));
    QCOMPARE(lista(pg::kFuenteV, 0), (QStringList{"10", "11", "12"}));
    // Source P reads the programme's orders, which in the fixture name supply 10 only.
    QCOMPARE(lista(pg::kFuenteP, fixture_programacion::kPrograma), (QStringList{"10"}));
    g.SetRows(1);
    pg::CargarListaSeleccion(g, false);
    // The selection list holds the active supplies whether or not any order names them. That takes
    // in 13, which has no order, and leaves out the inactive 12.
    QCOMPARE(apoyo::ColumnaGrilla(g, 0), (QStringList{"10", "11", "13"}));
    // No order at all.
    EjecutarSql("DELETE FROM TblCPP");
    // The answer is queued before the load, because an empty P list raises the message checked
    // below.
    plataforma::respuestas::Aceptar();
    QCOMPARE(lista(pg::kFuenteP, fixture_programacion::kPrograma), QStringList());
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros registrados en algún (CPT)."}));
  }

  // 12 of 40 requested: "12/40", 12 lines in grid order; PrgId 0 but with P.
  void guardar() {
    ModeloGrilla m;
    m.FijarColumnas(pg::kColumnasCotizacion);
    // Row 0 is the header, so rows 1 to 40 carry supplies.
    m.FijarFilas(41);
    QStringList esperadas;
    for (int f = 1; f <= 40; ++f) {
      m.FijarTexto(f, pg::kColCotSelId, QString::number(500 - f));
      // Every third row up to 36 is requested, which gives 12 rows (3, 6, …, 36) with ids 497 down
      // to 464.
      if (f % 3 == 0 && esperadas.size() < 12) {
        m.FijarTexto(f, pg::kColCantidad, "100");
        m.FijarTexto(f, pg::kColUnitario, "2.5");
        esperadas << QString::number(500 - f);
      }
    }
    QCOMPARE(pg::ContarSuministrosSolicitados(m), 12);
    // The header asks for programme 5 with source S, and the stored PrgId of 0 shows that the
    // programme is only kept for source P. An empty class is stored as "0".
    pg::GuardarCotizacion({1, pg::kFuenteS, 5, "Trimestral", "Lista (CPT)", "12/40", "", QDate(2026, 3, 4)}, m);
    QCOMPARE(apoyo::PrimeraFila("SELECT CotId, FinId, PrgId, CotTip, CotLis, CotSol, CotCla, CotFch "
                                "FROM TblCotizaciones"),
             (QVariantList{1, 1, 0, "Trimestral", "Lista (CPT)", "12/40", "0", "2026-03-04"}));
    QCOMPARE(ValorSql("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblCotizacion ORDER BY rowid)").toString(),
             esperadas.join(","));
    QCOMPARE(apoyo::PrimeraFila("SELECT CotCan, CotCos FROM TblCotizacion"), (QVariantList{100, "2.5"}));
    pg::GuardarCotizacion({2, pg::kFuenteP, 5, "Emergencia", "Lista Selección", "12/40", "X", QDate(2026, 3, 4)}, m);
    QCOMPARE(ValorSql("SELECT PrgId FROM TblCotizaciones WHERE CotId = 2").toInt(), 5);
    // After requests 1 and 2 are saved, the next number is one past the highest.
    QCOMPARE(pg::SiguienteNumeroCotizacion(), 3LL);
  }

  // A failure at any write leaves the database as it was.
  void guardarFalla_data() {
    QTest::addColumn<QString>("sentencia");
    // The triggers abort at each stage of the save: the header, the second line (SelId 2), or the
    // update of TblAdministrativos. The last row instead takes the number before the save.
    QTest::newRow("cabecera")
        << "CREATE TRIGGER f BEFORE INSERT ON TblCotizaciones BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("lineas") << "CREATE TRIGGER f BEFORE INSERT ON TblCotizacion WHEN NEW.SelId = 2 BEGIN "
                               "SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("sello")
        << "CREATE TRIGGER f BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("numero tomado") << "INSERT INTO TblCotizaciones (CotId, FinId) VALUES (1, 3)";
  }
  void guardarFalla() {
    QFETCH(QString, sentencia);
    ModeloGrilla m;
    m.FijarColumnas(pg::kColumnasCotizacion);
    m.FijarFilas(3);
    for (int f = 1; f <= 2; ++f) {
      m.FijarTexto(f, pg::kColCotSelId, QString::number(f));
      m.FijarTexto(f, pg::kColCantidad, "5");
    }
    EjecutarSql(sentencia);
    // The count is taken after the setup statement, so a pre-inserted row counts as already there.
    const int antes = ValorSql("SELECT count(*) FROM TblCotizaciones").toInt();
    const QString sello = ValorSql("SELECT ifnull(AdmUlt, '') FROM TblAdministrativos").toString();
    // Every case must end in an ErrorBaseDatos with the header count, the lines and the AdmUlt
    // stamp all as before, so a failure at any step undoes every earlier write.
    QVERIFY_THROWS_EXCEPTION(
        ErrorBaseDatos, pg::GuardarCotizacion({1, 1, 0, "Trimestral", "Lista (CPT)", "2/2", "", QDate(2026, 3, 4)}, m));
    QCOMPARE(ValorSql("SELECT count(*) FROM TblCotizaciones").toInt(), antes);
    QCOMPARE(ValorSql("SELECT count(*) FROM TblCotizacion").toInt(), 0);
    QCOMPARE(ValorSql("SELECT ifnull(AdmUlt, '') FROM TblAdministrativos").toString(), sello);
  }
};

REGISTRAR_PRUEBA(PruebaCotizacion);
#include "tst_cotizacion.moc"
