// The answer queue that stands in for the user in tests: a box nobody
// expected, or one of the wrong kind, must be caught. And a real box gives
// the keyboard back to the window it came from when it closes.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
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

  // The real dialog is Qt's own and speaks Spanish: its file list shows the
  // modification dates as the program writes dates, not in the machine's
  // locale (English month names under the C locale), and still sorts them
  // by time, not by their text.
  void dialogoDeArchivoEnEspanol() {
    QTemporaryDir carpeta;
    const auto archivo = [&](const QString& nombre, const QDateTime& fecha) {
      QFile f(carpeta.filePath(nombre));
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.setFileTime(fecha, QFileDevice::FileModificationTime));
    };
    archivo("nuevo.tlv", QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    archivo("viejo.tlv", QDateTime(QDate(2025, 11, 20), QTime(9, 30)));
    QFileDialog dialogo(nullptr, "Abrir", carpeta.path(), "*.tlv");
    plataforma::PrepararDialogoArchivo(dialogo);
    QVERIFY(dialogo.testOption(QFileDialog::DontUseNativeDialog));
    auto* archivos = dialogo.findChild<QFileSystemModel*>();
    QVERIFY(archivos);
    QAbstractItemModel* lista = dialogo.proxyModel();
    QVERIFY(lista);
    const QModelIndex raiz = dialogo.proxyModel()->mapFromSource(archivos->index(carpeta.path()));
    QTRY_COMPARE(lista->rowCount(raiz), 2);
    const QString titulo = lista->headerData(3, Qt::Horizontal).toString();
    QVERIFY2(!titulo.contains("Date"), qPrintable(titulo));
    lista->sort(3, Qt::AscendingOrder);
    QTRY_COMPARE(lista->index(0, 0, raiz).data().toString(), QString("viejo.tlv"));
    QCOMPARE(lista->index(0, 3, raiz).data().toString(), QString("20/11/2025 09:30"));
    QCOMPARE(lista->index(1, 3, raiz).data().toString(), QString("05/03/2026 14:07"));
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
    const QStringList textos = apoyo::ConCuadrosReales([] {
      plataforma::MostrarCuadro(Cuadro{"TALVO", "Listo.", IconoCuadro::Informacion, false});
    });
    QCOMPARE(textos, QStringList{"Listo."});
    QTRY_VERIFY(ventana.isActiveWindow());
    QVERIFY(caja->hasFocus());
  }

  // A folder named in a box stays whole on one line: at any width the box
  // may give its text, the lines break around the path, never at one of its
  // "/", while the words around it still wrap. A path too wide for a line
  // of any box keeps its breaks at "/": the box stays on the screen and
  // shows it whole.
  void rutaEnUnaLinea() {
    const QString ruta = "/home/farmacia/.local/share/talvo/Seguridad";
    const QString texto = "La información anterior del Sistema TALVO está en la carpeta " + ruta +
                          " y en la copia de seguridad de la carpeta Seguridad.";
    const QString larga = "/" + QStringList(30, "carpeta_de_respaldo").join('/');
    QStringList etiquetas;
    QFont fuente;
    int anchoCaja = 0;
    const QStringList textos = apoyo::ConCuadrosReales(
        [&] {
          plataforma::MostrarCuadro(Cuadro{"TALVO", texto, IconoCuadro::Advertencia, false});
          plataforma::MostrarCuadro(
              Cuadro{"TALVO", "No se pudo leer la carpeta " + larga + ".", IconoCuadro::Advertencia, false});
        },
        [&](QMessageBox* caja) {
          auto* etiqueta = caja->findChild<QLabel*>("qt_msgbox_label");
          QVERIFY(etiqueta);
          etiquetas << etiqueta->text();
          fuente = etiqueta->font();
          anchoCaja = std::max(anchoCaja, caja->frameGeometry().width());
        });
    QCOMPARE(textos, (QStringList{texto, "No se pudo leer la carpeta " + larga + "."}));
    QCOMPARE(etiquetas.size(), 2);
    // The lines of `mostrado` laid at `ancho`: whether its first "/" and the
    // path's last word `ultima` share one line.
    const auto enUnaLinea = [&](const QString& mostrado, const QString& ultima, int ancho, int* lineas) {
      QTextLayout disposicion(mostrado, fuente);
      QTextOption opcion;
      opcion.setWrapMode(QTextOption::WordWrap);
      disposicion.setTextOption(opcion);
      disposicion.beginLayout();
      for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine())
        linea.setLineWidth(ancho);
      disposicion.endLayout();
      *lineas = disposicion.lineCount();
      const int inicio = int(mostrado.indexOf('/'));
      const int fin = int(mostrado.indexOf(ultima));
      return disposicion.lineForTextPosition(inicio).lineNumber() == disposicion.lineForTextPosition(fin).lineNumber();
    };
    const int anchoRuta = QFontMetrics(fuente).horizontalAdvance(ruta);
    bool partidaSinMarcas = false;
    for (int ancho = anchoRuta + 2; ancho < 3 * anchoRuta; ancho += 3) {
      int lineas = 0;
      QVERIFY2(enUnaLinea(etiquetas[0], "Seguridad y", ancho, &lineas), qPrintable(QString::number(ancho)));
      QVERIFY(lineas > 1);
      partidaSinMarcas = partidaSinMarcas || !enUnaLinea(texto, "Seguridad y", ancho, &lineas);
    }
    // The same text without them would break inside the path.
    QVERIFY(partidaSinMarcas);
    // The long one: broken at its "/", inside the screen.
    int lineas = 0;
    QVERIFY(!enUnaLinea(etiquetas[1], "respaldo.", anchoCaja, &lineas));
    QVERIFY(anchoCaja <= QGuiApplication::primaryScreen()->availableGeometry().width());
  }

  // A path copied from a box is the path: the whole text selected in the
  // box and copied (Ctrl+C, as the context menu's "Copiar" does), and the
  // path alone selected and copied, reach the clipboard without the marks
  // that keep the path on one line on the screen. (Qt gives the box itself
  // no copy of its text outside Windows: what the user selects is what he
  // copies.)
  void rutaCopiadaEsLaRuta() {
    const QString ruta = "/home/farmacia/.local/share/talvo";
    const QString texto = "El Sistema TALVO ya está abierto con esta misma carpeta de datos (" + ruta + ").";
    QClipboard* portapapeles = QApplication::clipboard();
    QString mostrado;
    QString seleccionado;
    QString soloRuta;
    apoyo::ConCuadrosReales(
        [&] { plataforma::MostrarCuadro(Cuadro{"TALVO", texto, IconoCuadro::Advertencia, false}); },
        [&](QMessageBox* caja) {
          auto* etiqueta = caja->findChild<QLabel*>("qt_msgbox_label");
          QVERIFY(etiqueta);
          QVERIFY(etiqueta->textInteractionFlags() & Qt::TextSelectableByMouse);
          mostrado = etiqueta->text();
          etiqueta->setSelection(0, int(mostrado.size()));
          QTest::keyClick(etiqueta, Qt::Key_C, Qt::ControlModifier);
          seleccionado = portapapeles->text();
          const int inicio = int(mostrado.indexOf('/'));
          etiqueta->setSelection(inicio, int(mostrado.indexOf(')')) - inicio);
          QTest::keyClick(etiqueta, Qt::Key_C, Qt::ControlModifier);
          soloRuta = portapapeles->text();
        });
    // On the screen the path is marked, so that it stays on one line.
    QVERIFY(mostrado.contains(QChar(0x2060)));
    QCOMPARE(seleccionado, texto);
    QCOMPARE(soloRuta, ruta);
  }
};

REGISTRAR_PRUEBA(PruebaCuadros);
#include "tst_cuadros.moc"
