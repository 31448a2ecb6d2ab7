// The working windows' shared base: field looks by state, the focus colours
// (a refusal's red survives the focus), the status menu on the background and
// the grid menu with the grid's counts.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "interfaz/Aspecto.h"
#include "interfaz/FrmOtrMnuVar.h"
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
  }
  QLineEdit* caja;
  QComboBox* combo;
  QPushButton* boton;
  Grilla* grilla;
};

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
};

REGISTRAR_PRUEBA(PruebaVentanaTrabajo);
#include "tst_ventana_trabajo.moc"
