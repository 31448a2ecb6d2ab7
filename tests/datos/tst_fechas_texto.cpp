// A date typed or shown as dd/mm/yyyy read back: the reports read one per
// row, so the usual form is read by hand; every text must give the same date
// (or the same invalid one) as Qt's format parser, including the days a
// month lacks, leap years, padding, other separators and non-ASCII digits.

#include <QDate>

#include "apoyo/Pruebas.h"
#include "datos/Fechas.h"

class PruebaFechasTexto : public QObject {
  Q_OBJECT

 private slots:
  void comoElParser_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("normal") << "05/03/2025" << QDate(2025, 3, 5);
    QTest::newRow("espacios") << "  31/12/2026 " << QDate(2026, 12, 31);
    QTest::newRow("29 feb bisiesto") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("29 feb no bisiesto") << "29/02/2025" << QDate();
    QTest::newRow("31 de abril") << "31/04/2025" << QDate();
    QTest::newRow("dia 00") << "00/01/2025" << QDate();
    QTest::newRow("mes 13") << "01/13/2025" << QDate();
    QTest::newRow("anio 0000") << "01/01/0000" << QDate::fromString("01/01/0000", "dd/MM/yyyy");
    QTest::newRow("sin ceros") << "5/3/2025" << QDate::fromString("5/3/2025", "dd/MM/yyyy");
    QTest::newRow("guiones") << "05-03-2025" << QDate();
    QTest::newRow("letra") << "05/03/20a5" << QDate();
    QTest::newRow("sobra") << "05/03/20251" << QDate();
    QTest::newRow("vacio") << "" << QDate();
    QTest::newRow("digitos arabes") << QString::fromUtf8("٠٥/٠٣/٢٠٢٥")
                                    << QDate::fromString(QString::fromUtf8("٠٥/٠٣/٢٠٢٥"), "dd/MM/yyyy");
  }
  void comoElParser() {
    QFETCH(QString, texto);
    QFETCH(QDate, esperada);
    const QDate leida = LeerFechaTexto(texto);
    QCOMPARE(leida, esperada);
    QCOMPARE(leida, QDate::fromString(texto.trimmed(), "dd/MM/yyyy"));
  }
};

REGISTRAR_PRUEBA(PruebaFechasTexto);
#include "tst_fechas_texto.moc"
