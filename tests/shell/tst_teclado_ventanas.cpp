// Every window the menu opens, as a person meets it with the keyboard: it
// takes the keyboard at once, so that an Alt key of one of its buttons works
// without a Tab first; Enter on any of its buttons presses it; and a button
// that had the focus when a message box took the keyboard loses its yellow
// once the keyboard comes back to another control.

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "ApoyoMdi.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/CuadrosReales.h"
#include "datos/Conexion.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Mensajes.h"

using namespace apoyo_mdi;

namespace {

// The registered windows the menu tree opens.
QStringList ClavesMenuRegistradas() {
  QStringList claves;
  for (const QString& clave : ClavesDelArbol()) {
    if (VentanaRegistrada(clave) && !claves.contains(clave)) claves << clave;
  }
  return claves;
}

// The window's push buttons that a person can reach: shown and enabled.
QList<QPushButton*> Botones(QWidget* ventana) {
  QList<QPushButton*> botones;
  for (QPushButton* b : ventana->findChildren<QPushButton*>()) {
    if (b->isVisibleTo(ventana) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) botones << b;
  }
  return botones;
}

// The letters the main window's menu bar answers with Alt: a button's Alt
// key with one of them is shared with a menu, and only focuses the button.
QString LetrasDelMenu(FrmMdi* mdi) {
  QString letras;
  for (QAction* a : mdi->menuBar()->actions()) {
    const QKeySequence mnemonico = QKeySequence::mnemonic(a->text());
    if (!mnemonico.isEmpty()) letras += QKeySequence(mnemonico[0].key()).toString();
  }
  return letras;
}

// The window closed and gone, with its frame.
void Cerrar(QWidget* ventana) {
  if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
    delete marco;
  } else {
    delete ventana;
  }
  QApplication::processEvents();
}

}  // namespace

class PruebaTecladoVentanas : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;
  FrmMdi* mdi_ = nullptr;

  // The window of the key, opened as the menu opens it; the buttons do
  // nothing but tell they were pressed.
  QWidget* Abrir(const QString& clave) {
    OpcionActual = clave;
    QWidget* v = AbrirVentana(clave);
    if (!v) return nullptr;
    for (QPushButton* b : v->findChildren<QPushButton*>()) b->disconnect();
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar(11);
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    mdi_ = FrmMdi::Instancia();
    apoyo::MostrarActiva(mdi_);
    QVERIFY(ClavesMenuRegistradas().size() > 10);
  }
  void cleanup() { entorno_.Terminar(); }

  void alAbrirTomaElTeclado() {
    const QString letrasMenu = LetrasDelMenu(mdi_);
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      QTRY_VERIFY2(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()), qPrintable(clave));
      QVERIFY2(QApplication::focusWidget()->isEnabled(), qPrintable(clave));
      // The Alt key of a button of its own, with no Tab before.
      for (QPushButton* b : Botones(v)) {
        const QKeySequence alt = QKeySequence::mnemonic(b->text());
        if (alt.isEmpty() || letrasMenu.contains(QKeySequence(alt[0].key()).toString())) continue;
        QSignalSpy pulsado(b, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), alt[0].key(), Qt::AltModifier);
        QTRY_VERIFY2(pulsado.size() == 1, qPrintable(clave + QStringLiteral(": ") + b->text()));
        break;
      }
      Cerrar(v);
    }
  }

  void enterPresionaCadaBoton() {
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      for (QPushButton* b : Botones(v)) {
        const QString donde = clave + QStringLiteral(": ") + b->objectName();
        b->setFocus(Qt::TabFocusReason);
        QVERIFY2(b->hasFocus(), qPrintable(donde));
        QVERIFY2(ColorFondo(b) == colores::Amarillo, qPrintable(donde));
        QSignalSpy pulsado(b, &QPushButton::clicked);
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY2(pulsado.size() == 1, qPrintable(donde));
      }
      Cerrar(v);
    }
  }

  // A check behind "&Aceptar" warns and puts the focus on a field: the
  // button gives up its yellow once the keyboard is back from the box.
  void colorFocoTrasUnCuadro() {
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      const QList<QPushButton*> botones = Botones(v);
      if (botones.size() < 2) {
        Cerrar(v);
        continue;
      }
      QPushButton* boton = botones.first();
      QPushButton* otro = botones.last();
      boton->setFocus(Qt::TabFocusReason);
      QCOMPARE(ColorFondo(boton), colores::Amarillo);
      apoyo::ConCuadrosReales([&] {
        MostrarAdvertencia(QStringLiteral("Registrar el nombre."));
        otro->setFocus(Qt::OtherFocusReason);
      });
      QTRY_VERIFY2(otro->hasFocus(), qPrintable(clave));
      QVERIFY2(ColorFondo(boton) == colores::CaraBoton, qPrintable(clave + QStringLiteral(": ") + boton->objectName()));
      QVERIFY2(ColorFondo(otro) == colores::Amarillo, qPrintable(clave + QStringLiteral(": ") + otro->objectName()));
      Cerrar(v);
    }
  }
};

REGISTRAR_PRUEBA(PruebaTecladoVentanas);
#include "tst_teclado_ventanas.moc"
