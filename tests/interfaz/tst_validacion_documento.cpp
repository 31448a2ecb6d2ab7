// The document guards as a window runs them before a save: a lot that no
// longer holds what the rows ask is told, and its quantity cell marked and
// made current; a date before the last recorded movement is told, and the
// picker painted and focused. What passes shows nothing and marks nothing.

#include <QApplication>
#include <QDateEdit>
#include <QWidget>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ValidacionDocumento.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kSinSaldo =
    "¡Alguno de los lotes ya no tiene saldo suficiente!\r\rNo podrá guardar estos movimientos, posiblemente esta "
    "utilizando múltiples sistemas abiertos que podrían generar saldos negativos.\rPor favor cancele la ventana y "
    "vuelva a intentarlo.";

// A ledger row of supply 1, lot 10, source 1: entered when positive.
void Asiento(long long id, int cantidad, const QString& fecha) {
  EjecutarSql(
      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, LotId, MovEnt, MovSal, MovFch) "
      "VALUES (?, ?, 1, 1, 10, ?, ?, ?)",
      {id, cantidad >= 0 ? 10 : 30, qMax(cantidad, 0), qMax(-cantidad, 0), fecha});
}

}  // namespace

class PruebaValidacionDocumento : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    // Lot 10 holds 5; the last movement recorded is of 10/03/2025.
    Asiento(1, 8, "2025-03-20");
    Asiento(2, -3, "2025-03-10");
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Two rows of the lot asking 3 each: the second is the one refused.
  void saldoLotes_data() {
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<int>("filaRechazada");  // 0 = accepted
    QTest::newRow("suma igual al saldo") << "2" << 0;
    QTest::newRow("suma sobre el saldo") << "3" << 2;
  }
  void saldoLotes() {
    QFETCH(QString, segunda);
    QFETCH(int, filaRechazada);
    Grilla grilla;
    grilla.SetCols(5);
    grilla.SetRows(3);
    grilla.SetFixedRows(1);
    for (int fila = 1; fila <= 2; ++fila) {
      grilla.SetTextMatrix(fila, 1, "1");
      grilla.SetTextMatrix(fila, 2, "10");
    }
    grilla.SetTextMatrix(1, 4, "3");
    grilla.SetTextMatrix(2, 4, segunda);
    grilla.SetRow(1);
    grilla.SetCol(1);
    if (filaRechazada) respuestas::Aceptar();
    QCOMPARE(ValidarSaldoLotes(grilla, 1, 2, 4, false), filaRechazada > 0);
    if (filaRechazada) {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados()[0].texto, kSinSaldo);
      QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
      QCOMPARE(grilla.Row(), filaRechazada);
      QCOMPARE(grilla.Col(), 4);
      QCOMPARE(grilla.ColorFondoCelda(filaRechazada, 4), colores::Amarillo);
    } else {
      QVERIFY(respuestas::Mostrados().isEmpty());
      QCOMPARE(grilla.Row(), 1);
      QCOMPARE(grilla.Col(), 1);
      QCOMPARE(grilla.ColorFondoCelda(2, 4), ColorVb(0));
    }
    // The caller's connection stays open.
    QVERIFY(ConexionActiva.isOpen());
  }

  // The last movement is the most recently recorded row (10/03/2025), not
  // the one with the latest date.
  void fechaUltimoMovimiento_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<bool>("rechazada");
    QTest::newRow("igual") << QDate(2025, 3, 10) << false;
    QTest::newRow("un día antes") << QDate(2025, 3, 9) << true;
  }
  void fechaUltimoMovimiento() {
    QFETCH(QDate, fecha);
    QFETCH(bool, rechazada);
    CerrarConexion();
    QWidget ventana;
    auto* selector = new QDateEdit(&ventana);
    auto* otro = new QDateEdit(&ventana);
    selector->setDate(fecha);
    ventana.show();
    otro->setFocus();
    QApplication::setActiveWindow(&ventana);

    if (rechazada) respuestas::Aceptar();
    QCOMPARE(ValidarFechaUltimoMovimiento(selector), rechazada);
    QCOMPARE(ServidorActual, QString("Ninguna"));
    if (rechazada) {
      QCOMPARE(respuestas::Mostrados()[0].texto, QString("La fecha no puede ser menor a (10/03/2025)."));
      QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
      QCOMPARE(ColorFondo(selector), colores::Amarillo);
      QTRY_VERIFY(selector->hasFocus());
    } else {
      QVERIFY(respuestas::Mostrados().isEmpty());
      QCOMPARE(ColorFondo(selector), ColorVb(-1));
      QVERIFY(!selector->hasFocus());
    }
    QCOMPARE(selector->date(), fecha);
  }
};

REGISTRAR_PRUEBA(PruebaValidacionDocumento);
#include "tst_validacion_documento.moc"
