// One balance and one cost for the same rows, whoever reads them: a ledger
// row with a Null quantity counts with its other columns in every balance
// reader (supply, lot, kits, the alert counts, the negative-lot test, the lot
// flags, the colour box, the last report's balance and the document guard),
// and a cost written with a comma is the same number in every cost reader
// (the supply and lot costs, the lots' average, the sale price, the lot
// search and the lot order).

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralAlertas.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

constexpr int kSuministro = 7;
constexpr int kLote = 3;
constexpr int kKit = 2;

// A ledger row's four quantities; a null QVariant is a Null column.
using Cantidades = QVariantList;

void Suministro(const QString& costo = QStringLiteral("0")) {
  InsertarFila("TblSeleccion", {{"SelId", kSuministro},
                                {"SelTip", 1},
                                {"SelCod", "C7"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelCos", costo},
                                {"SelPor", 10},
                                {"SelSal", 0},
                                {"SelAct", 1}});
}

void Lote(int lotId, const QString& costo, const QString& vencimiento = QStringLiteral("2026-12-31")) {
  InsertarFila("TblLotes", {{"LotId", lotId},
                            {"LotNro", QStringLiteral("L%1").arg(lotId)},
                            {"LotVto", vencimiento},
                            {"LotCos", costo},
                            {"LotAct", 1},
                            {"LotGen", 0},
                            {"LotNac", 0}});
}

void Movimiento(int lotId, const Cantidades& c) {
  const long long id = ValorSql("SELECT IFNULL(MAX(MovId), 0) + 1 FROM TblMovimiento").toLongLong();
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"SelId", kSuministro},
                                 {"LotId", lotId},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"MovFch", "2025-03-10"},
                                 {"MovEnt", c[0]},
                                 {"MovPos", c[1]},
                                 {"MovSal", c[2]},
                                 {"MovNeg", c[3]}});
}

void MovimientoBot(const Cantidades& c) {
  const long long id = ValorSql("SELECT IFNULL(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toLongLong();
  InsertarFila("TblMovimientoBot", {{"MvbId", id},
                                    {"BqsId", kKit},
                                    {"SelId", kSuministro},
                                    {"FinId", 1},
                                    {"MvbFch", "2025-03-10"},
                                    {"MvbBot", c[0]},
                                    {"MvbPos", c[1]},
                                    {"MvbSal", c[2]},
                                    {"MvbNeg", c[3]}});
}

// Whether the document guard lets `cantidad` of the lot go.
bool GuardaDeja(int cantidad) {
  ModeloGrilla filas;
  filas.FijarColumnas(3);
  filas.FijarFilas(2);
  filas.FijarFilasFijas(1);
  filas.FijarTexto(1, 0, QString::number(kSuministro));
  filas.FijarTexto(1, 1, QString::number(kLote));
  filas.FijarTexto(1, 2, QString::number(cantidad));
  return FilaSinSaldoLote(filas, 0, 1, 2, false) < 0;
}

}  // namespace

