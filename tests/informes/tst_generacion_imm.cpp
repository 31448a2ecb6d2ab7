// The monthly movement report's generation on small ledgers worked out by
// hand: which month the gate lets through (first report, next month, a
// skipped month, no movements, a new year, a year already complete), and
// the report itself: opening balances from the previous report, the month's
// movements by source, totals and closing balances, the ledger's balance,
// the counts, the per-programme lines with their reconciliation with source
// P, the source-P balances without a programme and the zero rows in red.

#include <QtTest>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "informes/GeneracionImm.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"
#include "tst_imm_libro.h"

using namespace libro;

namespace {

QStringList Fila(const Grilla& g, int fila, int desde, int hasta) {
  QStringList textos;
  for (int c = desde; c <= hasta; ++c) textos << g.TextMatrix(fila, c);
  return textos;
}

QStringList Columna(const Grilla& g, int columna) {
  QStringList textos;
  for (int fila = 1; fila < g.Rows(); ++fila) textos << g.TextMatrix(fila, columna);
  return textos;
}

struct Grillas {
  Grilla imm, prg, imp;
  Grillas() { imm::PrepararGrillasImm(imm, prg, imp); }
};

}  // namespace

class PruebaGeneracionImm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // March after a saved February: every figure of every row, the counts,
  // the programme keys after the highest saved one, the per-programme lines
  // reconciled with SFM-P, and the one row whose closing total is zero in red.
  void marzo() {
    LibroMarzo();
    Grillas g;
    QVERIFY(AbrirBaseLocal());
    QList<int> fases;
    imm::GeneracionImm gen(g.imm, g.prg, g.imp, 3);
    gen.Generar([&](int f) { fases << f; });
    CerrarConexion();
    QCOMPARE(fases, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // Kind first, then name; the inactive ZINC has its row, VITAMINA (a
    // previous line but no ledger row) and PARACETAMOL (never moved) none.
    QCOMPARE(Columna(g.imm, imm::kSuministro),
             (QStringList{"AMOXICILINA", "BENZATINA", "ALCOHOL", "GASA", "YODO", "ZINC"}));
    QCOMPARE(Fila(g.imm, 1, 0, 4), (QStringList{"1", "C1", "AMOXICILINA", "TABLETA", "500 MG"}));
    const QList<QStringList> esperado{
        // SIM S P V T | RM S P V T | CM S P V T | AP S P V | AN S P V | SFM S P V T | SdoKar
        {"10", "5", "0", "15", "20", "0", "0",  "20", "0", "3",  "0", "3",
         "0",  "0", "4", "0",  "0",  "0", "30", "2",  "4", "36", "36"},
        {"0", "6", "2", "8", "0", "10", "0", "10", "0", "1",  "0", "1",
         "0", "0", "0", "0", "0", "0",  "0", "15", "2", "17", "17"},
        // Source P without a programme, with S figures: moved to S.
        {"5", "0", "0", "5", "0", "0", "0", "0", "0", "0", "0", "0",
         "0", "0", "0", "0", "0", "0", "5", "0", "0", "5", "5"},
        // Moves only in April: a row of zeros.
        {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
         "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        // Source P without a programme and nothing under S: moved to V.
        {"0", "0", "6", "6", "0", "0", "0", "0", "0", "0", "0", "0",
         "0", "0", "0", "0", "0", "0", "0", "0", "6", "6", "6"},
        {"0", "0", "0", "0", "0", "0", "0", "0", "0",  "0",  "0", "0",
         "0", "0", "0", "0", "0", "2", "0", "0", "-2", "-2", "0"},
    };
    for (int i = 0; i < esperado.size(); ++i) QCOMPARE(Fila(g.imm, i + 1, imm::kSimS, imm::kSdoKar), esperado[i]);

    // Moved/selected: active selections with ledger rows over active ones.
    QCOMPARE(gen.TextoMedicamentos, QString("2/4"));
    QCOMPARE(gen.TextoInsumos, QString("3/3"));
    QCOMPARE(gen.TextoReactivos, QString("0/0"));

    // The two active programmes take the keys after the highest saved (2).
    QCOMPARE(Columna(g.prg, 0), (QStringList{"3", "4"}));
    QCOMPARE(Columna(g.prg, 1), (QStringList{"1", "2"}));
    // Per-programme rows: TB moved AMOXICILINA and BENZATINA, MAL
    // BENZATINA; TB's previous line of VITAMINA (not in the report) is
    // appended and marked for the save to leave out. BENZATINA's programmes
    // close at 13 against SFM-P 15: its first row absorbs the 2.
    const QList<QStringList> lineas{
        {"3", "1", "5", "0", "3", "0", "0", "2", "2", "0"},
        {"3", "2", "2", "0", "1", "0", "0", "-1", "13", "2"},
        {"4", "2", "4", "10", "0", "0", "0", "14", "X", "0"},
        {"3", "6", "3", "0", "0", "0", "0", "3", "3", "X"},
    };
    QCOMPARE(g.imp.Rows(), lineas.size() + 1);
    for (int i = 0; i < lineas.size(); ++i) QCOMPARE(Fila(g.imp, i + 1, 0, 9), lineas[i]);

    // Only GASA (closing total 0) is red; ZINC (-2) is not.
    for (int fila = 1; fila < g.imm.Rows(); ++fila) {
      const bool rojo = fila == 4;
      for (int c : {0, 5, 27}) QCOMPARE(g.imm.ColorFondoCelda(fila, c) == colores::Rojo, rojo);
    }
  }

  // January of a new year with no per-programme report ever saved: the
  // opening balances come from last December's report, and the supply's
  // first programme row takes its SIM-P before the reconciliation.
  void eneroSinInformesPrograma() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2025);
    Gestion(2, 2026);
    Suministro(1, 1, "AMOXICILINA");
    Programa(1, "TB");
    Programa(2, "MAL");
    Movimiento(1, 2, 0, "2025-12-01", 7);
    Movimiento(1, 2, 1, "2026-01-03", 0, 2);
    Movimiento(1, 2, 2, "2026-01-04", 0, 1);
    InformeImm(1, 12, 1);
    LineaImm(1, 1, {0, 7});
    QCOMPARE(imm::ValidarMesImm(1).generar, true);
    Grillas g;
    imm::GeneracionImm(g.imm, g.prg, g.imp, 1).Generar();
    CerrarConexion();
    QCOMPARE(Fila(g.imm, 1, imm::kSimS, imm::kSdoKar),
             (QStringList{"0", "7", "0", "7", "0", "0", "0", "0", "0", "3", "0", "3",
                          "0", "0", "0", "0", "0", "0", "0", "4", "0", "4", "4"}));
    QCOMPARE(Columna(g.prg, 0), (QStringList{"1", "2"}));
    QCOMPARE(Fila(g.imp, 1, 0, 9), (QStringList{"1", "1", "7", "0", "2", "0", "0", "5", "4", "0"}));
    QCOMPARE(Fila(g.imp, 2, 0, 9), (QStringList{"2", "1", "0", "0", "1", "0", "0", "-1", "X", "0"}));
  }

  // December's ledger balance takes 31 December and nothing after it; a
  // supply's ledger balance covers every source and year before.
  void saldoKardexDiciembre() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2026);
    Suministro(1, 1, "AMOXICILINA");
    Movimiento(1, 1, 0, "2025-06-01", 4);
    Movimiento(1, 3, 0, "2026-12-31", 3);
    Movimiento(1, 1, 0, "2027-01-01", 100);
    Movimiento(1, 2, 0, "2026-11-30", 0, 1);
    Grillas g;
    imm::GeneracionImm gen(g.imm, g.prg, g.imp, 12);
    gen.CargarSuministrosImm();
    gen.CargarSaldoKardex(12);
    QCOMPARE(g.imm.TextMatrix(1, imm::kSdoKar), QString("6"));
    gen.CargarSaldoKardex(11);
    QCOMPARE(g.imm.TextMatrix(1, imm::kSdoKar), QString("3"));
  }

  // The month gate, case by case.
  void puerta_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("generar");
    QTest::addColumn<QString>("aviso");
    const QString debido = QStringLiteral("El (IMM) que corresponde generar es el (IMM) del mes de ");
    const QString sinMov = QStringLiteral("No hay movimientos registrados.");
    QTest::newRow("marzo guardado: marzo") << "marzo" << 3 << false << "Este mes ya fue reportado.";
    QTest::newRow("marzo guardado: abril") << "marzo" << 4 << true << "";
    QTest::newRow("marzo guardado: mayo") << "marzo" << 5 << false << debido + "abril.";
    QTest::newRow("marzo guardado: febrero") << "marzo" << 2 << false << debido + "abril.";
    // The report saved last (highest key) decides, not the highest month.
    QTest::newRow("último por clave") << "desordenado" << 5 << false << debido + "abril.";
    QTest::newRow("último por clave: marzo") << "desordenado" << 3 << false << "Este mes ya fue reportado.";
    QTest::newRow("primer informe en marzo") << "primero" << 3 << true << "";
    QTest::newRow("primer informe: enero") << "primero" << 1 << false << debido + "marzo.";
    QTest::newRow("año nuevo tras diciembre: enero") << "nuevo" << 1 << true << "";
    QTest::newRow("año nuevo tras diciembre: febrero") << "nuevo" << 2 << false << sinMov;
    QTest::newRow("año nuevo sin diciembre") << "nuevoSinDiciembre" << 1 << false << sinMov;
    QTest::newRow("año completo: diciembre") << "completo" << 12 << false << "Este mes ya fue reportado.";
    QTest::newRow("año completo: enero") << "completo" << 1 << false
                                         << "Ya fueron reportados todos los meses correspondientes a la gestión 2026.";
  }
  void puerta() {
    QFETCH(QString, caso);
    QFETCH(int, mes);
    QFETCH(bool, generar);
    QFETCH(QString, aviso);
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2025);
    Gestion(2, 2026);
    Suministro(1, 1, "AMOXICILINA");
    if (caso == "marzo") {
      Movimiento(1, 1, 0, "2026-01-10", 5);
      InformeImm(1, 1, 2);
      InformeImm(2, 2, 2);
      InformeImm(3, 3, 2);
    } else if (caso == "desordenado") {
      Movimiento(1, 1, 0, "2026-01-10", 5);
      InformeImm(1, 4, 2);
      InformeImm(2, 3, 2);
      // A later year's report does not count.
      InformeImm(3, 7, 1);
    } else if (caso == "primero") {
      Movimiento(1, 1, 0, "2025-12-10", 5);
      Movimiento(1, 1, 0, "2026-03-10", 5);
      Movimiento(1, 1, 0, "2026-05-10", 5);
    } else if (caso == "nuevo") {
      InformeImm(1, 12, 1);
    } else if (caso == "nuevoSinDiciembre") {
      InformeImm(1, 11, 1);
    } else if (caso == "completo") {
      InformeImm(1, 12, 2);
    }
    const imm::PuertaMesImm puerta = imm::ValidarMesImm(mes);
    CerrarConexion();
    QCOMPARE(puerta.generar, generar);
    QCOMPARE(puerta.aviso, aviso);
  }
};

REGISTRAR_PRUEBA(PruebaGeneracionImm);
#include "tst_generacion_imm.moc"
