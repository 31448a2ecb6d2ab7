// What the start-up routine gives every window, the program's and the
// tests' alike: the font the windows' widths were drawn for, actually
// installed and 11 pixels tall; Qt's own texts and dates in Spanish
// whatever the machine's locale (the regional check still reads the
// machine's); the program's own icon.

#include <QFontInfo>
#include <QIcon>
#include <QLocale>

#include "apoyo/Pruebas.h"
#include "plataforma/Apariencia.h"
#include "plataforma/ConfiguracionRegional.h"

class PruebaApariencia : public QObject {
  Q_OBJECT

 private slots:
  void letraInstaladaDeOncePixeles() {
    const QFont letra = QApplication::font();
    const QFontInfo info(letra);
    QCOMPARE(info.family(), plataforma::kFamiliaLetra);
    QCOMPARE(info.pixelSize(), plataforma::kPixelesLetra);
    // The titles scale the points of the font.
    QVERIFY(letra.pointSizeF() > 0);
  }

  void textosDeQtEnEspanol_data() {
    QTest::addColumn<QString>("contexto");
    QTest::addColumn<QString>("ingles");
    QTest::addColumn<QString>("aclaracion");
    QTest::newRow("carpeta") << "QAbstractFileIconProvider"
                             << "Folder"
                             << "All other platforms";
    QTest::newRow("tipo") << "QAbstractFileIconProvider"
                          << "%1 File"
                          << "";
    QTest::newRow("abrir") << "QFileDialog"
                           << "&Open"
                           << "";
    QTest::newRow("imprimir") << "QPrintPreviewDialog"
                              << "Print"
                              << "";
    QTest::newRow("cancelar") << "QPlatformTheme"
                              << "Cancel"
                              << "";
  }
  void textosDeQtEnEspanol() {
    QFETCH(QString, contexto);
    QFETCH(QString, ingles);
    QFETCH(QString, aclaracion);
    QVERIFY(plataforma::TraduccionesQtCargadas());
    const QByteArray c = contexto.toLatin1(), t = ingles.toLatin1(), a = aclaracion.toLatin1();
    const QString traducido =
        QCoreApplication::translate(c.constData(), t.constData(), a.isEmpty() ? nullptr : a.constData());
    QVERIFY2(traducido != ingles, qPrintable(traducido));
  }

  void fechasDeQtEnEspanol() {
    QCOMPARE(QLocale().language(), QLocale::Spanish);
    QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat).toLower().left(3), QStringLiteral("dic"));
    // The regional check reads the machine's own settings, not Qt's default.
    QCOMPARE(plataforma::FormatoEquipo().idioma, QLocale::system().name());
  }

  void iconoPropio() {
    const QIcon icono = QApplication::windowIcon();
    QVERIFY(!icono.isNull());
    QCOMPARE(icono.pixmap(32).toImage(), QIcon(plataforma::kRutaIcono).pixmap(32).toImage());
  }
};

REGISTRAR_PRUEBA(PruebaApariencia);
#include "tst_apariencia.moc"