class PruebaLecturasComunes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    GestionActual = 2025;
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  void saldoConCantidadNula_data() {
    QTest::addColumn<QList<Cantidades>>("filas");  // received, positive, issued, negative
    QTest::addColumn<int>("saldo");
    const QVariant n;
    // The case that counted as below the minimum: the receipt's Null
    // positive adjustment no longer drops the whole receipt.
    QTest::newRow("recibo con ajuste nulo y salida") << QList<Cantidades>{{10, n, 0, 0}, {0, 0, 10, 0}} << 0;
    QTest::newRow("columna nula en todas las filas") << QList<Cantidades>{{10, n, 0, n}, {0, n, 4, n}} << 6;
    QTest::newRow("salida con entrada nula") << QList<Cantidades>{{5, 0, 0, 0}, {n, 0, 8, 0}} << -3;
    QTest::newRow("una fila toda nula") << QList<Cantidades>{{n, n, n, n}, {2, 0, 0, 0}} << 2;
    QTest::newRow("solo filas nulas") << QList<Cantidades>{{n, n, n, n}} << 0;
    QTest::newRow("sin nulos") << QList<Cantidades>{{9, 1, 3, 2}} << 5;
  }
  void saldoConCantidadNula() {
    QFETCH(QList<Cantidades>, filas);
    QFETCH(int, saldo);
    Suministro();
    Lote(kLote, "1.00");
    for (const Cantidades& c : filas) {
      Movimiento(kLote, c);
      MovimientoBot(c);
    }

    QCOMPARE(ObtenerSaldoSuministro(kSuministro, false), saldo);
    QCOMPARE(ObtenerSaldoLote(kSuministro, kLote, false), saldo);
    QCOMPARE(ObtenerSaldoBotiquines(kSuministro, false), saldo);
    QCOMPARE(ExisteSaldoBotiquinSuministro(kKit, kSuministro, false), saldo != 0);
    // The status menu's counts (the minimum is 0).
    QCOMPARE(ContarSuministrosPorSaldo("Cer"), saldo == 0 ? 1 : 0);
    QCOMPARE(ContarSuministrosPorSaldo("Min"), saldo < 0 ? 1 : 0);
    ActualizarEstadoLotesSuministro(kSuministro);
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = ?", {kLote}).toInt(), saldo == 0 ? 0 : 1);
    // The balance box of the documents and the balance after the last
    // monthly report (there is none: every row of the working year).
    QLineEdit caja;
    MostrarSaldoSuministro(&caja, kSuministro, 1, 0, false);
    QCOMPARE(TextosIndicador[0], QString::number(saldo));
    QCOMPARE(ObtenerSaldoInformeAnterior(kSuministro, 1, 0), saldo);
    // The guard of a document line: the whole balance may go, not one more.
    if (saldo > 0) QVERIFY(GuardaDeja(saldo));
    QVERIFY(!GuardaDeja(std::max(saldo, 0) + 1));
    // The monthly report's refusal test opens and closes its own connection.
    QCOMPARE(ExisteSaldoNegativoLote(), saldo < 0);
  }

  // A stored cost read by every reader; "," is the decimal point as ".".
  void costoConComa_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("costo");   // as the readers give it
    QTest::addColumn<QString>("precio");  // with SelPor 10
    QTest::newRow("coma") << "10,50"
                          << "10.50"
                          << "11.55";
    QTest::newRow("punto") << "10.5"
                           << "10.50"
                           << "11.55";
    QTest::newRow("coma y blancos") << " 10,5 "
                                    << "10.50"
                                    << "11.55";
    QTest::newRow("coma sin entero") << ",75"
                                     << "0.75"
                                     << "0.83";
    QTest::newRow("negativo con coma") << "-2,5"
                                       << "-2.50"
                                       << "-2.75";
    QTest::newRow("texto") << "abc"
                           << "0.00"
                           << "0.00";
    QTest::newRow("vacío") << ""
                           << "0.00"
                           << "0.00";
  }
  void costoConComa() {
    QFETCH(QString, guardado);
    QFETCH(QString, costo);
    QFETCH(QString, precio);
    Suministro(guardado);
    Lote(kLote, guardado);
    Movimiento(kLote, {5, 0, 0, 0});

    QCOMPARE(FormatearNumero(LeerCosto(guardado), 2), costo);
    QCOMPARE(ObtenerCostoSeleccion(kSuministro, false), costo);
    QCOMPARE(ObtenerCostoLote(kLote, false), costo);
    QCOMPARE(ObtenerCostoPromedioLotes(kSuministro, false), costo);
    QCOMPARE(CalcularPrecioConPorcentaje(kSuministro, guardado, false), precio);
    // A line with the cost as the program writes it finds the same lot.
    QCOMPARE(BuscarLote(kSuministro, "L3", "NO", "NO", "31/12/2026", costo), kLote);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblLotes WHERE LotId > 0").toInt(), 1);
  }

  // The same cost in two forms counts once in the average; in the lot order
  // "10,50" is dearer than "9.90", as the numbers are.
  void costosEnDosFormas() {
    Suministro();
    Lote(1, "10,50");
    Lote(2, "10.5");
    Lote(3, "9.90");
    Lote(4, "9,9");
    for (int lote = 1; lote <= 4; ++lote) Movimiento(lote, {1, 0, 0, 0});
    QCOMPARE(ObtenerCostoPromedioLotes(kSuministro, false), QString("10.20"));
    QComboBox lotes;
    QComboBox vencimientos;
    CargarLotesCombo(kSuministro, lotes, vencimientos, false);
    QList<int> orden;
    for (int i = 0; i < lotes.count(); ++i) orden << lotes.itemData(i).toInt();
    QCOMPARE(orden, (QList<int>{1, 2, 3, 4}));
  }
};

REGISTRAR_PRUEBA(PruebaLecturasComunes);
#include "tst_lecturas_comunes.moc"
