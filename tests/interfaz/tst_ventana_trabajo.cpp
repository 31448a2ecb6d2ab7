// The working windows' shared base: field looks by state, the focus colours
// (a refusal's red survives the focus), a refusal's mark on the screen before
// its warning box, the focus colours put right when a box took the keyboard
// meanwhile, Enter on a button, the keyboard taken on opening, the status
// menu on the background,
// the grid menu with the grid's counts, the cell text as the grid's tooltip,
// the busy window during a save, the close with the stage's menu and an open
// window brought to the front.

#include <QComboBox>
#include <QHelpEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/CuadrosReales.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;

namespace {

class VentanaPrueba : public VentanaTrabajo {
 public:
  VentanaPrueba() {
    resize(300, 200);
    caja = new QLineEdit(this);
    caja->setGeometry(10, 10, 100, 20);
    combo = new QComboBox(this);
    combo->setGeometry(10, 40, 100, 20);
    boton = new QPushButton(QStringLiteral("&Aceptar"), this);
    boton->setGeometry(10, 70, 100, 20);
    grilla = new Grilla(this);
    grilla->setGeometry(120, 10, 150, 150);
    InstalarColoresFocoHijos();
    InstalarMenuGrilla(grilla);
    InstalarAyudaCeldas(grilla);
  }
  QLineEdit* caja;
  QComboBox* combo;
  QPushButton* boton;
  Grilla* grilla;
};

// The ways a check refuses a field.
enum class Rechazo { CajaRoja, ComboAmarillo, TextoVacio, ComboVacio, Costo };

// Where the colour of a field shows on the screen: past a short text in a
// box, at the empty left of a combo (its right holds the arrow).
QPoint PuntoColor(const QWidget* campo) {
  return qobject_cast<const QComboBox*>(campo) ? QPoint(8, campo->height() / 2)
                                               : QPoint(campo->width() - 6, campo->height() / 2);
}

// Whether the screen shows the field in the colour. A combo's face is
// shaded from the colour towards white (a yellow combo shows its blue at
// about 90 in the middle), yet stays far from any other of the colours.
bool SeVeDeColor(const QWidget* campo, ColorVb color) {
  const QImage imagen = apoyo::EnPantalla(campo);
  if (imagen.isNull()) return false;
  const QColor visto = imagen.pixelColor(PuntoColor(campo));
  const QColor buscado(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
  const int kTolerancia = qobject_cast<const QComboBox*>(campo) ? 100 : 12;
  return std::abs(visto.red() - buscado.red()) <= kTolerancia &&
         std::abs(visto.green() - buscado.green()) <= kTolerancia &&
         std::abs(visto.blue() - buscado.blue()) <= kTolerancia;
}

// Moves the pointer over the middle of the grid's cell.
void MoverSobreCelda(Grilla* grilla, int fila, int columna) {
  const QPoint punto = grilla->visualRect(grilla->model()->index(fila, columna)).center();
  QMouseEvent evento(QEvent::MouseMove, punto, grilla->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
  QApplication::sendEvent(grilla->viewport(), &evento);
}

}  // namespace

class PruebaVentanaTrabajo : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void aspectosCampos_data() {
    QTest::addColumn<int>("aspecto");
    QTest::addColumn<qlonglong>("color");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("bloqueado") << int(AspectoCampo::Bloqueado) << qlonglong(colores::SombraBoton) << false;
    QTest::newRow("edicion") << int(AspectoCampo::Edicion) << qlonglong(colores::Blanco) << true;
    QTest::newRow("guardado") << int(AspectoCampo::Guardado) << qlonglong(colores::Cian) << false;
  }
  void aspectosCampos() {
    QFETCH(int, aspecto);
    QFETCH(qlonglong, color);
    QFETCH(bool, habilitado);
    VentanaPrueba v;
    AplicarAspectoCampos({v.caja, v.combo}, static_cast<AspectoCampo>(aspecto));
    for (QWidget* campo : {static_cast<QWidget*>(v.caja), static_cast<QWidget*>(v.combo)}) {
      QCOMPARE(ColorFondo(campo), color);
      QCOMPARE(campo->isEnabled(), habilitado);
    }
  }

  void focoAmarilloYRechazoRojo() {
    VentanaPrueba v;
    AplicarAspectoCampos({v.caja, v.combo}, AspectoCampo::Edicion);
    v.caja->setText(QStringLiteral("PARACETAMOL"));
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.boton->setFocus(Qt::TabFocusReason);
    v.caja->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.caja), colores::Amarillo);
    QCOMPARE(v.caja->selectedText(), QStringLiteral("PARACETAMOL"));
    v.boton->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.caja), colores::Blanco);
    QCOMPARE(ColorFondo(v.boton), colores::Amarillo);

    // A duplicate is marked red, and the red stays while the box has the
    // focus and after it leaves.
    respuestas::Aceptar();
    QVERIFY(RechazarCampo(v.caja, QStringLiteral("El nombre ya existe."), colores::Rojo));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("El nombre ya existe."));
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
    QVERIFY(v.caja->hasFocus());
    QCOMPARE(ColorFondo(v.caja), colores::Rojo);
    QCOMPARE(ColorFondo(v.boton), colores::CaraBoton);
    v.combo->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.caja), colores::Rojo);
  }

  // A refused field is marked on the screen before the warning shows: while
  // the box is up the user sees which field it speaks of. Once the box is
  // closed the field has the focus and keeps a red mark, and the button that
  // had the focus ("&Aceptar") is back to the button face.
  void marcaAntesDelCuadro_data() {
    QTest::addColumn<int>("rechazo");
    QTest::addColumn<qlonglong>("color");
    QTest::newRow("repetido: caja roja") << int(Rechazo::CajaRoja) << qlonglong(colores::Rojo);
    QTest::newRow("combo amarillo") << int(Rechazo::ComboAmarillo) << qlonglong(colores::Amarillo);
    QTest::newRow("validador de texto vacío") << int(Rechazo::TextoVacio) << qlonglong(colores::Amarillo);
    QTest::newRow("validador de combo vacío") << int(Rechazo::ComboVacio) << qlonglong(colores::Amarillo);
    QTest::newRow("costo incorrecto: rojo") << int(Rechazo::Costo) << qlonglong(colores::Rojo);
  }
  void marcaAntesDelCuadro() {
    QFETCH(int, rechazo);
    QFETCH(qlonglong, color);
    VentanaPrueba v;
    AplicarAspectoCampos({v.caja, v.combo}, AspectoCampo::Edicion);
    apoyo::MostrarActiva(&v);
    QWidget* campo = v.caja;
    const auto rechazar = [&] {
      switch (Rechazo(rechazo)) {
        case Rechazo::CajaRoja:
          RechazarCampo(v.caja, QStringLiteral("Este programa ya se encuentra registrado."), colores::Rojo);
          break;
        case Rechazo::ComboAmarillo:
          RechazarCampo(v.combo, QStringLiteral("Seleccione el departamento."));
          break;
        case Rechazo::TextoVacio:
          QVERIFY(ValidarTextoVacio(v.caja, QStringLiteral("Registrar el nombre.")));
          break;
        case Rechazo::ComboVacio:
          QVERIFY(ValidarComboVacio(*v.combo, QStringLiteral("Seleccione la unidad USB.")));
          break;
        case Rechazo::Costo:
          v.caja->setText(QStringLiteral("1.2.3"));
          QVERIFY(ValidarCosto(v.caja));
          break;
      }
    };
    if (rechazo == int(Rechazo::ComboAmarillo) || rechazo == int(Rechazo::ComboVacio)) campo = v.combo;
    // The check runs from "&Aceptar", which has the focus.
    v.boton->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.boton), colores::Amarillo);
    QTRY_VERIFY(SeVeDeColor(campo, colores::Blanco));

    ColorVb marcado = -1;
    bool seVe = false;
    const QStringList cuadros = apoyo::ConCuadrosReales(rechazar, [&](QMessageBox*) {
      marcado = ColorFondo(campo);
      seVe = SeVeDeColor(campo, color);
    });
    QCOMPARE(cuadros.size(), 1);
    QCOMPARE(marcado, color);
    QVERIFY(seVe);
    // The box gives the keyboard back to the window.
    QTRY_VERIFY(campo->hasFocus());
    QTRY_COMPARE(ColorFondo(v.boton), colores::CaraBoton);
    QCOMPARE(ColorFondo(campo), color);
    QTRY_VERIFY(SeVeDeColor(campo, color));
  }

  // A box (or another window) takes the keyboard while the window goes on
  // working behind it: the button that had the focus keeps its yellow while
  // the keyboard is away, and gives it up when the keyboard comes back to
  // another control; a field focused meanwhile turns yellow then, and a
  // refusal's red mark stays red.
  void colorFocoAlVolverElTeclado() {
    VentanaPrueba v;
    AplicarAspectoCampos({v.caja, v.combo}, AspectoCampo::Edicion);
    apoyo::MostrarActiva(&v);
    v.boton->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.boton), colores::Amarillo);

    QWidget otra;
    otra.resize(100, 100);
    apoyo::MostrarActiva(&otra);
    QVERIFY(!v.isActiveWindow());
    QCOMPARE(ColorFondo(v.boton), colores::Amarillo);
    // Behind the other window: the focus moves, a combo is refused in red.
    v.caja->setFocus(Qt::OtherFocusReason);
    respuestas::Aceptar();
    RechazarCampo(v.combo, QStringLiteral("El departamento ya se encuentra registrado."), colores::Rojo);
    QCOMPARE(ColorFondo(v.combo), colores::Rojo);
    QCOMPARE(ColorFondo(v.boton), colores::Amarillo);

    apoyo::MostrarActiva(&v);
    QTRY_VERIFY(v.combo->hasFocus());
    QCOMPARE(ColorFondo(v.boton), colores::CaraBoton);
    QCOMPARE(ColorFondo(v.caja), colores::Blanco);
    QCOMPARE(ColorFondo(v.combo), colores::Rojo);

    // The keyboard away and back to the same control: its colour stays.
    v.caja->setFocus(Qt::TabFocusReason);
    QCOMPARE(ColorFondo(v.caja), colores::Amarillo);
    apoyo::MostrarActiva(&otra);
    apoyo::MostrarActiva(&v);
    QTRY_VERIFY(v.caja->hasFocus());
    QCOMPARE(ColorFondo(v.caja), colores::Amarillo);
    QCOMPARE(ColorFondo(v.combo), colores::Rojo);
    QCOMPARE(ColorFondo(v.boton), colores::CaraBoton);
  }

  // Enter (and the keypad's Enter) on a focused button presses it, as Space
  // does, in any window; a window's own reaction to Enter on a button comes
  // first and alone.
  void enterPresionaElBoton() {
    VentanaPrueba v;
    QPushButton* nuevo = NuevoBoton(&v, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(10, 100, 100, 20));
    QPushButton* cancelar = NuevoBoton(&v, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(10, 130, 100, 20));
    int propia = 0;
    AlPresionarTecla(cancelar, Qt::Key_Return, [&propia] { ++propia; });
    apoyo::MostrarActiva(&v);
    QSignalSpy pulsado(nuevo, &QPushButton::clicked);
    nuevo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(nuevo, Qt::Key_Return);
    QCOMPARE(pulsado.size(), 1);
    QTest::keyClick(nuevo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pulsado.size(), 2);
    QTest::keyClick(nuevo, Qt::Key_Space);
    QCOMPARE(pulsado.size(), 3);

    QSignalSpy cancelado(cancelar, &QPushButton::clicked);
    cancelar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancelar, Qt::Key_Return);
    QCOMPARE(propia, 1);
    QCOMPARE(cancelado.size(), 0);
  }

  // On opening, the keyboard goes to the control the window's load chose,
  // else to the first control of the tab order that can take it, so that
  // an Alt key works without a Tab first.
  void tomaElTecladoAlAbrir() {
    QMdiArea area;
    area.resize(600, 400);
    apoyo::MostrarActiva(&area);
    // Locked: the box and the combo disabled, the button the first that can
    // take the keyboard.
    auto* bloqueada = new VentanaPrueba;
    AplicarAspectoCampos({bloqueada->caja, bloqueada->combo}, AspectoCampo::Bloqueado);
    QSignalSpy aceptado(bloqueada->boton, &QPushButton::clicked);
    area.addSubWindow(bloqueada)->show();
    QTRY_COMPARE(QApplication::focusWidget(), bloqueada->boton);
    QCOMPARE(ColorFondo(bloqueada->boton), colores::Amarillo);
    // An Alt key presses its button as a click would (shown pressed a moment).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(aceptado.size(), 1);

    // The load chose the combo.
    auto* elegida = new VentanaPrueba;
    AplicarAspectoCampos({elegida->caja, elegida->combo}, AspectoCampo::Edicion);
    elegida->combo->setFocus();
    area.addSubWindow(elegida)->show();
    QTRY_COMPARE(QApplication::focusWidget(), elegida->combo);
    QCOMPARE(ColorFondo(elegida->combo), colores::Amarillo);

    // Asked for again while another window has the keyboard.
    bloqueada->TraerAlFrente();
    QTRY_COMPARE(QApplication::focusWidget(), bloqueada->boton);
  }

  void menuEstadoEnElFondo() {
    VentanaPrueba v;
    v.show();
    apoyo::VerificarMenuEstado(&v, QPoint(200, 190));
  }

  void menuGrillaConSusCuentas() {
    VentanaPrueba v;
    v.grilla->SetRows(4);
    v.grilla->SetCols(3);
    v.show();
    namespace rm = plataforma::respuestasMenu;
    rm::Activar();
    rm::Limpiar();
    rm::Descartar();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), v.grilla->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v.grilla->viewport(), &evento);
    const auto mostrados = rm::Mostrados();
    FrmOtrMnuVar::Ventana().CerrarMenu();
    rm::Limpiar();
    rm::Desactivar();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].menu, QStringLiteral("MnuGri"));
    QCOMPARE(ContextoMenu, QStringLiteral("Grilla"));
    const QStringList& contenido = mostrados[0].contenido;
    QVERIFY2(contenido.contains(QStringLiteral("Número de Filas: 3")), qPrintable(contenido.join('|')));
    QVERIFY(contenido.contains(QStringLiteral("Número de Columnas: 2")));
    QVERIFY(contenido.filter(QStringLiteral("Exportar")).size() == 1);
  }

  // The data cell under the pointer gives the grid its tooltip, which then
  // shows; the heading row gives none and hides it.
  void ayudaDeCeldas() {
    VentanaPrueba v;
    v.grilla->SetCols(2);
    v.grilla->SetRows(3);
    v.grilla->SetFixedRows(1);
    v.grilla->SetTextMatrix(0, 1, QStringLiteral("Nombre"));
    v.grilla->SetTextMatrix(2, 1, QStringLiteral("AMOXICILINA"));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    MoverSobreCelda(v.grilla, 2, 1);
    QCOMPARE(v.grilla->toolTip(), QStringLiteral("AMOXICILINA"));
    const QPoint punto = v.grilla->visualRect(v.grilla->model()->index(2, 1)).center();
    QHelpEvent ayuda(QEvent::ToolTip, punto, v.grilla->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(v.grilla->viewport(), &ayuda);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("AMOXICILINA"));

    MoverSobreCelda(v.grilla, 0, 1);
    QCOMPARE(v.grilla->toolTip(), QString());
    QApplication::sendEvent(v.grilla->viewport(), &ayuda);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // A lines grid of a locked window takes no entry, even from reactions the
  // window wired on it after the guard (as a window wires its grid keys
  // once its shared parts are built): the keys that act on a line and the
  // left button reach none of them, while the arrows still move the current
  // row; once the window is no longer locked the same key or click reaches
  // its reaction.
  void grillaBloqueadaSinEntrada_data() {
    QTest::addColumn<int>("tecla");  // 0: the mouse, as `clic` says
    QTest::addColumn<QString>("clic");
    for (int tecla :
         {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Delete), int(Qt::Key_Insert), int(Qt::Key_Backspace),
          int(Qt::Key_Space), int(Qt::Key_I), int(Qt::Key_O), int(Qt::Key_5), int(Qt::Key_Ntilde)})
      QTest::addRow("%s", qPrintable(QKeySequence(tecla).toString())) << tecla << QString();
    QTest::newRow("clic") << 0 << "clic";
    QTest::newRow("doble clic") << 0 << "doble";
  }
  void grillaBloqueadaSinEntrada() {
    QFETCH(int, tecla);
    QFETCH(QString, clic);
    VentanaPrueba v;
    v.grilla->SetCols(3);
    v.grilla->SetRows(4);
    v.grilla->SetFixedRows(1);
    v.ProtegerGrillaBloqueada(v.grilla);
    QStringList vistas;
    InstalarTeclasLinea(v.grilla, [&vistas](int t) {
      vistas << QKeySequence(t).toString();
      return t != Qt::Key_Down;
    });
    connect(v.grilla, &QAbstractItemView::clicked, &v, [&vistas] { vistas << QStringLiteral("clic"); });
    connect(v.grilla, &QAbstractItemView::doubleClicked, &v, [&vistas] { vistas << QStringLiteral("doble"); });
    apoyo::MostrarActiva(&v);
    const QPoint celda = v.grilla->visualRect(v.grilla->model()->index(2, 1)).center();
    const auto actuar = [&] {
      v.grilla->setFocus(Qt::TabFocusReason);
      if (clic.isEmpty()) {
        QTest::keyClick(v.grilla, Qt::Key(tecla));
        return;
      }
      QTest::mouseClick(v.grilla->viewport(), Qt::LeftButton, {}, celda);
      // The second press of a double click (QTest sends it alone).
      if (clic == QLatin1String("doble")) QTest::mouseDClick(v.grilla->viewport(), Qt::LeftButton, {}, celda);
    };
    // The keypad's Enter reaches a line's keys as Enter.
    const QString esperado =
        clic.isEmpty() ? QKeySequence(tecla == Qt::Key_Enter ? int(Qt::Key_Return) : tecla).toString() : clic;

    QVERIFY(v.VentanaBloqueada);
    v.grilla->SetRow(1);
    actuar();
    QCOMPARE(vistas, QStringList());
    QCOMPARE(v.grilla->Row(), 1);
    // The arrows move; the reactions see those keys as before.
    QTest::keyClick(v.grilla, Qt::Key_Down);
    QCOMPARE(v.grilla->Row(), 2);
    QCOMPARE(vistas, QStringList{QKeySequence(Qt::Key_Down).toString()});

    vistas.clear();
    v.VentanaBloqueada = false;
    actuar();
    QVERIFY2(vistas.contains(esperado), qPrintable(vistas.join('|')));
  }

  // The window is disabled with the wait pointer while the save runs; ending
  // it early and then leaving the scope gives the pointer back once only.
  void ventanaOcupada() {
    VentanaPrueba v;
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
      VentanaOcupada ocupada(&v);
      QVERIFY(!v.isEnabled());
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      ocupada.Terminar();
      QVERIFY(v.isEnabled());
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    QVERIFY(v.isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    {
      VentanaOcupada ocupada(&v);
      QVERIFY(!v.isEnabled());
    }
    QVERIFY(v.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // "&Cancelar" on a locked window: the stage's menu profile, then closed.
  void cerrarConPerfilMenu() {
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    NivelRestriccion = 2;
    QPointer<VentanaPrueba> v = new VentanaPrueba;
    v->show();
    v->CerrarConPerfilMenu();
    QCOMPARE(principal.llamadas, QStringList{"Segunda"});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QVERIFY(v.isNull() || !v->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(v.isNull());
    FijarVentanaPrincipal(nullptr);
  }

  // An open window asked for again: its frame becomes the active one in the
  // work area.
  void traerAlFrente() {
    QMdiArea area;
    area.resize(600, 400);
    auto* primera = new VentanaPrueba;
    auto* segunda = new VentanaPrueba;
    QMdiSubWindow* marcoPrimera = area.addSubWindow(primera);
    QMdiSubWindow* marcoSegunda = area.addSubWindow(segunda);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(marcoSegunda);
    QCOMPARE(area.activeSubWindow(), marcoSegunda);
    primera->TraerAlFrente();
    QCOMPARE(area.activeSubWindow(), marcoPrimera);
    QVERIFY(primera->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaVentanaTrabajo);
#include "tst_ventana_trabajo.moc"
