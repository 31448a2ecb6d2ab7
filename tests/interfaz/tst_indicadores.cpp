// Lot indicators: the expiry colour against the document date, the
// expiring-balance risk colour and its percentage, and the negative-lot
// warning.

#include <QLineEdit>

#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Indicadores.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

QDate F(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), "dd/MM/yyyy"); }

// A box as the windows leave it before the indicator: disabled, editable,
// painted cyan.
void Preparar(QLineEdit& caja, const QString& texto) {
  // Each property is set to the opposite of what EsIndicador expects, so a passing EsIndicador
  // proves the indicator changed all three. The cyan background is what the risk test reads back
  // when the box is left untouched.
  caja.setText(texto);
  caja.setEnabled(false);
  caja.setReadOnly(false);
  caja.setCursor(Qt::IBeamCursor);
  PintarFondo(&caja, colores::Cian);
}

// Passes only when the box is enabled, read-only and showing the arrow cursor. This is the state
// that every colouring branch of the indicators is expected to leave behind.
bool EsIndicador(const QLineEdit& caja) {
  return caja.isEnabled() && caja.isReadOnly() && caja.cursor().shape() == Qt::ArrowCursor;
}

}  // namespace

class PruebaIndicadores : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // QtTest runs init and cleanup around each data row, so every row starts with a fresh
  // environment, including the shared indicator slots.
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // The thresholds are inclusive at the lower bound. With a document dated 15/03/2025, an expiry
  // on 15/03/2026 (exactly 12 months) is white and 14/03/2026 is green. In the same way,
  // 15/09/2025 is green, 15/06/2025 is light yellow and 15/03/2025 is orange. Only an expiry
  // before the document date is red.
  void vencimiento_data() {
    QTest::addColumn<QDate>("documento");
    QTest::addColumn<QString>("vencimiento");
    QTest::addColumn<ColorVb>("color");
    using namespace colores;
    const QDate d = F("15/03/2025");
    QTest::newRow("más de 12 meses") << d << "31/12/2027" << Blanco;
    QTest::newRow("12 meses justos") << d << "15/03/2026" << Blanco;
    QTest::newRow("un día antes de 12 meses") << d << "14/03/2026" << Verde;
    QTest::newRow("6 meses justos") << d << "15/09/2025" << Verde;
    QTest::newRow("un día antes de 6 meses") << d << "14/09/2025" << AmarilloClaro;
    QTest::newRow("3 meses justos") << d << "15/06/2025" << AmarilloClaro;
    QTest::newRow("un día antes de 3 meses") << d << "14/06/2025" << Naranja;
    QTest::newRow("el mismo día") << d << "15/03/2025" << Naranja;
    QTest::newRow("un día antes") << d << "14/03/2025" << Rojo;
    // 31/08 + 6 months is the 31st of February, that is 03/03: an expiry on
    // the 28th of February is still within the six months.
    QTest::newRow("fin de mes: 28/02 antes de 31/08 + 6") << F("31/08/2025") << "28/02/2026" << AmarilloClaro;
    QTest::newRow("fin de mes: 03/03 es 31/08 + 6") << F("31/08/2025") << "03/03/2026" << Verde;
    // Here 29/02/2024 plus 12 months is taken as 01/03/2025, so 28/02/2025 falls short of 12
    // months and stays green.
    QTest::newRow("bisiesto: 29/02 + 12 es 01/03") << F("29/02/2024") << "28/02/2025" << Verde;
    QTest::newRow("bisiesto: 01/03 es 29/02 + 12") << F("29/02/2024") << "01/03/2025" << Blanco;
    // An empty expiry text must still be left unchanged in the box, as the last check of the test
    // confirms.
    QTest::newRow("fecha ilegible, como vencido") << d << "" << Rojo;
  }
  void vencimiento() {
    QFETCH(QDate, documento);
    QFETCH(QString, vencimiento);
    QFETCH(ColorVb, color);
    QLineEdit caja;
    Preparar(caja, vencimiento);
    // The function both paints the box and returns the colour's number as text, so the return
    // value and the painted background are checked against the same expected colour.
    QCOMPARE(ColorearVencimientoTexto(&caja, documento), QString::number(color));
    QCOMPARE(ColorFondo(&caja), color);
    QVERIFY(EsIndicador(caja));
    QCOMPARE(caja.text(), vencimiento);
  }

  // The month count runs in steps from the reference date and includes every step on or before the
  // expiry, capped at 25. The reference date ends one step past the last counted month. Expected
  // use is the average times the month count, rounded half to even, and the percentage is the
  // share of the balance left over. For example, an expiry of 20/06 counts 4 months, so use is
  // 10×4=40, and a balance of 100 leaves 60, which is 60.00 and red.
  void riesgo_data() {
    QTest::addColumn<QString>("vencimiento");
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<QString>("promedio");  // slot 5
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<ColorVb>("color");          // Cian: the box was left as it was
    QTest::addColumn<QString>("porcentaje");     // slot 7 ("previo" when not written)
    QTest::addColumn<QDate>("referenciaFinal");  // the reference date after the count

    using namespace colores;
    const QDate r = F("15/03/2025");
    // 15/03, 15/04, 15/05 and 15/06 lie on or before 20/06: 4 months.
    QTest::newRow("4 meses, 100: rojo") << "20/06/2025" << r << "10"
                                        << "100" << Rojo << "60.00" << F("15/07/2025");
    // 50−40 leaves 10, which is 20.00 % and light yellow. In the next row, 80−40 leaves 40, which
    // is exactly 50.00 % and orange.
    QTest::newRow("4 meses, 50: 20 no supera 20") << "20/06/2025" << r << "10"
                                                  << "50" << AmarilloClaro << "20.00" << F("15/07/2025");
    // When the expected use reaches or exceeds the balance, the box turns white and slot 7 is not
    // written.
    QTest::newRow("4 meses, 40: se consume todo") << "20/06/2025" << r << "10"
                                                  << "40" << Blanco << "previo" << F("15/07/2025");
    QTest::newRow("4 meses, 30") << "20/06/2025" << r << "10"
                                 << "30" << Blanco << "previo" << F("15/07/2025");
    QTest::newRow("50 justo: naranja") << "20/06/2025" << r << "10"
                                       << "80" << Naranja << "50.00" << F("15/07/2025");
    QTest::newRow("15 días: 1 mes") << "30/03/2025" << r << "10"
                                    << "100" << Rojo << "90.00" << F("15/04/2025");
    QTest::newRow("vence el día de referencia: 1 mes") << "15/03/2025" << r << "10"
                                                       << "100" << Rojo << "90.00" << F("15/04/2025");
    // An expiry before the reference date counts no months, so use is 0 and the reference date
    // stays where it was. Any positive balance is then 100 %.
    QTest::newRow("vencido con saldo") << "14/03/2025" << r << "10"
                                       << "5" << Rojo << "100.00" << r;
    QTest::newRow("vencido sin saldo") << "14/03/2025" << r << "10"
                                       << "0" << Blanco << "previo" << r;
    // From 15/03/2025 the cap of 25 months gives a use of 25, so the rate is 75.00 % and the final
    // date is 15/04/2027. The same result holds for any later expiry.
    QTest::newRow("a 24 meses: 25") << "15/03/2027" << r << "1"
                                    << "100" << Rojo << "75.00" << F("15/04/2027");
    QTest::newRow("a 5 años: 25") << "15/03/2030" << r << "1"
                                  << "100" << Rojo << "75.00" << F("15/04/2027");
    // Expected use rounded half to even: 2.5 → 2, 7.5 → 8.
    QTest::newRow("uso 2.5 es 2") << "30/03/2025" << r << "2.5"
                                  << "3" << Naranja << "33.33" << F("15/04/2025");
    QTest::newRow("uso 7.5 es 8") << "30/03/2025" << r << "7.5"
                                  << "8" << Blanco << "previo" << F("15/04/2025");
    // 20/04 counts 15/03 and 15/04, giving 2 months. The use is 1.25×2=2.5, which rounds to 2, so
    // 8 of 10 remain, which is 80.00 %.
    QTest::newRow("uso 1.25 × 2 es 2") << "20/04/2025" << r << "1.25"
                                       << "10" << Rojo << "80.00" << F("15/05/2025");
    // A missing or non-numeric average counts as no use, so the whole balance is at risk.
    QTest::newRow("sin promedio: 100 %") << "20/06/2025" << r << ""
                                         << "7" << Rojo << "100.00" << F("15/07/2025");
    QTest::newRow("promedio no numérico") << "20/06/2025" << r << "abc"
                                          << "7" << Rojo << "100.00" << F("15/07/2025");
    // 100000×1 leaves 1 of 100001, which formats as 0.00. Slot 7 is written, but the box keeps its
    // prepared state and colour.
    QTest::newRow("0.00 %: la caja queda como estaba") << "15/03/2025" << r << "100000"
                                                       << "100001" << Cian << "0.00" << F("15/04/2025");
    QTest::newRow("saldo negativo") << "20/06/2025" << r << "10"
                                    << "-5" << Blanco << "previo" << F("15/07/2025");
    // The months roll as dates do: 31/01 + 1 month is 03/03 (2025).
    QTest::newRow("fin de mes") << "28/02/2025" << F("31/01/2025") << "10"
                                << "100" << Rojo << "90.00" << F("03/03/2025");
  }
  void riesgo() {
    QFETCH(QString, vencimiento);
    QFETCH(QDate, referencia);
    QFETCH(QString, promedio);
    QFETCH(QString, saldo);
    QFETCH(ColorVb, color);
    QFETCH(QString, porcentaje);
    QFETCH(QDate, referenciaFinal);

    // Slot 5 supplies the average. Slot 7 is preset to "previo" so that each row can tell whether
    // the function wrote a percentage.
    TextosIndicador[5] = promedio;
    TextosIndicador[7] = "previo";
    QLineEdit caja;
    Preparar(caja, saldo);
    // The date is passed by reference and is advanced by the month count. The copy keeps the row's
    // own reference date intact for comparison.
    QDate fecha = referencia;
    CalcularRiesgoVencimientoLote(&caja, vencimiento, fecha);
    QCOMPARE(ColorFondo(&caja), color);
    QCOMPARE(TextosIndicador[7], porcentaje);
    QCOMPARE(fecha, referenciaFinal);
    // The function must read slot 5 without overwriting it.
    QCOMPARE(TextosIndicador[5], promedio);
    // A box left cyan must also keep the disabled, editable state that Preparar gave it.
    if (color == colores::Cian) {
      QVERIFY(!caja.isEnabled());
      QVERIFY(!caja.isReadOnly());
    } else {
      QVERIFY(EsIndicador(caja));
    }
  }

  // Only a strictly negative balance warns. Zero, an empty box and a positive balance show
  // nothing.
  void loteNegativo_data() {
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("-0.5") << "-0.5" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("vacío") << "" << false;
    QTest::newRow("positivo") << "12" << false;
  }
  void loteNegativo() {
    QFETCH(QString, saldo);
    QFETCH(bool, avisa);
    QLineEdit caja;
    caja.setText(saldo);
    // The answer is armed only when a warning is expected, so it matches the single box that must
    // appear.
    if (avisa) respuestas::Aceptar();
    AvisarLoteNegativo(&caja);
    const auto mostrados = respuestas::Mostrados();
    // Every box shown is recorded, so this checks that exactly one appears for a negative lot and
    // none otherwise.
    QCOMPARE(mostrados.size(), avisa ? 1 : 0);
    if (avisa) {
      QCOMPARE(mostrados.at(0).texto, QString("¡Este suministro registro un lote con saldo negativo!\r\r"
                                              "Para corregir este lote ir a:\r"
                                              "Administración > Acerca del Sistema TALVO o presione (F11)."));
      QCOMPARE(mostrados.at(0).icono, plataforma::IconoCuadro::Advertencia);
    }
  }
};

REGISTRAR_PRUEBA(PruebaIndicadores);
#include "tst_indicadores.moc"
