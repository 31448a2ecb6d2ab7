// The average monthly consumption from the quarterly orders, the balance box
// coloured by it, and the balance built from the latest monthly report.

#include <QLineEdit>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralConsumos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"

namespace {

using Meses = QList<QList<int>>;  // per CPT row: the three monthly totals

// One CPT row per entry, oldest first (keys 1, 2, …). Each monthly total is
// split over the three sources so that the sum over sources is what counts.
void Consumos(int selId, const Meses& filas) {
  int cptId = 0;
  for (const auto& m : filas) {
    ++cptId;
    CamposSql campos{{"CPTId", cptId}, {"SelId", selId}};
    for (int mes = 1; mes <= 3; ++mes) {
      const int total = m[mes - 1];
      const int s = total / 2;
      const int p = total / 4;
      campos << qMakePair(QString("CPTCS%1").arg(mes), QVariant(s))
             << qMakePair(QString("CPTCP%1").arg(mes), QVariant(p))
             << qMakePair(QString("CPTCV%1").arg(mes), QVariant(total - s - p));
    }
    InsertarFila("TblCPT", campos);
  }
}

void Movimiento(int movId, int selId, int finId, int prgId, const QString& fecha, int ent, int sal) {
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"SelId", selId},
                                 {"LotId", 1},
                                 {"FinId", finId},
                                 {"PrgId", prgId},
                                 {"MovFch", fecha},
                                 {"MovEnt", ent},
                                 {"MovPos", 0},
                                 {"MovSal", sal},
                                 {"MovNeg", 0}});
}

// A monthly report line whose closing balance is `s`, `p` and `v` for the
// three sources (opening balance plus one of each other column).
void InformeMensual(int immId, int gesId, int mes, int selId, int s, int p, int v) {
  InsertarFila("TblIMMs", {{"IMMId", immId}, {"IMMNro", mes}, {"GesId", gesId}});
  CamposSql campos{{"IMMId", immId}, {"SelId", selId}};
  const QList<QPair<QString, int>> fuentes{{"S", s}, {"P", p}, {"V", v}};
  for (const auto& [f, cierre] : fuentes) {
    campos << qMakePair("IMMSM" + f, QVariant(cierre - 2)) << qMakePair("IMMRM" + f, QVariant(4))
           << qMakePair("IMMCM" + f, QVariant(3)) << qMakePair("IMMAP" + f, QVariant(2))
           << qMakePair("IMMAN" + f, QVariant(1));
  }
  InsertarFila("TblIMM", campos);
}

void InformePrograma(int impId, int gesId, int prgId, int mes, int selId, int cierre) {
  InsertarFila("TblIMPs", {{"IMPId", impId}, {"PrgId", prgId}, {"IMPNro", mes}, {"GesId", gesId}});
  InsertarFila("TblIMP", {{"IMPId", impId},
                          {"SelId", selId},
                          {"IMPSM", cierre + 1},
                          {"IMPRM", 2},
                          {"IMPCM", 4},
                          {"IMPAP", 3},
                          {"IMPAN", 2}});
}

}  // namespace

