// The help window: the page of the window key in use, a line saying that
// there is no help for a key without one, showing it again without reloading, the reload, the
// zoom steps and Esc on its key strip.

#include <QTextBrowser>
#include <QToolButton>
#include <QLabel>

#include "apoyo/Pruebas.h"
#include "shell/ApoyoMdi.h"

using namespace apoyo_mdi;

namespace {
const QString kPaginaMdi = QStringLiteral("qrc:/recursos/Ayuda/Mdi.htm");
const QString kSinAyuda = QStringLiteral("No hay ayuda disponible para esta ventana.");
}

class PruebaAyuda : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void paginaDeLaClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("pagina");
    QTest::newRow("ventana principal") << "Mdi" << kPaginaMdi;
    QTest::newRow("clave sin página") << "AlmEnt"
                                      << "";
    QTest::newRow("clave vacía") << ""
                                 << "";
    QTest::newRow("clave que no es nombre") << "../Ayuda/Mdi"
                                            << "";
  }
  void paginaDeLaClave() {
    QFETCH(QString, clave);
    QFETCH(QString, pagina);
    OpcionActual = clave;
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar();
    QCOMPARE(ayuda->windowTitle(), QStringLiteral("Ayuda > Módulo de Ayuda TALVO"));
    QCOMPARE(ayuda->Pagina().toString(), pagina);
    QCOMPARE(ayuda->LblNro->text(), QStringLiteral("0"));
    QCOMPARE(ayuda->Web->toPlainText().contains("Ventana principal del Sistema TALVO"), !pagina.isEmpty());
    if (pagina.isEmpty()) QCOMPARE(ayuda->Web->toPlainText().trimmed(), kSinAyuda);
    QCOMPARE(ayuda->focusWidget(), ayuda->PicSho);
  }

  // Shown again while open: same window, same page; the reload then shows
  // the page of the key current at that moment.
  void mostrarDeNuevoYRecargar() {
    OpcionActual = "Mdi";
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar();
    ayuda->ImgMas->click();
    OpcionActual = "AlmEnt";
    QCOMPARE(FrmAyuMod::Mostrar(), ayuda);
    QCOMPARE(ayuda->Pagina().toString(), kPaginaMdi);
    QCOMPARE(ayuda->PasoZoom(), 1);
    ayuda->ImgIni->click();
    QVERIFY(ayuda->Pagina().isEmpty());
    QCOMPARE(ayuda->Web->toPlainText().trimmed(), kSinAyuda);
    QCOMPARE(ayuda->PasoZoom(), 1);
    QCOMPARE(ayuda->AnchoWeb(), 7000);
    OpcionActual = "Mdi";
    ayuda->ImgIni->click();
    QCOMPARE(ayuda->Pagina().toString(), kPaginaMdi);
    QVERIFY(!ayuda->Web->toPlainText().contains(kSinAyuda));
  }

  void zoom_data() {
    QTest::addColumn<bool>("reciente");
    QTest::addColumn<int>("margen");
    QTest::newRow("Windows reciente") << true << 740;
    QTest::newRow("Windows 5.10") << false << 780;
  }
  // Six steps larger from the design size, none more; each smaller step
  // undoes one, down to the design size and no further.
  void zoom() {
    QFETCH(bool, reciente);
    QFETCH(int, margen);
    WindowsReciente = reciente;
    OpcionActual = "Mdi";
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar();
    QCOMPARE(ayuda->AnchoWeb(), 6000);
    QCOMPARE(ayuda->AltoWeb(), 4250.0);
    ayuda->ImgMen->click();
    QCOMPARE(ayuda->PasoZoom(), 0);
    QCOMPARE(ayuda->AnchoWeb(), 6000);
    for (int i = 1; i <= 6; ++i) {
      ayuda->ImgMas->click();
      QCOMPARE(ayuda->PasoZoom(), i);
      QCOMPARE(ayuda->AnchoWeb(), 6000 + 1000 * i);
      QVERIFY(qAbs(ayuda->AltoWeb() - 4250.0 * (6000 + 1000 * i) / 6000) < 0.001);
    }
    QCOMPARE(ayuda->LblNro->text(), QStringLiteral("6"));
    QCOMPARE(ayuda->Web->size(), QSize(800, 567));
    QCOMPARE(ayuda->frameGeometry().size(), QSize(qRound(12100 / 15.0), qRound((ayuda->AltoWeb() + margen) / 15.0)));
    ayuda->ImgMas->click();
    QCOMPARE(ayuda->PasoZoom(), 6);
    QCOMPARE(ayuda->AnchoWeb(), 12000);
    for (int i = 5; i >= 0; --i) {
      ayuda->ImgMen->click();
      QCOMPARE(ayuda->PasoZoom(), i);
      QCOMPARE(ayuda->AnchoWeb(), 6000 + 1000 * i);
    }
    QVERIFY(qAbs(ayuda->AltoWeb() - 4250.0) < 0.001);
    ayuda->ImgMen->click();
    QCOMPARE(ayuda->PasoZoom(), 0);
    QCOMPARE(ayuda->LblNro->text(), QStringLiteral("0"));
  }

  // Through the window registry (the status menu's "Ayuda"): the same
  // shared window, on its own beside the main window, not in its work area.
  void porElRegistro() {
    FrmMdi* mdi = NuevaPrincipal();
    OpcionActual = "Mdi";
    QWidget* ventana = AbrirVentana("AyuMod");
    QVERIFY(ventana);
    QCOMPARE(ventana, static_cast<QWidget*>(FrmAyuMod::Abierta()));
    QVERIFY(ventana->isWindow() && ventana->isVisible());
    QVERIFY(mdi->Area->subWindowList().isEmpty());
    OpcionActual = "AlmEnt";
    mdi->MnuAyuAyu_Click();
    QCOMPARE(FrmAyuMod::Abierta(), ventana);
    QCOMPARE(FrmAyuMod::Abierta()->Pagina().toString(), kPaginaMdi);
  }

  // Esc on the key strip unloads the window; other keys do nothing. The
  // next showing loads afresh.
  void escCierra() {
    OpcionActual = "Mdi";
    QPointer<FrmAyuMod> ayuda = FrmAyuMod::Mostrar();
    ayuda->ImgMas->click();
    QTest::keyClick(ayuda->PicSho, Qt::Key_A);
    QTest::keyClick(ayuda->PicSho, Qt::Key_F1);
    QVERIFY(ayuda && ayuda->isVisible());
    QTest::keyClick(ayuda->PicSho, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ayuda);
    QVERIFY(!FrmAyuMod::Abierta());
    OpcionActual = "AlmEnt";
    FrmAyuMod* nueva = FrmAyuMod::Mostrar();
    QCOMPARE(nueva->PasoZoom(), 0);
    QCOMPARE(nueva->AnchoWeb(), 6000);
    QVERIFY(nueva->Pagina().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaAyuda);
#include "tst_ayuda.moc"
