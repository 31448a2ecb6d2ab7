// A working window of fixed size inside the maximised main window, as a
// person sees it on a small screen: the child's frame holds the whole
// window (its button row too), the frame lies wholly inside the work area
// from its top left corner, and the work area scrolls to reach the rest;
// a child left partly outside comes back inside when the frame is
// maximised again. The saved-report viewer, a window of its own size, lies
// inside the work area the same way.

#include <QPushButton>
#include <QScrollBar>

#include "informes/FrmDudRep.h"
#include "shell/ApoyoMdi.h"

using namespace apoyo_mdi;

namespace {

// A window of the fixed size of the facility window, its buttons at the
// bottom right.
class VentanaFija : public QWidget {
 public:
  VentanaFija() {
    setFixedSize(1020, 659);
    boton = new QPushButton(QStringLiteral("&Cancelar"), this);
    boton->setGeometry(900, 620, 110, 30);
  }
  QPushButton* boton;
};

void Esperar() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

class PruebaMdiHijas : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

  static QMdiSubWindow* AbrirFija(FrmMdi* mdi) {
    RegistrarVentana(QStringLiteral("AdmRegAdm"), [] { return new VentanaFija; });
    mdi->EjecutarEntrada(QStringLiteral("MnuAdmRegAdm"));
    Esperar();
    return mdi->Area->currentSubWindow();
  }

  // The whole window shows inside its frame, and the frame inside the area
  // (or from its corner, with scroll bars that reach its far edges).
  static void VerificarDentro(FrmMdi* mdi, QMdiSubWindow* hija) {
    QWidget* ventana = hija->widget();
    QVERIFY(hija->contentsRect().contains(ventana->geometry()));
    const QSize area = mdi->Area->viewport()->size();
    QVERIFY2(hija->x() >= 0 && hija->y() >= 0, qPrintable(QStringLiteral("%1,%2").arg(hija->x()).arg(hija->y())));
    if (hija->width() <= area.width()) {
      QVERIFY(hija->geometry().right() < area.width());
    } else {
      QCOMPARE(hija->x(), 0);
      QVERIFY(mdi->Area->horizontalScrollBar()->maximum() >= hija->width() - area.width());
    }
    if (hija->height() <= area.height()) {
      QVERIFY(hija->geometry().bottom() < area.height());
    } else {
      QCOMPARE(hija->y(), 0);
      QVERIFY(mdi->Area->verticalScrollBar()->maximum() >= hija->height() - area.height());
    }
  }

 private slots:
  void init() { entorno_.Iniciar(1); }
  void cleanup() { entorno_.Terminar(); }

  void ventanaFijaEnteraEnLaPrincipalMaximizada() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    Esperar();
    QCOMPARE(mdi->WindowState(), 2);
    QMdiSubWindow* hija = AbrirFija(mdi);
    QVERIFY(hija);
    QVERIFY(!hija->isMaximized());
    QCOMPARE(hija->widget()->size(), QSize(1020, 659));
    VerificarDentro(mdi, hija);

    // Dragged partly out of the area, it comes back inside with the next
    // resize rule.
    hija->move(400, 300);
    mdi->showNormal();
    Esperar();
    mdi->showMaximized();
    Esperar();
    VerificarDentro(mdi, hija);
  }

  // The viewer opened from its menu entry after another window: its frame
  // inside the work area, and back inside after a drag partly out.
  void visorDentroDelArea() {
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    Esperar();
    AbrirFija(mdi);
    RegistrarVentana(QStringLiteral("DudRepImm"), &FrmDudRep::Abrir);
    mdi->EjecutarEntrada(QStringLiteral("MnuDudRepImm"));
    Esperar();
    QMdiSubWindow* hija = mdi->Area->currentSubWindow();
    QVERIFY(hija);
    QCOMPARE(hija->widget(), static_cast<QWidget*>(FrmDudRep::Abierta()));
    QVERIFY(!hija->isMaximized());
    VerificarDentro(mdi, hija);
    hija->move(300, 200);
    mdi->showNormal();
    Esperar();
    mdi->showMaximized();
    Esperar();
    VerificarDentro(mdi, hija);
  }
};

REGISTRAR_PRUEBA(PruebaMdiHijas);
#include "tst_mdi_hijas.moc"
