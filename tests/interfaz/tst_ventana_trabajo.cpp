// The working windows' shared base: field looks by state, the focus colours
// (a refusal's red survives the focus), the status menu on the background,
// the grid menu with the grid's counts, the cell text as the grid's tooltip,
// the busy window during a save, the close with the stage's menu and an open
// window brought to the front.

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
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
