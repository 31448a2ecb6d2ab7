// The kit chooser as the windows that move stock at a kit show it: the
// caller sets BotiquinSeleccionado to 0, the chooser lists the facility's
// selected kits by key, and "&Aceptar" hands back only a kit whose ledger
// has something to move (its sum above 0); a refusal or "&Cancelar" leaves
// the caller's 0.

#include <QComboBox>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "seleccion/FrmOtrSelBqs.h"
#include "ApoyoSeleccionPre.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kSinSaldo = QStringLiteral("El botiquín seleccionado no tiene saldos para realizar movimientos.");

}  // namespace

class PruebaFrmOtrSelBqs : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<FrmOtrSelBqs> dialogo_;

  FrmOtrSelBqs* Abrir() {
    BotiquinSeleccionado = 0;
    dialogo_ = std::make_unique<FrmOtrSelBqs>();
    apoyo::MostrarActiva(dialogo_.get());
    return dialogo_.get();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    // ALTO (1) selected, BAJO (2) removed, CENTRO (3) selected here too.
    apoyo_pre::Catalogos();
    apoyo_pre::Sql("UPDATE TblBotiquines SET BqsAct = 1 WHERE BqsId = 3");
  }
  void cleanup() {
    dialogo_.reset();
    BotiquinSeleccionado = 0;
    NombreBotiquin.clear();
    entorno_.Terminar();
  }

  // The selected kits by key, none chosen; a removed kit is not offered
  // even with a balance, nor the kit of key 0.
  void lista() {
    QVERIFY(AbrirBaseLocal());
    apoyo_pre::MovimientoBotiquin(2, 10);
    CerrarConexion();
    FrmOtrSelBqs* d = Abrir();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(d->windowTitle(), QString("Selección de Botiquín"));
    QCOMPARE(d->CboBqs->count(), 2);
    QCOMPARE(d->CboBqs->itemText(0), QString("BOTIQUÍN ALTO"));
    QCOMPARE(d->CboBqs->itemData(1).toInt(), 3);
    QCOMPARE(d->CboBqs->currentIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->CboBqs));
    QVERIFY(!ConexionActiva.isOpen());
    const auto cortados = apoyo::TextosCortados(d);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmOtrSelBqs"), cortados)));
  }

  // Without any selected kit: the warning, then an empty list.
  void sinBotiquines() {
    apoyo_pre::Sql("UPDATE TblBotiquines SET BqsAct = 0");
    respuestas::Aceptar();
    FrmOtrSelBqs* d = Abrir();
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"No hay botiquines seleccionados."});
    QCOMPARE(d->CboBqs->count(), 0);
    respuestas::Aceptar();
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Seleccionar el botiquín."));
    QCOMPARE(BotiquinSeleccionado, 0);
  }

  // "&Aceptar" without a kit: the warning, the list yellow with the focus.
  void sinEleccion() {
    FrmOtrSelBqs* d = Abrir();
    respuestas::Aceptar();
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccionar el botiquín."});
    QCOMPARE(ColorFondo(d->CboBqs), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->CboBqs));
    QVERIFY(d->isVisible());
    QCOMPARE(BotiquinSeleccionado, 0);
  }

  // The kit's ledger decides: above 0 it is handed back and the chooser
  // closes; 0, no rows or a debt are refused with the chooser left open
  // on the same kit, and "&Cancelar" then leaves the caller's 0.
  void elegir_data() {
    QTest::addColumn<QList<int>>("movimientos");
    QTest::addColumn<bool>("acepta");
    QTest::newRow("con saldo") << QList<int>{5, -2} << true;
    QTest::newRow("sin movimientos") << QList<int>{} << false;
    QTest::newRow("en cero") << QList<int>{4, -4} << false;
    QTest::newRow("en contra") << QList<int>{-3} << false;
  }
  void elegir() {
    QFETCH(QList<int>, movimientos);
    QFETCH(bool, acepta);
    QVERIFY(AbrirBaseLocal());
    for (int m : movimientos) apoyo_pre::MovimientoBotiquin(3, m);
    // Another kit's stock does not count.
    apoyo_pre::MovimientoBotiquin(1, 7);
    CerrarConexion();
    FrmOtrSelBqs* d = Abrir();
    apoyo::Elegir(d->CboBqs, QStringLiteral("BOTIQUÍN CENTRO"));
    if (!acepta) respuestas::Aceptar();
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    if (acepta) {
      QVERIFY(respuestas::Mostrados().isEmpty());
      QCOMPARE(BotiquinSeleccionado, 3);
      QCOMPARE(NombreBotiquin, QString("BOTIQUÍN CENTRO"));
      QVERIFY(!d->isVisible());
      QCOMPARE(d->result(), int(QDialog::Accepted));
      return;
    }
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{kSinSaldo});
    QCOMPARE(BotiquinSeleccionado, 0);
    QVERIFY(d->isVisible());
    QCOMPARE(d->CboBqs->currentText(), QString("BOTIQUÍN CENTRO"));
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(BotiquinSeleccionado, 0);
    QVERIFY(NombreBotiquin.isEmpty());
  }

  // Enter in the list moves to "&Aceptar"; Escape closes as "&Cancelar".
  void teclado() {
    FrmOtrSelBqs* d = Abrir();
    QTest::keyClick(d->CboBqs, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->CmdAceptar));
    QCOMPARE(ColorFondo(d->CmdAceptar), colores::Amarillo);
    respuestas::Aceptar();
    QTest::keyClick(d->CmdAceptar, Qt::Key_Return);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccionar el botiquín."});
    QVERIFY(d->isVisible());
    d->CboBqs->setFocus();
    QTest::keyClick(d->CboBqs, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(BotiquinSeleccionado, 0);
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrSelBqs);
#include "tst_frm_otr_sel_bqs.moc"