class PruebaGeneralConsumos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    TextosIndicador.fill(QString());
    GestionActual = 2025;
    NivelMaximoStock = "4.5";
    NivelMinimoStock = "1.5";
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", 2024}});
    InsertarFila("TblGestion", {{"GesId", 2}, {"GesNro", 2025}});
  }
  void cleanup() { entorno_.Terminar(); }

  // ---- Average monthly consumption ---------------------------------------------------------

  void consumoPromedio_data() {
    QTest::addColumn<Meses>("filas");
    QTest::addColumn<int>("promedio");
    QTest::newRow("sin informes") << Meses{} << 0;
    QTest::newRow("0, 10 y 20") << Meses{{0, 10, 20}} << 15;
    QTest::newRow("10, 10 y 11") << Meses{{10, 10, 11}} << 10;
    QTest::newRow("1, 1 y 2") << Meses{{1, 1, 2}} << 1;
    QTest::newRow("media hacia arriba") << Meses{{45, 46, 0}} << 46;
    QTest::newRow("dos meses en doce") << Meses{{0, 0, 30}, {0, 0, 0}, {60, 0, 0}, {0, 0, 0}} << 45;
    // Only the four latest reports count: the oldest one's 1000 is left out.
    QTest::newRow("cinco informes") << Meses{{1000, 1000, 1000}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}}
                                    << 10;
    QTest::newRow("todo cero") << Meses{{0, 0, 0}, {0, 0, 0}} << 0;
  }
  void consumoPromedio() {
    QFETCH(Meses, filas);
    QFETCH(int, promedio);
    Consumos(5, filas);
    Consumos(6, {{500, 500, 500}});
    QCOMPARE(ObtenerConsumosCpt("5"), promedio);
    QCOMPARE(ObtenerConsumosCpt("x"), 0);
    // Every supply at once gives each the same average.
    const QHash<long long, int> todos = ObtenerConsumosCptTodos();
    QCOMPARE(todos.value(5), promedio);
    QCOMPARE(todos.value(6), 500);
  }

  // ---- Balance box ----------------------------------------------------------------------------

  void cajaDeConsumo_data() {
    QTest::addColumn<Meses>("filas");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<ColorVb>("color");
    QTest::addColumn<QString>("ranura5");
    QTest::addColumn<QString>("ranura6");
    const Meses diez{{10, 10, 10}};
    // Average 10, levels 4.5 and 1.5: adequate from 15 to 45.
    QTest::newRow("sobre el maximo") << diez << "46" << colores::AmarilloClaro << "10"
                                     << "2.22";
    QTest::newRow("igual al maximo") << diez << "45" << colores::Blanco << "10"
                                     << "previo";
    QTest::newRow("igual al minimo") << diez << "15" << colores::Blanco << "10"
                                     << "previo";
    QTest::newRow("bajo el minimo") << diez << "14" << colores::Naranja << "10"
                                    << "-6.67";
    QTest::newRow("sin saldo") << diez << "0" << colores::Rojo << "10"
                               << "previo";
    QTest::newRow("saldo negativo") << diez << "-3" << colores::Rojo << "10"
                                    << "previo";
    // No consumption: slot 5 is reset, never left from the previous supply.
    QTest::newRow("sin consumo con saldo") << Meses{} << "5" << colores::Blanco << "0"
                                           << "previo";
    QTest::newRow("sin consumo sin saldo") << Meses{} << "0" << colores::Rojo << "0"
                                           << "Sin consumo, sin saldo.";
    QTest::newRow("sin consumo caja vacia") << Meses{} << "" << colores::Rojo << "0"
                                            << "Sin consumo, sin saldo.";
  }
  void cajaDeConsumo() {
    QFETCH(Meses, filas);
    QFETCH(QString, saldo);
    QFETCH(ColorVb, color);
    QFETCH(QString, ranura5);
    QFETCH(QString, ranura6);
    Consumos(5, filas);
    TextosIndicador.fill("previo");
    QLineEdit caja;
    caja.setText(saldo);
    caja.setEnabled(false);
    CerrarConexion();
    MostrarConsumoSuministro(&caja, 5, true);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(ColorFondo(&caja), color);
    QCOMPARE(TextosIndicador[5], ranura5);
    QCOMPARE(TextosIndicador[6], ranura6);
    QCOMPARE(TextosIndicador[0], QString("previo"));
    QCOMPARE(caja.text(), saldo);
    QVERIFY(caja.isEnabled());
    QVERIFY(caja.isReadOnly());
    QCOMPARE(caja.cursor().shape(), Qt::ArrowCursor);
  }

  void cajaDeConsumoSinNivelesCargados() {
    // The facility's levels not loaded yet: the usual 4.5 and 1.5 apply.
    NivelMaximoStock.clear();
    NivelMinimoStock.clear();
    Consumos(5, {{10, 10, 10}});
    QLineEdit caja;
    caja.setText("46");
    MostrarConsumoSuministro(&caja, 5, false);
    QCOMPARE(ColorFondo(&caja), colores::AmarilloClaro);
    QCOMPARE(TextosIndicador[6], QString("2.22"));
  }

  // ---- Balance from the latest report --------------------------------------------------------

  void saldoInformeAnterior_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<bool>("conInformes");
    QTest::addColumn<int>("esperado");
    // Without reports: this year's rows of the source (and programme).
    QTest::newRow("S sin informe") << 1 << 0 << false << 10 - 1 + 100;
    QTest::newRow("V sin informe") << 3 << 0 << false << 6;
    QTest::newRow("P sin informe todos los programas") << 2 << 0 << false << 20 + 30;
    QTest::newRow("P sin informe programa 7") << 2 << 7 << false << 20;
    // Latest IMM: March 2025 (S 50, P 60, V 70). S rows of March are in it;
    // from 1 April on they are added.
    QTest::newRow("S desde marzo") << 1 << 0 << true << 50 + 100;
    QTest::newRow("V desde marzo") << 3 << 0 << true << 70;
    // Source P without a programme: the IMM's P columns, and the P rows of
    // every programme after March (the one of 15 March is in the report).
    QTest::newRow("P programa 0 usa el IMM") << 2 << 0 << true << 60 + 30;
    // Programme 7's latest IMP is February 2025 (closing 40): its rows from
    // March on; programme 8's report and rows do not count.
    QTest::newRow("P programa 7") << 2 << 7 << true << 40 + 20;
  }
  void saldoInformeAnterior() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(bool, conInformes);
    QFETCH(int, esperado);
    Movimiento(1, 5, 1, 0, "2024-12-31", 500, 0);  // before the working year
    Movimiento(2, 5, 1, 0, "2025-01-05", 10, 0);
    Movimiento(3, 5, 1, 0, "2025-03-31", 0, 1);
    Movimiento(4, 5, 1, 0, "2025-04-01", 100, 0);
    Movimiento(5, 5, 3, 0, "2025-01-20", 6, 0);
    Movimiento(6, 5, 2, 7, "2025-03-15", 20, 0);
    Movimiento(7, 5, 2, 8, "2025-05-15", 30, 0);
    Movimiento(8, 6, 1, 0, "2025-06-01", 999, 0);  // another supply
    if (conInformes) {
      InformeMensual(1, 2, 1, 5, 1, 1, 1);
      InformeMensual(2, 2, 3, 5, 50, 60, 70);
      InformeMensual(3, 2, 4, 6, 900, 900, 900);  // another supply's later report
      InformePrograma(1, 2, 7, 1, 5, 5);
      InformePrograma(2, 2, 7, 2, 5, 40);
      InformePrograma(3, 2, 8, 5, 5, 800);
    }
    QCOMPARE(ObtenerSaldoInformeAnterior(5, fuente, programa), esperado);
  }

  void informeDeFebreroBisiesto() {
    // The report of February 2024 covers the 29th: a movement of that day is
    // not added again, one of 1 March is.
    GestionActual = 2024;
    InformeMensual(1, 1, 2, 5, 10, 0, 0);
    Movimiento(1, 5, 1, 0, "2024-02-29", 7, 0);
    Movimiento(2, 5, 1, 0, "2024-03-01", 3, 0);
    QCOMPARE(ObtenerSaldoInformeAnterior(5, 1, 0), 13);
  }

  void informeDeDiciembreDelAnioAnterior() {
    // The latest report is last year's December: rows from 1 January on.
    InformeMensual(1, 1, 12, 5, 10, 0, 0);
    Movimiento(1, 5, 1, 0, "2024-12-31", 50, 0);
    Movimiento(2, 5, 1, 0, "2025-01-01", 5, 0);
    QCOMPARE(ObtenerSaldoInformeAnterior(5, 1, 0), 15);
  }

  void fuenteDesconocida() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ObtenerSaldoInformeAnterior(5, 4, 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ObtenerSaldoInformeAnterior(5, 0, 0));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralConsumos);
#include "tst_general_consumos.moc"
