// "&Cancelar" and the close button of a document entry window, on a bare
// document: with lines being written the user is asked before anything is
// dropped; "No" keeps the document (and the window open), "Sí" locks the
// window again, or closes it under the menu profile; a locked window closes
// at once on "&Cancelar".

#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/Controles.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The exact question shown before unsaved lines are dropped; each test compares the shown texts
// against it.
const QString kPregunta = QStringLiteral("¿Desea cancelar los datos registrados?");

class DocumentoPrueba : public VentanaTrabajo {
 public:
  DocumentoPrueba() {
    // With this attribute a successful close deletes the window, and the QPointer in the test
    // class then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 200);
    CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(300, 160, 90, 25));
    // The first callback reports unsaved work: the window is unlocked and has at least one line.
    // The second locks the window and counts each lock in bloqueos.
    new CierreDocumento(
        this, CmdCancelar, [this] { return !VentanaBloqueada && lineas > 0; },
        [this] {
          ++bloqueos;
          VentanaBloqueada = true;
        });
  }

  QPushButton* CmdCancelar = nullptr;
  int lineas = 0;
  int bloqueos = 0;
};

}  // namespace

class PruebaCierreDocumento : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  // Goes null when the window deletes itself; QTRY_VERIFY(!documento_) polls for this because the
  // deletion happens after close returns.
  QPointer<DocumentoPrueba> documento_;

  DocumentoPrueba* Abrir(bool bloqueada, int lineas) {
    documento_ = new DocumentoPrueba;
    documento_->VentanaBloqueada = bloqueada;
    documento_->lineas = lineas;
    apoyo::MostrarActiva(documento_);
    return documento_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    // The fake main window records calls in llamadas. Clearing it per test lets each test count
    // only its own calls.
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    // Deleting a null QPointer does nothing, so cleanup works whether or not the window already
    // closed.
    delete documento_;
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  void cancelarConLineas_data() {
    QTest::addColumn<bool>("si");
    QTest::newRow("mantiene el documento") << false;
    QTest::newRow("vuelve a bloquear") << true;
  }
  void cancelarConLineas() {
    QFETCH(bool, si);
    DocumentoPrueba* v = Abrir(false, 2);
    si ? respuestas::Si() : respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(apoyo::Textos(), QStringList{kPregunta});
    QCOMPARE(v->bloqueos, si ? 1 : 0);
    QVERIFY(documento_);
    // The cancel button is expected to be yellow exactly when Sí locked the window again.
    QCOMPARE(ColorFondo(v->CmdCancelar) == colores::Amarillo, si);
    QVERIFY(principal_.llamadas.isEmpty());
  }

  void cancelarSinLineasNoPregunta() {
    DocumentoPrueba* v = Abrir(false, 0);
    v->CmdCancelar->click();
    QCOMPARE(v->bloqueos, 1);
    QVERIFY(apoyo::Textos().isEmpty());
    // Locked, the next "&Cancelar" closes the window.
    v->CmdCancelar->click();
    QTRY_VERIFY(!documento_);
  }

  void cerrarConLineas_data() {
    QTest::addColumn<bool>("si");
    QTest::newRow("queda abierta") << false;
    QTest::newRow("se cierra con el perfil del menú") << true;
  }
  void cerrarConLineas() {
    QFETCH(bool, si);
    DocumentoPrueba* v = Abrir(false, 1);
    si ? respuestas::Si() : respuestas::No();
    // close() is refused on No and accepted on Sí; bloqueos stays 0 because closing does not lock.
    QCOMPARE(v->close(), si);
    QCOMPARE(apoyo::Textos(), QStringList{kPregunta});
    QCOMPARE(v->bloqueos, 0);
    if (si) {
      QTRY_VERIFY(!documento_);
      QCOMPARE(principal_.llamadas.size(), 1);
    } else {
      QVERIFY(documento_ && documento_->isVisible());
      QVERIFY(principal_.llamadas.isEmpty());
    }
  }

  void cerrarBloqueadaNoPregunta() {
    // A locked window with lines closes without asking and still makes one call to the main
    // window.
    DocumentoPrueba* v = Abrir(true, 3);
    QVERIFY(v->close());
    QTRY_VERIFY(!documento_);
    QVERIFY(apoyo::Textos().isEmpty());
    QCOMPARE(principal_.llamadas.size(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaCierreDocumento);
#include "tst_cierre_documento.moc"
