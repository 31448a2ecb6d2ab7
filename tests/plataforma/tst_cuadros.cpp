// The answer queue that stands in for the user in tests: a box nobody
// expected, or one of the wrong kind, must be caught. And a real box gives
// the keyboard back to the window it came from when it closes.

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "apoyo/CuadrosReales.h"
#include "apoyo/Pruebas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/DialogoArchivo.h"

using plataforma::Cuadro;
using plataforma::IconoCuadro;
namespace respuestas = plataforma::respuestas;

class PruebaCuadros : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    respuestas::Activar();
    respuestas::Limpiar();
  }
  void cleanup() { respuestas::Limpiar(); }

  void cuadroSinRespuestaEsInesperado() {
    const bool r = plataforma::MostrarCuadro(Cuadro{"TALVO", "¿Seguro?", IconoCuadro::Pregunta, true});
    QVERIFY(!r);
    QCOMPARE(respuestas::Inesperados().size(), 1);
    QVERIFY(respuestas::Inesperados().at(0).contains("¿Seguro?"));
  }

  void respuestaDeOtraClaseEsInesperada() {
    respuestas::Aceptar();
    QVERIFY(!plataforma::MostrarCuadro(Cuadro{"TALVO", "¿Seguro?", IconoCuadro::Pregunta, true}));
    respuestas::Si();
    plataforma::MostrarCuadro(Cuadro{"TALVO", "Listo.", IconoCuadro::Informacion, false});
    QCOMPARE(respuestas::Inesperados().size(), 2);
  }

  void respuestasEnOrden() {
    respuestas::Si();
    respuestas::No();
    respuestas::Aceptar();
    QVERIFY(plataforma::MostrarCuadro(Cuadro{"T", "1", IconoCuadro::Pregunta, true}));
    QVERIFY(!plataforma::MostrarCuadro(Cuadro{"T", "2", IconoCuadro::Pregunta, true}));
    plataforma::MostrarCuadro(Cuadro{"T", "3", IconoCuadro::Informacion, false});
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(respuestas::Pendientes(), 0);
    QCOMPARE(respuestas::Mostrados().size(), 3);
  }

  void dialogoDeArchivo() {
    respuestas::EncolarArchivo("/tmp/uno.tlv");
    respuestas::EncolarArchivo("");
    QCOMPARE(plataforma::ElegirArchivoAbrir(nullptr, "Abrir", "*.tlv"), QString("/tmp/uno.tlv"));
    QCOMPARE(plataforma::ElegirArchivoGuardar(nullptr, "Guardar", "*.tlv"), QString());
    QVERIFY(respuestas::Inesperados().isEmpty());
    QCOMPARE(plataforma::ElegirArchivoAbrir(nullptr, "Abrir", "*.tlv"), QString());
    QCOMPARE(respuestas::Inesperados().size(), 1);
  }

  // Not every window manager gives the keyboard back to the window behind a
  // box; the box does, so the user goes on typing where he was.
  void cuadroRealDevuelveElTeclado() {
    QWidget ventana;
    ventana.resize(200, 100);
    auto* caja = new QLineEdit(&ventana);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    caja->setFocus();
    const QStringList textos = apoyo::ConCuadrosReales(
        [] { plataforma::MostrarCuadro(Cuadro{"TALVO", "Listo.", IconoCuadro::Informacion, false}); });
    QCOMPARE(textos, QStringList{"Listo."});
    QTRY_VERIFY(ventana.isActiveWindow());
    QVERIFY(caja->hasFocus());
  }
};

REGISTRAR_PRUEBA(PruebaCuadros);
#include "tst_cuadros.moc"
