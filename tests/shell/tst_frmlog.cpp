// The login window as the user sees it: its controls, captions and the
// two-step cancel.

#include <QLineEdit>
#include <QPushButton>

#include "apoyo/Pruebas.h"
#include "shell/FrmLog.h"

class PruebaFrmLog : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Every test gets a fresh environment from init, and cleanup ends it even when a check has
  // failed part way.
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void controlesYTextos() {
    FrmLog ventana;
    ventana.show();
    QCOMPARE(ventana.windowTitle(), QString("TALVO"));
    auto* usu = ventana.findChild<QLineEdit*>("TxtUsu");
    auto* con = ventana.findChild<QLineEdit*>("TxtCon");
    auto* ace = ventana.findChild<QPushButton*>("CmdAceptar");
    auto* can = ventana.findChild<QPushButton*>("CmdCancelar");
    QVERIFY(usu && con && ace && can);
    QCOMPARE(ace->text(), QString("&Aceptar"));
    QCOMPARE(ace->toolTip(), QString("Ingresar al sistema."));
    QCOMPARE(can->text(), QString("&Cancelar"));
    QCOMPARE(can->toolTip(), QString("Cancelar ventana."));
    QCOMPARE(con->echoMode(), QLineEdit::Password);

    // At most 10 characters in either box.
    usu->setFocus();
    // Twelve characters go in and "ABCDEFGHIJ" comes out, so the box stops taking input after ten;
    // the password box below is checked the same way.
    QTest::keyClicks(usu, "ABCDEFGHIJKL");
    QCOMPARE(usu->text(), QString("ABCDEFGHIJ"));
    QTest::keyClicks(con, "123456789012");
    QCOMPARE(con->text(), QString("1234567890"));
    // The program version must have exactly three parts, such as "1.0.0", which has two dots.
    QVERIFY(ventana.VersionPrograma().count('.') == 2);
  }

  void cancelarEnDosPasos() {
    // The window is built on the heap and watched through a QPointer because the second Cancel
    // makes it delete itself.
    auto* ventana = new FrmLog;
    QPointer<FrmLog> vigilada(ventana);
    ventana->show();
    QTest::keyClicks(ventana->TxtUsu, "PEPE");
    QTest::keyClicks(ventana->TxtCon, "CLAVE");
    QTest::mouseClick(ventana->CmdCancelar, Qt::LeftButton);
    // The first Cancel keeps the window open and only empties both boxes.
    QVERIFY(ventana->isVisible());
    QVERIFY(ventana->TxtUsu->text().isEmpty());
    QVERIFY(ventana->TxtCon->text().isEmpty());
    QTest::mouseClick(ventana->CmdCancelar, Qt::LeftButton);
    // QTRY_VERIFY keeps polling, because the deletion happens later through the event loop and not
    // inside the click.
    QTRY_VERIFY(vigilada.isNull());
  }

  void escapeLimpiaLoEscrito() {
    FrmLog ventana;
    // The window lives on the stack, so delete-on-close is turned off; Qt must not delete it if
    // Escape were to close it.
    ventana.setAttribute(Qt::WA_DeleteOnClose, false);
    ventana.show();
    QTest::keyClicks(ventana.TxtCon, "ABC");
    QTest::keyClick(ventana.TxtCon, Qt::Key_Escape);
    QVERIFY(ventana.TxtCon->text().isEmpty());
    QVERIFY(ventana.isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmLog);
#include "tst_frmlog.moc"
