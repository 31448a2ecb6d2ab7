// The progress window: static and animated showings, the timer's pace, the
// bar and the percentage, and the close tick (always reached).

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <thread>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/AvisoAvance.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Cuadros.h"

namespace {

void Preparar(const QString& titulo, int maximo, int cierre, int valor = 0) {
  ProgresoTitulo = titulo;
  ProgresoMaximo = maximo;
  ProgresoCierre = cierre;
  ProgresoValor = valor;
  ProgresoDetalle = QString(valor, QLatin1Char('|'));
}

// Runs an animated showing to its end; false when it had to be cut short
// because it did not close itself within a few seconds.
bool MostrarAnimada(FrmOtrPrg& ventana) {
  bool colgada = false;
  QTimer vigia;
  vigia.setSingleShot(true);
  QObject::connect(&vigia, &QTimer::timeout, &ventana, [&] {
    colgada = true;
    ventana.Cerrar();
  });
  vigia.start(5000);
  ventana.exec();
  return !colgada;
}

}  // namespace

class PruebaProgreso : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void intervalo_data() {
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("intervalo");
    QTest::newRow("negativo") << -7 << 5;
    QTest::newRow("cero") << 0 << 5;
    QTest::newRow("50") << 50 << 5;
    QTest::newRow("51") << 51 << 10;
    QTest::newRow("150") << 150 << 15;
    QTest::newRow("151") << 151 << 20;
    QTest::newRow("900") << 900 << 90;
    QTest::newRow("1000") << 1000 << 100;
    QTest::newRow("1001") << 1001 << 110;
    QTest::newRow("1600") << 1600 << 160;
    QTest::newRow("1601") << 1601 << 200;
    QTest::newRow("filas") << 25000 << 200;
  }
  void intervalo() {
    QFETCH(int, maximo);
    QFETCH(int, intervalo);
    QCOMPARE(FrmOtrPrg::IntervaloProgreso(maximo), intervalo);
    // An animated showing takes that pace.
    FrmOtrPrg ventana;
    Preparar(QStringLiteral("Generando..."), maximo, 1000);
    ventana.show();
    QCOMPARE(ventana.TmrPrg->interval(), intervalo);
    ventana.Cerrar();
  }

  // Static: one more "|" and one more percent, the designed 30 ms, and the
  // window stays until the caller closes it; the single step has no bound.
  void estatica_data() {
    QTest::addColumn<int>("valor");
    QTest::newRow("desde 0") << 0;
    QTest::newRow("sigue la tarea") << 41;
    QTest::newRow("pasa de 100") << 100;
  }
  void estatica() {
    QFETCH(int, valor);
    FrmOtrPrg ventana;
    Preparar(QStringLiteral("Exportando..."), 1, 10, valor);
    ventana.show();
    QVERIFY(ventana.isVisible());
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Exportando..."));
    QCOMPARE(ProgresoValor, valor + 1);
    QCOMPARE(ventana.LblNro->text(), QString::number(valor + 1));
    QCOMPARE(ProgresoDetalle, QString(valor + 1, QLatin1Char('|')));
    QCOMPARE(ventana.LblPrg->text(), ProgresoDetalle);
    QCOMPARE(ventana.TmrPrg->interval(), 30);
    ventana.Cerrar();
    QVERIFY(!ventana.isVisible());
    QVERIFY(!ventana.TmrPrg->isActive());
    // Closing touches neither the shared values nor the tick counter.
    QCOMPARE(ProgresoValor, valor + 1);
    QCOMPARE(ProgresoCierre, 10);
  }

  // From 0 with close tick 10: nine steps, then the window closes itself and
  // the modal showing returns with the display at 9.
  void animadaTerminaSola() {
    FrmOtrPrg ventana;
    Preparar(QStringLiteral("Generando..."), 50, 10);
    QVERIFY(MostrarAnimada(ventana));
    QVERIFY(!ventana.isVisible());
    QCOMPARE(ProgresoValor, 9);
    QCOMPARE(ventana.LblNro->text(), QStringLiteral("9"));
    QCOMPARE(ProgresoDetalle, QString(9, QLatin1Char('|')));
    QCOMPARE(ventana.Ticks(), 0);
    // Below 100 nothing is reset: the next stage goes on from here.
    QCOMPARE(ProgresoCierre, 10);
    Preparar(QStringLiteral("Cargando..."), 100, 3, ProgresoValor);
    QVERIFY(MostrarAnimada(ventana));
    QCOMPARE(ProgresoValor, 11);
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Cargando..."));
  }

  // At 99 the next tick shows 100 and further ticks change nothing; the close
  // tick resets the bar, the percentage and the close tick.
  void tope100YReinicio() {
    FrmOtrPrg ventana;
    Preparar(QStringLiteral("Actualizando..."), 300, 5, 99);
    ventana.show();
    ventana.TmrPrg->stop();  // the test gives the ticks itself
    ventana.TmrPrg_Timer();
    QCOMPARE(ProgresoValor, 100);
    QCOMPARE(ventana.LblNro->text(), QStringLiteral("100"));
    ventana.TmrPrg_Timer();
    ventana.TmrPrg_Timer();
    ventana.TmrPrg_Timer();
    QCOMPARE(ProgresoValor, 100);
    QCOMPARE(ProgresoDetalle.size(), 100);
    QVERIFY(ventana.isVisible());
    ventana.TmrPrg_Timer();
    QVERIFY(!ventana.isVisible());
    QCOMPARE(ProgresoValor, 0);
    QCOMPARE(ProgresoDetalle, QString());
    QCOMPARE(ProgresoCierre, 0);
    QCOMPARE(ventana.Ticks(), 0);
    // Nothing is drawn on the close tick.
    QCOMPARE(ventana.LblNro->text(), QStringLiteral("100"));
  }

  // A close tick of 0, or one the counter has already passed, still ends an
  // animated showing at its next tick.
  void cierreCeroOPasado_data() {
    QTest::addColumn<int>("ticksPrevios");
    QTest::addColumn<int>("cierre");
    QTest::newRow("cierre 0") << 0 << 0;
    QTest::newRow("cierre negativo") << 0 << -4;
    QTest::newRow("cierre ya pasado") << 6 << 3;
    QTest::newRow("cierre igual al contador") << 3 << 3;
  }
  void cierreCeroOPasado() {
    QFETCH(int, ticksPrevios);
    QFETCH(int, cierre);
    FrmOtrPrg ventana;
    // An earlier static showing that idled and counted ticks, then was
    // closed by its caller: the counter keeps its value.
    Preparar(QStringLiteral("Importando..."), 1, 1000, 20);
    ventana.show();
    ventana.TmrPrg->stop();
    for (int i = 0; i < ticksPrevios; ++i) ventana.TmrPrg_Timer();
    ventana.Cerrar();
    QCOMPARE(ventana.Ticks(), ticksPrevios);

    const int antes = 21 + ticksPrevios;
    QCOMPARE(ProgresoValor, antes);
    ProgresoMaximo = 50;
    ProgresoCierre = cierre;
    QVERIFY2(MostrarAnimada(ventana), "la ventana no se cerró sola");
    QCOMPARE(ventana.Ticks(), 0);
    QCOMPARE(ProgresoValor, antes);
  }

  // A long file task: the shared window shows what is done, steps at the
  // task's notices (no more than one per interval, none from another
  // thread), wraps after 99 so that it keeps moving, and is closed with the
  // notices ended when the task is over.
  void tareaDeArchivo() {
    FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    {
      ProgresoArchivo progreso(QStringLiteral("Revisando el Back Up..."));
      QVERIFY(ventana.isVisible());
      QCOMPARE(ventana.windowTitle(), QStringLiteral("Revisando el Back Up..."));
      QCOMPARE(ProgresoValor, 1);
      QTest::qWait(kIntervaloAvisoMs + 20);
      AvisarAvance();
      AvisarAvance();  // too soon after the first
      QCOMPARE(ProgresoValor, 2);
      QCOMPARE(ventana.LblNro->text(), QStringLiteral("2"));
      QTest::qWait(kIntervaloAvisoMs + 20);
      std::thread([] { AvisarAvance(); }).join();
      QCOMPARE(ProgresoValor, 2);
      ProgresoValor = 99;
      AvisarAvance();
      QCOMPARE(ProgresoValor, 1);
      QCOMPARE(ventana.LblPrg->text(), QStringLiteral("|"));
    }
    QVERIFY(!ventana.isVisible());
    QTest::qWait(kIntervaloAvisoMs + 20);
    AvisarAvance();
    QCOMPARE(ProgresoValor, 0);
  }

  // A long task holds the window up from its start to its end: its pauses
  // animate in place (a pause of close tick 3 takes two steps, then the one
  // step of the static form), a Cerrar of one of its steps ends no more than
  // a pause, a part of the task captions the window for itself and gives the
  // caption back, the desktop cannot close it; it goes with the task.
  void tareaRetenida() {
    FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    QSignalSpy cierres(&ventana, &QDialog::finished);
    {
      ProgresoArchivo tarea(QStringLiteral("Revisando la gestión 2014..."));
      QVERIFY(FrmOtrPrg::Retenida());
      QCOMPARE(ProgresoValor, 1);
      ProgresoTitulo = QStringLiteral("Actualizando...");
      bool visibleEnPausa = false;
      QTimer::singleShot(0, &ventana, [&] { visibleEnPausa = ventana.isVisible(); });
      FrmOtrPrg::Pausar(50, 3);
      QVERIFY(visibleEnPausa);
      QCOMPARE(ventana.windowTitle(), QStringLiteral("Actualizando..."));
      QCOMPARE(ProgresoValor, 4);
      QCOMPARE(ProgresoMaximo, 1);
      QVERIFY(!ventana.TmrPrg->isActive());
      ventana.Cerrar();
      QVERIFY(ventana.isVisible());
      {
        ProgresoArchivo parte(QStringLiteral("Revisando el Back Up..."));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Revisando el Back Up..."));
      }
      QCOMPARE(ventana.windowTitle(), QStringLiteral("Actualizando..."));
      QCloseEvent cierre;
      QCoreApplication::sendEvent(&ventana, &cierre);
      QVERIFY(ventana.isVisible());
      QCOMPARE(cierres.count(), 0);
    }
    QVERIFY(!FrmOtrPrg::Retenida());
    QVERIFY(!ventana.isVisible());
    QCOMPARE(cierres.count(), 1);
  }

  // Every showing belongs to the window the task was started from: the
  // progress window is that window's transient dialog, so that the window
  // manager keeps it above it; clicks on that window during the task, a
  // pause and a part change nothing of it, and the window gets its
  // activation back at the end. An animated showing outside a task belongs
  // to its window too.
  void sobreLaVentanaDeLaTarea() {
    QWidget principal;
    principal.resize(400, 300);
    apoyo::MostrarActiva(&principal);
    FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    const auto encima = [&] {
      return ventana.isVisible() && ventana.windowHandle() &&
             ventana.windowHandle()->transientParent() == principal.windowHandle() && ventana.isWindow() &&
             ventana.windowType() == Qt::Dialog;
    };
    {
      ProgresoArchivo tarea(QStringLiteral("Actualizando..."));
      QVERIFY(encima());
      QTest::mouseClick(&principal, Qt::LeftButton);
      principal.activateWindow();
      QCoreApplication::processEvents();
      QVERIFY(encima());
      FrmOtrPrg::Pausar(50, 3);
      QVERIFY(encima());
      {
        ProgresoArchivo parte(QStringLiteral("Revisando la gestión 2014..."));
        QTest::mouseClick(&principal, Qt::LeftButton);
        QVERIFY(encima());
      }
      QVERIFY(encima());
    }
    QVERIFY(!ventana.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &principal);
    bool animadaEncima = false;
    QTimer::singleShot(0, &ventana, [&] { animadaEncima = encima(); });
    FrmOtrPrg::Pausar(50, 3);
    QVERIFY(animadaEncima);
    ventana.Cerrar();
  }

  // When no window is active as the task starts (under a window manager
  // the activation comes back only a moment after a box closes), the
  // progress window still belongs to the window the user works in, the
  // main window, not to none (the window manager would then let a click on
  // the main window cover it).
  void sinVentanaActiva() {
    QMainWindow principal;
    principal.resize(400, 300);
    apoyo::MostrarActiva(&principal);
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    ProgresoArchivo tarea(QStringLiteral("Revisando el Back Up..."));
    QCOMPARE(ventana.Dueno(), static_cast<QWidget*>(&principal));
    QVERIFY(ventana.windowHandle()->transientParent() == principal.windowHandle());
  }

  // While a task's progress window is up, what the user types or clicks
  // reaches no window: an Alt key (a button's mnemonic), a click on that
  // button and letters typed into a box do nothing, during the task nor
  // once it is over (they are dropped, not kept, also those still waiting
  // as it ends), whatever the modality of the window the task was started
  // from (a modal one is the active modal window all along). The window
  // under it still paints, and a box shown over the progress window still
  // takes its answer from the keyboard. After the task the same keys work.
  void nadaLlegaBajoLaVentana_data() {
    QTest::addColumn<Qt::WindowModality>("modalidad");
    QTest::newRow("sin modalidad") << Qt::NonModal;
    QTest::newRow("modal de su ventana") << Qt::WindowModal;
    QTest::newRow("modal de la aplicación") << Qt::ApplicationModal;
  }
  void nadaLlegaBajoLaVentana() {
    QFETCH(Qt::WindowModality, modalidad);
    // A modal window is shown over the window it belongs to.
    QWidget raiz;
    raiz.resize(500, 400);
    if (modalidad != Qt::NonModal) apoyo::MostrarActiva(&raiz);
    QWidget principal(modalidad == Qt::NonModal ? nullptr : &raiz, Qt::Window);
    principal.setWindowModality(modalidad);
    principal.resize(400, 300);
    auto* boton = new QPushButton(QStringLiteral("&Aceptar"), &principal);
    auto* caja = new QLineEdit(&principal);
    caja->move(0, 60);
    apoyo::MostrarActiva(&principal);
    caja->setFocus();
    QTRY_COMPARE(QApplication::activeWindow(), &principal);
    QCOMPARE(QApplication::activeModalWidget(), modalidad == Qt::NonModal ? nullptr : &principal);
    QSignalSpy pulsado(boton, &QPushButton::clicked);
    int pintadas = 0;
    AlEvento(&principal, QEvent::Paint, [&] { ++pintadas; });
    bool respondida = false;
    {
      ProgresoArchivo tarea(QStringLiteral("Revisando el Back Up..."));
      QTest::keyClick(caja, Qt::Key_A, Qt::AltModifier);
      QTest::keyClicks(caja, QStringLiteral("abc"));
      QTest::mouseClick(boton, Qt::LeftButton);
      QTest::mouseDClick(caja, Qt::LeftButton);
      QTest::qWait(kIntervaloAvisoMs + 20);
      pintadas = 0;
      principal.update();
      AvisarAvance();
      QVERIFY(pintadas > 0);
      FrmOtrPrg::Pausar(50, 3);
      // A box of the task: Enter answers it.
      QTimer vigia;
      vigia.setInterval(5);
      int intentos = 0;
      QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* cuadro = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!cuadro || !cuadro->isVisible()) return;
        if (++intentos > 200) {
          cuadro->reject();
          return;
        }
        QTest::keyClick(cuadro, Qt::Key_Return);
        respondida = !cuadro->isVisible();
      });
      vigia.start();
      plataforma::respuestas::Desactivar();
      plataforma::MostrarCuadro(plataforma::Cuadro{"TALVO", "Listo.", plataforma::IconoCuadro::Informacion, false});
      plataforma::respuestas::Activar();
      // A key typed after the task's last notice, still waiting as it ends.
      QCoreApplication::postEvent(caja, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    }
    QVERIFY(respondida);
    // An Alt key presses its button after a short animation.
    QTest::qWait(300);
    QCOMPARE(pulsado.size(), 0);
    QCOMPARE(caja->text(), QString());
    QTest::keyClick(caja, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(pulsado.size(), 1);
    QTest::keyClicks(caja, QStringLiteral("abc"));
    QCOMPARE(caja->text(), QStringLiteral("abc"));
  }

  // A long statement of a task on a connection of the program lets the
  // window answer while it runs: a call queued before it runs before the
  // statement returns, and the bar has moved.
  void sentenciaLargaAtendida() {
    QVERIFY(AbrirBaseLocal());
    ProgresoArchivo tarea(QStringLiteral("Actualizando..."));
    // The statement's first notice is not held back by the interval.
    QTest::qWait(kIntervaloAvisoMs + 20);
    bool atendida = false;
    QTimer::singleShot(0, [&] { atendida = true; });
    const int antes = ProgresoValor;
    QCOMPARE(ValorSql(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                     "WHERE x < 1000000) SELECT count(*) FROM c"))
                 .toInt(),
             1000000);
    QVERIFY(atendida);
    QVERIFY(ProgresoValor > antes);
    CerrarConexion();
  }
};

REGISTRAR_PRUEBA(PruebaProgreso);
#include "tst_progreso.moc"
